#pragma once
#include "graph/ColourRows.h"
#include "platform/chart/ChartWidget.h"
#include "platform/explorerbar/ExplorerBarControl.h"
#include "platform/forms/Controls.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QString>
#include <QTimer>
#include <vector>

class QLabel;

namespace platform {
class PictureBox;
class PictureButton;
}  // namespace platform

// The graph designer's controls, under the names the program gives them,
// and its window state. frmGraph holds both privately: its own files reach
// them by name, the column chooser and the shell only through the
// designer's member functions.
namespace graph {

struct DesignerControls {
    // The chart and its page.
    platform::chart::ChartWidget* MSChart1 = nullptr;  // the chart
    QWidget* Frame1 = nullptr;  // viewport of the page, rulers and scroll bars
    QWidget* page = nullptr;  // the white page the chart stands on
    QWidget* hscale = nullptr;  // the top ruler, over the page
    QWidget* vscale = nullptr;  // the side ruler
    std::vector<QWidget*> skale;  // top ruler tiles, one per inch
    std::vector<QLabel*> lblhpos;  // the top ruler's inch numbers
    std::vector<QWidget*> skaleb;  // side ruler tiles
    std::vector<QLabel*> lblvpos;  // the side ruler's inch numbers
    QScrollBar* vs = nullptr;  // scrolls the page up and down
    QScrollBar* hs = nullptr;  // scrolls the page sideways
    QWidget* upperLeft = nullptr;  // corner handles that resize the chart
    QWidget* upperRight = nullptr;
    QWidget* lowerLeft = nullptr;
    QWidget* lowerRight = nullptr;

    // The side bars.
    platform::ExplorerBarControl* vbeGraph = nullptr;  // graph types and settings panels
    platform::ExplorerBarControl* vbeColors = nullptr;  // the colour bar in its place

    // The bottom bar.
    QWidget* Picture1 = nullptr;  // the bottom bar under the page
    platform::PictureButton* cmdOk = nullptr;  // OK: the chart to the canvas
    QWidget* picClose = nullptr;  // holds Cancel on the bottom bar
    platform::PictureButton* cmdCancel = nullptr;  // Cancel
    QWidget* picPlot = nullptr;  // empty panel outside the visible area

    platform::VbOptionButton* optdef = nullptr;  // hidden: the chart's default look
    QTimer* Timer1 = nullptr;  // turns the chart a degree a tick while it rotates
    QTimer* Timer2 = nullptr;  // would raise the elevation; nothing starts it

    // Graph Mode: data orientation.
    QWidget* picRowCol = nullptr;  // the panel
    platform::VbOptionButton* optRowCol = nullptr;  // series in rows
    platform::VbOptionButton* optColRow = nullptr;  // series in columns

    // Fonts.
    QWidget* picFonts = nullptr;  // the panel
    QLabel* Label12 = nullptr;  // "Component" caption
    platform::VbComboBox* cmbComp = nullptr;  // the chart's text part whose font the lists set
    QLabel* Label1 = nullptr;  // "Fonts" caption
    platform::VbComboBox* Combo1 = nullptr;  // font names
    QLabel* Label2 = nullptr;  // "Size" caption
    platform::VbComboBox* Combo2 = nullptr;  // font sizes 1 to 100
    QLabel* Label3 = nullptr;  // "Style" caption
    platform::VbComboBox* Combo3 = nullptr;  // font styles

    // Chart size.
    QWidget* picSize = nullptr;  // the panel
    platform::VbCheckBox* optFree = nullptr;  // "FreeHand": move the chart with the mouse
    QLabel* Label4 = nullptr;  // "Height" caption
    QLineEdit* txtHeight = nullptr;  // chart height, inches
    QLabel* Label5 = nullptr;  // "Width" caption
    QLineEdit* txtWidth = nullptr;  // chart width, inches
    QLabel* Label6 = nullptr;  // "Unit" caption
    QLineEdit* Text1 = nullptr;  // the unit, "Inches", read-only
    platform::PictureButton* cmdSizeOk = nullptr;  // sets the chart size
    platform::PictureButton* cmdSizeCancel = nullptr;  // the size the chart had at the load back in the boxes

    // Canvas size.
    QWidget* picCanvasSize = nullptr;  // the panel
    QLabel* Label42 = nullptr;  // "Canvas Orientation" caption
    platform::VbComboBox* cmbOri = nullptr;  // portrait or landscape
    QLabel* Label45 = nullptr;  // "Size Options" caption
    platform::VbComboBox* cmbSizeOpts = nullptr;  // paper sizes and custom
    QLabel* Label44 = nullptr;  // "Width" caption
    QLineEdit* txtCWidth = nullptr;  // page width, inches
    QLabel* Label43 = nullptr;  // "Height" caption
    QLineEdit* txtCHeight = nullptr;  // page height, inches
    platform::PictureButton* cmdSetSize = nullptr;  // sets the page size

    // 3D effects.
    QWidget* pic3D = nullptr;  // the panel, shown for the 3D types
    platform::PictureButton* picRotate = nullptr;  // starts the rotation
    QLabel* Label7 = nullptr;  // "Rotate" caption
    platform::PictureButton* picStop = nullptr;  // stops it and stores the view
    QLabel* Label8 = nullptr;  // "Stop" caption

    // Legend.
    QWidget* picLegend = nullptr;  // the panel
    platform::VbOptionButton* optLegendOn = nullptr;  // legend shown
    platform::VbOptionButton* optLegendOff = nullptr;  // legend hidden

    // Graph settings: grids, second Y axis, value limits, data labels.
    QWidget* picProp = nullptr;  // the panel
    platform::VbCheckBox* chkXgrid = nullptr;  // X grid lines
    platform::VbCheckBox* chkYgrid = nullptr;  // Y grid lines
    platform::VbCheckBox* chkY2grid = nullptr;  // second Y axis grid lines
    platform::VbCheckBox* chkZGrid = nullptr;  // Z grid lines
    platform::VbCheckBox* chkYaxis = nullptr;  // the second Y axis
    platform::VbCheckBox* chkData = nullptr;  // "Show Data": value labels
    QLineEdit* txtMinLim = nullptr;  // Y scale minimum
    QLineEdit* txtMaxLim = nullptr;  // Y scale maximum
    QLineEdit* txtMinDiv = nullptr;  // divisions per label
    QLineEdit* txtMaxDiv = nullptr;  // divisions per tick
    platform::PictureButton* cmdSet = nullptr;  // sets the value limits

    // Graph properties: axis titles and borders.
    QWidget* picTitle = nullptr;  // the panel
    QLineEdit* txtXTitle = nullptr;  // X axis title
    QLineEdit* txtYTitle = nullptr;  // Y axis title
    platform::PictureButton* cmdTitle = nullptr;  // sets the axis titles
    platform::VbCheckBox* optLB = nullptr;  // "Legend Border"
    platform::VbComboBox* cmbLBorder = nullptr;  // the legend border's frame style
    platform::VbCheckBox* optGB = nullptr;  // "Graph Border"
    platform::VbComboBox* cmbGBorder = nullptr;  // the graph border's frame style

    // Colour palette.
    QWidget* picCol = nullptr;  // the panel
    platform::PictureBox* picColor = nullptr;  // the palette picture a click picks from
    QWidget* picHover = nullptr;  // shows the colour under the pointer

    // Colour settings: one hexadecimal box and Set button per row of the
    // colour page (ColourRows.h).
    QWidget* picColSettings = nullptr;  // the panel
    QLineEdit* txtGBCol = nullptr;  // row 1 ("Graph Back Color"): its hexadecimal colour
    platform::PictureButton* cmdGBCol = nullptr;  // row 1: Set
    QLineEdit* txtLBCol = nullptr;  // row 2 ("Legend Back Color"): its hexadecimal colour
    platform::PictureButton* cmdLBCol = nullptr;  // row 2: Set
    QLineEdit* txtGWCol = nullptr;  // row 3 ("Graph Wall Color"): its hexadecimal colour
    platform::PictureButton* cmdWCol = nullptr;  // row 3: Set
    QLineEdit* txtXValCol = nullptr;  // row 4 ("X - Axis Label Color"): its hexadecimal colour
    platform::PictureButton* cmdXVCol = nullptr;  // row 4: Set
    QLineEdit* txtYValCol = nullptr;  // row 5 ("Y - Axis Label Color"): its hexadecimal colour
    platform::PictureButton* cmdYVCOl = nullptr;  // row 5: Set
    QLineEdit* txt2YValCol = nullptr;  // row 6 ("Y 2 - Axis Label Color"): its hexadecimal colour
    platform::PictureButton* cmdY2VCol = nullptr;  // row 6: Set
    QLineEdit* txtZValCol = nullptr;  // row 7 ("Z - Axis Label Color"): its hexadecimal colour
    platform::PictureButton* cmdZVCol = nullptr;  // row 7: Set
    QLineEdit* txtLLCol = nullptr;  // row 8 ("Legends Label Color"): its hexadecimal colour
    platform::PictureButton* cmdLLCol = nullptr;  // row 8: Set
    QLineEdit* txtXGCol = nullptr;  // row 9 ("X - Axis Grid Color"): its hexadecimal colour
    platform::PictureButton* cmdXGCol = nullptr;  // row 9: Set
    QLineEdit* txtYGCol = nullptr;  // row 10 ("Y - Axis Grid Color"): its hexadecimal colour
    platform::PictureButton* cmdYGCol = nullptr;  // row 10: Set
    QLineEdit* txt2YGCol = nullptr;  // row 11 ("Y 2 - Axis Grid Color"): its hexadecimal colour
    platform::PictureButton* cmdY2GCol = nullptr;  // row 11: Set
    QLineEdit* txtZGCol = nullptr;  // row 12 ("Z - Axis Grid Color"): its hexadecimal colour
    platform::PictureButton* cmdZGCol = nullptr;  // row 12: Set
    QLineEdit* txtXCol = nullptr;  // row 13 ("X - Axis Color"): its hexadecimal colour
    platform::PictureButton* cmdXCol = nullptr;  // row 13: Set
    QLineEdit* txtYCol = nullptr;  // row 14 ("Y - Axis Color"): its hexadecimal colour
    platform::PictureButton* cmdYCol = nullptr;  // row 14: Set
    QLineEdit* txt2YCol = nullptr;  // row 15 ("2 Y - Axis Color"): its hexadecimal colour
    platform::PictureButton* cmdY2Col = nullptr;  // row 15: Set
    QLineEdit* txtZCol = nullptr;  // row 16 ("Z - Axis Color"): its hexadecimal colour
    platform::PictureButton* cmdZCol = nullptr;  // row 16: Set
    QLineEdit* txtXTCol = nullptr;  // row 17 ("X - Axis Title Color"): its hexadecimal colour
    platform::PictureButton* cmdXTCol = nullptr;  // row 17: Set
    QLineEdit* txtYTCol = nullptr;  // row 18 ("Y - Axis Title Color"): its hexadecimal colour
    platform::PictureButton* cmdYTCol = nullptr;  // row 18: Set
    QLineEdit* txt2YTCol = nullptr;  // row 19 ("Y 2 - Axis Title Color"): its hexadecimal colour
    platform::PictureButton* cmdY2TCol = nullptr;  // row 19: Set
    QLineEdit* txtZTCol = nullptr;  // row 20 ("Z - Axis Title Color"): its hexadecimal colour
    platform::PictureButton* cmdZTCol = nullptr;  // row 20: Set
    QLineEdit* txtGBRCol = nullptr;  // row 21 ("Graph Border Color"): its hexadecimal colour
    platform::PictureButton* cmdGBRCol = nullptr;  // row 21: Set
    QLineEdit* txtLBRCol = nullptr;  // row 22 ("Legend Border Color"): its hexadecimal colour
    platform::PictureButton* cmdLBRCol = nullptr;  // row 22: Set
    QLineEdit* txtValCol = nullptr;  // row 23 ("Values Color"): its hexadecimal colour
    platform::PictureButton* cmdValCol = nullptr;  // row 23: Set
    QLineEdit* txtGCol = nullptr;  // row 24 ("Graph Color"): its hexadecimal colour
    platform::PictureButton* cmdGCol = nullptr;  // row 24: Set
    platform::PictureButton* cmdColDone = nullptr;  // back to the settings bar
};

// What the designer's handlers keep between events.
struct DesignerWindowState {
    QString graphModeText;  // "True": series in rows; "False": in columns
    bool isPie = false;  // the chart is taken for a pie
    bool showVal = false;  // value labels shown on a chart that is no pie
    bool isRotate = false;  // the 3D view turns
    bool pieValsShown = false;  // percentages shown on a pie
    bool dataShown = false;  // "Show Data" ticked
    bool freeMoveMode = false;  // "FreeHand": the mouse moves the chart
    double initialChartWidth = 0;  // inches, at the load
    double initialChartHeight = 0;
    bool chartDragging = false;  // a FreeHand drag is under way
    int dragStartX = 0;  // twips inside the chart where the drag began
    int dragStartY = 0;
    ColourPicking colours;  // the colour page's target and the last pick
};

}  // namespace graph
