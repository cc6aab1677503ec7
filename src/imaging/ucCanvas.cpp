/*
 * Shows a bitmap, DIB, in a child box and turns mouse and key input into signals. The view_ object
 * holds the layout, scroll position, work mode and drag state; renderBox stretches the visible
 * block of DIB into boxBits_, paints the frame over it and has publish copy the rows to screen_,
 * which the box's paintEvent draws. The flag stale_ ties these together: Repaint sets it and a
 * finished renderBox clears it. Mouse events from the box and from the workspace around it meet in
 * the iCanvas_ handlers, which take box coordinates, update view_ and emit image coordinates.
 */
#include "imaging/ucCanvas.h"

#include "imaging/ImagingPictures.h"
#include "platform/widgets/MouseHandler.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <cstring>

namespace imaging {

using namespace platform::gdi;

namespace {

// The system's application-workspace colour.
const QColor kWorkspace(0xAB, 0xAB, 0xAB);

}  // namespace

// iCanvas: shows the box's bitmap and, during a crop drag, the band over
// it; hands its mouse and keys to the view.
class ucCanvas::PictureBox : public QWidget {
public:
    // The opaque-paint attribute stops Qt from erasing the background first, so paintEvent has to
    // cover the box itself.
    explicit PictureBox(ucCanvas& view) : QWidget(&view), view_(view) {
        setFocusPolicy(Qt::ClickFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // A Repaint while the box was hidden only set the flag; the rendering it put off happens
        // here.
        if (view_.stale_) view_.renderBox();
        QPainter p(this);
        p.drawImage(0, 0, view_.screen_);
        const RECT band = view_.view_.BandRect;
        if (!view_.view_.HasBand() || IsRectEmpty(band)) return;
        // A dotted outline, black on white, so that it shows on any picture.
        const QRect r(band.left, band.top, band.right - band.left - 1, band.bottom - band.top - 1);
        // Qt's outline reaches one pixel past the given size, hence the - 1 above: a band from 10
        // to 20 gets width 9 and covers columns 10 to 19.
        p.setPen(QPen(Qt::white, 0));
        p.drawRect(r);
        p.setPen(QPen(Qt::black, 0, Qt::DotLine));
        p.drawRect(r);
    }
    void mousePressEvent(QMouseEvent* e) override {
        view_.iCanvas_MouseDown(platform::ButtonValueOf(e->button()), platform::ShiftValueOf(e->modifiers()), e->position().x(),
                                e->position().y());
    }
    // A move event has no single button of its own, so the set of buttons held is passed, where
    // press and release pass the one that changed.
    void mouseMoveEvent(QMouseEvent* e) override {
        view_.iCanvas_MouseMove(platform::ButtonValueOf(e->buttons()), platform::ShiftValueOf(e->modifiers()), e->position().x(),
                                e->position().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        view_.iCanvas_MouseUp(platform::ButtonValueOf(e->button()), platform::ShiftValueOf(e->modifiers()), e->position().x(),
                              e->position().y());
    }
    void mouseDoubleClickEvent(QMouseEvent*) override { view_.iCanvas_DblClick(); }
    void keyPressEvent(QKeyEvent* e) override { view_.iCanvas_KeyDown(e->key(), platform::ShiftValueOf(e->modifiers())); }

private:
    ucCanvas& view_;
};

ucCanvas::ucCanvas(QWidget* parent) : QWidget(parent) {
    DIB.SetListener(this);
    iCanvas = new PictureBox(*this);
    iCanvas->setGeometry(-1, -1, 0, 0);
    mnuCropTop = new QMenu(this);
    const char* items[] = {"Crop", "Copy", "-", "Remove frame", "Cancel"};
    for (int i = 0; i < 5; ++i) {
        // The separator uses up index 2, so mnuCrop_Click receives 3 for "Remove frame" and 4 for
        // "Cancel".
        if (i == 2) {
            mnuCropTop->addSeparator();
            continue;
        }
        QAction* item = mnuCropTop->addAction(QString::fromLatin1(items[i]));
        connect(item, &QAction::triggered, this, [this, i] { mnuCrop_Click(i); });
    }
}

// The bitmap is taken out of the device context before either is destroyed, as GDI requires, and
// DIB lets go of its listener while this widget still exists.
ucCanvas::~ucCanvas() {
    DIB.SetListener(nullptr);
    if (boxDC_) boxDC_->SelectObject(nullptr);
}

// With a visible box the rendering is done at once, and the later paintEvent only copies screen_.
// Without a bitmap just the flag is set.
void ucCanvas::Repaint() {
    stale_ = true;
    if (!DIB.hDIB()) return;
    if (iCanvas->isVisible()) renderBox();
    iCanvas->update();
}

// An early return leaves stale_ set, so the next paint tries again. The bitmap, the device context
// and screen_ are kept between calls; only a change of box size replaces the bitmap and screen_,
// always together, because publish relies on their sizes being equal.
void ucCanvas::renderBox() {
    const ViewBox& b = view_.Box;
    if (!DIB.hDIB() || b.width <= 0 || b.height <= 0) return;
    if (!boxBits_ || boxBits_->Width() != b.width || boxBits_->Height() != b.height) {
        // The old bitmap must leave the device context before the assignment below releases it.
        if (boxDC_) boxDC_->SelectObject(nullptr);
        boxBits_ = Bitmap::CreateDIBSection(MakeInfoHeader(b.width, b.height, 32));
        if (!boxBits_) return;
        if (!boxDC_) boxDC_ = DeviceContext::CreateCompatibleDC();
        boxDC_->SelectObject(boxBits_.get());
        screen_ = QImage(b.width, b.height, QImage::Format_RGB32);
    }
    const StretchBlock s = view_.PaintBlock(DIB);
    if (s.w > 0 && s.h > 0 && s.wSrc > 0 && s.hSrc > 0)
        DIB.Stretch(boxDC_.get(), s.x, s.y, s.w, s.h, s.xSrc, s.ySrc, s.wSrc, s.hSrc, COLORONCOLOR);
    // Comes after the stretch, which would otherwise cover the frame.
    view_.Frame.PaintToDC(boxDC_.get(), view_.FrameOffsetX(), view_.FrameOffsetY());
    publish();
    stale_ = false;
}

void ucCanvas::publish() {
    if (!boxBits_) return;
    // The bitmap keeps its bottom row first; the screen image its top row.
    const size_t bytes = static_cast<size_t>(boxBits_->Width()) * 4;
    for (int y = 0; y < boxBits_->Height(); ++y)
        std::memcpy(screen_.scanLine(y), boxBits_->RowFromTop(y), bytes);
}

// Grabbing runs the box's paintEvent, so a stale box is rendered first and a band being dragged is
// part of the image.
QImage ucCanvas::BoxImage() const {
    return iCanvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Layout has to come first: it settles view_.Box, from which both the box's geometry and renderBox
// take their size. When it answers false the box shrinks to nothing and Resized is not emitted.
void ucCanvas::Resize() {
    if (!view_.Layout(width(), height(), DIB)) {
        iCanvas->setGeometry(-1, -1, 0, 0);
        update();
        iCanvas->unsetCursor();
        return;
    }
    const ViewBox& b = view_.Box;
    iCanvas->setGeometry(b.left, b.top, b.width, b.height);
    update();
    Repaint();
    emit Resized();
    iCanvas->unsetCursor();
}

void ucCanvas::resizeEvent(QResizeEvent*) { Resize(); }

// Fills only what lies outside the box, since the box paints its own area.
void ucCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRegion workspace = QRegion(rect()).subtracted(QRegion(iCanvas->geometry()));
    for (const QRect& r : workspace) p.fillRect(r, kWorkspace);
}

void ucCanvas::GetScrollInfo(int32_t& lHMax, int32_t& lVMax, int32_t& lHPos, int32_t& lVPos) const {
    lHMax = view_.ScrollMaxX;
    lVMax = view_.ScrollMaxY;
    lHPos = view_.ScrollX;
    lVPos = view_.ScrollY;
}

void ucCanvas::SetScrollInfo(int32_t lHPos, int32_t lVPos) {
    view_.SetScrollInfo(lHPos, lVPos);
    Repaint();
}

void ucCanvas::GetVisibleRect(int32_t& X1, int32_t& Y1, int32_t& X2, int32_t& Y2) const {
    const RECT r = view_.VisibleRect();
    X1 = r.left;
    Y1 = r.top;
    X2 = r.right;
    Y2 = r.bottom;
}

void ucCanvas::RemoveCropRectangle() { view_.Frame.Clear(); }

void ucCanvas::setBoxCursor(const char* name) {
    if (const auto cursor = LoadResCursor(QString::fromLatin1(name)))
        iCanvas->setCursor(*cursor);
    else
        iCanvas->unsetCursor();
}

void ucCanvas::SetWorkMode(int32_t Mode) {
    iCanvas->unsetCursor();
    if (Mode == ImageViewLayout::kScroll) {
        RemoveCropRectangle();
        if (view_.Scrollable()) setBoxCursor("CURSOR_HANDOVER");
    } else if (Mode == ImageViewLayout::kPickColour) {
        setBoxCursor("CURSOR_PICKCOLOR");
    }
    view_.WorkMode = Mode;
}

// Points beside the box give coordinates below 0 or beyond its size: with the box at (30, 20),
// control point (10, 50) becomes (-20, 30).
QPointF ucCanvas::toBox(const QPointF& controlPoint) const {
    return controlPoint - QPointF(iCanvas->geometry().topLeft());
}

void ucCanvas::mousePressEvent(QMouseEvent* e) {
    const QPointF at = toBox(e->position());
    iCanvas_MouseDown(platform::ButtonValueOf(e->button()), platform::ShiftValueOf(e->modifiers()), at.x(), at.y());
}

void ucCanvas::mouseMoveEvent(QMouseEvent* e) {
    const QPointF at = toBox(e->position());
    iCanvas_MouseMove(platform::ButtonValueOf(e->buttons()), platform::ShiftValueOf(e->modifiers()), at.x(), at.y());
}

void ucCanvas::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF at = toBox(e->position());
    iCanvas_MouseUp(platform::ButtonValueOf(e->button()), platform::ShiftValueOf(e->modifiers()), at.x(), at.y());
}

// The signal goes out even without a bitmap. The menu's popup returns at once, so MouseDown is
// emitted while the menu is still open.
void ucCanvas::iCanvas_MouseDown(int Button, int Shift, double x, double y) {
    if (DIB.hDIB()) {
        if (view_.WorkMode == ImageViewLayout::kScroll && view_.Scrollable()) setBoxCursor("CURSOR_HANDCATCH");
        if (Button == platform::vbRightButton && view_.Frame.IsPointInFrame(view_.ToImageX(x), view_.ToImageY(y)))
            mnuCropTop->popup(iCanvas->mapToGlobal(QPointF(x, y).toPoint()));
        if (Button == platform::vbLeftButton && view_.WorkMode == ImageViewLayout::kCropSelect) {
            // The frame starts afresh with the bitmap's current size before Press records the new
            // drag.
            view_.Frame.Init(0, 0, DIB.Width(), DIB.Height());
            Repaint();
        }
        view_.Press(Button == platform::vbLeftButton, x, y);
    }
    emit MouseDown(Button, Shift, view_.ToImageX(x), view_.ToImageY(y));
}

void ucCanvas::iCanvas_MouseMove(int Button, int Shift, double x, double y) {
    if (view_.Dragging) {
        if (view_.WorkMode == ImageViewLayout::kScroll) {
            if (view_.DragScroll(x, y)) {
                Repaint();
                emit Scroll();
            }
        } else if (view_.WorkMode == ImageViewLayout::kCropSelect) {
            // The band is drawn by paintEvent over screen_, so a crop drag needs only an update,
            // not a new rendering.
            view_.DragFrame(x, y);
            iCanvas->update();
        }
    }
    emit MouseMove(Button, Shift, view_.ToImageX(x), view_.ToImageY(y));
}

void ucCanvas::iCanvas_MouseUp(int Button, int Shift, double x, double y) {
    if (view_.WorkMode == ImageViewLayout::kScroll && view_.Scrollable()) setBoxCursor("CURSOR_HANDOVER");
    if (view_.Release()) {
        view_.Frame.Crop();
        // The picture in boxBits_ is still current, so the frame is painted onto it without
        // stretching again. If it is stale, the next renderBox paints the frame anyway.
        if (boxDC_ && !stale_) {
            view_.Frame.PaintToDC(boxDC_.get(), view_.FrameOffsetX(), view_.FrameOffsetY());
            publish();
        }
    }
    iCanvas->update();
    emit MouseUp(Button, Shift, view_.ToImageX(x), view_.ToImageY(y));
}

// Qt sends a double click in place of the second press, so it is handled as a left press at the
// last known position.
void ucCanvas::iCanvas_DblClick() { iCanvas_MouseDown(platform::vbLeftButton, 0, view_.LastMouseX, view_.LastMouseY); }

void ucCanvas::iCanvas_KeyDown(int KeyCode, int Shift) {
    if (!view_.Dragging) emit KeyDown(KeyCode, Shift);
}

// Right and bottom are exclusive: a frame from 10 to 50 gives a block 40 wide. False means no
// bitmap, an empty frame or a block that could not be created.
bool ucCanvas::copyFramedBlock(cDIB& block) const {
    if (!DIB.hDIB() || view_.Frame.IsFrameEmpty()) return false;
    const RECT r = view_.Frame.FrameRect();
    if (!block.Create(r.right - r.left, r.bottom - r.top)) return false;
    block.LoadBlt(DIB.hDC(), r.left, r.top);
    return true;
}

void ucCanvas::mnuCrop_Click(int Index) {
    cDIB block;
    switch (Index) {
    case 0:
        // The framed part is saved in block first, because creating DIB anew replaces the picture
        // it comes from.
        if (!copyFramedBlock(block) || !DIB.Create(block.Width(), block.Height())) return;
        DIB.LoadBlt(block.hDC(), 0, 0);
        // The frame belongs to the old picture, so it goes before Resize lays out and renders the
        // new one. Crop is emitted last, when picture and layout agree.
        view_.Frame.Clear();
        Resize();
        Repaint();
        emit Crop();
        break;
    case 1:
        if (copyFramedBlock(block)) block.CopyToClipboard();
        break;
    case 3:
        RemoveCropRectangle();
        Repaint();
        break;
    default: break;
    }
}

}  // namespace imaging
