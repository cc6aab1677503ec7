// Stored template texts as the applier converts them: what converts, how
// whole numbers round, and what fails (and names its key and text).
#include "graph/TemplateValues.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace graph;

namespace {

// Turns a thrown BadTemplateValue into an empty optional, so one table can hold both results and
// failures. The value type is deduced from the converter, so a 16-bit result stays 16 bits wide.
// An exception of another type is not caught here and fails the test.
template <typename Convert>
auto converted(Convert convert, const QString& text) -> std::optional<decltype(convert(QString(), text))> {
    try {
        return convert(QStringLiteral("Key"), text);
    } catch (const BadTemplateValue& bad) {
        EXPECT_EQ(bad.Key(), QStringLiteral("Key"));
        EXPECT_EQ(bad.Text(), text);
        return std::nullopt;
    }
}

}  // namespace

TEST(TemplateValues, NumbersAndWholeNumbers) {
    const std::optional<double> none;
    struct Case {
        const char* text;
        std::optional<double> number;
        // Halves show the rule: 2.5 gives 2 and 3.5 gives 4.
        std::optional<int> integer;  // 16 bits, halves to the even neighbour
        std::optional<long long> whole32;
    };
    // The range is judged after rounding: 32767.4 becomes 32767 and fits 16 bits, while 32767.5
    // goes to the even 32768, which fails at 16 bits but passes at 32. Text without a finite value
    // fails in all three columns, 1e400 because it overflows a double.
    const Case cases[] = {
        {"8.24", 8.24, 8, 8},
        {" 12 ", 12, 12, 12},
        {"2.5", 2.5, 2, 2},
        {"3.5", 3.5, 4, 4},
        {"-0.5", -0.5, 0, 0},
        {"1e3", 1000, 1000, 1000},
        {"-32768", -32768, -32768, -32768},
        {"32767.4", 32767.4, 32767, 32767},
        {"32767.5", 32767.5, std::nullopt, 32768},
        {"16777215", 16777215, std::nullopt, 16777215},
        {"2147483647", 2147483647, std::nullopt, 2147483647},
        {"-2147483648", -2147483648.0, std::nullopt, -2147483648LL},
        {"4294967295", 4294967295.0, std::nullopt, std::nullopt},
        {"", none, std::nullopt, std::nullopt},
        {"   ", none, std::nullopt, std::nullopt},
        {"abc", none, std::nullopt, std::nullopt},
        {"12abc", none, std::nullopt, std::nullopt},
        {"1,5", 1.5, 2, 2},  // a decimal comma, as the chart reads figures
        {"nan", none, std::nullopt, std::nullopt},
        {"inf", none, std::nullopt, std::nullopt},
        {"1e400", none, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(converted(TemplateNumber, text), c.number);
        const std::optional<int16_t> integer = converted(TemplateInteger, text);
        // Widened to the table's type; an empty result stays empty.
        EXPECT_EQ(integer ? std::optional<int>(*integer) : std::nullopt, c.integer);
        const std::optional<int32_t> whole32 = converted(TemplateLong, text);
        EXPECT_EQ(whole32 ? std::optional<long long>(*whole32) : std::nullopt, c.whole32);
    }
}

TEST(TemplateValues, SinglesAndListPositions) {
    EXPECT_EQ(converted(TemplateSingle, QStringLiteral("35.5")), 35.5f);
    EXPECT_EQ(converted(TemplateSingle, QStringLiteral("-3.4e38")), -3.4e38f);
    // This is finite as a double but above the largest float, about 3.4028e38, so it must fail and
    // not become infinity.
    EXPECT_EQ(converted(TemplateSingle, QStringLiteral("3.5e38")), std::nullopt);
    EXPECT_EQ(converted(TemplateSingle, QStringLiteral("")), std::nullopt);

    // Fixes the list length at 5, which leaves the two-argument form that converted() calls.
    const auto position = [](const QString& key, const QString& text) { return TemplateListPosition(key, text, 5); };
    // Positions run from 0 to 4 and are rounded first: 4.5 goes to the even 4, the last position,
    // while 4.6 becomes 5, one past the end.
    for (const char* ok : {"0", "4", "4.5"}) EXPECT_TRUE(converted(position, QString::fromLatin1(ok))) << ok;
    for (const char* bad : {"5", "-1", "4.6", "x", ""})
        EXPECT_FALSE(converted(position, QString::fromLatin1(bad))) << bad;
}
