#pragma once
#include "state/MenuLists.h"
#include "state/RecordTable.h"

#include <QString>
#include <functional>

class QAction;
class QImage;
class QMenu;
class QWidget;
namespace platform {
class CommonDialog;
class Form;
}  // namespace platform

namespace state {

// The step windows a step hides or closes through the host; each stands for
// one window, the canvas for its page with the tool palette and the option
// pane.
enum class StepWindow { StartScreen, DataView, DelimiterPrompt, ManualGrid, ColumnChooser, Designer, Canvas, PleaseWait };

// The two login panes of the start screen.
enum class LoginPane { Oracle, SqlServer };

// What a step asks of the program around it: the next or the previous step,
// the main window and its menus, the start screen and the please-wait
// window. A subsystem never opens another subsystem's window itself; the
// shell implements this with the program's windows, and a test can put a
// recording host in its place.
class StepHost {
public:
    virtual ~StepHost() = default;

    // Any step window: hidden (keeping its state), or unloaded; nothing
    // when it is not loaded. A window the host closes asks the user nothing
    // on its way out (the designer no "Do you want to Quit"): the step that
    // closes it has settled with the user already.
    virtual void Hide(StepWindow window) = 0;
    virtual void Close(StepWindow window) = 0;

    // The main window, where every step window after the start screen lives.
    virtual platform::Form& MainWindow() = 0;
    // Places a step's own window a little above the middle of the main
    // window and shows it.
    virtual void ShowCentered(platform::Form& window) = 0;
    // Places a panel of a window in the middle of that window and shows it.
    virtual void CenterPicture(QWidget& panel, QWidget& window) = 0;
    // Maximised and shown; given the screen where no window manager does it.
    virtual void MaximiseMainWindow() = 0;
    // In its normal state, shown or hidden as it was.
    virtual void RestoreMainWindow() = 0;
    virtual void HideMainWindow() = 0;
    virtual void ApplyMenuList(const MenuList& list) = 0;
    // A menu item or a menu of the main window by its name ("mnuEditUndo",
    // "mnuPopup"); null for a name the main window does not have.
    virtual QAction* MenuItem(const QString& name) = 0;
    virtual QMenu* Menu(const QString& name) = 0;

    // The start screen (loaded when it is not) shown as it was left.
    virtual void ShowStartScreen() = 0;
    // The start screen with a login pane in place of its source panel.
    virtual void ShowLoginPane(LoginPane pane) = 0;
    // The start screen's top strip of buttons back.
    virtual void ShowStartButtons() = 0;
    // Hides the main window, shows the start screen, empties the settings
    // store and disables the project menus. The step windows stay as they
    // are: the caller closes its own first.
    virtual void ReturnToStartScreen() = 0;

    // The please-wait window with the text; centred over the main window,
    // or where it stands. The login panes' own text is the shell's.
    virtual void ShowPleaseWait(const QString& text) = 0;
    virtual void ShowPleaseWaitCentred(const QString& text) = 0;
    virtual void ShowLoginPleaseWait() = 0;

    // The data view over the main window, as it was left.
    virtual void ShowDataView() = 0;
    // An import's table becomes the project's imported table
    // (state/ImportedTable.h) in place of whatever that held, an empty one
    // emptying it; the data view, loaded when it is not, shows it.
    virtual void ShowImportedTable(RecordTable table) = 0;
    // The column chooser over the main window, its columns those of the
    // imported table and the 2D bar chosen.
    virtual void ShowColumnChooser() = 0;
    // The designer, maximised and shown, when it is loaded (the canvas's
    // Cancel of the first chart).
    virtual void ShowDesigner() = 0;
    // The designer's OK: the canvas loaded and shown with the chart that
    // waits on the clipboard floating over the page; when another program
    // took the clipboard since, drawChart gives the chart again.
    virtual void HandChartToCanvas(const std::function<QImage()>& drawChart) = 0;
    // The canvas with its tool palette and option pane.
    virtual void ShowCanvas() = 0;
    // The View menu's record of hidden canvas windows cleared: a canvas
    // that loads starts with its palette, its option pane and its button
    // bar shown, as the View items it ticks say.
    virtual void ResetCanvasView() = 0;
    // The canvas's page as it stands now; a null image without a canvas.
    virtual QImage PagePicture() = 0;
    // The print preview on the page, which the canvas has just written as
    // temp/print1.bmp for it; hiding the canvas is the canvas's own.
    virtual void ShowPrintPreview(const QImage& page) = 0;

    // The project: saved as a template the user names (false when the
    // dialog was cancelled or the file could not be written), or another
    // one opened in a new process of the program.
    virtual bool SaveProject() = 0;
    virtual void OpenProject(platform::CommonDialog& dialog) = 0;
};

// The host the program runs with (the shell installs it at start-up).
StepHost& Host();
// Installs a host (not owned); nullptr takes it away again.
void SetStepHost(StepHost* host);

}  // namespace state
