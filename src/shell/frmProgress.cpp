#include "shell/frmProgress.h"

#include "platform/drawing/Colors.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/runtime/WaitingWork.h"
#include "shell/MDImain.h"
#include "shell/WindowRoutines.h"
#include "state/Theme.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindow>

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
    // Borderless, out of the task bar, kept above the window it is shown over.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    connect(&focusRequests_, &QTimer::timeout, this, [this] { keepAskingForFocus(); });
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

void frmProgress::BeginWaiting(QWidget& over) {
    SetHeight(kHeightWithCancel);
    cmdCancel->setEnabled(true);
    cmdCancel->show();
    // A window's modality takes effect as it is shown: shown anew.
    hideForNewShow();
    setWindowModality(Qt::ApplicationModal);
    winId();
    lossWatch_.emplace(*this, [this] { CancelIfCancellable(); });
    windowHandle()->setTransientParent(over.window()->windowHandle());
    ShowCentered(*this, &over);
    raise();
    activateWindow();
    cmdCancel->setFocus(Qt::OtherFocusReason);
    focusRequestsLeft_ = 20;
    focusRequests_.start(100);
}

void frmProgress::keepAskingForFocus() {
    if (!isVisible() || !cancellable() || isActiveWindow() || --focusRequestsLeft_ < 0) {
        focusRequests_.stop();
        return;
    }
    raise();
    activateWindow();
}

void frmProgress::EndWaiting(bool staysShown) {
    lossWatch_.reset();
    focusRequests_.stop();
    cmdCancel->hide();
    SetHeight(kHeight);
    hideForNewShow();
    setWindowModality(Qt::NonModal);
    if (staysShown) Show();
}

void frmProgress::cmdCancel_Click() {
    // Once is enough: the work stops as soon as it can.
    cmdCancel->setEnabled(false);
    platform::CancelWaitedWork();
}

void frmProgress::hideForNewShow() {
    hide();
    // The next show maps a new native window. Mapped again at once, the one
    // just unmapped races the window manager, which may still be letting go
    // of it: the window can stay off the screen, or the late word of its
    // unmap leaves the program believing it unseen (never painted, no
    // input) while it shows.
    if (testAttribute(Qt::WA_WState_Created)) destroy();
}

bool frmProgress::cancellable() const { return cmdCancel->isVisible() && cmdCancel->isEnabled(); }

void frmProgress::CancelIfCancellable() {
    if (cancellable()) cmdCancel_Click();
}

void frmProgress::keyPressEvent(QKeyEvent* event) {
    // Escape is Cancel, as in every dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && cancellable()) {
        cmdCancel_Click();
        return;
    }
    Form::keyPressEvent(event);
}

void frmProgress::closeEvent(QCloseEvent* event) {
    // While work runs the window stays until the work has ended: its close
    // is a Cancel.
    if (cmdCancel->isVisible()) {
        event->ignore();
        CancelIfCancellable();
        return;
    }
    Form::closeEvent(event);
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
