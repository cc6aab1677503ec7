#pragma once
#include "platform/forms/FormRegistry.h"

#include <QString>
#include <functional>

class QWidget;

// Small routines many windows share: placement, the please-wait window,
// the user guide, the start screen's buttons and the road back to the start
// screen.
namespace shell {

// Places the window a little above the middle of the parent (the screen
// when none is given) and shows it; modal when the modal number is odd.
void ShowCentered(platform::Form& window, QWidget* parent = nullptr, int modal = 0);
// Moves a top-level window to the exact middle of the screen.
void CentreOnScreen(platform::Form& window);
// Loads a window (`load` gives it) and shows it centred over the main
// window; ShowWindowCentered<frmX>() for a window by its type.
void ShowWindowCentered(const std::function<platform::Form&()>& load);
template <typename Window>
void ShowWindowCentered() {
    ShowWindowCentered([]() -> platform::Form& { return platform::Load<Window>(false); });
}
// The placement arithmetic of ShowCentered, in twips.
struct Placement {
    int left;
    double top;
};
Placement CentredPlacement(double parentWidth, double parentHeight, double width, double height);

// Centres a picture box over the parent (the screen by default) and shows it.
void CenterPicture(QWidget& picture, QWidget* parent = nullptr);

// The please-wait window with the text, centred over the main window or
// where it stands.
void ShowPleaseWait(const QString& text, bool centred);
// The login panes' "Please Wait....", centred; the template replay's
// "Importing Settings Please Wait.....".
void ShowPleaseWait();
void ShowImportProgress();
void OpenUserGuide();
// The product's web page in the desktop's browser.
void OpenProductPage();
QString UserGuidePath();

void HideStartButtons();
void ShowStartButtons();

// Back to the start screen: the main window hidden, the store cleared, the
// project menus disabled. Callers unload their own step windows first.
void ReturnToStartScreen();

}  // namespace shell
