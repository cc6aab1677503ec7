#include "import/CsvReader.h"

#include "import/CsvParts.h"
#include "import/CsvRows.h"
#include "import/CsvScanner.h"
#include "platform/files/TextFile.h"
#include "platform/memory/LargeBuffers.h"
#include "platform/runtime/SharedWork.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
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

// The first record: where the column headers stand. They become names
// only once the record proved to be a header: a first line without the
// delimiter, however long, costs nothing beyond the file's bytes.
class HeaderSink {
public:
    struct Span {
        size_t start;
        size_t length;
    };
    std::vector<Span> fields;
    bool complete = false;
    bool tooMany = false;

    bool EmptyLine() { return false; }
    bool Field(size_t start, size_t length) {
        if (fields.size() == static_cast<size_t>(kCsvColumnLimit)) {
            tooMany = true;
            return false;
        }
        fields.push_back({start, length});
        return true;
    }
    bool EndRecord() {
        complete = true;
        return false;
    }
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

// Just after the last line end (CR or LF) in [from, end), or 0 when there
// is none.
size_t afterLastLineEnd(const char* data, size_t from, size_t end) {
    if (end <= from) return 0;
    const void* lf = memrchr(data + from, '\n', end - from);
    const size_t afterLf = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data) + 1 : from;
    // A CR after the last LF (lone CRs) is the last line end.
    if (const void* cr = memrchr(data + afterLf, '\r', end - afterLf))
        return static_cast<size_t>(static_cast<const char*>(cr) - data) + 1;
    return lf ? afterLf : 0;
}

bool stopped(const CsvReadWatch* watch) { return watch && watch->Stopped(); }

void entering(const CsvReadWatch* watch, CsvReadPhase phase) {
    if (watch) watch->Entering(phase);
}

// The text of UTF-8 bytes, a long one converted a stretch at a time with a
// look at the watch before each (a header line of a gigabyte is a column
// name); nothing when the watch stopped the read. The text grows as it is
// converted, so that a read stopped early gives back little.
std::optional<QString> watchedText(const char* data, size_t length, const CsvReadWatch* watch) {
    if (length <= kCsvLookEvery) return QString::fromUtf8(data, static_cast<qsizetype>(length));
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text;
    for (size_t at = 0; at < length; at += kCsvLookEvery) {
        if (stopped(watch)) return std::nullopt;
        text += decoder(QByteArrayView(data + at, static_cast<qsizetype>(std::min(kCsvLookEvery, length - at))));
    }
    return text;
}


// The first line end in [from, end), or `end` when there is none: a
// stretch at a time, with a look at the watch before each.
size_t firstLineEndWatched(const char* data, size_t from, size_t end, const CsvReadWatch* watch, bool& cancelled) {
    for (size_t at = from; at < end; at += kCsvLookEvery) {
        if ((cancelled = stopped(watch))) return end;
        const size_t length = std::min(end - at, kCsvLookEvery);
        const void* lf = std::memchr(data + at, '\n', length);
        const void* cr = std::memchr(data + at, '\r', lf ? static_cast<size_t>(static_cast<const char*>(lf) - (data + at)) : length);
        if (cr) return static_cast<size_t>(static_cast<const char*>(cr) - data);
        if (lf) return static_cast<size_t>(static_cast<const char*>(lf) - data);
    }
    return end;
}

// The first line end in [from, end), or `end` when there is none.
size_t firstLineEnd(const char* data, size_t from, size_t end) {
    bool cancelled = false;
    return firstLineEndWatched(data, from, end, nullptr, cancelled);
}

// Whether [from, end) holds the bytes `what`: a stretch at a time, with a
// look at the watch before each.
bool holdsWatched(const char* data, size_t from, size_t end, QByteArrayView what, const CsvReadWatch* watch,
                  bool& cancelled) {
    const auto width = static_cast<size_t>(what.size());
    for (size_t at = from; at < end; at += kCsvLookEvery) {
        if ((cancelled = stopped(watch))) return false;
        // Each stretch runs on into the next by a delimiter's width less one.
        const size_t length = std::min(end - at, kCsvLookEvery + width - 1);
        if (QByteArrayView(data + at, static_cast<qsizetype>(length)).contains(what)) return true;
    }
    return false;
}

// Whether the text (no byte-order mark before it) is plainly no table: its
// first line holds no double quote that could carry the header record on
// (quoting on), and lacks the delimiter. Looked for in the bytes as they
// are where that is the same as in the decoded text (an ASCII delimiter,
// or a line that is UTF-8 already): such a file is refused before it is
// decoded, holding no more than its bytes.
bool plainlyNoTable(QByteArrayView text, const QByteArray& delimUtf8, const CsvReadWatch* watch, bool& cancelled) {
    const char* data = text.data();
    const auto size = static_cast<size_t>(text.size());
    const size_t end = firstLineEndWatched(data, 0, size, watch, cancelled);
    if (cancelled) return false;
    const bool quoting = !delimUtf8.contains('"');
    if (quoting && (holdsWatched(data, 0, end, "\"", watch, cancelled) || cancelled)) return false;
    const QByteArrayView line(data, static_cast<qsizetype>(end));
    if (!TakeCensus(delimUtf8.constData(), delimUtf8.constData() + delimUtf8.size()).ascii && !line.isValidUtf8())
        return false;
    return !holdsWatched(data, 0, end, delimUtf8, watch, cancelled) && !cancelled;
}

// The end of the stretch of whole lines that begins at `at` (just after a
// line end): about kCsvLookEvery bytes, ending just after a line end, or a
// longer line whole; the text's size at its end. A look at the watch comes
// before it (0 when the watch stopped the read).
size_t stretchEnd(const char* data, size_t at, size_t size, const CsvReadWatch* watch) {
    if (stopped(watch)) return 0;
    const size_t reach = std::min(size, at + kCsvLookEvery);
    if (reach == size) return size;
    if (const size_t end = afterLastLineEnd(data, at, reach)) return end;
    bool cancelled = false;
    const size_t end = firstLineEndWatched(data, reach, size, watch, cancelled);
    return cancelled ? 0 : std::min(end + 1, size);
}

// Whether the text is UTF-8, a stretch of whole lines at a time (a line end
// is never inside a character); nothing when the watch stopped the read.
std::optional<bool> isUtf8(QByteArrayView text, const CsvReadWatch* watch) {
    const char* data = text.data();
    const auto size = static_cast<size_t>(text.size());
    for (size_t at = 0; at < size;) {
        const size_t end = stretchEnd(data, at, size, watch);
        if (end == 0) return std::nullopt;
        if (!QByteArrayView(data + at, static_cast<qsizetype>(end - at)).isValidUtf8()) return false;
        at = end;
    }
    return true;
}

// The text as UTF-8 bytes, without a byte-order mark; text that is not
// UTF-8 is decoded a stretch of whole lines at a time, with a look at the
// watch before each (nothing when it stopped the read).
std::optional<QByteArray> toUtf8(QByteArray bytes, const ByteCensus& census, const CsvReadWatch* watch) {
    if (bytes.startsWith(kByteOrderMark)) bytes.remove(0, 3);
    if (census.ascii) return bytes;
    const std::optional<bool> utf8 = isUtf8(bytes, watch);
    if (!utf8) return std::nullopt;
    if (*utf8) return bytes;
    entering(watch, CsvReadPhase::Decoding);
    QByteArray text;
    const char* data = bytes.constData();
    const auto size = static_cast<size_t>(bytes.size());
    for (size_t at = 0; at < size;) {
        const size_t end = stretchEnd(data, at, size, watch);
        if (end == 0) return std::nullopt;
        text += platform::DecodeLines(QByteArrayView(data + at, static_cast<qsizetype>(end - at))).toUtf8();
        at = end;
    }
    return text;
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
    // How the rows' room is set aside at the header: for the lines the
    // text is likely to hold, and then faulted in on a thread of its own
    // while the rows fill it from the front; only for the likely lines; or
    // not at all (the rows' number is learnt before they are written).
    enum class Room { FaultedAhead, Likely, None };
    TableFiller(state::RecordTable& table, std::string_view delimiter, size_t from, const CsvReadWatch* watch,
                Room room = Room::FaultedAhead)
        : table_(table), delimiter_(delimiter), next_(from), watch_(watch), room_(room) {
        table_.SetFieldGap(static_cast<uint32_t>(delimiter.size()));
    }

    // Reads the header line of the text's `size` bytes (from where the
    // filler began); false once the text proved not to be a table.
    bool ReadHeader(char* data, size_t end, size_t size) {
        if (headerRead_) return status_ == CsvReadStatus::Ok;
        HeaderSink header;
        const csv::ScanResult scan = csv::Scan(data, end, delimiter_, header, next_, watch_);
        if (scan.status == csv::ScanStatus::Cancelled) {
            status_ = CsvReadStatus::Cancelled;
            return false;
        }
        if (header.tooMany) {
            status_ = CsvReadStatus::TooManyColumns;
            return false;
        }
        if (header.fields.size() < 2 || (!header.complete && scan.status != csv::ScanStatus::Ok)) {
            status_ = scan.status == csv::ScanStatus::UnterminatedQuote ? CsvReadStatus::BadRecord
                                                                         : CsvReadStatus::NoDelimiter;
            return false;
        }
        for (const HeaderSink::Span& field : header.fields) {
            std::optional<QString> name = watchedText(data + field.start, field.length, watch_);
            if (!name) {
                status_ = CsvReadStatus::Cancelled;
                return false;
            }
            table_.AddColumn({std::move(*name), QString(), state::RecordTable::kDefaultColumnWidth});
        }
        if (room_ != Room::None) table_.Reserve(estimateLines(data, end, size));
        if (room_ == Room::FaultedAhead) rowsAhead_ = table_.FaultInReserve();
        next_ = scan.next;
        headerRead_ = true;
        return true;
    }
    // Reads on to `end` of the text's `size` bytes (the header first when
    // it is not read yet); false once the text proved not to be a table.
    bool Fill(char* data, size_t end, size_t size) {
        if (status_ != CsvReadStatus::Ok || !ReadHeader(data, end, size)) return false;
        const qsizetype limit = platform::data::RecordLimit();
        if (table_.RowCount() > limit) {
            status_ = CsvReadStatus::TooManyRecords;
            return false;
        }
        RowSink<state::RecordTable> rows(table_, table_.ColumnCount(), static_cast<size_t>(limit - table_.RowCount()));
        const csv::ScanResult scan = csv::Scan(data, end, delimiter_, rows, next_, watch_);
        if (scan.status == csv::ScanStatus::Cancelled) {
            status_ = CsvReadStatus::Cancelled;
            return false;
        }
        if (rows.tooManyRecords) {
            status_ = CsvReadStatus::TooManyRecords;
            return false;
        }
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
    const CsvReadWatch* watch_;
    const Room room_;
    bool headerRead_ = false;
    CsvReadStatus status_ = CsvReadStatus::Ok;
    platform::PagesFaultedAhead rowsAhead_;
};

CsvReadResult readText(QByteArray bytes, const ByteCensus& census, const QString& delimiter,
                       const CsvReadWatch* watch) {
    CsvReadResult result;
    const qsizetype bom = bytes.startsWith(kByteOrderMark) ? 3 : 0;
    if (bytes.size() == bom) {
        result.status = CsvReadStatus::Empty;
        return result;
    }
    const QByteArray delimUtf8 = delimiter.toUtf8();
    bool cancelled = false;
    if (!usableDelimiter(delimUtf8) || plainlyNoTable(QByteArrayView(bytes).sliced(bom), delimUtf8, watch, cancelled)) {
        result.status = CsvReadStatus::NoDelimiter;
        return result;
    }
    std::optional<QByteArray> decoded;
    if (!cancelled) decoded = toUtf8(std::move(bytes), census, watch);
    if (!decoded) {
        result.status = CsvReadStatus::Cancelled;
        return result;
    }
    QByteArray text = std::move(*decoded);
    if (static_cast<quint64>(text.size()) > std::numeric_limits<uint32_t>::max()) {
        result.status = CsvReadStatus::Unreadable;
        return result;
    }
    result.table.AdoptText(std::move(text));
    char* data = result.table.WritableText();
    const auto size = static_cast<size_t>(result.table.Text().size());
    entering(watch, CsvReadPhase::Scanning);
    {
        TableFiller filler(result.table, std::string_view(delimUtf8.constData(), static_cast<size_t>(delimUtf8.size())), 0,
                           watch);
        filler.Fill(data, size, size);
        result.status = filler.Status();
    }
    if (result.status != CsvReadStatus::Ok) result.table.Clear();
    return result;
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

// One piece of the file as its thread left it: its census and, when it
// holds a line end, its whole records, from just after its first line end
// to just after its last one (from == to when it holds one line end),
// counted; then, when it is placed, the rows it and the record across the
// boundary before it (between the last line end before the piece and its
// first) are written to.
struct Piece {
    PartCensus census;
    bool cut = false;  // it holds a line end
    size_t from = 0;
    size_t to = 0;
    size_t records = 0;
    // Placing: where the record across the boundary begins, whether there
    // is one (it holds more than its line end), and the rows.
    size_t acrossFrom = 0;
    bool across = false;
    size_t firstRow = 0;
    std::optional<state::RecordTable::RowWriter> rows;
    bool placed = false;  // every record written, each within the columns
    size_t firstSlot = 0;
};

}  // namespace

CsvReadResult ReadCsvBytes(QByteArray bytes, const QString& delimiter) {
    const qsizetype skip = bytes.startsWith(kByteOrderMark) ? 3 : 0;
    ByteCensus census;
    census.ascii = TakeCensus(bytes.constData() + skip, bytes.constData() + bytes.size()).ascii;
    return readText(std::move(bytes), census, delimiter, nullptr);
}

CsvReadResult ReadCsvFile(const QString& path, const QString& delimiter, const CsvReadWatch* watch) {
    // Pieces small enough to be looked at while they are in the cache.
    return ReadCsvFileInPieces(path, delimiter, size_t{256} << 10, watch);
}

// The file is read in pieces on several threads, the records of each
// counted and its census taken while it is in the cache: the first piece
// on this thread, whose header line gives the columns; then every piece by
// whichever thread is free, in turns that spread them over the text's
// fresh huge pages (platform::HugePageTurns). With every record's row
// known, the records are split straight into their rows, the pieces up to
// the first one holding a double quote shared out again (each with the
// record across the boundary before it); the wide rows' byte ranges are
// joined the same way, and the rest is read on this thread. Nothing split
// is kept unless the whole file is ASCII or UTF-8: other text is decoded
// and read from its bytes as they were. The watch is looked at before each
// piece is read, placed or joined, and as the text is gone through on one
// thread; no stretch of the work is deaf to it.
CsvReadResult ReadCsvFileInPieces(const QString& path, const QString& delimiter, size_t piece,
                                  const CsvReadWatch* watch) {
    CsvReadResult result;
    // A stopped or refused read keeps nothing: what it split goes with the
    // result.
    const auto endedAs = [&result](CsvReadStatus status) {
        result.table.Clear();
        result.status = status;
        return std::move(result);
    };
    const auto cancelled = [&endedAs] { return endedAs(CsvReadStatus::Cancelled); };
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) ||
        static_cast<quint64>(file.size()) > std::numeric_limits<uint32_t>::max()) {
        result.status = CsvReadStatus::Unreadable;
        return result;
    }
    entering(watch, CsvReadPhase::Reading);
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
    filler.emplace(result.table, delim, firstBom, watch, TableFiller::Room::None);
    const size_t headerLineEnd = firstLineEnd(data, firstBom, firstLength);
    const bool early = usable && headerLineEnd < firstLength &&
                       !(quoting && TakeCensus(data + firstBom, data + headerLineEnd).quote) &&
                       filler->ReadHeader(data, firstLength, size);
    if (filler->Status() == CsvReadStatus::Cancelled) return cancelled();
    const size_t headerEnd = early ? filler->Next() : 0;
    const int columns = result.table.ColumnCount();

    std::vector<Piece> pieces((size + piece - 1) / piece);
    std::vector<const void*> pieceStarts;
    for (size_t k = 0; k < pieces.size(); ++k) pieceStarts.push_back(data + k * piece);
    const std::vector<size_t> readingOrder = platform::HugePageTurns(pieceStarts);
    std::atomic<bool> failed = false;
    std::atomic<bool> stop = false;
    // The records the pieces hold, each counted once: past the limit the
    // file is refused without reading the rest. (Only a quoted field
    // running on over line ends could make the count pass the records.)
    const auto recordLimit = static_cast<size_t>(platform::data::RecordLimit());
    std::atomic<size_t> countedRecords = 0;
    std::atomic<bool> tooManyRecords = false;
    platform::ShareOut(pieces.size(), kMostHelpers, [&](size_t turn) {
        if (stop.load(std::memory_order_relaxed) || stopped(watch)) {
            stop = true;
            return;
        }
        const size_t k = readingOrder[turn];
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
        // as they are counted.
        p.census = TakeCensus(data + from, data + p.from);
        const PartCensus after = TakeCensus(data + p.to, data + end);
        p.census.ascii = p.census.ascii && after.ascii;
        p.census.quote = p.census.quote || after.quote;
        p.cut = true;
        p.records = CountRecords(data, p.from, p.to, p.census);
        if (countedRecords.fetch_add(p.records, std::memory_order_relaxed) + p.records > recordLimit) {
            tooManyRecords = true;
            stop = true;
        }
    });
    if (tooManyRecords) return endedAs(CsvReadStatus::TooManyRecords);
    if (stop) return cancelled();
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
    std::optional<bool> utf8 = true;
    if (!whole.ascii) {
        entering(watch, CsvReadPhase::Census);
        utf8 = isUtf8(QByteArrayView(data + bom, static_cast<qsizetype>(size - bom)), watch);
    }
    if (!utf8) return cancelled();
    if (!*utf8 || size == bom || !usable) return readText(std::move(bytes), whole, delimiter, watch);

    size_t covered = headerEnd;
    if (early) {
        entering(watch, CsvReadPhase::Placing);
        // The pieces placed, in order up to a piece with a quote, and the
        // row each one's records (the one across the boundary before it
        // first) begin at.
        std::vector<Piece*> placing;
        size_t rows = static_cast<size_t>(result.table.RowCount());
        for (Piece& p : pieces) {
            if (quoting && p.census.quote) break;
            if (!p.cut) continue;
            // The bytes from the last line end before the piece to its
            // first hold that one line end alone: a record when they hold
            // more.
            p.acrossFrom = covered;
            p.across = p.from > covered + 1;
            p.firstRow = rows;
            rows += (p.across ? 1 : 0) + p.records;
            placing.push_back(&p);
            covered = p.to;
        }
        result.table.Reserve(static_cast<qsizetype>(rows));
        result.table.AddRowsToWrite(rows - static_cast<size_t>(result.table.RowCount()));
        std::vector<size_t> firstRows;
        for (const Piece* p : placing) firstRows.push_back(p->firstRow);
        const std::vector<size_t> placingOrder = result.table.WritingTurns(firstRows);
        platform::ShareOut(placing.size(), kMostHelpers, [&](size_t turn) {
            if (stop.load(std::memory_order_relaxed) || stopped(watch)) {
                stop = true;
                return;
            }
            Piece& p = *placing[placingOrder[turn]];
            auto& writer = p.rows.emplace(result.table, p.firstRow, (p.across ? 1 : 0) + p.records);
            SplitEnd end = SplitEnd::Split;
            if (p.across) end = SplitPart(data, p.acrossFrom, p.from, delim, columns, writer, watch);
            if (end == SplitEnd::Split) end = SplitPart(data, p.from, p.to, delim, columns, writer);
            if (end == SplitEnd::Cancelled) stop = true;
            p.placed = end == SplitEnd::Split && writer.Filled();
        });
        if (stop) return cancelled();
        // Up to the first piece whose records did not all fit (a record of
        // more fields than columns): from there on the rest is read on this
        // thread, which refuses that record.
        size_t kept = 0;
        while (kept < placing.size() && placing[kept]->placed) ++kept;
        if (kept < placing.size()) {
            result.table.KeepRows(placing[kept]->firstRow);
            covered = placing[kept]->acrossFrom;
        }
        // The wide rows' byte ranges joined to the table's, a piece at a
        // time on several threads.
        std::vector<Piece*> joining;
        size_t wideSlots = 0;
        for (size_t k = 0; k < kept; ++k) {
            Piece& p = *placing[k];
            if (p.rows->SlotCount() == 0) continue;
            p.firstSlot = wideSlots;
            wideSlots += p.rows->SlotCount();
            joining.push_back(&p);
        }
        const size_t firstSlot = result.table.AddSlotsToJoin(wideSlots);
        platform::ShareOut(joining.size(), kMostHelpers, [&](size_t k) {
            if (stop.load(std::memory_order_relaxed) || stopped(watch)) {
                stop = true;
                return;
            }
            result.table.JoinWide(*joining[k]->rows, firstSlot + joining[k]->firstSlot);
        });
        if (stop) return cancelled();
        pieces = {};
    } else {
        // Plainly no table: refused before the whole text is gone through.
        bool stoppedHere = false;
        if (plainlyNoTable(QByteArrayView(data + bom, static_cast<qsizetype>(size - bom)), delimUtf8, watch,
                           stoppedHere)) {
            result.status = CsvReadStatus::NoDelimiter;
            return result;
        }
        if (stoppedHere) return cancelled();
        filler.emplace(result.table, delim, bom, watch, TableFiller::Room::Likely);
    }
    entering(watch, CsvReadPhase::Scanning);
    filler->ResumeAt(std::max(covered, filler->Next()));
    filler->Fill(data, size, size);
    result.status = filler->Status();
    filler.reset();
    if (result.status == CsvReadStatus::Cancelled) return cancelled();
    if (result.status == CsvReadStatus::Ok)
        result.table.AdoptText(std::move(bytes));
    else
        result.table.Clear();
    return result;
}

}  // namespace import
