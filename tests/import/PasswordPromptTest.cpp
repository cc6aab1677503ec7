/*
 * Checks the password prompt as an import step: the state it sets on opening, the balloon tip it
 * carries and how its entry box answers mouse and keys. gRetryPassword must be set before the
 * prompt is shown, because it decides between the ordinary hint and the wrong-password warning and
 * is cleared in the process. Each test gets its form from Prompt(), which shows it and returns the
 * loaded instance.
 */
#include "import/ImportGlobals.h"
#include "import/frmPass.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "state/Globals.h"
#include "support/ProgramSandbox.h"
#include "support/DesktopDisplay.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace import;
using platform::Load;

namespace {

// An empty text types nothing but still gives the widget the focus, which the click test relies
// on.
void typeText(QWidget* widget, const QString& text) { testing_support::TypeText(*widget, text); }

// The pointer comes to rest on the widget; true once `shown` holds.
bool restOn(QWidget* widget, const std::function<bool()>& shown) {
    testing_support::MouseMove(*widget, {5, 5});
    // Polls instead of checking once, because the tip appears only after its delay; the result is
    // false if the condition never holds within the limit.
    return testing_support::SettleUntil(shown, 5000);
}

}  // namespace

class PasswordPrompt : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        shell::StartProgram(QString());
    }
    frmPass& Prompt() {
        ShowPasswordPrompt();
        // Deferred deletes are flushed before the lookup so that a replaced prompt can go first. A
        // reference from an earlier call must not be used after a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Load<frmPass>(false);
    }
};

TEST_F(PasswordPrompt, LoadMakesItTheStepWithItsHint) {
    import::gMdbHasPassword = false;
    frmPass& prompt = Prompt();
    EXPECT_TRUE(prompt.isVisible());
    EXPECT_EQ(prompt.objectName(), QStringLiteral("frmPass"));
    EXPECT_TRUE(state::gStepPassword);
    EXPECT_FALSE(state::gStepStart);
    // The flag was set to false before the prompt opened, so true here comes from showing it.
    EXPECT_TRUE(import::gMdbHasPassword);
    EXPECT_EQ(prompt.txtPass->text(), QStringLiteral("Enter"));
    // The echo mode masks only the display; text() still returns the stored characters, which is
    // why the hint can be compared as "Enter".
    EXPECT_EQ(prompt.txtPass->echoMode(), QLineEdit::Password);

    const platform::CBalloonToolTip* tip = prompt.PasswordTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Style(), platform::kTipStyleBalloon);
    EXPECT_EQ(tip->Icon(), platform::kTipIconInfo);
    EXPECT_EQ(tip->Title(), QStringLiteral("Info..."));
    EXPECT_EQ(tip->TipText(), QStringLiteral("Enter Password to Proceed or, Esc to Return Back"));
    EXPECT_EQ(tip->VisibleTime(), 2000);
    EXPECT_EQ(tip->DelayTime(), 500);
    EXPECT_FALSE(tip->PopupOnDemand());
    EXPECT_EQ(tip->Tool(), prompt.txtPass);
    EXPECT_EQ(prompt.WrongPasswordTip(), nullptr);

    // The hint shows when the pointer rests on the box.
    ASSERT_TRUE(restOn(prompt.txtPass, [tip] { return tip->TipShown(); }));
    EXPECT_EQ(tip->TipWindow()->ShownTitle(), QStringLiteral("Info..."));
    EXPECT_TRUE(tip->TipWindow()->IsBalloon());
}

TEST_F(PasswordPrompt, AfterAWrongPasswordTheWarningShowsOnce) {
    import::gRetryPassword = true;
    // A pointer, not a reference, because it is aimed at the second prompt further down.
    frmPass* prompt = &Prompt();
    EXPECT_FALSE(import::gRetryPassword);
    // The two tips exclude each other: the one not chosen stays null.
    EXPECT_EQ(prompt->PasswordTip(), nullptr);
    const platform::CBalloonToolTip* warning = prompt->WrongPasswordTip();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->Icon(), platform::kTipIconWarning);
    EXPECT_EQ(warning->Title(), QStringLiteral("Warning."));
    EXPECT_EQ(warning->TipText(), QStringLiteral("Wrong Password"));
    EXPECT_EQ(warning->VisibleTime(), 5000);

    prompt = &Prompt();  // the one after that: the hint again
    EXPECT_NE(prompt->PasswordTip(), nullptr);
    EXPECT_EQ(prompt->WrongPasswordTip(), nullptr);
}

TEST_F(PasswordPrompt, ClickEmptiesTheBoxAndTheFrameKeepsBlinking) {
    frmPass& prompt = Prompt();
    EXPECT_TRUE(prompt.Timer1.isActive());
    // The interval is in milliseconds, so the frame changes four times a second and a full blink
    // takes half a second.
    EXPECT_EQ(prompt.Timer1.interval(), 250);
    // Keys typed with the caret put behind "Enter" add to it; a click
    // empties the box, whatever it holds. (Taking the focus selects the
    // hint, so the box has it before the caret is put there.)
    typeText(prompt.txtPass, QString());
    // Moving the caret drops the selection, so the selection must have happened first. If it came
    // later, "abc" would replace the hint instead of giving "Enterabc".
    ASSERT_TRUE(testing_support::SettleUntil([&prompt] { return prompt.txtPass->hasSelectedText(); }));
    prompt.txtPass->setCursorPosition(5);
    typeText(prompt.txtPass, QStringLiteral("abc"));
    EXPECT_EQ(prompt.txtPass->text(), QStringLiteral("Enterabc"));
    testing_support::ClickWithMouse(*prompt.txtPass);
    EXPECT_EQ(prompt.txtPass->text(), QString());
    typeText(prompt.txtPass, QStringLiteral("xy"));
    // A right click opens the box's own menu, which Escape puts away.
    testing_support::MousePress(*prompt.txtPass, {5, 5}, Qt::RightButton);
    testing_support::MouseRelease(*prompt.txtPass, {5, 5}, Qt::RightButton);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    // The menu has to be closed before the next left click, since an open popup would receive that
    // click instead of the box. The "xy" still there afterwards shows that a right click does not
    // empty the box.
    testing_support::PressKey(*menu, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(prompt.txtPass->text(), QStringLiteral("xy"));
    testing_support::ClickWithMouse(*prompt.txtPass);
    EXPECT_EQ(prompt.txtPass->text(), QString());

    const bool before = prompt.Shape1->isVisible();
    // Calling the handler directly avoids waiting for the timer. No events are processed between
    // the two readings, so a timer tick cannot toggle the frame back.
    prompt.Timer1_Timer();
    EXPECT_NE(prompt.Shape1->isVisible(), before);
    EXPECT_TRUE(prompt.Timer1.isActive());
}
