#pragma once
#include "imaging/PixelView.h"
#include "imaging/ProgressEvents.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Picture.h"

#include <cstdint>
#include <memory>

namespace imaging {

class cDIBPal;
class cDIBDither;

// The working bitmap: 32 bits a pixel (blue, green, red, a fourth byte no
// member reads), rows of Width x 4 bytes stored bottom row first, held in
// its own memory device context so that it can be drawn on and read as
// memory alike. Long members (Orientation) raise Progress and ProgressEnd.
class cDIB : public ProgressSource {
public:
    cDIB() = default;
    ~cDIB();
    cDIB(const cDIB&) = delete;
    cDIB& operator=(const cDIB&) = delete;

    // A new bitmap filled with BackColor (0x00BBGGRR). False, leaving the
    // object empty, when the size is not positive or too large (the pixel
    // memory must stay below 2 GB) or the memory cannot be had.
    bool Create(int32_t NewWidth, int32_t NewHeight, uint32_t BackColor = 0);

    // Copies a bitmap picture into a new bitmap of its size. For a picture
    // of 8 bits a pixel or less it also puts the picture's colour table into
    // Pal and its palette-index rows into Dither. Answers the picture's
    // depth up to 8, else 24; 0 (changing nothing) for an empty picture or
    // one that is not a bitmap, and 0 when the bitmap cannot be made.
    int32_t CreateFromStdPicture(const platform::gdi::Picture& Picture, cDIBPal& Pal, cDIBDither& Dither);

    // Copies the Width x Height block at (X, Y) of the source into the
    // bitmap.
    void LoadBlt(const platform::gdi::DeviceContext* hSrcDC, int32_t X = 0, int32_t Y = 0);
    // The whole of DIB resampled (whole pixels) onto the whole bitmap.
    void LoadDIBBlt(const cDIB& DIB);
    void Paint(platform::gdi::DeviceContext* hDstDC, int32_t X = 0, int32_t Y = 0, int32_t ScaleFactor = 1) const;
    void Stretch(platform::gdi::DeviceContext* hDstDC, int32_t X, int32_t Y, int32_t nWidth, int32_t nHeight,
                 int32_t xSrc, int32_t ySrc, int32_t nSrcWidth, int32_t nSrcHeight,
                 int32_t StretchColorMode = platform::gdi::COLORONCOLOR) const;
    void Destroy();

    // Mirrors and turns the picture a quarter turn counter-clockwise. With
    // a turn the mirrors act on the axes of the turned picture.
    void Orientation(bool Rotate90, bool FlipH, bool FlipV);

    // Where the bitmap goes in a DstW x DstH target: shrunk to fit keeping
    // its proportions (stretched to fit when StretchFit), centred.
    void GetBestFitInfo(int32_t DstW, int32_t DstH, int32_t& bfx, int32_t& bfy, int32_t& bfW, int32_t& bfH,
                        bool StretchFit = false) const;

    // Puts the picture on the clipboard.
    void CopyToClipboard() const;

    platform::gdi::DeviceContext* hDC() const { return hDC_.get(); }
    platform::gdi::Bitmap* hDIB() const { return hDIB_.get(); }
    uint8_t* lpBits() const { return lpBits_; }
    // Width x 4 x Height; the size of the last bitmap after Destroy.
    int64_t Size() const;
    int64_t BytesPerScanLine() const { return int64_t{InfoHeader_.biWidth} * 4; }
    int32_t Width() const { return InfoHeader_.biWidth; }
    int32_t Height() const { return InfoHeader_.biHeight; }

    // How many pixel views of this bitmap are attached.
    int MappedViews() const { return lentViews_; }

private:
    friend PixelView MapDIBArray(cDIB& dib);
    void TakeBitmapOf(cDIB& other);
    void MirrorLeftToRight();
    void MirrorTopToBottom();

    platform::gdi::BITMAPINFOHEADER InfoHeader_{};
    std::unique_ptr<platform::gdi::DeviceContext> hDC_;
    std::unique_ptr<platform::gdi::Bitmap> hDIB_;
    platform::gdi::Bitmap* OldBitmap_ = nullptr;
    uint8_t* lpBits_ = nullptr;
    int lentViews_ = 0;
};

}  // namespace imaging
