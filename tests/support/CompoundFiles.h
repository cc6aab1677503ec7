#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Compound files (the container of .xls workbooks) laid out by hand, so a
// test can damage any part: 512-byte sectors, sector 0 the FAT, sector 1
// the directory (the root, then one stream), the stream's sectors after.
namespace testing_support {

inline constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr uint32_t kFreeSector = 0xFFFFFFFF;

class CompoundFile {
public:
    // A sound file whose one stream, named `name`, holds `stream`: in
    // sectors of its own from sector 2 when it has 4096 bytes or more, else
    // in the root's mini stream (mini FAT in sector 2, mini stream after).
    CompoundFile(const QString& name, const QByteArray& stream);

    void SetHeader(int offset, uint32_t value);
    // A 32-bit word of a sector.
    void SetWord(uint32_t sector, int offset, uint32_t value);
    void SetFat(uint32_t sector, uint32_t next);
    void SetMiniFat(uint32_t sector, uint32_t next);
    // A field of a directory entry (0 the root, 1 the stream).
    void SetEntry(int entry, int offset, uint32_t value);
    // A sector added at the end (512 bytes); its number.
    uint32_t AddSector(const QByteArray& bytes);
    QByteArray Bytes() const;

    // Header fields and directory entry fields the tests damage.
    static constexpr int kFatCount = 0x2C;
    static constexpr int kFirstDirectory = 0x30;
    static constexpr int kFirstDifat = 0x44;
    static constexpr int kDifat = 0x4C;  // then 108 more
    static constexpr int kEntryStart = 0x74;
    static constexpr int kEntrySize = 0x78;

private:
    static void Put32(QByteArray& bytes, int offset, uint32_t value);
    QByteArray header_;
    std::vector<QByteArray> sectors_;
    uint32_t miniFatSector_ = kEndOfChain;
};

// A workbook of three sectors (its header, its FAT and its directory) whose
// directory's sector chain leads back to itself.
QByteArray SelfReferencingWorkbook();

}  // namespace testing_support
