/*
 * Builds a small compound file in memory, sector by sector. The constructor fills the header,
 * reserves the FAT and the directory as sectors 0 and 1, lays the stream out in full or mini
 * sectors by its size, and writes the directory last. The setters then overwrite single words of
 * that layout, and Bytes() joins the header and the sectors in order, so a sector's number is its
 * index in sectors_.
 */
#include "support/CompoundFiles.h"

#include <utility>

namespace testing_support {

namespace {

constexpr int kSector = 512;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr int kMiniSector = 64;

// Fills with zeros up to the next multiple of `to`: 70 bytes padded to 64 leave a rest of 6, so 58
// are added, making 128. A size that already fits, zero included, is unchanged.
QByteArray Padded(QByteArray bytes, int to) {
    if (const qsizetype rest = bytes.size() % to) bytes.append(to - rest, '\0');
    return bytes;
}

QByteArray DirectoryEntry(const QString& name, uint8_t type, uint32_t start, uint32_t size, uint32_t child) {
    QByteArray entry(128, '\0');
    const QByteArray units(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    entry.replace(0, units.size(), units);
    // The stored length counts the closing zero unit: "Workbook" is 16 bytes, so 18 is written.
    // The name field ends at 0x40, so a name may have at most 31 units.
    const uint16_t nameBytes = uint16_t(units.size() + 2);
    entry[0x40] = char(nameBytes & 0xFF);
    entry[0x41] = char(nameBytes >> 8);
    entry[0x42] = char(type);
    entry[0x43] = 1;
    // Left and right siblings, child, start sector and size.
    const std::pair<int, uint32_t> fields[] = {{0x44, kFreeSector}, {0x48, kFreeSector}, {0x4C, child},
                                               {0x74, start}, {0x78, size}};
    for (const auto& [offset, value] : fields)
        for (int i = 0; i < 4; ++i) entry[offset + i] = char((value >> (8 * i)) & 0xFF);
    return entry;
}

}  // namespace

CompoundFile::CompoundFile(const QString& name, const QByteArray& stream) : header_(kSector, '\0') {
    const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    header_.replace(0, 8, QByteArray(signature, 8));
    Put32(header_, 0x18, 0x0003003E);      // minor and major version
    Put32(header_, 0x1C, 0x0009FFFE);      // byte order, sector shift 9
    Put32(header_, 0x20, 6);               // mini sector shift
    Put32(header_, kFatCount, 1);
    Put32(header_, kFirstDirectory, 1);
    Put32(header_, 0x38, 4096);            // mini stream cutoff
    Put32(header_, 0x3C, kEndOfChain);
    Put32(header_, kFirstDifat, kEndOfChain);
    Put32(header_, kDifat, 0);
    for (int i = 1; i < 109; ++i) Put32(header_, kDifat + 4 * i, kFreeSector);

    sectors_.push_back(QByteArray(kSector, '\xFF'));  // the FAT
    // Holds number 1 for the directory, so the sectors added below count from 2.
    sectors_.push_back(QByteArray());                 // the directory, below
    SetFat(0, kFatSector);
    SetFat(1, kEndOfChain);
    uint32_t rootStart = kEndOfChain, rootSize = 0, streamStart = 0;
    if (stream.size() >= 4096) {
        const QByteArray bytes = Padded(stream, kSector);
        streamStart = uint32_t(sectors_.size());
        for (qsizetype at = 0; at < bytes.size(); at += kSector) {
            const uint32_t sector = AddSector(bytes.mid(at, kSector));
            // Each sector points to the next and the last ends the chain: 4096 bytes take sectors
            // 2 to 9, and 9 gets the end mark.
            SetFat(sector, at + kSector < bytes.size() ? sector + 1 : kEndOfChain);
        }
    } else {
        const QByteArray mini = Padded(stream, kMiniSector);
        miniFatSector_ = AddSector(QByteArray(kSector, '\xFF'));
        SetFat(miniFatSector_, kEndOfChain);
        Put32(header_, 0x3C, miniFatSector_);
        Put32(header_, 0x40, 1);
        // The mini FAT counts in 64-byte units: a stream of 100 bytes is padded to 128, so unit 0
        // leads to 1 and 1 ends the chain.
        for (uint32_t m = 0; m < uint32_t(mini.size() / kMiniSector); ++m)
            SetMiniFat(m, (m + 1) * kMiniSector < mini.size() ? m + 1 : kEndOfChain);
        const QByteArray bytes = Padded(mini, kSector);
        rootStart = uint32_t(sectors_.size());
        rootSize = uint32_t(mini.size());
        for (qsizetype at = 0; at < bytes.size(); at += kSector) {
            const uint32_t sector = AddSector(bytes.mid(at, kSector));
            SetFat(sector, at + kSector < bytes.size() ? sector + 1 : kEndOfChain);
        }
    }
    // Written last, since the start sectors and the root's size are known only now. The root's
    // child is entry 1, the stream, whose size is the unpadded one.
    sectors_[1] = Padded(DirectoryEntry(QStringLiteral("Root Entry"), 5, rootStart, rootSize, 1) +
                             DirectoryEntry(name, 2, streamStart, uint32_t(stream.size()), kFreeSector),
                         kSector);
}

void CompoundFile::Put32(QByteArray& bytes, int offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

void CompoundFile::SetHeader(int offset, uint32_t value) { Put32(header_, offset, value); }
void CompoundFile::SetWord(uint32_t sector, int offset, uint32_t value) { Put32(sectors_[sector], offset, value); }
// Sector 0 is the only FAT and holds 128 words, so `sector` must stay below 128.
void CompoundFile::SetFat(uint32_t sector, uint32_t next) { SetWord(0, int(sector * 4), next); }
// Only for a stream under 4096 bytes: a larger one gets no mini FAT sector to write to.
void CompoundFile::SetMiniFat(uint32_t sector, uint32_t next) { SetWord(miniFatSector_, int(sector * 4), next); }
void CompoundFile::SetEntry(int entry, int offset, uint32_t value) { Put32(sectors_[1], entry * 128 + offset, value); }

// Longer bytes are cut at 512. The new sector stays marked free in the FAT until SetFat links it.
uint32_t CompoundFile::AddSector(const QByteArray& bytes) {
    sectors_.push_back(Padded(bytes, kSector).left(kSector));
    return uint32_t(sectors_.size() - 1);
}

QByteArray CompoundFile::Bytes() const {
    QByteArray bytes = header_;
    for (const QByteArray& sector : sectors_) bytes += sector;
    return bytes;
}

QByteArray SelfReferencingWorkbook() {
    CompoundFile file(QStringLiteral("Workbook"), QByteArray("\x09\x08\x04\x00\x00\x06\x05\x00", 8));
    // Replaces the directory's end mark with its own number, so following the chain from sector 1
    // leads back to 1.
    file.SetFat(1, 1);
    // The header, the FAT and the directory: the reader goes no further.
    return file.Bytes().left(3 * kSector);
}

}  // namespace testing_support
