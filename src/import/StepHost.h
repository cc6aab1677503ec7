#pragma once
#include <QString>

namespace platform {
class Form;
}

namespace import {

// The two login panes of the start screen.
enum class LoginPane { Oracle, SqlServer };

// What the import steps ask of the windows around them: the main window,
// the start screen, the please-wait window, the designer and canvas, and
// the shared placement and return routines, gathered in one place.
class StepHost {
public:

    // Places a step window a little above the middle of the main window and
    // shows it.
    void ShowCentered(platform::Form& form);
    void MaximiseMainWindow();
    // The main window in its normal state (shown as it was).
    void RestoreMainWindow();
    void HideMainWindow();
    // Unloads the start screen.
    void CloseStartScreen();
    // Hides the start screen when it is loaded (it keeps its state).
    void HideStartScreen();
    // Loads the start screen when it is not loaded, and shows it.
    void ShowStartScreen();
    // The start screen shown with a login pane in place of the source panel
    // (the top buttons as they are).
    void ShowLoginPane(LoginPane pane);
    // Disables File > Open Existing and File > Open Recent.
    void DisableOpenMenus();
    // Hides the main window, shows the start screen, empties the settings
    // store and disables the project menus. Step windows stay as they are.
    void ReturnToStartScreen();
    // The please-wait window over the main window with the text.
    void ShowPleaseWait(const QString& text);
    // The same with the login panes' text.
    void ShowLoginPleaseWait();
    void HidePleaseWait();
    void ClosePleaseWait();
    // Unloads the graph designer (a template whose data cannot be read).
    void CloseDesigner();
    // Hides the canvas, its two tool windows and the designer (an Import
    // menu command starts a further chart).
    void HideCanvasAndDesigner();
};

StepHost& Host();

}  // namespace import
