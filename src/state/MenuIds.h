#pragma once
#include <array>
#include <string_view>

// Every main-window menu item (and menu) a step below the shell switches or
// listens to, as a typed id: a misspelt item no longer compiles. The shell
// maps each id to its action through the action's object name below; a test
// checks that the main window has every one.
namespace state {

enum class MenuId {
    // File.
    FileNew,
    FileOpen,
    FileRecent,
    FileImport,
    FileSave,
    FileSaveAs,
    FileExport,
    FilePrev,
    FilePrint,
    FileExit,
    // The menus themselves (their menu actions): Edit, View and the context menu.
    Edit,
    View,
    Popup,
    // Edit.
    EditUndo,
    EditRedo,
    EditCut,
    EditCopy,
    EditPaste,
    EditFlipHorizontal,
    EditFlipVertical,
    EditGraph,
    EditSelectAll,
    // View.
    ViewToolbox,
    ViewToolOptions,
    ViewButtonBar,
    ViewRuler,
    // The page's context menu.
    PopupCut,
    PopupCopy,
    PopupPaste,
    PopupFlipHorizontal,
    PopupFlipVertical,
    PopupExportImageAs,
    PopupExportPdf,
};

// The object name of the main window's action for an id.
constexpr std::string_view MenuIdName(MenuId id) {
    switch (id) {
    case MenuId::FileNew: return "mnuFileNew";
    case MenuId::FileOpen: return "mnuFileOpen";
    case MenuId::FileRecent: return "mnuFileRecent";
    case MenuId::FileImport: return "mnuFileImport";
    case MenuId::FileSave: return "mnuFileSave";
    case MenuId::FileSaveAs: return "mnuFileSaveAs";
    case MenuId::FileExport: return "mnuFileExport";
    case MenuId::FilePrev: return "mnuFilePrev";
    case MenuId::FilePrint: return "mnuFilePrint";
    case MenuId::FileExit: return "mnuFileExit";
    case MenuId::Edit: return "mnuEdit";
    case MenuId::View: return "mnuView";
    case MenuId::Popup: return "mnuPopup";
    case MenuId::EditUndo: return "mnuEditUndo";
    case MenuId::EditRedo: return "mnuEditRedo";
    case MenuId::EditCut: return "mnuEditCut";
    case MenuId::EditCopy: return "mnuEditCopy";
    case MenuId::EditPaste: return "mnuEditPaste";
    case MenuId::EditFlipHorizontal: return "mnuEditFIH";
    case MenuId::EditFlipVertical: return "mnuEditFIV";
    case MenuId::EditGraph: return "mnuEditGraph";
    case MenuId::EditSelectAll: return "mnuEditSelAll";
    case MenuId::ViewToolbox: return "mnuViewTool";
    case MenuId::ViewToolOptions: return "mnuViewProp";
    case MenuId::ViewButtonBar: return "mnuViewPane";
    case MenuId::ViewRuler: return "mnuViewHori";
    case MenuId::PopupCut: return "popCut";
    case MenuId::PopupCopy: return "popCopy";
    case MenuId::PopupPaste: return "popPaste";
    case MenuId::PopupFlipHorizontal: return "popFIH";
    case MenuId::PopupFlipVertical: return "popFIV";
    case MenuId::PopupExportImageAs: return "popExpImgAs";
    case MenuId::PopupExportPdf: return "popExpPDF";
    }
    return {};
}

// Every id, for the check that the main window maps each one.
inline constexpr std::array kAllMenuIds{
    MenuId::FileNew,       MenuId::FileOpen,         MenuId::FileRecent,          MenuId::FileImport,
    MenuId::FileSave,      MenuId::FileSaveAs,       MenuId::FileExport,          MenuId::FilePrev,
    MenuId::FilePrint,     MenuId::FileExit,         MenuId::Edit,                MenuId::View,
    MenuId::Popup,         MenuId::EditUndo,         MenuId::EditRedo,            MenuId::EditCut,
    MenuId::EditCopy,      MenuId::EditPaste,        MenuId::EditFlipHorizontal,  MenuId::EditFlipVertical,
    MenuId::EditGraph,     MenuId::EditSelectAll,    MenuId::ViewToolbox,         MenuId::ViewToolOptions,
    MenuId::ViewButtonBar, MenuId::ViewRuler,        MenuId::PopupCut,            MenuId::PopupCopy,
    MenuId::PopupPaste,    MenuId::PopupFlipHorizontal, MenuId::PopupFlipVertical, MenuId::PopupExportImageAs,
    MenuId::PopupExportPdf,
};

}  // namespace state
