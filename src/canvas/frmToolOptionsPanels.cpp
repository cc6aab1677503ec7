// The five panels the option pane's bars host: their controls, where they
// stand (twips) and what they run when they are used.
#include "canvas/PalettePicture.h"
#include "canvas/frmToolOptions.h"
#include "imaging/ImagingPictures.h"
#include "platform/drawing/Colors.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/picture/PictureBox.h"
#include "platform/widgets/PictureButton.h"
#include "state/SidePanels.h"

#include <QLabel>
#include <QPixmap>

namespace canvas {

using platform::MoveControl;
using state::look::CaptionLabel;
using state::look::Combo;
using state::look::Panel;
using state::look::TextBox;

namespace {

// The panel is the box's Qt parent and deletes it, so callers only keep the pointer.
platform::PictureBox* colourBox(QWidget* panel, int left, int top, int width, int height, int32_t colour) {
    auto* box = new platform::PictureBox(panel);
    box->SetBackColor(colour);
    MoveControl(*box, left, top, width, height);
    return box;
}

}  // namespace

// The panel starts as a child of the form and reaches its bar only in AddItemS. The swatches begin
// at 120 and are 3015 wide, which leaves 3255 - 3135 = 120 on the right as well.
void frmToolOptions::buildColorPanel() {
    ColorBox = Panel(this, 3255, 2865);
    // The same eyedropper the image windows pick colours with.
    if (const auto picker = imaging::LoadResCursor(QStringLiteral("CURSOR_PICKCOLOR"))) ColorBox->setCursor(*picker);
    MainToolBox1 = new platform::PictureBox(ColorBox);
    MoveControl(*MainToolBox1, 120, 120, 3015, 1695);
    // swatchAt takes the pointer's x and y as pixel positions in the picture. In twips they would
    // hit the wrong swatch or fall off the picture.
    MainToolBox1->SetScaleMode(platform::vbPixels);
    MainToolBox1->SetPicture(SwatchPalettePicture());
    MainToolBox1->MouseMove = [this](int b, int s, double x, double y) { MainToolBox1_MouseMove(b, s, x, y); };
    MainToolBox1->MouseDown = [this](int b, int s, double x, double y) { MainToolBox1_MouseDown(b, s, x, y); };
    BCP = colourBox(ColorBox, 960, 1920, 735, 495, platform::FromQColor(palette().color(QPalette::Base)));
    // BCP ends at 960 + 735 = 1695 and this box starts at 1680, so they overlap by 15 twips with
    // this later one on top. Black is the start value; MainToolBox1_MouseDown repaints the box
    // with each colour it takes.
    FCP = colourBox(ColorBox, 1680, 1920, 735, 495, 0x000000);
    BCP->setToolTip(QStringLiteral("The colour under the pointer"));
    FCP->setToolTip(QStringLiteral("The drawing colour"));
}

void frmToolOptions::buildPenPanel() {
    PenSize = Panel(this, 3255, 735);
    Label1 = CaptionLabel(PenSize, QStringLiteral("Pen Size"), 480, 315, 800);
    CDr = Combo(PenSize, 1320, 240, 855, false);
}

void frmToolOptions::buildEraserPanel() {
    PicSize = Panel(this, 3255, 735);
    // Both tables are indexed by box number, 0 included. The lefts keep the growing boxes apart:
    // box 4 ends at 1440 + 495 = 1935, before box 5 at 2040.
    const int sides[] = {135, 135, 255, 375, 495, 615};
    const int lefts[] = {120, 360, 600, 960, 1440, 2040};
    for (int i = 0; i <= 5; ++i) {
        Si[i] = colourBox(PicSize, lefts[i], 0, sides[i], sides[i],
                          platform::FromQColor(palette().color(QPalette::Base)));
        // Skips the cursor and the Click, so no box sends 0 to Si_Click, while Si[0] still points
        // at a real widget.
        if (i == 0) {
            Si[i]->hide();
            continue;
        }
        Si[i]->setCursor(Qt::PointingHandCursor);
        // The number is captured by value, so each box keeps its own after the loop has moved on.
        Si[i]->Click = [this, i] { Si_Click(i); };
    }
    PicSize->setToolTip(QStringLiteral("Eraser size"));
}

void frmToolOptions::buildTextPanel() {
    FontTools = Panel(this, 3255, 2415);
    cmbFont = Combo(FontTools, 80, 50, 1335, false);
    cmbFont->setPlaceholderText(QStringLiteral("Fonts"));
    cmbSize = Combo(FontTools, 1440, 50, 735, false);
    for (int size : {8, 10, 11, 12, 14, 16, 18, 20, 24, 32}) cmbSize->AddItem(QString::number(size));
    // No size is chosen until Form_Load selects index 0, which is 8.
    cmbSize->setCurrentIndex(-1);
    cmbStyl = Combo(FontTools, 2200, 50, 975, false);
    for (const char* style : {"Regular", "Bold", "Italic", "Bold Italic"}) cmbStyl->AddItem(QString::fromLatin1(style));
    cmbStyl->setCurrentIndex(-1);
    cmbStyl->setPlaceholderText(QStringLiteral("Style"));
    // The start text goes in through the constructor, before textChanged is connected below, so it
    // does not run txt_Change.
    txt = new QPlainTextEdit(QStringLiteral("Type your Text"), FontTools);
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt->setLineWrapMode(QPlainTextEdit::NoWrap);
    state::look::LightField(txt);
    MoveControl(*txt, 80, 360, 3135, 1215);
    ForeCol = colourBox(FontTools, 80, 1680, 3015, 495, 0xFFFFFF);
    // Fills ForeCol completely. colourText shows a chosen colour in this label's letters, not in
    // the box behind them.
    lblFonCol = state::look::MakeLabel(QStringLiteral("Text Color"), ForeCol, Qt::black, state::look::Verdana(11.25, true));
    lblFonCol->setAlignment(Qt::AlignCenter);
    MoveControl(*lblFonCol, 0, 0, 3015, 495);

    // Assigned after the lists are filled and set to -1, so that filling them cannot run these
    // handlers.
    cmbFont->Click = [this] { cmbFont_Click(); };
    cmbSize->Click = [this] { cmbSize_Click(); };
    cmbStyl->Click = [this] { cmbStyl_Click(); };
    connect(txt, &QPlainTextEdit::textChanged, this, [this] { txt_Change(); });
}

void frmToolOptions::buildSizePanel() {
    picSizeSettings = Panel(this, 3255, 2535);
    Label2 = CaptionLabel(picSizeSettings, QStringLiteral("Orientation"), 120, 150, 1150);
    cmbOris = Combo(picSizeSettings, 1320, 120, 1455, false);
    cmbOris->AddItem(QStringLiteral("Potrait"));
    cmbOris->AddItem(QStringLiteral("Landscape"));
    // Form_Load leaves this list unchosen, unlike cmbSetSize, which it puts at A4. The placeholder
    // only shows a word; boxOrientation_ stays empty until a real choice.
    cmbOris->setCurrentIndex(-1);
    cmbOris->setPlaceholderText(QStringLiteral("Potrait"));
    Label3 = CaptionLabel(picSizeSettings, QStringLiteral("Size Options"), 120, 630, 1150);
    cmbSetSize = Combo(picSizeSettings, 1320, 600, 1455, false);
    for (const char* size : {"A4", "A3", "B4", "B5", "Custom"}) cmbSetSize->AddItem(QString::fromLatin1(size));
    cmbSetSize->setCurrentIndex(-1);
    Label5 = CaptionLabel(picSizeSettings, QStringLiteral("Width"), 120, 1110, 1150);
    txtWidth = TextBox(picSizeSettings, 1320, 1080, 735, 315);
    Label6 = CaptionLabel(picSizeSettings, QStringLiteral("inch"), 2100, 1110, 400);
    Label4 = CaptionLabel(picSizeSettings, QStringLiteral("Height"), 120, 1590, 1150);
    txtHeight = TextBox(picSizeSettings, 1320, 1560, 735, 315);
    Label7 = CaptionLabel(picSizeSettings, QStringLiteral("inch"), 2100, 1590, 400);
    cmdSizeOk = state::look::Button(picSizeSettings, 2520, 1350, QStringLiteral("Set the page size"));
    chkManual = state::look::Check(picSizeSettings, QStringLiteral("Resize Manually"), 1320, 2040, 1815);
    platform::SetForeColor(chkManual, 0x000000);

    cmbOris->Click = [this] { cmbOris_Click(); };
    cmbSetSize->Click = [this] { cmbSetSize_Click(); };
    // The button reports through Qt's clicked signal, the lists and the check box through a Click
    // callback. Passing the form as context ends the connection when the form is destroyed.
    connect(cmdSizeOk, &QAbstractButton::clicked, this, [this] { cmdSizeOk_Click(); });
    chkManual->Click = [this] { chkManual_Click(); };
}

}  // namespace canvas
