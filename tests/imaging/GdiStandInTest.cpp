/*
 * Checks the GDI-style palette, blit and picture functions. Nearest-colour lookup is tested in
 * layers: a plain search written here is the reference for the fast index, and the index in turn
 * is the reference for the web-safe arithmetic over the whole colour range. The blit tests use
 * tiny bitmaps whose bytes can be worked out by hand, with rows stored from the bottom up. The
 * last test reads an indexed BMP and expects indices and colour table to survive.
 */
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/StandardColours.h"
#include "platform/gdi/WebSafeNearest.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace platform::gdi;

namespace {

HPALETTE MakePalette(std::vector<PALETTEENTRY> entries) {
    LOGPALETTE log;
    log.palPalEntry = std::move(entries);
    return CreatePalette(log);
}

uint32_t BruteNearest(const std::vector<PALETTEENTRY>& entries, int r, int g, int b) {
    uint32_t best = 0;
    // The start value lies above the largest possible distance, 3 * 255 * 255 = 195075, so the
    // first entry is always taken.
    int bestD = 1 << 30;
    for (uint32_t i = 0; i < entries.size(); ++i) {
        const int d = (entries[i].peRed - r) * (entries[i].peRed - r) +
                      (entries[i].peGreen - g) * (entries[i].peGreen - g) +
                      (entries[i].peBlue - b) * (entries[i].peBlue - b);
        // The strict comparison keeps the lowest index when distances are equal, which is the rule
        // the faster searches must match.
        if (d < bestD) bestD = d, best = i;
    }
    return best;
}

}  // namespace

TEST(GdiPalette, NearestIndexTakesTheLowestOfEqualDistances) {
    const HPALETTE pal = MakePalette({{0, 0, 0, 0}, {100, 0, 0, 0}, {100, 0, 0, 0}, {0, 0, 200, 0}});
    ASSERT_NE(pal, 0u);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(50, 0, 0)), 0u);  // as far from 0 as from 1: the lower
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(90, 0, 0)), 1u);  // 1 and 2 are equal: 1
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(0, 0, 150)), 3u);
    EXPECT_TRUE(DeletePalette(pal));
    // A deleted handle gives an error value instead of an old result, and a second delete reports
    // failure.
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(0, 0, 0)), CLR_INVALID);
    EXPECT_FALSE(DeletePalette(pal));
    EXPECT_EQ(MakePalette({}), 0u);
}

TEST(GdiPalette, FastNearestAgreesWithTheFullSearch) {
    // The fixed seed repeats the same palettes and colours on each run.
    std::mt19937 gen(7);
    std::vector<std::vector<PALETTEENTRY>> palettes;
    std::vector<PALETTEENTRY> web;
    for (const RGBQUAD& c : WebSafeColours()) web.push_back({c.rgbRed, c.rgbGreen, c.rgbBlue, 0});
    palettes.push_back(web);
    for (int n : {2, 16, 256}) {
        std::vector<PALETTEENTRY> random;
        for (int i = 0; i < n; ++i)
            random.push_back({static_cast<uint8_t>(gen()), static_cast<uint8_t>(gen()), static_cast<uint8_t>(gen()), 0});
        // The copy goes to the end, so the sizes become 3, 17 and 257, and returning the last
        // index in place of 0 would be noticed.
        random.push_back(random.front());  // a duplicate: the first of the two must win
        palettes.push_back(random);
    }
    for (const auto& entries : palettes) {
        const NearestColourIndex fast(entries);
        for (int k = 0; k < 20000; ++k) {
            const int r = static_cast<int>(gen() & 255), g = static_cast<int>(gen() & 255), b = static_cast<int>(gen() & 255);
            ASSERT_EQ(fast.Find(r, g, b), BruteNearest(entries, r, g, b)) << r << "," << g << "," << b;
        }
    }
}

// The web-safe arithmetic against the search it replaces, on every colour:
// ties between the cube, the greys and the 0/128 colours all occur.
TEST(GdiPalette, WebSafeArithmeticAgreesWithTheSearchForEveryColour) {
    std::vector<PALETTEENTRY> web;
    for (const RGBQUAD& c : WebSafeColours()) web.push_back({c.rgbRed, c.rgbGreen, c.rgbBlue, 0});
    // The loops below make 256 * 256 * 256, about 16.8 million, lookups, so the indexed search
    // serves as the reference here.
    const NearestColourIndex search(web);
    const WebSafeNearest arithmetic;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b)
                ASSERT_EQ(arithmetic.Find(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)),
                          search.Find(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)))
                    << r << "," << g << "," << b;
    std::mt19937 gen(11);
    // A random sample against the plain search ties the arithmetic to the definition directly,
    // without relying on the index.
    for (int k = 0; k < 2000; ++k) {
        const int r = static_cast<int>(gen() & 255), g = static_cast<int>(gen() & 255), b = static_cast<int>(gen() & 255);
        ASSERT_EQ(arithmetic.Find(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)),
                  BruteNearest(web, r, g, b));
    }
}

TEST(GdiBlits, BitBltClipsAndStretchTakesWholePixels) {
    auto source = Bitmap::CreateDIBSection(MakeInfoHeader(4, 2, 32));
    // Rows are stored bottom first: i from 0 to 3 fills the lower row and 4 to 7 the upper. Four
    // bytes a pixel leave no padding, so 4 * i runs on across rows.
    for (int i = 0; i < 8; ++i) source->Bits()[4 * i] = static_cast<uint8_t>(10 * (i + 1));  // blue = 10..80
    auto target = Bitmap::CreateDIBSection(MakeInfoHeader(3, 3, 32));
    auto src = DeviceContext::CreateCompatibleDC();
    auto dst = DeviceContext::CreateCompatibleDC();
    src->SelectObject(source.get());
    dst->SelectObject(target.get());

    // The top row of the source (stored row 1: 50, 60, 70, 80) from x 1 on,
    // placed at the target's top left; whatever falls outside is dropped.
    EXPECT_TRUE(BitBlt(dst.get(), 0, 0, 5, 1, src.get(), 1, 0));
    // In a bitmap three rows high the top row is stored row 2; offsets 0, 4 and 8 are the blue
    // bytes of its pixels.
    EXPECT_EQ(target->StoredRow(2)[0], 60);
    EXPECT_EQ(target->StoredRow(2)[4], 70);
    EXPECT_EQ(target->StoredRow(2)[8], 80);
    EXPECT_EQ(target->StoredRow(1)[0], 0);

    // 4 x 2 onto 2 x 1: the source pixels under the target's centres,
    // columns 1 and 3 of the lower row (10, 20, 30, 40).
    auto small = Bitmap::CreateDIBSection(MakeInfoHeader(2, 1, 32));
    dst->SelectObject(small.get());
    // The centre of target column 0 lies at 0.5 * 4 / 2 = 1 and that of column 1 at 3; the row
    // centre lies at 0.5 * 2 = 1, the lower row. Pixels are picked whole, so 20 and 40 appear and
    // no averages.
    EXPECT_TRUE(StretchBlt(dst.get(), 0, 0, 2, 1, src.get(), 0, 0, 4, 2));
    EXPECT_EQ(small->Bits()[0], 20);
    EXPECT_EQ(small->Bits()[4], 40);
}

TEST(GdiPicture, BmpFilesKeepTheirDepthAndColourTable) {
    QTemporaryDir dir;
    QImage indexed(5, 2, QImage::Format_Indexed8);
    QList<QRgb> table{qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(1, 2, 3)};
    while (table.size() < 20) table << qRgb(9, 9, 9);  // more than 16 colours: written at 8 bits
    indexed.setColorTable(table);
    indexed.fill(1);
    // One odd pixel at the end of the top row shows whether the rows come back in the right order.
    indexed.setPixel(4, 0, 2);
    const QString path = dir.filePath(QStringLiteral("eight.bmp"));
    ASSERT_TRUE(indexed.save(path, "BMP"));

    const Picture picture = LoadPicture(path);
    ASSERT_EQ(picture.Type(), PictureType::Bitmap);
    const Bitmap& bitmap = *picture.BitmapHandle();
    EXPECT_EQ(bitmap.BitsPerPixel(), 8);
    EXPECT_EQ(bitmap.ColorTable()[0].rgbRed, 255);
    // At 8 bits the row holds palette indices, not colours, hence 2 here and the fill value 1 in
    // the row below.
    EXPECT_EQ(bitmap.RowFromTop(0)[4], 2);
    EXPECT_EQ(bitmap.RowFromTop(1)[0], 1);
    EXPECT_TRUE(LoadPicture(dir.filePath(QStringLiteral("missing.bmp"))).IsEmpty());
}
