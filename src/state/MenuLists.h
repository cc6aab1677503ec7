#pragma once
#include "state/MenuIds.h"

#include <vector>

// The fixed enabling lists of the main window's menus: a step that takes the
// screen switches a fixed set of items (through the step host, which the
// shell implements), and nothing recomputes them later.
namespace state {

struct MenuList {
    std::vector<MenuId> on;
    std::vector<MenuId> off;
    std::vector<MenuId> checked;  // items that get a check mark
};

namespace menulists {
extern const MenuList SourceCommands;   // start screens' Access, Excel, CSV, Manual; Import > CSV
extern const MenuList OlderStartLoad;   // the older start screen's load
extern const MenuList DesignerLoad;
extern const MenuList DesignerClose;
extern const MenuList DesignerOk;       // after the hand-off to the canvas
extern const MenuList CanvasLoad;
extern const MenuList CanvasNew;        // the canvas's New and its Cancel of a floating chart
extern const MenuList PreviewLoad;
extern const MenuList PreviewRestore;   // the print preview's Close and unload
extern const MenuList AfterSave;        // a template was written
extern const MenuList ProjectMenus;     // return to the start screen
}  // namespace menulists

}  // namespace state
