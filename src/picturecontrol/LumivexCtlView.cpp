// The view engine's widgets: the view shown at natural size or zoomed, the
// bars, the corner box, and the bars' notifications.
#include "picturecontrol/LumivexCtl.h"

#include <cmath>

namespace lumivex {

namespace {

QRect Whole(const Box& box) {
    return QRect(Nearest(box.left), Nearest(box.top), Nearest(box.width), Nearest(box.height));
}

}  // namespace

void LumivexCtl::ResetView() {
    picView->show();
    picView->Surface().Cls();
    picView->SetPicture(picBuffer);
    // Our widgets take their sizes at once, so the engine's two passes do
    // what waiting for the window system's resizes did.
    engine_.ResetView(picView->width(), picView->height());
    showLayout();
}

void LumivexCtl::ApplyZoom() {
    if (m_FilePath.isEmpty() || picBuffer.isNull()) return;
    picView->setUpdatesEnabled(false);
    const double width = m_Zoom / 100 * m_OrigWidth, height = m_Zoom / 100 * m_OrigHeight;
    const auto takes = [](double length) { return std::isfinite(length) && length >= 0; };
    const double newWidth = takes(width) ? static_cast<float>(width) : engine_.view.width;
    const double newHeight = takes(height) ? static_cast<float>(height) : engine_.view.height;
    // A size the view cannot take is refused whole: the picture is drawn
    // again at the size the view keeps.
    const auto fits = [](double length) { return length <= ViewSurface::kMaxSide; };
    if (fits(newWidth) && fits(newHeight) &&
        picView->ShowStretched(picBuffer, QSize(Nearest(newWidth), Nearest(newHeight)))) {
        engine_.SizeView(newWidth, newHeight);
    } else {
        engine_.UpdateScrollBars();
        picView->ShowStretched(picBuffer, QSize(Nearest(engine_.view.width), Nearest(engine_.view.height)));
    }
    showLayout();
    picView->setUpdatesEnabled(true);
    picView->Changed();
}

void LumivexCtl::picMain_Resize() {
    engine_.SetViewportSize(picMain->width(), picMain->height());
    engine_.ViewportResized();
    showLayout();
}

void LumivexCtl::hscPicture_Change(int qtValue) {
    if (!engine_.SetValue(ViewEngine::Direction::Horizontal, -qtValue)) return;
    showLayout();
}

void LumivexCtl::vscPicture_Change(int qtValue) {
    if (!engine_.SetValue(ViewEngine::Direction::Vertical, -qtValue)) return;
    showLayout();
}

void LumivexCtl::showBar(QScrollBar* bar, const ScrollBar& state) {
    // Our bars run from 0 down to a negative maximum; Qt's run upwards, so
    // they show the negated values (the thumb at the start is 0 either way).
    const QSignalBlocker quiet(bar);
    bar->setRange(std::min(-state.min, -state.max), std::max(-state.min, -state.max));
    bar->setValue(-state.value);
    bar->setGeometry(Whole(state));
    bar->setVisible(state.visible);
}

void LumivexCtl::showLayout() {
    picView->move(Nearest(engine_.view.left), Nearest(engine_.view.top));
    showBar(hscPicture, engine_.hbar);
    showBar(vscPicture, engine_.vbar);
    picTemp->setGeometry(Whole(engine_.corner));
    picTemp->setVisible(engine_.corner.visible);
}

}  // namespace lumivex
