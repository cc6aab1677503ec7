#pragma once

namespace platform {
class Form;
}

namespace import {

// What the import steps ask of the windows around them: the main window,
// the start screen, the designer and canvas, and the shared placement and
// return routines, gathered in one place.
class StepHost {
public:

    // Places a step window a little above the middle of the main window and
    // shows it.
    void ShowCentered(platform::Form& form);
    void MaximiseMainWindow();
    // Unloads the start screen.
    void CloseStartScreen();
    // Disables File > Open Existing and File > Open Recent.
    void DisableOpenMenus();
    // Hides the main window, shows the start screen, empties the settings
    // store and disables the project menus. Step windows stay as they are.
    void ReturnToStartScreen();
    // Unloads the graph designer (a template whose data cannot be read).
    void CloseDesigner();
    // Hides the canvas, its two tool windows and the designer (an Import
    // menu command starts a further chart).
    void HideCanvasAndDesigner();
};

StepHost& Host();

}  // namespace import
