// The compound file under a workbook: a sound file gives its stream; sector
// chains that come back on themselves, leave the file or claim more than it
// holds give nothing, at once and within the file's own size.
#include "platform/data/excel/CompoundFile.h"
#include "support/CompoundFiles.h"

#include <gtest/gtest.h>
#include <functional>

using testing_support::CompoundFile;

namespace {

// The stream names the reader may accept; the tests below build files with either one.
const QStringList kWorkbook = {QStringLiteral("Workbook"), QStringLiteral("Book")};

// Byte i is i * 7 + 3 cut to eight bits, so the stream starts 3, 10, 17 and a read that is off by
// a few bytes does not match.
QByteArray Stream(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = char(i * 7 + 3);
    return bytes;
}

}  // namespace

TEST(CompoundFile, SoundFilesGiveTheirStreamInSectorsOrMiniSectors) {
    // Streams below 4096 bytes live in mini sectors of 64 bytes, larger ones in ordinary sectors,
    // so 4095 and 4096 stand on either side of the limit.
    for (const int size : {100, 4095, 4096, 9000}) {
        SCOPED_TRACE(size);
        const auto stream = platform::data::ReadCompoundStream(CompoundFile("Book", Stream(size)).Bytes(), kWorkbook);
        ASSERT_TRUE(stream.has_value());
        EXPECT_EQ(*stream, Stream(size));
    }
}

TEST(CompoundFile, DamagedChainsGiveNothing) {
    const struct {
        const char* damage;
        // Picks the kind of chain to damage: 9000 bytes lie in ordinary sectors, 300 in mini
        // sectors.
        int streamSize;
        std::function<void(CompoundFile&)> apply;
    } cases[] = {
        {"the directory's chain leads to itself", 9000, [](CompoundFile& f) { f.SetFat(1, 1); }},
        {"the stream's chain leads back to its start", 9000, [](CompoundFile& f) { f.SetFat(10, 2); }},
        {"the stream claims more than the file holds", 9000,
         [](CompoundFile& f) { f.SetEntry(1, CompoundFile::kEntrySize, 0x7FFFFFFF); }},
        {"the stream starts past the file", 9000, [](CompoundFile& f) { f.SetEntry(1, CompoundFile::kEntryStart, 4000); }},
        {"the FAT is named twice", 9000,
         [](CompoundFile& f) {
             // The second four-byte slot of the header's list names sector 0 as a FAT sector
             // again, and the count of 2 makes that slot count.
             f.SetHeader(CompoundFile::kDifat + 4, 0);
             f.SetHeader(CompoundFile::kFatCount, 2);
         }},
        {"the DIFAT chain leads to itself", 9000,
         [](CompoundFile& f) {
             const uint32_t difat = f.AddSector(QByteArray(512, '\xFF'));
             // The last word of a 512-byte DIFAT sector, at 508, names the next one; here it names
             // itself.
             f.SetWord(difat, 508, difat);
             f.SetHeader(CompoundFile::kFirstDifat, difat);
             // With a count this high, the number of FAT sectors cannot end the walk before the
             // loop is met.
             f.SetHeader(CompoundFile::kFatCount, 0xFFFFFFFF);
         }},
        {"the mini stream's chain leads back to its start", 300, [](CompoundFile& f) { f.SetMiniFat(2, 0); }},
        {"the mini stream claims more than the root holds", 300,
         [](CompoundFile& f) { f.SetEntry(1, CompoundFile::kEntrySize, 4000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        CompoundFile file(QStringLiteral("Workbook"), Stream(c.streamSize));
        // The file is built sound and then changed in one respect, so a refusal comes from that
        // damage.
        c.apply(file);
        EXPECT_FALSE(platform::data::ReadCompoundStream(file.Bytes(), kWorkbook).has_value());
    }
}

TEST(CompoundFile, SelfReferencingWorkbookIsNoWorkbook) {
    const QByteArray file = testing_support::SelfReferencingWorkbook();
    // At most three blocks of 512 bytes: the header and two sectors.
    EXPECT_LE(file.size(), 1536);
    EXPECT_FALSE(platform::data::ReadCompoundStream(file, kWorkbook).has_value());
}
