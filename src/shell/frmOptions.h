#pragma once
#include "shell/StartScreen.h"

namespace shell {

// The older start screen: a child of the main window that is loaded (by
// File > Open Recent) but never shown. It keeps its own recent-projects
// bar with a second bar of links.
class frmOptions : public StartScreen {
    Q_OBJECT
public:
    frmOptions();
    bool ShowsWhenLoaded() const override { return false; }
    void Form_Load() override;

    void UnInitialize() {}
    // Builds the "Existing Projects" bar and the "Others" bar.
    void AddItem();
    void ApplyThemeOptions();
    void LoadSkinOptions();
};

}  // namespace shell
