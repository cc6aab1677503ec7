/*
 * Carries out the step-to-step requests of the import, graph and canvas code on real windows.
 * Callers name a window by an enum value or ask for an action; withWindows maps the value to one
 * or more form classes, and the form registry finds or loads the instance. Many methods simply
 * pass the call on to the main window or to a free function of the shell or canvas. The methods
 * keep no state of their own: what they change lives in the windows and in the shared state.
 */
#include "shell/WindowStepHost.h"

#include "canvas/CanvasWindows.h"
#include "canvas/ChartHandOff.h"
#include "canvas/frmCanvas.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "import/frmManual.h"
#include "output/frmGraphPrint.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/PictureBox.h"
#include "shell/MDImain.h"
#include "shell/MenuSwitching.h"
#include "shell/TemplateFile.h"
#include "shell/WindowRoutines.h"
#include "shell/frmOptionsNew.h"
#include "shell/frmProgress.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"
#include "state/MenuLists.h"
#include "state/StepHost.h"

#include <QImage>

namespace shell {

using state::StepWindow;

namespace {

// Fetched from the registry at each use, so no reference is kept that could outlive the window.
MDImain& mainWindow() { return platform::Load<MDImain>(false); }

// Runs `action` with the window classes a step window stands for, as its
// template arguments.
template <typename Action>
void withWindows(StepWindow window, Action action) {
    // The classes travel as a template argument list, so one value can stand for several windows:
    // Canvas passes three, and one Hide or Close then acts on all of them. A new StepWindow value
    // needs a case here, or both calls do nothing for it.
    switch (window) {
    case StepWindow::StartScreen: action.template operator()<frmOptionsNew>(); break;
    case StepWindow::DataView: action.template operator()<import::frmImportShow>(); break;
    case StepWindow::DelimiterPrompt: action.template operator()<import::frmDelimeter>(); break;
    case StepWindow::ManualGrid: action.template operator()<import::frmManual>(); break;
    case StepWindow::ColumnChooser: action.template operator()<graph::frmAcceptData>(); break;
    case StepWindow::Designer: action.template operator()<graph::frmGraph>(); break;
    case StepWindow::Canvas:
        action.template operator()<canvas::frmCanvas, canvas::frmToolbox, canvas::frmToolOptions>();
        break;
    case StepWindow::PleaseWait: action.template operator()<frmProgress>(); break;
    }
}

}  // namespace

// Each class is tested before it is fetched, because Load would otherwise create a window just to
// hide it. The fold visits the classes from left to right.
void WindowStepHost::Hide(StepWindow window) {
    withWindows(window, []<typename... Windows>() {
        ((platform::IsLoaded<Windows>() ? platform::Load<Windows>(false).Hide() : void()), ...);
    });
}

// The windows are unloaded without asking the user, so callers must settle any question about
// unsaved work before this.
void WindowStepHost::Close(StepWindow window) {
    withWindows(window,
                []<typename... Windows>() { (platform::Unload<Windows>(platform::kUnloadWithoutQuestion), ...); });
}

platform::Form& WindowStepHost::MainWindow() { return mainWindow(); }

// The qualifier is needed: inside the class the plain name finds this one-argument member, not the
// free function that takes a parent.
void WindowStepHost::ShowCentered(platform::Form& window) { shell::ShowCentered(window, &mainWindow()); }

void WindowStepHost::CenterPicture(QWidget& panel, QWidget& window) { shell::CenterPicture(panel, &window); }

void WindowStepHost::MaximiseMainWindow() { mainWindow().Maximise(); }

void WindowStepHost::RestoreMainWindow() { mainWindow().Restore(); }

void WindowStepHost::HideMainWindow() { mainWindow().Hide(); }

void WindowStepHost::ApplyMenuList(const state::MenuList& list) { shell::ApplyMenuList(list); }

QAction* WindowStepHost::MenuItem(state::MenuId id) { return mainWindow().Item(id); }

QMenu* WindowStepHost::Menu(state::MenuId id) { return mainWindow().Menu(id); }

void WindowStepHost::ShowStartScreen() {
    // Loaded only now, it was not the step's window before: it becomes it.
    const bool fresh = !platform::IsLoaded<frmOptionsNew>();
    frmOptionsNew& start = platform::Load<frmOptionsNew>(false);
    if (fresh) start.BecomeStep();
    start.Show();
}

// Any value other than Oracle shows the SQL pane.
void WindowStepHost::ShowLoginPane(state::LoginPane pane) {
    auto& start = platform::Load<frmOptionsNew>(false);
    start.ShowPane(pane == state::LoginPane::Oracle ? start.picOra : start.picSql);
    start.Show();
}

void WindowStepHost::ShowStartButtons() { shell::ShowStartButtons(); }

void WindowStepHost::ReturnToStartScreen() { shell::ReturnToStartScreen(); }

// The false leaves the please-wait window where it stands; the centred variant below passes true.
void WindowStepHost::ShowPleaseWait(const QString& text) { shell::ShowPleaseWait(text, false); }

void WindowStepHost::ShowPleaseWaitCentred(const QString& text) { shell::ShowPleaseWait(text, true); }

void WindowStepHost::ShowLoginPleaseWait() { shell::ShowPleaseWait(); }

// The plain name is this class's own member here, so the view is centred over the main window.
void WindowStepHost::ShowDataView() { ShowCentered(platform::Load<import::frmImportShow>(false)); }

void WindowStepHost::ShowImportedTable(state::RecordTable table) {
    // The one place an import's table becomes the project's.
    platform::Load<import::frmImportShow>();
    // The table arrived by value and is moved on, so its records are not copied again.
    state::ImportedTable().Assign(std::move(table));
}

// The columns are filled after the window has been placed and shown, and the last Show runs once
// they are in.
void WindowStepHost::ShowColumnChooser() {
    auto& chooser = platform::Load<graph::frmAcceptData>(false);
    ShowCentered(chooser);
    chooser.FillAcceptDataColumns();
    chooser.Show();
}

void WindowStepHost::ShowDesigner() {
    // The designer is never created here; when it is not loaded, the current step stays unchanged
    // too.
    if (!platform::IsLoaded<graph::frmGraph>()) return;
    auto& designer = platform::Load<graph::frmGraph>(false);
    // The step is set ahead of Show, so code that runs as the designer appears already finds the
    // Graph step.
    state::SetStep(state::Step::Graph);
    designer.SetWindowState(platform::vbMaximized);
    designer.Show();
}

void WindowStepHost::HandChartToCanvas(const std::function<QImage()>& drawChart) { canvas::ReceiveChart(drawChart); }

void WindowStepHost::ShowCanvas() { canvas::ShowCanvasWindows(); }

void WindowStepHost::ResetCanvasView() { mainWindow().ResetCanvasView(); }

QImage WindowStepHost::PagePicture() {
    // Without a loaded canvas the result is a null image, which callers can test with isNull;
    // asking for the picture does not load the canvas.
    return platform::IsLoaded<canvas::frmCanvas>() ? platform::Load<canvas::frmCanvas>(false).PagePicture() : QImage();
}

void WindowStepHost::ShowPrintPreview(const QImage& page) {
    auto& preview = platform::Load<output::frmGraphPrint>(false);
    // The picture is in place before the preview is shown, so the window does not appear with an
    // older page.
    preview.picBackUp->SetPicture(page);
    preview.Show();
}

// False covers a cancelled dialog as well as a failed save, so it must not be read as an error
// alone.
bool WindowStepHost::SaveProject() { return SaveTemplateAs(); }

void WindowStepHost::OpenProject(platform::CommonDialog& dialog) { OpenProjectDialog(dialog); }

void InstallWindowStepHost() {
    // The state code keeps only a pointer, so the host is static and lives until the program ends.
    // A second call installs the same object again.
    static WindowStepHost host;
    state::SetStepHost(&host);
}

}  // namespace shell
