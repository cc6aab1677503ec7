// libFuzzer entry for delimited text: the first byte picks the delimiter and
// the size of the pieces the file is read in, the rest is the file. The
// bytes are read whole and, from a file, in pieces split while they come
// in; nothing may read outside its buffer or leave undefined behaviour, and
// both readings give the same status and the same table.
#include "ScratchFile.h"
#include "import/CsvReader.h"

#include <cstdlib>

namespace {
const char* const kDelimiters[] = {",", ";", "\t", "::", "; ", "\"", "\xC2\xA7", "a,"};
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0) return 0;
    const QString delimiter = QString::fromUtf8(kDelimiters[data[0] % std::size(kDelimiters)]);
    const size_t piece = 1 + (data[0] >> 3);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const import::CsvReadResult whole = import::ReadCsvBytes(bytes, delimiter);
    const import::CsvReadResult pieces =
        import::ReadCsvFileInPieces(ScratchFile(data + 1, size - 1), delimiter, piece);
    if (whole.status != pieces.status || whole.table.RowCount() != pieces.table.RowCount() ||
        whole.table.ColumnCount() != pieces.table.ColumnCount())
        std::abort();
    for (int c = 0; c < whole.table.ColumnCount(); ++c)
        if (whole.table.ColumnAt(c).text != pieces.table.ColumnAt(c).text) std::abort();
    for (qsizetype r = 0; r < whole.table.RowCount(); ++r)
        for (int c = 0; c < whole.table.ColumnCount(); ++c)
            if (whole.table.Field(r, c) != pieces.table.Field(r, c)) std::abort();
    return 0;
}
