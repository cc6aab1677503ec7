/*
 * Sets up the option pane and its five collapsible bars. The constructor builds the panels, and
 * Form_Load later colours, places and fills them. AddItemS hands each panel to a bar, so the
 * panels must exist before it runs. From then on bars are addressed by position, and a click on a
 * title also settles whether the eraser bar is open.
 */
#include "canvas/frmToolOptions.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasPage.h"
#include "platform/drawing/Colors.h"
#include "platform/explorerbar/ExplorerBarControl.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "state/BoxNumbers.h"
#include "state/SidePanels.h"
#include "state/Skins.h"
#include "state/Theme.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace canvas {

frmToolOptions::frmToolOptions() {
    setObjectName(QStringLiteral("frmToolOptions"));
    SetCaption(QStringLiteral("Canvas Options"));
    SetWidth(4020);
    SetHeight(8055);
    setEnabled(false);
    vbeOptions = new platform::ExplorerBarControl(this);
    platform::MoveControl(*vbeOptions, -120, 0, 4095, 8055);
    buildColorPanel();
    buildPenPanel();
    buildEraserPanel();
    buildTextPanel();
    buildSizePanel();
    vbeOptions->BarClick = [this](platform::ExplorerBar& bar) { vbeOptions_BarClick(bar); };
}

void frmToolOptions::Form_Load() {
    ApplyThemeToolOptions();
    LoadSkinToolOptions();
    vbeOptions->SetHeight(Height());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = platform::units::PixelsToTwips(screen ? screen->size().width() : 1024);
    // Leaves 80 twips between the pane and the screen's right edge. With no screen, and at 15
    // twips to a pixel, 1024 pixels make 15360 and the left is 15360 - 4020 - 80 = 11260.
    Move(screenWidth - Width() - 80, 0);
    SetHeight(PageWindow().PageWindowHeight());
    // Repeated because the form has just taken the page window's height.
    vbeOptions->SetHeight(Height());
    AddItemS();
    platform::SetBackColor(Label1, platform::BackColorOf(PenSize));
    for (int size = 1; size <= 100; ++size) CDr->AddItem(QString::number(size));
    // The list starts at 1, so index n stands for size n + 1 and index 0 is a pen of 1.
    CDr->SetListIndex(0);
    // Nothing happens to the page until an orientation is chosen.
    cmbSetSize->SetListIndex(0);
    txtHeight->setText(state::BoxText(11.69));
    txtWidth->setText(state::BoxText(8.24));
    ListFonts();
    cmbSize->SetListIndex(0);
    cmbStyl->SetListIndex(0);
}

void frmToolOptions::ApplyThemeToolOptions() {
    platform::SetBackColor(this, state::gThemeBackColor);
    vbeOptions->SetBackColorStart(state::gExplorerBackColor1);
    vbeOptions->SetBackColorEnd(state::gExplorerBackColor2);
    platform::SetBackColor(chkManual, state::gThemeTextColor);
}

void frmToolOptions::LoadSkinToolOptions() { state::ApplySkin(cmdSizeOk, "rightdown", "rightnorm"); }

void frmToolOptions::AddItemS() {
    struct BarSpec {
        const char* key;
        const char* title;
        const char* itemKey;
        QWidget* panel;
    };
    // The order here gives the bars their positions and has to match the Bar enum: the eraser
    // stands third and kBarEraser is 3. Moving a row alone would make SetBarExpanded act on the
    // wrong bar.
    const BarSpec bars[] = {
        {"Color", "Choose Color", "COLORS", ColorBox},
        {"Pen", "Pen Size", "PENSIZE", PenSize},
        {"ERASER", "Choose Eraser", "ERASER", PicSize},
        {"FONTS", "Type Text", "TEXTPROP", FontTools},
        {"Size", "Canvas Size", "SIZE", picSizeSettings},
    };
    // Emptied first so that a second call rebuilds the five bars instead of adding them again.
    vbeOptions->Bars().Clear();
    vbeOptions->SetUseSystemColors(false);
    for (const BarSpec& spec : bars)
        if (platform::ExplorerBar* bar =
                state::look::AddThemedBar(*vbeOptions, QString::fromLatin1(spec.key), QString::fromLatin1(spec.title),
                                          QString::fromLatin1(spec.itemKey), spec.panel))
            bar->SetExpanded(false);
}

void frmToolOptions::SetBarExpanded(int position, bool expanded) {
    // When Item gives no bar for the position the call does nothing, and BarExpanded reads false.
    if (platform::ExplorerBar* bar = vbeOptions->Bars().Item(position)) bar->SetExpanded(expanded);
}

bool frmToolOptions::BarExpanded(int position) const {
    const platform::ExplorerBar* bar = vbeOptions->Bars().Item(position);
    return bar && bar->Expanded();
}

void frmToolOptions::vbeOptions_BarClick(platform::ExplorerBar& bar) {
    // The eraser bar opens from its title only while Erase is the tool; a
    // click on any other title closes it.
    SetBarExpanded(kBarEraser,
                   bar.Key() == QLatin1String("ERASER") && ToolState().CurrentTool() == kToolErase);
}

}  // namespace canvas
