/*
 * Drives the chart designer's window from construction to close. The constructor creates the
 * controls and joins their handlers, and Form_Load then brings chart, page boxes and lists to
 * their starting state. OK checks the sizes, stores the settings and hands the chart to the
 * canvas, leaving the designer hidden but loaded. Cancel and the close box both depend on
 * state::gEditingFromCanvas: when it is set they give back the noted state and hide, otherwise the
 * designer is really unloaded. Controls are measured in twips (1440 to the inch), while the text
 * boxes and the page hold inches.
 */
#include "graph/frmGraph.h"

#include "graph/BoxNumbers.h"
#include "graph/GraphGlobals.h"
#include "graph/PageSize.h"
#include "graph/frmAcceptData.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/DialogService.h"
#include "platform/drawing/Colors.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/widgets/PictureButton.h"
#include "state/Globals.h"
#include "state/MenuLists.h"
#include "state/PageSetup.h"
#include "state/Settings.h"
#include "state/SettingsStore.h"
#include "state/Skins.h"
#include "state/StepHost.h"
#include "state/StoreKeys.h"
#include "state/Theme.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <utility>

namespace graph {

using platform::units::PixelsToTwips;

// Builds in a fixed order: the scroll view takes in only what exists by then, so a new control
// belongs before buildScrollView, and connectHandlers comes last because it dereferences the
// controls made above it.
frmGraph::frmGraph() {
    setObjectName(QStringLiteral("frmGraph"));
    SetCaption(QStringLiteral("Plot Graph"));
    buildPageView();
    buildBottomBar();
    buildSettingsPanels();
    buildColorPanels();

    vbeGraph = new platform::ExplorerBarControl(this);
    vbeGraph->SetWidth(3885);
    vbeGraph->SetAlign(platform::kAlignRight);
    vbeColors = new platform::ExplorerBarControl(this);
    vbeColors->SetWidth(4845);
    vbeColors->hide();

    optdef = new platform::VbOptionButton(QString(), this);
    optdef->hide();
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setInterval(100);
    // Parked out of sight: at -6000 twips with a size of 1215 by 975, its right edge is at -4785
    // and its bottom edge at -5025, both outside the window.
    picPlot = new QWidget(this);
    platform::MoveControl(*picPlot, -6000, -6000, 1215, 975);
    buildScrollView();

    connectHandlers();
}

frmGraph::~frmGraph() = default;

// Each Click holds a single callable, so assigning another one replaces the handler set here. This
// runs before Form_Load, whose list and option settings may run these handlers.
void frmGraph::connectHandlers() {
    cmdOk->Click = [this] { cmdOk_Click(); };
    cmdCancel->Click = [this] { cmdCancel_Click(); };
    cmdColDone->Click = [this] { cmdColDone_Click(); };
    connectColourHandlers();
    optLegendOn->Click = [this] { optLegendOn_Click(); };
    optLegendOff->Click = [this] { optLegendOff_Click(); };
    optRowCol->Click = [this] { optRowCol_Click(); };
    optColRow->Click = [this] { optColRow_Click(); };
    optdef->Click = [this] { optdef_Click(); };
    chkXgrid->Click = [this] { chkXgrid_Click(); };
    chkYgrid->Click = [this] { chkYgrid_Click(); };
    chkY2grid->Click = [this] { chkY2grid_Click(); };
    chkZGrid->Click = [this] { chkZGrid_Click(); };
    chkYaxis->Click = [this] { chkYaxis_Click(); };
    connectBorderHandlers();
    chkData->Click = [this] { chkData_Click(); };
    cmbComp->Click = [this] { cmbComp_Click(); };
    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    Combo3->Click = [this] { Combo3_Click(); };
    cmbOri->Click = [this] { cmbOri_Click(); };
    cmbSizeOpts->Click = [this] { cmbSizeOpts_Click(); };
    connectCanvasSizeHandlers();
    connectChartSizeHandlers();
    connectChartMoving();
    connectRotation();
    // The scroll bars are plain Qt widgets and use signals; with this as the context object the
    // connections end with the form.
    connect(vs, &QScrollBar::valueChanged, this, [this] { vs_Change(); });
    connect(hs, &QScrollBar::valueChanged, this, [this] { hs_Change(); });
    vbeGraph->BarClick = [this](platform::ExplorerBar& bar) { vbeGraph_BarClick(bar); };
    vbeGraph->ItemClick = [this](platform::ExplorerBarItem& item) { vbeGraph_ItemClick(item); };
}

// The order matters. Theme and skins come before the layout, and the layout before the chart's
// size and place are read, since those readings are the reference for "as the designer put it".
// The defaults for fonts, colours and grids come after that.
void frmGraph::Form_Load() {
    state::SetStep(state::Step::Graph);
    state::Host().ApplyMenuList(state::menulists::DesignerLoad);
    // Without a primary screen the window keeps the place and size it has.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        Move(Left(), Top(), PixelsToTwips(screen->size().width()), PixelsToTwips(screen->size().height()));
    ApplyThemeGraph();
    SetFormBackColor();
    graphModeText = state::keys::Bool(false);
    BuildGraphBar();
    BuildColorBar();
    SetColors();
    LoadSkinGraph();
    ListFonts();
    freeMoveMode = false;
    Combo1->SetListIndex(0);
    Combo2->SetListIndex(0);
    Combo3->SetListIndex(0);
    ResizeControls(0);
    // Taken after ResizeControls, so this is the laid-out size: a chart 7200 twips wide gives 5
    // inches.
    initialChartWidth = static_cast<float>(platform::units::TwipsToInches(MSChart1->Width()));
    initialChartHeight = static_cast<float>(platform::units::TwipsToInches(MSChart1->Height()));
    chartPlaceAtLoad_ = {MSChart1->Left(), MSChart1->Top()};
    // The boxes show the page rounded to hundredths: 11875 twips are 8.2465 inches and appear as
    // 8.25.
    txtCHeight->setText(BoxText(RoundToCents(platform::units::TwipsToInches(platform::ControlHeight(*page)))));
    txtCWidth->setText(BoxText(RoundToCents(platform::units::TwipsToInches(platform::ControlWidth(*page)))));
    cmbOri->SetListIndex(kPortrait);
    // The page setup keeps the orientation as text, "1" for portrait and "2" for landscape; the
    // list was just set to portrait, so the load writes "1".
    state::Page().SetPaperOrientation(cmbOri->ListIndex() == kLandscape ? QStringLiteral("2") : QStringLiteral("1"));
    cmbSizeOpts->SetListIndex(kSizeCustom);
    state::Page().SetSizeOption(kSizeCustom);
    optLegendOn->SetValue(true);
    BuildRulers();
    if (gIs3D) picRotate->setEnabled(true);
    MSChart1->Chart().Plot().Axis(platform::chart::kAxisY2).Scale().SetHide(true);
    SetXGrid(false);
    SetZGrid(false);
    DefaultFontProps();
    DefaultColorSettings();
    optRowCol->SetValue(true);
    // The flag is only raised here; for any other graph type it keeps the value it had.
    if (gIsPie) isPie = true;
}

void frmGraph::Form_Resize() { ResizeControls(0); }

void frmGraph::LayoutInMainWindow() {
    // Maximised, the designer fills the main window's new client area.
    if (WindowState() == platform::vbMaximized) SetWindowState(platform::vbMaximized);
    ResizeControls(0);
    // The range counts whole inches, halves rounded to even, plus two to spare: a page of 8.5
    // inches rounds to 8 and gives a maximum of 10.
    vs->setMaximum(RoundHalfEven(platform::units::TwipsToInches(platform::ControlHeight(*page))) + 2);
    hs->setMaximum(RoundHalfEven(platform::units::TwipsToInches(platform::ControlWidth(*page))) + 2);
}

// Text that is no number, zero and a negative number are all answered alike: a message with the
// given name, then the box focused with its text selected so that typing replaces it. A caller
// must stop on an empty result, as the user has already been told.
std::optional<double> frmGraph::requireInches(QLineEdit* box, const QString& name) {
    const std::optional<double> inches = BoxNumber(box->text());
    if (inches && *inches > 0) return inches;
    platform::MsgBox(QStringLiteral("Please Input ") + name, platform::vbInformation, QStringLiteral("Value Input Error"));
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

// Checks the width first and reports only the first box that fails. A box without a number counts
// as 0 here, so requireInches has to pass both boxes beforehand, as cmdOk_Click does.
bool frmGraph::requireChartSize() {
    for (QLineEdit* box : {txtWidth, txtHeight}) {
        if (ChartInchesFit(BoxNumber(box->text()).value_or(0))) continue;
        platform::MsgBox(QStringLiteral("Overflow"), platform::vbCritical, QStringLiteral("Error"));
        box->setFocus();
        box->selectAll();
        return false;
    }
    return true;
}

void frmGraph::cmdOk_Click() {
    // Nothing leaves the designer with a size that is no size: the user is
    // told which box to mend and stays here.
    if (!requireInches(txtWidth, QStringLiteral("Chart Width")) ||
        !requireInches(txtHeight, QStringLiteral("Chart Height")) || !requireChartSize())
        return;
    // The page sizes are kept for SetSize below, whereas the chart sizes are only checked. All
    // checks come before the first change of state, so a refused OK leaves the project untouched.
    const std::optional<double> pageHeight = requireInches(txtCHeight, QStringLiteral("Canvas Height"));
    if (!pageHeight) return;
    const std::optional<double> pageWidth = requireInches(txtCWidth, QStringLiteral("Canvas Width"));
    if (!pageWidth) return;

    state::SetStep(state::Step::Canvas);
    beforeCanvasEdit_.reset();  // what this OK hands on is the project now
    state::ClearSources();
    Store();
    StoreCanvasSettings();
    StoreChartPlace();
    CopyGraph();
    SetPaperSize(state::Page().Setup().sizeOption);
    state::Page().SetSize(*pageHeight, *pageWidth);
    Hide();
    // Lets the hiding take effect on screen before the please-wait window appears and the chart is
    // drawn.
    QCoreApplication::processEvents();
    ShowPreparingCanvas();

    // The picture is made by a callback that uses this designer's chart, so the designer must
    // still exist when the host calls it; hiding it instead of unloading it ensures that.
    state::Host().HandChartToCanvas([this] { return MSChart1->RenderImage(); });
    // Asks IsLoaded first, so that a chooser is not created merely to be hidden.
    if (platform::IsLoaded<frmAcceptData>()) platform::Load<frmAcceptData>(false).Hide();
    state::Host().Hide(state::StepWindow::DataView);
}

// An edit begun from the canvas is undone before the canvas shows again. Otherwise Unload goes by
// way of Form_QueryUnload, and after it only the host is used, no member of this form.
void frmGraph::cmdCancel_Click() {
    if (state::gEditingFromCanvas) {
        restoreStateBeforeCanvasEdit();
        Hide();
        state::Host().ShowCanvas();
    } else {
        platform::Unload<frmGraph>();
    }
    state::Host().ShowStartButtons();
}

// Setting cancel to 1 keeps the designer loaded. That happens in an edit from the canvas, which
// turns the close into a Cancel, and when the quit question gets any answer but Yes. Only a Yes
// clears the settings, closes the earlier steps' windows and returns to the start screen.
void frmGraph::Form_QueryUnload(int& cancel, int unloadMode) {
    if (state::gEditingFromCanvas) {
        cancel = 1;
        // Outlasts this call: a later close, once the edit flag is off, passes without the
        // question and without the clean-up below.
        quitQuestionWaived_ = true;
        restoreStateBeforeCanvasEdit();
        Hide();
        state::Host().ShowCanvas();
        return;
    }
    // The program's own close (a step's, the main window's) goes on without
    // the question and without the clean-up: its caller has its own.
    if (quitQuestionWaived_ || unloadMode == platform::kUnloadWithoutQuestion) return;
    if (platform::MsgBox(QStringLiteral("Do you want to Quit"), platform::vbYesNo | platform::vbExclamation,
                         QStringLiteral("Quit")) != platform::vbYes) {
        cancel = 1;
        return;
    }
    state::ClearSettings();
    platform::Unload<frmAcceptData>();
    state::Host().Close(state::StepWindow::DataView);
    if (state::gSrcManual) state::Host().Close(state::StepWindow::ManualGrid);
    state::gStepGraph = false;
    state::Host().ApplyMenuList(state::menulists::DesignerClose);
    QCoreApplication::processEvents();
    state::Host().ReturnToStartScreen();
}

void frmGraph::Form_Unload(int&) {
    // The chart's table goes with the designer at once, not when its window
    // is deleted later: a project given up (a Cancel, the next project)
    // gives back the memory of its chart before the user goes on.
    Chart().Grid().Empty();
}

platform::chart::ChartModel& frmGraph::Chart() { return MSChart1->Chart(); }
const platform::chart::ChartModel& frmGraph::Chart() const { return MSChart1->Chart(); }

void frmGraph::DeselectDefaultLook() { optdef->SetValue(false); }
void frmGraph::Show3DEffects(bool shown) { pic3D->setVisible(shown); }

void frmGraph::CopyGraph() {
    platform::SystemClipboard().Clear();
    MSChart1->EditCopy();
}

void frmGraph::ShowPreparingCanvas() {
    state::Host().ShowPleaseWaitCentred(QStringLiteral("Preparing Canvas Please Wait....."));
}

// Places the handles once from the chart's present bounds, so it has to run again after the chart
// moves or changes size. All four are placed by the size of upperLeft and must share it. For a
// chart at 1000, 800 sized 4000 by 3000 with handles of 100, upperLeft goes to 900, 700 and
// lowerRight to 5000, 3800.
void frmGraph::stickThem() {
    const double left = MSChart1->Left(), top = MSChart1->Top();
    const double right = left + MSChart1->Width(), bottom = top + MSChart1->Height();
    const double w = platform::ControlWidth(*upperLeft), h = platform::ControlHeight(*upperLeft);
    const struct {
        QWidget* handle;
        double left, top;
    } corners[] = {{upperLeft, left - w, top - h},
                   {upperRight, right, top - h},
                   {lowerLeft, left - w, bottom},
                   {lowerRight, right, bottom}};
    for (const auto& c : corners) {
        c.handle->show();
        // Raised so that no sibling control covers a handle.
        c.handle->raise();
        platform::MoveControl(*c.handle, c.left, c.top);
    }
}

// At the load this follows ApplyThemeGraph, so this grey replaces the theme's back colour on the
// form.
void frmGraph::SetFormBackColor() { platform::SetBackColor(this, 0x3F3F3F); }

void frmGraph::ApplyThemeGraph() {
    platform::SetBackColor(this, state::gThemeBackColor);
    platform::SetBackColor(Frame1, 0x404040);
    for (platform::PictureButton* button : {cmdOk, cmdSizeOk, cmdSizeCancel}) button->SetBackColor(state::gThemeButtonColor);
    for (platform::ExplorerBarControl* bar : {vbeGraph, vbeColors}) {
        bar->SetBackColorStart(state::gExplorerBackColor1);
        bar->SetBackColorEnd(state::gExplorerBackColor2);
    }
    for (QWidget* w : {Picture1, picClose, picPlot}) platform::SetBackColor(w, 0x333333);
}

void frmGraph::LoadSkinGraph() {
    state::ApplySkin(cmdCancel, "canceldown", "cancelnorm");
    state::ApplySkin(cmdOk, "plotnorm", "plotdown");
    for (platform::PictureButton* button : {cmdSetSize, cmdSizeOk}) state::ApplySkin(button, "rightdown", "rightnorm");
    state::ApplySkin(cmdSizeCancel, "canceldown", "cancelnorm");
    state::ApplySkin(cmdTitle, "rightdown", "rightnorm");
    state::ApplySkin(cmdColDone, "canceldown", "cancelnorm");
    state::ApplySkin(cmdSet, "rightdown", "rightnorm");
    state::ApplySkin(picStop, "stopdown", "stopnorm", "stopdis");
    state::ApplySkin(picRotate, "playdown", "playnorm", "playdis");
    // Replaces the dark grey ApplyThemeGraph gave this frame, because the load applies the skins
    // after the theme; swapping the two calls would leave the frame dark.
    platform::SetBackColor(Frame1, 0xFFFFFF);
}

}  // namespace graph
