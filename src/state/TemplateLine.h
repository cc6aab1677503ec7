#pragma once
#include <QString>

// One store pair as a project template's line ("key:value"), and back.
// Each pair stays one line: a value's line breaks become blanks, but for
// the query ("SQL"), which must read back as the very query that ran. A
// query that holds a line break, or begins with a backslash, is written as
// a backslash followed by the query with "\" as "\\", a line feed as "\n"
// and a carriage return as "\r"; any other query is written as it stands.
// No query a template held before begins with a backslash (no server takes
// one), so older templates read as they always did.
namespace state {

QString TemplateLine(const QString& key, const QString& value);
// A line as the store takes it: the query's escapes undone.
QString TemplateLineAsRead(const QString& line);

}  // namespace state
