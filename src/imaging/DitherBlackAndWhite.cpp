#include "imaging/ImagingErrors.h"
#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/cDIBDither.h"
#include "platform/gdi/IndexPacking.h"

#include <algorithm>
#include <array>
#include <vector>

namespace imaging {

namespace {

// The Stucki kernel's twelve shares of an error, in forty-seconds: two to
// the right in the same row, then five (two left to two right) in each of
// the next two rows.
constexpr std::array<int, 12> kStucki = {8, 4, 2, 4, 8, 4, 2, 1, 2, 4, 2, 1};

}  // namespace

void cDIBDither::DitherToBlackAndWhite(cDIB& DIB, int32_t ErrorWeight) {
    if (!DIB.hDIB()) return;
    const int width = DIB.Width();
    const int height = DIB.Height();
    InitializePalID(width, height, 1);

    std::array<uint8_t, 766> greyOf{};
    for (int i = 0; i < 766; ++i) greyOf[i] = static_cast<uint8_t>(i / 3);
    // shares[e + 255][k]: share k of the error e, truncated toward zero.
    std::vector<std::array<int32_t, 12>> shares(511);
    for (int e = -255; e <= 255; ++e)
        for (size_t k = 0; k < kStucki.size(); ++k) shares[e + 255][k] = e * kStucki[k] / 42;

    // Error rows of the current stored row and the next two.
    std::vector<int32_t> row1(static_cast<size_t>(width)), row2(row1), row3(row1);
    const PixelView view = MapDIBArray(DIB);
    auto grey = [&](const Bgra& p) { return greyOf[p.b + p.g + p.r]; };

    float progress = 0;
    auto rowDone = [&] {
        progress += 0.5f;
        RaiseProgress(RoundToInt32(progress));
    };

    // 64-bit: a page of over 8.4 million white pixels overflows 32 bits.
    int64_t total = 0;
    int64_t pixels = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) total += grey(view(x, y));
        pixels += width;
        rowDone();
    }
    const int64_t mean = total / pixels;

    for (int y = 0; y < height; ++y) {
        uint8_t* indices = rows_.Bytes.data() + rows_.Stride * y;
        for (int x = 0; x < width; ++x) {
            if (ErrorWeight == 0) throw DivisionByZero();
            Bgra& p = view(x, y);
            const int v = std::clamp(grey(p) + row1[x] * 10 / ErrorWeight, 0, 255);
            const bool white = v >= mean;
            platform::gdi::SetIndexAt(indices, x, 1, white ? 1 : 0);
            const auto a = static_cast<uint8_t>(white ? 255 : 0);
            p.b = p.g = p.r = a;

            const std::array<int32_t, 12>& s = shares[v - a + 255];
            if (x < width - 2) row1[x + 1] += s[0];
            if (x < width - 3) row1[x + 2] += s[1];
            auto spread = [&](std::vector<int32_t>& row, int first) {
                if (x > 1) row[x - 2] += s[first];
                if (x > 0) row[x - 1] += s[first + 1];
                row[x] += s[first + 2];
                if (x < width - 2) row[x + 1] += s[first + 3];
                if (x < width - 3) row[x + 2] += s[first + 4];
            };
            if (y < height - 2) spread(row2, 2);
            if (y < height - 3) spread(row3, 7);
        }
        std::swap(row1, row2);
        std::swap(row2, row3);
        std::fill(row3.begin(), row3.end(), 0);
        rowDone();
    }
    RaiseProgressEnd();
}

}  // namespace imaging
