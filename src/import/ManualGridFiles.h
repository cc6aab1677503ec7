#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform {
class CommonDialog;
}

// The three comma-separated files written from the manual grid: one the
// user names (Save), a scratch file in temp/ (Next), and the project's copy
// in db/ (saving the project as a template).
namespace import {

class ManualGrid;

// Writes the grid's comma-separated lines to `path` (replacing the file at
// once); false when it could not be written.
bool WriteManualGridCsv(const ManualGrid& grid, const QString& path);

// Save: asks for a name on `dialog`; a cancelled dialog or an empty name
// writes nothing. A failed write is reported.
void SaveManualGridAsCsv(const ManualGrid& grid, platform::CommonDialog& dialog);

// temp/ + "dd-mm-yyyy ss" (day, month, year, the seconds) + ".csv".
QString ManualGridTempPath(const QDateTime& now);
// Next: writes the scratch file and records it in the store as the
// project's data file ("Filename", then "Provider" = "Manual"). False, with
// the failure reported and nothing stored, when it could not be written.
bool SaveManualGridToTemp(const ManualGrid& grid, const QDateTime& now = QDateTime::currentDateTime());

// Where the project `name` keeps its grid: db/<name>.csv, unless that file
// belongs to another project (it exists and is none of `ownPaths`, the data
// files this project recorded); then the first free db/<name> (n).csv.
QString ProjectGridPath(const QString& name, const QStringList& ownPaths);

// Whether the project's data was typed into the manual grid: the grid is
// the source of this import, or the store's latest provider is "Manual"
// (the designer's OK clears the source flags, and an opened template
// names only the provider).
bool ProjectDataIsTyped();

// Saving the project as a template: writes the grid to the project's path
// in db/ and returns that path; empty when there is no grid or the file
// could not be written. The grid is the manual grid window's, or, for a
// project opened from its template, the data file it was saved to last.
QString SaveManualGridAs(const QString& projectName);

}  // namespace import
