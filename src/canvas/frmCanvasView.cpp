// What the main window's menus change on the page window: the inch ruler,
// the top bar, the floating objects for Edit Graph; and the page's picture
// the print preview shows.
#include "canvas/frmCanvas.h"
#include "platform/picture/ControlGeometry.h"

namespace canvas {

namespace {

// The page's top with the ruler above it, and without.
constexpr double kPageTopUnderRuler = 615;
constexpr double kPageTopWithoutRuler = 400;
// The scroll frame's top under the button bar, and moved up into its place.
constexpr double kFrameTopUnderBar = 600;
constexpr double kFrameTopWithoutBar = -240;

}  // namespace

void frmCanvas::ShowRuler(bool show) {
    hScale->setVisible(show);
    platform::SetControlTop(*MainPic, show ? kPageTopUnderRuler : kPageTopWithoutRuler);
}

void frmCanvas::ShowButtonBar(bool show) {
    platform::SetControlTop(*Frame3, show ? kFrameTopUnderBar : kFrameTopWithoutBar);
    Picture1->setVisible(show);
    Command1->setVisible(show);
}

void frmCanvas::HideFloatingObjects() {
    for (QWidget* floating : {static_cast<QWidget*>(picSel), static_cast<QWidget*>(picImg),
                              static_cast<QWidget*>(HoldGraph)})
        floating->hide();
}

QImage frmCanvas::PagePicture() const { return MainPic->Image(); }

}  // namespace canvas
