#pragma once
#include "platform/dialogs/CommonDialog.h"
#include "platform/forms/Form.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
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

    // A menu item (or a menu's own entry) by its name, e.g. "mnuFileSave".
    QAction* Item(const QString& name) const;
    QMenu* Menu(const QString& name) const;

    // The File > Open Recent items, newest project first.
    void LoadRecentMenu();
    // The template path an Open Recent item stands for ("" for none).
    QString RecentItemPath(int index) const;

    // Menu commands.
    void mnuFileNew_Click();
    void mnuEditGraph_Click();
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

    QWidget* client = nullptr;  // where the child windows live
    QMenuBar* menuBar = nullptr;
    std::vector<QAction*> mnuOpenRecentVal;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;

    platform::CommonDialog CDSave;
    platform::CommonDialog CDOpen;
    platform::CommonDialog cd;
    platform::CommonDialog ComDialog;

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
    void endProgram(std::initializer_list<const char*> unloadFirst, bool unsubclassAfter);

    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    bool shownOnce_ = false;
};

}  // namespace shell
