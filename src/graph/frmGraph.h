#pragma once
#include "graph/ChartStyling.h"
#include "graph/ColourRows.h"
#include "graph/DesignerControls.h"
#include "graph/DesignerSnapshot.h"
#include "graph/SideBarRules.h"
#include "graph/StylingApply.h"
#include "graph/View3DTurning.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QLineEdit>
#include <QPoint>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;

namespace platform {
class PictureBox;
class PictureButton;
}  // namespace platform

namespace graph {

// The graph designer ("Plot Graph"): the chart on a white page with inch
// rulers and scroll bars, the side bar of graph types and settings panels
// (or the colour bar in its place), and the bottom bar with OK and Cancel.
// OK hands the chart to the canvas as a picture. The chart's styling is a
// value (ChartStyling) the designer keeps: each setter changes it and puts
// that setting on the chart (StylingApply.h); a reopened project's styling
// goes on whole, and the panels show it.
class frmGraph : public platform::Form, private DesignerControls, private DesignerWindowState {
    Q_OBJECT
    // Tests reach the controls and the window state through it.
    friend struct DesignerAccess;

public:
    frmGraph();
    ~frmGraph() override;

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void Form_Resize() override;
    // The main window's resize at the designer's step: the layout, then
    // scroll ranges that reach the whole page.
    void LayoutInMainWindow();

    void cmdOk_Click();
    void cmdCancel_Click();
    // Edit > Graph: the designer notes everything the session may change
    // (DesignerSnapshot.h) as it stands, so that a Cancel (or the close box)
    // gives it back whole and nothing of the cancelled session reaches the
    // project, the chart or the panels.
    void KeepStateForCanvasEdit();

    // The four corner handles shown just outside the chart's corners.
    void stickThem();
    // The chart's picture on the clipboard, the clipboard cleared first.
    void CopyGraph();
    // The chart's Y value scale in the four limit boxes.
    void ShowAxisLimits();
    // A Y value scale (as the column chooser reads it back after a fill)
    // in the four limit boxes.
    void ShowYScale(const ChartLimits& scale);
    // Writes the designer's state into the settings store (at OK).
    void Store();

    // The chart the designer shows.
    platform::chart::ChartModel& Chart();
    const platform::chart::ChartModel& Chart() const;
    // The column chooser's graph type: the hidden default-look option off
    // (running nothing), and the 3D effects panel shown or hidden.
    void DeselectDefaultLook();
    void Show3DEffects(bool shown);
    // A reopened project's chart size (inches) in the boxes and on the chart.
    void RestoreChartSize(double width, double height);
    // Where the chart stands on its page, into the store (at OK): its
    // top-left corner in inches, or nothing while it stands where the
    // designer put it.
    void StoreChartPlace();
    // A reopened project's chart place (inches from the page's corner).
    void RestoreChartPlace(double left, double top);
    // A reopened project's page (the portrait height and width in inches,
    // the orientation and the size option as the two lists number them),
    // through the page's own lists.
    void RestorePageSize(double height, double width, int orientation, int sizeOption);

    // The styling the chart has been given.
    const ChartStyling& Styling() const { return styling_; }
    // A reopened project's styling: put on the chart whole (ApplyStyling),
    // shown in the panels, and recorded in the store as the panels' own
    // controls record the settings they take.
    void ReplayStyling(const ChartStyling& stored);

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

    // Styling setters: each changes the styling and puts that setting on
    // the chart; each group in its panel's file.

    // Fonts (frmGraphFonts.cpp): each setter changes the chart's texts of
    // one font-panel part and nothing else; a value the chart cannot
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
    // Colours as colour values (0x00BBGGRR), one element each (the rows of
    // ColourRows.h).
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
    // chart's fonts at the load, which it shows for a part the styling
    // leaves unset.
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

    // Moving the chart on its page with the mouse (FreeHand), and resizing
    // it by a corner handle dropped on the page or on the chart; the
    // pointer and drop points in twips of the control they land on.
    void MSChart1_MouseDown(int button, int shift, double x, double y);
    void MSChart1_MouseMove(int button, int shift, double x, double y);
    void MSChart1_MouseUp(int button, int shift, double x, double y);
    void page_DragDrop(QWidget& source, double x, double y);
    void MSChart1_DragDrop(QWidget& source, double x, double y);

    // Chart size.
    void optFree_Click();
    void cmdSizeOk_Click();
    void cmdSizeCancel_Click();

    // Canvas size.
    void cmdSetSize_Click();
    // Enter (13) in the height box sets the size; in the width box it
    // moves to the height box first.
    void txtCHeight_KeyPress(int keyAscii);
    void txtCWidth_KeyPress(int keyAscii);

    // 3D effects: Rotate turns the chart a degree a tick of Timer1; Stop
    // halts it and stores the view.
    void picRotate_Click();
    void picStop_Click();
    void Timer1_Timer();
    void Timer2_Timer();  // would raise the elevation; nothing starts Timer2

    // Graph settings: the value limits.
    void cmdSet_Click();

    // Graph properties: axis titles and borders.
    void cmdTitle_Click();
    void optGB_Click();
    void optLB_Click();
    void cmbGBorder_Click();
    void cmbLBorder_Click();

    // Colour palette: the pointer in twips of the palette picture.
    void picColor_MouseMove(int button, int shift, double x, double y);
    void picColor_Click();

    // The Set button of a colour row (1 to 24); Enter in its box runs it too.
    void ColourSet_Click(int row);
    void MSChart1_SeriesClick(int series);

private:
    // The fonts of the font panel's parts as the chart had them at the
    // load: name, size as the chart reports it ("9.75") and style code,
    // as texts.
    struct FontTexts {
        QString name;
        QString size;
        QString style;
    };
    // A border row: its box, its list, its setter, its state in the
    // styling and its two keys.
    struct BorderRowControls {
        platform::VbCheckBox* box;
        platform::VbComboBox* styles;
        void (frmGraph::*setter)(int);
        BorderStyling& styling;
        const char* styleKey;
        const char* onKey;
    };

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
    // The page boxes show a size in inches as it is (a paper's 8.24, not 8).
    void SetCanvasSizeBoxes(double height, double width);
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
    std::optional<DesignerSnapshot> beforeCanvasEdit_;
    // The box's number, or a message naming the box and nothing.
    std::optional<double> requireInches(QLineEdit* box, const QString& name);
    // Whether the chart size boxes are under the chart's limit; else
    // "Overflow" and the box that passes it takes the focus.
    bool requireChartSize();
    // Labels on every series in one form, on or off; a refusal is told.
    void writePointLabels(bool percentages, bool on);
    void gridBoxClicked(platform::VbCheckBox* box, void (frmGraph::*setter)(bool), const char* key);

    // What the labels follow: the pie flag and "Show Data".
    LabelState labels() const { return {isPie, dataShown}; }
    // One font setting on the chart, then in the styling.
    void setFontName(FontPart part, const QString& name);
    void setFontSize(FontPart part, double points);
    void setFontStyle(FontPart part, int style);
    // An element's colour on the chart, then in the styling.
    void setElementColour(ChartElement element, int32_t colour);
    // The graph back, the legend back or the wall filled or not, on the
    // chart, then in the styling.
    void fillElement(ChartElement element, bool filled);
    // What a colour row's Set or a palette pick left, into the store: the
    // element's fill as the chart has it (for the backs and the wall), then
    // its colour, as a reopened project puts them on.
    void storeColourRow(const ColourRow& row);
    // The series last clicked in that colour, into the store (whether or
    // not the chart has such a series).
    void storeSeriesColour(int32_t colour);
    // The font panel's chosen part, or none: entry 0 ("Select") is told, no
    // entry at all is not.
    std::optional<FontPart> chosenFontPart();

    // The border rows (frmGraphBorders.cpp).
    BorderRowControls borderRow(FramePlace place);
    void borderBoxClicked(FramePlace place);
    void borderListClicked(FramePlace place);
    // The row's state into the styling and its two pairs into the store.
    void storeBorder(FramePlace place, int style, bool on);
    // The two pairs alone: the style, then the switch, each once, at the end.
    void writeBorderPairs(FramePlace place, int style, bool on);
    // The project's graph border style marked as the plot's frame
    // (StoreKeys.h: GBorderFrame), before the pairs that follow it.
    void markGraphBorderAsFrame();
    void foldChartSizeBar();
    // The four limit pairs appended.
    void appendLimits(const ChartLimits& limits);

    // What a replay records in the store: the pairs the panels' controls
    // write as they take the stored settings, as they stood before.
    void recordReplay(const ChartStyling& stored);
    // The panels' controls as the styling sets them, without running their
    // handlers.
    void showStyling();

    ChartStyling styling_;
    QPoint chartPlaceAtLoad_;  // the chart's top-left corner on its page, twips
    std::array<FontTexts, kFontParts> fontsAtLoad_;
    QScrollArea* scrollView_ = nullptr;  // fills the window; scrolls below the least size
    QWidget* surface_ = nullptr;         // what it scrolls: every control of the window
    std::optional<int> boxOrientation_;  // the orientation the page boxes were last filled in
    View3DTurning turning_;
    // Set by the close box while the designer edits the canvas's chart: no
    // later close of this designer asks "Do you want to Quit".
    bool quitQuestionWaived_ = false;
};

}  // namespace graph
