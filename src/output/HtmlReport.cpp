/*
 * Turns the imported table into an HTML page and has the desktop open it. WriteHtmlReport picks
 * the path and calls WriteHtmlReportFile, which builds the head, the header row and the data rows
 * as strings and hands them to a ReportWriter; text from the table and the date pass through
 * HtmlText on the way. The writer collects bytes and keeps a write failure to itself until Commit,
 * so the page code checks one result at the end. Opening is asynchronous, and its outcome arrives
 * in a callback.
 */
#include "output/HtmlReport.h"

#include "platform/dialogs/DialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/process/ProcessService.h"
#include "state/ImportedTable.h"
#include "state/ProgramTexts.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace output {

namespace {

// The page goes out in pieces, so a table of a million rows never needs
// its whole page in memory; QSaveFile keeps the old file until the end.
class ReportWriter {
public:
    // A file that cannot be opened is remembered rather than reported: Line still works, its bytes
    // are dropped at each flush, and Commit returns false.
    explicit ReportWriter(const QString& path) : file_(path) { open_ = file_.open(QIODevice::WriteOnly); }

    // One write of the page: the text and a line end.
    void Line(const QString& text) {
        buffer_ += text.toUtf8();
        buffer_ += "\r\n";
        // Once 1,048,576 bytes have gathered they are written at once; a smaller remainder waits
        // for Commit.
        if (buffer_.size() >= kFlushSize) flush();
    }
    // Call it once, after the last Line: it writes the remainder and only then puts the new file
    // in the old one's place. A writer destroyed without it leaves the target untouched.
    bool Commit() {
        if (!open_) return false;
        flush();
        if (failed_) {
            file_.cancelWriting();
            return false;
        }
        return file_.commit();
    }

private:
    static constexpr qsizetype kFlushSize = 1 << 20;
    void flush() {
        // A short write counts as failure, and after the first one nothing more is written. The
        // buffer is emptied even then, so memory stays bounded while the page code runs on.
        if (open_ && !failed_ && file_.write(buffer_) != buffer_.size()) failed_ = true;
        buffer_.clear();
    }

    QSaveFile file_;
    QByteArray buffer_;
    bool open_ = false;
    bool failed_ = false;
};

QString headerCells(const state::RecordTable& table) {
    QString cells;
    for (int column = 0; column < table.ColumnCount(); ++column) {
        const QString& text = table.ColumnAt(column).text;
        if (!text.isEmpty()) cells += QStringLiteral("<th>") + HtmlText(text) + QStringLiteral("</th>");
    }
    return cells;
}

QString cell(const QString& text) { return QStringLiteral("<td>") + HtmlText(text) + QStringLiteral("</td>"); }

}  // namespace

QString HtmlText(const QString& text) {
    const auto special = [](QChar c) {
        return c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\r' || c == u'\n';
    };
    // Text without special characters is returned as it is, sharing its data instead of being
    // built again character by character.
    if (std::none_of(text.begin(), text.end(), special)) return text;
    QString html;
    html.reserve(text.size() + 16);
    // One pass over the source means the & of an inserted entity is not escaped again: R&D becomes
    // R&amp;D, not R&amp;amp;D.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': html += QLatin1String("&amp;"); break;
        case '<': html += QLatin1String("&lt;"); break;
        case '>': html += QLatin1String("&gt;"); break;
        case '"': html += QLatin1String("&quot;"); break;
        case '\r': html += QLatin1String("&#13;"); break;
        case '\n': html += QLatin1String("&#10;"); break;
        default: html += c;
        }
    }
    return html;
}

QString GeneralDateText(const QDateTime& when) {
    const QLocale locale = QLocale::system();
    // Qt writes the time zone as a run of t in a time format, so "h:mm:ss AP t" becomes "h:mm:ss
    // AP"; the blanks before it go as well. The pattern is static so that it is built once.
    static const QRegularExpression timeZone(QStringLiteral("\\s*\\bt+\\b"));
    const QString longTime = locale.timeFormat(QLocale::LongFormat).remove(timeZone).trimmed();
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), longTime);
}

bool WriteHtmlReportFile(const QString& path, const state::RecordTable& table, const QDateTime& generatedOn) {
    ReportWriter page(path);
    // The page is UTF-8, which a browser does not assume of a page without
    // a charset.
    page.Line(QStringLiteral("<html>\r\n"
                             "<head><meta charset=\"utf-8\"/><title>Zentrova HTML Report</title>"
                             "<link rel=\"stylesheet\" href=\"") +
              QLatin1String(kReportStyleSheet) +
              QStringLiteral("\"/>\r\n"
                             "</head>\r\n"
                             "<body>\r\n"
                             "<table>\r\n"
                             "<tr>\r\n"
                             "<td><table cellspacing=\"2\" cellpadding=\"2\">\r\n"
                             "<tr class=\"headstl\"><td>Automated Report</td>\r\n"
                             "</tr><tr class=\"timestl\">\r\n"
                             "<td>Generated On: ") +
              HtmlText(GeneralDateText(generatedOn)) +
              QStringLiteral("</td>\r\n"
                             "</tr>\r\n"
                             "</table></td>\r\n"
                             "</tr><tr>\r\n"
                             "<td><table cellspacing=\"2\" cellpadding=\"2\">\r\n"
                             "<tr class=\"tblhdr\">\r\n") +
              headerCells(table) + QStringLiteral("\r\n</tr>"));
    const int columns = table.ColumnCount();
    for (qsizetype row = 0; row < table.RowCount(); ++row) {
        page.Line(QStringLiteral("<tr class=\"valustl\">\r\n"));
        // The item's own text has its cell even in a list without columns.
        page.Line(cell(table.Field(row, 0)));
        // Starts at 1 because field 0 was written just above: three columns give fields 0, 1 and
        // 2, while none or one gives field 0 alone.
        for (int subItem = 1; subItem < columns; ++subItem) page.Line(cell(table.Field(row, subItem)));
        page.Line(QStringLiteral("\r\n</tr>"));
    }
    page.Line(QStringLiteral("\r\n"
                             "</table></td>\r\n"
                             "</tr>\r\n"
                             "</table>\r\n"
                             "<tr>\r\n"
                             "<span class=\"footstl\">Generated By:</span><a href=\"") +
              HtmlText(QString::fromLatin1(state::kProductPageAddress)) +
              QStringLiteral("\" class=\"linkstl\">Zentrova</a>\r\n"
                             "</body>\r\n"
                             "</html>"));
    return page.Commit();
}

void WriteHtmlReport() {
    const state::RecordTable& table = state::ImportedTable().Table();

    const QString path = platform::ProgramPath(QStringLiteral("temp/") + QLatin1String(kReportFileName));
    // Opening is tried only after a successful commit, so the browser is not handed a half-written
    // page.
    if (!WriteHtmlReportFile(path, table, QDateTime::currentDateTime())) {
        platform::MsgBox(QStringLiteral("Error occured in opening File ") + QDir::toNativeSeparators(path));
        return;
    }
    // The answer may come seconds later (a browser that fails to start), or
    // only when the browser ends (one the desktop's opener runs itself):
    // the user is told whenever it does, of what failed.
    platform::Processes().OpenDocument(path, [path](platform::DocumentOpening opening) {
        // The path is captured by value because this may run after WriteHtmlReport has returned.
        const QString saved = QStringLiteral(" The report is saved as ") + QDir::toNativeSeparators(path);
        switch (opening) {
        case platform::DocumentOpening::Opened: break;
        case platform::DocumentOpening::NoProgram:
            platform::MsgBox(QStringLiteral("No program is set to open HTML pages.") + saved, platform::vbInformation);
            break;
        case platform::DocumentOpening::ProgramFailed:
            platform::MsgBox(QStringLiteral("The program that opens HTML pages ended with an error.") + saved,
                             platform::vbExclamation);
            break;
        }
    });
}

}  // namespace output
