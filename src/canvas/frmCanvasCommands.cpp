#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMenus.h"
#include "canvas/frmCanvas.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "output/HtmlReport.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/FormRegistry.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "state/StepHost.h"

// The canvas window's project commands: the button bar, New, Close and
// Restore Default, the undo ring and the default tool.
namespace canvas {

using state::MenuId;

using platform::MsgBox;
using state::StepWindow;

void frmCanvas::picNew_Click() { NewVoz(); }
void frmCanvas::picOpen_Click() { state::Host().OpenProject(CDOpen); }
void frmCanvas::picSave_Click() { state::Host().SaveProject(); }
void frmCanvas::picPre_Click() { ShowPreview(); }

void frmCanvas::picRepNorm_Click() { output::WriteHtmlReport(); }

void frmCanvas::picClear_Click() {
    if (MsgBox(QStringLiteral("Are you sure to Restore your Work"), platform::vbYesNo + platform::vbInformation,
               QStringLiteral("Restore Work")) != platform::vbYes)
        return;
    MainPic->SetAutoRedraw(true);
    MainPic->SetPicture(picIniBuf.Image());
    if (ToolState().pointerMode) MainPic->SetAutoRedraw(false);
}

void frmCanvas::picCancel_Click() {
    const auto leave = [this] {
        returnToStartScreen(
            {StepWindow::Canvas, StepWindow::Designer, StepWindow::DataView, StepWindow::ColumnChooser});
    };
    if (state::gProjectSaved) {
        if (MsgBox(QStringLiteral("Do you want to quit"), platform::vbYesNo + platform::vbInformation,
                   QStringLiteral("Exit Message")) == platform::vbYes)
            leave();
        return;
    }
    const int answer = MsgBox(QStringLiteral("Do you want to save settings"),
                              platform::vbYesNoCancel + platform::vbInformation, QStringLiteral("Save Settings"));
    if (answer == platform::vbCancel) return;
    if (answer == platform::vbYes) {
        if (!state::Host().SaveProject()) return;
        leave();
        state::gProjectSaved = false;
        return;
    }
    state::gProjectSaved = true;
    leave();
}

void frmCanvas::NewVoz() {
    if (MsgBox(QStringLiteral("Are you sure to Create New Graph"), platform::vbYesNo + platform::vbInformation,
               QStringLiteral("Create New")) != platform::vbYes)
        return;
    if (!state::gProjectSaved) {
        const int answer = MsgBox(QStringLiteral("Do you want to save settings"),
                                  platform::vbYesNoCancel + platform::vbInformation, QStringLiteral("Save Settings"));
        if (answer == platform::vbCancel) return;
        if (answer == platform::vbYes && !state::Host().SaveProject()) return;
    }
    ClearImageBuffer();
    DisableFileMenus();
    // The designer and the preview of this project go too: a designer left
    // loaded would greet the next project with this one's chart.
    returnToStartScreen({StepWindow::Canvas, StepWindow::ColumnChooser, StepWindow::DataView, StepWindow::Designer});
}

void frmCanvas::returnToStartScreen(std::initializer_list<state::StepWindow> windows) {
    state::ClearSettings();
    for (const state::StepWindow window : windows) state::Host().Close(window);
    state::gStepCanvas = false;
    state::gEditingFromCanvas = false;
    // Shows the start screen with its data-source panel, hides the main
    // window and switches the project menus off for the next project.
    state::Host().ReturnToStartScreen();
}

void frmCanvas::switchMenus(const UndoMenuSwitch& menus) {
    if (menus.undo) SetMenuItem(MenuId::EditUndo, *menus.undo);
    if (menus.redo) SetMenuItem(MenuId::EditRedo, *menus.redo);
}

void frmCanvas::showRingPage(const PageState* page) {
    // A slot that does not exist leaves the page as it is.
    if (!page) return;
    // A step across a change of the page's size gives the size back, with
    // the choices and scroll ranges that went with it; other steps leave
    // the page scrolled where it is.
    const auto sizedOtherwise = [this, page] {
        return page->picture.size() != MainPic->Image().size() || page->choices != sizeChoices_ ||
               page->horizontalScrollMax != HScroll1->maximum() || page->verticalScrollMax != VScroll1->maximum();
    };
    if (!page->picture.isNull() && sizedOtherwise()) {
        SizePage(page->widthTwips, page->heightTwips);
        sizeChoices_ = page->choices;
        if (platform::IsLoaded<frmToolOptions>()) platform::Load<frmToolOptions>(false).RestoreSizeChoices(sizeChoices_);
        SetScrollMaxima(page->horizontalScrollMax, page->verticalScrollMax);
    }
    MainPic->SetPicture(page->picture);
}

void frmCanvas::SetImageBuffer() { switchMenus(ring_.Push(PageNow())); }

void frmCanvas::ClearImageBuffer() { switchMenus(ring_.Reset(PageNow())); }

void frmCanvas::pUndo() {
    const UndoRing::Step step = ring_.Undo();
    showRingPage(step.page);
    switchMenus(step.menus);
}

void frmCanvas::pRedo() {
    const UndoRing::Step step = ring_.Redo();
    showRingPage(step.page);
    switchMenus(step.menus);
}

void frmCanvas::SetDefaultCursor() {
    frmToolbox& toolbox = platform::Load<frmToolbox>(false);
    for (int i = 1; i <= frmToolbox::kButtons; ++i) toolbox.SetButtonValue(i, 0);
    toolbox.update();
    toolbox.SetButtonValue(kToolPointer, 1);
    SetPointer(kToolPointer);
    ToolState().ChooseTool(kToolPointer);
}

}  // namespace canvas
