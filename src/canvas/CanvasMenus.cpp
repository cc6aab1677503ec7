/*
 * Switches main-window menu items through the step host, with a map of kept states between caller
 * and item while the canvas's items are suspended. Suspending fills the map and turns the items
 * off, SetMenuItem then writes to the map, and resuming plays it back. The map holding entries is
 * itself the suspended flag.
 */
#include "canvas/CanvasMenus.h"

#include "state/StepHost.h"

#include <QAction>
#include <QtGlobal>
#include <map>
#include <utility>

namespace canvas {

namespace {

using state::MenuId;

constexpr MenuId kCanvasItems[] = {MenuId::EditUndo,        MenuId::EditRedo,        MenuId::EditCut,
                                   MenuId::EditCopy,        MenuId::EditPaste,       MenuId::EditFlipHorizontal,
                                   MenuId::EditFlipVertical, MenuId::EditGraph,      MenuId::EditSelectAll,
                                   MenuId::ViewToolbox,     MenuId::ViewToolOptions, MenuId::ViewButtonBar,
                                   MenuId::ViewRuler};

// The states the suspended items are to have when the canvas is back.
std::map<MenuId, bool>& suspended() {
    static std::map<MenuId, bool> states;
    return states;
}

}  // namespace

QAction* MenuAction(MenuId id) {
    QAction* action = state::Host().MenuItem(id);
    if (!action) {
        qCritical("canvas: the main window has no menu item %s", state::MenuIdName(id).data());
        Q_ASSERT_X(action, "canvas::MenuAction", state::MenuIdName(id).data());
    }
    return action;
}

void SetMenuItem(MenuId id, bool enabled) {
    // Only ids in the map are held back: a popup item, absent from kCanvasItems, is switched at
    // once even during a suspension.
    if (auto kept = suspended().find(id); kept != suspended().end()) {
        kept->second = enabled;
        return;
    }
    if (QAction* action = MenuAction(id)) action->setEnabled(enabled);
}

void SuspendCanvasItems() {
    // A second pass would read items already off and could not tell which were on before.
    if (CanvasItemsSuspended()) return;
    for (MenuId id : kCanvasItems) {
        QAction* action = MenuAction(id);
        suspended().emplace(id, action && action->isEnabled());
        if (action) action->setEnabled(false);
    }
}

void ResumeCanvasItems() {
    // Emptied first, so a SetMenuItem called while the items change reaches the item and not the
    // map.
    const std::map<MenuId, bool> states = std::exchange(suspended(), {});
    for (const auto& [id, enabled] : states)
        if (QAction* action = MenuAction(id)) action->setEnabled(enabled);
}

bool CanvasItemsSuspended() { return !suspended().empty(); }

void ForgetCanvasItemsSuspension() { suspended().clear(); }

}  // namespace canvas
