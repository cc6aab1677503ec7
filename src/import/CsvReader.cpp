#include "import/CsvReader.h"

#include "import/CsvParts.h"
#include "import/CsvRows.h"
#include "import/CsvScanner.h"
#include "platform/files/TextFile.h"
#include "platform/memory/LargeBuffers.h"
#include "platform/runtime/SharedWork.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <unistd.h>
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
    // `faultAhead`: the table's memory set aside at the header is faulted in
    // on a thread of its own while the rows fill it from the front.
    TableFiller(state::RecordTable& table, std::string_view delimiter, size_t from, bool faultAhead = true)
        : table_(table), delimiter_(delimiter), next_(from), faultAhead_(faultAhead) {
        table_.SetFieldGap(static_cast<uint32_t>(delimiter.size()));
    }

    // Reads the header line of the text's `size` bytes (from where the
    // filler began); false once the text proved not to be a table.
    bool ReadHeader(char* data, size_t end, size_t size) {
        if (headerRead_) return status_ == CsvReadStatus::Ok;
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
        if (faultAhead_) rowsAhead_ = table_.FaultInReserve();
        next_ = scan.next;
        headerRead_ = true;
        return true;
    }
    // Reads on to `end` of the text's `size` bytes (the header first when
    // it is not read yet); false once the text proved not to be a table.
    bool Fill(char* data, size_t end, size_t size) {
        if (status_ != CsvReadStatus::Ok || !ReadHeader(data, end, size)) return false;
        RowSink<state::RecordTable> rows(table_, table_.ColumnCount());
        const csv::ScanResult scan = csv::Scan(data, end, delimiter_, rows, next_);
        if (rows.tooManyFields || scan.status == csv::ScanStatus::UnterminatedQuote) {
            status_ = CsvReadStatus::BadRecord;
            return false;
        }
        next_ = scan.next;
        return true;
    }
    CsvReadStatus Status() const { return status_; }
    // Where the records go on.
    size_t Next() const { return next_; }
    // The records up to `next` came some other way.
    void ResumeAt(size_t next) { next_ = next; }
    void Refuse(CsvReadStatus status) { status_ = status; }

private:
    state::RecordTable& table_;
    const std::string_view delimiter_;
    size_t next_;
    const bool faultAhead_;
    bool headerRead_ = false;
    CsvReadStatus status_ = CsvReadStatus::Ok;
    platform::PagesFaultedAhead rowsAhead_;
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

// The first line end in [from, end), or `end` when there is none.
size_t firstLineEnd(const char* data, size_t from, size_t end) {
    for (size_t at = from; at < end; ++at)
        if (data[at] == '\n' || data[at] == '\r') return at;
    return end;
}

// Reads `length` bytes of the file at `from` into `data + from`; false
// when the file gave fewer.
bool readAt(int fd, char* data, size_t from, size_t length) {
    for (size_t done = 0; done < length;) {
        const ssize_t got = ::pread(fd, data + from + done, length - done, static_cast<off_t>(from + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

// The most threads beside the caller that read and split a file.
constexpr unsigned kMostHelpers = 5;

// One piece of the file as its thread left it: its census and, when it was
// split, the whole records from just after its first line end to just
// after its last one (from == to when it holds one line end), in a batch.
struct Piece {
    PartCensus census;
    bool cut = false;  // it holds a line end, and was split
    bool split = false;  // every record in it fitted the columns
    size_t from = 0;
    size_t to = 0;
    std::optional<state::RecordTable::RowBatch> rows;
};

}  // namespace

CsvReadResult ReadCsvBytes(QByteArray bytes, const QString& delimiter) {
    const qsizetype skip = bytes.startsWith(kByteOrderMark) ? 3 : 0;
    ByteCensus census;
    census.ascii = TakeCensus(bytes.constData() + skip, bytes.constData() + bytes.size()).ascii;
    return readText(std::move(bytes), census, delimiter);
}

CsvReadResult ReadCsvFile(const QString& path, const QString& delimiter) {
    // Pieces small enough to be looked at while they are in the cache.
    return ReadCsvFileInPieces(path, delimiter, size_t{256} << 10);
}

// The file is read in pieces on several threads, each piece split into
// records while it is in the cache: the first piece on this thread, whose
// header line gives the columns; then every piece by whichever thread is
// free, the records between its first and last line ends into rows of its
// own. Then, in order up to the first piece holding a double quote, the
// records across each boundary are split on this thread and every piece's
// rows copied into place; the rest is read on this thread. Nothing split
// is kept unless the whole file is ASCII or UTF-8: other text is decoded
// and read from its bytes as they were.
CsvReadResult ReadCsvFileInPieces(const QString& path, const QString& delimiter, size_t piece) {
    CsvReadResult result;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) ||
        static_cast<quint64>(file.size()) > std::numeric_limits<uint32_t>::max()) {
        result.status = CsvReadStatus::Unreadable;
        return result;
    }
    const int fd = file.handle();
    const auto size = static_cast<size_t>(file.size());
    piece = std::max<size_t>(piece, 1);
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    char* data = bytes.data();
    platform::AdviseHugePages(data, size);
    const QByteArray delimUtf8 = delimiter.toUtf8();
    const bool usable = usableDelimiter(delimUtf8);
    const std::string_view delim(delimUtf8.constData(), static_cast<size_t>(delimUtf8.size()));
    const bool quoting = delim.find('"') == std::string_view::npos;

    // The header line, when the first piece holds it whole and no quote.
    const size_t firstLength = std::min(piece, size);
    if (!readAt(fd, data, 0, firstLength)) {
        result.status = CsvReadStatus::Unreadable;
        return result;
    }
    const size_t firstBom = startsWithByteOrderMark(data, firstLength) ? 3 : 0;
    std::optional<TableFiller> filler;
    filler.emplace(result.table, delim, firstBom, false);
    const size_t headerLineEnd = firstLineEnd(data, firstBom, firstLength);
    const bool early = usable && headerLineEnd < firstLength &&
                       !(quoting && TakeCensus(data + firstBom, data + headerLineEnd).quote) &&
                       filler->ReadHeader(data, firstLength, size);
    const size_t headerEnd = early ? filler->Next() : 0;
    const int columns = result.table.ColumnCount();
    const double rowsPerByte =
        early ? static_cast<double>(result.table.RowRoom()) / static_cast<double>(std::max<size_t>(size, 1)) : 0;

    std::vector<Piece> pieces((size + piece - 1) / piece);
    std::atomic<bool> failed = false;
    platform::ShareOut(pieces.size(), platform::FreeHelpers(kMostHelpers), [&](size_t k) {
        Piece& p = pieces[k];
        const size_t from = k * piece;
        const size_t end = std::min(from + piece, size);
        if (k > 0 && !readAt(fd, data, from, end - from)) {
            failed = true;
            return;
        }
        p.from = early ? (k == 0 ? headerEnd : firstLineEnd(data, from, end) + 1) : end + 1;
        if (p.from > end) {
            p.census = TakeCensus(data + from, data + end);
            return;
        }
        p.to = std::max(afterLastLineEnd(data, p.from, end), p.from);
        // The census of the bytes around the records, then of the records
        // as they are split.
        p.census = TakeCensus(data + from, data + p.from);
        const PartCensus after = TakeCensus(data + p.to, data + end);
        p.census.ascii = p.census.ascii && after.ascii;
        p.census.quote = p.census.quote || after.quote;
        p.cut = true;
        p.rows.emplace(result.table, static_cast<size_t>(rowsPerByte * static_cast<double>(p.to - p.from)) + 16);
        p.split = SplitPart(data, p.from, p.to, delim, columns, *p.rows, p.census);
        // A split stopped early took the census of only part of the piece.
        if (!p.split) p.census = TakeCensus(data + from, data + end);
    });
    char beyond;
    if (failed || ::pread(fd, &beyond, 1, static_cast<off_t>(size)) != 0) {
        result.status = CsvReadStatus::Unreadable;
        return result;
    }
    file.close();

    // A byte-order mark is no text of the table.
    const size_t bom = startsWithByteOrderMark(data, size) ? 3 : 0;
    for (size_t k = 0; k * piece < bom; ++k)
        pieces[k].census =
            TakeCensus(data + std::max(k * piece, bom), data + std::max(std::min((k + 1) * piece, size), bom));
    ByteCensus whole;
    for (const Piece& p : pieces) whole.ascii = whole.ascii && p.census.ascii;
    const bool utf8 = whole.ascii || QByteArrayView(data + bom, static_cast<qsizetype>(size - bom)).isValidUtf8();
    if (!utf8 || size == bom || !usable) return readText(std::move(bytes), whole, delimiter);

    size_t covered = headerEnd;
    if (early) {
        // The pieces' rows in order, each after the records across the
        // boundary before it, up to a piece with a quote or a record of
        // more fields than columns.
        std::vector<const state::RecordTable::RowBatch*> order;
        std::vector<state::RecordTable::RowBatch> across;
        across.reserve(pieces.size());
        for (Piece& p : pieces) {
            if (quoting && p.census.quote) break;
            if (!p.cut) continue;
            if (p.from > covered) {
                across.emplace_back(result.table, 4);
                PartCensus census;
                if (!SplitPart(data, covered, p.from, delim, columns, across.back(), census)) break;
                order.push_back(&across.back());
            }
            covered = p.from;
            if (!p.split) break;
            order.push_back(&*p.rows);
            covered = p.to;
        }
        std::vector<size_t> firstRows(order.size() + 1, static_cast<size_t>(result.table.RowCount()));
        for (size_t k = 0; k < order.size(); ++k) firstRows[k + 1] = firstRows[k] + order[k]->RowCount();
        result.table.Reserve(static_cast<qsizetype>(firstRows.back()));
        result.table.AddRowsToWrite(firstRows.back() - firstRows.front());
        platform::ShareOut(order.size(), platform::FreeHelpers(kMostHelpers),
                           [&](size_t k) { result.table.PlaceRows(*order[k], firstRows[k]); });
        for (size_t k = 0; k < order.size(); ++k) result.table.EndPlacing(*order[k], firstRows[k]);
    } else {
        filler.emplace(result.table, delim, bom, false);
    }
    filler->ResumeAt(std::max(covered, filler->Next()));
    filler->Fill(data, size, size);
    result.status = filler->Status();
    filler.reset();
    if (result.status == CsvReadStatus::Ok)
        result.table.AdoptText(std::move(bytes));
    else
        result.table.Clear();
    return result;
}

}  // namespace import
