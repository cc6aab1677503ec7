/*
 * Changes pixels in place, without a working copy, since no result here needs a neighbour's old
 * value. Each filter opens a frame, returns early if it is empty, makes one pass over the rows and
 * then calls Finish. Saturation and ShiftRGB do their arithmetic beforehand in tables, so their
 * passes only look bytes up.
 */
#include "imaging/Luma.h"
#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/filters/CheckedArithmetic.h"
#include "imaging/filters/GreyRow.h"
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
    // The largest sum, 3 x 255 = 765, gives 255, so the cast loses nothing.
    for (int i = 0; i < 766; ++i) table[i] = static_cast<uint8_t>(i / 3);
    return table;
}

}  // namespace

std::array<uint8_t, 256> filters::ShiftTable(int32_t increment) {
    std::array<uint8_t, 256> table{};
    // Clamping follows the sum: with increment 100, 200 becomes 300 and is stored as 255; with
    // -100, 50 becomes -50 and is stored as 0.
    for (int i = 0; i < 256; ++i) table[i] = checked::Clamp(checked::Add(increment, i));
    return table;
}

void cDIBFilter::Greys(cDIB& DIB) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    ProgressCounter counter = ProgressCounter::RowIndex();
    RowPass(frame, counter, [](Bgra* row, int width) { GreyRow(row, width, kLumaWeights, Luma); });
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

void cDIBFilter::Saturation(cDIB& DIB, int32_t Level) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const std::array<uint8_t, 766> third = ThirdOfSum();
    // Level 0 changes nothing and -100 turns every channel into the grey; at 50, grey 100 moves
    // 140 to 160 and 60 to 40.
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
        // The row is chosen before any channel is overwritten, so all three use the grey of the
        // original pixel.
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
    // The tables go in as blue, green, red, the reverse of the parameters.
    const PlacedTables shifted(ShiftTable(BInc), ShiftTable(GInc), ShiftTable(RInc));
    ProgressCounter counter = ProgressCounter::RowIndex();
    PointPass(frame, counter, [&](Bgra& p) { shifted.Apply(p); });
    frame.Finish();
}

}  // namespace imaging
