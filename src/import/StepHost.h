#pragma once

namespace platform {
class Form;
}

namespace import {

// What the import steps ask of the windows around them: the main window,
// the start screen, the designer and canvas, and the shared placement and
// return routines. The shell installs its own host (SetStepHost); until it
// does, this class's own members do the least each step needs with the
// windows that exist.
class StepHost {
public:
    virtual ~StepHost() = default;

    // Places a step window a little above the middle of the main window and
    // shows it.
    virtual void ShowCentered(platform::Form& form);
    virtual void MaximiseMainWindow();
    // Unloads the start screen.
    virtual void CloseStartScreen();
    // Disables File > Open Existing and File > Open Recent.
    virtual void DisableOpenMenus();
    // Hides the main window, shows the start screen, empties the settings
    // store and disables the project menus. Step windows stay as they are.
    virtual void ReturnToStartScreen();
    // Unloads the graph designer (a template whose data cannot be read).
    virtual void CloseDesigner();
    // Hides the canvas, its two tool windows and the designer (an Import
    // menu command starts a further chart).
    virtual void HideCanvasAndDesigner();
};

StepHost& Host();
// Installs the shell's host (not owned); nullptr goes back to the built-in one.
void SetStepHost(StepHost* host);

}  // namespace import
