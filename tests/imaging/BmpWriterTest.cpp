/*
 * Saves bitmaps as BMP files of 1, 4, 8 and 24 bits, then checks raw header bytes at fixed offsets
 * and the pixels as Qt decodes them. Save_BMP is handed bitmap, palette and index rows together:
 * an indexed save depends on all three agreeing, while a 24-bit save works from the bitmap alone.
 * Indexed tests therefore fill the three in one step through Load, and plain 24-bit tests only
 * create the bitmap. The last test covers refused saves, which must leave the folder as it was.
 */
#include "TestImages.h"
#include "imaging/cDIB.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "imaging/cDIBSave.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using imaging::cDIB;
using imaging::cDIBDither;
using imaging::cDIBPal;
using imaging::cDIBSave;
using platform::gdi::RGBQUAD;

namespace {

// A file that can't be opened gives an empty array, so a missing file shows up as a wrong size or
// wrong contents.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads four bytes, lowest first, as BMP stores them. Each goes through uint8_t because char may
// be signed, and a byte such as 0xFF would otherwise set all higher bits. The top byte is widened
// to unsigned before the shift to keep it out of an int's sign bit. The caller must make sure that
// at + 3 is inside the array.
uint32_t U32(const QByteArray& b, int at) {
    return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8) |
           (static_cast<uint8_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}
uint16_t U16(const QByteArray& b, int at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// A picture loaded the way the export loads its snapshot: bitmap, colour
// table and index rows together.
struct Loaded {
    cDIB dib;
    cDIBPal pal;
    cDIBDither dither;
    int depth = 0;
};

// The stored depth is what the load reports, so a test can assert that the index rows have the
// depth it is about to save.
void Load(Loaded& l, const platform::gdi::Picture& picture) { l.depth = l.dib.CreateFromStdPicture(picture, l.pal, l.dither); }

// Blue steps by 37 modulo 256; as 37 is odd, no blue value repeats within 256 entries, and a wrong
// index always gives a wrong colour. Entry 1, for example, is blue 37, green 254, red 11.
std::vector<RGBQUAD> SpreadTable(int n) {
    std::vector<RGBQUAD> table;
    for (int i = 0; i < n; ++i)
        table.push_back(RGBQUAD{static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 11), 0});
    return table;
}

class BmpWriter : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Each test gets a fresh fixture and so its own folder, which is removed with it; file names
    // can repeat between tests.
    QTemporaryDir dir;
    cDIBSave writer;
};

}  // namespace

TEST_F(BmpWriter, HeadersOf24BitFile) {
    Loaded l;
    ASSERT_TRUE(l.dib.Create(3, 2, platform::gdi::RGB(1, 2, 3)));
    ASSERT_TRUE(writer.Save_BMP(Path("a.bmp"), l.dib, l.pal, l.dither, 24));
    const QByteArray b = ReadAll(Path("a.bmp"));
    // Three pixels take 9 bytes, padded to 12; two rows make 24, and 54 bytes of headers bring it
    // to 78. This is an ASSERT because the reads below use fixed offsets.
    ASSERT_EQ(b.size(), 78);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(b, 2), 78u);   // bfSize
    EXPECT_EQ(U32(b, 6), 0u);    // reserved
    EXPECT_EQ(U32(b, 10), 54u);  // bfOffBits
    EXPECT_EQ(U32(b, 14), 40u);
    EXPECT_EQ(U32(b, 18), 3u);
    EXPECT_EQ(U32(b, 22), 2u);
    EXPECT_EQ(U16(b, 26), 1);
    EXPECT_EQ(U16(b, 28), 24);
    // Compression, image size, colours used and important colours are all written as 0.
    for (int at : {30, 34, 46, 50}) EXPECT_EQ(U32(b, at), 0u) << at;
    EXPECT_EQ(U32(b, 38), 0u);  // no resolution given, across and down
    EXPECT_EQ(U32(b, 42), 0u);
    // Each row: three pixels blue, green, red, then 3 bytes of padding.
    EXPECT_EQ(b.mid(54, 12), QByteArray::fromHex("030201030201030201000000"));
}

TEST_F(BmpWriter, HeadersOfIndexedFiles) {
    struct Case {
        int width, height, depth;
        uint32_t offBits, fileSize;
    };
    // The colour table is written in full for the depth, though the picture brings only two
    // entries. At 1 bit: 54 + 2 * 4 = 62, and three rows of 10 pixels, 2 bytes padded to 4, give
    // 74. At 4 bits: 54 + 16 * 4 = 118, with rows of 5 bytes padded to 8. At 8 bits: 54 + 256 * 4
    // = 1078, plus one row of 4.
    const Case cases[] = {{10, 3, 1, 62, 74}, {9, 2, 4, 118, 118 + 16}, {3, 1, 8, 1078, 1082}};
    for (const Case& c : cases) {
        Loaded l;
        Load(l, imaging_test::IndexedPicture(c.width, c.height, c.depth, SpreadTable(2), [](int x, int) { return x % 2; }));
        ASSERT_EQ(l.depth, c.depth);
        ASSERT_TRUE(writer.Save_BMP(Path("i.bmp"), l.dib, l.pal, l.dither, static_cast<uint8_t>(c.depth)));
        const QByteArray b = ReadAll(Path("i.bmp"));
        EXPECT_EQ(static_cast<uint32_t>(b.size()), c.fileSize) << c.depth;
        EXPECT_EQ(U32(b, 2), c.fileSize);
        EXPECT_EQ(U32(b, 10), c.offBits);
        EXPECT_EQ(U16(b, 28), c.depth);
    }
}

TEST_F(BmpWriter, MissingColourTableEntriesAreWrittenBlack) {
    Loaded l;
    Load(l, imaging_test::IndexedPicture(4, 2, 8, SpreadTable(3), [](int x, int) { return x % 3; }));
    // A palette that holds fewer entries than the depth needs.
    l.pal.InitializePalette(2);
    // The fields are in file order, blue, green, red, so this entry must appear as 09 08 07 00.
    // Entry 0 is not checked.
    l.pal.PalettePtr()[1] = RGBQUAD{9, 8, 7, 0};
    ASSERT_TRUE(writer.Save_BMP(Path("p.bmp"), l.dib, l.pal, l.dither, 8));
    const QByteArray b = ReadAll(Path("p.bmp"));
    EXPECT_EQ(b.mid(54 + 4, 4), QByteArray::fromHex("09080700"));
    // Entries 2 to 255 are missing from the palette: 254 * 4 = 1016 bytes.
    EXPECT_EQ(b.mid(54 + 8, 1016), QByteArray(1016, '\0'));
}

// Decoding with Qt keeps a mistake in the writer from being cancelled by the same mistake in a
// reader of our own. A width of 13 leaves padding at every depth: 2, 7 and 13 bytes grow to 4, 8
// and 16.
TEST_F(BmpWriter, IndexedRoundTripsThroughAnotherReader) {
    for (int depth : {1, 4, 8}) {
        const int colours = 1 << depth;
        const auto table = SpreadTable(colours);
        Loaded l;
        Load(l, imaging_test::IndexedPicture(13, 5, depth, table,
                                             [&](int x, int y) { return static_cast<unsigned>((3 * x + 7 * y) % colours); }));
        ASSERT_TRUE(writer.Save_BMP(Path("r.bmp"), l.dib, l.pal, l.dither, static_cast<uint8_t>(depth)));
        QImageReader reader(Path("r.bmp"));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 13; ++x) {
                // Here y counts from the top, in the picture's pattern as in QImage. At 4 bits an
                // upside-down file would show at once: the top-left index is 0, the bottom-left
                // one 28 % 16 = 12.
                const RGBQUAD& c = table[(3 * x + 7 * y) % colours];
                ASSERT_EQ(image.pixel(x, y), qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue)) << depth << " at " << x << "," << y;
            }
    }
}

TEST_F(BmpWriter, TrueColourRoundTripIsExact) {
    // These widths cover every possible row padding: 3, 6, 9, 12 and 21 bytes need 1, 2, 3, 0 and
    // 3 more.
    for (int width : {1, 2, 3, 4, 7}) {
        Loaded l;
        ASSERT_TRUE(l.dib.Create(width, 6));
        imaging_test::FillRandom(l.dib, static_cast<uint32_t>(width));
        ASSERT_TRUE(writer.Save_BMP(Path("t.bmp"), l.dib, l.pal, l.dither, 24));
        const QImage image(Path("t.bmp"));
        ASSERT_EQ(image.size(), QSize(width, 6));
        // QImage equality also compares the format, so the decoded image is converted first.
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), imaging_test::AsImage(l.dib)) << width;
    }
}

TEST_F(BmpWriter, RefusalsLeaveTheExistingFileAlone) {
    const QString target = Path("keep.bmp");
    {
        // The inner block closes the file, so its contents are on disk before the first save
        // attempt.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    Loaded empty;
    EXPECT_FALSE(writer.Save_BMP(target, empty.dib, empty.pal, empty.dither, 24));

    Loaded l;
    Load(l, imaging_test::IndexedPicture(8, 4, 4, SpreadTable(16), [](int x, int) { return x; }));
    // The picture itself is valid here, so only the depth can be the reason for the refusal.
    for (uint8_t depth : {0, 2, 16, 32}) EXPECT_FALSE(writer.Save_BMP(target, l.dib, l.pal, l.dither, depth)) << int(depth);
    EXPECT_FALSE(writer.Save_BMP(target, l.dib, l.pal, l.dither, 8));  // rows are 4-bit rows
    l.dither.InitializePalID(8, 5, 4);                                  // rows for another height
    EXPECT_FALSE(writer.Save_BMP(target, l.dib, l.pal, l.dither, 4));
    // At 24 bits the mismatched rows don't matter, which leaves the absent folder as the cause.
    EXPECT_FALSE(writer.Save_BMP(Path("no/such/folder/x.bmp"), l.dib, l.pal, l.dither, 24));
    EXPECT_EQ(ReadAll(target), QByteArray("old contents"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.bmp"});  // no partial file left

    // The index rows still have the wrong height from above; a 24-bit save succeeds regardless.
    ASSERT_TRUE(writer.Save_BMP(target, l.dib, l.pal, l.dither, 24));  // a good save replaces it
    EXPECT_EQ(ReadAll(target).left(2), QByteArray("BM"));
}
