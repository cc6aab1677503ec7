/*
 * Turns the page's mouse and key events into calls on one tool object, looked up by its code.
 * SetPointer resets the shared panes and the cursor, then lets the chosen tool set itself up. A
 * press, move and release pass from the MainPic handlers, if mouseEnabled allows, through MosDon,
 * MosMov and MosUp to the current tool, and penDown ties them into one stroke. Escape and Delete
 * take their own route, where a floating selection comes first.
 */
#include "canvas/AreaSel.h"
#include "canvas/ArrowTool.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasLayout.h"
#include "canvas/EllipseTool.h"
#include "canvas/EraseTool.h"
#include "canvas/FillColorTool.h"
#include "canvas/FreeHandTool.h"
#include "canvas/InsertImageTool.h"
#include "canvas/LineTool.h"
#include "canvas/MoveTool.h"
#include "canvas/OptionPaneLink.h"
#include "canvas/PictureIntake.h"
#include "canvas/PointerTool.h"
#include "canvas/RectangleTool.h"
#include "canvas/TextTool.h"
#include "canvas/ToolBars.h"
#include "canvas/ToolCursors.h"
#include "canvas/frmCanvas.h"
#include "canvas/frmToolbox.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/picture/PictureReading.h"
#include "platform/runtime/VbError.h"
#include "state/ProgramTexts.h"
#include "state/StepHost.h"

#include <QCursor>
#include <QMenu>

// The tools on the canvas page: choosing one, and the page's mouse and keys
// passed to the tool chosen.
namespace canvas {

// Each tool sits at the index equal to its code, which toolFor relies on: a new tool needs its
// entry here before SetPointer can choose it.
void frmCanvas::wireTools() {
    tools_[kToolPointer] = std::make_unique<PointerTool>(*this);
    tools_[kToolMove] = std::make_unique<MoveTool>(*this);
    tools_[kToolDrawText] = std::make_unique<TextTool>(*this);
    tools_[kToolInsertImage] = std::make_unique<InsertImageTool>(*this);
    tools_[kToolFreeHand] = std::make_unique<FreeHandTool>(*this);
    tools_[kToolErase] = std::make_unique<EraseTool>(*this);
    tools_[kToolDrawLine] = std::make_unique<LineTool>(*this);
    tools_[kToolDrawArrow] = std::make_unique<ArrowTool>(*this);
    tools_[kToolDrawEllipse] = std::make_unique<EllipseTool>(*this);
    tools_[kToolDrawRectangle] = std::make_unique<RectangleTool>(*this);
    tools_[kToolFillColor] = std::make_unique<FillColorTool>(*this);

    MainPic->MouseDown = [this](int button, int shift, double x, double y) { MainPic_MouseDown(button, shift, x, y); };
    MainPic->MouseMove = [this](int button, int shift, double x, double y) { MainPic_MouseMove(button, shift, x, y); };
    MainPic->MouseUp = [this](int button, int shift, double x, double y) { MainPic_MouseUp(button, shift, x, y); };
    // A click on the page (or on what floats on it) gives it the keys, so
    // Esc and Delete reach the tools.
    MainPic->setFocusPolicy(Qt::ClickFocus);
    MainPic->KeyDown = [this](int key, int shift) { MainPic_KeyDown(key, shift); };

    ShpSelAll = new platform::Shape(MainPic);
    ShpSelAll->BorderColor = 0x0000FF;
    ShpSelAll->BorderStyle = platform::Shape::vbBSDot;
    ShpSelAll->BorderWidth = 2;
    ShpSelAll->hide();
    // The white block that whitens a deleted area, stretched to it.
    picCut.SetPixelSize(QSize(1, 1));

    wireFloatingText();
}

// The cursor is unset and the panes refreshed before Choose, so that what the tool sets up there
// stays. Bar 3 opens for the eraser and closes for any other index. An index without a tool still
// gets the reset.
void frmCanvas::SetPointer(int index) {
    MainPic->Refresh();
    optionpane::Refresh();
    MainPic->unsetCursor();
    optionpane::MarkFirstEraserBox();
    optionpane::SetBarExpanded(3, index == kToolErase);
    if (CanvasTool* tool = toolFor(index)) tool->Choose();
}

// Null for a code outside the table, such as -1, and for an unfilled slot, so callers test the
// result. tools_ keeps ownership.
CanvasTool* frmCanvas::toolFor(int code) const {
    return code >= 0 && code < static_cast<int>(tools_.size()) ? tools_[static_cast<size_t>(code)].get() : nullptr;
}

// Tests whether a tool is chosen at all, not whether its code is nonzero: code 0 is looked up too.
CanvasTool* frmCanvas::currentTool() const {
    return ToolState().CurrentTool() ? toolFor(*ToolState().CurrentTool()) : nullptr;
}

// Takes back what a drawing tool may have set on the page: line width, persistent drawing and
// pixel scale. Mouse positions come in twips from here on.
void frmCanvas::EnterPointerMode() {
    ToolState().pointerMode = true;
    MainPic->Surface().DrawWidth = 1;
    MainPic->SetAutoRedraw(false);
    MainPic->SetScaleMode(platform::vbTwips);
    MainPic->setEnabled(true);
    showPointerCursor();
    ApplyBarChanges(ToolBarChanges(kToolPointer));
}

void frmCanvas::showPointerCursor() { MainPic->setCursor(ToolCursor(QStringLiteral("3dwarro.cur"))); }

void frmCanvas::E_DTextControls(bool enabled) { optionpane::SetTextPanelEnabled(enabled); }

// The toolbox stays disabled until Done or Cancel enables it again, so no other tool can be picked
// there meanwhile; showProjectButtons swaps the two strips back.
void frmCanvas::ShowDoneBar() {
    picTools->hide();
    picOptions->show();
    lblTip->setText(state::GetTipText(QStringLiteral("01")));
    frmToolbox& toolbox = platform::Load<frmToolbox>(false);
    toolbox.update();
    toolbox.setEnabled(false);
}

// True only once the picture is in picImg and shown; every false return leaves picImg as it was.
bool frmCanvas::OpenInsertImage() {
    cdImport.Filter = QStringLiteral("BMP|*.bmp|JPEG|*.jpg|GIF|*.gif");
    cdImport.FileName.clear();
    try {
        cdImport.ShowOpen();
    } catch (const platform::VbError&) {
        return false;  // cancelled
    }
    if (cdImport.FileName.isEmpty()) return false;
    const std::optional<platform::PictureRead> read =
        ReadPictureBehindWait([path = cdImport.FileName](const platform::PictureWatch& stopped) {
            platform::PictureReadOptions options;
            options.autoTransform = false;
            options.stopped = stopped;
            return platform::ReadPictureFile(path, options);
        });
    if (!read) return false;  // the user gave up waiting
    if (read->image.isNull()) {
        TellPictureRefused(*read);
        return false;
    }
    // RGB32 has no alpha channel, so the box holds opaque pixels whatever the file held.
    picImg->SetPicture(read->image.convertToFormat(QImage::Format_RGB32));
    picImg->show();
    return true;
}

void frmCanvas::MainPic_MouseDown(int button, int shift, double x, double y) {
    if (ToolState().mouseEnabled) MosDon(button, shift, x, y);
}

void frmCanvas::MainPic_MouseMove(int button, int shift, double x, double y) {
    lblTip->clear();
    if (ToolState().mouseEnabled) MosMov(button, shift, x, y);
}

void frmCanvas::MainPic_MouseUp(int button, int shift, double x, double y) {
    if (ToolState().mouseEnabled) {
        if (ToolState().pointerMode && button == platform::vbRightButton) openPopupMenu();
        MosUp(button, shift, x, y);
    }
    // Outside the mouseEnabled test, so a page selected whole still gets its menu while the tools'
    // mouse is off.
    if (ToolState().selectAll && button == platform::vbRightButton) openPopupMenu();
}

void frmCanvas::openPopupMenu() {
    if (QMenu* popup = state::Host().Menu(state::MenuId::Popup)) popup->popup(QCursor::pos());
}

// Any button sets penDown, but only the left one reaches the tool. Here button is the one just
// pressed, hence the equality test; in MosMov it is a mask of those held, so left (1) with right
// (2) gives 3 and still drags.
void frmCanvas::MosDon(int button, int shift, double x, double y) {
    penDown = true;
    if (button != platform::vbLeftButton) return;
    if (CanvasTool* tool = currentTool()) tool->Press(button, shift, x, y);
}

void frmCanvas::MosMov(int button, int shift, double x, double y) {
    if (!(button & platform::vbLeftButton) || !penDown) return;
    if (CanvasTool* tool = currentTool()) tool->Move(button, shift, x, y);
}

void frmCanvas::MosUp(int button, int shift, double x, double y) {
    if (button == platform::vbLeftButton && penDown)
        if (CanvasTool* tool = currentTool()) tool->Release(button, shift, x, y);
    // Every release of a drawing tool is one step of the undo ring.
    if (ToolState().CurrentTool() != kToolPointer) SetImageBuffer();
    // Cleared last because the test for Release needs it; moves are then ignored until the next
    // press.
    penDown = false;
}

void frmCanvas::MainPic_KeyDown(int key, int) {
    // Esc on a selection that floats (moved, pasted or flipped) drops it as
    // Cancel does: the area it came from comes back, and Done has nothing
    // hidden left to place.
    if (key == Qt::Key_Escape && (ToolState().donePaste || ToolState().flipFloating)) {
        // Cancel restores the page by itself, so the key ends here and the tool's own Escape does
        // not run as well.
        cmdUnDone_Click();
        return;
    }
    // Move keeps the pointer mode, so its floating selection answers the
    // Pointer's keys.
    CanvasTool* tool = ToolState().pointerMode ? toolFor(kToolPointer) : currentTool();
    if (tool && key == Qt::Key_Escape) tool->Escape();
    if (tool && key == Qt::Key_Delete) tool->Delete();
    if (key == Qt::Key_Escape) ToolState().copiedAll = false;  // a Cut no longer takes the whole page
    if (key == Qt::Key_Escape && ToolState().selectAll) {
        ShpSelAll->hide();
        ToolState().mouseEnabled = true;
    }
}

}  // namespace canvas
