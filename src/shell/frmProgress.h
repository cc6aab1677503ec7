#pragma once
#include "platform/forms/Form.h"
#include "platform/forms/NativeWindowLoss.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <optional>

namespace shell {

// The please-wait window: a small borderless window over the main window
// with one label that its caller sets, unloaded by the caller when done.
// While work that can be stopped runs (a query, a file read), it is taller,
// shows a Cancel button below the label and is modal: the window system
// gives the user's input to it alone, and Cancel, Escape, its own close or
// its window destroyed by another program stop the work.
class frmProgress : public platform::Form {
    Q_OBJECT
public:
    frmProgress();
    // A window of its own (the window system's modality is a window's), kept
    // above the window it is shown over.
    bool IsMdiChild() const override { return false; }
    bool ShowsWhenLoaded() const override { return true; }
    void Form_Load() override;
    void SetText(const QString& text);
    void ApplyThemeProgress();
    // Work that can be stopped has begun: the window taller with its Cancel
    // button, focused, centred over `over` (the main window, or the start
    // screen while the main window is out of sight) and modal.
    void BeginWaiting(QWidget& over);
    // The work has ended: Cancel hidden, the window modeless again, and
    // shown as before only when `staysShown`.
    void EndWaiting(bool staysShown);
    void cmdCancel_Click();
    // A Cancel given another way (Escape, a close box): taken while the
    // work can still be stopped here, as a press of Cancel.
    void CancelIfCancellable();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setFrameless();
    // Whether the work can still be stopped here (Cancel shown, not pressed).
    bool cancellable() const;
    // Hidden, to be shown anew (as a new native window) with another
    // modality.
    void hideForNewShow();
    // Asks for the keyboard focus again while the window waits without it.
    void keepAskingForFocus();

    // Asks for the focus again a while; a window manager may map the window
    // without it on a busy machine, or pass over a request made before the
    // window was on the screen.
    QTimer focusRequests_;
    int focusRequestsLeft_ = 0;
    // While work runs: the window destroyed from outside is a Cancel, or the
    // program would wait, deaf to input, behind a modal window no one sees.
    std::optional<platform::NativeWindowLossWatch> lossWatch_;

public:

    QLabel* lblProg = nullptr;          // the text the caller gives ("Please Wait....")
    QPushButton* cmdCancel = nullptr;   // stops a long read (shown only while one runs)
};

}  // namespace shell
