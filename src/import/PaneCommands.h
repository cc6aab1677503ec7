#pragma once

namespace shell {
struct OraclePane;
struct SqlServerPane;
}  // namespace shell

// OK on the start screen's login panes: the login is tested first (its
// failure is told and the pane stays up); then the tables are listed in the
// data view over the main window and the connection is recorded in the
// store ("Provider", then the login keys). A failure after the test is
// told as the test tells it, and the start screen comes back with the pane.
namespace import {

void OracleOkCommand(const shell::OraclePane& pane);
void SqlServerOkCommand(const shell::SqlServerPane& pane);

}  // namespace import
