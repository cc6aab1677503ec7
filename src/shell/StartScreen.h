#pragma once
#include "platform/dialogs/CommonDialog.h"
#include "platform/explorerbar/ExplorerBarControl.h"
#include "platform/forms/Form.h"
#include "platform/widgets/ImageControl.h"
#include "platform/widgets/PictureButton.h"
#include "shell/ConnectionPanes.h"

#include <QLabel>
#include <memory>

namespace shell {

// What the two start screens share: the data-source panel with its six
// source buttons, the two login panes, the recent-projects bar, and the
// opening of a recent project from it.
class StartScreen : public platform::Form {
    Q_OBJECT
public:
    StartScreen();

    // Opens the recent project whose name equals `sFile` (the last such
    // line of the list wins).
    void ListFileName(const QString& sFile);
    // The panel shown, the panes hidden.
    void ShowSourcePanel();
    // The Oracle or SQL Server pane shown in place of the panel.
    void ShowPane(QWidget* pane);

    // Source buttons; the data-source commands run from their handlers.
    void cmdMdb_Click();
    void cmdXls_Click();
    void cmdCsv_Click();
    void cmdManual_Click();
    void cmdOra_Click();
    void cmdMSSQL_Click();
    // The login panes' buttons.
    void cmdOraOk_Click();
    void cmdOraCancel_Click();
    void cmdSqlOk_Click();
    void cmdSqlCancel_Click();

    QWidget* frmOpt = nullptr;     // the data-source panel: the three strips below
    QWidget* picDB = nullptr;      // the strip of the database sources
    QWidget* picExtra = nullptr;   // the strip of the Excel and delimited-text sources
    QWidget* picManual = nullptr;  // the strip of the typed grid
    platform::PictureButton* cmdMSSQL = nullptr;   // SQL Server: opens its login pane
    platform::PictureButton* cmdOra = nullptr;     // Oracle: opens its login pane
    platform::PictureButton* cmdMdb = nullptr;     // an Access database file
    platform::PictureButton* cmdXls = nullptr;     // an Excel workbook
    platform::PictureButton* cmdCsv = nullptr;     // a delimited text file
    platform::PictureButton* cmdManual = nullptr;  // a grid typed by hand
    OraclePane ora;                 // the Oracle login pane's boxes and buttons
    SqlServerPane sql;              // the SQL Server login pane's boxes and buttons
    QWidget* picOra = nullptr;      // the Oracle login pane
    QWidget* picSql = nullptr;      // the SQL Server login pane
    platform::ImageControl* Image1 = nullptr;   // the program's picture
    platform::ImageControl* picLogo = nullptr;  // the program's logo
    platform::ExplorerBarControl* vbeExist = nullptr;  // the recent-projects bar ("Existing Projects")
    platform::CommonDialog CDO;        // the open dialog of a project
    platform::CommonDialog ComDialog;  // the open dialog of a data file

protected:
    // Builds the "Existing Projects" bar from the recent-projects list.
    void BuildRecentBar();
    // The skin pictures of the source buttons, the panes and the picture.
    void LoadSourceSkins();
    // Clears the source and step flags as a start screen's load does.
    static void ResetSharedState();
    // Hides the window that shows the recent project being opened.
    virtual void HideForOpenedProject() { Hide(); }
    virtual void OnItemClick(platform::ExplorerBarItem& item);

private:
    void buildSourcePanel();
};

}  // namespace shell
