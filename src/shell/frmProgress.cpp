#include "shell/frmProgress.h"

#include "platform/drawing/Colors.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "shell/MDImain.h"
#include "shell/WindowRoutines.h"
#include "state/Theme.h"

namespace shell {

using platform::units::TwipsToPixels;

frmProgress::frmProgress() {
    setObjectName(QStringLiteral("frmProgress"));
    SetCaption(QStringLiteral("Progress"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF7, 0xF7, 0xF7));
    setPalette(pal);
    setFrameless();
    SetWidth(4215);
    SetHeight(990);
    lblProg = new QLabel(QStringLiteral("Generating Graph Please Wait......."), this);
    QFont font(QStringLiteral("Verdana"), 9);
    font.setBold(true);
    lblProg->setFont(font);
    lblProg->move(TwipsToPixels(360), TwipsToPixels(360));
    lblProg->adjustSize();
}

void frmProgress::setFrameless() {
    setStyleSheet(QStringLiteral("shell--frmProgress { border: 1px solid #8c8c8c; }"));
}

void frmProgress::Form_Load() {
    ShowCentered(*this, &platform::Load<MDImain>(false));
    ApplyThemeProgress();
}

void frmProgress::ApplyThemeProgress() {
    platform::SetBackColor(this, state::gThemePanelColor);
    platform::SetForeColor(lblProg, state::gThemeTextColor);
}

void frmProgress::SetText(const QString& text) {
    lblProg->setText(text);
    lblProg->adjustSize();
}

}  // namespace shell
