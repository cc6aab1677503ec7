#include "import/CsvReader.h"

#include "import/CsvParts.h"
#include "import/CsvRows.h"
#include "import/CsvScanner.h"
#include "platform/files/TextFile.h"
#include "platform/memory/LargeBuffers.h"
#include "platform/runtime/ParallelRanges.h"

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

// Reads the file's `size` bytes into `data` in pieces of `piece` bytes on
// several threads, each piece where it belongs, and takes each piece's
// census while it is in the cache. False when the file did not give exactly
// that many bytes (it changed, or could not be read).
bool readPieces(QFile& file, char* data, size_t size, size_t piece, std::vector<PartCensus>& census) {
    const int fd = file.handle();
    census.assign((size + piece - 1) / piece, PartCensus{});
    std::atomic<bool> failed = false;
    platform::ForEachRange(census.size(), 1, [&](size_t, size_t begin, size_t end) {
        for (size_t k = begin; k < end && !failed; ++k) {
            const size_t from = k * piece;
            const size_t length = std::min(piece, size - from);
            for (size_t done = 0; done < length;) {
                const ssize_t got = ::pread(fd, data + from + done, length - done, static_cast<off_t>(from + done));
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) {
                    failed = true;
                    return;
                }
                done += static_cast<size_t>(got);
            }
            census[k] = TakeCensus(data + from, data + from + length);
        }
    });
    char beyond;
    return !failed && ::pread(fd, &beyond, 1, static_cast<off_t>(size)) == 0;
}

}  // namespace

CsvReadResult ReadCsvBytes(QByteArray bytes, const QString& delimiter) {
    const qsizetype skip = bytes.startsWith(kByteOrderMark) ? 3 : 0;
    ByteCensus census;
    census.ascii = TakeCensus(bytes.constData() + skip, bytes.constData() + bytes.size()).ascii;
    return readText(std::move(bytes), census, delimiter);
}

CsvReadResult ReadCsvFile(const QString& path, const QString& delimiter) {
    // Pieces small enough to be looked at while they are in the cache.
    return ReadCsvFileInPieces(path, delimiter, size_t{1} << 20);
}

// The file is read in pieces on several threads, and its records are split
// on several threads too: the header line on this thread, then the records
// up to the first piece holding a double quote in parts, each into rows set
// aside for it (as many as it has line ends after text), then the rest on
// this thread. Nothing is split before the whole file is known to be ASCII
// or UTF-8: other text is decoded and read from its bytes as they were.
CsvReadResult ReadCsvFileInPieces(const QString& path, const QString& delimiter, size_t piece) {
    CsvReadResult result;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) ||
        static_cast<quint64>(file.size()) > std::numeric_limits<uint32_t>::max()) {
        result.status = CsvReadStatus::Unreadable;
        return result;
    }
    const auto size = static_cast<size_t>(file.size());
    piece = std::max<size_t>(piece, 1);
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    char* data = bytes.data();
    platform::AdviseHugePages(data, size);
    std::vector<PartCensus> census;
    if (!readPieces(file, data, size, piece, census)) {
        result.status = CsvReadStatus::Unreadable;
        return result;
    }
    file.close();

    // A byte-order mark is no text of the table.
    const size_t bom = startsWithByteOrderMark(data, size) ? 3 : 0;
    for (size_t k = 0; k * piece < bom; ++k)
        census[k] = TakeCensus(data + std::max(k * piece, bom), data + std::max(std::min((k + 1) * piece, size), bom));
    ByteCensus whole;
    for (const PartCensus& c : census) whole.ascii = whole.ascii && c.ascii;
    const QByteArray delimUtf8 = delimiter.toUtf8();
    const bool utf8 = whole.ascii || QByteArrayView(data + bom, static_cast<qsizetype>(size - bom)).isValidUtf8();
    if (!utf8 || size == bom || !usableDelimiter(delimUtf8)) return readText(std::move(bytes), whole, delimiter);
    const std::string_view delim(delimUtf8.constData(), static_cast<size_t>(delimUtf8.size()));

    // Where a double quote may begin a quoted field: from the first piece
    // that holds one (quoting on), the records are split on this thread.
    size_t quoted = size;
    if (delim.find('"') == std::string_view::npos)
        for (size_t k = 0; k < census.size(); ++k)
            if (census[k].quote) {
                quoted = k * piece;
                break;
            }
    {
        TableFiller filler(result.table, delim, bom, false);
        if (filler.ReadHeader(data, size, size)) {
            // The parts: whole records up to the last line end before the
            // first quote, cut at the first line end past each piece's start.
            const size_t from = filler.Next();
            const size_t to = std::max(afterLastLineEnd(data, from, std::min(quoted, size)), from);
            std::vector<size_t> cuts{from};
            for (size_t at = (from / piece + 1) * piece; at < to; at += piece) {
                const size_t cut = firstLineEnd(data, std::max(at, cuts.back()), to) + 1;
                if (cut < to) cuts.push_back(cut);
            }
            if (to > from) cuts.push_back(to);
            const size_t parts = cuts.size() - 1;
            std::vector<size_t> rows(parts + 1);
            platform::ForEachRange(parts, 1, [&](size_t, size_t begin, size_t end) {
                for (size_t k = begin; k < end; ++k) rows[k + 1] = CountRecordEnds(data, cuts[k], cuts[k + 1]);
            });
            for (size_t k = 1; k <= parts; ++k) rows[k] += rows[k - 1];
            const auto first = static_cast<size_t>(result.table.RowCount());
            result.table.Reserve(static_cast<qsizetype>(first + rows[parts]));
            result.table.AddRowsToWrite(rows[parts]);
            std::vector<std::optional<state::RecordTable::RowWriter>> writers(parts);
            std::vector<char> complete(parts, 0), tooLong(parts, 0);
            platform::ForEachRange(parts, 1, [&](size_t, size_t begin, size_t end) {
                for (size_t k = begin; k < end; ++k) {
                    writers[k].emplace(result.table.WriterOf(first + rows[k], rows[k + 1] - rows[k]));
                    tooLong[k] = !SplitPart(data, cuts[k], cuts[k + 1], delim, result.table.ColumnCount(), *writers[k]);
                    complete[k] = !tooLong[k] && writers[k]->Written() == rows[k + 1] - rows[k];
                }
            });
            // In order: a part not split as counted (a record too long) ends
            // the parts, and this thread goes on from its start.
            size_t resume = to;
            for (size_t k = 0; k < parts; ++k) {
                if (!complete[k]) {
                    if (tooLong[k]) filler.Refuse(CsvReadStatus::BadRecord);
                    resume = cuts[k];
                    result.table.TruncateRows(first + rows[k]);
                    break;
                }
                result.table.EndWriting(*writers[k]);
            }
            filler.ResumeAt(resume);
            filler.Fill(data, size, size);
        }
        result.status = filler.Status();
    }
    if (result.status == CsvReadStatus::Ok)
        result.table.AdoptText(std::move(bytes));
    else
        result.table.Clear();
    return result;
}

}  // namespace import
