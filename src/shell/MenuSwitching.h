#pragma once
#include "state/MenuLists.h"

namespace shell {

// Applies a list to the main window's menu items (loading the window when
// it is not loaded).
void ApplyMenuList(const state::MenuList& list);

// Disables the project menus (on the way back to the start screen).
void DisableProjectMenus();

}  // namespace shell
