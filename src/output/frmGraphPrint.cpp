#include "output/frmGraphPrint.h"

#include "output/PagePrinting.h"
#include "output/PrintChoices.h"
#include "output/PreviewRules.h"
#include "platform/component/HostedControl.h"
#include "platform/component/LumivexTypeLibrary.h"
#include "platform/dialogs/DialogService.h"
#include "platform/drawing/Colors.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/picture/Line.h"
#include "platform/picture/PictureBox.h"
#include "platform/widgets/PictureButton.h"
#include "state/Globals.h"
#include "state/MenuLists.h"
#include "state/Skins.h"
#include "state/StepHost.h"
#include "state/Theme.h"
#include "state/WindowLook.h"

#include <QAction>
#include <QDir>
#include <QEvent>

namespace output {

using state::look::Place;
using platform::units::PixelsToTwips;
using platform::units::TwipsToPixels;
namespace lumivex = component::lumivex;

namespace {

QFont verdana() { return state::look::Verdana(8.25); }

platform::PictureButton* pictureButton(QWidget* parent, const QString& tip, int left, int top, int width, int height) {
    auto* button = new platform::PictureButton(parent);
    Place(button, left, top, width, height);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* caption(const QString& text, QWidget* parent, int left, int top) {
    QLabel* label = state::look::MakeLabel(text, parent, Qt::white, verdana());
    label->adjustSize();
    label->move(TwipsToPixels(left), TwipsToPixels(top));
    return label;
}

// The ends of Line1 to Line8: two brackets, each open in the middle for its caption.
constexpr int kLineEnds[8][4] = {
    {1560, 240, 1080, 240}, {2280, 240, 2760, 240}, {1080, 240, 1080, 480}, {2760, 240, 2760, 480},
    {4320, 240, 3840, 240}, {5040, 240, 5520, 240}, {3840, 240, 3840, 480}, {5520, 240, 5520, 480},
};

}  // namespace

frmGraphPrint::frmGraphPrint() {
    setObjectName(QStringLiteral("frmGraphPrint"));
    SetCaption(QStringLiteral("Print Preview"));
    SetWidth(11820);
    SetHeight(8490);

    picZoom = new QWidget(this);
    picZoom->setObjectName(QStringLiteral("picZoom"));
    Place(picZoom, 0, 0, 11805, 975);
    cmdZoomIn = pictureButton(picZoom, QStringLiteral("Zoom In"), 1200, 400, 495, 520);
    cmdZoomIn->Click = [this] { cmdZoomIn_Click(); };
    cmdZoomOut = pictureButton(picZoom, QStringLiteral("Zoom Out"), 2160, 400, 495, 520);
    cmdZoomOut->Click = [this] { cmdZoomOut_Click(); };
    cmdPrint = pictureButton(picZoom, QStringLiteral("Print"), 3960, 400, 495, 495);
    cmdPrint->Click = [this] { cmdPrint_Click(); };
    cmdClose = pictureButton(picZoom, QStringLiteral("Close Preview"), 4920, 400, 495, 495);
    cmdClose->Click = [this] { cmdClose_Click(); };
    lblZoom = caption(QStringLiteral("Zoom"), picZoom, 1680, 120);
    lblPrn = caption(QStringLiteral("Printer"), picZoom, 4440, 120);
    for (int i = 0; i < 8; ++i) {
        Line[i] = new platform::Line(picZoom);
        Line[i]->SetEnds(kLineEnds[i][0], kLineEnds[i][1], kLineEnds[i][2], kLineEnds[i][3]);
    }

    picPrint = new QWidget(this);
    picPrint->setObjectName(QStringLiteral("picPrint"));
    Place(picPrint, 0, 0, 4455, 2775);
    picPrint->hide();
    cmbQuality = MakeQualityBox(picPrint);
    Place(cmbQuality, 1875, 720, 1335, 315);
    txtCopies = MakeCopiesBox(picPrint);
    Place(txtCopies, 1880, 1320, 855, 285);
    // The caption ends just before the quality box.
    Label1 = state::look::MakeLabel(QStringLiteral("Paper Quality:"), picPrint, Qt::white, verdana());
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Place(Label1, 660, 780, 1155, 195);
    Label4 = caption(QStringLiteral("No of Copies:"), picPrint, 645, 1380);
    cmdOkPrint = pictureButton(picPrint, QStringLiteral("Print"), 2040, 1920, 495, 495);
    cmdOkPrint->Click = [this] { cmdOkPrint_Click(); };
    cmdCanPrint = pictureButton(picPrint, QStringLiteral("Cancel"), 2640, 1920, 495, 495);
    cmdCanPrint->Click = [this] { cmdCanPrint_Click(); };
    // The panel lies over the page: a thin frame keeps it apart.
    new state::look::BorderLines(picPrint, QColor(0x80, 0x80, 0x80), 1);

    // Hidden, it holds the page as its picture, whole: that is what prints.
    // It keeps no drawing of its own, so a large page is not copied again.
    picBackUp = new platform::PictureBox(this);
    picBackUp->setObjectName(QStringLiteral("picBackUp"));
    picBackUp->hide();
}

// The control goes before the window's own widgets, its widget among them.
frmGraphPrint::~frmGraphPrint() = default;

void frmGraphPrint::Form_Load() {
    state::SetStep(state::Step::GraphPrint);
    SetWindowState(platform::vbMaximized);
    if (parentWidget()) parentWidget()->installEventFilter(this);
    createPrintPic();
    sizePrintPic();
    if (PrintPic_) {
        PrintPic_->Call(lumivex::member::LoadImage,
                        {QDir::toNativeSeparators(platform::ProgramPath(QStringLiteral("temp/print1.bmp")))});
        PrintPic_->Let(lumivex::member::Zoom, preview::kStartZoom);
        // A page larger than the window is moved by dragging it, as the
        // wheel scrolls it.
        PrintPic_->Let(lumivex::member::PanActive, true);
    }
    ApplyThemeGraphPrint();
    LoadSkinGraphPrint();
    DisableMenus();
}

void frmGraphPrint::createPrintPic() {
    QString reason;
    PrintPic_ = component::HostedControl::Create(platform::ProgramFolder(), QString::fromLatin1(lumivex::kFileName),
                                                 lumivex::kClassId, &reason);
    // Only the two zoom flags differ from the control's defaults.
    if (PrintPic_ && component::Succeeded(PrintPic_->Load({{"allowzoomin", QStringLiteral("-1")},
                                                           {"allowzoomout", QStringLiteral("-1")}}))) {
        QWidget* control = PrintPic_->Widget();
        control->setParent(this);
        Place(control, 120, 1080, 11655, 7335);
        control->show();
        picPrint->raise();
        return;
    }
    PrintPic_.reset();
    platform::MsgBox(QStringLiteral("The page cannot be shown: the picture control could not be loaded.\n%1\n"
                                    "Printing still works from this window.")
                         .arg(reason.isEmpty() ? QStringLiteral("The control refused its stored settings.") : reason),
                     platform::vbExclamation, QStringLiteral("Print Preview"));
}

void frmGraphPrint::sizePrintPic() {
    picZoom->resize(width(), picZoom->height());
    if (!PrintPic_) return;
    QWidget* control = PrintPic_->Widget();
    const preview::ControlSize size = preview::PrintPicSize(Width(), Height());
    // A length the window is too small for is skipped; the other still follows.
    if (size.height) control->resize(control->width(), TwipsToPixels(*size.height));
    if (size.width) control->resize(TwipsToPixels(*size.width), control->height());
}

void frmGraphPrint::Form_Resize() {
    if (picZoom) sizePrintPic();
}

bool frmGraphPrint::eventFilter(QObject* watched, QEvent* event) {
    // Maximised, the window follows the main window's client area.
    if (watched == parentWidget() && event->type() == QEvent::Resize && WindowState() == platform::vbMaximized)
        SetWindowState(platform::vbMaximized);
    return Form::eventFilter(watched, event);
}

double frmGraphPrint::Zoom() const { return PrintPic_ ? PrintPic_->Get(lumivex::member::Zoom).toDouble() : 0; }

void frmGraphPrint::cmdZoomIn_Click() {
    if (!PrintPic_) return;
    if (const auto zoom = preview::ZoomedIn(Zoom())) PrintPic_->Let(lumivex::member::Zoom, *zoom);
}

void frmGraphPrint::cmdZoomOut_Click() {
    if (!PrintPic_) return;
    if (const auto zoom = preview::ZoomedOut(Zoom())) PrintPic_->Let(lumivex::member::Zoom, *zoom);
}

void frmGraphPrint::cmdPrint_Click() {
    state::Host().CenterPicture(*picPrint, *this);
    picPrint->raise();
}

void frmGraphPrint::cmdCanPrint_Click() { picPrint->hide(); }

void frmGraphPrint::cmdOkPrint_Click() {
    // A failure has been shown; the panel stays for another try.
    if (PrintPagePicture(picBackUp->Picture(), cmbQuality->Text(), txtCopies->text())) picPrint->hide();
}

void frmGraphPrint::cmdClose_Click() {
    returnToCanvas();
    platform::FormRegistry::Instance().Unload(this);
}

void frmGraphPrint::Form_QueryUnload(int&, int unloadMode) {
    // The window's own close box closes the preview as its Close button
    // does; an unload by the program on its way out shows nothing again.
    if (unloadMode == platform::vbFormControlMenu) returnToCanvas();
}

void frmGraphPrint::Form_Unload(int&) {
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    PrintPic_.reset();
}

void frmGraphPrint::returnToCanvas() {
    if (closing_) return;
    closing_ = true;
    RestoreMenus();
    // The canvas is the step on screen again, so the main window lays it
    // out when it is resized.
    state::SetStep(state::Step::Canvas);
    state::Host().ShowCanvas();
}

void frmGraphPrint::DisableMenus() {
    if (QAction* saveAs = state::Host().MenuItem(QStringLiteral("mnuFileSaveAs")))
        saveAsEnabledAtLoad_ = saveAs->isEnabled();
    state::Host().ApplyMenuList(state::menulists::PreviewLoad);
}

void frmGraphPrint::RestoreMenus() {
    state::Host().ApplyMenuList(state::menulists::PreviewRestore);
    // Save Template As comes back as it was when the preview opened.
    if (QAction* saveAs = state::Host().MenuItem(QStringLiteral("mnuFileSaveAs")))
        saveAs->setEnabled(saveAsEnabledAtLoad_);
}

void frmGraphPrint::ApplyThemeGraphPrint() {
    platform::SetBackColor(this, state::gThemeBackColor);
    platform::SetBackColor(picPrint, state::gThemePanelColor);
    platform::SetBackColor(picZoom, state::gThemePanelColor);
    for (platform::Line* line : Line) line->SetBorderColor(state::gThemeTextColor);
    platform::SetForeColor(lblZoom, state::gThemeTextColor);
    platform::SetForeColor(lblPrn, state::gThemeTextColor);
}

void frmGraphPrint::LoadSkinGraphPrint() {
    state::ApplySkin(cmdClose, "closedown", "closenorm");
    state::ApplySkin(cmdPrint, "printerdown", "printerup");
    state::ApplySkin(cmdZoomOut, "zoomoutdown", "zoomoutnorm");
    state::ApplySkin(cmdZoomIn, "zoomindown", "zoominnorm");
    state::ApplySkin(cmdOkPrint, "rightdown", "rightnorm");
    state::ApplySkin(cmdCanPrint, "canceldown", "cancelnorm");
}

}  // namespace output
