#include "state/MenuLists.h"

namespace state::menulists {

const MenuList SourceCommands{{}, {"mnuFileOpen", "mnuFileRecent"}, {}};
const MenuList OlderStartLoad{{"mnuFileOpen", "mnuFileRecent"}, {"mnuFileSave", "mnuFileSaveAs", "mnuFilePrint"}, {}};
const MenuList DesignerLoad{{}, {"mnuFileRecent", "mnuFileSaveAs", "mnuFilePrint"}, {}};
const MenuList DesignerClose{{"mnuFileOpen", "mnuFileRecent"}, {"mnuFileSave", "mnuFileSaveAs", "mnuFilePrint"}, {}};
const MenuList DesignerOk{{"mnuFileSave", "mnuFileNew", "mnuFileExport", "mnuEdit", "mnuView", "mnuFilePrev",
                           "mnuFilePrint", "mnuFileImport"},
                          {},
                          {}};
const MenuList CanvasLoad{{"mnuFileOpen", "mnuFileRecent"}, {}, {"mnuViewHori", "mnuViewPane", "mnuViewProp", "mnuViewTool"}};
const MenuList CanvasNew{{},
                         {"mnuView", "mnuEdit", "mnuFileNew", "mnuFileExport", "mnuFileImport", "mnuFileOpen",
                          "mnuFilePrev"},
                         {}};
const MenuList PreviewLoad{{},
                           {"mnuEdit", "mnuView", "mnuFileExit", "mnuFileOpen", "mnuFileRecent", "mnuFileSave",
                            "mnuFileSaveAs", "mnuFilePrev", "mnuFileImport", "mnuFileExport", "mnuFileNew"},
                           {}};
const MenuList PreviewRestore{{"mnuView", "mnuEdit", "mnuFileNew", "mnuFileExport", "mnuFileImport", "mnuFileOpen",
                               "mnuFileRecent", "mnuFilePrev", "mnuFileExit", "mnuFileSave"},
                              {},
                              {}};
const MenuList AfterSave{{"mnuFileSaveAs"}, {"mnuFileSave"}, {}};
const MenuList ProjectMenus{{},
                            {"mnuFileImport", "mnuFileSave", "mnuFileSaveAs", "mnuFileExport", "mnuFilePrev",
                             "mnuFilePrint", "mnuEdit", "mnuView", "mnuPopup"},
                            {}};

}  // namespace state::menulists
