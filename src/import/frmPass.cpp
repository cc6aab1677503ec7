#include "import/frmPass.h"

#include "import/DatabaseCommands.h"
#include "import/ImportGlobals.h"
#include "import/frmImportShow.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/SelectOnFocus.h"
#include "state/Globals.h"
#include "state/StepHost.h"
#include "state/WindowLook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace import {

namespace look = state::look;

using look::Place;

namespace {

// A balloon with a title icon on the tool, shown when the pointer rests on it.
void attachTip(std::unique_ptr<platform::CBalloonToolTip>& tip, QWidget* tool, int icon, const QString& title,
               const QString& text, int visibleMs) {
    if (!tip) tip = std::make_unique<platform::CBalloonToolTip>();
    tip->SetStyle(platform::kTipStyleBalloon);
    tip->SetIcon(icon);
    tip->SetTitle(title);
    tip->SetTipText(text);
    tip->SetPopupOnDemand(false);
    tip->SetVisibleTime(visibleMs);
    tip->CreateToolTip(tool);
}

}  // namespace

frmPass::frmPass() {
    setObjectName(QStringLiteral("frmPass"));
    SetCaption(QStringLiteral("Password"));
    Move(0, 0, 3015, 975);

    txtPass = new QLineEdit(QStringLiteral("Enter"), this);
    txtPass->setEchoMode(QLineEdit::Password);
    txtPass->setFont(look::Verdana(8.25));
    txtPass->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: #404040; "
                                          "border: 1px solid #6A6A6A; padding: 0 4px; "
                                          "lineedit-password-character: 42; }"));
    Place(txtPass, 120, 120, 2775, 375);
    txtPass->installEventFilter(this);
    // Typing without a click replaces "Enter", rather than adding to it.
    platform::SelectTextOnFocus(*txtPass);

    Label1 = look::MakeLabel(QStringLiteral("Insert Password and Press Enter or, Esc to Return"), this,
                             look::TextColor(), look::Verdana(8.25));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two lines fit between the box and the frame.
    Place(Label1, 120, 480, 2775, 450);

    // The frame lies over the edges of the window, above everything.
    Shape1 = new QFrame(this);
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->setStyleSheet(QStringLiteral("QFrame { border: 3px solid #FF0000; background: transparent; }"));
    Place(Shape1, 0, 0, 3015, 975);
    Shape1->raise();

    Timer1.setInterval(250);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmPass::Form_Load() {
    ApplyThemePass();
    state::SetStep(state::Step::Password);
    gMdbHasPassword = true;
    if (gRetryPassword) {
        ShowWrongPasswordTip(true);
        gRetryPassword = false;
    } else {
        ShowPasswordTip(true);
    }
    Timer1.start();
    txtPass->setFocus();
}

void frmPass::ApplyThemePass() {
    // The other small prompts' colours: over the white record list a white
    // prompt would have no edge of its own.
    look::SetBackColor(this, look::PanelColor());
    look::SetTextColor(Label1, look::TextColor());
}

void frmPass::ShowPasswordTip(bool show) {
    if (show)
        attachTip(passwordTip_, txtPass, platform::kTipIconInfo, QStringLiteral("Info..."),
                  QStringLiteral("Enter Password to Proceed or, Esc to Return Back"), 2000);
}

void frmPass::ShowWrongPasswordTip(bool show) {
    if (show)
        attachTip(wrongPasswordTip_, txtPass, platform::kTipIconWarning, QStringLiteral("Warning."),
                  QStringLiteral("Wrong Password"), 5000);
}

void frmPass::Timer1_Timer() { Shape1->setVisible(!Shape1->isVisible()); }

void frmPass::txtPass_MouseDown(Qt::MouseButton button) {
    // Every click starts the password afresh (the first one removes "Enter").
    if (button == Qt::LeftButton) txtPass->clear();
}

void frmPass::txtPass_KeyDown(int keyCode) {
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) {
        gMdbPassword = txtPass->text();
        platform::Unload<frmPass>();
        state::SetStep(state::Step::ImportShow);
        OpenAccessWithTypedPassword(gMdbPassword);
    } else if (keyCode == Qt::Key_Escape) {
        platform::Unload<frmPass>();
        state::gSrcMdb = false;
        // Nothing of the file was read: the empty data view goes too.
        platform::Unload<frmImportShow>();
        state::Host().Close(state::StepWindow::PleaseWait);
        state::Host().ReturnToStartScreen();
    }
}

bool frmPass::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPass && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            txtPass_KeyDown(key);
            return true;
        }
    }
    if (watched == txtPass && event->type() == QEvent::MouseButtonPress)
        txtPass_MouseDown(static_cast<QMouseEvent*>(event)->button());
    return Form::eventFilter(watched, event);
}

void ShowPasswordPrompt() {
    platform::Unload<frmPass>();
    state::Host().ShowCentered(platform::Load<frmPass>(false));
}

}  // namespace import
