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

    QWidget* frmData = nullptr;
    QLabel* Label8 = nullptr;
    QWidget* Frame3 = nullptr;
    QLabel* Label9 = nullptr;
    platform::VbListBox* listCol = nullptr;
    QWidget* Picture2 = nullptr;
    state::look::PictureButton* cmdAddItem = nullptr;
    state::look::PictureButton* cmdAddValue = nullptr;
    state::look::PictureButton* cmdRmItem = nullptr;
    state::look::PictureButton* cmdRmValue = nullptr;
    QWidget* Frame2 = nullptr;
    QLabel* Label10 = nullptr;
    platform::VbListBox* lstItemLabel = nullptr;
    QWidget* Frame4 = nullptr;
    QLabel* Label11 = nullptr;
    platform::VbListBox* lstValues = nullptr;
    QWidget* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    GraphTypeButton* opt2dBar = nullptr;
    GraphTypeButton* opt2dLine = nullptr;
    GraphTypeButton* Opt2dPie = nullptr;
    GraphTypeButton* opt2dArea = nullptr;
    GraphTypeButton* opt3DArea = nullptr;
    GraphTypeButton* Opt3dBar = nullptr;
    GraphTypeButton* opt3dSteps = nullptr;
    GraphTypeButton* opt3dLine = nullptr;
    QWidget* Picture1 = nullptr;
    state::look::PictureButton* cmdClose = nullptr;
    state::look::PictureButton* cmdCancel = nullptr;
    state::look::PictureButton* cmdPlot = nullptr;
    QWidget* Command1 = nullptr;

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
    // ends the fill, which still counts as done.
    bool cmdPlotOthers();
    bool PlotPie();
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
