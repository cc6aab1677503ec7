// The tokenizer against a plain byte-at-a-time reading of the same rules,
// on random text full of delimiters, quotes and every kind of line end.
#include "import/CsvScanner.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using import::csv::ScanResult;
using import::csv::ScanStatus;

// Every event a sink hears, in order, as text.
struct RecordingSink {
    // A negative limit never stops the scan. Go runs after an event is recorded, so limits 0 and 1
    // both stop at the first event.
    explicit RecordingSink(int stopAfter = -1) : stopAfter(stopAfter) {}
    std::vector<std::string> events;
    int stopAfter;
    bool Go() { return stopAfter < 0 || static_cast<int>(events.size()) < stopAfter; }
    bool EmptyLine() {
        events.push_back("empty");
        return Go();
    }
    bool Field(size_t start, size_t length) {
        events.push_back("field " + std::to_string(start) + "+" + std::to_string(length));
        return Go();
    }
    bool EndRecord() {
        events.push_back("end");
        return Go();
    }
};

// The rules read one byte at a time.
template <typename Sink>
ScanResult PlainScan(char* data, size_t size, std::string_view delimiter, Sink& sink, size_t from = 0) {
    const size_t dl = delimiter.size();
    // A delimiter that holds a quote turns quoting off, so with a"b as the delimiter a quote at
    // the start of a field is plain text.
    const bool quoting = delimiter.find('"') == std::string_view::npos;
    auto isEol = [&](size_t p) { return data[p] == '\r' || data[p] == '\n'; };
    auto isDelimiter = [&](size_t p) { return size - p >= dl && std::memcmp(data + p, delimiter.data(), dl) == 0; };
    auto skipEol = [&](size_t p) { return (data[p] == '\r' && p + 1 < size && data[p + 1] == '\n') ? p + 2 : p + 1; };
    size_t p = from;
    while (p < size) {
        // Only a line end at the start of a record makes an empty line. After a delimiter it
        // closes an empty field instead: "a,\n" gives field 0+1, field 2+0, end.
        if (isEol(p)) {
            p = skipEol(p);
            if (!sink.EmptyLine()) return {ScanStatus::Stopped, p};
            continue;
        }
        for (;;) {
            const size_t start = p;
            // Quoted text is unquoted in place. From the opening quote on, w trails the read
            // position, so no unread byte is overwritten: for "a""b"c the bytes a, ", b and c land
            // at 0 to 3 and the field is 0+4.
            size_t w = p;
            if (quoting && p < size && data[p] == '"') {
                size_t r = p + 1;
                for (;;) {
                    size_t quote = r;
                    while (quote < size && data[quote] != '"') ++quote;
                    // The open field sends no event, but any pieces up to an earlier doubled quote
                    // have already been moved in the buffer.
                    if (quote >= size) return {ScanStatus::UnterminatedQuote, size};
                    while (r < quote) data[w++] = data[r++];
                    ++r;
                    if (r < size && data[r] == '"') {
                        data[w++] = '"';
                        ++r;
                        continue;
                    }
                    break;
                }
                p = r;
                while (p < size && !isEol(p) && !isDelimiter(p)) data[w++] = data[p++];
            } else {
                while (p < size && !isEol(p) && !isDelimiter(p)) ++p;
                w = p;
            }
            // A stop here leaves next on the delimiter or line end, whereas a stop after an empty
            // line leaves it past the line end.
            if (!sink.Field(start, w - start)) return {ScanStatus::Stopped, p};
            if (p >= size) return {sink.EndRecord() ? ScanStatus::Ok : ScanStatus::Stopped, p};
            if (isEol(p)) {
                p = skipEol(p);
                if (!sink.EndRecord()) return {ScanStatus::Stopped, p};
                break;
            }
            // The inner loop goes on even when this reaches the end of the text, so a trailing
            // delimiter still yields a last empty field.
            p += dl;
        }
    }
    return {ScanStatus::Ok, p};
}

std::string RandomText(std::mt19937& gen, size_t length, bool quotes) {
    // Mostly plain characters, with the bytes that matter often enough that
    // a field, a line and a quote end in every part of a 64-byte block.
    static const char kPlain[] = "0123456789.abcXYZ é";
    static const char kSpecial[] = ",;|\r\n\"\t";
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        const unsigned roll = gen() % 100;
        if (roll < 12)
            text += kSpecial[gen() % (quotes ? 7 : 6)];
        else
            text += kPlain[gen() % (sizeof kPlain - 1)];
    }
    return text;
}

}  // namespace

// The fixed seed repeats the same rounds on each run, so the round number in a failure message is
// enough to find the failing text again.
TEST(CsvScanner, AgreesWithThePlainReadingOnRandomText) {
    std::mt19937 gen(2024);
    // The longer delimiters share characters with the random text, so partial matches occur: in
    // ;;;| the match for ;;| starts at the second byte.
    const std::vector<std::string> delimiters = {",", ";", "|", ",;", ";;|", "\t", "a\"b"};
    for (int round = 0; round < 3000; ++round) {
        const std::string& delimiter = delimiters[static_cast<size_t>(round) % delimiters.size()];
        const std::string text = RandomText(gen, 1 + gen() % 400, round % 5 != 0);
        // The text has at least one byte, so the remainder is defined. A start can fall inside a
        // field or between \r and \n.
        const size_t from = gen() % 3 == 0 ? gen() % text.size() : 0;
        const int stopAfter = gen() % 4 == 0 ? static_cast<int>(gen() % 40) : -1;
        std::string fast = text, plain = text;
        RecordingSink fastSink(stopAfter), plainSink(stopAfter);
        const ScanResult a = import::csv::Scan(fast.data(), fast.size(), delimiter, fastSink, from);
        const ScanResult b = PlainScan(plain.data(), plain.size(), delimiter, plainSink, from);
        ASSERT_EQ(a.status, b.status) << round;
        ASSERT_EQ(a.next, b.next) << round;
        ASSERT_EQ(fastSink.events, plainSink.events) << round;
        ASSERT_EQ(fast, plain) << round;  // the same unquoted text written back
    }
}
