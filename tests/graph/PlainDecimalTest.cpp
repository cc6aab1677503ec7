/*
 * Compares graph::ReadPlainDecimal and ReadPlainDecimalInWord with std::from_chars, first on a
 * hand-written table and then on 200000 generated figures. Both sets go through
 * ExpectSameAsFromChars, which lets the reader decline a text but holds an accepted one to the
 * same double.
 */
#include "graph/PlainDecimal.h"

#include <gtest/gtest.h>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>

namespace {

// What std::from_chars makes of the whole text, or nothing.
std::optional<double> FromChars(const std::string& text) {
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use: "1.2.3" gives 1.2 with no
    // error, so the end must be checked too.
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return value;
}

void ExpectSameAsFromChars(const std::string& text) {
    SCOPED_TRACE(text);
    // Read as one word, with other bytes after the text: the same answer,
    // to the bit.
    for (const char after : {'0', '.', 'x', '\0'}) {
        // The 16 extra bytes belong to the string, yet lie past the end passed below, so they must
        // not change the answer.
        std::string padded = text + std::string(16, after);
        // Equal starting values let the memcmp hold when both readers decline and write nothing.
        double plain = 12345, inWord = 12345;
        const char* begin = padded.data();
        EXPECT_EQ(graph::ReadPlainDecimalInWord(begin, begin + text.size(), inWord),
                  graph::ReadPlainDecimal(text.data(), text.data() + text.size(), plain));
        // Comparing with == would take -0.0 for 0.0.
        EXPECT_EQ(std::memcmp(&plain, &inWord, sizeof plain), 0) << plain << " beside " << inWord;
    }
    double fast = 12345;
    if (!graph::ReadPlainDecimal(text.data(), text.data() + text.size(), fast)) {
        EXPECT_EQ(fast, 12345) << "left untouched";
        return;
    }
    const std::optional<double> exact = FromChars(text);
    ASSERT_TRUE(exact.has_value());
    EXPECT_EQ(std::memcmp(&fast, &*exact, sizeof fast), 0) << fast << " beside " << *exact;
}

}  // namespace

// Plain figures read to the very bit from_chars gives, sign of zero
// included; anything else is left to from_chars.
TEST(PlainDecimal, ReadsWhatFromCharsReadsToTheBit) {
    // The limit is 15 digits, leading zeros included: ".000000000000001" has 15 and is read, the
    // same figure with a zero before the point has 16 and is declined.
    const struct {
        const char* text;
        bool plain;
    } cases[] = {
        {"0", true},       {"-0", true},         {"-0.00", true},      {"007", true},  {"5.", true},
        {".5", true},      {"-.5", true},        {"1900", true},       {"79654.30", true},
        {"123456789012345", true}, {".000000000000001", true}, {"99999999.9999999", true},
        {"1234567890123456", false}, {"0.000000000000001", false}, {"1.5e3", false}, {"+1", false},
        {"1,5", false},    {"", false},          {"-", false},         {".", false},   {"-.", false},
        {"1.2.3", false},  {" 1", false},        {"1 ", false},        {"--1", false}, {"inf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 0;
        const std::string text = c.text;
        EXPECT_EQ(graph::ReadPlainDecimal(text.data(), text.data() + text.size(), value), c.plain);
        ExpectSameAsFromChars(text);
    }
    EXPECT_TRUE(std::signbit([] {
        double v = 0;
        graph::ReadPlainDecimal("-0.0", "-0.0" + 4, v);
        return v;
    }()));

    std::mt19937_64 gen(5);
    for (int i = 0; i < 200000; ++i) {
        // The remainder has at most 15 digits.
        std::string digits = std::to_string(gen() % 1000000000000000ull);
        digits.resize(1 + gen() % digits.size());
        // For three digits this gives 0 to 4: 0 leads with the point, 3 ends with it, 4 leaves it
        // out.
        const size_t point = gen() % (digits.size() + 2);
        if (point <= digits.size()) digits.insert(point, ".");
        ExpectSameAsFromChars((gen() % 3 == 0 ? "-" : "") + digits);
    }
}
