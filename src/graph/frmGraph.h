#pragma once
#include "graph/ChartStyling.h"
#include "graph/SideBarRules.h"
#include "platform/chart/ChartWidget.h"
#include "platform/explorerbar/ExplorerBarControl.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;

namespace platform {
class PictureBox;
class PictureButton;
}  // namespace platform

namespace graph {

struct LabelForm;

// The graph designer ("Plot Graph"): the chart on a white page with inch
// rulers and scroll bars, the side bar of graph types and settings panels
// (or the colour bar in its place), and the bottom bar with OK and Cancel.
// OK hands the chart to the canvas as a picture.
class frmGraph : public platform::Form {
    Q_OBJECT
public:
    frmGraph();
    ~frmGraph() override;

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Resize() override;
    // The main window's resize at the designer's step: the layout, then
    // scroll ranges that reach the whole page.
    void LayoutInMainWindow();

    void cmdOk_Click();
    void cmdCancel_Click();
    // Edit > Graph: the designer notes the project's settings and its graph
    // type as they stand, so that a Cancel (or the close box) gives them
    // back and nothing of the cancelled session reaches the project.
    void KeepStateForCanvasEdit();

    // The four corner handles shown just outside the chart's corners.
    void stickThem();
    // The chart's picture on the clipboard, the clipboard cleared first.
    void CopyGraph();
    // The chart's Y value scale in the four limit boxes.
    void ShowAxisLimits();
    // Writes the designer's state into the settings store (at OK).
    void Store();

    // Chart setters: they change the chart only and store nothing.
    void SetRowCol(bool seriesInRows);  // also shows the legend
    void LegendsOn();
    void LegendsOff();
    // Appends Legend "True" to the store and changes nothing else; the
    // argument is not used.
    void SetLegend(const QString& unused);
    void SetXGrid(bool on);
    void SetYGrid(bool on);
    void SetY2Grid(bool on);
    void SetZGrid(bool on);
    void SetY2Axis(bool shown);
    // Value labels above the points, or percentages inside pie slices, on
    // every series; a type that refuses them is told to the user.
    void ShowValsOnBar(bool on);
    void ShowValsOnPie(bool on);
    // Chart size in inches; the stored page width and height go until OK
    // writes them again. A size of zero or less is refused with a message.
    void SetSize(double width, double height);

    // Styling setters a reopened project replays, one group per value class
    // of ChartStyling (graph/ChartStyling.h), each group in its panel's file.

    // Fonts (frmGraphFonts.cpp): each setter changes the chart's texts of
    // one font-panel component and nothing else; a value the chart cannot
    // take throws its error before any text changes. Label and legend sizes
    // are rounded to whole points (halves to even), title and value sizes
    // are not; "Y" is both Y axes; the legend's name resets its style to
    // Regular; the values setters act only while "Show Data" is ticked.
    void SetFontX(const QString& name);
    void SetFontY(const QString& name);
    void SetFontZ(const QString& name);
    void SetFontTitleX(const QString& name);
    void SetFontTitleY(const QString& name);
    void SetFontTitleZ(const QString& name);
    void SetFontVals(const QString& name);
    void SetFontLeg(const QString& name);
    void Font_SizeX(double size);
    void Font_SizeY(double size);
    void Font_SizeZ(double size);
    void Font_SizeXTitle(double size);
    void Font_SizeYTitle(double size);
    void Font_SizeZTitle(double size);
    void Font_SizeLeg(double size);
    void SetFontSizeVals(double size);
    // Styles: 0 regular, 1 bold, 2 italic, 3 bold italic.
    void SetStyleX(int style);
    void SetStyleY(int style);
    void SetStyleZ(int style);
    void SetStyleTitleX(int style);
    void SetStyleTitleY(int style);
    void SetStyleTitleZ(int style);
    void SetStyleLeg(int style);
    void SetStyleVals(int style);
    // Frame styles 0 to 4 (none, single, double, thick inner, thick outer)
    // of the plot and of the legend; they fold the "Chart Size" bar. Any
    // other value changes nothing.
    void BorderSettings(int style);
    void LegBorderSettings(int style);
    // Colours as colour values (0x00BBGGRR).
    void SetGBackCol(int32_t colour);
    void SetLBackCol(int32_t colour);
    void SetGBCol(int32_t colour);
    void SetLBCol(int32_t colour);
    void SetGWCol(int32_t colour);
    void SetXGCol(int32_t colour);
    void SetYGCol(int32_t colour);
    void SetY2GCol(int32_t colour);
    void SetZGCol(int32_t colour);
    void SetXCol(int32_t colour);
    void SetYCol(int32_t colour);
    void SetY2Col(int32_t colour);
    void SetZCol(int32_t colour);
    void SetXLCol(int32_t colour);
    void SetYLCol(int32_t colour);
    void SetY2LCol(int32_t colour);
    void SetZLCol(int32_t colour);
    void SetXTitleCol(int32_t colour);
    void SetYTitleCol(int32_t colour);
    void SetY2TitleCol(int32_t colour);
    void SetZTitleCol(int32_t colour);
    void SetValCol(int32_t colour);
    void SetLLCol(int32_t colour);
    // The colour of a series (numbered from 1): its line on the line types,
    // the fill of its points on the others. A series the chart does not
    // have changes nothing and tells nothing.
    void SetColor(int series, int32_t colour);
    void TitleSettings(const QString& xTitle, const QString& yTitle);
    // Fixes the Y value scale and appends the four limit keys to the store.
    void SetLimits(double minimum, double maximum, int divisionPerLabel, int divisionPerTick);
    // Degrees.
    void SetElevationRotation(float elevation, float rotation);

    // Layout of the page view and the bottom bar from the main window's
    // size: 1 with room for the colour bar, anything else for the side bar.
    void ResizeControls(int which);
    void BuildRulers();
    // The scroll ranges for a page of this height and width (inches).
    void SetScrollMax(double height, double width);
    void SetColors();
    // The font panel: the screen's families and the sizes 1 to 100; the
    // snapshot of the chart's fonts it shows.
    void ListFonts();
    void DefaultFontProps();
    void DefaultColorSettings();
    // Upper-case hexadecimal of the colour made of the three parts.
    static QString HexVals(int red, int green, int blue);

    // Handlers the load and the graph-type switch run from code too.
    void optLegendOn_Click();
    void optLegendOff_Click();
    void optRowCol_Click();
    void optColRow_Click();
    void optdef_Click();
    void chkXgrid_Click();
    void chkYgrid_Click();
    void chkY2grid_Click();
    void chkZGrid_Click();
    void chkYaxis_Click();
    void chkData_Click();
    void cmbComp_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void cmbOri_Click();
    void cmbSizeOpts_Click();
    void vs_Change();
    void hs_Change();
    void vbeGraph_BarClick(platform::ExplorerBar& bar);
    void vbeGraph_ItemClick(platform::ExplorerBarItem& item);
    // Back from the colour bar to the settings bar.
    void cmdColDone_Click();

    // Window state the styling side reads and writes.
    QString graphModeText;  // "True": series in rows; "False": in columns
    bool isPie = false;
    bool showVal = false;
    bool isRotate = false;
    bool pieValsShown = false;
    bool dataShown = false;
    bool freeMoveMode = false;
    double initialChartWidth = 0;  // inches, at the load
    double initialChartHeight = 0;

    // Moving the chart on its page with the mouse (FreeHand), and resizing
    // it by a corner handle dropped on the page or on the chart; the
    // pointer and drop points in twips of the control they land on.
    void MSChart1_MouseDown(int button, int shift, double x, double y);
    void MSChart1_MouseMove(int button, int shift, double x, double y);
    void MSChart1_MouseUp(int button, int shift, double x, double y);
    void page_DragDrop(QWidget& source, double x, double y);
    void MSChart1_DragDrop(QWidget& source, double x, double y);
    bool chartDragging = false;
    int dragStartX = 0;  // twips inside the chart where the drag began
    int dragStartY = 0;

    // The chart and its page.
    platform::chart::ChartWidget* MSChart1 = nullptr;
    QWidget* Frame1 = nullptr;  // viewport of the page, rulers and scroll bars
    QWidget* page = nullptr;  // the white page the chart stands on
    QWidget* hscale = nullptr;
    QWidget* vscale = nullptr;
    std::vector<QWidget*> skale;  // top ruler tiles, one per inch
    std::vector<QLabel*> lblhpos;
    std::vector<QWidget*> skaleb;  // side ruler tiles
    std::vector<QLabel*> lblvpos;
    QScrollBar* vs = nullptr;
    QScrollBar* hs = nullptr;
    QWidget* upperLeft = nullptr;
    QWidget* upperRight = nullptr;
    QWidget* lowerLeft = nullptr;
    QWidget* lowerRight = nullptr;

    // The side bars.
    platform::ExplorerBarControl* vbeGraph = nullptr;
    platform::ExplorerBarControl* vbeColors = nullptr;

    // The bottom bar.
    QWidget* Picture1 = nullptr;
    platform::PictureButton* cmdOk = nullptr;
    QWidget* picClose = nullptr;
    platform::PictureButton* cmdCancel = nullptr;
    QWidget* picPlot = nullptr;  // empty panel outside the visible area

    platform::VbOptionButton* optdef = nullptr;  // hidden: the chart's default look
    QTimer* Timer1 = nullptr;                    // 3D rotation
    QTimer* Timer2 = nullptr;

    // Graph Mode: data orientation.
    QWidget* picRowCol = nullptr;
    platform::VbOptionButton* optRowCol = nullptr;
    platform::VbOptionButton* optColRow = nullptr;

    // Fonts.
    QWidget* picFonts = nullptr;
    QLabel* Label12 = nullptr;
    platform::VbComboBox* cmbComp = nullptr;
    QLabel* Label1 = nullptr;
    platform::VbComboBox* Combo1 = nullptr;
    QLabel* Label2 = nullptr;
    platform::VbComboBox* Combo2 = nullptr;
    QLabel* Label3 = nullptr;
    platform::VbComboBox* Combo3 = nullptr;

    // Chart size.
    void optFree_Click();
    void cmdSizeOk_Click();
    void cmdSizeCancel_Click();
    QWidget* picSize = nullptr;
    platform::VbCheckBox* optFree = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Text1 = nullptr;
    platform::PictureButton* cmdSizeOk = nullptr;
    platform::PictureButton* cmdSizeCancel = nullptr;

    // Canvas size.
    void cmdSetSize_Click();
    // Enter (13) in the height box sets the size; in the width box it
    // moves to the height box first.
    void txtCHeight_KeyPress(int keyAscii);
    void txtCWidth_KeyPress(int keyAscii);
    QWidget* picCanvasSize = nullptr;
    QLabel* Label42 = nullptr;
    platform::VbComboBox* cmbOri = nullptr;
    QLabel* Label45 = nullptr;
    platform::VbComboBox* cmbSizeOpts = nullptr;
    QLabel* Label44 = nullptr;
    QLineEdit* txtCWidth = nullptr;
    QLabel* Label43 = nullptr;
    QLineEdit* txtCHeight = nullptr;
    platform::PictureButton* cmdSetSize = nullptr;

    // 3D effects: Rotate turns the chart a degree a tick of Timer1; Stop
    // halts it and stores the view.
    void picRotate_Click();
    void picStop_Click();
    void Timer1_Timer();
    void Timer2_Timer();  // would raise the elevation; nothing starts Timer2
    QWidget* pic3D = nullptr;
    platform::PictureButton* picRotate = nullptr;
    QLabel* Label7 = nullptr;
    platform::PictureButton* picStop = nullptr;
    QLabel* Label8 = nullptr;

    // Legend.
    QWidget* picLegend = nullptr;
    platform::VbOptionButton* optLegendOn = nullptr;
    platform::VbOptionButton* optLegendOff = nullptr;

    // Graph settings: grids, second Y axis, value limits, data labels.
    QWidget* picProp = nullptr;
    platform::VbCheckBox* chkXgrid = nullptr;
    platform::VbCheckBox* chkYgrid = nullptr;
    platform::VbCheckBox* chkY2grid = nullptr;
    platform::VbCheckBox* chkZGrid = nullptr;
    platform::VbCheckBox* chkYaxis = nullptr;
    platform::VbCheckBox* chkData = nullptr;
    QLineEdit* txtMinLim = nullptr;
    QLineEdit* txtMaxLim = nullptr;
    QLineEdit* txtMinDiv = nullptr;
    QLineEdit* txtMaxDiv = nullptr;
    platform::PictureButton* cmdSet = nullptr;
    void cmdSet_Click();

    // Graph properties: axis titles and borders.
    QWidget* picTitle = nullptr;
    QLineEdit* txtXTitle = nullptr;
    QLineEdit* txtYTitle = nullptr;
    platform::PictureButton* cmdTitle = nullptr;
    platform::VbCheckBox* optLB = nullptr;
    platform::VbComboBox* cmbLBorder = nullptr;
    platform::VbCheckBox* optGB = nullptr;
    platform::VbComboBox* cmbGBorder = nullptr;
    void cmdTitle_Click();
    void optGB_Click();
    void optLB_Click();
    void cmbGBorder_Click();
    void cmbLBorder_Click();
    ChartBorders borders;

    // Colour palette.
    QWidget* picCol = nullptr;
    platform::PictureBox* picColor = nullptr;
    QWidget* picHover = nullptr;
    // The pointer in twips of the palette picture.
    void picColor_MouseMove(int button, int shift, double x, double y);
    void picColor_Click();

    // Colour settings: one hexadecimal box and Set button per element.
    QWidget* picColSettings = nullptr;
    QLineEdit *txtGBCol = nullptr, *txtLBCol = nullptr, *txtGWCol = nullptr;
    QLineEdit *txtXValCol = nullptr, *txtYValCol = nullptr, *txt2YValCol = nullptr, *txtZValCol = nullptr;
    QLineEdit* txtLLCol = nullptr;
    QLineEdit *txtXGCol = nullptr, *txtYGCol = nullptr, *txt2YGCol = nullptr, *txtZGCol = nullptr;
    QLineEdit *txtXCol = nullptr, *txtYCol = nullptr, *txt2YCol = nullptr, *txtZCol = nullptr;
    QLineEdit *txtXTCol = nullptr, *txtYTCol = nullptr, *txt2YTCol = nullptr, *txtZTCol = nullptr;
    QLineEdit *txtGBRCol = nullptr, *txtLBRCol = nullptr, *txtValCol = nullptr, *txtGCol = nullptr;
    platform::PictureButton *cmdGBCol = nullptr, *cmdLBCol = nullptr, *cmdWCol = nullptr;
    platform::PictureButton *cmdXVCol = nullptr, *cmdYVCOl = nullptr, *cmdY2VCol = nullptr, *cmdZVCol = nullptr;
    platform::PictureButton* cmdLLCol = nullptr;
    platform::PictureButton *cmdXGCol = nullptr, *cmdYGCol = nullptr, *cmdY2GCol = nullptr, *cmdZGCol = nullptr;
    platform::PictureButton *cmdXCol = nullptr, *cmdYCol = nullptr, *cmdY2Col = nullptr, *cmdZCol = nullptr;
    platform::PictureButton *cmdXTCol = nullptr, *cmdYTCol = nullptr, *cmdY2TCol = nullptr, *cmdZTCol = nullptr;
    platform::PictureButton *cmdGBRCol = nullptr, *cmdLBRCol = nullptr, *cmdValCol = nullptr, *cmdGCol = nullptr;
    platform::PictureButton* cmdColDone = nullptr;
    // The Set button of a colour row (1 to 24); Enter in its box runs it too.
    void ColourSet_Click(int row);
    void MSChart1_SeriesClick(int series);
    ChartColours colours;

    // The fonts the font panel shows, as the chart had them at the load and
    // as the panel changed them since; empty until the load.
    const ChartFonts& FontSnapshot() const { return fontSnapshot_; }

private:
    // Building the window (the constructor's parts).
    void buildPageView();
    void buildBottomBar();
    void buildSettingsPanels();
    void buildColorPanels();
    // Puts everything built so far on one surface inside a scroll view.
    void buildScrollView();
    void connectHandlers();
    void connectColourHandlers();
    void connectBorderHandlers();
    void connectChartSizeHandlers();
    void connectCanvasSizeHandlers();
    void connectChartMoving();
    void connectRotation();

    void BuildGraphBar();
    void BuildColorBar();
    void ApplyThemeGraph();
    void LoadSkinGraph();
    void SetFormBackColor();
    void StoreCanvasSettings();
    void SetPaperSize(int sizeOption);
    void ShowPreparingCanvas();
    void SetCanvasSizeBoxes(int height, int width);
    // Shows "Invalid Character" when a chart size is no size.
    bool acceptChartSize(std::optional<double> width, std::optional<double> height);
    // The chart's place and size after a handle's drop; a size of none
    // leaves the chart as it is.
    void resizeChart(double left, double top, double width, double height);
    void showChartSize();
    void rotate();
    void StopRotate();
    // Gives the page the portrait height and width in the orientation
    // `cmbOri` shows.
    void sizePage(double height, double width, int orientation);
    // The graph-type switch of a side-bar link.
    void switchGraphType(const GraphTypeLink& link);
    // What KeepStateForCanvasEdit noted, given back; nothing when nothing
    // was noted.
    void restoreStateBeforeCanvasEdit();
    struct StateBeforeCanvasEdit {
        QStringList keys;
        QStringList values;
        QVariant graphType;
    };
    std::optional<StateBeforeCanvasEdit> beforeCanvasEdit_;
    // The box's number, or a message naming the box and nothing.
    std::optional<double> requireInches(QLineEdit* box, const QString& name);
    // Whether the chart size boxes are under the chart's limit; else
    // "Overflow" and the box that passes it takes the focus.
    bool requireChartSize();
    void writePointLabels(int location, int component, const QString& refusal);
    // The form on every series' labels; the chart's refusal number, or 0.
    long writeSeriesLabels(const LabelForm& form);
    void gridBoxClicked(platform::VbCheckBox* box, void (frmGraph::*setter)(bool), const char* key);

    // The font panel's chosen component, or none: entry 0 ("Select") is
    // told, no entry at all is not.
    std::optional<ChartFonts::Component> chosenFontComponent();
    void setValuesFont(const std::function<void(platform::chart::VtFont&)>& change);

    QScrollArea* scrollView_ = nullptr;  // fills the window; scrolls below the least size
    QWidget* surface_ = nullptr;         // what it scrolls: every control of the window
    ChartFonts fontSnapshot_;
    std::optional<int> boxOrientation_;  // the orientation the page boxes were last filled in
    View3DTurning turning_;
    // Set by the close box while the designer edits the canvas's chart: no
    // later close of this designer asks "Do you want to Quit".
    bool quitQuestionWaived_ = false;
};

}  // namespace graph
