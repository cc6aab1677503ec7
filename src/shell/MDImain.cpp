/*
 * Builds the main window's menu bar and client area, routes menu commands to the canvas, import,
 * output and template code, and decides how the program closes. The constructor makes the menus
 * and records their first state; Form_Load then registers the client area, fills Open Recent, sets
 * the final captions and unloads step windows left over. Commands that act on the page look the
 * canvas up when they run and do nothing without one. Resizing and closing both follow the shared
 * flags in state: the gStep flags name the active step, while gCanvasOpened and gProjectSaved
 * decide whether the user is asked to save.
 */
#include "shell/MDImain.h"

#include "canvas/CanvasMenus.h"
#include "canvas/ClipboardCommands.h"
#include "canvas/SelectionFlip.h"
#include "canvas/frmCanvas.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "imaging/GdiPlusBridge.h"
#include "import/DatabaseCommands.h"
#include "import/SourceCommands.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "import/frmManual.h"
#include "import/frmPass.h"
#include "output/frmGraphPrint.h"
#include "output/frmPrints.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/TextFile.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/WindowManager.h"
#include "platform/runtime/ProgramEnd.h"
#include "shell/MenuImages.h"
#include "shell/ProjectOpening.h"
#include "shell/TemplateFile.h"
#include "shell/WindowRoutines.h"
#include "shell/frmAbout.h"
#include "shell/frmOptions.h"
#include "shell/frmOptionsNew.h"
#include "shell/frmProgress.h"
#include "shell/frmSettings.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "state/StepHost.h"
#include "state/Theme.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace shell {

using platform::FormRegistry;
using platform::MsgBox;

namespace {

// The canvas window when it is loaded: the File commands of the canvas
// stage run on it, and on nothing without it.
canvas::frmCanvas* loadedCanvas() {
    // IsLoaded has to come first: Load creates a window that is not there yet, so without the test
    // a menu command would bring up a new canvas instead of doing nothing.
    return platform::IsLoaded<canvas::frmCanvas>() ? &platform::Load<canvas::frmCanvas>(false) : nullptr;
}

// Unloads each window that is loaded, in the order given.
template <typename... Windows>
void unloadInOrder(int mode = platform::vbFormCode) {
    (platform::Unload<Windows>(mode), ...);
}

}  // namespace

MDImain::MDImain() {
    setObjectName(QStringLiteral("MDImain"));
    SetCaption(QStringLiteral("Zentrova2"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    client->setPalette(pal);
    layout->addWidget(client, 1);
    SetWidth(9315);
    SetHeight(6915);
    ComDialog.DialogTitle = QStringLiteral("Import");
    buildMenus();
    // Must follow buildMenus, which fills items_. The snapshot also covers the menus' own entries
    // and the two named separators, since those are registered in items_ as well; mnuFileNew, for
    // example, is recorded as disabled. Open Recent's items are not in items_ and so are not part
    // of it.
    for (QAction* item : std::as_const(items_)) startMenus_.insert(item, {item->isEnabled(), item->isChecked()});
    keepKeysAcrossMenus();
}

// Puts back the states recorded by the constructor, whatever the steps have changed since.
// setChecked can emit toggled but not triggered, so a handler connected to triggered does not run
// because of this reset.
void MDImain::ShowStartMenus() {
    for (auto item = startMenus_.cbegin(); item != startMenus_.cend(); ++item) {
        item.key()->setEnabled(item->enabled);
        item.key()->setChecked(item->checked);
    }
}

// Watches the menus that sit directly on the bar, so it has to run after buildMenus. The hidden
// mnuPopup and mnuZoom menus were added to the bar too and are covered; submenus such as Import
// are not connected, as they open from within a watched menu.
void MDImain::keepKeysAcrossMenus() {
    for (QAction* title : menuBar->actions()) {
        QMenu* menu = title->menu();
        if (!menu) continue;
        connect(menu, &QMenu::aboutToShow, this, [this] {
            QWidget* focus = QApplication::focusWidget();
            // The menu bar or a menu is not remembered as the owner of the keys: moving from File
            // to Edit opens a second menu while the bar has the focus, and storing that would lose
            // the window the user came from.
            if (focus && focus != menuBar && !qobject_cast<QMenu*>(focus)) keysBeforeMenu_ = focus;
        });
        // Once the menu has closed and the menu bar has taken what it takes.
        connect(menu, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, [this] { giveKeysBack(); }); });
    }
}

void MDImain::giveKeysBack() {
    // Another menu of the bar opened meanwhile: the user is still in the menus.
    if (QApplication::activePopupWidget()) return;
    QWidget* focus = QApplication::focusWidget();
    // Another widget has taken the focus meanwhile, such as a dialog the chosen command opened,
    // and keeps it. No focus widget, or the menu bar itself, means the keys still have to go back.
    if (focus && focus != menuBar) return;
    // The command may have closed, hidden or disabled the remembered widget. A deleted one reads
    // as null through the QPointer; a hidden or disabled one is left alone.
    if (keysBeforeMenu_ && keysBeforeMenu_->isVisible() && keysBeforeMenu_->isEnabled())
        keysBeforeMenu_->setFocus(Qt::PopupFocusReason);
}

// The name serves both as the object name and as the key under which Item finds the action, so it
// must be unique: a second item with the same name would replace the first in items_. An empty key
// sequence leaves the item without a shortcut.
QAction* MDImain::addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                          bool enabled) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) action->setShortcut(key);
    action->setEnabled(enabled);
    items_.insert(QString::fromLatin1(name), action);
    return action;
}

// A menu is registered twice under one name: its entry action in items_, which is what gets
// enabled, hidden or recaptioned, and the QMenu itself in menus_, for adding items or popping it
// up. A null parent puts the menu on the bar.
QMenu* MDImain::addMenu(QMenu* parent, const char* name, const QString& caption, bool enabled) {
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setEnabled(enabled);
    items_.insert(QString::fromLatin1(name), menu->menuAction());
    menus_.insert(QString::fromLatin1(name), menu);
    return menu;
}

// The names given here are a contract: Item, Menu, SubClassMenuXP and the MenuId lookups find the
// entries by these strings, so renaming one means changing its users too. Items built with false
// stay grey until other code enables them.
void MDImain::buildMenus() {
    using QKS = QKeySequence;
    QMenu* file = addMenu(nullptr, "mnuFile", QStringLiteral("&File"));
    connect(addItem(file, "mnuFileNew", QStringLiteral("New"), QKS(QStringLiteral("Ctrl+N")), false),
            &QAction::triggered, this, [this] { mnuFileNew_Click(); });
    connect(addItem(file, "mnuFileOpen", QStringLiteral("Open Existing"), QKS(QStringLiteral("Ctrl+O"))),
            &QAction::triggered, this, [this] { mnuFileOpen_Click(); });
    addMenu(file, "mnuFileRecent", QStringLiteral("Open Recent"));
    file->addSeparator();
    QMenu* import = addMenu(file, "mnuFileImport", QStringLiteral("Import"), false);
    connect(addItem(import, "mnuImportMdb", QStringLiteral("MDB")), &QAction::triggered, this,
            [this] { import::ImportMdbMenuCommand(ComDialog); });
    connect(addItem(import, "mnuImportCsv", QStringLiteral("CSV")), &QAction::triggered, this,
            [this] { import::ImportCsvMenuCommand(ComDialog); });
    connect(addItem(import, "mnuImportXls", QStringLiteral("XLS")), &QAction::triggered, this,
            [this] { import::ImportXlsMenuCommand(ComDialog); });
    import->addSeparator();
    connect(addItem(import, "mnuImportOra", QStringLiteral("Oracle")), &QAction::triggered, this,
            [] { import::ImportOracleMenuCommand(); });
    connect(addItem(import, "mnuImportSQL", QStringLiteral("Sql Server")), &QAction::triggered, this,
            [] { import::ImportSqlServerMenuCommand(); });
    import->addSeparator();
    connect(addItem(import, "mnuImportMan", QStringLiteral("Manual")), &QAction::triggered, this,
            [] { import::ImportManualMenuCommand(); });
    mnuFileSave = addItem(file, "mnuFileSave", QStringLiteral("&Save Template"), QKS(QStringLiteral("Ctrl+S")), false);
    connect(mnuFileSave, &QAction::triggered, this, [this] { mnuFileSave_Click(); });
    mnuFileSaveAs =
        addItem(file, "mnuFileSaveAs", QStringLiteral("Save Template &As"), QKS(QStringLiteral("Ctrl+B")), false);
    connect(mnuFileSaveAs, &QAction::triggered, this, [this] { mnuFileSaveAs_Click(); });
    QMenu* exportMenu = addMenu(file, "mnuFileExport", QStringLiteral("&Export As"), false);
    connect(addItem(exportMenu, "mnuFileExportImg", QStringLiteral("Image")), &QAction::triggered, this,
            [this] { mnuFileExportImg_Click(); });
    connect(addItem(exportMenu, "muFileExportPdf", QStringLiteral("PDF")), &QAction::triggered, this,
            [this] { muFileExportPdf_Click(); });
    // Registered by name, unlike the plain separators, so that Item can return it and
    // ShowStartMenus can reset it.
    items_.insert(QStringLiteral("mnuFileSep1"), file->addSeparator());
    connect(addItem(file, "mnuFilePrev", QStringLiteral("Pr&int Preview"), QKS(QStringLiteral("Ctrl+R")), false),
            &QAction::triggered, this, [this] { mnuFilePrev_Click(); });
    connect(addItem(file, "mnuFilePrint", QStringLiteral("&Print"), QKS(QStringLiteral("Ctrl+P")), false),
            &QAction::triggered, this, [this] { mnuFilePrint_Click(); });
    items_.insert(QStringLiteral("mnuFileSep2"), file->addSeparator());
    connect(addItem(file, "mnuFileExit", QStringLiteral("E&xit"), QKS(QStringLiteral("Ctrl+W"))),
            &QAction::triggered, this, [this] { mnuFileExit_Click(); });

    QMenu* edit = addMenu(nullptr, "mnuEdit", QStringLiteral("&Edit"), false);
    addItem(edit, "mnuEditUndo", QStringLiteral("Undo"), QKS(QStringLiteral("Ctrl+Z")), false);
    addItem(edit, "mnuEditRedo", QStringLiteral("Redo"), QKS(QStringLiteral("Ctrl+Y")), false);
    edit->addSeparator();
    connect(addItem(edit, "mnuEditCut", QStringLiteral("Cut"), QKS(QStringLiteral("Ctrl+X")), false),
            &QAction::triggered, this, [this] { mnuEditCut_Click(); });
    connect(addItem(edit, "mnuEditCopy", QStringLiteral("Copy"), QKS(QStringLiteral("Ctrl+C")), false),
            &QAction::triggered, this, [this] { mnuEditCopy_Click(); });
    connect(addItem(edit, "mnuEditPaste", QStringLiteral("Paste"), QKS(QStringLiteral("Ctrl+V")), false),
            &QAction::triggered, this, [this] { mnuEditPaste_Click(); });
    edit->addSeparator();
    connect(addItem(edit, "mnuEditFIH", QStringLiteral("Flip Horizontal"), QKS(QStringLiteral("Ctrl+H")), false),
            &QAction::triggered, this, [this] { EditFlipH(); });
    connect(addItem(edit, "mnuEditFIV", QStringLiteral("Flip Vertcal"), QKS(QStringLiteral("Ctrl+U")), false),
            &QAction::triggered, this, [this] { EditFlipV(); });
    edit->addSeparator();
    connect(addItem(edit, "mnuEditGraph", QStringLiteral("Graph"), QKS(QStringLiteral("Ctrl+G"))), &QAction::triggered,
            this, [this] { mnuEditGraph_Click(); });
    edit->addSeparator();
    connect(addItem(edit, "mnuEditSelAll", QStringLiteral("Select All"), QKS(QStringLiteral("Ctrl+A"))),
            &QAction::triggered, this, [this] { mnuEditSelAll_Click(); });

    buildViewMenu(addMenu(nullptr, "mnuView", QStringLiteral("&View"), false));

    QMenu* help = addMenu(nullptr, "mnuHelp", QStringLiteral("&Help"));
    connect(addItem(help, "mnuHelpContent", QStringLiteral("Content")), &QAction::triggered, this,
            [this] { mnuHelpContent_Click(); });
    connect(addItem(help, "mnuHelpAbout", QStringLiteral("About Zentrova")), &QAction::triggered, this,
            [this] { mnuHelpAbout_Click(); });

    // The canvas's context menu and the zoom menu are never on the bar.
    QMenu* popup = addMenu(nullptr, "mnuPopup", QStringLiteral("Popup"), false);
    // Hides just the entry on the bar. The menu object stays in menus_ and can still be fetched
    // with Menu and popped up at the pointer.
    popup->menuAction()->setVisible(false);
    // The items of this menu carry no shortcuts although their Edit twins do: Qt treats one key
    // sequence on two enabled actions in the same window as ambiguous and triggers neither.
    connect(addItem(popup, "popCut", QStringLiteral("Cut"), {}, false), &QAction::triggered, this,
            [this] { popCut_Click(); });
    connect(addItem(popup, "popCopy", QStringLiteral("Copy"), {}, false), &QAction::triggered, this,
            [this] { popCopy_Click(); });
    connect(addItem(popup, "popPaste", QStringLiteral("Paste"), {}, false), &QAction::triggered, this,
            [this] { popPaste_Click(); });
    popup->addSeparator();
    connect(addItem(popup, "popFIH", QStringLiteral("Flip Horizontal"), {}, false), &QAction::triggered, this,
            [this] { EditFlipH(); });
    connect(addItem(popup, "popFIV", QStringLiteral("Flip Vertical"), {}, false), &QAction::triggered, this,
            [this] { EditFlipV(); });
    QMenu* exportWork = addMenu(popup, "popExpImgAs", QStringLiteral("Export Work As"));
    // Its Image takes the steps of File > Export As > Image.
    connect(addItem(exportWork, "popExpImage", QStringLiteral("Image")), &QAction::triggered, this,
            [this] { mnuFileExportImg_Click(); });
    addItem(exportWork, "popExpPDF", QStringLiteral("PDF"));
    QMenu* zoom = addMenu(nullptr, "mnuZoom", QStringLiteral("Zoom"));
    zoom->menuAction()->setVisible(false);
    addItem(zoom, "mnuZoomIn", QStringLiteral("ZoomIn"));
    addItem(zoom, "mnuZoomOut", QStringLiteral("ZoomOut"));
    zoom->addSeparator();
    addItem(zoom, "mnuZoomD", QStringLiteral("Actual Pixels"));
}

QAction* MDImain::Item(const QString& name) const {
    QAction* action = items_.value(name);
    if (!action) {
        qCritical("MDImain: no menu item %s", qPrintable(name));
        Q_ASSERT_X(action, "MDImain::Item", qPrintable(name));
    }
    return action;
}

// Quiet on an unknown name: it returns null without a log line or an assert, unlike the lookup by
// MenuId, which reports the missing menu itself.
QMenu* MDImain::Menu(const QString& name) const { return menus_.value(name); }

// The name is read through data() as a C string, so the text MenuIdName returns must end in a zero
// byte.
QAction* MDImain::Item(state::MenuId id) const { return Item(QString::fromLatin1(state::MenuIdName(id).data())); }

QMenu* MDImain::Menu(state::MenuId id) const {
    QMenu* menu = Menu(QString::fromLatin1(state::MenuIdName(id).data()));
    if (!menu) {
        qCritical("MDImain: no menu %s", state::MenuIdName(id).data());
        Q_ASSERT_X(menu, "MDImain::Menu", state::MenuIdName(id).data());
    }
    return menu;
}

void MDImain::showEvent(QShowEvent* event) {
    // Centred on the screen the first time it comes up.
    if (!shownOnce_ && WindowState() == platform::vbNormal) CentreOnScreen(*this);
    // Set even when the window was not centred, for instance because it first came up maximised.
    // Later shows then leave the window where the user put it.
    shownOnce_ = true;
    Form::showEvent(event);
}

void MDImain::Maximise() {
    // The restored window stands centred the first time too, even when the
    // first step shows it maximised.
    if (!shownOnce_ && WindowState() == platform::vbNormal) CentreOnScreen(*this);
    // Both values are read before the state changes: afterwards the geometry may be the maximised
    // one, and WindowState would report maximised in any case.
    const QRect restored = geometry();
    const bool wasMaximised = WindowState() == platform::vbMaximized;
    SetWindowState(platform::vbMaximized);
    Show();
    // A window manager maximises it, in its own time, and keeps its title
    // bar on the screen: a geometry set now, before it has, would be taken
    // as the user's move and end the maximised state, the title bar above
    // the screen. Only a screen without one (offscreen, a bare X server)
    // leaves the size as it was: there the window is given the screen.
    if (platform::WindowManagerRuns()) return;
    if (QScreen* screen = this->screen()) {
        const QRect screenArea = screen->availableGeometry();
        const QSize frame = frameGeometry().size();
        // Under nine tenths of the screen in either direction counts as not having grown. On an
        // available area of 1920 by 1040 that is a frame narrower than 1728 or lower than 936.
        // Multiplying both sides keeps the test in whole numbers.
        if (frame.width() * 10 < screenArea.width() * 9 || frame.height() * 10 < screenArea.height() * 9) {
            // The first saved place is kept: on a second Maximise without a Restore between, the
            // current geometry is already the screen's area and would overwrite the size the user
            // chose.
            if (!wasMaximised && !restoredPlace_) restoredPlace_ = restored;
            setGeometry(screenArea);
        }
    }
}

// The state goes back to normal before the geometry is set, so the rectangle applies to the
// restored window. Taking the saved place out empties it, which lets the next Maximise record a
// new one; without a saved place the geometry is not touched here.
void MDImain::Restore() {
    SetWindowState(platform::vbNormal);
    if (restoredPlace_) setGeometry(*std::exchange(restoredPlace_, std::nullopt));
}

// The client area is registered before anything else, so that step windows have a place to live
// in; Form_Unload takes it away again. The menu work relies on the constructor having built the
// items already.
void MDImain::Form_Load() {
    FormRegistry::Instance().SetMdiClient(client);
    SetWindowState(platform::vbNormal);
    LoadRecentMenu();
    state::SetStartThemeColors();
    SubClassMenuXP();
    UnInitialize();
}

// Replaces the captions buildMenus gave, so a text changed there but not here does not last beyond
// Form_Load: mnuFileExport is built as "&Export As" and ends up as "&Export Image As". Each name
// in the table must be registered in items_, because the action is used without a null test.
// Shortcuts are separate from the text and stay.
void MDImain::SubClassMenuXP() {
    static const char* const captions[][2] = {
        {"mnuFile", "&File"},
        {"mnuFileImport", "Import"},
        {"mnuImportMdb", "MDB"},
        {"mnuImportCsv", "CSV"},
        {"mnuImportXls", "XLS"},
        {"mnuFileSave", "&Save Template|#s_Key1"},
        {"mnuFileExport", "&Export Image As"},
        {"mnuFilePrev", "Pr&int Preview|#s_Key8"},
        {"mnuFilePrint", "&Print|#s_Key2"},
        {"mnuFileExit", "E&xit|#s_Key6"},
        {"mnuEdit", "&Edit"},
        {"mnuView", "&View"},
        {"mnuHelp", "&Help"},
        {"mnuHelpContent", "Content|#s_Key3"},
        {"mnuHelpAbout", "About Zentrova|#s_Key4"},
    };
    for (const auto& [name, caption] : captions) {
        const ExtenderCaption parts = SplitExtenderCaption(QString::fromLatin1(caption));
        QAction* action = Item(QString::fromLatin1(name));
        action->setText(parts.text);
        if (!parts.imageKey.isEmpty()) action->setIcon(MenuImage(parts.imageKey));
    }
}

void MDImain::unSubClassMenuXP() {
    // The menus are ordinary Qt menus: nothing is left to take off them.
}

void MDImain::UnInitialize() {
    // The comma fold in unloadInOrder runs from left to right, so the list is the unload order:
    // the tool windows go before the canvas they belong to.
    unloadInOrder<canvas::frmToolOptions, canvas::frmToolbox, frmProgress, import::frmImportShow,
                  output::frmGraphPrint, graph::frmGraph, canvas::frmCanvas, graph::frmAcceptData, frmOptionsNew>();
}

void MDImain::LoadRecentMenu() {
    QMenu* recent = Menu(QStringLiteral("mnuFileRecent"));
    // Clearing the menu deletes the actions it owns, so the pointers in mnuOpenRecentVal are
    // dropped right after it and must not be used in between.
    recent->clear();
    mnuOpenRecentVal.clear();
    const QString list = RecentProjectsPath();
    const auto read = ReadRecentProjects(list);
    // Just a missing list is created. On another read failure the existing file is left as it is,
    // and the menu shows whatever lines were returned.
    if (read.status == platform::FileStatus::NotFound) platform::CreateEmptyFile(list);
    recentLines = read.lines.mid(0, kRecentProjectsMax);
    // Walks the list backwards because the newest project stands last in it. Lines A, B, C become
    // the items C, B, A with indexes 0, 1, 2, so an item's index is not its index in recentLines.
    for (qsizetype i = recentLines.size() - 1; i >= 0; --i) {
        // The caption is the template's path; an "&" in it is a character of
        // the name, not a keyboard mnemonic.
        const QString path = ExtractFilePath(recentLines[i]);
        QAction* item = recent->addAction(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // Holds the path as read, without the doubled "&" of the caption: for "R&D" the caption is
        // "R&&D" and the data stays "R&D". RecentItemPath reads this value and not the text.
        item->setData(path);
        // Taken before push_back, so it equals the position the item is about to get. It is
        // captured by value, since the click handler runs long after this loop.
        const int index = static_cast<int>(mnuOpenRecentVal.size());
        connect(item, &QAction::triggered, this, [this, index] { mnuOpenRecentVal_Click(index); });
        mnuOpenRecentVal.push_back(item);
    }
    // An empty list still gets one blank, disabled item, so mnuOpenRecentVal holds at least one
    // entry after loading. The item has no data, and RecentItemPath gives "" for it.
    if (mnuOpenRecentVal.empty()) {
        QAction* empty = recent->addAction(QString());
        empty->setEnabled(false);
        mnuOpenRecentVal.push_back(empty);
    }
}

// An index outside the list gives "" as well, so a caller cannot tell it from the blank
// placeholder item.
QString MDImain::RecentItemPath(int index) const {
    if (index < 0 || index >= static_cast<int>(mnuOpenRecentVal.size())) return QString();
    return mnuOpenRecentVal[index]->data().toString();
}

void MDImain::mnuOpenRecentVal_Click(int index) {
    if (index < 0 || index >= static_cast<int>(mnuOpenRecentVal.size())) return;
    const QString path = RecentItemPath(index);
    // The template is read before the data file is checked, and both must succeed before a window
    // is loaded or the template replayed. A failed read ends the command here without a further
    // message from this method.
    if (!ReadProjectTemplate(path)) return;
    if (!state::CheckDataFile()) {
        MsgBox(QStringLiteral("Database File Not Found"), platform::vbInformation, QStringLiteral("Import Error"));
        return;
    }
    // The older start screen is loaded (hidden) by the first such open.
    platform::Load<frmOptions>(false).hide();
    ReplayTemplate();
}

void MDImain::mnuFileNew_Click() {
    if (canvas::frmCanvas* page = loadedCanvas()) page->NewVoz();
}

void MDImain::EditFlipH() {
    if (canvas::frmCanvas* page = loadedCanvas()) canvas::FlipSelection(*page, canvas::MirrorAxis::LeftRight);
}

void MDImain::EditFlipV() {
    if (canvas::frmCanvas* page = loadedCanvas()) canvas::FlipSelection(*page, canvas::MirrorAxis::TopBottom);
}

// The clipboard commands act on a loaded canvas only.
namespace clip = canvas::clipboardcmd;

void MDImain::mnuEditSelAll_Click() {
    if (canvas::frmCanvas* page = loadedCanvas()) clip::SelectAll(*page);
}

void MDImain::mnuEditCopy_Click() {
    if (canvas::frmCanvas* page = loadedCanvas()) clip::Copy(*page, clip::EditMenu::Edit);
}

void MDImain::popCopy_Click() {
    if (canvas::frmCanvas* page = loadedCanvas()) clip::Copy(*page, clip::EditMenu::Popup);
}

void MDImain::mnuEditCut_Click() {
    if (canvas::frmCanvas* page = loadedCanvas()) clip::Cut(*page, clip::EditMenu::Edit);
}

void MDImain::popCut_Click() {
    if (canvas::frmCanvas* page = loadedCanvas()) clip::Cut(*page, clip::EditMenu::Popup);
}

void MDImain::mnuEditPaste_Click() {
    if (canvas::frmCanvas* page = loadedCanvas()) clip::Paste(*page);
}

// Shares the Edit menu's command because Paste, unlike Copy and Cut, is not told which menu it
// came from.
void MDImain::popPaste_Click() { mnuEditPaste_Click(); }

void MDImain::CopyAll() {
    if (canvas::frmCanvas* page = loadedCanvas()) clip::CopyAll(*page);
}

void MDImain::CutAll() {
    if (canvas::frmCanvas* page = loadedCanvas()) clip::CutAll(*page);
}

// The clip:: qualifier matters: without it the name would find this member function, and the call
// would recurse.
void MDImain::DisableEditPop() { clip::DisableEditPop(); }

// Goes back from the canvas to the graph designer. The canvas is hidden and not unloaded, so its
// page is still there afterwards; its floating objects are hidden first, while the page is still
// up.
void MDImain::mnuEditGraph_Click() {
    if (canvas::frmCanvas* page = loadedCanvas()) page->HideFloatingObjects();
    state::Host().Hide(state::StepWindow::Canvas);
    auto& designer = platform::Load<graph::frmGraph>();
    // Called before the designer is shown, so that its state is already marked to be kept when it
    // appears.
    designer.KeepStateForCanvasEdit();
    designer.SetWindowState(platform::vbMaximized);
    designer.Show();
    // Both flags change after Show, so code that runs while the designer comes up still sees their
    // earlier values.
    state::gCanvasReentered = true;
    state::gEditingFromCanvas = true;
    // Nothing of the canvas's Edit and View items can act while the
    // designer is up: Paste or Select All would reach the hidden page.
    canvas::SuspendCanvasItems();
}

void MDImain::mnuFileOpen_Click() { OpenProjectDialog(CDOpen); }
// Save and Save As share one routine, so Ctrl+S and Ctrl+B do the same. The result is not needed
// here; the closing code uses it to stay open when saving did not succeed.
void MDImain::mnuFileSave_Click() { SaveTemplateAs(); }
void MDImain::mnuFileSaveAs_Click() { SaveTemplateAs(); }

// The designer is hidden whether or not a canvas is loaded. CreateImg must come before SaveImage,
// which writes out the picture it made.
void MDImain::mnuFileExportImg_Click() {
    state::Host().Hide(state::StepWindow::Designer);
    if (canvas::frmCanvas* page = loadedCanvas()) {
        page->CreateImg();
        page->SaveImage();
    }
}

void MDImain::muFileExportPdf_Click() {
    if (canvas::frmCanvas* page = loadedCanvas()) page->WritePDF();
}

void MDImain::mnuFilePrev_Click() {
    if (canvas::frmCanvas* page = loadedCanvas()) page->ShowPreview();
}
void MDImain::mnuFilePrint_Click() { ShowWindowCentered<output::frmPrints>(); }
void MDImain::mnuHelpContent_Click() { OpenUserGuide(); }
void MDImain::mnuHelpAbout_Click() { ShowWindowCentered<frmAbout>(); }

// Does nothing while the window is hidden, as it is when first loaded. The step flags are tested
// one by one and not as alternatives, so if several are set, each of their windows is placed
// again.
void MDImain::Form_Resize() {
    if (!isVisible()) return;
    // A step window that is loaded stays centred over the main window.
    auto centre = [this]<typename Window>() {
        // The IsLoaded test keeps a mere resize from loading a step window whose flag is set but
        // which is not there. Window cannot be deduced from an argument, hence the explicit
        // template operator() in the calls below.
        if (platform::IsLoaded<Window>()) ShowCentered(platform::Load<Window>(false), this);
    };

    if (state::gStepPassword) centre.template operator()<import::frmPass>();
    if (state::gStepDelimiter) centre.template operator()<import::frmDelimeter>();
    if (state::gStepAcceptData) centre.template operator()<graph::frmAcceptData>();
    // The designer and the canvas are laid out to fit the main window instead of being centred
    // over it like the other steps.
    if (state::gStepGraph && platform::IsLoaded<graph::frmGraph>())
        platform::Load<graph::frmGraph>(false).LayoutInMainWindow();
    if (state::gStepCanvas) {
        if (canvas::frmCanvas* page = loadedCanvas()) page->ResizeMyParent(CurrentLayoutCase());
    }
    if (state::gStepProgress) centre.template operator()<frmProgress>();
    if (state::gStepImportShow) centre.template operator()<import::frmImportShow>();
    if (state::gStepManual) centre.template operator()<import::frmManual>();
}

void MDImain::unloadAllForms() {
    // The user has answered the main window's own question: no window asks
    // another on its way out.
    FormRegistry::Instance().UnloadAll(platform::kUnloadWithoutQuestion);
    unSubClassMenuXP();
    platform::SystemClipboard().Clear();
}

// Pass false when the caller has already called unSubClassMenuXP, as the manual import branch
// does. The callers have no return after this call, so they depend on EndProgramAtOnce not coming
// back.
void MDImain::endProgram(bool unsubclassAfter) {
    if (unsubclassAfter) unSubClassMenuXP();
    // Nothing of this run is wanted after the end: leave no picture behind.
    platform::SystemClipboard().Clear();
    platform::EndProgramAtOnce();
}

// The first matching case wins, so the order of the tests is part of the behaviour: an unsaved
// canvas is dealt with before the step flags, and the designer before the import steps. Setting
// cancel to 1 keeps the window open; those paths return before anything is unloaded.
void MDImain::Form_QueryUnload(int& cancel, int) {
    if (state::gCanvasOpened && !state::gProjectSaved) {
        const int answer = MsgBox(QStringLiteral("Do you want to save settings"),
                                  platform::vbYesNoCancel + platform::vbInformation, QStringLiteral("Save Settings"));
        if (answer == platform::vbCancel) {
            cancel = 1;
            state::gProjectSaved = false;
            return;
        }
        // Yes followed by a save that did not succeed, such as a cancelled dialog, cancels the
        // close so that the work is not lost. No skips the save and goes straight on to unloading.
        if (answer == platform::vbYes && !SaveTemplateAs()) {
            cancel = 1;
            return;
        }
        unloadAllForms();
        platform::EndProgramAtOnce();
    }
    // The one case that lets the normal close continue to Form_Unload. The remaining cases below
    // ask nothing, unload their own windows and end the program at once.
    if (state::gStepGraph) {
        if (MsgBox(QStringLiteral("Do you want to Quit"), platform::vbYesNo + platform::vbExclamation,
                   QStringLiteral("Quit Application")) != platform::vbYes) {
            cancel = 1;
            return;
        }
        unloadAllForms();
        return;  // the close goes on
    }
    if (state::gStepImportShow) {
        unloadInOrder<import::frmImportShow, frmSettings, frmOptionsNew>();
        endProgram(true);
    }
    if (state::gStepManual) {
        platform::Unload<import::frmManual>();
        unSubClassMenuXP();
        unloadInOrder<frmSettings, frmOptionsNew>();
        endProgram(false);
    }
    if (state::gStepStart) {
        unloadInOrder<frmSettings, frmOptionsNew>();
        endProgram(true);
    }
    if (state::gStepAcceptData) {
        unloadInOrder<graph::frmAcceptData, import::frmImportShow, frmSettings, frmOptionsNew>();
        endProgram(true);
    }
    if (state::gStepDelimiter) {
        unloadInOrder<import::frmDelimeter, frmSettings, frmOptionsNew>();
        endProgram(true);
    }
    // Reached when none of the steps tested above is active; just the settings and options windows
    // are left to unload.
    unloadInOrder<frmSettings, frmOptionsNew>();
    endProgram(true);
}

void MDImain::Form_Unload(int&) {
    // The main window is gone: so is the program, and no window can live in
    // its client area any more.
    FormRegistry::Instance().SetMdiClient(nullptr);
    QCoreApplication::quit();
}

void MDImain::mnuFileExit_Click() {
    // Same condition and question as in Form_QueryUnload, asked here first because this command
    // unloads the canvas itself before it closes the main window.
    if (state::gCanvasOpened && !state::gProjectSaved) {
        const int answer = MsgBox(QStringLiteral("Do you want to save settings"),
                                  platform::vbYesNoCancel + platform::vbInformation, QStringLiteral("Save Settings"));
        if (answer == platform::vbCancel) {
            state::gProjectSaved = false;
            return;
        }
        if (answer == platform::vbYes && !SaveTemplateAs()) return;
        // Set after No as well as after a successful save: closing the main window below runs
        // Form_QueryUnload, which would otherwise ask the save question a second time.
        state::gProjectSaved = true;
        // Passes kUnloadWithoutQuestion because the user has just answered; these windows must not
        // ask again while they go.
        unloadInOrder<canvas::frmCanvas, graph::frmGraph, output::frmGraphPrint>(platform::kUnloadWithoutQuestion);
        // The main window's own close request may still ask "Do you want to
        // Quit" (the designer as the active step): No keeps the program.
        if (!FormRegistry::Instance().Unload(this)) return;
        imaging::ShutdownImaging();
        platform::SystemClipboard().Clear();
        platform::EndProgramAtOnce();
    }
    // With no canvas open, or with its project saved, a plain confirmation is enough. Yes ends the
    // program directly, without going through Form_QueryUnload; any other answer changes nothing.
    if (MsgBox(QStringLiteral("Do you want to quit."), platform::vbYesNo + platform::vbInformation,
               QStringLiteral("Exit Message")) == platform::vbYes) {
        platform::SystemClipboard().Clear();
        platform::EndProgramAtOnce();
    }
}

void MDImain::DisableResBtn(QWidget& window) {
    // Changing a window flag hides a widget that is already visible, so the caller has to show the
    // window again. The size is fixed at its current value, so set the wanted size before calling
    // this.
    window.setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    window.setFixedSize(window.size());
    if (window.isMaximized()) window.showNormal();
}

// Hides a visible window as well, as any change of window flags does in Qt; show it again
// afterwards.
void MDImain::DisableXbutton(QWidget& window) { window.setWindowFlag(Qt::WindowCloseButtonHint, false); }

// Splits at the first colon and no other, so a drive's colon further on survives: in
// "Sales:C:/a/b" the colon is at 5, and the text from 6 on is "C:/a/b". Text that ends at its
// first colon gives an empty string.
QString MDImain::ExtractFilePath(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.mid(colon + 1);
}

}  // namespace shell
