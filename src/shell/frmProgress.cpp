#include "shell/frmProgress.h"

#include "platform/drawing/Colors.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/runtime/WaitingWork.h"
#include "shell/MDImain.h"
#include "shell/WindowRoutines.h"
#include "state/Theme.h"

namespace shell {

using platform::units::TwipsToPixels;

namespace {

// Twips: the window's height without and with its Cancel button, and the
// button's place at the window's lower right.
constexpr int kHeight = 990;
constexpr int kHeightWithCancel = 1560;
constexpr int kCancelLeft = 2880;
constexpr int kCancelTop = 990;
constexpr int kCancelWidth = 1095;
constexpr int kCancelHeight = 375;

}  // namespace

frmProgress::frmProgress() {
    setObjectName(QStringLiteral("frmProgress"));
    SetCaption(QStringLiteral("Progress"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF7, 0xF7, 0xF7));
    setPalette(pal);
    setFrameless();
    SetWidth(4215);
    SetHeight(kHeight);
    lblProg = new QLabel(QStringLiteral("Generating Graph Please Wait......."), this);
    QFont font(QStringLiteral("Verdana"), 9);
    font.setBold(true);
    lblProg->setFont(font);
    lblProg->move(TwipsToPixels(360), TwipsToPixels(360));
    lblProg->adjustSize();
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(TwipsToPixels(kCancelLeft), TwipsToPixels(kCancelTop), TwipsToPixels(kCancelWidth),
                           TwipsToPixels(kCancelHeight));
    cmdCancel->hide();
    connect(cmdCancel, &QPushButton::clicked, this, &frmProgress::cmdCancel_Click);
}

void frmProgress::ShowCancel(bool shown) {
    SetHeight(shown ? kHeightWithCancel : kHeight);
    cmdCancel->setEnabled(true);
    cmdCancel->setVisible(shown);
    if (isVisible()) ShowCentered(*this, &platform::Load<MDImain>(false));
}

void frmProgress::cmdCancel_Click() {
    // Once is enough: the work stops as soon as it can.
    cmdCancel->setEnabled(false);
    platform::CancelWaitedWork();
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
