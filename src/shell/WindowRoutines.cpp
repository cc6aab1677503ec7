/*
 * Places and shows windows, and switches between the start screen and the main window. Sizes are
 * worked out in twips: parentSize converts the parent's or the screen's pixels, the arithmetic
 * runs on those, and the result goes to Form::Move in twips or back to pixels for plain widgets.
 * The please-wait variants and the template form of ShowWindowCentered all end in ShowCentered
 * when a centred place is wanted. ReturnToStartScreen combines the button, window, store and menu
 * steps in a fixed order.
 */
#include "shell/WindowRoutines.h"

#include "platform/files/ProgramFolder.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/process/ProcessService.h"
#include "shell/MDImain.h"
#include "shell/MenuSwitching.h"
#include "shell/frmOptionsNew.h"
#include "shell/frmProgress.h"
#include "state/Globals.h"
#include "state/ProgramTexts.h"
#include "state/Settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace shell {

using platform::units::PixelsToTwips;

namespace {

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Width and height of the parent in twips: the screen when there is none;
// a window's outer size, frame included.
QSizeF parentSize(QWidget* parent) {
    if (parent) {
        // A child widget has no frame of its own, so its plain size is used.
        const QSize size = parent->isWindow() ? parent->frameGeometry().size() : parent->size();
        return {double(PixelsToTwips(size.width())), double(PixelsToTwips(size.height()))};
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The fixed size stands in when Qt reports no primary screen, so the arithmetic still has
    // something to work with.
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    return {double(PixelsToTwips(size.width())), double(PixelsToTwips(size.height()))};
}

}  // namespace

// The halves are whole-number divisions, and only the top is shifted up, by 15 percent of half the
// parent's height. A 4000 by 3000 window in a 12000 by 9000 parent gets left 6000 - 2000 = 4000
// and top 0.85 * 4500 - 1500 = 2325, where the exact middle would be 3000.
Placement CentredPlacement(double parentWidth, double parentHeight, double width, double height) {
    const int pw = roundHalfEven(parentWidth), ph = roundHalfEven(parentHeight);
    const int fw = roundHalfEven(width), fh = roundHalfEven(height);
    return {pw / 2 - fw / 2, 0.85 * (ph / 2) - fh / 2};
}

void CentreOnScreen(platform::Form& window) {
    const QSizeF screen = parentSize(nullptr);
    window.Move(roundHalfEven((screen.width() - window.Width()) / 2),
                roundHalfEven((screen.height() - window.Height()) / 2));
}

void ShowCentered(platform::Form& window, QWidget* parent, int modal) {
    const platform::BusyCursor wait;
    const QSizeF size = parentSize(parent);
    const Placement at = CentredPlacement(size.width(), size.height(), window.Width(), window.Height());
    int left = at.left;
    // The cast drops the fraction of the top instead of rounding it.
    int top = static_cast<int>(at.top);
    // An MDI child keeps the position relative to its parent, and without a parent the screen's
    // own coordinates already apply.
    if (!window.IsMdiChild() && parent) {
        // A top-level window is placed in screen coordinates.
        const QPoint origin = parent->mapToGlobal(QPoint(0, 0));
        left += PixelsToTwips(origin.x());
        top += PixelsToTwips(origin.y());
    }
    window.Move(left, top);
    // Qt takes up a changed modality only when a window is shown, so this must come before Show.
    // The absolute value lets -1 count as odd like 1; 0 and 2 leave the window modeless.
    if (std::abs(modal) % 2 == 1) window.setWindowModality(Qt::ApplicationModal);
    window.Show();
}

void ShowWindowCentered(const std::function<platform::Form&()>& load) {
    const platform::BusyCursor wait;  // the window's load runs while it is being placed
    ShowCentered(load(), &platform::Load<MDImain>(false));
}

// Uses the exact middle, without the upward shift of ShowCentered. The position is relative to the
// widget that holds the picture, so that should be the given parent.
void CenterPicture(QWidget& picture, QWidget* parent) {
    const platform::BusyCursor wait;
    const QSizeF size = parentSize(parent);
    const double left = (size.width() - PixelsToTwips(picture.width())) / 2;
    const double top = (size.height() - PixelsToTwips(picture.height())) / 2;
    picture.move(platform::units::TwipsToPixels(left), platform::units::TwipsToPixels(top));
    picture.setVisible(true);
}

void ShowPleaseWait(const QString& text, bool centred) {
    frmProgress& progress = platform::Load<frmProgress>();
    if (centred) ShowCentered(progress, &platform::Load<MDImain>(false));
    progress.Show();
    // The text is set on both paths, so a please-wait window that is already up changes its
    // message.
    progress.SetText(text);
}

void ShowPleaseWait() { ShowPleaseWait(QStringLiteral("                 Please Wait....   "), true); }

void ShowImportProgress() { ShowPleaseWait(QStringLiteral("Importing Settings Please Wait....."), false); }

QString UserGuidePath() { return platform::ProgramFolder() + QStringLiteral("/docs/Zentrova2.0 UserGuide.pdf"); }

void OpenUserGuide() {
    platform::Load<frmOptionsNew>(false);  // the owner of the viewer's window
    platform::Processes().OpenDocument(UserGuidePath());
}

void OpenProductPage() { platform::Processes().OpenDocument(QString::fromLatin1(state::kProductPageAddress)); }

void HideStartButtons() {
    frmOptionsNew& start = platform::Load<frmOptionsNew>(false);
    for (QWidget* w : start.StartButtonWidgets()) w->hide();
}

// The selected-state images are hidden as well, so no button still looks chosen.
void ShowStartButtons() {
    frmOptionsNew& start = platform::Load<frmOptionsNew>(false);
    for (QWidget* w : start.StartButtonWidgets()) w->show();
    for (QWidget* w : start.SelectedButtonImages()) w->hide();
}

// Callers lose the project's settings here, so anything still needed from the store must be read
// beforehand.
void ReturnToStartScreen() {
    ShowStartButtons();
    // The main window goes out of sight in its restored state, keeping the
    // size and place the user gave it for the next project.
    MDImain& main = platform::Load<MDImain>(false);
    main.Restore();
    main.Hide();
    frmOptionsNew& start = platform::Load<frmOptionsNew>(false);
    // The start screen becomes the current step and shows its source panel before it appears, so
    // it comes up in its opening state.
    start.BecomeStep();
    start.ShowSourcePanel();
    start.Show();
    state::ClearSettings();
    DisableProjectMenus();
}

}  // namespace shell
