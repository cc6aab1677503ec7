/*
 * Defines the menu lists that windows apply when their state changes, each as three groups of menu
 * ids. A group is known only by its position, so moving an id to other braces changes what happens
 * to it. Within a list no id stands in two groups.
 */
#include "state/MenuLists.h"

namespace state::menulists {

const MenuList SourceCommands{{}, {MenuId::FileOpen, MenuId::FileRecent}, {}};
const MenuList OlderStartLoad{
    {MenuId::FileOpen, MenuId::FileRecent}, {MenuId::FileSave, MenuId::FileSaveAs, MenuId::FilePrint}, {}};
const MenuList DesignerLoad{{}, {MenuId::FileRecent, MenuId::FileSaveAs, MenuId::FilePrint}, {}};
// Holds the same ids as OlderStartLoad, but as a separate list: a change to one does not reach the
// other.
const MenuList DesignerClose{
    {MenuId::FileOpen, MenuId::FileRecent}, {MenuId::FileSave, MenuId::FileSaveAs, MenuId::FilePrint}, {}};
const MenuList DesignerOk{{MenuId::FileSave, MenuId::FileNew, MenuId::FileExport, MenuId::Edit, MenuId::View,
                           MenuId::FilePrev, MenuId::FilePrint, MenuId::FileImport},
                          {},
                          {}};
// The only list here that fills the third group.
const MenuList CanvasLoad{{MenuId::FileOpen, MenuId::FileRecent},
                          {},
                          {MenuId::ViewRuler, MenuId::ViewButtonBar, MenuId::ViewToolOptions, MenuId::ViewToolbox}};
const MenuList CanvasNew{{},
                         {MenuId::View, MenuId::Edit, MenuId::FileNew, MenuId::FileExport, MenuId::FileImport,
                          MenuId::FileOpen, MenuId::FilePrev},
                         {}};
const MenuList PreviewLoad{
    {},
    {MenuId::Edit, MenuId::View, MenuId::FileExit, MenuId::FileOpen, MenuId::FileRecent, MenuId::FileSave,
     MenuId::FileSaveAs, MenuId::FilePrev, MenuId::FileImport, MenuId::FileExport, MenuId::FileNew},
    {}};
// Moves ten of PreviewLoad's ids from the second group to the first; FileSaveAs is not among them.
const MenuList PreviewRestore{
    {MenuId::View, MenuId::Edit, MenuId::FileNew, MenuId::FileExport, MenuId::FileImport, MenuId::FileOpen,
     MenuId::FileRecent, MenuId::FilePrev, MenuId::FileExit, MenuId::FileSave},
    {},
    {}};
const MenuList AfterSave{{MenuId::FileSaveAs}, {MenuId::FileSave}, {}};
// FileNew, FileOpen, FileRecent and FileExit are not listed here.
const MenuList ProjectMenus{{},
                            {MenuId::FileImport, MenuId::FileSave, MenuId::FileSaveAs, MenuId::FileExport,
                             MenuId::FilePrev, MenuId::FilePrint, MenuId::Edit, MenuId::View, MenuId::Popup},
                            {}};

}  // namespace state::menulists
