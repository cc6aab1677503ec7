#include "imaging/cDIBDither.h"

#include "imaging/ImagingErrors.h"
#include "platform/gdi/Bitmap.h"

#include <new>

namespace imaging {

cDIBDither::cDIBDither() {
    for (int i = 0; i < 32; ++i) BitMask_[static_cast<size_t>(i)] = uint32_t{1} << i;
}

uint8_t* cDIBDither::InitializePalID(int32_t Width, int32_t Height, uint8_t BitsPerPixel) {
    const int64_t stride = platform::gdi::DibStride(Width, BitsPerPixel);
    if (Width <= 0 || Height <= 0 || stride <= 0 || stride > platform::gdi::Bitmap::kMaxBytes / Height)
        throw OutOfRange();
    PalIDRows rows;
    rows.Width = Width;
    rows.Rows = Height;
    rows.BitsPerPixel = BitsPerPixel;
    rows.Stride = stride;
    try {
        rows.Bytes.assign(static_cast<size_t>(stride * Height), 0);
    } catch (const std::bad_alloc&) {
        throw OutOfRange();
    }
    rows_ = std::move(rows);
    return rows_.Bytes.data();
}

uint8_t* cDIBDither::PalIDPtr() {
    if (rows_.Bytes.empty()) throw OutOfRange();
    return rows_.Bytes.data();
}

}  // namespace imaging
