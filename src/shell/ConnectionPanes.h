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
    QWidget* picOra;
    QLineEdit* txtService;
    QLineEdit* txtUser;
    QLineEdit* txtPass;
    platform::PictureButton* cmdOraOk;
    platform::PictureButton* cmdOraCancel;
    platform::VbOptionButton* optOraLocal;
    platform::VbOptionButton* optOraRemote;
};

struct SqlServerPane {
    explicit SqlServerPane(QWidget* parent);
    QWidget* picSql;
    QLineEdit* txtServer;
    QLineEdit* txtCatalog;
    QLineEdit* txtSqlUser;
    QLineEdit* txtSqlPass;
    platform::PictureButton* cmdSqlOk;
    platform::PictureButton* cmdSqlCancel;
    platform::VbOptionButton* optSqlLocal;
    platform::VbOptionButton* optSqlRemote;
};

}  // namespace shell
