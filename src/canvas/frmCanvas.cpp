#include "canvas/frmCanvas.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasLayout.h"
#include "canvas/CanvasMenus.h"
#include "canvas/DesignPictures.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "imaging/cDIBSave.h"
#include "imaging/filters/cDIBFilter.h"
#include "imaging/ucCanvas.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/drawing/Colors.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/runtime/ParallelBands.h"
#include "platform/widgets/ButtonArea.h"
#include "platform/widgets/PictureButton.h"
#include "state/BoxNumbers.h"
#include "state/Globals.h"
#include "state/MenuLists.h"
#include "state/PagePresets.h"
#include "state/PageSetup.h"
#include "state/Skins.h"
#include "state/StepHost.h"
#include "state/Theme.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace canvas {

using state::MenuId;

using platform::MoveControl;

namespace {

// The tip label in the top bar, in twips: right of the project buttons,
// three lines high within the bar, a short tip in the middle of it.
constexpr double kTipLeft = 7440;
constexpr double kTipTop = 30;
constexpr double kTipHeight = 700;
constexpr double kTipLeastWidth = 1500;
constexpr double kTipRightMargin = 120;

// The page frame: its back colour, tiled over with its background picture.
class TiledFrame : public QWidget {
public:
    TiledFrame(QWidget* parent, const QImage* tile) : QWidget(parent), tile_(tile) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        if (!tile_ || tile_->isNull()) return;
        for (int y = 0; y < height(); y += tile_->height())
            for (int x = 0; x < width(); x += tile_->width()) painter.drawImage(x, y, *tile_);
    }

private:
    const QImage* tile_;
};

QFont verdana(double points, bool bold) {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* caption(QWidget* parent, const QString& text, int32_t colour, double points = 8.25) {
    auto* label = new QLabel(text, parent);
    label->setFont(verdana(points, true));
    platform::SetForeColor(label, colour);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    return label;
}

// A borderless picture box of the button bar: it sizes itself to its
// picture and shows a hand.
platform::PictureBox* barButton(QWidget* parent, double left, const QImage& picture) {
    auto* button = new platform::PictureBox(parent);
    button->SetAutoSize(true);
    button->setCursor(Qt::PointingHandCursor);
    MoveControl(*button, left, 15, 450, 450);
    button->SetPicture(picture);
    return button;
}

QWidget* panel(QWidget* parent, double left, double top, double width, double height, int32_t colour) {
    auto* w = new QWidget(parent);
    platform::SetBackColor(w, colour);
    MoveControl(*w, left, top, width, height);
    return w;
}

}  // namespace

frmCanvas::frmCanvas() {
    // The page's exports work in bands on helper threads: made now, the
    // first export does not wait for them.
    platform::StartHelpers();
    setObjectName(QStringLiteral("frmCanvas"));
    SetCaption(QStringLiteral("Canvas"));
    SetWidth(14400);
    SetHeight(9600);
    ToolState().ClearFloating();
    buildPageArea();
    buildTopBar();
    buildDoneBar();
    buildFloatingObjects();
    wireTopBarHover();
    wirePageHandle();

    wireTools();

    Timer1.setInterval(500);
    Timer5.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(&Timer5, &QTimer::timeout, this, [this] { Timer5_Timer(); });
}

frmCanvas::~frmCanvas() = default;

void frmCanvas::buildTopBar() {
    Picture1 = panel(this, 0, 0, 20000, 760, 0xFFFFFF);
    picTools = panel(Picture1, 600, 0, 6495, 800, 0xFFFFFF);
    picNew = barButton(picTools, 0, DesignButtonPicture(ButtonPicture::New));
    picOpen = barButton(picTools, 720, DesignButtonPicture(ButtonPicture::Open));
    picSave = barButton(picTools, 1440, DesignButtonPicture(ButtonPicture::Save));
    picPre = barButton(picTools, 2160, DesignButtonPicture(ButtonPicture::Preview));
    picRepNorm = barButton(picTools, 3000, DesignButtonPicture(ButtonPicture::Report));
    picClear = barButton(picTools, 4080, DesignButtonPicture(ButtonPicture::Clear));
    picCancel = barButton(picTools, 5400, DesignButtonPicture(ButtonPicture::Close));
    picNew->setToolTip(QStringLiteral("Create New"));
    picOpen->setToolTip(QStringLiteral("Open Existing Project"));
    picSave->setToolTip(QStringLiteral("Save Settings"));
    picPre->setToolTip(QStringLiteral("Print Preview"));
    picRepNorm->setToolTip(QStringLiteral("Generate Automated Report"));
    picCancel->setToolTip(QStringLiteral("Close"));
    picNew->Click = [this] { picNew_Click(); };
    picOpen->Click = [this] { picOpen_Click(); };
    picSave->Click = [this] { picSave_Click(); };
    picPre->Click = [this] { picPre_Click(); };
    picRepNorm->Click = [this] { picRepNorm_Click(); };
    picClear->Click = [this] { picClear_Click(); };
    picCancel->Click = [this] { picCancel_Click(); };

    // The caption under each button, centred on it where the caption
    // before leaves room.
    double previousRight = 0;
    const auto under = [this, &previousRight](platform::PictureBox* button, const QString& text, int32_t colour) {
        QLabel* label = caption(picTools, text, colour);
        const double width = platform::units::PixelsToTwips(label->width());
        const double centred = platform::ControlLeft(*button) + 225 - width / 2;
        const double left = std::max({0.0, centred, previousRight == 0 ? 0.0 : previousRight + 90});
        MoveControl(*label, left, 480);
        previousRight = left + width;
        return label;
    };
    Label3 = under(picNew, QStringLiteral("New"), 0xFFFFFF);
    Label4 = under(picOpen, QStringLiteral("Open"), 0xFFFFFF);
    Label5 = under(picSave, QStringLiteral("Save"), 0xFFFFFF);
    Label6 = under(picPre, QStringLiteral("Preview"), 0xFFFFFF);
    Label2 = under(picRepNorm, QStringLiteral("Report"), 0xFFFFFF);
    Label8 = under(picClear, QStringLiteral("Restore Default"), 0xFFFFFF);
    Label7 = under(picCancel, QStringLiteral("Close"), 0x0000FF);

    lblTip = caption(Picture1, QStringLiteral("Tips"), 0xFFFFFF);
    MoveControl(*lblTip, kTipLeft, kTipTop, 9000, 300);
    // A tip longer than the room the canvas leaves it goes on over more lines.
    lblTip->setWordWrap(true);
    lblTip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Command1 = panel(this, -360, 750, 20000, 195, 0xFFFFFF);
}

void frmCanvas::buildDoneBar() {
    picOptions = panel(Picture1, 1680, 0, 3735, 800, 0x333333);
    picOptions->hide();
    const auto half = [this](double left, platform::PictureButton*& button, QLabel*& label, platform::Shape*& frame,
                             const QString& text, int32_t frameColour, ButtonPicture picture) {
        QWidget* box = panel(picOptions, left, 20, 1455, 615, 0xFFFFFF);
        frame = new platform::Shape(box);
        frame->BorderColor = frameColour;
        frame->BorderWidth = 2;
        MoveControl(*frame, 0, 0, 1440, 600);
        button = new platform::PictureButton(box);
        button->SetPicture(QPixmap::fromImage(DesignButtonPicture(picture, 33)));
        MoveControl(*button, 75, 52, 495, 495);
        label = caption(box, text, 0xFFFFFF);
        MoveControl(*label, 630, 300 - platform::units::PixelsToTwips(label->height()) / 2);
        // Picture and caption are one button: a click on the word counts.
        button->setCursor(Qt::PointingHandCursor);
        platform::MakeButtonArea(*box, *button);
        return box;
    };
    picDone = half(240, cmdConfirm, lblDone, shpDone, QStringLiteral("Done"), 0x00C000, ButtonPicture::Confirm);
    picCan = half(1920, cmdUnDone, Label9, Shape2, QStringLiteral("Cancel"), 0x0000FF, ButtonPicture::UnDone);
    connect(cmdConfirm, &QAbstractButton::clicked, this, [this] { cmdConfirm_Click(); });
    connect(cmdUnDone, &QAbstractButton::clicked, this, [this] { cmdUnDone_Click(); });
}

void frmCanvas::buildPageArea() {
    Image1 = FrameTilePicture();
    Frame3 = new TiledFrame(this, &Image1);
    platform::SetBackColor(Frame3, 0x404040);
    MoveControl(*Frame3, -120, 600, 14520, 9000);

    hScale = panel(Frame3, 120, 320, 1440, 270, 0x808080);
    hSkale.push_back(new platform::PictureBox(hScale));
    MoveControl(*hSkale[0], 0, 0, 1440, 195);
    hSkale[0]->SetPicture(state::SkinPicture(QStringLiteral("ruler")).toImage());
    lblH.push_back(caption(hSkale[0], QStringLiteral("0"), 0xA28E22, 6.75));
    MoveControl(*lblH[0], 45, 15);

    MainPic = new platform::PictureBox(Frame3);
    MainPic->SetAutoRedraw(true);
    MoveControl(*MainPic, 120, 600, 11520, 17280);
    MainPic->Resize = [this] { BuildRuler(); };

    Canvas = new imaging::ucCanvas(this);
    Canvas->hide();
    MoveControl(*Canvas, 0, -30000, 11520, 17280);

    VScroll1 = new QScrollBar(Qt::Vertical, Frame3);
    MoveControl(*VScroll1, 13920, 600, 300, 9060);
    HScroll1 = new QScrollBar(Qt::Horizontal, Frame3);
    MoveControl(*HScroll1, 120, 9660, 13800, 300);
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setRange(0, 0);
        bar->setPageStep(1);
    }
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    lowerrightM = panel(Frame3, 0, 0, 150, 150, 0xFFFFFF);
    lowerrightM->setCursor(Qt::SizeFDiagCursor);
    lowerrightM->hide();
    // The square where the two scroll bars meet shows no page under it.
    scrollCorner_ = new QWidget(Frame3);
    scrollCorner_->setAutoFillBackground(true);
    scrollCorner_->setBackgroundRole(QPalette::Button);
    scrollCorner_->hide();
    // The ruler stays in sight over a page scrolled up under it.
    hScale->raise();
}

void frmCanvas::buildFloatingObjects() {
    HoldGraph = new platform::PictureBox(MainPic);
    HoldGraph->SetAutoSize(true);
    HoldGraph->setCursor(Qt::SizeAllCursor);
    HoldGraph->hide();
    picImg = new platform::PictureBox(MainPic);
    picImg->SetBackColor(0xE0E0E0);
    picImg->SetAutoSize(true);
    picImg->setCursor(Qt::SizeAllCursor);
    picImg->hide();
    picSel = new platform::PictureBox(MainPic);
    picSel->SetAutoRedraw(true);
    picSel->setCursor(Qt::SizeAllCursor);
    picSel->hide();
    picText = new QLabel(MainPic);
    picText->setWordWrap(true);
    // What is typed shows as typed, markup too, as Done prints it.
    picText->setTextFormat(Qt::PlainText);
    picText->setAttribute(Qt::WA_TranslucentBackground);
    picText->setCursor(Qt::SizeAllCursor);
    picText->hide();
    tempshp = new platform::Shape(MainPic);
    tempshp->BorderStyle = platform::Shape::vbBSDot;
    tempshp->hide();
    const auto handle = [this](Qt::CursorShape cursor) {
        QWidget* h = panel(MainPic, 0, 0, 90, 90, platform::FromQColor(palette().color(QPalette::Highlight)));
        h->setCursor(cursor);
        h->hide();
        return h;
    };
    upperleft = handle(Qt::SizeFDiagCursor);
    upperright = handle(Qt::SizeBDiagCursor);
    lowerleft = handle(Qt::SizeBDiagCursor);
    lowerright = handle(Qt::SizeFDiagCursor);

    wireFloating(HoldGraph, holdDrag_, Floating::Chart);
    wireFloating(picImg, imgDrag_, Floating::Image);
    wireFloating(picSel, selDrag_, Floating::Selection);
}

void frmCanvas::Form_Load() {
    LoadSkinCanvas();
    // The File items Open Existing and Open Recent on, the four View items
    // ticked.
    state::Host().ApplyMenuList(state::menulists::CanvasLoad);
    state::Host().ResetCanvasView();
    state::gCanvasOpened = true;
    ApplyThemeCanvas();
    CheckClipBoard();
    // A picture copied in another program can be pasted as soon as it is
    // there, not only after the canvas's own next check.
    platform::FollowForeignChanges(*this, [this] {
        if (!IsUnloading()) CheckClipBoard();
    });
    // A new canvas has nothing to undo, whatever an earlier canvas left.
    SetMenuItem(MenuId::EditUndo, false);
    SetMenuItem(MenuId::EditRedo, false);
    state::StepHost& host = state::Host();
    connect(host.MenuItem(MenuId::EditUndo), &QAction::triggered, this, [this] {
        if (!IsUnloading()) pUndo();
    });
    connect(host.MenuItem(MenuId::EditRedo), &QAction::triggered, this, [this] {
        if (!IsUnloading()) pRedo();
    });
    // The popup's Export Work As > PDF leaves no scratch JPEG behind,
    // whatever the export's outcome (its Image is File > Export As > Image).
    connect(host.MenuItem(MenuId::PopupExportPdf), &QAction::triggered, this, [this] {
        if (IsUnloading()) return;
        WritePDF();
        FinishScratchFiles();  // its pdf.jpg is written first, then deleted
        QFile::remove(platform::ProgramPath(QStringLiteral("temp/pdf.jpg")));
    });
    MainPic->SetScaleMode(platform::vbTwips);
    Initialization();
    platform::Load<frmToolbox>(false);
    platform::Load<frmToolOptions>(false);
    ResizeMyParent();
    const state::PageSetup& page = state::Page().Setup();
    gCanvasWidthWhole = RoundHalfEven(page.widthInches);
    gCanvasHeightWhole = RoundHalfEven(page.heightInches);
    fillOptionPane();
    frmToolOptions& options = platform::Load<frmToolOptions>(false);
    // The page as the option pane now shows it: as it lies, and at its own
    // size (a named paper's 11.69 x 8.24, not the whole inches nearest).
    const double height = state::BoxNumber(options.txtHeight->text()).value_or(page.heightInches);
    const double width = state::BoxNumber(options.txtWidth->text()).value_or(page.widthInches);
    options.SetFormSize(height, width, page.orientation);
    options.SetScrollMax1(width, height);
    picIniBuf.SetPixelSize(MainPic->size());
    VScroll1->setMaximum(std::max(0, LoadScrollMaximum(platform::ControlHeight(*MainPic))));
    HScroll1->setMaximum(std::max(0, LoadScrollMaximum(platform::ControlWidth(*MainPic))));
    MoveControl(*Frame3, platform::ControlLeft(*Frame3), platform::ControlTop(*Frame3), Width(), Height());
    endFrameAtScrollBar();
    HScroll1->setVisible(platform::ControlWidth(*MainPic) >= platform::ControlWidth(*Frame3));
    BuildRuler();
}

void frmCanvas::Form_Unload(int&) {
    platform::SystemClipboard().Clear();
    platform::Unload<frmToolOptions>();
    platform::Unload<frmToolbox>();
    // No scratch file is left being written when the canvas goes.
    FinishScratchFiles();
    UnloadVars();
    // A later project must not find the flags of a chart of this canvas.
    state::gEditingFromCanvas = false;
    state::gCanvasReentered = false;
    ResumeCanvasItems();
}

void frmCanvas::LoadSkinCanvas() {
    struct Skin {
        platform::PictureBox* button;
        QImage* hover;
        QImage* keep;
        const char* resting;
        const char* hoverFile;
    };
    const Skin skins[] = {
        {picNew, &imgNew, &imgNewTmp, "newdown", "newhover"},
        {picOpen, &imgOpen, &imgOpenTmp, "opendown", "openhover"},
        {picSave, &imgSave, &imgSaveTmp, "savedown", "savehover"},
        {picPre, &imgPre, &imgPreTmp, "previewdown", "previewhover"},
        {picRepNorm, &imgRepHov, &imgRepTemp, "reportnorm", "reporthov"},
        {picClear, &imgClear, &imgClearTmp, "clearnorm", "clearhover"},
        {picCancel, &imgClose, &imgCloseTmp, "closedown", "closehover"},
    };
    // A missing file leaves the control's own picture.
    for (const Skin& s : skins) {
        const QImage resting = state::SkinPicture(QString::fromLatin1(s.resting)).toImage();
        if (!resting.isNull()) s.button->SetPicture(resting);
        *s.keep = s.button->Picture();
        const QImage hover = state::SkinPicture(QString::fromLatin1(s.hoverFile)).toImage();
        *s.hover = hover.isNull() ? s.button->Picture() : hover;
    }
    state::ApplySkin(cmdUnDone, "canceldown", "cancelnorm");
    state::ApplySkin(cmdConfirm, "rightdown", "rightnorm");
}

void frmCanvas::ApplyThemeCanvas() {
    platform::SetBackColor(this, 0x404040);
    platform::SetBackColor(Frame3, 0x404040);
    platform::SetBackColor(hScale, 0x404040);
    for (QWidget* w : {Picture1, picTools, picOptions}) platform::SetBackColor(w, state::gThemePanelColor);
    for (QWidget* w : {picCan, picDone}) platform::SetBackColor(w, 0x3F3F3F);
    for (platform::PictureButton* b : {cmdConfirm, cmdUnDone}) platform::SetBackColor(b, 0x3F3F3F);
    platform::SetBackColor(Command1, state::gThemePanelColor);
}

void frmCanvas::Initialization() {
    // The page rests where scrolling back to the start puts it, under the
    // ruler's 0.
    platform::SetControlLeft(*MainPic, kPageRestLeft);
    // The eraser boxes centred in their panel.
    frmToolOptions& options = platform::Load<frmToolOptions>(false);
    for (int i = 1; i <= 5; ++i)
        platform::SetControlTop(*options.Si[i], platform::ControlHeight(*options.PicSize) / 2 -
                                                    platform::ControlHeight(*options.Si[i]) / 2);
    eraserCursorNo = 1;
}

void frmCanvas::fillOptionPane() {
    // The designer's exact size goes into the boxes before its orientation
    // is chosen, so the orientation's handling sizes the page from it.
    // The designer keeps a landscape page's sizes as in portrait: the boxes
    // show the page as it lies, so a page chosen wide is laid out wide.
    frmToolOptions& options = platform::Load<frmToolOptions>(false);
    const state::PageSetup& page = state::Page().Setup();
    const bool turned = page.orientation == state::kLandscape;
    options.txtHeight->setText(state::BoxText(turned ? page.widthInches : page.heightInches));
    options.txtWidth->setText(state::BoxText(turned ? page.heightInches : page.widthInches));
    options.cmbOris->SetListIndex(page.orientation);
    options.cmbSetSize->SetListIndex(page.sizeOption);
}

void frmCanvas::ResizeMyParent(LayoutCase layoutCase) { placeInMainWindow(layoutCase, kResizeScrollAllowance); }

void frmCanvas::LayoutCanvas(LayoutCase layoutCase) { placeInMainWindow(layoutCase, kViewToggleScrollAllowance); }

void frmCanvas::placeInMainWindow(LayoutCase layoutCase, int vscrollAllowance) {
    const platform::Form& main = state::Host().MainWindow();
    const platform::Form& toolbox = platform::Load<frmToolbox>(false);
    platform::Form& options = platform::Load<frmToolOptions>(false);
    CanvasLayoutInput in;
    in.mainWidth = main.Width();
    in.mainHeight = main.Height();
    in.toolboxLeft = toolbox.Left();
    in.toolboxWidth = toolbox.Width();
    in.optionsWidth = options.Width();
    in.vscrollWidth = static_cast<int>(platform::ControlWidth(*VScroll1));
    in.vscrollTop = static_cast<int>(platform::ControlTop(*VScroll1));
    in.pageWidth = platform::ControlWidth(*MainPic);
    in.layoutCase = layoutCase;
    in.vscrollAllowance = vscrollAllowance;
    const CanvasLayoutResult r = LayOutCanvas(in);
    Move(r.left, r.top, r.width, r.height);
    platform::SetControlWidth(*Frame3, r.frameWidth);
    platform::SetControlWidth(*Picture1, r.barWidth);
    MoveControl(*VScroll1, r.vscrollLeft, platform::ControlTop(*VScroll1), {}, r.vscrollHeight);
    MoveControl(*HScroll1, platform::ControlLeft(*HScroll1), r.hscrollTop, r.hscrollWidth);
    if (r.optionsLeft) options.SetLeft(*r.optionsLeft);
    HScroll1->setVisible(r.hscrollVisible);
    endFrameAtScrollBar();
    // The tip ends at the canvas window's right edge, not under the option
    // pane beside it.
    MoveControl(*lblTip, kTipLeft, kTipTop, std::max(kTipLeastWidth, r.width - kTipLeft - kTipRightMargin),
                kTipHeight);
}

void frmCanvas::endFrameAtScrollBar() {
    // Nothing of the page shows below the horizontal scroll bar: the page
    // frame ends with it.
    platform::SetControlHeight(*Frame3, platform::ControlTop(*HScroll1) + platform::ControlHeight(*HScroll1));
    coverScrollCorner();
}

void frmCanvas::coverScrollCorner() {
    // Right of the horizontal bar and below the vertical one.
    const QRect h = HScroll1->geometry();
    const QRect v = VScroll1->geometry();
    const QRect corner(QPoint(h.right() + 1, v.bottom() + 1), QPoint(v.right(), h.bottom()));
    const bool shown = !HScroll1->isHidden() && !VScroll1->isHidden() && !corner.isEmpty();
    scrollCorner_->setVisible(shown);
    if (!shown) return;
    scrollCorner_->setGeometry(corner);
    scrollCorner_->raise();
}

void frmCanvas::HScroll1_Change() {
    const int value = HScroll1->value();
    platform::SetControlLeft(*MainPic, PageLeftForScroll(value));
    platform::SetControlLeft(*hScale, PageLeftForScroll(value));
    if (platform::Load<frmToolOptions>(false).chkManual->Value() == 1) stickToCanvas();
}

void frmCanvas::VScroll1_Change() {
    platform::SetControlTop(*MainPic, PageTopForScroll(VScroll1->value()));
    if (platform::Load<frmToolOptions>(false).chkManual->Value() == 1) stickToCanvas();
}

void frmCanvas::Timer1_Timer() {
    if (ToolState().CurrentTool() != kToolPointer) return;
    VScroll1->setValue(VScroll1->value() - 1);
    VScroll1_Change();
    if (VScroll1->value() == 0) Timer1.stop();
}

void frmCanvas::Timer5_Timer() { shpDone->setVisible(!shpDone->isVisible()); }

void frmCanvas::stickToCanvas() {
    lowerrightM->show();
    MoveControl(*lowerrightM, platform::ControlLeft(*MainPic) + platform::ControlWidth(*MainPic),
                platform::ControlTop(*MainPic) + platform::ControlHeight(*MainPic));
    lowerrightM->raise();
}

void frmCanvas::ShowHandles() {
    for (QWidget* h : {upperleft, upperright, lowerleft, lowerright}) h->show();
}

void frmCanvas::HideHandles() {
    for (QWidget* h : {upperleft, upperright, lowerleft, lowerright}) h->hide();
}

void frmCanvas::CheckClipBoard() {
    if (!platform::SystemClipboard().HasPasteData()) return;
    SetMenuItem(MenuId::EditPaste, true);
    SetMenuItem(MenuId::PopupPaste, true);
}

void frmCanvas::DisableFileMenus() { state::Host().ApplyMenuList(state::menulists::CanvasNew); }

}  // namespace canvas
