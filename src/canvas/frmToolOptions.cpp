#include "canvas/frmToolOptions.h"

#include "canvas/CanvasLayout.h"
#include "canvas/frmCanvas.h"
#include "imaging/ucCanvas.h"
#include "platform/dialogs/DialogService.h"
#include "platform/drawing/Colors.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "state/Theme.h"

#include <QGuiApplication>
#include <QScreen>

namespace canvas {

frmToolOptions::frmToolOptions() {
    setObjectName(QStringLiteral("frmToolOptions"));
    SetCaption(QStringLiteral("Canvas Options"));
    SetWidth(4020);
    SetHeight(8055);
    setEnabled(false);
    // The check box stands in the pane's "Canvas Size" bar, which comes
    // with the pane's panels.
    chkManual = new platform::VbCheckBox(QStringLiteral("Resize Manually"), this);
    chkManual->hide();
    chkManual->Click = [this] {
        frmCanvas& canvas = platform::Load<frmCanvas>(false);
        if (chkManual->Value() == 1) canvas.stickToCanvas();
        else canvas.lowerrightM->hide();
    };
}

void frmToolOptions::Form_Load() {
    ApplyThemeToolOptions();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = platform::units::PixelsToTwips(screen ? screen->size().width() : 1024);
    Move(screenWidth - Width() - 80, 0);
    SetHeight(platform::Load<frmCanvas>(false).Height());
}

void frmToolOptions::ApplyThemeToolOptions() {
    platform::SetBackColor(this, state::gThemeBackColor);
    platform::SetBackColor(chkManual, state::gThemeTextColor);
}

void frmToolOptions::SetFormSize(double height, double width, int) {
    frmCanvas& canvas = platform::Load<frmCanvas>(false);
    // A size that is no number at all is refused like one too large.
    if (!(height < 27 && width < 23)) {
        platform::MsgBox(QStringLiteral("Overflow"), platform::vbCritical, QStringLiteral("Canvas Size Error"));
    } else {
        platform::MoveControl(*canvas.MainPic, platform::ControlLeft(*canvas.MainPic),
                              platform::ControlTop(*canvas.MainPic), platform::units::InchesToTwips(width),
                              platform::units::InchesToTwips(height));
        canvas.HScroll1->setVisible(platform::ControlWidth(*canvas.MainPic) > platform::ControlWidth(*canvas.Frame3));
        // The hidden image view that carries the page to the image export.
        platform::MoveControl(*canvas.Canvas, platform::ControlLeft(*canvas.Canvas), platform::ControlTop(*canvas.Canvas),
                              platform::units::InchesToTwips(width), platform::units::InchesToTwips(height));
        canvas.Canvas->Resize();
    }
    if (chkManual->Value() == 1) canvas.stickToCanvas();
}

void frmToolOptions::SetScrollMax1(double width, double height) {
    frmCanvas& canvas = platform::Load<frmCanvas>(false);
    // A page under four inches would give a negative maximum: the bar then
    // has nothing to scroll.
    canvas.VScroll1->setMaximum(std::max(0, ScrollMaximumForInches(height)));
    canvas.HScroll1->setMaximum(std::max(0, ScrollMaximumForInches(width)));
    canvas.VScroll1->setValue(0);
    canvas.HScroll1->setValue(0);
}

}  // namespace canvas
