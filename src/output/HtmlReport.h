#pragma once
#include <QDateTime>
#include <QString>

namespace state {
class RecordTable;
}

// The HTML report of the imported table: a small page with a title, the
// time it was made, the table's column headers and its rows, linking
// the style sheet report.css that lies beside it in the temp folder.
namespace output {

// The report and its style sheet, both in the temp folder.
inline constexpr char kReportFileName[] = "html.html";
inline constexpr char kReportStyleSheet[] = "report.css";

// Text as an HTML page shows it: &, <, > and " as entities, line breaks as
// character references (so the file's own lines stay whole).
QString HtmlText(const QString& text);

// The system's general date and time: the short date, a space and the
// long time (without a time zone).
QString GeneralDateText(const QDateTime& when);

// Writes the report of the table to `path` in UTF-8 with CR LF line ends,
// replacing the file only once the whole page is written. False when it
// cannot be written; the file is then as it was.
bool WriteHtmlReportFile(const QString& path, const state::RecordTable& table, const QDateTime& generatedOn);

// The canvas's Report button: the imported table as temp/html.html
// under the program folder, opened with the desktop's program for HTML
// pages, without waiting for it. A file that cannot be written is told in
// a message box; so is a page no program was found to open, or whose
// program ended with an error, once the desktop answers.
void WriteHtmlReport();

}  // namespace output
