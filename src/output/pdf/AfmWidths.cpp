/*
 * Parses a font metric file into a table of widths by character code, and measures text with that
 * table. ParseAfmWidths cuts the bytes into lines, hands those of the metrics section to
 * ReadMetricLine and clears the codes outside the section's range; a broken line leaves through
 * BadLine as an exception. Measure then works from the widths directly, while AdvancesAt keeps a
 * split copy of them for one size.
 */
#include "output/pdf/AfmWidths.h"

#include "output/pdf/PdfErrors.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace output::pdf {

namespace {

// The metric file is scanned in place: lines and their pieces are views
// into its bytes.
QByteArrayView View(std::string_view text) { return QByteArrayView(text.data(), static_cast<qsizetype>(text.size())); }

std::string_view Trimmed(std::string_view text) {
    const QByteArrayView trimmed = View(text).trimmed();
    return std::string_view(trimmed.data(), static_cast<size_t>(trimmed.size()));
}

// The second word of a piece split at single blanks ("C 32" gives "32").
std::string_view SecondWord(std::string_view piece) {
    // Untrimmed, " WX 278" would give "WX", the blank after the semicolon counting as the first
    // gap. Two blanks in a row give an empty word, which then fails as a number.
    piece = Trimmed(piece);
    const size_t first = piece.find(' ');
    if (first == std::string_view::npos) return {};
    const std::string_view rest = piece.substr(first + 1);
    return rest.substr(0, rest.find(' '));
}

[[noreturn]] void BadLine(const QString& fileName, int lineNumber, std::string_view line, const char* why) {
    throw PdfMetricFormatError(QStringLiteral("%1, line %2: %3: \"%4\"")
                                   .arg(fileName)
                                   .arg(lineNumber)
                                   .arg(QLatin1String(why))
                                   .arg(QString::fromLatin1(View(Trimmed(line)))));
}

struct MetricLine {
    int code;
    int32_t width;
};

MetricLine ReadMetricLine(std::string_view line, const QString& fileName, int lineNumber) {
    const size_t firstEnd = line.find(';');
    if (firstEnd == std::string_view::npos) BadLine(fileName, lineNumber, line, "not a character metric line");
    const std::string_view second = line.substr(firstEnd + 1);
    bool codeOk = false;
    const int code = View(SecondWord(line.substr(0, firstEnd))).toInt(&codeOk);
    if (!codeOk) BadLine(fileName, lineNumber, line, "character code is not a number");
    // The code becomes an index into the 256 widths, and entry 0 has to stay 0.
    if (code < 1 || code > 255) BadLine(fileName, lineNumber, line, "character code outside 1 to 255");
    bool widthOk = false;
    const double width = View(SecondWord(second.substr(0, second.find(';')))).toDouble(&widthOk);
    // The bound keeps the floored width within int32_t; converting a larger value, an infinity or
    // a NaN would be undefined.
    if (!widthOk || !std::isfinite(width) || std::fabs(width) > 1e9) {
        BadLine(fileName, lineNumber, line, "character width is not a number");
    }
    // Fractions go down, not towards zero: 277.8 gives 277 and -0.5 gives -1.
    return {code, static_cast<int32_t>(std::floor(width))};
}

bool Contains(std::string_view line, std::string_view what) { return line.find(what) != std::string_view::npos; }

bool EndsMetrics(std::string_view line) { return Contains(line, "EndCharMetrics") || Contains(line, "-1 ;"); }

}  // namespace

double CharWidths::Measure(QByteArrayView ansiText, double size) const {
    int64_t sum = 0;
    // Where char is signed, codes from 128 up would be negative indexes without the cast.
    for (const char c : ansiText) sum += width[static_cast<unsigned char>(c)];
    // Scaled once, after the sum: widths 278 and 556 at 10 points give 834 * 10 / 1000 = 8.34.
    return static_cast<double>(sum) * size / 1000.0;
}

const CharWidths::Advances& CharWidths::AdvancesAt(int size) const {
    // The arrays are refilled in place for another size, so a reference from an earlier call then
    // shows the new size's numbers.
    if (advances_.size == size) return advances_;
    for (int code = 0; code < 256; ++code) {
        const int64_t thousandths = static_cast<int64_t>(width[code]) * size;
        int64_t whole = thousandths / 1000;
        int64_t rest = thousandths % 1000;
        // Division truncates towards zero, so a negative product needs a borrow: width -25 at size
        // 10 is -250, split into 0 and -250, then into -1 and 750.
        if (rest < 0) {
            whole -= 1;
            rest += 1000;
        }
        advances_.whole[code] = static_cast<int32_t>(whole);
        advances_.thousandths[code] = static_cast<int32_t>(rest);
    }
    advances_.size = size;
    return advances_;
}

CharWidths ParseAfmWidths(const QByteArray& content, const QString& fileName) {
    CharWidths table;
    const std::string_view text(content.constData(), static_cast<size_t>(content.size()));
    std::optional<int> firstCode;
    std::optional<int> lastRead;
    int lastCode = 0;  // stays 0 when the metrics never end
    bool inMetrics = false;
    int lineNumber = 0;
    // A final line end starts no further line.
    for (size_t pos = 0; pos < text.size();) {
        // A last line without a line feed ends at the end of the text.
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        ++lineNumber;
        if (!inMetrics) {
            inMetrics = Contains(line, "StartCharMetrics");
            continue;
        }
        // Tested before the line is read, since "C -1 ; WX 500 ;" would fail the code range check.
        if (EndsMetrics(line)) {
            if (!lastRead) BadLine(fileName, lineNumber, line, "metrics end before any character");
            lastCode = *lastRead;
            break;
        }
        // An empty line inside the section throws too, having no semicolon. A code given twice
        // keeps its later width.
        const MetricLine metric = ReadMetricLine(line, fileName, lineNumber);
        if (!firstCode) firstCode = metric.code;
        lastRead = metric.code;
        table.width[metric.code] = metric.width;
    }
    for (int code = 1; code < 256; ++code) {
        // The bounds are the first and last codes in file order, not the lowest and highest: after
        // 65, 32, 90 the width of 32 is cleared.
        if (code < firstCode.value_or(0) || code > lastCode) table.width[code] = 0;
    }
    return table;
}

}  // namespace output::pdf
