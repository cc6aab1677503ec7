/*
 * Enables, disables and checks main-window menu items from lists of ids, passing over ids that
 * have no item.
 */
#include "shell/MenuSwitching.h"

#include "platform/forms/FormRegistry.h"
#include "shell/MDImain.h"
#include "state/MenuLists.h"

namespace shell {

void ApplyMenuList(const state::MenuList& list) {
    MDImain& main = platform::Load<MDImain>(false);
    for (state::MenuId id : list.on)
        if (QAction* item = main.Item(id)) item->setEnabled(true);
    // Runs after the enabling loop, so an id in both lists ends disabled.
    for (state::MenuId id : list.off)
        if (QAction* item = main.Item(id)) item->setEnabled(false);
    for (state::MenuId id : list.checked)
        if (QAction* item = main.Item(id)) item->setChecked(true);
}

void DisableProjectMenus() { ApplyMenuList(state::menulists::ProjectMenus); }

}  // namespace shell
