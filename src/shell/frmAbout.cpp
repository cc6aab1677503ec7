/*
 * Builds and shows a small borderless window with a logo, a text and a close button. The
 * constructor creates and places the controls; loading then applies the theme, the skin and the
 * text in that order, and later steps override colours set by earlier ones. Loading also shows the
 * window, so callers need only load it. The theme's panel colour is kept for the border, which is
 * drawn by hand.
 */
#include "shell/frmAbout.h"

#include "platform/drawing/Colors.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "shell/WindowRoutines.h"
#include "state/Skins.h"
#include "state/Theme.h"

#include <QPainter>

namespace shell {

using platform::units::TwipsToPixels;

frmAbout::frmAbout() {
    setObjectName(QStringLiteral("frmAbout"));
    SetCaption(QStringLiteral("About Zentrova"));
    // Without a system frame there is no title bar to close it by, so the picture button takes
    // that part.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    SetWidth(4230);
    SetHeight(2655);
    // The controls get this window as their Qt parent, which deletes them along with it.
    cmdClose = new platform::PictureButton(this);
    cmdClose->setGeometry(TwipsToPixels(3600), TwipsToPixels(2040), TwipsToPixels(495), TwipsToPixels(495));
    cmdClose->setCursor(Qt::PointingHandCursor);
    cmdClose->Click = [this] { cmdClose_Click(); };
    // The round button pictures are drawn on the panel colour; this window
    // is a shade lighter.
    cmdClose->SetMaskColor(0x333333);
    Image1 = new platform::ImageControl(this);
    Image1->setGeometry(TwipsToPixels(1000), TwipsToPixels(80), TwipsToPixels(2250), TwipsToPixels(900));
    Label1 = new QLabel(this);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    Label1->setFont(font);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->move(TwipsToPixels(1275), TwipsToPixels(1080));
}

QString frmAbout::AboutText() {
    return QStringLiteral("Zentrova Software\r\n Graph Plotting and Editing Software\r\nVersion 1.0\r\n"
                          "Copyright (c) 2026 Zentrova");
}

void frmAbout::ApplyThemeAbout() {
    // Stored for paintEvent, which draws the border in this colour.
    shapeColor = state::gThemePanelColor;
    platform::SetBackColor(this, 0x333333);
    platform::SetForeColor(Label1, state::gThemePanelColor);
}

void frmAbout::LoadSkinAbout() {
    state::ApplySkin(Image1, "aboutico");
    // Runs after the theme step, so this background replaces the 0x333333 set there.
    platform::SetBackColor(this, 0x3F3F3F);
    state::ApplySkin(cmdClose, "closedown", "closenorm");
}

void frmAbout::Form_Load() {
    ApplyThemeAbout();
    LoadSkinAbout();
    // Has to follow ApplyThemeAbout, which gives the label the panel colour; the text ends up
    // white.
    platform::SetForeColor(Label1, 0xFFFFFF);
    Label1->setText(AboutText());
    // The label must take its new size before it is centred, since its width enters the sum: in a
    // window 282 pixels wide, a label of 200 starts at 41.
    Label1->adjustSize();
    // Centred under the logo whatever the font measures.
    Label1->move((width() - Label1->width()) / 2, Label1->y());
    // No parent is passed, so the window is placed against the screen and not the main window.
    ShowCentered(*this);
}

void frmAbout::cmdClose_Click() { platform::FormRegistry::Instance().Unload(this); }

void frmAbout::paintEvent(QPaintEvent* event) {
    // The base class paints first, so the border lies on top of the background.
    Form::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(platform::ToQColor(shapeColor), 2));
    p.drawRect(QRectF(TwipsToPixels(15), TwipsToPixels(15), width() - 2.0, height() - 2.0));
}

}  // namespace shell
