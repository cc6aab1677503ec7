// libFuzzer entry for delimited text: the first byte picks the delimiter and
// the size of the pieces the file is read in, the rest is the file. The
// bytes are read whole and, from a file, in pieces split while they come
// in; nothing may read outside its buffer or leave undefined behaviour, and
// both readings give the same status and the same table. A third reading,
// in pieces, is stopped by its watch at a look the first byte picks: it
// keeps nothing, or, when it ended before that look, reads as the others.
#include "ScratchFile.h"
#include "import/CsvReader.h"

#include <atomic>
#include <cstdlib>

namespace {
const char* const kDelimiters[] = {",", ";", "\t", "::", "; ", "\"", "\xC2\xA7", "a,"};

class StopAt : public import::CsvReadWatch {
public:
    explicit StopAt(int look) : look_(look) {}
    bool Stopped() const override { return ++looks_ >= look_; }

private:
    const int look_;
    mutable std::atomic<int> looks_ = 0;
};

bool same(const import::CsvReadResult& a, const import::CsvReadResult& b) {
    if (a.status != b.status || a.table.RowCount() != b.table.RowCount() ||
        a.table.ColumnCount() != b.table.ColumnCount())
        return false;
    for (int c = 0; c < a.table.ColumnCount(); ++c)
        if (a.table.ColumnAt(c).text != b.table.ColumnAt(c).text) return false;
    for (qsizetype r = 0; r < a.table.RowCount(); ++r)
        for (int c = 0; c < a.table.ColumnCount(); ++c)
            if (a.table.Field(r, c) != b.table.Field(r, c)) return false;
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0) return 0;
    const QString delimiter = QString::fromUtf8(kDelimiters[data[0] % std::size(kDelimiters)]);
    const size_t piece = 1 + (data[0] >> 3);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const import::CsvReadResult whole = import::ReadCsvBytes(bytes, delimiter);
    const QString path = ScratchFile(data + 1, size - 1);
    const import::CsvReadResult pieces = import::ReadCsvFileInPieces(path, delimiter, piece);
    if (!same(whole, pieces)) std::abort();
    const StopAt watch(1 + (data[0] & 7) * 3);
    const import::CsvReadResult stopped = import::ReadCsvFileInPieces(path, delimiter, piece, &watch);
    if (stopped.status == import::CsvReadStatus::Cancelled) {
        if (stopped.table.RowCount() != 0 || stopped.table.ColumnCount() != 0) std::abort();
    } else if (!same(whole, stopped)) {
        std::abort();
    }
    return 0;
}
