#pragma once
#include "imaging/filters/FilterFrame.h"

#include <array>

namespace imaging::filters {

// One pass over every pixel of the picture, row by row: change(pixel).
template <class Change>
void PointPass(FilterFrame& frame, ProgressCounter& counter, Change&& change) {
    const PixelView& view = frame.Target();
    frame.Rows(All(frame.Height()), counter, [&](int y) {
        Bgra* row = view.Row(y);
        for (int x = 0; x < frame.Width(); ++x) change(row[x]);
    });
}

// A table of the channel value plus `increment`, clamped to a byte; the
// sum itself must fit 32 bits.
std::array<uint8_t, 256> ShiftTable(int32_t increment);

}  // namespace imaging::filters
