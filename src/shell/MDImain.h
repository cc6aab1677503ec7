#pragma once
#include "canvas/LayoutCases.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/forms/Form.h"
#include "state/MenuIds.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <vector>

namespace shell {

// The main window: its menus on top, every step window after the start
// screen in its client area. Loaded hidden at start-up and shown by the
// first step that needs it.
class MDImain : public platform::Form {
    Q_OBJECT
public:
    MDImain();
    bool IsMdiChild() const override { return false; }
    bool ShowsWhenLoaded() const override { return false; }

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void Form_Resize() override;

    // Maximised and shown for a step; back in its restored state, with the
    // size and place the user gave it (on a platform that does not manage
    // windows too, where maximising only gave it the screen's area).
    void Maximise();
    void Restore();

    // A menu item (or a menu's own entry) by its name, e.g. "mnuFileSave".
    // Null for a name it does not have: asserts in a debug build and logs
    // an error naming it in a release one.
    QAction* Item(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    // The same for the ids the steps below the shell use.
    QAction* Item(state::MenuId id) const;
    QMenu* Menu(state::MenuId id) const;

    // The File > Open Recent items, newest project first.
    void LoadRecentMenu();
    // The template path an Open Recent item stands for ("" for none).
    QString RecentItemPath(int index) const;

    // Menu commands.
    void mnuFileNew_Click();
    void mnuEditGraph_Click();
    // Select All, Copy, Cut and Paste of the Edit menu and of the canvas's
    // context menu; each Copy and Cut enables only its own menu's Paste.
    void mnuEditSelAll_Click();
    void mnuEditCopy_Click();
    void mnuEditCut_Click();
    void mnuEditPaste_Click();
    void popCopy_Click();
    void popCut_Click();
    void popPaste_Click();
    // The whole canvas page onto the clipboard (CopyAll), also painted
    // white (CutAll); the clipboard and flip items and Select All off.
    void CopyAll();
    void CutAll();
    void DisableEditPop();
    // The flips of the Edit and context menus: the first floats the Pointer
    // selection mirrored, later ones mirror it again.
    void EditFlipH();
    void EditFlipV();
    void mnuFileOpen_Click();
    void mnuOpenRecentVal_Click(int index);
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileExportImg_Click();
    void muFileExportPdf_Click();
    void mnuFilePrev_Click();
    void mnuFilePrint_Click();
    void mnuFileExit_Click();
    void mnuHelpContent_Click();
    void mnuHelpAbout_Click();

    // The View menu: the canvas's tool palette, option pane, button bar and
    // inch ruler shown or hidden; below them the open child windows.
    void mnuViewTool_Click();
    void mnuViewProp_Click();
    void mnuViewPane_Click();
    void mnuViewHori_Click();
    // The parts of the canvas the View items show and hide.
    enum class CanvasPart { ButtonBar = 1, ToolPalette = 2, OptionPane = 3 };
    // Shows or hides the part as its View item's flag says; after a tool
    // window the canvas is laid out beside the tool windows now shown.
    void AdjustCanvas(CanvasPart part);
    // Which tool windows the View items show now.
    canvas::LayoutCase CurrentLayoutCase() const;
    // Every part shown again as far as the View items' flags go.
    void ResetCanvasView();

    // Every menu item enabled and checked as the window built them, as the
    // program shows them before its first project.
    void ShowStartMenus();

    // Unloads, when loaded, the step windows left from an earlier run of
    // the wizard.
    void UnInitialize();
    // The extender's captions and images on the menus.
    void SubClassMenuXP();
    // Takes a window's maximise box and sizing border away.
    static void DisableResBtn(QWidget& window);
    // Takes a window's close box away.
    static void DisableXbutton(QWidget& window);
    // The text after the first colon (the whole text without one).
    static QString ExtractFilePath(const QString& text);

    QWidget* client = nullptr;    // where the child windows live
    QMenuBar* menuBar = nullptr;  // File, Edit, View and Help
    std::vector<QAction*> mnuOpenRecentVal;  // File > Open Recent's items, newest project first
    QAction* mnuFileSave = nullptr;          // File > Save Template
    QAction* mnuFileSaveAs = nullptr;        // File > Save Template As

    platform::CommonDialog CDSave;     // the save dialog of a template
    platform::CommonDialog CDOpen;     // File > Open Existing's open dialog
    platform::CommonDialog cd;         // a spare dialog no command uses
    platform::CommonDialog ComDialog;  // File > Import's open dialog of a data file ("Import")

    // The lines of the recent-projects list read at load (at most five).
    QStringList recentLines;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {},
                     bool enabled = true);
    QMenu* addMenu(QMenu* parent, const char* name, const QString& caption, bool enabled = true);
    void buildMenus();
    void unSubClassMenuXP();
    void unloadAllForms();
    // The clipboard emptied and the program ended at once (the callers
    // unload their windows first).
    void endProgram(bool unsubclassAfter);

    void buildViewMenu(QMenu* view);
    void toggleView(const char* item, bool& hidden, CanvasPart part);
    void LayoutCanvas(canvas::LayoutCase layoutCase);
    // The View menu's list of the open child windows, made anew each time
    // the menu opens.
    void listChildWindows();
    // The keys go back to the window that had them before a menu of the
    // menu bar opened, once the menu closes: Esc in a menu leaves the menu
    // bar holding them otherwise, and Delete or Esc on the canvas's page
    // would do nothing.
    void keepKeysAcrossMenus();
    void giveKeysBack();
    QPointer<QWidget> keysBeforeMenu_;
    // Set by the View toggles: the canvas's button bar, the tool palette and
    // the option pane are hidden.
    bool paneHidden = false;
    bool toolboxHidden = false;
    bool propsHidden = false;
    std::vector<QAction*> windowList_;

    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    // Each item's enabled and checked state as the window built it.
    struct ItemState {
        bool enabled;
        bool checked;
    };
    QHash<QAction*, ItemState> startMenus_;
    bool shownOnce_ = false;
    std::optional<QRect> restoredPlace_;  // kept while the window was given the screen by hand
};

}  // namespace shell
