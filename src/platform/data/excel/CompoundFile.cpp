#include "platform/data/excel/CompoundFile.h"

#include <QString>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::data {
namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr int kHeaderSize = 512;
constexpr int kHeaderDifatEntries = 109;
constexpr int kDirectoryEntrySize = 128;
constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

class Reader {
public:
    explicit Reader(const QByteArray& file) : file_(file) {}

    bool ReadHeader() {
        if (file_.size() < kHeaderSize || std::memcmp(file_.constData(), kSignature, sizeof kSignature) != 0)
            return false;
        const uint32_t shift = U16(0x1E);
        const uint32_t miniShift = U16(0x20);
        if (shift != 9 && shift != 12) return false;
        if (miniShift == 0 || miniShift >= shift) return false;
        sectorSize_ = 1u << shift;
        miniSectorSize_ = 1u << miniShift;
        miniCutoff_ = U32(0x38);
        return ReadFat() && ReadDirectory();
    }

    std::optional<QByteArray> Stream(const QStringList& names) const {
        for (qsizetype i = 0; i + kDirectoryEntrySize <= directory_.size(); i += kDirectoryEntrySize) {
            const char* entry = directory_.data() + i;
            const uint8_t type = uint8_t(entry[0x42]);
            if (type != 2) continue;  // streams only
            const uint16_t nameBytes = Le16(entry + 0x40);
            if (nameBytes < 2 || nameBytes > 64) continue;
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(entry), nameBytes / 2 - 1);
            if (!names.contains(name, Qt::CaseInsensitive)) continue;
            const uint32_t start = Le32(entry + 0x74);
            const uint64_t size = Le32(entry + 0x78);  // the high half is unused in these files
            return size < miniCutoff_ ? ReadMiniChain(start, size) : ReadChain(start, size);
        }
        return std::nullopt;
    }

private:
    uint32_t U16(size_t offset) const { return Le16(file_.constData() + offset); }
    uint32_t U32(size_t offset) const { return Le32(file_.constData() + offset); }
    static uint16_t Le16(const char* p) { return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8); }
    static uint32_t Le32(const char* p) { return uint32_t(Le16(p)) | uint32_t(Le16(p + 2)) << 16; }

    size_t SectorCount() const { return file_.size() <= kHeaderSize ? 0 : (file_.size() - 1) / sectorSize_; }
    const char* Sector(uint32_t index) const {
        const uint64_t offset = (uint64_t(index) + 1) * sectorSize_;
        if (offset + sectorSize_ > uint64_t(file_.size())) return nullptr;
        return file_.constData() + offset;
    }

    // The FAT sectors the header and the DIFAT chain name, each read once:
    // a sector named twice, or a DIFAT chain that comes back on itself, is
    // damage.
    bool ReadFat() {
        std::vector<bool> seen(SectorCount());
        auto firstVisit = [&seen](uint32_t sector) {
            if (sector >= seen.size() || seen[sector]) return false;
            seen[sector] = true;
            return true;
        };
        std::vector<uint32_t> fatSectors;
        for (int i = 0; i < kHeaderDifatEntries; ++i) fatSectors.push_back(U32(0x4C + 4 * i));
        const uint32_t perSector = sectorSize_ / 4 - 1;
        for (uint32_t difat = U32(0x44); difat < kEndOfChain;) {
            const char* sector = firstVisit(difat) ? Sector(difat) : nullptr;
            if (!sector) return false;
            for (uint32_t i = 0; i < perSector; ++i) fatSectors.push_back(Le32(sector + 4 * i));
            difat = Le32(sector + 4 * perSector);
        }
        const uint32_t fatCount = U32(0x2C);
        for (uint32_t i = 0, used = 0; i < fatSectors.size() && used < fatCount; ++i) {
            if (fatSectors[i] >= kEndOfChain) continue;
            const char* sector = firstVisit(fatSectors[i]) ? Sector(fatSectors[i]) : nullptr;
            if (!sector) return false;
            for (uint32_t j = 0; j < sectorSize_ / 4; ++j) fat_.push_back(Le32(sector + 4 * j));
            ++used;
        }
        return !fat_.empty();
    }

    bool ReadDirectory() {
        const auto directory = ReadChain(U32(0x30), uint64_t(-1));
        if (!directory || directory->size() < kDirectoryEntrySize) return false;
        directory_ = *directory;
        if (!DirectoryIsSound()) return false;
        // The root entry holds the mini stream; the mini FAT is a chain of its own.
        const char* root = directory_.constData();
        if (const auto mini = ReadChain(Le32(root + 0x74), Le32(root + 0x78))) miniStream_ = *mini;
        if (U32(0x3C) < kEndOfChain) {
            if (const auto miniFat = ReadChain(U32(0x3C), uint64_t(-1)))
                for (qsizetype i = 0; i + 4 <= miniFat->size(); i += 4) miniFat_.push_back(Le32(miniFat->constData() + i));
        }
        return true;
    }

    // Every entry in use is a storage, a stream or the root, with a name of
    // at most 31 UTF-16 characters and its terminator. A name length beyond
    // the entry would make readers that trust it run past their buffers.
    bool DirectoryIsSound() const {
        for (qsizetype i = 0; i + kDirectoryEntrySize <= directory_.size(); i += kDirectoryEntrySize) {
            const char* entry = directory_.constData() + i;
            const uint8_t type = uint8_t(entry[0x42]);
            if (type == 0) continue;  // unused
            if (type != 1 && type != 2 && type != 5) return false;
            const uint16_t nameBytes = Le16(entry + 0x40);
            if (nameBytes > 64 || nameBytes % 2 != 0) return false;
        }
        return uint8_t(directory_[0x42]) == 5;  // the first entry is the root
    }

    // The bytes of a sector chain, cut to size (uint64_t(-1): the whole
    // chain). A chain that comes back on itself, leaves the file or the
    // FAT, or is shorter than the size is damage; no chain is longer than
    // the file.
    std::optional<QByteArray> ReadChain(uint32_t start, uint64_t size) const {
        if (size != uint64_t(-1) && size > uint64_t(file_.size())) return std::nullopt;
        QByteArray bytes;
        std::vector<bool> seen(SectorCount());
        for (uint32_t sector = start; sector < kEndOfChain; sector = fat_[sector]) {
            const char* data = Sector(sector);
            if (!data || sector >= fat_.size() || sector >= seen.size() || seen[sector]) return std::nullopt;
            seen[sector] = true;
            bytes.append(data, sectorSize_);
            if (uint64_t(bytes.size()) >= size) break;
        }
        if (size != uint64_t(-1)) {
            if (uint64_t(bytes.size()) < size) return std::nullopt;
            bytes.truncate(qsizetype(size));
        }
        return bytes;
    }

    std::optional<QByteArray> ReadMiniChain(uint32_t start, uint64_t size) const {
        if (size > uint64_t(miniStream_.size())) return std::nullopt;
        QByteArray bytes;
        std::vector<bool> seen(miniFat_.size());
        for (uint32_t sector = start; uint64_t(bytes.size()) < size; sector = miniFat_[sector]) {
            const uint64_t offset = uint64_t(sector) * miniSectorSize_;
            if (sector >= miniFat_.size() || seen[sector] || offset + miniSectorSize_ > uint64_t(miniStream_.size()))
                return std::nullopt;
            seen[sector] = true;
            bytes.append(miniStream_.constData() + offset, miniSectorSize_);
        }
        bytes.truncate(qsizetype(size));
        return bytes;
    }

    const QByteArray& file_;
    uint32_t sectorSize_ = 512;
    uint32_t miniSectorSize_ = 64;
    uint32_t miniCutoff_ = 4096;
    std::vector<uint32_t> fat_;
    std::vector<uint32_t> miniFat_;
    QByteArray directory_;
    QByteArray miniStream_;
};

}  // namespace

std::optional<QByteArray> ReadCompoundStream(const QByteArray& file, const QStringList& names) {
    Reader reader(file);
    if (!reader.ReadHeader()) return std::nullopt;
    return reader.Stream(names);
}

}  // namespace platform::data
