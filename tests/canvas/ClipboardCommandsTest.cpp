// Select All, Copy, Cut and Paste of the Edit and context menus on a page
// with a chart.
#include "SelectionFixture.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/frmToolbox.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/ControlGeometry.h"
#include "state/StepHost.h"
#include "support/CanvasAccess.h"
#include "support/Screenshot.h"

#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using canvas::AreaSel::SelectionRect;
using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;

namespace {

// The image comes in by value, so the caller's copy keeps its pixels. The painter is a temporary
// that ends with its statement, so nothing is still painting on the image when it is returned.
QImage WhiteOver(QImage page, QRect area) {
    QPainter(&page).fillRect(area, Qt::white);
    return page;
}

// The items of both menus that must be off while a pasted picture floats. Flip and Select All are
// among them, not just Cut, Copy and Paste.
const char* const kClipboardItems[] = {"mnuEditCut",  "mnuEditCopy", "mnuEditPaste", "mnuEditFIH",
                                       "mnuEditFIV",  "popCut",      "popCopy",      "popPaste",
                                       "popFIH",      "popFIV",      "mnuEditSelAll"};

}  // namespace

// Adds an empty clipboard and both Paste items off to the page and chart that SelectionFixture
// sets up. The tests drag in twips and compare in pixels, at 15 twips to a pixel.
class ClipboardCommandsTest : public SelectionFixture {
protected:
    void SetUp() override {
        // The base goes first: the lines below work on the main window and clipboard as it leaves
        // them.
        SelectionFixture::SetUp();
        // The chart's hand-off left Paste on while the chart was on the
        // clipboard; the tests start with an empty one and Paste off.
        clipboard.Clear();
        // Off at the start, so a test that finds Paste on knows that a command or CheckClipBoard
        // switched it on.
        for (const char* item : {"mnuEditPaste", "popPaste"}) main().Item(item)->setEnabled(false);
    }
    // Hands the key straight to the page picture, with no Shift, Ctrl or Alt.
    void key(int code) { CanvasUi(*page).MainPic->KeyDown(code, 0); }
    // The pixels of a drag between 1500 and 3000 twips: 1500 / 15 = 100 for the left and top,
    // (3000 - 1500) / 15 = 100 for the width and height.
    QRect areaPixels() const { return {100, 100, 100, 100}; }
};

TEST_F(ClipboardCommandsTest, CopyOfAnUpLeftDragTakesExactlyTheCoveredPixels) {
    select({3000, 3000}, {1500, 1500});
    click("mnuEditCopy");
    EXPECT_EQ(clipboard.GetImage(), area);
    // The drag began at the larger corner, so the rectangle must have been put in order. X1 is
    // then 1500, where the drag ended, not 3000, where it began.
    EXPECT_LE(SelectionRect.X1, SelectionRect.X2);
    EXPECT_LE(SelectionRect.Y1, SelectionRect.Y2);
    EXPECT_EQ(SelectionRect.X1, 1500);
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
    EXPECT_FALSE(CanvasUi(*page).picSel->isVisible());
}

// Each Copy and Cut switches on its own menu's Paste only; a Cut also its
// own menu's Cut and Copy off.
TEST_F(ClipboardCommandsTest, EachMenuSwitchesItsOwnItems) {
    // One row for each command: the Paste it must switch on, the Paste it must leave off, and the
    // Copy items of its own and of the other menu. cuts marks the rows after which the own Copy
    // must be off.
    struct Case { const char* command; const char* paste; const char* otherPaste; const char* ownCopy;
                  const char* otherCopy; bool cuts; };
    for (const Case& c : {Case{"mnuEditCopy", "mnuEditPaste", "popPaste", "mnuEditCopy", "popCopy", false},
                          Case{"popCopy", "popPaste", "mnuEditPaste", "popCopy", "mnuEditCopy", false},
                          Case{"mnuEditCut", "mnuEditPaste", "popPaste", "mnuEditCopy", "popCopy", true},
                          Case{"popCut", "popPaste", "mnuEditPaste", "popCopy", "mnuEditCopy", true}}) {
        SCOPED_TRACE(c.command);
        // The round before left one Paste on, which the check of otherPaste would take for this
        // command's doing.
        for (const char* item : {"mnuEditPaste", "popPaste"}) main().Item(item)->setEnabled(false);
        choosePointer();
        select({1500, 1500}, {3000, 3000});
        click(c.command);
        EXPECT_TRUE(enabled(c.paste));
        EXPECT_FALSE(enabled(c.otherPaste));
        EXPECT_EQ(enabled(c.ownCopy), !c.cuts);
        EXPECT_TRUE(enabled(c.otherCopy));
        EXPECT_EQ(clipboard.GetImage().size(), area.size());
        // Either way the page is back at its first picture, so the next round starts from the same
        // pixels.
        click("mnuEditUndo");  // a Cut's white area goes again; after a Copy it is off
        EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
    }
}

TEST_F(ClipboardCommandsTest, CutWhitensTheAreaAsOneUndoStep) {
    CanvasUi(*page).MainPic->SetBackColor(0xC0C0C0);  // the page's back colour plays no part
    CanvasUi(*page).MainPic->SetAutoRedraw(true);
    // The page is painted again from the saved picture after the colour change, so the later
    // comparisons with it differ only by what the Cut does.
    CanvasUi(*page).MainPic->PaintPicture(before, 0, 0);
    CanvasUi(*page).MainPic->SetAutoRedraw(false);
    select({3000, 3000}, {1500, 1500});
    // Read after the drag, so that the difference of one below counts the Cut alone.
    const int ring = page->Ring().Current();
    click("mnuEditCut");
    const QImage cut = CanvasUi(*page).MainPic->Image();
    EXPECT_EQ(cut, WhiteOver(before, areaPixels()));
    EXPECT_EQ(clipboard.GetImage(), area);
    // The cut pixels are kept in picBackUp as well as on the clipboard.
    EXPECT_EQ(CanvasUi(*page).picBackUp.Image(), area);
    EXPECT_TRUE(canvas::ToolState().mouseEnabled);
    EXPECT_FALSE(CanvasUi(*page).picSel->isVisible());
    EXPECT_EQ(page->Ring().Current(), ring + 1);
    page->pUndo();
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
    page->pRedo();
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), cut);
}

TEST_F(ClipboardCommandsTest, PasteFloatsAtTheTopLeftAndDoneMakesItOneUndoStep) {
    select({1500, 1500}, {3000, 3000});
    click("mnuEditCopy");
    click("mnuEditPaste");
    EXPECT_TRUE(CanvasUi(*page).picSel->isVisible());
    // donePaste marks a paste that still floats. The page itself is not checked until Done.
    EXPECT_TRUE(canvas::ToolState().donePaste);
    EXPECT_EQ(ControlLeft(*CanvasUi(*page).picSel), 120);
    EXPECT_EQ(ControlTop(*CanvasUi(*page).picSel), 120);
    EXPECT_EQ(CanvasUi(*page).picSel->Image(), area);
    // The frame starts 20 twips left of and above the picture (100 against 120) and is 35 larger,
    // so it reaches 15 past the right and bottom edges: 100 + 35 - 120 = 15.
    EXPECT_EQ(ControlLeft(*CanvasUi(*page).tempshp), 100);
    EXPECT_EQ(ControlTop(*CanvasUi(*page).tempshp), 100);
    EXPECT_EQ(ControlWidth(*CanvasUi(*page).tempshp), ControlWidth(*CanvasUi(*page).picSel) + 35);
    EXPECT_EQ(ControlHeight(*CanvasUi(*page).tempshp), ControlHeight(*CanvasUi(*page).picSel) + 35);
    EXPECT_TRUE(CanvasUi(*page).tempshp->isVisible());
    EXPECT_TRUE(CanvasUi(*page).picOptions->isVisible());
    EXPECT_FALSE(CanvasUi(*page).picTools->isVisible());
    EXPECT_FALSE(platform::Load<canvas::frmToolbox>(false).isEnabled());
    EXPECT_FALSE(canvas::ToolState().mouseEnabled);
    for (const char* item : kClipboardItems) EXPECT_FALSE(enabled(item)) << item;

    page->cmdConfirm_Click();
    const QImage pasted = CanvasUi(*page).MainPic->Image();
    // The picture floated at 120 twips and 120 / 15 = 8, so Done must place it at pixel 8, 8
    // without scaling it.
    EXPECT_EQ(pasted.copy(8, 8, 100, 100), area);  // 120 twips
    EXPECT_FALSE(CanvasUi(*page).picSel->isVisible());
    EXPECT_TRUE(enabled("mnuEditPaste"));  // the picture is still on the clipboard
    // A single Undo must reach the page from before the paste. An extra step stored while the
    // picture floated would show here.
    page->pUndo();
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
    page->pRedo();
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), pasted);
}

TEST_F(ClipboardCommandsTest, CancelOfAPasteLeavesThePageAsItWas) {
    // An earlier Cut's area must not come back with the paste's Cancel.
    select({1500, 1500}, {3000, 3000});
    // This fills picBackUp with the chart's pixels, the very picture a careless Cancel would paint
    // back over the white area.
    click("mnuEditCut");
    const QImage cut = CanvasUi(*page).MainPic->Image();
    click("mnuEditPaste");
    page->cmdUnDone_Click();
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), cut);
    EXPECT_FALSE(CanvasUi(*page).picSel->isVisible());
}

// Text from another program switches Paste on, but pastes nothing.
TEST_F(ClipboardCommandsTest, TextOnTheClipboardEnablesPasteAndPastesNothing) {
    // fill puts the content on the emptied clipboard, and pasteOn is what CheckClipBoard must then
    // make of both Paste items.
    struct Case { const char* what; std::function<void()> fill; bool pasteOn; };
    for (const Case& c : {Case{"empty", [] {}, false},
                          Case{"text", [this] { clipboard.SetText(QStringLiteral("Sales 2023")); }, true},
                          Case{"picture", [this] { clipboard.SetImage(area); }, true}}) {
        SCOPED_TRACE(c.what);
        clipboard.Clear();
        c.fill();
        // Switched off after the clipboard is filled, so only the CheckClipBoard call below can
        // account for an item that is on.
        for (const char* item : {"mnuEditPaste", "popPaste"}) main().Item(item)->setEnabled(false);
        page->CheckClipBoard();
        EXPECT_EQ(enabled("mnuEditPaste"), c.pasteOn);
        EXPECT_EQ(enabled("popPaste"), c.pasteOn);
    }
    main().Item("popPaste")->setEnabled(true);
    page->CheckClipBoard();  // never switches Paste off
    EXPECT_TRUE(enabled("popPaste"));

    clipboard.SetText(QStringLiteral("Sales 2023"));
    // Edit's Paste is still on from the picture round, so the click reaches the command, which has
    // to turn the text down itself. The checks below are the reverse of a floating paste: no
    // picture, mouse on, tools shown.
    click("mnuEditPaste");
    EXPECT_FALSE(CanvasUi(*page).picSel->isVisible());
    EXPECT_FALSE(canvas::ToolState().donePaste);
    EXPECT_TRUE(canvas::ToolState().mouseEnabled);
    EXPECT_TRUE(CanvasUi(*page).picTools->isVisible());
    EXPECT_TRUE(enabled("mnuEditSelAll"));
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
}

TEST_F(ClipboardCommandsTest, SelectAllThenCopyKeepsTheToolsOffUntilOneIsChosen) {
    click("mnuEditSelAll");
    const platform::Shape& outline = *CanvasUi(*page).ShpSelAll;
    EXPECT_TRUE(outline.isVisible());
    EXPECT_EQ(outline.BorderColor, 0x0000FF);
    EXPECT_EQ(outline.BorderStyle, platform::Shape::vbBSDot);
    EXPECT_EQ(outline.BorderWidth, 2);
    // The outline is inset at the left and top only. Its width and height are reduced by the same
    // 10 and 40, so it ends exactly at the page's right and bottom edges.
    EXPECT_EQ(ControlLeft(outline), 10);
    EXPECT_EQ(ControlTop(outline), 40);
    EXPECT_EQ(ControlWidth(outline), CanvasUi(*page).MainPic->ScaleWidth() - 10);
    EXPECT_EQ(ControlHeight(outline), CanvasUi(*page).MainPic->ScaleHeight() - 40);
    for (const char* item : {"mnuEditCut", "mnuEditCopy", "popCut", "popCopy"}) EXPECT_TRUE(enabled(item)) << item;
    EXPECT_FALSE(canvas::ToolState().mouseEnabled);

    click("popCopy");
    // The clipboard gets the page alone, without the dotted outline drawn over it.
    EXPECT_EQ(clipboard.GetImage(), before);
    EXPECT_FALSE(outline.isVisible());
    EXPECT_FALSE(canvas::ToolState().selectAll);
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
    // Unlike a Cut, a whole-page Copy leaves the mouse off, so this drag must select nothing.
    // Choosing the Pointer again is what turns it back on.
    select({1500, 1500}, {3000, 3000});  // the page ignores the Pointer
    EXPECT_FALSE(canvas::ToolState().SelectionMade());
    choosePointer();
    select({1500, 1500}, {3000, 3000});
    EXPECT_TRUE(canvas::ToolState().SelectionMade());
}

TEST_F(ClipboardCommandsTest, SelectAllThenCutWhitensThePageAndGivesTheMouseBack) {
    click("mnuEditSelAll");
    click("mnuEditCut");
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), WhiteOver(before, before.rect()));
    EXPECT_EQ(clipboard.GetImage(), before);
    // The backup holds the whole page here, not a selected area, and one Undo brings all of it
    // back.
    EXPECT_EQ(CanvasUi(*page).picBackUp.Image(), before);
    EXPECT_FALSE(CanvasUi(*page).ShpSelAll->isVisible());
    EXPECT_TRUE(canvas::ToolState().mouseEnabled);
    EXPECT_FALSE(canvas::ToolState().selectAll);
    page->pUndo();
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
}

// After a whole-page Copy a Cut takes the whole page until a new selection
// is dragged out or Esc is pressed.
TEST_F(ClipboardCommandsTest, ANewSelectionOrEscEndsTheWholePageCopy) {
    click("mnuEditSelAll");
    click("mnuEditCopy");
    EXPECT_TRUE(canvas::ToolState().copiedAll);
    key(Qt::Key_Escape);
    EXPECT_FALSE(canvas::ToolState().copiedAll);

    // The second round starts from a fresh whole-page Copy, because Esc has already ended the
    // first.
    click("mnuEditSelAll");
    click("mnuEditCopy");
    choosePointer();
    select({3000, 3000}, {1500, 1500});
    EXPECT_FALSE(canvas::ToolState().copiedAll);
    // Shows the effect of the cleared flag: only the 100 by 100 pixels of the new selection turn
    // white, not the page.
    click("mnuEditCut");
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), WhiteOver(before, areaPixels()));
}

TEST_F(ClipboardCommandsTest, ContextMenuOverASelection) {
    select({1500, 1500}, {3000, 3000});
    // Pixel 170 is 2550 twips (170 * 15), the point passed to MouseUp below, and lies inside the
    // selection from 100 to 200.
    QCursor::setPos(CanvasUi(*page).MainPic->mapToGlobal(QPoint(170, 170)));  // the menu opens at the pointer
    CanvasUi(*page).MainPic->MouseUp(platform::vbRightButton, 0, 2550, 2550);
    QMenu* popup = state::Host().Menu(state::MenuId::Popup);
    ASSERT_TRUE(popup->isVisible());
    QStringList shown;
    // Separators are left out and items that are off are marked, so one comparison checks the
    // texts, their order and their state. Paste is off because nothing has been copied yet.
    for (QAction* action : popup->actions())
        if (!action->isSeparator()) shown << action->text() + (action->isEnabled() ? "" : " (off)");
    EXPECT_EQ(shown, QStringList({"Cut", "Copy", "Paste (off)", "Flip Horizontal", "Flip Vertical",
                                  "Export Work As (off)"}));
    // The page with the menu open over it, as the user sees them.
    if (!qEnvironmentVariableIsEmpty("ZV_SCREENSHOTS")) {
        QImage view = main().grab().toImage();
        // The menu is a window of its own and is missing from the main window's grab, so it is
        // drawn in at its screen position mapped to that window.
        QPainter(&view).drawPixmap(main().mapFromGlobal(popup->pos()), popup->grab());
        const QString file = QDir(root.path()).filePath(QStringLiteral("menu.png"));
        view.save(file);
        testing_support::SaveScreenshotFile(file, QStringLiteral("canvas-context-menu.png"));
    }
    popup->hide();
}
