/*
 * Switches the Edit and context menu items that act on a selection, and ties that switching to the
 * state's signal, so code that changes the selection only has to announce it.
 */
#include "canvas/SelectionMenus.h"

#include "canvas/CanvasMenus.h"
#include "canvas/ToolSelectionState.h"

#include <QObject>

namespace canvas {

using state::MenuId;

void SwitchSelectionItems(bool selected) {
    // The orders are the ones the items have always been switched in.
    if (selected) {
        for (MenuId item : {MenuId::EditCut, MenuId::EditCopy, MenuId::PopupCut, MenuId::PopupCopy,
                            MenuId::PopupFlipHorizontal, MenuId::PopupFlipVertical, MenuId::EditFlipHorizontal,
                            MenuId::EditFlipVertical})
            SetMenuItem(item, true);
        return;
    }
    for (MenuId item : {MenuId::EditCut, MenuId::EditCopy, MenuId::EditPaste, MenuId::EditFlipHorizontal,
                        MenuId::EditFlipVertical, MenuId::PopupCut, MenuId::PopupCopy, MenuId::PopupPaste,
                        MenuId::PopupFlipHorizontal, MenuId::PopupFlipVertical})
        SetMenuItem(item, false);
}

void FollowSelectionInMenus(ToolSelectionState& state) {
    // The state is both sender and context, so the connection lasts as long as it does. A second
    // call would connect again and switch the items twice per signal.
    QObject::connect(&state, &ToolSelectionState::selectionChanged, &state, &SwitchSelectionItems);
}

}  // namespace canvas
