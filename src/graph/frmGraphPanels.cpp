// The settings panels the designer's side bar hosts: their controls, where
// they stand, and the colours they take from their panels.
#include "graph/DesignerLook.h"
#include "graph/PageSize.h"
#include "graph/frmGraph.h"
#include "platform/drawing/Colors.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/widgets/PictureButton.h"

#include <QLabel>

namespace graph {

using namespace look;

// Each control is made with its panel as first argument, so its position counts from that panel's
// corner and not from the form's. This has to run before SetColors and BuildGraphBar: the first
// reads the labels and boxes made here, the second hands the eight panels to the bars of the
// settings bar.
void frmGraph::buildSettingsPanels() {
    picRowCol = Panel(this, 3105, 900);
    optRowCol = Option(picRowCol, QStringLiteral("Row/Column"), 360, 120);
    optColRow = Option(picRowCol, QStringLiteral("Column/Row"), 360, 480);
    // Row/Column is the starting choice. showStyling moves the mark to optColRow when a stored
    // styling has its series in rows.
    optRowCol->setChecked(true);

    picFonts = Panel(this, 3105, 1815);
    Label12 = CaptionLabel(picFonts, QStringLiteral("Component"), 60, 240, 1000);
    cmbComp = Combo(picFonts, 1080, 240, 1575, true);
    for (const char* entry : {"Select", "X - Axis", "Y - Axis", "Z - Axis", "X - Axis Label", "Y - Axis Label",
                              "Z - Axis Label", "Values", "Legend"})
        cmbComp->AddItem(QString::fromLatin1(entry));
    // No entry is chosen, and "Select" is only written into the edit field, so the index stays -1
    // although the same word is also entry 0. The text has to come second, because changing the
    // index rewrites the edit field.
    cmbComp->setCurrentIndex(-1);
    cmbComp->setEditText(QStringLiteral("Select"));
    Label1 = CaptionLabel(picFonts, QStringLiteral("Fonts"), 315, 600, 690, Qt::AlignRight);
    Combo1 = Combo(picFonts, 1080, 600, 1455, true);
    Label2 = CaptionLabel(picFonts, QStringLiteral("Size"), 315, 960, 690, Qt::AlignRight);
    Combo2 = Combo(picFonts, 1080, 960, 735, true);
    for (int size : {8, 10, 12, 14, 16, 18, 20}) Combo2->AddItem(QString::number(size));
    Label3 = CaptionLabel(picFonts, QStringLiteral("Style"), 360, 1320, 690, Qt::AlignRight);
    Combo3 = Combo(picFonts, 1080, 1320, 1455, true);
    for (const char* style : {"Regular", "Bold", "Italic", "Bold Italic"}) Combo3->AddItem(QString::fromLatin1(style));

    picSize = Panel(this, 3105, 2535);
    optFree = Check(picSize, QStringLiteral("FreeHand"), 960, 240, 1695);
    Label4 = CaptionLabel(picSize, QStringLiteral("Height"), 120, 660, 780);
    txtHeight = TextBox(picSize, 960, 630, 1335, 315);
    Label5 = CaptionLabel(picSize, QStringLiteral("Width"), 120, 1065, 780);
    txtWidth = TextBox(picSize, 960, 1035, 1335, 315);
    Label6 = CaptionLabel(picSize, QStringLiteral("Unit"), 120, 1470, 780);
    Text1 = TextBox(picSize, 960, 1440, 1335, 315);
    Text1->setText(QStringLiteral("Inches"));
    // Disabled, so the unit is shown but cannot be typed over.
    Text1->setEnabled(false);
    // As large as their round pictures, so the white face the theme gives
    // these two does not show as a rim around them.
    cmdSizeOk = Button(picSize, 1200, 1905, QStringLiteral("Set the chart size"), 480);
    cmdSizeCancel = Button(picSize, 1800, 1905, QStringLiteral("Back to the chart's size"), 480);

    picCanvasSize = Panel(this, 3015, 2655);
    Label42 = CaptionLabel(picCanvasSize, QStringLiteral("Canvas Orientation"), 960, 60, 1935);
    cmbOri = Combo(picCanvasSize, 960, 360, 1455, false);
    cmbOri->AddItem(QStringLiteral("Potrait"));
    cmbOri->AddItem(QStringLiteral("Landscape"));
    Label45 = CaptionLabel(picCanvasSize, QStringLiteral("Size Options"), 960, 780, 1935);
    cmbSizeOpts = Combo(picCanvasSize, 960, 1080, 1455, false);
    for (const char* size : {"A4", "A3", "B4", "B5", "Custom"}) cmbSizeOpts->AddItem(QString::fromLatin1(size));
    // kSizeCustom is used as a position in this list, so the constant and the order of the entries
    // have to change together.
    cmbSizeOpts->setCurrentIndex(kSizeCustom);
    Label44 = CaptionLabel(picCanvasSize, QStringLiteral("Width"), 120, 1680, 780);
    txtCWidth = TextBox(picCanvasSize, 960, 1680, 1215, 285);
    Label43 = CaptionLabel(picCanvasSize, QStringLiteral("Height"), 120, 2160, 780);
    txtCHeight = TextBox(picCanvasSize, 960, 2160, 1215, 285);
    cmdSetSize = Button(picCanvasSize, 2280, 1950, QStringLiteral("Set the canvas size"));

    pic3D = Panel(this, 3105, 1335);
    picRotate = Button(pic3D, 120, 120, QStringLiteral("Rotate"));
    Label7 = CaptionLabel(pic3D, QStringLiteral("Rotate"), 720, 240, 1500);
    picStop = Button(pic3D, 120, 720, QStringLiteral("Stop"));
    Label8 = CaptionLabel(pic3D, QStringLiteral("Stop"), 720, 840, 1500);
    // Rotation waits for a 3D chart: switchGraphType enables this button for links marked threeD,
    // and ReplayStyling does when the stored styling has a view.
    picRotate->setEnabled(false);
    picStop->setEnabled(false);

    picLegend = Panel(this, 3105, 900);
    optLegendOn = Option(picLegend, QStringLiteral("Show Legend "), 360, 120);
    optLegendOff = Option(picLegend, QStringLiteral("Hide Legend "), 360, 480);
    optLegendOn->setChecked(true);

    picProp = Panel(this, 3105, 3975);
    chkXgrid = Check(picProp, QStringLiteral("X-Grid"), 120, 120, 1335);
    chkYgrid = Check(picProp, QStringLiteral("Y-Grid"), 1560, 120, 1335);
    chkY2grid = Check(picProp, QStringLiteral("Y2-Grid"), 120, 480, 1335);
    chkZGrid = Check(picProp, QStringLiteral("Z-Grid"), 1560, 480, 1335);
    chkYaxis = Check(picProp, QStringLiteral("Second Y-Axis"), 120, 840, 2535);
    // The starting ticks decide what a replay records, since recordReplay writes a grid only when
    // its stored setting differs from its box. With this box ticked, a stored Y grid that is on
    // writes nothing, and one that is off writes "0".
    chkYgrid->setChecked(true);
    // No member keeps this label, so its font is set on the pointer CaptionLabel returns.
    CaptionLabel(picProp, QStringLiteral("Y-Axis Value Limit Setting"), 120, 1440, 2895)->setFont(Font(8.25, true));
    // Each row refers to the member pointer itself, so the loop's assignment to limit.box fills
    // txtMinLim and the others. Note the pairing: txtMinDiv is the division per label and
    // txtMaxDiv the division per tick, the order in which cmdSet_Click passes them on.
    const struct {
        const char* caption;
        QLineEdit*& box;
        int top;
    } limits[] = {{"Minimum Value", txtMinLim, 1920},
                  {"Maximum Value", txtMaxLim, 2280},
                  {"Division Per Label", txtMinDiv, 2640},
                  {"Division Per Tick", txtMaxDiv, 3000}};
    for (const auto& limit : limits) {
        CaptionLabel(picProp, QString::fromLatin1(limit.caption), 120, limit.top, 1575);
        limit.box = TextBox(picProp, 1740, limit.top, 1095, 285);
    }
    chkData = Check(picProp, QStringLiteral("Show Data"), 0, 3360, 1695, 615);
    // Serves the four limit boxes alone; cmdSet_Click does not read the grid boxes or "Show Data".
    cmdSet = Button(picProp, 2280, 3360, QStringLiteral("Set the value limits"));

    picTitle = Panel(this, 3105, 3555);
    CaptionLabel(picTitle, QStringLiteral("X-Axis Title"), 60, 195, 1095);
    txtXTitle = TextBox(picTitle, 1200, 165, 1455, 315);
    CaptionLabel(picTitle, QStringLiteral("Y-Axis Title"), 60, 690, 1095);
    txtYTitle = TextBox(picTitle, 1200, 660, 1455, 315);
    // Serves the two title boxes above; cmdTitle_Click does not touch the border rows below.
    cmdTitle = Button(picTitle, 2160, 1080, QStringLiteral("Set the axis titles"));
    // An entry's position is the style number that is stored: 0 for "None" up to 4 for "Thick
    // Outer", the range setsAFrame accepts. Reordering the list would change the meaning of saved
    // projects.
    const char* const borders[] = {"None", "Single Line", "Double Line", "Thick Inner", "Thick Outer"};
    optLB = Check(picTitle, QStringLiteral("Legend Border"), 840, 1920, 1575, 255);
    cmbLBorder = Combo(picTitle, 1080, 2280, 1455, true);
    optGB = Check(picTitle, QStringLiteral("Graph Border"), 840, 2760, 1575, 255);
    cmbGBorder = Combo(picTitle, 1080, 3120, 1455, true);
    // Both lists show "None" with no entry chosen, so ListIndex() gives -1 rather than 0 until a
    // style is picked. They stay disabled while their border box is off; showStyling enables a
    // list together with its box.
    for (platform::VbComboBox* list : {cmbLBorder, cmbGBorder}) {
        for (const char* style : borders) list->AddItem(QString::fromLatin1(style));
        list->setCurrentIndex(-1);
        list->setEditText(QStringLiteral("None"));
        list->setEnabled(false);
    }
}

// Gives the listed labels, tick boxes and option buttons the back colour of a panel, so that they
// blend into it. The colour is read at the time of the call, so the panels need their own colours
// first.
void frmGraph::SetColors() {
    // The pairs say whose colour is taken, not who the parent is: optRowCol and optColRow stand on
    // picRowCol, optLB and optGB on picTitle, yet all four take picProp's colour. A new control
    // that should match its panel needs an entry here.
    const struct {
        QWidget* panel;
        std::vector<QWidget*> controls;
    } panels[] = {
        {picFonts, {Label1, Label2, Label3}},
        {picSize, {Label4, Label5, Label6, optFree}},
        {pic3D, {Label7, Label8}},
        {picLegend, {optLegendOn, optLegendOff}},
        {picProp, {chkData, chkXgrid, chkYgrid, chkYaxis, optRowCol, optColRow, optGB, optLB, chkY2grid, chkZGrid}},
    };
    for (const auto& p : panels)
        for (QWidget* control : p.controls) platform::SetBackColor(control, platform::BackColorOf(p.panel));
}

}  // namespace graph
