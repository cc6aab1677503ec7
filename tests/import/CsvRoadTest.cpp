/*
 * Drives the CSV import through the program's own windows: a file chosen in a scripted dialog, the
 * delimiter prompt, the data view, the column chooser, and the ways back from them. The fixture
 * starts the program for each test, and the tests then press keys and click buttons and compare
 * windows, step flags, stored settings and the imported table with what that point of the road
 * should show. Those live in program-wide state, so a test that loops over cases or changes a
 * global setting has to put it back before the next case. Dialog answers must be queued before the
 * command that asks for them. Windows that delete themselves later go away only when the test
 * sends the deferred deletes itself.
 */
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "import/CsvImport.h"
#include "import/CsvReader.h"
#include "import/ImportGlobals.h"
#include "import/SourceCommands.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/runtime/WaitingWork.h"
#include "platform/widgets/ShownText.h"
#include "shell/Entry.h"
#include "shell/MDImain.h"
#include "shell/ProjectOpening.h"
#include "shell/frmOptionsNew.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"
#include "state/Settings.h"
#include "shell/frmProgress.h"
#include "support/CancelPress.h"
#include "support/UserInput.h"
#include "support/ProgramSandbox.h"
#include "support/Screenshot.h"
#include "support/TemplateText.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <thread>

using namespace import;
using platform::IsLoaded;
using platform::Load;

namespace {

// The key goes to the given widget, so Return and Escape in the tests act on the delimiter box and
// not on whatever has the focus.
void pressKey(QWidget* widget, Qt::Key key) { testing_support::TypeKey(*widget, key); }

// Every look of a read at the Cancel takes a while: a file of many pieces
// then takes seconds to read, however fast the machine.
std::atomic<int> slowLooks = 0;
// Handed to the reader as its look step. The count is atomic because the read runs off the window
// thread while the test resets and reads the count there.
void slowLook() {
    ++slowLooks;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

}  // namespace

// Fixture shared by the tests: a started program inside the sandbox, whose scripted dialogs supply
// file names and record messages.
class CsvRoadTest : public testing_support::ProgramSandbox {
protected:
    // The sandbox is set up first, so that the program already starts inside it.
    void SetUp() override {
        ProgramSandbox::SetUp();
        shell::StartProgram(QString());
    }

    // Start screen, CSV button, the file chosen in the dialog.
    void chooseCsv(const QString& path) {
        // The answer has to be waiting before the command runs, since the command asks the dialog
        // at once. With no answer queued the dialog counts as cancelled.
        dialogs.fileAnswers.push_back(path);
        CsvCommand(dialog);
    }

    // Reads the names from the chooser's list in their shown order, so a column listed twice or
    // out of place fails the comparison.
    QStringList listColumns() {
        auto& chooser = Load<graph::frmAcceptData>(false);
        QStringList names;
        for (int i = 0; i < chooser.listCol->ListCount(); ++i) names << chooser.listCol->List(i);
        return names;
    }

    platform::CommonDialog dialog;
};

TEST_F(CsvRoadTest, FromTheStartScreenToTheColumnChooser) {
    // A real file, and a generated one past the old line limit with Linux
    // line ends and a quoted field.
    QByteArray generated = "Region,\"Sales, total\"\n";
    // Rows run from R0 to R39999, the second value being the number modulo 97; the last row is
    // therefore "R39999,35".
    for (int i = 0; i < 40000; ++i) generated += "R" + QByteArray::number(i) + "," + QByteArray::number(i % 97) + "\n";
    struct Road {
        QString path;
        QStringList columns;
        qsizetype rows;
        QString lastItem;
    };
    // The row counts leave out the header line. The comma inside the quotes must not split the
    // second name, so the generated file has two columns and not three.
    const Road roads[] = {
        {testing_support::TestData("csv/co2-ppm_co2-annmean-mlo.csv"), {"Year", "Mean", "Uncertainty"}, 67, "2025"},
        {WriteFile("generated.csv", generated), {"Region", "Sales, total"}, 40000, "R39999"},
    };
    // Both files go through one running program, so each pass must end with the start screen
    // visible again for the next one to begin.
    for (const Road& road : roads) {
        SCOPED_TRACE(road.path.toStdString());
        // Forgets the dialogs of the previous pass; the check below for exactly one file dialog
        // counts this pass alone.
        dialogs.files.clear();
        auto& start = Load<shell::frmOptionsNew>(false);
        ASSERT_TRUE(start.isVisible());
        dialogs.fileAnswers.push_back(road.path);
        // The real button is clicked here, where the other tests call the command directly. The
        // click unloads the start window, so the reference to it must not be used afterwards.
        start.cmdCsv->click();
        ASSERT_EQ(dialogs.files.size(), 1u);
        EXPECT_EQ(dialogs.files[0].filter, QStringLiteral("CSV |*.csv|All Files | *.*"));
        EXPECT_EQ(import::gCsvFile, road.path);
        EXPECT_TRUE(state::gSrcCsv);
        EXPECT_TRUE(state::gStepDelimiter);
        EXPECT_FALSE(IsLoaded<shell::frmOptionsNew>());
        auto& prompt = Load<frmDelimeter>();
        EXPECT_TRUE(prompt.isVisible());
        EXPECT_EQ(prompt.txtDelimeter->text(), QStringLiteral(","));
        EXPECT_TRUE(prompt.Timer1.isActive());  // the frame blinks until the user types

        // Return accepts the comma already in the box. The prompt is unloaded by it, which ends
        // the life of the prompt reference as well.
        pressKey(prompt.txtDelimeter, Qt::Key_Return);
        EXPECT_FALSE(IsLoaded<frmDelimeter>());
        EXPECT_TRUE(state::gStepImportShow);
        auto& view = Load<frmImportShow>();
        EXPECT_TRUE(view.isVisible());
        EXPECT_TRUE(Load<shell::MDImain>(false).isVisible());
        QStringList headers;
        for (int c = 0; c < state::ImportedTable().ColumnCount(); ++c) headers << state::ImportedTable().ColumnText(c);
        EXPECT_EQ(headers, road.columns);
        // Stops the test on a wrong count, because the last row is read by its index just below.
        ASSERT_EQ(state::ImportedTable().RowCount(), road.rows);
        // Rows arrive checked. The row number is printed on failure, which matters with 40000 of
        // them.
        for (qsizetype r = 0; r < state::ImportedTable().RowCount(); ++r) ASSERT_TRUE(state::ImportedTable().Checked(r)) << r;
        EXPECT_EQ(state::ImportedTable().ItemText(road.rows - 1), road.lastItem);
        // A file source shows the record list alone, and may go on at once.
        EXPECT_FALSE(view.txtSql->isVisibleTo(&view));
        EXPECT_FALSE(view.Frame2->isVisibleTo(&view));
        EXPECT_FALSE(view.Label2->isVisibleTo(&view));
        EXPECT_TRUE(view.DBTableView->isVisibleTo(&view));
        EXPECT_TRUE(view.cmdNext->isEnabled());
        // Settings are two parallel lists, names in one and values in the other. The same index
        // makes a pair, so both order and length have to agree.
        EXPECT_EQ(state::Store().lstRef, (QStringList{"Filename", "Provider", "Delimiter"}));
        EXPECT_EQ(state::Store().lstVars, (QStringList{road.path, "CSV", ","}));

        view.cmdNext->click();
        EXPECT_TRUE(state::gStepAcceptData);
        // Next hides the data view without unloading it. That is why the same reference can be
        // used again when the chooser is cancelled.
        EXPECT_FALSE(view.isVisible());
        auto& chooser = Load<graph::frmAcceptData>(false);
        EXPECT_TRUE(chooser.isVisible());
        EXPECT_EQ(listColumns(), road.columns);
        EXPECT_EQ(chooser.listCol->ListIndex(), 0);
        EXPECT_TRUE(chooser.opt2dBar->Value());
        EXPECT_FALSE(chooser.cmdRmItem->isEnabled());
        EXPECT_FALSE(chooser.cmdRmValue->isEnabled());

        // Back, then Next again: each column once, the chooser being new.
        chooser.cmdCancel->click();
        // No event loop runs between the steps of a test, and Qt carries out deferred deletes only
        // when such events are delivered. Without this line the old chooser could still be there
        // when Next asks for one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(view.isVisible());
        EXPECT_TRUE(state::gStepImportShow);
        view.cmdNext->click();
        EXPECT_EQ(listColumns(), road.columns);

        // Close: back to the start screen for the next road.
        Load<graph::frmAcceptData>(false).cmdClose->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(IsLoaded<frmImportShow>());
        // Close also empties the stored settings. Pairs left over would come first in the lists of
        // the next pass and break its comparison.
        EXPECT_EQ(state::Store().PairCount(), 0);
    }
}

TEST_F(CsvRoadTest, TypingStopsTheBlinkingAndEscapeGoesBack) {
    chooseCsv(testing_support::TestData("csv/co2-ppm_co2-annmean-mlo.csv"));
    auto& prompt = Load<frmDelimeter>();
    // One tick called by hand hides the frame, without waiting for the timer.
    prompt.Timer1_Timer();
    EXPECT_FALSE(prompt.Shape1->isVisibleTo(&prompt));
    // A changed text counts as typing. The frame was hidden by the tick above, so this also shows
    // that stopping the blink brings the frame back and does not freeze it in its hidden half.
    prompt.txtDelimeter->setText(QStringLiteral(";"));
    EXPECT_FALSE(prompt.Timer1.isActive());
    EXPECT_TRUE(prompt.Shape1->isVisibleTo(&prompt));

    // Escape takes back what choosing the file had done: the source flag, the main window and the
    // stored pairs.
    pressKey(prompt.txtDelimeter, Qt::Key_Escape);
    EXPECT_FALSE(IsLoaded<frmDelimeter>());
    EXPECT_FALSE(state::gSrcCsv);
    EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible());
    EXPECT_FALSE(Load<shell::MDImain>(false).isVisible());
    EXPECT_EQ(state::Store().PairCount(), 0);
}

TEST_F(CsvRoadTest, CancelledDialogKeepsTheStartScreen) {
    CsvCommand(dialog);  // nothing scripted: the dialog is cancelled
    // The source flag is set although no file was chosen; a cancelled dialog does not clear it. No
    // pair is stored and no message appears.
    EXPECT_TRUE(state::gSrcCsv);
    EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible());
    EXPECT_FALSE(IsLoaded<frmDelimeter>());
    EXPECT_EQ(state::Store().PairCount(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CsvRoadTest, ReaderFailuresInBothModes) {
    const QString empty = WriteFile("empty.csv", "");
    // The comma stands only in the second line, so the first line cannot be split into columns.
    // That makes the delimiter look wrong and not the data.
    const QString noDelimiter = WriteFile("one.csv", "abc\r\n1,2\r\n");
    const QString ragged = testing_support::TestData("csv/co2-ppm_co2-mm-mlo.csv");
    const QString missing = root.filePath("missing.csv");
    // One failing file in one mode: replay reads it from a saved project, otherwise the user
    // imports it. Each failure has its own wording per mode, and promptAgain marks the one that
    // another delimiter could cure.
    struct Case {
        QString path;
        bool replay;
        QString message;  // "text / title"
        bool promptAgain;
    };
    const Case cases[] = {
        {empty, false, "No Data, Error Reading File!! / CSV File Read Error", false},
        {empty, true, "No Data, Error Reading CSV File!!,Can't Import / Import Error!!", false},
        {noDelimiter, false, "Invalid Delimeter Please Check File!! / CSV File Read Error", true},
        {noDelimiter, true, "Invalid Delimeter, Can't Import / Import Error!", false},
        {ragged, false, "Invalid Data or Data is not in required Format / CSV File Read Error", false},
        {ragged, true, "CSV Data is not in required Format, Can't Import / Import Error!", false},
        {missing, false, "Error occured in opening File " + missing + " / CSV File Read Error", false},
        {missing, true, "Error occured in opening File " + missing + " / Import Error!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        dialogs.messages.clear();
        // Loaded beforehand so that its fate can be checked at the end of the pass: a failed
        // import leaves the chooser loaded, a failed replay unloads it.
        Load<graph::frmAcceptData>(false);
        if (c.replay) {
            // A saved project that reads the file again.
            const QString project = WriteFile(
                "project.ztv", testing_support::TemplateText({"Filename:" + c.path, "Provider:CSV", "Delimiter:,"}));
            // Reading the project only takes in its lines; the CSV file itself is opened by the
            // replay that follows.
            ASSERT_TRUE(shell::ReadProjectTemplate(project));
            shell::ReplayTemplate();
        } else {
            import::gCsvFile = c.path;
            auto& prompt = Load<frmDelimeter>();
            // The dialog is skipped here, so the file name pair is stored by hand. It is the one
            // pair that the prompt case below expects to find.
            state::AppendSetting("Filename", c.path);
            pressKey(prompt.txtDelimeter, Qt::Key_Return);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogs.MessageLog(), QStringList{c.message});
        // Guards the index on the next line, as an empty message list would be read out of bounds.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].style, platform::vbCritical);
        // Nothing that could be plotted is left behind.
        EXPECT_TRUE(!IsLoaded<frmImportShow>() || state::ImportedTable().RowCount() == 0);
        EXPECT_FALSE(IsLoaded<frmImportShow>() && Load<frmImportShow>(false).isVisible());
        if (c.promptAgain) {
            EXPECT_TRUE(Load<frmDelimeter>().isVisible());
            // The file name stays for the next try, while the refused delimiter is not stored.
            EXPECT_EQ(state::Store().PairCount(), 1);
        } else {
            EXPECT_FALSE(IsLoaded<frmDelimeter>() && Load<frmDelimeter>().isVisible());
            EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible());
            EXPECT_EQ(state::Store().PairCount(), 0);
        }
        EXPECT_EQ(IsLoaded<graph::frmAcceptData>(), !c.replay);
        // The wrong-delimiter case leaves its prompt open and a pair stored; both must go before
        // the next case counts windows and pairs.
        platform::Unload<frmDelimeter>();
        state::ClearSettings();
    }
}

// A large file is read behind the please-wait window, from the delimiter
// prompt and from a reopened project alike: the windows answer while it is
// read, Cancel gives control back within a second, and nothing of the read
// is kept (no rows, no message, no Delimiter pair, no read going on behind).
// A file that is no table (NUL bytes without a line end) is stopped the same.
TEST_F(CsvRoadTest, CancelStopsALargeReadAtOnceAndKeepsNothing) {
    // A 14-byte header and then 18 bytes per turn until 16 MB is reached: 932067 turns, which
    // makes 1864134 records.
    QByteArray rows = "Region,Sales\r\n";
    while (rows.size() < (16 << 20)) rows += "North,1\r\nSouth,2\r\n";
    const QString table = WriteFile("large.csv", rows);
    const QString nuls = root.filePath("nuls.csv");
    {
        // Growing an empty file by resize gives zero bytes throughout. The block closes the file
        // before the reader opens it.
        QFile sparse(nuls);  // no disk used
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(16 << 20));
    }
    // 16 MB in pieces of 256 KB gives 64. With a look of 150 ms at each piece a full read would
    // need about 9.6 seconds, long enough for a press to land in the middle.
    constexpr int kPieces = 64;  // of the reader's quarter megabyte
    import::SetCsvReadLookStep(&slowLook);
    using testing_support::CancelBy;
    struct Case {
        QString path;
        bool replay;
        CancelBy by;
    };
    // Both files go through both modes, and the two ways of cancelling are crossed so that each
    // mode meets the pointer once and Escape once.
    for (const Case& c : {Case{table, false, CancelBy::Pointer}, Case{nuls, false, CancelBy::Escape},
                          Case{table, true, CancelBy::Escape}, Case{nuls, true, CancelBy::Pointer}}) {
        SCOPED_TRACE((c.path + (c.replay ? " reopened" : " imported") +
                      (c.by == CancelBy::Pointer ? " pointer" : " Escape"))
                         .toStdString());
        dialogs.messages.clear();
        slowLooks = 0;
        int ticks = 0;
        QTimer tick;
        // This timer belongs to the test's own thread, so it counts only while that thread handles
        // events. A read that blocked the window would leave the count near zero.
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(20);
        qint64 sincePress = -1;
        {
            // Set up before the read starts, because the calls below return only when the read is
            // over or given up. The block ends its life before the checks begin.
            testing_support::CancelPress cancel(1, c.by);
            if (c.replay) {
                // The project also carries the lines of a plotted chart, so a read that went
                // through would go on to the chart window. Its absence below therefore means
                // something.
                const QString project = WriteFile(
                    "project.ztv",
                    testing_support::TemplateText(QStringList{"Filename:" + c.path, "Provider:CSV", "Delimiter:,"} +
                                                  testing_support::PlottedLines("Region", {"Sales"}, 1)));
                ASSERT_TRUE(shell::ReadProjectTemplate(project));
                shell::ReplayTemplate();
            } else {
                chooseCsv(c.path);
                pressKey(Load<frmDelimeter>().txtDelimeter, Qt::Key_Return);
            }
            // If the press never happened, the checks below would say nothing about cancelling.
            ASSERT_TRUE(cancel.Pressed());
            sincePress = cancel.PressToControlMs();
        }
        tick.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The window thread went on while the file was read (the press came
        // from its timer too), and was given back soon after Cancel; the
        // read stopped long before its end.
        EXPECT_GT(ticks, 3);
        EXPECT_LT(sincePress, 1000);
        // Fewer looks than pieces proves that the reader gave up before the end of the file.
        EXPECT_LT(slowLooks, kPieces);
        // Nothing of the read kept.
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        EXPECT_EQ(state::ImportedTable().RowCount(), 0);
        EXPECT_EQ(state::ImportedTable().ColumnCount(), 0);
        EXPECT_FALSE(IsLoaded<frmImportShow>() && Load<frmImportShow>(false).isVisible());
        EXPECT_FALSE(IsLoaded<shell::frmProgress>() && Load<shell::frmProgress>(false).isVisible());
        QElapsedTimer waited;
        waited.start();
        // Control comes back before the reader has noticed the Cancel, as it may still be asleep
        // in a look. Waiting here, for ten seconds at most, also keeps a late reader from adding
        // to the count of the next case.
        while (platform::AbandonedWorkRunning() > 0 && waited.elapsed() < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(platform::AbandonedWorkRunning(), 0);
        if (c.replay) {
            // As a reopened project whose data cannot be read: the start screen.
            EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible());
            EXPECT_FALSE(IsLoaded<graph::frmGraph>());
            EXPECT_EQ(state::Store().PairCount(), 0);
        } else {
            // The prompt again, for another try; Esc goes back.
            auto& prompt = Load<frmDelimeter>(false);
            EXPECT_TRUE(prompt.isVisible());
            // Only the delimiter must be missing; the file name may stay for the next try.
            EXPECT_FALSE(state::Store().lstRef.contains(QStringLiteral("Delimiter")));
            // Leaves the prompt for the start screen, where the next case begins.
            pressKey(prompt.txtDelimeter, Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    import::SetCsvReadLookStep(nullptr);

    // Uncancelled, the same read goes on to its end and keeps the table.
    chooseCsv(table);
    pressKey(Load<frmDelimeter>().txtDelimeter, Qt::Key_Return);
    EXPECT_TRUE(dialogs.messages.empty());
    // One line end belongs to the header, so the 1864135 line ends of this file stand for 1864134
    // records.
    EXPECT_EQ(state::ImportedTable().RowCount(), (rows.count('\n') - 1));
}

// A reopened project's replay ends with the replay: a file the user imports
// afterwards (File > Import on the canvas after Open Recent, say) is the
// user's own, told in the user's words and given another try.
TEST_F(CsvRoadTest, AnImportAfterAReopenedProjectIsTheUsersOwn) {
    // A readable file, so that the replay succeeds and reaches the chart before the second import
    // begins.
    const QString data = WriteFile("sales.csv", "Region,Sales\r\nNorth,1\r\nSouth,2\r\n");
    const QString project = WriteFile(
        "project.ztv", testing_support::TemplateText(QStringList{"Filename:" + data, "Provider:CSV", "Delimiter:,"} +
                                                     testing_support::PlottedLines("Region", {"Sales"}, 1)));
    ASSERT_TRUE(shell::ReadProjectTemplate(project));
    shell::ReplayTemplate();
    // The replay must really have finished with a chart; the messages are printed if it stopped
    // earlier.
    ASSERT_TRUE(Load<graph::frmGraph>(false).isVisible()) << dialogs.MessageLog().join('\n').toStdString();

    import::gCsvFile = WriteFile("one.csv", "abc\r\n1,2\r\n");
    auto& prompt = Load<frmDelimeter>();
    pressKey(prompt.txtDelimeter, Qt::Key_Return);
    // A replay would word the same failure as "Invalid Delimeter, Can't Import / Import Error!".
    // The user's wording shows that the replay mode is over.
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Invalid Delimeter Please Check File!! / CSV File Read Error"});
    EXPECT_TRUE(Load<frmDelimeter>().isVisible());
    // A failed replay would have unloaded the chooser, so this is a second sign of the mode.
    EXPECT_TRUE(IsLoaded<graph::frmAcceptData>());
}

TEST_F(CsvRoadTest, HugeFieldsShowABoundedPartAndKeepTheirWholeValue) {
    // A 10 MB column name and a 50 MB field.
    const QByteArray name(10 << 20, 'n');
    const QByteArray field(50 << 20, 'v');
    chooseCsv(WriteFile("huge.csv", "Region," + name + "\nNorth," + field + "\n"));
    pressKey(Load<frmDelimeter>().txtDelimeter, Qt::Key_Return);
    auto& view = Load<frmImportShow>();
    ASSERT_TRUE(view.isVisible());
    const state::RecordListModel& list = view.DBTableView->Records();
    ASSERT_EQ(list.ColumnCount(), 2);
    // The model gives out the whole texts by their own calls; only what it hands to the view for
    // display is cut.
    EXPECT_EQ(list.ColumnText(1).size(), name.size());
    EXPECT_EQ(list.SubItem(0, 1).size(), field.size());
    const QString shownName = list.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString();
    const QString shownField = list.data(list.index(0, 1), Qt::DisplayRole).toString();
    for (const QString& shown : {shownName, shownField}) {
        // The extra character is the ellipsis, U+2026, that follows the part kept.
        EXPECT_EQ(shown.size(), platform::kShownTextLimit + 1);
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    }
    // The list lays out and paints them as any other.
    view.DBTableView->resizeColumnToContents(1);
    testing_support::ExpectShowsAWindow(testing_support::Screenshot(view, QStringLiteral("data_view_huge_field")), view);
}

TEST_F(CsvRoadTest, WideFilesShowUpToTheColumnLimit) {
    // Writes a header and one record of the given width. For 3 columns the lines are "c0,c1,c2"
    // and "r,1,2".
    const auto wide = [this](int columns) {
        QByteArray header = "c0", row = "r";
        for (int c = 1; c < columns; ++c) {
            header += ",c" + QByteArray::number(c);
            row += "," + QByteArray::number(c % 10);
        }
        return WriteFile(QStringLiteral("wide%1.csv").arg(columns), header + "\n" + row + "\n");
    };
    chooseCsv(wide(import::kCsvColumnLimit));
    pressKey(Load<frmDelimeter>().txtDelimeter, Qt::Key_Return);
    auto& view = Load<frmImportShow>();
    ASSERT_TRUE(view.isVisible());
    EXPECT_EQ(view.DBTableView->Records().ColumnCount(), import::kCsvColumnLimit);
    // The default width is kept in twips, while the header view measures in pixels.
    const int width = platform::units::TwipsToPixels(state::RecordTable::kDefaultColumnWidth);
    EXPECT_EQ(view.DBTableView->columnWidth(0), width);
    EXPECT_EQ(view.DBTableView->columnWidth(import::kCsvColumnLimit - 1), width);
    // The total matches only if no column in between has another width or is hidden, which spares
    // a look at each one. The product is taken in 64 bits because the column count is large.
    EXPECT_EQ(view.DBTableView->horizontalHeader()->length(), qint64(width) * import::kCsvColumnLimit);
    view.DBTableView->horizontalScrollBar()->setValue(view.DBTableView->horizontalScrollBar()->maximum());
    testing_support::SaveScreenshot(view, QStringLiteral("data_view_last_of_100000_columns"));
    // Back to the start screen, so the second file sets out from the same place as the first.
    view.cmdBack->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // One more: refused with the limit.
    dialogs.messages.clear();
    chooseCsv(wide(import::kCsvColumnLimit + 1));
    pressKey(Load<frmDelimeter>().txtDelimeter, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.MessageLog(),
              QStringList{QStringLiteral("The file has more than %1 columns: files of up to %1 columns can be read. / "
                                         "CSV File Read Error")
                              .arg(import::kCsvColumnLimit)});
    // Another delimiter is not asked for: unlike a wrong delimiter, this refusal ends at the start
    // screen.
    EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible());
    EXPECT_FALSE(IsLoaded<frmImportShow>() && Load<frmImportShow>(false).isVisible());
}

TEST_F(CsvRoadTest, AFileOfMoreRecordsThanTheChartTakesIsRefusedWithTheLimit) {
    // The limit lowered for the test: the chart's own is a hundred million.
    platform::data::SetRecordLimit(1000);
    // The limit holds for the whole process, so the guard puts it back however the test ends;
    // later tests would otherwise refuse ordinary files.
    const auto restore = qScopeGuard([] { platform::data::SetRecordLimit(0); });
    QByteArray text = "a,b\n";
    // Records 0 to 1000 are 1001 in number, one over the limit. The header is not counted.
    for (int k = 0; k < 1001; ++k) text += QByteArray::number(k) + ",1\n";
    chooseCsv(WriteFile(QStringLiteral("long.csv"), text));
    pressKey(Load<frmDelimeter>().txtDelimeter, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.MessageLog(),
              QStringList{QStringLiteral("The file has more than 1000 records: files of up to 1000 records can be read. / "
                                         "CSV File Read Error")});
    EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible());
    EXPECT_FALSE(IsLoaded<frmImportShow>() && Load<frmImportShow>(false).isVisible());
}

TEST_F(CsvRoadTest, ALongQueryIsCheckedBehindThePleaseWaitWindow) {
    // The guard reads the whole text off the window thread, with the
    // please-wait window up, and then refuses it.
    struct Watch : platform::WaitWindow {
        // Takes the program's own wait window before this one is put in its place, and passes the
        // calls on to it. The real window therefore still appears and can be looked at.
        platform::WaitWindow* program = &platform::CurrentWaitWindow();
        int begun = 0;
        bool pleaseWaitUp = false;
        void WorkBegun() override {
            // The program's window has to be told first, or the look below would come before it is
            // shown.
            program->WorkBegun();
            ++begun;
            const QWidget* wait = platform::FormRegistry::Instance().Find(QStringLiteral("frmProgress"));
            pleaseWaitUp = wait && wait->isVisible();
        }
        void WorkEnded() override { program->WorkEnded(); }
    } watch;
    platform::SetWaitWindow(&watch);
    state::SetSource(state::Source::Mdb);
    auto& view = Load<frmImportShow>();
    QString query = QStringLiteral("select * from Orders where id in (0");
    // The numbers bring the query to about 1.5 million characters. The forbidden statement stands
    // at the very end, so the guard cannot refuse it without reading through all of them.
    for (int i = 1; i < 200000; ++i) query += QStringLiteral(", %1").arg(i);
    view.txtSql->setPlainText(query + QStringLiteral("); delete from Orders"));
    view.cmdSQL_Click();
    // The watch is a local object, so the program's own window must be put back before the test
    // returns.
    platform::SetWaitWindow(watch.program);
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"DELETE statement is not allowed in SQL / " + platform::ProgramTitle()});
    // Exactly one piece of waiting work: the check alone, with no query run after the refusal.
    EXPECT_EQ(watch.begun, 1);
    EXPECT_TRUE(watch.pleaseWaitUp);
    const QWidget* wait = platform::FormRegistry::Instance().Find(QStringLiteral("frmProgress"));
    EXPECT_FALSE(wait && wait->isVisible());
    // The source is program-wide state that the test set by hand, so it is cleared by hand too.
    state::ClearSources();
}

TEST_F(CsvRoadTest, ImportMenuStartsFromAnEmptyListAndStoresOnlyTheDelimiter) {
    chooseCsv(testing_support::TestData("csv/co2-ppm_co2-annmean-mlo.csv"));
    pressKey(Load<frmDelimeter>().txtDelimeter, Qt::Key_Return);
    Load<frmImportShow>().cmdNext->click();
    // Taken after the first import has passed through the data view; the menu import is measured
    // against this number.
    const int pairs = state::Store().PairCount();

    // Cancelled: the source and re-entry flags stay, the chooser goes.
    ImportCsvMenuCommand(dialog);
    EXPECT_TRUE(state::gSrcCsv);
    EXPECT_TRUE(state::gCanvasReentered);
    EXPECT_FALSE(IsLoaded<graph::frmAcceptData>());
    EXPECT_FALSE(IsLoaded<frmDelimeter>());

    dialogs.fileAnswers.push_back(testing_support::TestData("csv/csvkit_acs2012_5yr_population.csv"));
    ImportCsvMenuCommand(dialog);
    EXPECT_TRUE(state::gStepAcceptData);  // no step of its own
    auto& prompt = Load<frmDelimeter>();
    EXPECT_TRUE(prompt.isVisible());
    // The menu stores no file name of its own, so the count has not moved although a new file was
    // chosen.
    EXPECT_EQ(state::Store().PairCount(), pairs);
    pressKey(prompt.txtDelimeter, Qt::Key_Return);
    EXPECT_TRUE(IsLoaded<frmImportShow>() && Load<frmImportShow>(false).isVisible()) << "the data view shows the file";
    EXPECT_EQ(state::ImportedTable().ColumnCount(), 4);
    EXPECT_EQ(state::ImportedTable().RowCount(), 93);  // none of the first file's rows
    EXPECT_EQ(state::Store().lstRef.last(), QStringLiteral("Delimiter"));
    // The delimiter is added behind the earlier pairs, which stay as they were.
    EXPECT_EQ(state::Store().PairCount(), pairs + 1);
}

TEST_F(CsvRoadTest, ImportMenuOverAnEarlierDatabaseViewShowsTheFileLayout) {
    // A database project's data view, hidden once the user went on from it.
    state::SetSource(state::Source::Mdb);
    // The import below is expected to reuse this window, so it starts with the database layout and
    // has to be changed over to that of a file.
    auto& view = Load<frmImportShow>();
    // Shown by hand so that its disappearance later is a real change and not just its first state.
    view.cmdCancel->show();
    // Hidden, not unloaded, so the reference stays good for the checks after the import.
    view.Hide();

    dialogs.fileAnswers.push_back(testing_support::TestData("csv/co2-ppm_co2-annmean-mlo.csv"));
    ImportCsvMenuCommand(dialog);
    pressKey(Load<frmDelimeter>().txtDelimeter, Qt::Key_Return);
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(view.txtSql->isVisibleTo(&view));
    EXPECT_FALSE(view.Frame2->isVisibleTo(&view));
    EXPECT_FALSE(view.cmdCancel->isVisibleTo(&view));
    EXPECT_TRUE(view.cmdNext->isEnabled());
    EXPECT_EQ(state::ImportedTable().RowCount(), 67);
}

TEST_F(CsvRoadTest, DataViewBackReturnsToTheStartScreen) {
    chooseCsv(testing_support::TestData("csv/co2-ppm_co2-annmean-mlo.csv"));
    pressKey(Load<frmDelimeter>().txtDelimeter, Qt::Key_Return);
    // Back from the data view undoes the whole import: the window is unloaded, and the source flag
    // and stored pairs are cleared.
    Load<frmImportShow>().cmdBack->click();
    EXPECT_FALSE(IsLoaded<frmImportShow>());
    EXPECT_FALSE(state::gSrcCsv);
    EXPECT_TRUE(state::gStepStart);
    EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible());
    EXPECT_EQ(state::Store().PairCount(), 0);
}

TEST_F(CsvRoadTest, QueryBoxRefusesWritingQueriesAndStoresOnlySucceededOnes) {
    state::SetSource(state::Source::Mdb);
    auto& view = Load<frmImportShow>();
    EXPECT_TRUE(view.txtSql->isVisibleTo(&view));
    EXPECT_TRUE(view.Label2->isVisibleTo(&view));
    // A database source has no rows until a query succeeds, so Next stays closed, where a file
    // source opens it at once.
    EXPECT_FALSE(view.cmdNext->isEnabled());

    auto* root = new QTreeWidgetItem(QStringList{"Table Names"});
    root->setData(0, Qt::UserRole, QStringLiteral("ROOT"));
    // Made as a child of the root, so adding the root to the tree brings it along. The tree then
    // owns both items and deletes them.
    auto* orders = new QTreeWidgetItem(root, QStringList{"Orders"});
    orders->setData(0, Qt::UserRole, QStringLiteral("Orders1"));
    view.TView->addTopLevelItem(root);
    view.TView->setCurrentItem(root);
    view.txtSql->setPlainText(QStringLiteral("typed"));
    // The root is only a heading: a click on it leaves the typed query alone.
    view.TView_Click();
    EXPECT_EQ(view.txtSql->toPlainText(), QStringLiteral("typed"));
    view.TView->setCurrentItem(orders);
    view.TView_Click();
    // The query uses the item's shown text, "Orders", and not its key, "Orders1".
    EXPECT_EQ(view.txtSql->toPlainText(), QStringLiteral("select * from Orders"));

    // Leading blanks and mixed case must not hide the statement from the guard.
    view.txtSql->setPlainText(QStringLiteral("  Update Orders set x = 1"));
    view.cmdSQL_Click();
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"UPDATE statement is not allowed in SQL / " + platform::ProgramTitle()});

    // No database reader answers yet: a failed query stores nothing.
    view.txtSql->setPlainText(QStringLiteral("select * from Orders"));
    view.cmdSQL_Click();
    EXPECT_EQ(state::Store().PairCount(), 0);
    EXPECT_FALSE(view.cmdNext->isEnabled());
    // An empty box leaves nothing to run, so the query button is disabled as the text goes.
    view.txtSql->setPlainText(QString());
    EXPECT_FALSE(view.cmdSQL->isEnabled());
    state::ClearSources();
}
