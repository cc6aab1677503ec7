#pragma once
#include "imaging/ImageViewLayout.h"
#include "imaging/ProgressEvents.h"
#include "imaging/cDIB.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

class QMenu;

namespace imaging {

// The image view: a picture (DIB) shown in a picture box (iCanvas) inside
// the control, either at a whole-number zoom with the rest scrolled by
// dragging, or shrunk to fit; the area around the box shows the
// application-workspace colour. A left drag scrolls (work mode 0) or draws
// a crop frame (work mode 1); work mode 2 shows a colour picker. A right
// click inside the frame offers "Crop", "Copy", "Remove frame" and
// "Cancel". Mouse events report picture pixels.
//
// The arithmetic lives in ImageViewLayout; this widget paints, keeps the
// cursors and raises the events. A repaint reads only the block of the
// picture the box shows, so its cost follows the box, not the picture; a
// view that is not visible paints when it is shown.
class ucCanvas : public QWidget, private ProgressListener {
    Q_OBJECT
public:
    explicit ucCanvas(QWidget* parent = nullptr);
    ~ucCanvas() override;

    // The picture; load it, then call Repaint or Resize.
    cDIB DIB;

    void Repaint();
    void Resize();
    void GetScrollInfo(int32_t& lHMax, int32_t& lVMax, int32_t& lHPos, int32_t& lVPos) const;
    // Each clamped to its range; repaints, raises no event.
    void SetScrollInfo(int32_t lHPos, int32_t lVPos);
    void GetVisibleRect(int32_t& X1, int32_t& Y1, int32_t& X2, int32_t& Y2) const;
    // Clears the frame without repainting.
    void RemoveCropRectangle();

    int32_t Zoom() const { return view_.Zoom(); }
    // 0 or less stores 1; no relayout or repaint.
    void SetZoom(int32_t Factor) { view_.SetZoom(Factor); }
    int32_t WorkMode() const { return view_.WorkMode; }
    void SetWorkMode(int32_t Mode);
    bool FitMode() const { return view_.FitMode; }
    // Stores the mode only.
    void SetFitMode(bool Enable) { view_.FitMode = Enable; }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool Enable) { setEnabled(Enable); }

    // The frame's popup menu, by item: 0 "Crop", 1 "Copy", 2 the
    // separator, 3 "Remove frame", 4 "Cancel".
    void mnuCrop_Click(int Index);

    // The picture box and the popup menu.
    QWidget* iCanvas = nullptr;
    QMenu* mnuCropTop = nullptr;

    // The layout, scroll and frame state (read-only).
    const ImageViewLayout& View() const { return view_; }
    // What the picture box shows now, band included.
    QImage BoxImage() const;

    // The picture box's handlers, positions in box pixels; buttons 1 left,
    // 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt. A press outside the
    // box comes here in box pixels too.
    void iCanvas_MouseDown(int Button, int Shift, double x, double y);
    void iCanvas_MouseMove(int Button, int Shift, double x, double y);
    void iCanvas_MouseUp(int Button, int Shift, double x, double y);
    void iCanvas_DblClick();
    // The key as Qt numbers it (letters and digits as their key codes).
    void iCanvas_KeyDown(int KeyCode, int Shift);

signals:
    void DIBProgress(int32_t value);
    void DIBProgressEnd();
    void MouseDown(int Button, int Shift, int x, int y);
    void MouseMove(int Button, int Shift, int x, int y);
    void MouseUp(int Button, int Shift, int x, int y);
    void KeyDown(int KeyCode, int Shift);
    void Scroll();
    // The control was laid out anew (its Resize event).
    void Resized();
    void Crop();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class PictureBox;
    friend class PictureBox;

    void Progress(int32_t value) override { emit DIBProgress(value); }
    void ProgressEnd() override { emit DIBProgressEnd(); }

    // The picture and the frame drawn into the box's bitmap.
    void renderBox();
    // The box's bitmap copied to what the box shows.
    void publish();
    void setBoxCursor(const char* name);
    // The framed block of the picture as a bitmap of its own; false when
    // there is no frame or no memory for it.
    bool copyFramedBlock(cDIB& block) const;
    QPointF toBox(const QPointF& controlPoint) const;

    ImageViewLayout view_;
    std::unique_ptr<platform::gdi::Bitmap> boxBits_;
    std::unique_ptr<platform::gdi::DeviceContext> boxDC_;
    QImage screen_;
    bool stale_ = true;
};

}  // namespace imaging
