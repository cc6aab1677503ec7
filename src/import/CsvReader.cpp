#include "import/CsvReader.h"

#include "import/CsvScanner.h"
#include "import/FileReadAhead.h"
#include "platform/files/TextFile.h"
#include "platform/memory/LargeBuffers.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace import {

namespace {

// The first record: the column headers.
class HeaderSink {
public:
    explicit HeaderSink(const char* text) : text_(text) {}
    std::vector<QString> names;
    bool complete = false;
    bool tooMany = false;

    bool EmptyLine() { return false; }
    bool Field(size_t start, size_t length) {
        if (names.size() == static_cast<size_t>(kCsvColumnLimit)) {
            tooMany = true;
            return false;
        }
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

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool startsWithByteOrderMark(const char* data, size_t size) {
    return size >= 3 && std::memcmp(data, kByteOrderMark, 3) == 0;
}

// About how many lines the text of `size` bytes holds, from the line ends of
// its first part (`sample` bytes, all in): the table is sized once instead of
// growing as it fills.
qsizetype estimateLines(const char* data, size_t sample, size_t size) {
    constexpr size_t kSample = 256 * 1024;
    sample = std::min(sample, kSample);
    const QByteArrayView part(data, static_cast<qsizetype>(sample));
    qsizetype ends = part.count('\n');
    if (ends == 0) ends = part.count('\r');
    if (sample >= size) return ends + 1;
    const double perByte = static_cast<double>(ends + 1) / static_cast<double>(std::max<size_t>(sample, 1));
    const auto estimate = static_cast<qsizetype>(perByte * static_cast<double>(size) * 1.05) + 16;
    return std::min(estimate, static_cast<qsizetype>(size) + 1);
}

// The text as UTF-8 bytes, without a byte-order mark.
QByteArray toUtf8(QByteArray bytes, const ByteCensus& census) {
    if (bytes.startsWith(kByteOrderMark)) bytes.remove(0, 3);
    if (census.ascii || QByteArrayView(bytes).isValidUtf8()) return bytes;
    return platform::DecodeText(bytes).toUtf8();
}

bool usableDelimiter(const QByteArray& delimiter) {
    return !delimiter.isEmpty() && !delimiter.contains('\r') && !delimiter.contains('\n');
}

// Fills a table from UTF-8 text: the header line, then the records. The
// text may be given in parts, each ending just after a line end with no
// double quote before it since the last part (so no record or quoted field
// is cut, and nothing is rewritten), the last one ending with the text.
class TableFiller {
public:
    TableFiller(state::RecordTable& table, std::string_view delimiter, size_t from)
        : table_(table), delimiter_(delimiter), next_(from) {}

    // Reads on to `end` of the text's `size` bytes; false once the text
    // proved not to be a table.
    bool Fill(char* data, size_t end, size_t size) {
        if (status_ != CsvReadStatus::Ok) return false;
        if (!headerRead_) {
            HeaderSink header(data);
            const csv::ScanResult scan = csv::Scan(data, end, delimiter_, header, next_);
            if (header.tooMany) {
                status_ = CsvReadStatus::TooManyColumns;
                return false;
            }
            if (header.names.size() < 2 || (!header.complete && scan.status != csv::ScanStatus::Ok)) {
                status_ = scan.status == csv::ScanStatus::UnterminatedQuote ? CsvReadStatus::BadRecord
                                                                             : CsvReadStatus::NoDelimiter;
                return false;
            }
            for (QString& name : header.names)
                table_.AddColumn({std::move(name), QString(), state::RecordTable::kDefaultColumnWidth});
            table_.Reserve(estimateLines(data, end, size));
            faultAhead_ = table_.FaultInReserve();
            next_ = scan.next;
            headerRead_ = true;
        }
        RowSink rows(table_);
        const csv::ScanResult scan = csv::Scan(data, end, delimiter_, rows, next_);
        table_.EndFilling();
        if (rows.tooManyFields || scan.status == csv::ScanStatus::UnterminatedQuote) {
            status_ = CsvReadStatus::BadRecord;
            return false;
        }
        next_ = scan.next;
        return true;
    }
    CsvReadStatus Status() const { return status_; }

private:
    state::RecordTable& table_;
    const std::string_view delimiter_;
    size_t next_;
    bool headerRead_ = false;
    CsvReadStatus status_ = CsvReadStatus::Ok;
    platform::PagesFaultedAhead faultAhead_;
};

CsvReadResult readText(QByteArray bytes, const ByteCensus& census, const QString& delimiter) {
    CsvReadResult result;
    QByteArray text = toUtf8(std::move(bytes), census);
    if (text.isEmpty()) {
        result.status = CsvReadStatus::Empty;
        return result;
    }
    const QByteArray delimUtf8 = delimiter.toUtf8();
    if (!usableDelimiter(delimUtf8)) {
        result.status = CsvReadStatus::NoDelimiter;
        return result;
    }
    if (static_cast<quint64>(text.size()) > std::numeric_limits<uint32_t>::max()) {
        result.status = CsvReadStatus::Unreadable;
        return result;
    }
    result.table.AdoptText(std::move(text));
    char* data = result.table.WritableText();
    const auto size = static_cast<size_t>(result.table.Text().size());
    {
        TableFiller filler(result.table, std::string_view(delimUtf8.constData(), static_cast<size_t>(delimUtf8.size())), 0);
        filler.Fill(data, size, size);
        result.status = filler.Status();
    }
    if (result.status != CsvReadStatus::Ok) result.table.Clear();
    return result;
}

// Just after the last line end in [from, end), or 0 when there is none.
size_t afterLastLineEnd(const char* data, size_t from, size_t end) {
    if (end <= from) return 0;
    for (const char eol : {'\n', '\r'})
        if (const void* at = memrchr(data + from, eol, end - from))
            return static_cast<size_t>(static_cast<const char*>(at) - data) + 1;
    return 0;
}

}  // namespace

CsvReadResult ReadCsvBytes(QByteArray bytes, const QString& delimiter) {
    const qsizetype skip = bytes.startsWith(kByteOrderMark) ? 3 : 0;
    ByteCensus census;
    census.ascii = AllAscii(bytes.constData() + skip, bytes.constData() + bytes.size());
    return readText(std::move(bytes), census, delimiter);
}

CsvReadResult ReadCsvFile(const QString& path, const QString& delimiter) {
    // Pieces small enough to be looked at while they are in the cache.
    return ReadCsvFileInPieces(path, delimiter, size_t{1} << 20);
}

// The file is read on a thread of its own while this one splits the pieces
// already in. That is only sound while the bytes read so far are the text
// as it will be split: when the whole file turns out to be neither ASCII nor
// UTF-8 it is read again from its bytes, which the splitting left as they
// were (it stops at the first double quote, the one thing it rewrites).
CsvReadResult ReadCsvFileInPieces(const QString& path, const QString& delimiter, size_t piece) {
    CsvReadResult result;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) ||
        static_cast<quint64>(file.size()) > std::numeric_limits<uint32_t>::max()) {
        result.status = CsvReadStatus::Unreadable;
        return result;
    }
    const auto size = static_cast<size_t>(file.size());
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    char* data = bytes.data();
    platform::AdviseHugePages(data, size);
    const QByteArray delimUtf8 = delimiter.toUtf8();
    const std::string_view delim(delimUtf8.constData(), static_cast<size_t>(delimUtf8.size()));
    const bool quoting = delim.find('"') == std::string_view::npos;
    // The line count is guessed from the first part once it is in.
    const size_t firstPart = std::min({size, piece, size_t{256 * 1024}});

    bool split = false;  // whether the splitting began while reading
    {
        FileReadAhead reader(file, data, size, piece);
        std::optional<TableFiller> filler;
        bool following = size > 0 && usableDelimiter(delimUtf8);
        size_t from = 0;      // where the splitting goes on
        size_t searched = 0;  // where the search for a line end goes on
        for (FileReadAhead::Progress in; !(in = reader.WaitBeyond(in.bytes)).ended;) {
            if (!following || in.bytes < std::max<size_t>(firstPart, 3)) continue;
            if (!filler) {
                from = startsWithByteOrderMark(data, size) ? 3 : 0;
                searched = from;
                filler.emplace(result.table, delim, from);
            }
            const size_t cut = afterLastLineEnd(data, std::max(from, searched), in.bytes);
            searched = in.bytes;
            if (cut <= from) continue;
            if (quoting && in.firstQuote < cut) {
                following = false;
                continue;
            }
            split = true;
            following = filler->Fill(data, cut, size);
            from = cut;
        }
        if (!reader.Finish()) {
            result.table.Clear();
            result.status = CsvReadStatus::Unreadable;
            return result;
        }
        ByteCensus census;
        census.ascii = reader.AsciiFromFourthByte() &&
                       (startsWithByteOrderMark(data, size) || AllAscii(data, data + std::min<size_t>(size, 3)));
        const size_t bom = startsWithByteOrderMark(data, size) ? 3 : 0;
        const bool utf8 = census.ascii || QByteArrayView(data + bom, static_cast<qsizetype>(size - bom)).isValidUtf8();
        if (!split || !utf8) {
            filler.reset();
            file.close();
            return readText(std::move(bytes), census, delimiter);
        }
        filler->Fill(data, size, size);
        result.status = filler->Status();
    }
    file.close();
    if (result.status == CsvReadStatus::Ok)
        result.table.AdoptText(std::move(bytes));
    else
        result.table.Clear();
    return result;
}

}  // namespace import
