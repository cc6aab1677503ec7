#include "imaging/Luma.h"
#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/filters/CheckedArithmetic.h"
#include "imaging/filters/PointPass.h"
#include "imaging/filters/cDIBFilter.h"

#include <algorithm>
#include <array>

namespace imaging {

using namespace filters;

namespace {

// i \ 3 for every sum of three channels.
std::array<uint8_t, 766> ThirdOfSum() {
    std::array<uint8_t, 766> table{};
    for (int i = 0; i < 766; ++i) table[i] = static_cast<uint8_t>(i / 3);
    return table;
}

// Brings channels that left 0 to 255 back, handing half of what one loses
// at either end to each of the other two, until all three are bytes.
void Balance(int32_t& b, int32_t& g, int32_t& r) {
    using checked::Add;
    while (b < 0 || b > 255 || g < 0 || g > 255 || r < 0 || r > 255) {
        if (b <= 0 && g <= 0 && r <= 0) b = g = r = 0;
        if (b >= 255 && g >= 255 && r >= 255) b = g = r = 255;
        if (b < 0) g = Add(g, b / 2), r = Add(r, b / 2), b = 0;
        if (b > 255) g = Add(g, (b - 255) / 2), r = Add(r, (b - 255) / 2), b = 255;
        if (g < 0) b = Add(b, g / 2), r = Add(r, g / 2), g = 0;
        if (g > 255) b = Add(b, (g - 255) / 2), r = Add(r, (g - 255) / 2), g = 255;
        if (r < 0) b = Add(b, r / 2), g = Add(g, r / 2), r = 0;
        if (r > 255) b = Add(b, (r - 255) / 2), g = Add(g, (r - 255) / 2), r = 255;
    }
}

}  // namespace

std::array<uint8_t, 256> filters::ShiftTable(int32_t increment) {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = checked::Clamp(checked::Add(increment, i));
    return table;
}

void cDIBFilter::Greys(cDIB& DIB) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    ProgressCounter counter = ProgressCounter::RowIndex();
    PointPass(frame, counter, [](Bgra& p) {
        const uint8_t grey = Luma(p.b, p.g, p.r);
        p.b = p.g = p.r = grey;
    });
    frame.Finish();
}

void cDIBFilter::Negative(cDIB& DIB) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    ProgressCounter counter = ProgressCounter::RowIndex();
    // Each channel xor 0xFF, the fourth byte kept: one xor a pixel.
    RowPass(frame, counter, [](Bgra* row, int width) {
        for (int x = 0; x < width; ++x) SetWord(row[x], Word(row[x]) ^ 0x00FFFFFFu);
    });
    frame.Finish();
}

void cDIBFilter::Contrast(cDIB& DIB, int32_t Level) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    ProgressCounter counter = ProgressCounter::Half();
    // The mean grey. 64-bit: a 300-dpi page of bright pixels overflows 32.
    int64_t sum = 0;
    RowPass(frame, counter, [&](Bgra* row, int width) {
        uint64_t rowSum = 0;
        for (int x = 0; x < width; ++x) rowSum += ThirdOfChannelSum(Word(row[x]));
        sum += static_cast<int64_t>(rowSum);
    });
    const auto mean = static_cast<int32_t>(sum / (int64_t{frame.Width()} * frame.Height()));

    const auto f = static_cast<float>(checked::Add(Level, 100) / 100.0);
    std::array<int32_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = RoundToInt32(static_cast<double>(f) * (i - mean) + mean);
    PointPass(frame, counter, [&](Bgra& p) {
        int32_t b = table[p.b], g = table[p.g], r = table[p.r];
        Balance(b, g, r);
        p.b = static_cast<uint8_t>(b);
        p.g = static_cast<uint8_t>(g);
        p.r = static_cast<uint8_t>(r);
    });
    frame.Finish();
}

void cDIBFilter::Saturation(cDIB& DIB, int32_t Level) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const std::array<uint8_t, 766> third = ThirdOfSum();
    const auto s = static_cast<float>(Level / 100.0);
    // result[grey][value]: the value pushed away from (or toward) the grey,
    // clamped before it is rounded so that no level can overflow.
    std::vector<uint8_t> result(256 * 256);
    for (int grey = 0; grey < 256; ++grey)
        for (int v = 0; v < 256; ++v)
            result[grey * 256 + v] = static_cast<uint8_t>(
                RoundHalfEven(std::clamp(static_cast<double>(s) * (v - grey) + v, 0.0, 255.0)));
    ProgressCounter counter = ProgressCounter::RowIndex();
    PointPass(frame, counter, [&](Bgra& p) {
        const uint8_t* row = &result[third[p.b + p.g + p.r] * 256];
        p.b = row[p.b];
        p.g = row[p.g];
        p.r = row[p.r];
    });
    frame.Finish();
}

void cDIBFilter::ShiftRGB(cDIB& DIB, int32_t RInc, int32_t GInc, int32_t BInc) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const std::array<uint8_t, 256> tb = ShiftTable(BInc), tg = ShiftTable(GInc), tr = ShiftTable(RInc);
    ProgressCounter counter = ProgressCounter::RowIndex();
    PointPass(frame, counter, [&](Bgra& p) {
        p.b = tb[p.b];
        p.g = tg[p.g];
        p.r = tr[p.r];
    });
    frame.Finish();
}

}  // namespace imaging
