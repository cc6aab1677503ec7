#pragma once
#include "import/ManualGrid.h"
#include "import/ManualGridModel.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/forms/Form.h"
#include "state/WindowLook.h"

#include <QLineEdit>
#include <QTableView>

class QLabel;

namespace import {

// The manual data window: a grid typed cell by cell through an edit box,
// with buttons to add and remove rows and columns, save the grid as a
// comma-separated file, go back, or go on to the data view.
class frmManual : public platform::Form {
    Q_OBJECT
public:
    frmManual();
    void Form_Load() override;

    ManualGrid& Grid() { return grid_; }

    QLabel* Label1 = nullptr;     // the four numbered steps of typing a grid, on top
    QLineEdit* txtVals = nullptr;  // the edit box: the current cell's value, Enter puts it in
    QTableView* grid = nullptr;    // the typed grid
    QWidget* Picture1 = nullptr;   // the button bar down the right side
    state::look::PictureButton* cmdSave = nullptr;     // saves the grid as a comma-separated file
    QLabel* Label2 = nullptr;                          // "Save Data", under the save button
    state::look::PictureButton* cmdAddCol = nullptr;   // "+ Col": a column more
    state::look::PictureButton* cmdAddRow = nullptr;   // "+ Row": a row more
    state::look::PictureButton* cmdRemCol = nullptr;   // "- Col": the last column less
    state::look::PictureButton* cmdRemRows = nullptr;  // "- Row": the last row less
    state::look::PictureButton* cmdBack = nullptr;     // back to the start screen
    state::look::PictureButton* cmdNext = nullptr;     // on to the data view with the grid's rows
    platform::CommonDialog CD;                         // the save dialog of cmdSave

    void txtVals_Click();
    void txtVals_KeyPress(int keyAscii);
    void grid_Click();
    void grid_EnterCell();
    void cmdAddCol_Click();
    void cmdAddRow_Click();
    void cmdRemCol_Click();
    void cmdRemRows_Click();
    void cmdSave_Click();
    void cmdBack_Click();
    void cmdNext_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadSkinManual();
    void ApplyThemeManual();
    // Shows the grid's size and current cell after a change.
    void showGrid();

    ManualGrid grid_;
    ManualGridModel model_{grid_};
};

// Next: the grid's block becomes the imported table and the data view
// shows it (or a grid it cannot copy is reported and the grid stays).
void ImportManualGrid();

}  // namespace import
