#pragma once
#include "platform/forms/Controls.h"
#include "platform/widgets/PictureButton.h"

#include <QLineEdit>
#include <QWidget>

namespace shell {

// The two login panes of the start screens: Oracle (service, user,
// password) and SQL Server (server, catalog, user, password). Borderless,
// dark, hidden until a source button opens them. Each box holds its prompt
// until the user types; entering a box selects its whole text, leaving it
// puts the caret back at the start.
struct OraclePane {
    explicit OraclePane(QWidget* parent);
    QWidget* picOra;                      // the pane itself
    QLineEdit* txtService;                // the service name ("Service Name" until typed)
    QLineEdit* txtUser;                   // the user name
    QLineEdit* txtPass;                   // the password, masked
    platform::PictureButton* cmdOraOk;      // tests the login and lists the tables
    platform::PictureButton* cmdOraCancel;  // back to the data-source panel, the boxes' prompts back
    platform::VbOptionButton* optOraLocal;   // "Local": never shown
    platform::VbOptionButton* optOraRemote;  // "Remote": never shown
};

struct SqlServerPane {
    explicit SqlServerPane(QWidget* parent);
    QWidget* picSql;                      // the pane itself
    QLineEdit* txtServer;                 // the server name ("Server Name" until typed)
    QLineEdit* txtCatalog;                // the database ("Initial Catalog")
    QLineEdit* txtSqlUser;                // the user name
    QLineEdit* txtSqlPass;                // the password, masked
    platform::PictureButton* cmdSqlOk;      // tests the login and lists the tables
    platform::PictureButton* cmdSqlCancel;  // back to the data-source panel, the boxes kept
    platform::VbOptionButton* optSqlLocal;   // "Local": never shown
    platform::VbOptionButton* optSqlRemote;  // "Remote": never shown
};

}  // namespace shell
