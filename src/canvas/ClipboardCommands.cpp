/*
 * Runs Select All, Copy, Cut and Paste on the page, with AreaSel doing the copying and cutting and
 * two shared flags choosing between the whole page and the Pointer selection: Copy looks at
 * selectAll alone, Cut at copiedAll too. Paste takes the clipboard's picture and reads it first;
 * once it has an image it stops the page's mouse, floats the picture and switches the clipboard
 * items off. A Cut ends with an undo snapshot, while a Paste pushes none here.
 */
#include "canvas/ClipboardCommands.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMenus.h"
#include "canvas/CanvasPage.h"
#include "canvas/PictureIntake.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/picture/PictureBox.h"
#include "platform/picture/PictureSurface.h"
#include "platform/picture/Shape.h"

#include <optional>

namespace canvas::clipboardcmd {

using state::MenuId;

namespace {

state::MenuId pasteItem(EditMenu menu) { return menu == EditMenu::Edit ? MenuId::EditPaste : MenuId::PopupPaste; }

void editCopySelection(CanvasPage& canvas) {
    AreaSel::CopySelection(canvas);
    canvas.Page().SetAutoRedraw(false);
    canvas.FloatingSelection().hide();
}

void editCutSelection(CanvasPage& canvas) {
    platform::PictureBox& page = canvas.Page();
    // The rectangle is in twips of the page.
    page.SetScaleMode(platform::vbTwips);
    // Persistent drawing is on just for the cut, so that the white area becomes part of the page's
    // picture, which the undo snapshot in Cut then takes.
    page.SetAutoRedraw(true);
    AreaSel::CutSelection(canvas);
    page.SetAutoRedraw(false);
    canvas.FloatingSelection().hide();
}

// The clipboard's picture in picSel at 120,120 twips, its outline at
// 100,100, 35 twips larger each way.
void editPasteClipboard(CanvasPage& canvas, const QImage& picture) {
    platform::PictureBox& page = canvas.Page();
    page.SetScaleMode(platform::vbTwips);
    platform::PictureBox& sel = canvas.FloatingSelection();
    platform::MoveControl(sel, 120, 120);
    // The box takes the picture's size while AutoSize is on, so this comes before SetPicture; the
    // outline below is measured from the resulting size.
    sel.SetAutoSize(true);
    sel.SetPicture(picture.convertToFormat(QImage::Format_RGB32));
    sel.SetAutoSize(false);
    page.SetAutoRedraw(false);
    sel.show();
    ToolState().donePaste = true;
    // A paste cuts nothing: its Cancel has nothing to paint back, not the
    // area of some earlier cut.
    canvas.TakenAwayBuffer().SetPicture(QImage());
    canvas.TakenAwayBuffer().SetPixelSize(QSize());
    // For a picture 1500 twips wide the box spans 120 to 1620 and the outline 100 to 1635, which
    // leaves 20 twips on the left and 15 on the right.
    platform::MoveControl(canvas.SelectionOutline(), 100, 100, platform::ControlWidth(sel) + 35,
                          platform::ControlHeight(sel) + 35);
    canvas.SelectionOutline().show();
    canvas.ShowDoneBar();
}

}  // namespace

void SelectAll(CanvasPage& canvas) {
    ToolState().selectAll = true;
    ToolState().mouseEnabled = false;
    platform::PictureBox& page = canvas.Page();
    page.SetScaleMode(platform::vbTwips);
    // Needs the twips mode set above, as the page is measured in its scale mode. The insets come
    // off the size as well, so the outline ends at the page's edge: on a page 12000 wide it starts
    // at 10 and is 11990 wide.
    platform::MoveControl(canvas.SelectAllOutline(), 10, 40, page.ScaleWidth() - 10, page.ScaleHeight() - 40);
    canvas.SelectAllOutline().show();
    for (MenuId item : {MenuId::EditCut, MenuId::EditCopy, MenuId::PopupCut, MenuId::PopupCopy})
        SetMenuItem(item, true);
}

void Copy(CanvasPage& canvas, EditMenu menu) {
    SetMenuItem(pasteItem(menu), true);
    if (ToolState().selectAll) {
        CopyAll(canvas);
        ToolState().selectAll = false;
        // Remembers that the whole page was copied after selectAll is cleared, so that a following
        // Cut still takes the whole page.
        ToolState().copiedAll = true;
        canvas.SelectAllOutline().hide();
    } else {
        editCopySelection(canvas);
    }
}

void Cut(CanvasPage& canvas, EditMenu menu) {
    SetMenuItem(pasteItem(menu), true);
    SetMenuItem(menu == EditMenu::Edit ? MenuId::EditCut : MenuId::PopupCut, false);
    SetMenuItem(menu == EditMenu::Edit ? MenuId::EditCopy : MenuId::PopupCopy, false);
    // Either flag means the whole page: after Select All and Copy, selectAll is false but
    // copiedAll is true, so Cut goes to CutAll.
    if (!ToolState().selectAll && !ToolState().copiedAll) {
        ToolState().mouseEnabled = true;
        editCutSelection(canvas);
    } else {
        CutAll(canvas);
        ToolState().selectAll = false;
        canvas.SelectAllOutline().hide();
        ToolState().mouseEnabled = true;
    }
    // The white area is an edit like Delete's: one Undo brings the area back.
    canvas.PushUndoSnapshot();
}

void Paste(CanvasPage& canvas) {
    const platform::ClipboardPicture offered = platform::SystemClipboard().TakePicture();
    if (offered.Empty()) return;  // a text, say: nothing to paste
    // Another program's picture file is read as Insert Image reads one: a
    // large one behind the please-wait window, a refused one told.
    const std::optional<platform::PictureRead> read =
        offered.formats.isEmpty() ? std::optional(platform::ReadClipboardPicture(offered))
                                  : ReadPictureBehindWait([offered](const platform::PictureWatch& stopped) {
                                        // The offer is captured by value, so the read has its own
                                        // copy whatever becomes of the local one.
                                        return platform::ReadClipboardPicture(offered, stopped);
                                    });
    if (!read) return;  // the user gave up waiting
    // A result with a null image is a refusal and is told to the user; no result at all, handled
    // above, ends quietly.
    if (read->image.isNull()) {
        TellPictureRefused(*read);
        return;
    }
    // Stands after every early return, so a paste that fails leaves the mouse, the menus and the
    // page's floating selection as they were.
    ToolState().mouseEnabled = false;
    editPasteClipboard(canvas, read->image);
    DisableEditPop();
}

void CopyAll(CanvasPage& canvas) {
    AreaSel::CopyWholeCanvas(canvas);
    canvas.Page().SetAutoRedraw(false);
    canvas.SelectAllOutline().hide();
}

void CutAll(CanvasPage& canvas) {
    platform::PictureBox& page = canvas.Page();
    // As in editCutSelection, the white goes into the persistent picture, and the mode is switched
    // off again afterwards.
    page.SetAutoRedraw(true);
    AreaSel::CutWholeCanvas(canvas);
    page.SetAutoRedraw(false);
}

void DisableEditPop() {
    // While the canvas's items are suspended, SetMenuItem records the Edit entries as off for the
    // return and switches the popup entries directly.
    for (MenuId item : {MenuId::EditCut, MenuId::EditPaste, MenuId::EditCopy, MenuId::EditFlipHorizontal,
                               MenuId::EditFlipVertical, MenuId::PopupCut, MenuId::PopupCopy, MenuId::PopupPaste,
                               MenuId::PopupFlipHorizontal, MenuId::PopupFlipVertical, MenuId::EditSelectAll})
        SetMenuItem(item, false);
}

}  // namespace canvas::clipboardcmd
