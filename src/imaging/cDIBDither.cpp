#include "imaging/cDIBDither.h"

#include "imaging/ImagingErrors.h"
#include "platform/gdi/Bitmap.h"

#include <algorithm>
#include <new>

namespace imaging {

cDIBDither::cDIBDither() {
    for (int i = 0; i < 32; ++i) BitMask_[static_cast<size_t>(i)] = uint32_t{1} << i;
}

uint8_t* cDIBDither::InitializePalID(int32_t Width, int32_t Height, uint8_t BitsPerPixel) {
    const int64_t stride = platform::gdi::DibStride(Width, BitsPerPixel);
    if (Width <= 0 || Height <= 0 || stride <= 0 || stride > platform::gdi::Bitmap::kMaxBytes / Height)
        throw OutOfRange();
    const auto bytes = static_cast<size_t>(stride * Height);
    if (rows_.Bytes.size() == bytes) {
        // Rows of the same size again (the same picture dithered anew): the
        // memory is cleared where it stands rather than asked for afresh.
        std::fill(rows_.Bytes.begin(), rows_.Bytes.end(), 0);
    } else {
        std::vector<uint8_t> fresh;
        try {
            fresh.assign(bytes, 0);
        } catch (const std::bad_alloc&) {
            throw OutOfRange();
        }
        rows_.Bytes = std::move(fresh);
    }
    rows_.Width = Width;
    rows_.Rows = Height;
    rows_.BitsPerPixel = BitsPerPixel;
    rows_.Stride = stride;
    return rows_.Bytes.data();
}

uint8_t* cDIBDither::PalIDPtr() {
    if (rows_.Bytes.empty()) throw OutOfRange();
    return rows_.Bytes.data();
}

}  // namespace imaging
