#include "canvas/ClipboardCommands.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMenus.h"
#include "canvas/frmCanvas.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/picture/ControlGeometry.h"

namespace canvas::clipboardcmd {

using state::MenuId;

namespace {

state::MenuId pasteItem(EditMenu menu) { return menu == EditMenu::Edit ? MenuId::EditPaste : MenuId::PopupPaste; }

void editCopySelection(frmCanvas& canvas) {
    AreaSel::CopySelection(canvas);
    canvas.MainPic->SetAutoRedraw(false);
    canvas.picSel->hide();
}

void editCutSelection(frmCanvas& canvas) {
    platform::PictureBox& page = *canvas.MainPic;
    // The rectangle is in twips of the page.
    page.SetScaleMode(platform::vbTwips);
    page.SetAutoRedraw(true);
    AreaSel::CutSelection(canvas);
    page.SetAutoRedraw(false);
    canvas.picSel->hide();
}

// The clipboard's picture in picSel at 120,120 twips, its outline at
// 100,100, 35 twips larger each way.
void editPasteClipboard(frmCanvas& canvas, const QImage& picture) {
    platform::PictureBox& page = *canvas.MainPic;
    page.SetScaleMode(platform::vbTwips);
    platform::PictureBox& sel = *canvas.picSel;
    platform::MoveControl(sel, 120, 120);
    sel.SetAutoSize(true);
    sel.SetPicture(picture.convertToFormat(QImage::Format_RGB32));
    sel.SetAutoSize(false);
    page.SetAutoRedraw(false);
    sel.show();
    ToolState().donePaste = true;
    // A paste cuts nothing: its Cancel has nothing to paint back, not the
    // area of some earlier cut.
    canvas.picBackUp.SetPicture(QImage());
    canvas.picBackUp.SetPixelSize(QSize());
    platform::MoveControl(*canvas.tempshp, 100, 100, platform::ControlWidth(sel) + 35,
                          platform::ControlHeight(sel) + 35);
    canvas.tempshp->show();
    canvas.ShowDoneBar();
}

}  // namespace

void SelectAll(frmCanvas& canvas) {
    ToolState().selectAll = true;
    ToolState().mouseEnabled = false;
    platform::PictureBox& page = *canvas.MainPic;
    page.SetScaleMode(platform::vbTwips);
    platform::MoveControl(*canvas.ShpSelAll, 10, 40, page.ScaleWidth() - 10, page.ScaleHeight() - 40);
    canvas.ShpSelAll->show();
    for (MenuId item : {MenuId::EditCut, MenuId::EditCopy, MenuId::PopupCut, MenuId::PopupCopy})
        SetMenuItem(item, true);
}

void Copy(frmCanvas& canvas, EditMenu menu) {
    SetMenuItem(pasteItem(menu), true);
    if (ToolState().selectAll) {
        CopyAll(canvas);
        ToolState().selectAll = false;
        ToolState().copiedAll = true;
        canvas.ShpSelAll->hide();
    } else {
        editCopySelection(canvas);
    }
}

void Cut(frmCanvas& canvas, EditMenu menu) {
    SetMenuItem(pasteItem(menu), true);
    SetMenuItem(menu == EditMenu::Edit ? MenuId::EditCut : MenuId::PopupCut, false);
    SetMenuItem(menu == EditMenu::Edit ? MenuId::EditCopy : MenuId::PopupCopy, false);
    if (!ToolState().selectAll && !ToolState().copiedAll) {
        ToolState().mouseEnabled = true;
        editCutSelection(canvas);
    } else {
        CutAll(canvas);
        ToolState().selectAll = false;
        canvas.ShpSelAll->hide();
        ToolState().mouseEnabled = true;
    }
    // The white area is an edit like Delete's: one Undo brings the area back.
    canvas.SetImageBuffer();
}

void Paste(frmCanvas& canvas) {
    const QImage picture = platform::SystemClipboard().GetImage();
    if (picture.isNull()) return;
    ToolState().mouseEnabled = false;
    editPasteClipboard(canvas, picture);
    DisableEditPop();
}

void CopyAll(frmCanvas& canvas) {
    AreaSel::CopyWholeCanvas(canvas);
    canvas.MainPic->SetAutoRedraw(false);
    canvas.ShpSelAll->hide();
}

void CutAll(frmCanvas& canvas) {
    platform::PictureBox& page = *canvas.MainPic;
    page.SetAutoRedraw(true);
    AreaSel::CutWholeCanvas(canvas);
    page.SetAutoRedraw(false);
}

void DisableEditPop() {
    for (MenuId item : {MenuId::EditCut, MenuId::EditPaste, MenuId::EditCopy, MenuId::EditFlipHorizontal,
                               MenuId::EditFlipVertical, MenuId::PopupCut, MenuId::PopupCopy, MenuId::PopupPaste,
                               MenuId::PopupFlipHorizontal, MenuId::PopupFlipVertical, MenuId::EditSelectAll})
        SetMenuItem(item, false);
}

}  // namespace canvas::clipboardcmd
