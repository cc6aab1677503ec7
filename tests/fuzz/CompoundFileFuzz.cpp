// libFuzzer entry for workbooks: any bytes are read as a compound file, its
// sector chains followed to the workbook stream, and that stream's cells
// read. Nothing may read outside its buffer, loop without end or take more
// memory than the file could hold: a stream never outgrows the file.
#include "platform/data/excel/BiffCells.h"
#include "platform/data/excel/CompoundFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto stream =
        platform::data::ReadCompoundStream(file, {QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (!stream) return 0;
    if (stream->size() > file.size()) std::abort();
    platform::data::ReadBiffSheetCells(*stream, QStringLiteral("sheet1"));
    platform::data::ReadBiffSheetCells(*stream, QString());
    return 0;
}
