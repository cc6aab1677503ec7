#include "import/CsvReader.h"

#include "import/CsvScanner.h"
#include "platform/files/TextFile.h"
#include "platform/memory/LargeBuffers.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace import {

namespace {

// The first record: the column headers.
class HeaderSink {
public:
    explicit HeaderSink(const char* text) : text_(text) {}
    std::vector<QString> names;
    bool complete = false;

    bool EmptyLine() { return false; }
    bool Field(size_t start, size_t length) {
        names.push_back(QString::fromUtf8(text_ + start, static_cast<qsizetype>(length)));
        return true;
    }
    bool EndRecord() {
        complete = true;
        return false;
    }

private:
    const char* text_;
};

// Every later record: one ticked row whose fields point into the table's
// text store. Empty lines are skipped.
class RowSink {
public:
    explicit RowSink(state::RecordTable& table) : table_(table), columns_(static_cast<uint32_t>(table.ColumnCount())) {}
    bool tooManyFields = false;

    bool EmptyLine() { return true; }
    bool Field(size_t start, size_t length) {
        if (field_ == columns_) {
            tooManyFields = true;
            return false;
        }
        table_.AddRowField(state::RecordTable::Slot{static_cast<uint32_t>(start), static_cast<uint32_t>(length)});
        ++field_;
        return true;
    }
    bool EndRecord() {
        table_.EndRow(field_, true);
        field_ = 0;
        return true;
    }

private:
    state::RecordTable& table_;
    const uint32_t columns_;
    uint32_t field_ = 0;
};

// Whether all of the text is ASCII (then it is UTF-8 as it stands).
struct ByteCensus {
    bool ascii = true;
};

void takeCensus(const char* p, const char* end, ByteCensus& census) {
#ifdef __SSE2__
    __m128i high = _mm_setzero_si128();
    for (; end - p >= 64; p += 64) {
        const auto* v = reinterpret_cast<const __m128i*>(p);
        high = _mm_or_si128(high, _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                                               _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3))));
    }
    if (_mm_movemask_epi8(high) != 0) census.ascii = false;
#endif
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) & 0x80) census.ascii = false;
}

// About how many lines the text holds, from the line ends of its first part:
// the table is sized once instead of growing as it fills.
qsizetype estimateLines(const QByteArray& text) {
    constexpr qsizetype kSample = 256 * 1024;
    const QByteArrayView sample(text.constData(), std::min(text.size(), kSample));
    qsizetype ends = sample.count('\n');
    if (ends == 0) ends = sample.count('\r');
    if (sample.size() == text.size()) return ends + 1;
    const double perByte = static_cast<double>(ends + 1) / static_cast<double>(sample.size());
    return static_cast<qsizetype>(perByte * static_cast<double>(text.size()) * 1.05) + 16;
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The text as UTF-8 bytes, without a byte-order mark.
QByteArray toUtf8(QByteArray bytes, const ByteCensus& census) {
    if (bytes.startsWith(kByteOrderMark)) bytes.remove(0, 3);
    if (census.ascii || QByteArrayView(bytes).isValidUtf8()) return bytes;
    return platform::DecodeText(bytes).toUtf8();
}

CsvReadResult readText(QByteArray bytes, const ByteCensus& census, const QString& delimiter);

}  // namespace

CsvReadResult ReadCsvBytes(QByteArray bytes, const QString& delimiter) {
    ByteCensus census;
    const qsizetype skip = bytes.startsWith(kByteOrderMark) ? 3 : 0;
    takeCensus(bytes.constData() + skip, bytes.constData() + bytes.size(), census);
    return readText(std::move(bytes), census, delimiter);
}

namespace {

CsvReadResult readText(QByteArray bytes, const ByteCensus& census, const QString& delimiter) {
    CsvReadResult result;
    QByteArray text = toUtf8(std::move(bytes), census);
    if (text.isEmpty()) {
        result.status = CsvReadStatus::Empty;
        return result;
    }
    const QByteArray delimUtf8 = delimiter.toUtf8();
    if (delimUtf8.isEmpty() || delimUtf8.contains('\r') || delimUtf8.contains('\n')) {
        result.status = CsvReadStatus::NoDelimiter;
        return result;
    }
    if (static_cast<quint64>(text.size()) > std::numeric_limits<uint32_t>::max()) {
        result.status = CsvReadStatus::Unreadable;
        return result;
    }
    const qsizetype lines = estimateLines(text);
    result.table.AdoptText(std::move(text));
    state::RecordTable& table = result.table;
    char* data = table.WritableText();
    const auto size = static_cast<size_t>(table.Text().size());
    const std::string_view delim(delimUtf8.constData(), static_cast<size_t>(delimUtf8.size()));

    HeaderSink header(data);
    const csv::ScanResult headerScan = csv::Scan(data, size, delim, header);
    if (header.names.size() < 2 || (!header.complete && headerScan.status != csv::ScanStatus::Ok)) {
        result.status = headerScan.status == csv::ScanStatus::UnterminatedQuote ? CsvReadStatus::BadRecord
                                                                                 : CsvReadStatus::NoDelimiter;
    } else {
        for (QString& name : header.names) table.AddColumn({std::move(name), QString(), state::RecordTable::kDefaultColumnWidth});
        table.Reserve(lines);
        RowSink rows(table);
        const csv::ScanResult scan = csv::Scan(data, size, delim, rows, headerScan.next);
        if (rows.tooManyFields || scan.status == csv::ScanStatus::UnterminatedQuote)
            result.status = CsvReadStatus::BadRecord;
    }
    if (result.status != CsvReadStatus::Ok) result.table.Clear();
    return result;
}

}  // namespace

CsvReadResult ReadCsvFile(const QString& path, const QString& delimiter) {
    CsvReadResult result;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) ||
        static_cast<quint64>(file.size()) > std::numeric_limits<uint32_t>::max()) {
        result.status = CsvReadStatus::Unreadable;
        return result;
    }
    const qint64 size = file.size();
    QByteArray bytes(size, Qt::Uninitialized);
    platform::AdviseHugePages(bytes.data(), static_cast<size_t>(size));
    // Read in pieces small enough to be counted while they are in the cache.
    constexpr qint64 kPiece = 1 << 20;
    ByteCensus census;
    for (qint64 done = 0; done < size;) {
        const qint64 got = file.read(bytes.data() + done, std::min(kPiece, size - done));
        if (got <= 0) {
            result.status = CsvReadStatus::Unreadable;
            return result;
        }
        const qint64 skip = done == 0 && bytes.startsWith(kByteOrderMark) ? 3 : 0;
        takeCensus(bytes.constData() + done + skip, bytes.constData() + done + got, census);
        done += got;
    }
    if (!file.atEnd()) {
        result.status = CsvReadStatus::Unreadable;
        return result;
    }
    file.close();
    return readText(std::move(bytes), census, delimiter);
}

}  // namespace import
