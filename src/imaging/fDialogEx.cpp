/*
 * Builds the side panel from fixed positions and keeps its preview, size label and check box in
 * step. The constructor creates the controls, connects the check box and then runs Form_Load,
 * which takes the starting tick from the owner; later clicks carry the state back to it. The
 * canvas's DIB holds the previewed picture: loading fills it, and clearing or unloading destroys
 * it.
 */
#include "imaging/fDialogEx.h"

#include "imaging/GdiPlusBridge.h"
#include "imaging/ImagingPictures.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "imaging/ucCanvas.h"
#include "platform/forms/Controls.h"
#include "platform/geometry/Units.h"

#include <QLabel>
#include <QPixmap>

namespace imaging {

using platform::units::TwipsToPixels;

namespace {

// Places a control by its twips, as the panel was drawn.
void Place(QWidget* control, int left, int top, int width, int height) {
    // A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and 2445 become 163.
    control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QFont PanelFont(const char* family) {
    QFont font{QString::fromLatin1(family)};
    font.setPointSizeF(8.25);
    return font;
}

void Paint(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    control->setPalette(palette);
    // Qt does not fill a child widget with its palette's Window colour unless this is set.
    control->setAutoFillBackground(true);
}

}  // namespace

// The owner is held by reference, so it must outlive every use the panel makes of it.
fDialogEx::fDialogEx(DialogExOwner& owner) : QWidget(nullptr, Qt::FramelessWindowHint), owner_(owner) {
    setFont(PanelFont("Tahoma"));
    Place(this, 0, 0, 2445, 3915);
    // The width is fixed but the height only has a minimum, so the panel can be stretched to a
    // taller dialog.
    setFixedWidth(width());
    setMinimumHeight(height());
    // The bar runs the dialog's whole height in the colour of its top.
    Paint(this, QColor(0x40, 0x40, 0x40));

    Picture1 = new QWidget(this);
    Place(Picture1, 0, 0, 2415, 3975);
    Paint(Picture1, QColor(0x40, 0x40, 0x40));
    Picture2 = new QLabel(Picture1);
    Place(Picture2, 480, 360, 1395, 3450);
    Paint(Picture2, QColor(0x17, 0x17, 0x17));
    // Sized to its picture.
    const QPixmap decoration = QPixmap::fromImage(DialogDecoration());
    Picture2->setPixmap(decoration);
    Picture2->resize(decoration.size());

    // The frames draw nothing of their own: the bar shows through.
    fraPreview = new QWidget(this);
    // Created after Picture1 and so stacked above it, as Qt puts later siblings on top.
    Place(fraPreview, 45, 450, 2445, 3285);
    Preview = new ucCanvas(fraPreview);
    Place(Preview, 100, 80, 2130, 2130);
    // A child hidden explicitly stays hidden when its parent is shown; otherwise it would appear
    // along with it.
    Preview->hide();
    fraJPEGOptions = new QWidget(fraPreview);
    Place(fraJPEGOptions, -135, 2880, 2505, 420);
    lblSize = new QLabel(QStringLiteral("Size:"), fraPreview);
    Place(lblSize, 0, 2355, 1335, 315);
    lblSize->setFont(PanelFont("MS Sans Serif"));
    lblSize->hide();

    chkPreview = new platform::VbCheckBox(QStringLiteral("Preview"), this);
    Place(chkPreview, 45, 120, 975, 195);
    chkPreview->setFont(PanelFont("MS Sans Serif"));
    chkPreview->hide();
    // Set before Form_Load, so the handler is in place when the box is first ticked.
    chkPreview->Click = [this] { chkPreview_Click(); };
    hide();
    Form_Load();
}

// The child widgets still exist here, as QWidget's own destructor deletes them afterwards. Unload
// may already have run, so the picture can be destroyed twice.
fDialogEx::~fDialogEx() { Form_Unload(); }

void fDialogEx::Form_Load() {
    if (owner_.DialogPreview()) chkPreview->SetValue(1);
}

void fDialogEx::chkPreview_Click() {
    // Unticking drops the picture before the owner is told.
    if (chkPreview->Value() == 0) ClearPreview();
    owner_.SetDialogPreview(chkPreview->Value() == 1);
}

void fDialogEx::Form_Unload() { Preview->DIB.Destroy(); }

// Takes pixels, unlike the twips of Place, and leaves the horizontal position alone.
void fDialogEx::SetPreviewTop(int top) { fraPreview->move(fraPreview->x(), top); }

void fDialogEx::ShowJpegOptions(bool shown) { fraJPEGOptions->setVisible(shown); }

bool fDialogEx::PreviewTicked() const { return chkPreview->Value() == 1; }

void fDialogEx::ClearPreview() {
    Preview->DIB.Destroy();
    // Follows the change of picture, so that the canvas is laid out for what it now holds.
    Preview->Resize();
    lblSize->setText(QStringLiteral("Size:"));
}

void fDialogEx::LoadPreviewPicture(const QString& path) {
    // A codec picture is 32 bits a pixel: no colour table or index rows.
    cDIBPal noPalette;
    cDIBDither noIndexRows;
    Preview->DIB.CreateFromStdPicture(LoadPictureGdiPlus(path), noPalette, noIndexRows);
    Preview->Resize();
    // The size is read from the DIB after loading, not from the file: 640 by 480 pixels read
    // "Size: 640x480".
    lblSize->setText(QStringLiteral("Size: %1x%2").arg(Preview->DIB.Width()).arg(Preview->DIB.Height()));
}

}  // namespace imaging
