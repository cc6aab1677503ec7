/*
 * Stands in for the program's windows while a step is tested: requests become lines in `calls`, in
 * the order they were made. Where a step needs something back, the host answers from fields the
 * test sets beforehand, or keeps what it was given for the test to look at afterwards. Asking for
 * the main window or a menu leaves no line.
 */
#include "support/RecordingStepHost.h"

#include "platform/forms/Form.h"
#include "state/ImportedTable.h"

namespace testing_support {

RecordingStepHost::RecordingStepHost() : main_(new platform::Form) {}

RecordingStepHost::~RecordingStepHost() { delete main_; }

QString StepWindowName(state::StepWindow window) {
    using state::StepWindow;
    switch (window) {
    case StepWindow::StartScreen: return QStringLiteral("StartScreen");
    case StepWindow::DataView: return QStringLiteral("DataView");
    case StepWindow::DelimiterPrompt: return QStringLiteral("DelimiterPrompt");
    case StepWindow::ManualGrid: return QStringLiteral("ManualGrid");
    case StepWindow::ColumnChooser: return QStringLiteral("ColumnChooser");
    case StepWindow::Designer: return QStringLiteral("Designer");
    case StepWindow::Canvas: return QStringLiteral("Canvas");
    case StepWindow::PleaseWait: return QStringLiteral("PleaseWait");
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new window has no name here.
    return QString();
}

void RecordingStepHost::note(const char* request, const QString& detail) {
    calls << (detail.isEmpty() ? QString::fromLatin1(request) : QString::fromLatin1(request) + u' ' + detail);
}

void RecordingStepHost::Hide(state::StepWindow window) { note("Hide", StepWindowName(window)); }

void RecordingStepHost::Close(state::StepWindow window) { note("Close", StepWindowName(window)); }

platform::Form& RecordingStepHost::MainWindow() { return *main_; }

void RecordingStepHost::ShowCentered(platform::Form& window) { note("ShowCentered", window.objectName()); }

void RecordingStepHost::CenterPicture(QWidget& panel, QWidget&) { note("CenterPicture", panel.objectName()); }

// Only the items switched on are noted, joined by commas; with none, the line is just
// "ApplyMenuList on:".
void RecordingStepHost::ApplyMenuList(const state::MenuList& list) {
    QStringList on;
    for (const char* item : list.on) on << QString::fromLatin1(item);
    note("ApplyMenuList on:", on.join(u','));
}

QAction* RecordingStepHost::MenuItem(const QString&) { return nullptr; }

QMenu* RecordingStepHost::Menu(const QString&) { return nullptr; }

void RecordingStepHost::ShowLoginPane(state::LoginPane pane) {
    note("ShowLoginPane", pane == state::LoginPane::Oracle ? QStringLiteral("Oracle") : QStringLiteral("SqlServer"));
}

void RecordingStepHost::HandChartToCanvas(const std::function<QImage()>& drawChart) {
    note("HandChartToCanvas");
    // The chart is drawn at once, while whatever the callback refers to is still alive, so
    // `drawChart` must not be empty.
    handedChart = drawChart();
}

QImage RecordingStepHost::PagePicture() {
    note("PagePicture");
    return page;
}

void RecordingStepHost::ShowImportedTable(state::RecordTable table) {
    // The size is noted before the table is moved from: 3 rows and 2 columns give
    // "ShowImportedTable 3 x 2".
    note("ShowImportedTable", QStringLiteral("%1 x %2").arg(table.RowCount()).arg(table.ColumnCount()));
    state::ImportedTable().Assign(std::move(table));
}

void RecordingStepHost::ShowPrintPreview(const QImage& page) {
    note("ShowPrintPreview", QStringLiteral("%1 x %2").arg(page.width()).arg(page.height()));
}

bool RecordingStepHost::SaveProject() {
    note("SaveProject");
    return saveAnswer;
}

void RecordingStepHost::OpenProject(platform::CommonDialog&) { note("OpenProject"); }

}  // namespace testing_support
