#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMenus.h"
#include "canvas/frmCanvas.h"
#include "canvas/frmToolbox.h"
#include "output/HtmlReport.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/CursorFile.h"
#include "shell/TemplateFile.h"
#include "shell/WindowRoutines.h"
#include "state/Globals.h"
#include "state/Settings.h"

// The canvas window's project commands: the button bar, New, Close and
// Restore Default, the undo ring and the default tool.
namespace canvas {

using platform::MsgBox;

void frmCanvas::picNew_Click() { NewVoz(); }
void frmCanvas::picOpen_Click() { shell::OpenProjectDialog(CDOpen); }
void frmCanvas::picSave_Click() { shell::SaveTemplateAs(); }
void frmCanvas::picPre_Click() { ShowPreview(); }

void frmCanvas::picRepNorm_Click() { output::WriteHtmlReport(); }

void frmCanvas::picClear_Click() {
    if (MsgBox(QStringLiteral("Are you sure to Restore your Work"), platform::vbYesNo + platform::vbInformation,
               QStringLiteral("Restore Work")) != platform::vbYes)
        return;
    MainPic->SetAutoRedraw(true);
    MainPic->SetPicture(picIniBuf.Image());
    if (gPointerMode) MainPic->SetAutoRedraw(false);
}

void frmCanvas::picCancel_Click() {
    const auto leave = [this] {
        returnToStartScreen({"frmCanvas", "frmGraph", "frmGraphPrint", "frmImportShow", "frmToolbox",
                             "frmToolOptions", "frmAcceptData"});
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
        if (!shell::SaveTemplateAs()) return;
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
        if (answer == platform::vbYes && !shell::SaveTemplateAs()) return;
    }
    ClearImageBuffer();
    DisableFileMenus();
    // The designer and the preview of this project go too: a designer left
    // loaded would greet the next project with this one's chart.
    returnToStartScreen({"frmCanvas", "frmToolbox", "frmToolOptions", "frmAcceptData", "frmImportShow", "frmGraph",
                         "frmGraphPrint"});
}

void frmCanvas::returnToStartScreen(std::initializer_list<const char*> windows) {
    state::ClearSettings();
    state::gSkipQuitPrompt = true;
    for (const char* name : windows) platform::FormRegistry::Instance().Unload(QString::fromLatin1(name));
    state::gStepCanvas = false;
    state::gEditingFromCanvas = false;
    // Shows the start screen with its data-source panel, hides the main
    // window and switches the project menus off for the next project.
    shell::ReturnToStartScreen();
}

void frmCanvas::switchMenus(const UndoMenuSwitch& menus) {
    if (menus.undo) SetMenuItem("mnuEditUndo", *menus.undo);
    if (menus.redo) SetMenuItem("mnuEditRedo", *menus.redo);
}

void frmCanvas::showRingPicture(const QImage* picture) {
    // A slot that does not exist leaves the page as it is.
    if (picture) MainPic->SetPicture(*picture);
}

void frmCanvas::SetImageBuffer() { switchMenus(ring_.Push(MainPic->Image())); }

void frmCanvas::ClearImageBuffer() { switchMenus(ring_.Reset(MainPic->Image())); }

void frmCanvas::pUndo() {
    const UndoRing::Step step = ring_.Undo();
    showRingPicture(step.picture);
    switchMenus(step.menus);
}

void frmCanvas::pRedo() {
    const UndoRing::Step step = ring_.Redo();
    showRingPicture(step.picture);
    switchMenus(step.menus);
}

void frmCanvas::SetDefaultCursor() {
    frmToolbox& toolbox = platform::Load<frmToolbox>(false);
    for (int i = 1; i <= frmToolbox::kButtons; ++i) toolbox.SetButtonValue(i, 0);
    toolbox.update();
    toolbox.SetButtonValue(kToolPointer, 1);
    SetPointer(kToolPointer);
    gCurrentTool = static_cast<int16_t>(kToolPointer);
}

void frmCanvas::SetPointer(int index) {
    MainPic->Refresh();
    MainPic->unsetCursor();
    if (index != kToolPointer) {
        // The other tools set the page up with the drawing tools.
        return;
    }
    gCanvasMouseEnabled = true;
    EnterPointerMode();
    lblTip->setText(shell::GetTipText(QStringLiteral("14")));
    selectionMade = false;
}

void frmCanvas::EnterPointerMode() {
    gPointerMode = true;
    MainPic->Surface().DrawWidth = 1;
    MainPic->SetAutoRedraw(false);
    MainPic->SetScaleMode(platform::vbTwips);
    MainPic->setEnabled(true);
    showPointerCursor();
}

void frmCanvas::showPointerCursor() {
    if (auto cursor = platform::LoadCursorFile(platform::ProgramPath(QStringLiteral("Cursors/3dwarro.cur"))))
        MainPic->setCursor(*cursor);
}

}  // namespace canvas
