#pragma once
#include "canvas/TopBarHover.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/picture/PictureSurface.h"

#include <QImage>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QScrollBar;

namespace platform {
class PictureBox;
class PictureButton;
class Shape;
}  // namespace platform
namespace imaging {
class cDIBDither;
class cDIBFilter;
class cDIBPal;
class cDIBSave;
class ucCanvas;
}  // namespace imaging

// The canvas window's controls, under the names the program gives them, and
// its window state. The page window (frmCanvas) keeps both private: its own
// files reach them by name, the canvas's commands, its tool windows and the
// shell only through the page's member functions (CanvasPage,
// CanvasToolEnvironment).
namespace canvas {

struct CanvasControls {
    // The top bar.
    QWidget* Picture1 = nullptr;  // the strip above the page
    QWidget* picTools = nullptr;  // holds the project buttons
    platform::PictureBox* picNew = nullptr;  // New
    platform::PictureBox* picOpen = nullptr;  // Open
    platform::PictureBox* picSave = nullptr;  // Save
    platform::PictureBox* picPre = nullptr;  // Preview
    platform::PictureBox* picRepNorm = nullptr;  // Report
    platform::PictureBox* picClear = nullptr;  // Restore Default
    platform::PictureBox* picCancel = nullptr;  // Close
    QLabel* Label3 = nullptr;  // "New"
    QLabel* Label4 = nullptr;  // "Open"
    QLabel* Label5 = nullptr;  // "Save"
    QLabel* Label6 = nullptr;  // "Preview"
    QLabel* Label2 = nullptr;  // "Report"
    QLabel* Label8 = nullptr;  // "Restore Default"
    QLabel* Label7 = nullptr;  // "Close"
    // The hover pictures of the seven buttons and the copies of their
    // resting pictures (images kept off the window).
    QImage imgNew, imgNewTmp, imgOpen, imgOpenTmp, imgSave, imgSaveTmp, imgPre, imgPreTmp, imgRepHov, imgRepTemp,
        imgClear, imgClearTmp, imgClose, imgCloseTmp;
    QWidget* picOptions = nullptr;  // holds the Done/Cancel bar
    QWidget* picDone = nullptr;  // holds Done
    platform::PictureButton* cmdConfirm = nullptr;  // Done: what floats goes into the page
    QLabel* lblDone = nullptr;  // "Done"
    platform::Shape* shpDone = nullptr;  // the frame round Done
    QWidget* picCan = nullptr;  // holds Cancel
    platform::PictureButton* cmdUnDone = nullptr;  // Cancel: what floats goes away
    QLabel* Label9 = nullptr;  // "Cancel"
    platform::Shape* Shape2 = nullptr;  // the frame round Cancel
    QLabel* lblTip = nullptr;  // the tip line
    QWidget* Command1 = nullptr;  // the strip under the bar; a pointer over it ends the hover looks

    // The page area.
    QWidget* Frame3 = nullptr;  // the scrollable frame round the page
    QImage Image1;  // the frame's background tile
    platform::PictureBox* MainPic = nullptr;  // the printable page
    QWidget* hScale = nullptr;  // the inch ruler over the page
    // The ruler's one-inch tiles and their inch numbers: element 0 stands
    // at design, BuildRuler adds the others for the page's width.
    std::vector<platform::PictureBox*> hSkale;
    std::vector<QLabel*> lblH;
    QScrollBar* HScroll1 = nullptr;  // scrolls the page sideways
    QScrollBar* VScroll1 = nullptr;  // scrolls the page up and down
    QWidget* lowerrightM = nullptr;  // the page-resize handle

    // Floating objects on the page and their outline and corner handles.
    platform::PictureBox* HoldGraph = nullptr;  // the chart from the designer
    platform::PictureBox* picImg = nullptr;  // the inserted image
    platform::PictureBox* picSel = nullptr;  // the selection, pasted or cut
    QLabel* picText = nullptr;  // the text of Draw Text
    platform::Shape* tempshp = nullptr;  // the dotted outline round what floats
    platform::Shape* ShpSelAll = nullptr;  // the red dotted outline of a select-all
    QWidget* upperleft = nullptr;  // the four corner handles
    QWidget* upperright = nullptr;
    QWidget* lowerleft = nullptr;
    QWidget* lowerright = nullptr;

    // Hidden buffers.
    platform::PictureSurface picIniBuf;  // the restore image
    platform::PictureSurface picBackUp;  // what the last cut or move took away
    platform::PictureSurface picCut;  // the white block a cut paints
    platform::PictureSurface StorePic;  // the rotation's source
    platform::PictureSurface picSize;  // hidden; nothing draws into it

    platform::CommonDialog cdImport;  // Insert Image's file dialog
    platform::CommonDialog cd;  // the PDF save dialog
    platform::CommonDialog CDOpen;  // Open

    QTimer Timer1;  // scrolls the page back up a step a tick, with the Pointer
    QTimer Timer5;  // blinks the frame round Done

    // The hidden image view whose DIB holds the page the image and PDF
    // exports save; never shown, sized to the page.
    imaging::ucCanvas* Canvas = nullptr;
};

struct CanvasWindowState {
    // The file name the image save dialog proposes, and the file type the
    // dialog chose; the last folder and whether the dialog shows a preview.
    QString LastFilename;
    QString FileExt;
    QString LastPath;
    bool DialogPreview = false;

    // The bitmap helpers of an export, from the imaging start to its stop
    // (the palette and the BMP writer from their first use).
    std::unique_ptr<imaging::cDIBFilter> DIBFilter;
    std::unique_ptr<imaging::cDIBDither> DIBDither;
    std::unique_ptr<imaging::cDIBPal> DIBPal;
    std::unique_ptr<imaging::cDIBSave> DIBSave;
    // The depth of the loaded snapshot (1, 4, 8 or 24; 0 when none).
    uint8_t DIBbpp = 0;

    // The hover looks of the top bar's buttons.
    TopBarHover TopBar;
};

}  // namespace canvas
