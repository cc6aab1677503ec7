#include "imaging/DitherShares.h"
#include "imaging/ImagingErrors.h"
#include "imaging/Luma.h"
#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "platform/gdi/IndexPacking.h"
#include "platform/gdi/Palette.h"

#include <array>
#include <type_traits>
#include <vector>

namespace imaging {

using dither::DepthForPaletteSize;
using dither::SpreadFloydSteinberg;

void cDIBDither::DitherToGreyPalette(cDIB& DIB, const cDIBPal& Palette, bool Diffuse) {
    if (!DIB.hDIB()) return;
    const int depth = DepthForPaletteSize(Palette.Count());
    InitializePalID(DIB.Width(), DIB.Height(), static_cast<uint8_t>(depth));
    const PixelView view = MapDIBArray(DIB);
    const int width = view.Width();
    for (int y = 0; y < view.Height(); ++y) {
        uint8_t* indices = rows_.Bytes.data() + rows_.Stride * y;
        Bgra* row = view.Row(y);
        Bgra* next = y + 1 < view.Height() ? view.Row(y + 1) : nullptr;
        for (int x = 0; x < width; ++x) {
            Bgra& p = row[x];
            const uint8_t g = Luma(p.b, p.g, p.r);
            p.b = p.g = p.r = g;
            int index = g;
            int h = g;
            if (depth == 4) {
                index = (g + 8) / 17;
                h = 17 * index;
            } else if (depth == 1) {
                index = g >= 128 ? 1 : 0;
                h = 255 * index;
            }
            platform::gdi::SetIndexAt(indices, x, depth, static_cast<unsigned>(index));
            if (Diffuse) {
                // Without diffusion the pixel keeps its exact grey.
                p.b = p.g = p.r = static_cast<uint8_t>(h);
                SpreadFloydSteinberg(row, next, x, width, g - h, g - h, g - h);
            }
        }
        RaiseProgress(y);
    }
    RaiseProgressEnd();
}

void cDIBDither::DitherToColorPalette(cDIB& DIB, cDIBPal& Palette, bool Diffuse) {
    if (!DIB.hDIB()) return;
    const int depth = DepthForPaletteSize(Palette.Count());
    InitializePalID(DIB.Width(), DIB.Height(), static_cast<uint8_t>(depth));
    const int32_t count = Palette.Count();
    const std::vector<platform::gdi::RGBQUAD> entries(Palette.PalettePtr(), Palette.PalettePtr() + count);

    // The nearest entry of every cell of a 16-level cube, asked with red and
    // blue exchanged as the handle holds them.
    std::vector<uint32_t> cube(16 * 16 * 16);
    for (int r = 0; r < 16; ++r)
        for (int g = 0; g < 16; ++g)
            for (int b = 0; b < 16; ++b)
                cube[(r * 16 + g) * 16 + b] = platform::gdi::GetNearestPaletteIndex(
                    Palette.hPal(), platform::gdi::RGB(static_cast<uint8_t>(17 * b), static_cast<uint8_t>(17 * g),
                                                       static_cast<uint8_t>(17 * r)));
    // The cube cell of a colour, by channel: its level (v + 8) \ 17 placed
    // where the cell number wants it; and each cell's entry, ready to be
    // copied into a pixel.
    std::array<uint16_t, 256> cellOfRed{}, cellOfGreen{}, cellOfBlue{};
    for (int v = 0; v < 256; ++v) {
        const int level = (v + 8) / 17;
        cellOfRed[v] = static_cast<uint16_t>(level * 256);
        cellOfGreen[v] = static_cast<uint16_t>(level * 16);
        cellOfBlue[v] = static_cast<uint16_t>(level);
    }
    std::vector<Bgra> cellColour(cube.size());
    for (size_t c = 0; c < cube.size(); ++c)
        if (cube[c] < static_cast<uint32_t>(count)) {
            const platform::gdi::RGBQUAD& e = entries[cube[c]];
            cellColour[c] = Bgra{e.rgbBlue, e.rgbGreen, e.rgbRed, e.rgbReserved};
        }

    const PixelView view = MapDIBArray(DIB);
    const int width = view.Width();
    // One loop per depth, so that packing an index costs no test of it.
    // The pixel to the right, with its share of the error, is carried to
    // the next step in registers as well as written back: the chain from
    // one pixel to the next is what the dither waits on.
    auto map = [&](auto depthTag) {
        constexpr int kDepth = decltype(depthTag)::value;
        for (int y = 0; y < view.Height(); ++y) {
            uint8_t* indices = rows_.Bytes.data() + rows_.Stride * y;
            Bgra* row = view.Row(y);
            Bgra* next = y + 1 < view.Height() ? view.Row(y + 1) : nullptr;
            Bgra p = row[0];
            for (int x = 0; x < width; ++x) {
                const int cell = cellOfRed[p.r] | cellOfGreen[p.g] | cellOfBlue[p.b];
                const uint32_t i = cube[static_cast<size_t>(cell)];
                if (i > 255) throw Overflow();  // the lookup failed: no handle
                if (i >= static_cast<uint32_t>(count)) throw OutOfRange();  // a handle of another palette
                platform::gdi::SetIndexAt(indices, x, kDepth, kDepth == 1 ? (i != 0 ? 1u : 0u) : i);
                const Bgra e = cellColour[static_cast<size_t>(cell)];
                const dither::FloydSteinbergErrors errors(p.b - e.b, p.g - e.g, p.r - e.r);
                row[x] = e;
                if (x + 1 < width) {
                    p = row[x + 1];
                    if (Diffuse && errors.Passed()) {
                        errors.ToRight(p);
                        row[x + 1] = p;
                    }
                }
                if (Diffuse && errors.Passed()) errors.ToNextRow(next, x, width);
            }
            RaiseProgress(y);
        }
    };
    switch (depth) {
    case 8: map(std::integral_constant<int, 8>{}); break;
    case 4: map(std::integral_constant<int, 4>{}); break;
    default: map(std::integral_constant<int, 1>{}); break;
    }
    RaiseProgressEnd();
}

void cDIBDither::DitherToTrueColor(cDIB& DIB) {
    if (!DIB.hDIB()) return;
    for (int y = 0; y <= DIB.Height(); ++y) RaiseProgress(y);
    RaiseProgressEnd();
}

int32_t cDIBDither::CountColors(cDIB& DIB) const {
    if (!DIB.hDIB()) return 0;
    // One bit for every colour there is: 2 MB, exact for any picture.
    std::vector<uint64_t> seen(size_t{1} << 18);
    int32_t count = 0;
    const PixelView view = MapDIBArray(DIB);
    for (int y = 0; y < view.Height(); ++y) {
        const Bgra* row = view.Row(y);
        for (int x = 0; x < view.Width(); ++x) {
            const uint32_t key = (uint32_t{row[x].r} << 16) | (uint32_t{row[x].g} << 8) | row[x].b;
            uint64_t& word = seen[key >> 6];
            const uint64_t bit = uint64_t{1} << (key & 63);
            if (!(word & bit)) {
                word |= bit;
                ++count;
            }
        }
    }
    return count;
}

}  // namespace imaging
