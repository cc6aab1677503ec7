#pragma once
#include "graph/GraphTypeButton.h"
#include "import/WindowLook.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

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

    QWidget* frmData = nullptr;
    QLabel* Label8 = nullptr;
    QWidget* Frame3 = nullptr;
    QLabel* Label9 = nullptr;
    platform::VbListBox* listCol = nullptr;
    QWidget* Picture2 = nullptr;
    import::look::PictureButton* cmdAddItem = nullptr;
    import::look::PictureButton* cmdAddValue = nullptr;
    import::look::PictureButton* cmdRmItem = nullptr;
    import::look::PictureButton* cmdRmValue = nullptr;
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
    import::look::PictureButton* cmdClose = nullptr;
    import::look::PictureButton* cmdCancel = nullptr;
    import::look::PictureButton* cmdPlot = nullptr;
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

private:
    void LoadSkinAcceptData();
    void ApplyThemeAcceptData();
    // Moves the selected entry of `from` to the end of `to`; selects in
    // `from` the same index, or the one before when it was the last.
    void moveSelected(platform::VbListBox* from, platform::VbListBox* to);
    void selectLatestColumn();

    int listColLatest_ = -1;  // listCol's most recently added entry; -1 after a removal
};

}  // namespace graph
