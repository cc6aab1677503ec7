#pragma once

// Switches a main-window menu item on or off by its name.
namespace canvas {

void SetMenuItem(const char* name, bool enabled);
bool MenuItemEnabled(const char* name);

}  // namespace canvas
