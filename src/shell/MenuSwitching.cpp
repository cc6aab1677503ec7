#include "shell/MenuSwitching.h"

#include "platform/forms/FormRegistry.h"
#include "shell/MDImain.h"
#include "state/MenuLists.h"

namespace shell {

void ApplyMenuList(const state::MenuList& list) {
    MDImain& main = platform::Load<MDImain>(false);
    for (const char* name : list.on) main.Item(name)->setEnabled(true);
    for (const char* name : list.off) main.Item(name)->setEnabled(false);
    for (const char* name : list.checked) main.Item(name)->setChecked(true);
}

void DisableProjectMenus() { ApplyMenuList(state::menulists::ProjectMenus); }

}  // namespace shell
