#include "output/pdf/AfmWidths.h"

#include "output/pdf/PdfErrors.h"

#include <QList>
#include <cmath>
#include <optional>

namespace output::pdf {

namespace {

// The second word of a piece split at single blanks ("C 32" gives "32").
QByteArray SecondWord(const QByteArray& piece) {
    const QList<QByteArray> words = piece.trimmed().split(' ');
    return words.size() > 1 ? words[1] : QByteArray();
}

[[noreturn]] void BadLine(const QString& fileName, int lineNumber, const QByteArray& line, const char* why) {
    throw PdfMetricFormatError(QStringLiteral("%1, line %2: %3: \"%4\"")
                                   .arg(fileName)
                                   .arg(lineNumber)
                                   .arg(QLatin1String(why))
                                   .arg(QString::fromLatin1(line.trimmed())));
}

struct MetricLine {
    int code;
    int32_t width;
};

MetricLine ReadMetricLine(const QByteArray& line, const QString& fileName, int lineNumber) {
    const QList<QByteArray> pieces = line.split(';');
    if (pieces.size() < 2) BadLine(fileName, lineNumber, line, "not a character metric line");
    bool codeOk = false;
    const int code = SecondWord(pieces[0]).toInt(&codeOk);
    if (!codeOk) BadLine(fileName, lineNumber, line, "character code is not a number");
    if (code < 1 || code > 255) BadLine(fileName, lineNumber, line, "character code outside 1 to 255");
    bool widthOk = false;
    const double width = SecondWord(pieces[1]).toDouble(&widthOk);
    if (!widthOk || !std::isfinite(width) || std::fabs(width) > 1e9) {
        BadLine(fileName, lineNumber, line, "character width is not a number");
    }
    return {code, static_cast<int32_t>(std::floor(width))};
}

bool EndsMetrics(const QByteArray& line) { return line.contains("EndCharMetrics") || line.contains("-1 ;"); }

}  // namespace

double CharWidths::Measure(QByteArrayView ansiText, double size) const {
    int64_t sum = 0;
    for (const char c : ansiText) sum += width[static_cast<unsigned char>(c)];
    return static_cast<double>(sum) * size / 1000.0;
}

const CharWidths::Advances& CharWidths::AdvancesAt(int size) const {
    if (advances_.size == size) return advances_;
    for (int code = 0; code < 256; ++code) {
        const int64_t thousandths = static_cast<int64_t>(width[code]) * size;
        int64_t whole = thousandths / 1000;
        int64_t rest = thousandths % 1000;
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
    QList<QByteArray> lines = content.split('\n');
    if (content.endsWith('\n')) lines.removeLast();  // the last line's end starts no line
    std::optional<int> firstCode;
    std::optional<int> lastRead;
    int lastCode = 0;  // stays 0 when the metrics never end
    bool inMetrics = false;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        if (!inMetrics) {
            inMetrics = line.contains("StartCharMetrics");
            continue;
        }
        if (EndsMetrics(line)) {
            if (!lastRead) BadLine(fileName, i + 1, line, "metrics end before any character");
            lastCode = *lastRead;
            break;
        }
        const MetricLine metric = ReadMetricLine(line, fileName, i + 1);
        if (!firstCode) firstCode = metric.code;
        lastRead = metric.code;
        table.width[metric.code] = metric.width;
    }
    for (int code = 1; code < 256; ++code) {
        if (code < firstCode.value_or(0) || code > lastCode) table.width[code] = 0;
    }
    return table;
}

}  // namespace output::pdf
