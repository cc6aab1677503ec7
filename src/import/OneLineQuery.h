#pragma once
#include <QString>

namespace import {

// A query as a project template keeps it, on one line: line breaks become
// blanks, and a line comment ("-- ...") becomes a block comment first, so
// that it does not swallow the lines after it. The one-line query means
// what the typed one did.
QString OneLineQuery(const QString& query);

}  // namespace import
