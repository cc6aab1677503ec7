#pragma once
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PatternBrush.h"
#include "platform/gdi/Rect.h"

#include <array>
#include <cstdint>

namespace imaging {

// The crop frame of the image view: a rectangle in picture pixels, kept
// inside bounds (normally the whole picture) when cropped, with a copy
// scaled to view pixels for drawing. It is drawn as a one-pixel border of
// black and white diagonal stripes; shifting among its eight brushes makes
// the border seem to move.
class cFrame {
public:
    using RECT = platform::gdi::RECT;
    static constexpr int kBrushes = 8;
    static constexpr float kMinScale = 0.001f;

    cFrame();

    // Bounds = (X1, Y1, X2, Y2); no frame.
    void Init(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    // No frame; the bounds stay.
    void Clear();
    // The frame, its corners put in order; then cropped to the bounds when
    // CropMain.
    void SetFrameRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool CropMain = false);
    // The frame cut to the bounds; empty when they do not overlap.
    void Crop();
    // The frame moved, without confinement.
    void offset(int32_t dx, int32_t dy);

    // Outlines the scaled frame, moved by the offsets, one pixel wide in the
    // current brush (0 bits black, 1 bits white). Nothing without a frame.
    void PaintToDC(platform::gdi::DeviceContext* hDC, int32_t xOffset = 0, int32_t yOffset = 0) const;
    // The next brush, from the eighth back to the first.
    void RotateBrush();

    // Without a frame: false, the outputs untouched. Otherwise the scaled
    // rectangle (answering true) when Scaled, else the frame rectangle
    // (answering false).
    bool GetFrameRect(int32_t& X1, int32_t& Y1, int32_t& X2, int32_t& Y2, bool Scaled = false) const;
    bool IsFrameEmpty() const { return platform::gdi::IsRectEmpty(frame_); }
    bool IsPointInFrame(int32_t X, int32_t Y) const { return platform::gdi::PtInRect(frame_, X, Y); }

    float ScaleFactor() const { return scale_; }
    // Values below 0.001 are held at 0.001.
    void SetScaleFactor(float Factor);

    RECT Bounds() const { return bounds_; }
    RECT FrameRect() const { return frame_; }
    RECT ScaledRect() const { return scaled_; }
    int BrushIndex() const { return brushIndex_; }
    const platform::gdi::PatternBrush& Brush(int index) const { return brushes_[static_cast<size_t>(index)]; }

private:
    void ScaleFrame();

    RECT bounds_;
    RECT frame_;
    RECT scaled_;
    float scale_ = 1.0f;
    std::array<platform::gdi::PatternBrush, kBrushes> brushes_;
    int brushIndex_ = 0;
};

}  // namespace imaging
