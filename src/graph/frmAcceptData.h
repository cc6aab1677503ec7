#pragma once
#include "graph/ChartFill.h"
#include "graph/ChartStyling.h"
#include "graph/GraphTypeButton.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "state/WindowLook.h"

class QLabel;

namespace graph {

// The column chooser: one column of the imported table as the items (X
// axis), one or more as the values (Y axis), and the graph type.
class frmAcceptData : public platform::Form {
    Q_OBJECT
public:
    frmAcceptData();
    void Form_Load() override;

    // Appends a column name to listCol (remembered as its latest entry).
    void AddColumn(const QString& name);
    // The imported table's columns appended to listCol (the first one
    // selected), the 2D bar chosen and both Remove buttons off.
    void FillAcceptDataColumns();

    QWidget* frmData = nullptr;  // the "Select Columns to Draw Graph" panel
    QLabel* Label8 = nullptr;  // its heading
    QWidget* Frame3 = nullptr;  // the "Columns" box
    QLabel* Label9 = nullptr;  // its heading
    platform::VbListBox* listCol = nullptr;  // the imported table's columns
    QWidget* Picture2 = nullptr;  // the strip of the four move buttons
    state::look::PictureButton* cmdAddItem = nullptr;  // "Item": the column becomes the items (X axis)
    state::look::PictureButton* cmdAddValue = nullptr;  // "Value": the column becomes a value (Y axis)
    state::look::PictureButton* cmdRmItem = nullptr;  // takes the item column back
    state::look::PictureButton* cmdRmValue = nullptr;  // takes a value column back
    QWidget* Frame2 = nullptr;  // the "Columns as Items(X-Axis)" box
    QLabel* Label10 = nullptr;  // its heading
    platform::VbListBox* lstItemLabel = nullptr;  // the item column chosen
    QWidget* Frame4 = nullptr;  // the "Columns As Values(Y-Axis)" box
    QLabel* Label11 = nullptr;  // its heading
    platform::VbListBox* lstValues = nullptr;  // the value columns chosen
    QWidget* Frame1 = nullptr;  // the "Choose Graph Type" panel
    QLabel* Label1 = nullptr;  // its heading
    GraphTypeButton* opt2dBar = nullptr;  // 2D bar
    GraphTypeButton* opt2dLine = nullptr;  // 2D line
    GraphTypeButton* Opt2dPie = nullptr;  // 2D pie
    GraphTypeButton* opt2dArea = nullptr;  // 2D area
    GraphTypeButton* opt3DArea = nullptr;  // 3D area
    GraphTypeButton* Opt3dBar = nullptr;  // 3D bar
    GraphTypeButton* opt3dSteps = nullptr;  // 3D steps
    GraphTypeButton* opt3dLine = nullptr;  // 3D line
    QWidget* Picture1 = nullptr;  // the bottom bar
    state::look::PictureButton* cmdClose = nullptr;  // the close cross
    state::look::PictureButton* cmdCancel = nullptr;  // "Back" to the data view
    state::look::PictureButton* cmdPlot = nullptr;  // "Plot": opens the designer
    QWidget* Command1 = nullptr;  // the disabled rule along the right edge

    void cmdAddItem_Click();
    void cmdAddValue_Click();
    void cmdRmItem_Click();
    void cmdRmValue_Click();
    void cmdPlot_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

    // Plot once both lists hold a column: drops the unticked records, fills
    // the chart, records the choice and opens the designer.
    void Plot();

    // The designer's chart filled from the imported table with this window's
    // two lists (also while the window is hidden): every type but the pie,
    // and the pie. Both hand the chart's value scale, read back, to the
    // designer's limit boxes. False when the chart refused the table before its first cell
    // (the user has been told); a pie cell that is no number is told and
    // ends the fill, which still counts as done. `run` says where the
    // records are gone through (ChartFill.h); a fill behind the please-wait
    // window that its Cancel stopped fails as a cancelled read does
    // (platform::data::kErrCancelled), the chart left empty.
    bool cmdPlotOthers(FillRun run = FillRun::Here);
    bool PlotPie(FillRun run = FillRun::Here);
    // The field a value column reads: its header position - 1 (0 the item
    // text, k sub-item k), -1 when no header has the name.
    int GetColHeaderIndex(const QString& headerName);
    // The 1-based position of the last header with the name; 0 for none.
    int GetColumnPosition(const QString& name);
    // The chosen graph type on the chart, then the fill; false as above.
    bool selectdefault();
    // Appends the column choice and the graph type to the settings store.
    void Store();
    // Removes the unticked records from the imported table, for good.
    void DropUncheckedRows();
    // The Y value scale of the designer's chart: minimum, maximum and the
    // divisions per label and per tick.
    ChartLimits ReadYAxisScale();
    void ShowPlotProgress();

private:
    void LoadSkinAcceptData();
    void ApplyThemeAcceptData();
    // Moves the selected entry of `from` to the end of `to`; selects in
    // `from` the same index, or the one before when it was the last.
    void moveSelected(platform::VbListBox* from, platform::VbListBox* to);
    void selectLatestColumn();
    ColumnChoice columnChoice() const;
    // After a refused fill the designer goes and the chooser is back.
    void backFromRefusedPlot();
    // The Y value scale read back, in the designer's limit boxes.
    void handYScale();

    int listColLatest_ = -1;  // listCol's most recently added entry; -1 after a removal
};

}  // namespace graph
