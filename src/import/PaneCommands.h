#pragma once
#include <QString>

// OK on the start screen's login panes: the login is tested first (its
// failure is told and the pane stays up); then the tables are listed in the
// data view over the main window and the connection is recorded in the
// store ("Provider", then the login keys). A failure after the test is
// told as the test tells it, and the start screen comes back with the pane.
namespace import {

void OracleOkCommand(const QString& service, const QString& user, const QString& password);
void SqlServerOkCommand(const QString& server, const QString& catalog, const QString& user, const QString& password);

}  // namespace import
