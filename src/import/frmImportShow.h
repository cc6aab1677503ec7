#pragma once
#include "import/RecordListView.h"
#include "platform/forms/Form.h"
#include "state/WindowLook.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QTreeWidget>

class QLabel;

namespace import {

// The data view: the database's tables, the query box and the record list,
// which shows the project's imported table (state/ImportedTable.h).
class frmImportShow : public platform::Form {
    Q_OBJECT
public:
    frmImportShow();
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // The panes the current source needs: a database source shows its
    // tables and the query box (Next waits for a query), a file source its
    // rows alone (Next at once). The load does this; a command that reuses
    // the window for another source does it again.
    void ArrangeForSource();
    // Arranged for the source and placed over the main window.
    void ShowForSource();
    // The please-wait window while a query runs.
    void CallWaitBar();

    QWidget* Frame1 = nullptr;       // everything above the button bar
    QWidget* Frame2 = nullptr;       // the left pane: the database's tables
    QLabel* Label1 = nullptr;        // "Tablename", over the table tree
    QTreeWidget* TView = nullptr;    // the table tree: a click puts "select * from" the table in the query box
    QFrame* Shape1 = nullptr;        // the frame around the table tree, until the first click
    QWidget* Command1 = nullptr;     // the white bar between the two panes
    QWidget* Frame3 = nullptr;       // the right pane: the query box and the record list
    QLabel* Label2 = nullptr;        // "Database", beside the query box
    QPlainTextEdit* txtSql = nullptr;              // the query box
    state::look::PictureButton* cmdSQL = nullptr;  // runs the query in the query box
    RecordListView* DBTableView = nullptr;         // the record list: the imported table, a tick per row
    QWidget* Picture1 = nullptr;                   // the button bar at the bottom
    state::look::PictureButton* cmdCancel = nullptr;  // a typed grid's rows only: back to the start screen
    state::look::PictureButton* cmdBack = nullptr;    // back to the start screen, or to the typed grid
    state::look::PictureButton* cmdNext = nullptr;    // on to the column chooser

    void TView_Click();
    void txtSql_Change();
    void cmdSQL_Click();
    void DBTableView_ColumnClick(int column);
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdCancel_Click();

private:
    void LoadSkinImportShow();
    void ApplyThemeImportShow();
    static bool IsDatabaseSource();
    static bool IsFileSource();
};

}  // namespace import
