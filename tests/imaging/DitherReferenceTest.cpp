/*
 * Checks imaging's palette dithers, colour counting, palette creation and grey conversion against
 * plain loops that apply the same rules one pixel at a time. A test fills a cDIB with seeded
 * random bytes, copies it into Pixels, runs the reference on that copy and the real dither on the
 * cDIB, then compares both the pixels and the unpacked palette indices. The copy has to be taken
 * before the dither, because the dither writes into the cDIB. The references append their indices
 * in stored row order, which is also the order in which IndicesOf reads the packed rows.
 */
#include "TestImages.h"
#include "imaging/ImagingErrors.h"
#include "imaging/Luma.h"
#include "imaging/cDIB.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "platform/gdi/IndexPacking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

// The dithers against a slow restatement of their rules, pixel by pixel,
// on random pictures of every awkward size (one row, one column, two or
// three of each, where the error shares run out of room).
namespace {

using imaging::Bgra;
using imaging::cDIB;
using imaging::cDIBDither;
using imaging::cDIBPal;

// A snapshot of a picture, filled when it is constructed and detached from the cDIB afterwards.
// The references change p in place and append to index, which therefore starts empty and must be
// filled once per snapshot.
struct Pixels {
    explicit Pixels(cDIB& dib) : w(dib.Width()), h(dib.Height()) {
        const imaging::PixelView v = imaging::MapDIBArray(dib);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.push_back(v(x, y));
    }
    // Rows lie one after another without padding: in a picture 17 wide, (2, 1) is element 1 x 17 +
    // 2 = 19. Nothing checks the range, so callers test for the picture's edge first.
    Bgra& at(int x, int y) { return p[static_cast<size_t>(y) * w + x]; }
    int w, h;
    std::vector<Bgra> p;
    std::vector<unsigned> index;  // the palette index of every pixel, row by row
};

// The fourth byte counts too. The black-and-white and grey references leave it as it was, while
// the colour reference takes it from the palette entry, so a dither that treats it otherwise fails
// here.
bool Same(const Pixels& a, const Pixels& b) {
    for (size_t i = 0; i < a.p.size(); ++i)
        if (a.p[i].b != b.p[i].b || a.p[i].g != b.p[i].g || a.p[i].r != b.p[i].r || a.p[i].a != b.p[i].a) return false;
    return a.p.size() == b.p.size();
}

// Unpacks by the row's own bits per pixel, so one expected list serves for palettes of 2, 16 and
// 256 entries alike.
std::vector<unsigned> IndicesOf(const cDIBDither& d) {
    const imaging::PalIDRows rows = d.PalID();
    std::vector<unsigned> out;
    for (int y = 0; y < rows.Rows; ++y)
        for (int x = 0; x < rows.Width; ++x) out.push_back(platform::gdi::IndexAt(rows.Row(y), x, rows.BitsPerPixel));
    return out;
}

int ClampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Stucki against the mean grey, as the black-and-white dither states it.
void BlackAndWhite(Pixels& px, int weight) {
    const int w = px.w, h = px.h;
    // A plain average, cut to a whole number, and not the weighted grey that GreyPalette uses.
    auto grey = [](const Bgra& c) { return (c.b + c.g + c.r) / 3; };
    int64_t total = 0;
    for (const Bgra& c : px.p) total += grey(c);
    // The mean is cut as well and stays fixed for the whole pass. It is taken from the untouched
    // picture, so it must be known before the first pixel is overwritten.
    const int64_t mean = total / (int64_t{w} * h);
    // Errors waiting for the current row and for the two rows after it, one sum per column. They
    // are kept apart from the pixels, so a sum may go below 0 or above 255 until it is used.
    std::vector<int> e1(w), e2(w), e3(w);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Bgra& c = px.at(x, y);
            // A weight of 10 applies the error as it is, 20 halves it and -10 turns its sign
            // round. The product comes before the division, which cuts towards zero: -29 x 10 / 20
            // is -14. Clamping happens before the new error is measured, so whatever lies outside
            // 0 to 255 is lost and not passed on.
            const int v = ClampByte(grey(c) + e1[x] * 10 / weight);
            // Strictly below the mean is black, so a pixel equal to the mean turns white.
            const int a = v < mean ? 0 : 255;
            c.b = c.g = c.r = static_cast<uint8_t>(a);
            px.index.push_back(a ? 1 : 0);
            const int e = v - a;
            auto add = [&](std::vector<int>& row, int dx, int k, bool room) {
                // Each share is cut towards zero by itself: an error of -155 with k = 8 gives
                // -1240 / 42 = -29. The twelve factors add up to 42, but the cut parts are
                // dropped, so the shares can add up to less than the error.
                if (room) row[x + dx] += e * k / 42;
            };
            // The limits stop one column earlier than the array would need. With w = 17, pixel 14
            // still gives to 15, but pixel 15 gives nothing to 16: the last column gets no error
            // from pixels to its left.
            add(e1, 1, 8, x < w - 2);
            add(e1, 2, 4, x < w - 3);
            // Two to the left to two to the right in each of the next two rows.
            auto five = [&](std::vector<int>& row, const int (&k)[5]) {
                add(row, -2, k[0], x > 1);
                add(row, -1, k[1], x > 0);
                // Straight down needs no column check. This is also the one way in which the last
                // column receives an error.
                add(row, 0, k[2], true);
                add(row, 1, k[3], x < w - 2);
                add(row, 2, k[4], x < w - 3);
            };
            // The same early stop applies to rows: the next row gets shares only if it is not the
            // last one, and the row after it likewise.
            if (y < h - 2) five(e2, {2, 4, 8, 4, 2});
            if (y < h - 3) five(e3, {1, 2, 4, 2, 1});
        }
        // Moves the waiting errors up by one row. e1 must be overwritten first and e3 cleared
        // last, or a row would receive errors meant for another.
        e1 = e2;
        e2 = e3;
        std::fill(e3.begin(), e3.end(), 0);
    }
}

// Floyd-Steinberg shares of the errors of (x, y), upward in picture terms.
void Spread(Pixels& px, int x, int y, int eb, int eg, int er) {
    // The three errors are judged together: 1 + 1 + 1 is dropped, while 4 in a single channel is
    // passed on.
    if (std::abs(eb) + std::abs(eg) + std::abs(er) <= 3) return;
    auto share = [&](int nx, int ny, int k) {
        Bgra& c = px.at(nx, ny);
        // The share goes straight into the neighbour's byte and is clamped there, so later shares
        // add to an already rounded value. An error of 76 with k = 5 adds 380 / 16 = 23.
        c.b = static_cast<uint8_t>(ClampByte(c.b + eb * k / 16));
        c.g = static_cast<uint8_t>(ClampByte(c.g + eg * k / 16));
        c.r = static_cast<uint8_t>(ClampByte(c.r + er * k / 16));
    };
    // Unlike the black-and-white rule, these shares do reach the last column and the last row.
    if (x < px.w - 1) share(x + 1, y, 7);
    if (y < px.h - 1) {
        share(x, y + 1, 5);
        if (x < px.w - 1) share(x + 1, y + 1, 1);
        if (x > 0) share(x - 1, y + 1, 3);
    }
}

void GreyPalette(Pixels& px, int entries, bool diffuse) {
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x) {
            Bgra& c = px.at(x, y);
            // nearbyint rounds halves to even in the default rounding mode. c may already hold
            // errors from earlier pixels, so the visiting order matters when diffusing.
            const int g = static_cast<int>(std::nearbyint(0.587 * c.g + 0.114 * c.b + 0.299 * c.r));
            int index = g, level = g;
            // Sixteen greys lie 17 apart: 8 / 17 = 0.47 gives index 0, and 9 / 17 = 0.53 gives
            // index 1 with level 17. With 256 entries neither case applies, index and level stay
            // equal to the grey and no error arises.
            if (entries == 16) index = static_cast<int>(std::nearbyint(g / 17.0)), level = 17 * index;
            if (entries == 2) index = g >= 128 ? 1 : 0, level = 255 * index;
            px.index.push_back(static_cast<unsigned>(index));
            // Without diffusion the pixel keeps its exact grey and only the index is reduced: grey
            // 9 on 16 entries stores index 1 but leaves 9 in the picture.
            c.b = c.g = c.r = static_cast<uint8_t>(diffuse ? level : g);
            // The error counts three times in the sum that Spread tests, so a grey error of 1 is
            // dropped and one of 2 is passed on.
            if (diffuse) Spread(px, x, y, g - level, g - level, g - level);
        }
}

// The entry nearest to a colour: least squared distance, lowest index.
unsigned Nearest(const cDIBPal& pal, int r, int g, int b) {
    unsigned best = 0;
    // Above the largest possible distance, 3 x 255 x 255 = 195075, so the first entry is taken
    // whatever it is.
    int bestDistance = 1 << 30;
    for (int i = 0; i < pal.Count(); ++i) {
        const auto n = static_cast<uint8_t>(i);
        const int d = (pal.rgbR(n) - r) * (pal.rgbR(n) - r) + (pal.rgbG(n) - g) * (pal.rgbG(n) - g) +
                      (pal.rgbB(n) - b) * (pal.rgbB(n) - b);
        // The strict comparison leaves ties with the lower index, which matters for palettes that
        // hold a colour twice.
        if (d < bestDistance) bestDistance = d, best = static_cast<unsigned>(i);
    }
    return best;
}

void ColourPalette(Pixels& px, cDIBPal& pal, bool diffuse) {
    // Maps a byte to one of 16 steps: 8 gives 0, 9 gives 1 and 255 gives 15. The entry is sought
    // for the step's colour, 17 times the step, so colours in the same cell share an entry even
    // where another lies nearer to the exact colour.
    auto level = [](int v) { return (v + 8) / 17; };
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x) {
            Bgra& c = px.at(x, y);
            const unsigned i = Nearest(pal, 17 * level(c.r), 17 * level(c.g), 17 * level(c.b));
            px.index.push_back(pal.Count() == 2 ? (i != 0 ? 1u : 0u) : i);
            const platform::gdi::RGBQUAD e = pal.PalettePtr()[i];
            // Measured from the pixel itself and not from its cell, and before the next statement
            // overwrites it.
            const int eb = c.b - e.rgbBlue, eg = c.g - e.rgbGreen, er = c.r - e.rgbRed;
            c = Bgra{e.rgbBlue, e.rgbGreen, e.rgbRed, e.rgbReserved};
            if (diffuse) Spread(px, x, y, eb, eg, er);
        }
}

struct Size {
    int w, h;
};
const Size kSizes[] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 4}, {4, 3}, {17, 13}};

// A random picture whose channels stay near a few levels, so that the
// errors are small as often as large.
void Picture(cDIB& dib, Size s, uint32_t seed) {
    ASSERT_TRUE(dib.Create(s.w, s.h));
    imaging_test::FillRandom(dib, seed);
    // A step of 3 over four-byte pixels moves through the channels: bytes 0 and 3 of the first
    // pixel, then red of the second and green of the third. Clearing the low four bits turns 0x5B
    // into 0x50.
    for (int64_t i = 0; i < dib.Size(); i += 3) dib.lpBits()[i] = static_cast<uint8_t>(dib.lpBits()[i] & 0xF0);
}

}  // namespace

TEST(DitherReference, BlackAndWhiteMatchesTheRules) {
    for (const Size s : kSizes)
        for (int weight : {10, 20, 7, -10}) {
            cDIB dib;
            Picture(dib, s, static_cast<uint32_t>(s.w * 100 + s.h + weight));
            Pixels expected(dib);
            BlackAndWhite(expected, weight);
            cDIBDither d;
            d.DitherToBlackAndWhite(dib, weight);
            EXPECT_TRUE(Same(Pixels(dib), expected)) << s.w << "x" << s.h << " weight " << weight;
            EXPECT_EQ(IndicesOf(d), expected.index) << s.w << "x" << s.h << " weight " << weight;
        }
}

TEST(DitherReference, GreyAndColourPalettesMatchTheRules) {
    cDIBPal random16;
    {
        cDIB sample;
        ASSERT_TRUE(sample.Create(4, 4));
        imaging_test::FillRandom(sample, 99);  // entries with fourth bytes of their own
        random16.CreateFastOptimal_016(sample);
    }
    struct Palette {
        const char* name;
        // A null pointer stands for the random palette, which is built once above and shared by
        // the cases.
        void (cDIBPal::*build)();
    };
    const Palette palettes[] = {{"black and white", &cDIBPal::CreateBlackAndWhite},
                                {"EGA", &cDIBPal::CreateEGA},
                                {"web-safe", &cDIBPal::CreateWebsafe},
                                {"halftone", &cDIBPal::CreateHalftone},
                                {"random", nullptr}};
    for (const Size s : kSizes)
        for (const bool diffuse : {false, true}) {
            for (const Palette& p : palettes) {
                cDIBPal built;
                if (p.build) (built.*p.build)();
                cDIBPal& pal = p.build ? built : random16;
                cDIB dib;
                // The seed depends on the size alone, so the five palettes, with and without
                // diffusion, are tried on the same picture.
                Picture(dib, s, static_cast<uint32_t>(s.w * 7 + s.h));
                Pixels expected(dib);
                ColourPalette(expected, pal, diffuse);
                cDIBDither d;
                d.DitherToColorPalette(dib, pal, diffuse);
                EXPECT_TRUE(Same(Pixels(dib), expected)) << p.name << " " << s.w << "x" << s.h << " " << diffuse;
                EXPECT_EQ(IndicesOf(d), expected.index) << p.name << " " << s.w << "x" << s.h << " " << diffuse;
            }
            for (int entries : {2, 16, 256}) {
                cDIBPal pal;
                pal.InitializePalette(static_cast<int16_t>(entries));
                cDIB dib;
                Picture(dib, s, static_cast<uint32_t>(s.w * 5 + s.h));
                Pixels expected(dib);
                GreyPalette(expected, entries, diffuse);
                cDIBDither d;
                d.DitherToGreyPalette(dib, pal, diffuse);
                EXPECT_TRUE(Same(Pixels(dib), expected)) << entries << " greys " << s.w << "x" << s.h << " " << diffuse;
                EXPECT_EQ(IndicesOf(d), expected.index) << entries << " greys " << s.w << "x" << s.h << " " << diffuse;
            }
        }
}

TEST(DitherReference, PalettesAndCountsOfRandomPictures) {
    for (const Size s : kSizes) {
        cDIB dib;
        Picture(dib, s, static_cast<uint32_t>(s.w + 31 * s.h));
        std::set<uint32_t> colours;
        for (int64_t i = 0; i < dib.Size(); i += 4)
            colours.insert(dib.lpBits()[i] | (dib.lpBits()[i + 1] << 8) | (dib.lpBits()[i + 2] << 16));
        EXPECT_EQ(cDIBDither().CountColors(dib), static_cast<int32_t>(colours.size())) << s.w << "x" << s.h;

        for (int size : {2, 5, 16, 256}) {
            cDIBPal pal;
            try {
                pal.CreateOptimal(dib, size, 8);
            } catch (const imaging::OutOfRange&) {
                EXPECT_LT(size, 9) << "only a palette too small for the root's children may be refused";
                continue;
            }
            ASSERT_EQ(pal.Count(), size);
            EXPECT_EQ(Nearest(pal, 0, 0, 0), 0u);  // entry 0 stays black
            // Every colour of the picture falls in some leaf: at most that many entries are used.
            int used = 0;
            // An entry that is black counts as unused, even if a black leaf produced it. The count
            // can thus come out too low but not too high, and only an upper bound is checked.
            for (int i = 1; i < size; ++i) used += pal.rgbR(static_cast<uint8_t>(i)) || pal.rgbG(static_cast<uint8_t>(i)) ||
                                                   pal.rgbB(static_cast<uint8_t>(i));
            EXPECT_LE(used, static_cast<int>(colours.size()));
        }
        cDIBPal sampled;
        sampled.CreateFastOptimal_256(dib);
        EXPECT_EQ(sampled.Count(), 256);
    }
}

TEST(DitherReference, TheGreyOfEveryColourIsTheDoubleSumRounded) {
    // The grey dither and the Greys filter take the grey from whole
    // thousandths; every one of the 16,777,216 colours must come out as
    // the double sum, rounded half to even, gives it.
    int differences = 0;
    // Mismatches are added up and checked once, which avoids an expectation per colour. Blue 250
    // alone makes exactly 28500 thousandths, or 28.5, the kind of sum where the rounding rule
    // decides.
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b)
                differences += imaging::Luma(b, g, r) != static_cast<int>(std::nearbyint(0.587 * g + 0.114 * b + 0.299 * r));
    EXPECT_EQ(differences, 0);
}
