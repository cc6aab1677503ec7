#pragma once
#include "platform/forms/Form.h"
#include "platform/tooltip/CBalloonToolTip.h"

#include <QFrame>
#include <QLineEdit>
#include <QTimer>
#include <memory>

class QLabel;

namespace import {

// The small prompt for an Access database's password: Enter opens the file
// chosen before (gMdbFileForPassword) with the typed password, Esc goes
// back to the start screen. Its red frame blinks while it is open; a
// balloon on the box gives the hint, or the warning after a wrong password.
// It wears the theme's panel colour, as the other small prompts do.
class frmPass : public platform::Form {
    Q_OBJECT
public:
    frmPass();
    void Form_Load() override;

    QLineEdit* txtPass = nullptr;  // the password, masked; "Enter" (selected) until typed over or clicked
    QLabel* Label1 = nullptr;      // "Insert Password and Press Enter or, Esc to Return"
    QFrame* Shape1 = nullptr;      // the red frame that blinks
    QTimer Timer1;                 // blinks Shape1

    // The theme's panel and text colours, as the other small prompts have.
    void ApplyThemePass();
    void Timer1_Timer();
    void txtPass_MouseDown(Qt::MouseButton button);
    void txtPass_KeyDown(int keyCode);

    // The hints on the password box (shown when the pointer rests on it).
    void ShowPasswordTip(bool show);
    void ShowWrongPasswordTip(bool show);
    platform::CBalloonToolTip* PasswordTip() const { return passwordTip_.get(); }
    platform::CBalloonToolTip* WrongPasswordTip() const { return wrongPasswordTip_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<platform::CBalloonToolTip> passwordTip_;
    std::unique_ptr<platform::CBalloonToolTip> wrongPasswordTip_;
};

// Shows the prompt anew over the main window (its load picks its hint).
void ShowPasswordPrompt();

}  // namespace import
