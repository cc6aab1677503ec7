#pragma once
#include <QString>

namespace import {

// Reads a delimited text file into the data view's record list (creating
// the data view when it is not there). The list starts empty and stays
// empty unless the whole file was read. On a failure the user is told and
// the windows are arranged for the next try, as the import (interactive,
// or a template being replayed: gOpeningProject) requires; the result is
// then false.
bool ImportCsvFile(const QString& path, const QString& delimiter);

// The way out of a template replay whose data cannot be read: back to the
// start screen, the data view, the designer and the column chooser closed.
void AbortTemplateImport();

}  // namespace import
