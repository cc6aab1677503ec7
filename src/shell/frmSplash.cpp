/*
 * Builds a frameless window with one picture, then colors its background and centres it when it
 * loads.
 */
#include "shell/frmSplash.h"

#include "platform/drawing/Colors.h"
#include "platform/geometry/Units.h"
#include "shell/WindowRoutines.h"
#include "state/Skins.h"
#include "state/Theme.h"

namespace shell {

using platform::units::TwipsToPixels;

frmSplash::frmSplash() {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    SetWidth(7500);
    SetHeight(4995);
    Picture1 = new platform::ImageControl(this);
    Picture1->move(TwipsToPixels(480), TwipsToPixels(600));
    Picture1->SetPicture(state::SkinPicture(QStringLiteral("zentro")));
}

void frmSplash::Form_Load() {
    // The color is read at load, not in the constructor, so a theme set between the two still
    // shows.
    ApplyThemeSplash();
    CentreOnScreen(*this);
}

void frmSplash::ApplyThemeSplash() { platform::SetBackColor(this, state::gThemeBackColor); }

}  // namespace shell
