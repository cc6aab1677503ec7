#pragma once
#include "canvas/CanvasControls.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasPage.h"
#include "canvas/CanvasTool.h"
#include "canvas/LayoutCases.h"
#include "canvas/PageExportFiles.h"
#include "canvas/TopBarHover.h"
#include "canvas/UndoRing.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/gdi/Picture.h"
#include "platform/forms/Form.h"
#include "platform/picture/PictureBox.h"
#include "platform/picture/PictureSurface.h"
#include "platform/picture/Shape.h"
#include "platform/runtime/ParallelBands.h"
#include "platform/tooltip/CBalloonToolTip.h"
#include "state/StepHost.h"

#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace canvas {

// The canvas window: the printable page (MainPic) in a scrollable frame
// under a top bar of project buttons, which gives way to a Done/Cancel bar
// while a chart, an image, a selection or a text floats over the page. It is
// the environment its tools see (CanvasToolEnvironment) and the page its
// commands and tool windows reach (CanvasPage).
//
// It declares no public data: its controls (CanvasControls) and window state
// (CanvasWindowState) are private bases; tests reach them through
// tests/support/CanvasAccess.h.
class frmCanvas : public platform::Form, public CanvasPage, private CanvasControls, private CanvasWindowState {
    Q_OBJECT
    friend struct CanvasAccess;

public:
    frmCanvas();
    ~frmCanvas() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // File > New: asks, offers to save, and leaves the project for the
    // start screen.
    void NewVoz();
    // Edit > Undo and Redo: the page as the ring's step before or after.
    void pUndo();
    void pRedo();
    // The page leaves as an image file, a PDF or a preview. Every write
    // replaces its file only once the whole new file is written; a failed
    // one is shown and leaves no partial file.
    //
    // Snapshots the page into Canvas->DIB and temp/temp.bmp (the bitmap is
    // the one loading that file gives), with the imaging started. False,
    // with no bitmap there and the imaging stopped, when it fails. The
    // image save writes the page as it was snapshot; the bitmap, made from
    // it in memory, and temp.bmp, which only later steps read, are filled
    // and written once the export is done (FinishScratchFiles).
    bool CreateImg();
    // Waits until the scratch files of the last export (temp.bmp, pdf.jpg)
    // are written, and shows a failed write as it showed one before the
    // files were written after the export. An export does not wait for
    // them: the next snapshot does, and so do the popup's PDF export
    // before it deletes pdf.jpg and the canvas window's unload.
    void FinishScratchFiles();
    // Asks for a file in the extended save dialog (its side panel reads and
    // sets DialogPreview; its close sets FileExt) and writes the page of
    // the last CreateImg in the type chosen; then stops the imaging, also
    // after a cancel.
    void SaveImage();
    // The file name with its extension replaced by FileExt's, or FileExt's
    // appended when it has none.
    QString correctExt(const QString& name) const;
    // The page as temp/pdf.jpg at quality 100 for the PDF export (its bytes
    // kept for the PDF until the imaging stops; the file written beside the
    // export, FinishScratchFiles), leaving the imaging started and FileExt
    // at "*.jpg". False when it fails: a pdf.jpg that cannot be made shows
    // "Error Creating PDF" and stops the imaging.
    bool CreateJpg();
    void WritePDF();
    // Writes the page as temp/print1.bmp and opens the print preview on it
    // in place of the canvas and its two tool windows.
    void ShowPreview();
    // The imaging stop after an export: the codec library's token and the
    // bitmap helpers released.
    void UnloadVars();
    // The token of the running imaging; 0 when it is stopped.
    uintptr_t ImagingToken() const { return gdipToken; }

    // The undo ring of the page.
    void SetImageBuffer();
    const UndoRing& Ring() const { return ring_; }

    // The canvas, the tool palette and the option pane laid out inside the
    // main window beside the tool windows the View menu shows: after the
    // main window's resize (and at load, with both shown) by
    // ResizeMyParent, after a View toggle by LayoutCanvas, which leaves the
    // vertical scroll bar longer.
    void ResizeMyParent(LayoutCase layoutCase = LayoutCase::Both);
    void LayoutCanvas(LayoutCase layoutCase);
    // What the main window's View and Edit menus change on the page: the
    // inch ruler, the top bar (the page's frame moving up in its place),
    // and the chart, the image and the selection hidden for Edit Graph.
    void ShowRuler(bool show);
    void ShowButtonBar(bool show);
    void HideFloatingObjects();
    // The page's drawing as it stands, for the print preview.
    QImage PagePicture() const;
    // Chooses a tool on the page (1..11): the tool sets the page up for it.
    void SetPointer(int index) override;
    // Enables both Paste items when the clipboard holds a picture or a text
    // (a text pastes nothing: Paste then does nothing); never disables them.
    void CheckClipBoard();
    // Shows the page-resize handle at the page's lower-right corner.
    void stickToCanvas() override;
    // The page picture and the hidden image view sized in twips, the
    // page's drawing kept at the top left and new area in its back colour;
    // no undo snapshot.
    void SizePage(double widthTwips, double heightTwips) override;
    PageState PageNow() const override;
    void PageSizeChanged(const PageState& before) override;
    // Drops on the page frame and on the page: the page-resize handle
    // resizes the page; any drop brings the handle into view.
    void Frame3_DragDrop(QWidget& source, double x, double y);
    // The four corner handles shown where they stand.
    void ShowHandles();

    // The floating selection's turns. The flips mirror picSel left to right
    // or top to bottom (StorePic, the rotation's source, follows) and set
    // the rotation to 90 degrees. rtDeg turns picSel by the rotation: a quarter
    // turn goes into the page at the selection's top-left corner at once,
    // any other angle stays floating in the square of the diagonal.
    void fPicH() override;
    void fPicV() override;
    void rtDeg() override;

    // The Done/Cancel bar in place of the project buttons, the tip "01",
    // the palette disabled: something floats.
    void ShowDoneBar() override;
    // The four corner handles shown just outside `object`'s corners.
    void stickThem(QWidget& object);
    // The same around the floating selection, and around the inserted image.
    // Nothing calls them now: the handles follow stickThem; kept as the
    // page's public handle commands.
    void pStickThem();
    void iStickThem();
    // The corner of `object` that `handle` names moves to the drop point
    // (x, y) of the object's own coordinates; a drop that would leave a
    // side of 0 or less changes nothing. The handles are placed again.
    void ResizeByHandle(QWidget& object, const QWidget& handle, double x, double y);

    // The button bar.
    void picPre_Click();
    void picClear_Click();
    void picCancel_Click();
    // The Done/Cancel bar.
    void cmdConfirm_Click();
    void cmdUnDone_Click();

    // The top bar's hover looks: whether one shows.
    bool barHover() const { return TopBar.barHover(); }

private:
    // The imaging start before an export: the codec library's token.
    void GDIInitialization();

    // The undo ring emptied, for a new project.
    void ClearImageBuffer();

    // Back to the Pointer tool, on the palette and on the page.
    void SetDefaultCursor();

    // The page's mouse routines: each passes its event to the current tool
    // (CanvasTool), the page's scale mode giving x and y.
    void MosDon(int button, int shift, double x, double y);
    void MosMov(int button, int shift, double x, double y);
    void MosUp(int button, int shift, double x, double y);
    // Fill Color at a point of the page: the connected area of the colour
    // there, in the drawing colour, shown at once.
    void FillArea(double x, double y) override;
    // The page in the Pointer tool's modes: pen 1, drawing on the screen
    // only, twips, the pointer's cursor.
    void EnterPointerMode() override;

    void MainPic_DragDrop(QWidget& source, double x, double y);
    void HideHandles();
    // Prints the floating text into the page as it shows: each of its lines
    // in full from its top-left, in its font and colour, whatever its box.
    void PrintText();
    // The floating text, while it waits for Done, sized to show all of its
    // text line by line, its outline and handles following: after its text,
    // its font, size or style changed.
    void FitFloatingText() override;

    // The tools on the page: their choice, the page's mouse and keys, the
    // floating text's handles and the inserted image.
    // The option pane's text panel on or off (only Draw Text enables it).
    void E_DTextControls(bool enabled);
    // Asks for a picture file ("BMP|*.bmp|JPEG|*.jpg|GIF|*.gif") and shows
    // it in picImg. False when no file was chosen, and when the file cannot
    // be read ("Unexpected error loading image"; picImg keeps what it had).
    bool OpenInsertImage() override;

    // The same with the drop point in the coordinates of the object's
    // container.
    // Nothing calls it now (drops arrive in the object's coordinates); kept
    // as the container-coordinate form of the handle resize.
    void ResizeToHandlePoint(QWidget& object, const QWidget& handle, double left, double top);
    // Balloon tips over the inserted image and over the Done button. Nothing
    // shows them now; kept with their texts for the paste that will.
    void ShowDragPasteTip(bool show);
    void ShowConfirmPasteTip(bool show);
    // The chart, the image and the selection were all pressed since their
    // last Done; the Pointer then drags no band.
    bool everyObjectPressed() const { return downHold && downImg && downSel; }
    // The page's mouse events as the page box reports them: each reaches
    // the tools while the state lets the mouse through; a right-button release in
    // pointer mode, or with a select-all pending, opens the context menu.
    void MainPic_MouseDown(int button, int shift, double x, double y);
    void MainPic_MouseMove(int button, int shift, double x, double y);
    void MainPic_MouseUp(int button, int shift, double x, double y);

    // The project buttons the user reaches only by the mouse.
    void picNew_Click();
    void picOpen_Click();
    void picSave_Click();
    void picRepNorm_Click();

    // Scrolling and timers.
    void HScroll1_Change();
    void VScroll1_Change();
    void Timer1_Timer();
    void Timer5_Timer();

    // Every resting picture of the top bar back, as a click behind the
    // buttons does.
    void RestoreToolbarImages();

    // The tools' environment, as the page implements it.
    int EraserCursorNo() const override { return eraserCursorNo; }
    platform::PictureBox& Page() override { return *MainPic; }
    platform::PictureSurface& Surface() override;
    platform::PictureBox& FloatingSelection() override { return *picSel; }
    platform::PictureBox& FloatingImage() override { return *picImg; }
    QLabel& FloatingText() override { return *picText; }
    platform::PictureSurface& CutBuffer() override { return picCut; }
    platform::Shape& SelectionOutline() override { return *tempshp; }
    platform::Shape& SelectAllOutline() override { return *ShpSelAll; }
    void StickHandles(QWidget& object) override { stickThem(object); }
    void DrawSelectionBand() override;
    void CutSelection() override;
    void SetTip(const QString& text) override { lblTip->setText(text); }
    void EnableTextControls(bool enabled) override { E_DTextControls(enabled); }
    bool EveryObjectPressed() const override { return everyObjectPressed(); }
    void PushUndoSnapshot() override { SetImageBuffer(); }
    int32_t DrawingColour() const override;
    int PenSize() const override;
    // The page as its commands and tool windows reach it.
    platform::PictureSurface& TakenAwayBuffer() override { return picBackUp; }
    void AwaitChart() override;
    bool FloatChart(const QImage& chart) override;
    void HidePageHandle() override;
    void SetScrollMaxima(int horizontal, int vertical) override;
    void ShowPageWindow() override { Show(); }
    int PageWindowHeight() const override { return Height(); }

    struct Drag {
        bool active = false;
        double grabX = 0;
        double grabY = 0;
    };
    enum class Floating { Chart, Image, Selection };

    void buildTopBar();
    void buildDoneBar();
    void buildPageArea();
    void buildFloatingObjects();
    void wireFloating(platform::PictureBox* object, Drag& drag, Floating kind);
    // A left-button drag's move: the object and its outline by the
    // pointer's distance from the grab point.
    void dragWithOutline(QWidget& object, const Drag& drag, double x, double y);
    // An arrow key pressed on a floating chart, image or selection: the
    // object and its outline one pixel that way; any other key nothing.
    void nudgeFloating(QWidget& object, int key);

    void LoadSkinCanvas();
    void ApplyThemeCanvas();
    void Initialization();
    void BuildRuler();
    void placeInMainWindow(LayoutCase layoutCase, int vscrollAllowance);
    void endFrameAtScrollBar();
    void coverScrollCorner();
    // The top bar's pointer handling: hover pictures and tips.
    void wireTopBarHover();
    void applyHoverChange(const HoverChange& change);
    void fillOptionPane();
    void DisableFileMenus();

    // The page-resize handle's drag and the page's size from it.
    void wirePageHandle();
    void resizePageByHandle(double widthTwips, double heightTwips);
    void afterPageDrop();

    // Done and Cancel, one object kind at a time.
    void doneImage();
    void doneChart();
    void doneSelection();
    void doneFlippedSelection();
    void doneText();
    void cancelImage();
    void cancelSelection();
    void cancelChart();
    void cancelFlippedSelection();
    void cancelText();
    // The bar back to the project buttons, the outline hidden, tip cleared.
    void showProjectButtons();
    // The selection items of the Edit and context menus off, Paste as the
    // clipboard says.
    void disableSelectionItems();
    // The floating selection painted into the page where it stands.
    void paintSelectionIntoPage();
    // After a selection's Done or Cancel: the palette, the bar, the menus
    // and the Pointer back.
    void endSelection();
    void paintCutAwayBack();
    // The inserted image's picture and drawing given back after its Done or
    // Cancel.
    void releaseInsertedImage();

    // Leaving the project: the windows unloaded and the start screen shown.
    void returnToStartScreen(std::initializer_list<state::StepWindow> windows);

    // The image export's steps.
    // The path the save dialog gave, made to end in the chosen type's
    // extension (WithTypeExtension).
    void AddMissingExtension(QString& path);
    // Nothing calls it since the snapshot takes the page in one pass; kept
    // as the loader of the written file's picture (png and tif included).
    platform::gdi::Picture LoadImageFile(const QString& path, bool& ok);
    bool writePageImage(const QString& path, const ImageWriter& writer);
    bool failSnapshot();
    // Hands the scratch files of the export to a helper to be written.
    void releaseScratchFiles();
    // CreateJpg in two halves. The first takes the snapshot and starts the
    // page's JPEG on a helper, running `meanwhile` on this thread once the
    // snapshot is taken; false, with the failure shown, when pdf.jpg cannot
    // be written or there is no snapshot. The second waits for the JPEG
    // (into pdfJpeg); false, with the failure shown, when it could not be
    // made. What the user does in between (the PDF's save dialog) takes
    // the encoder's time out of their wait.
    bool startJpg(const std::function<void()>& meanwhile);
    bool finishJpg();

    void showPointerCursor();
    // The tool of a code, and the chosen tool; null for a code
    // without a tool object.
    CanvasTool* toolFor(int code) const;
    CanvasTool* currentTool() const;
    void MainPic_KeyDown(int key, int shift);
    // The tools, the page's mouse and keys, the text's drag and handles.
    void wireTools();
    void wireFloatingText();
    void openPopupMenu();
    bool penDown = false;  // a press on the page is being tracked
    Drag textDrag_;
    std::unique_ptr<platform::CBalloonToolTip> dragPasteTip_;
    std::unique_ptr<platform::CBalloonToolTip> confirmPasteTip_;
    void switchMenus(const UndoMenuSwitch& menus);
    // The page as an Undo or Redo step gives it: its size and size choices
    // where they differ from the page's, then its drawing.
    void showRingPage(const PageState* page);

    UndoRing ring_;
    PageSizeChoices sizeChoices_;  // the option pane's choices the page was last sized with
    std::array<std::unique_ptr<CanvasTool>, kToolFillColor + 1> tools_;
    Drag holdDrag_, imgDrag_, selDrag_;
    bool downHold = false;
    bool downImg = false;
    bool downSel = false;
    int eraserCursorNo = 0;
    uintptr_t gdipToken = 0;
    bool pdfJpegPending = false;  // CreateJpg is writing the PDF's JPEG
    QByteArray pdfJpeg;           // the bytes of the last pdf.jpg, until the imaging stops
    // The page's JPEG still being encoded once pdf.jpg's write is prepared
    // (startJpg), and what it encodes into, shared with that write.
    std::unique_ptr<platform::WorkAside> jpegEncode_;
    std::shared_ptr<QByteArray> encodedJpeg_;
    ScratchFileWrite scratchBitmap_;  // temp.bmp of the last snapshot, to be written
    ScratchFileWrite pdfJpegFile_;    // pdf.jpg of the last PDF export, to be written
    bool bitmapFilledLater_ = false;  // the snapshot's bitmap is filled with temp.bmp
    QImage snapshot_;                 // the page of the last snapshot, until the imaging stops
    QWidget* scrollCorner_ = nullptr;  // covers the page where the two scroll bars meet
};

}  // namespace canvas
