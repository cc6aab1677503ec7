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

    QWidget* Frame1 = nullptr;
    QWidget* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QTreeWidget* TView = nullptr;
    QFrame* Shape1 = nullptr;
    QWidget* Command1 = nullptr;
    QWidget* Frame3 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* txtSql = nullptr;
    state::look::PictureButton* cmdSQL = nullptr;
    RecordListView* DBTableView = nullptr;
    QWidget* Picture1 = nullptr;
    state::look::PictureButton* cmdCancel = nullptr;
    state::look::PictureButton* cmdBack = nullptr;
    state::look::PictureButton* cmdNext = nullptr;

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
