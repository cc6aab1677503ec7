// The CSV read's Cancel on a real window system, pressed as a person
// presses it: the pointer on the please-wait window's button and the
// Escape key, through the X server (xdotool), and the main window's close
// box through the window manager.
#include "graph/ChartFill.h"
#include "graph/frmGraph.h"
#include "import/CsvImport.h"
#include "import/SourceCommands.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/WaitingWork.h"
#include "shell/Entry.h"
#include "shell/MDImain.h"
#include "shell/ProjectOpening.h"
#include "shell/frmOptionsNew.h"
#include "shell/frmProgress.h"
#include "state/ImportedTable.h"
#include "state/Settings.h"
#include "support/CancelPress.h"
#include "support/DesktopDisplay.h"
#include "support/ProgramSandbox.h"
#include "support/TemplateText.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <optional>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace import;
using platform::IsLoaded;
using platform::Load;
using testing_support::CancelBy;
using testing_support::SettleUntil;

namespace {

// Every look of the read at its watch takes a while: a read of a modest
// file then takes seconds, long enough to be cancelled half-way. The looks
// are counted, to press at a given point of the read.
std::atomic<int> lookMs = 0;
std::atomic<int> looks = 0;
void slowLook() {
    ++looks;
    std::this_thread::sleep_for(std::chrono::milliseconds(lookMs.load()));
}

// The same for the chart's fill of a reopened project, after the read.
std::atomic<int> fillLookMs = 0;
std::atomic<int> fillLooks = 0;
void slowFillLook() {
    ++fillLooks;
    std::this_thread::sleep_for(std::chrono::milliseconds(fillLookMs.load()));
}

// The looks an uncancelled read of a file takes at its watch.
class LookCount : public import::CsvReadWatch {
public:
    bool Stopped() const override {
        ++count;
        return false;
    }
    mutable std::atomic<int> count = 0;
};

// A file of records "North,1" / "South,2" of about `bytes`; with
// `shortNames`, "N,1" / "S,2": as many records again in the same bytes.
QByteArray records(qsizetype bytes, bool shortNames = false) {
    QByteArray text = "Region,Sales\r\n";
    text.reserve(bytes + 32);
    const QByteArray pair = shortNames ? "N,1\r\nS,2\r\n" : "North,1\r\nSouth,2\r\n";
    while (text.size() < bytes) text += pair;
    return text;
}

}  // namespace

class CsvCancelOnDesktop : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        ZV_NEEDS_SERVICES_DISPLAY();
        shell::StartProgram(QString());
        import::SetCsvReadLookStep(&slowLook);
        lookMs = 150;
        graph::SetChartFillLookStep(&slowFillLook);
    }
    void TearDown() override {
        import::SetCsvReadLookStep(nullptr);
        graph::SetChartFillLookStep(nullptr);
        ProgramSandbox::TearDown();
    }

    // The start screen's CSV command on `path`: the delimiter prompt up,
    // shown by the window system, with the keyboard focus.
    frmDelimeter& promptFor(const QString& path) {
        dialogs.fileAnswers.push_back(path);
        platform::CommonDialog dialog;
        CsvCommand(dialog);
        frmDelimeter& prompt = Load<frmDelimeter>(false);
        EXPECT_TRUE(SettleUntil([&prompt] {
            return prompt.isVisible() && prompt.window()->windowHandle() &&
                   prompt.window()->windowHandle()->isExposed() && QApplication::focusWidget() == prompt.txtDelimeter;
        }, 10000)) << "the delimiter prompt has the focus";
        testing_support::Settle(300);
        return prompt;
    }

    // Enter in the prompt, typed on the keyboard: the read begins behind the
    // please-wait window, and `cancel` presses its Cancel; waits until the
    // read gave control back.
    void readFromPrompt(frmDelimeter& prompt, const testing_support::CancelPress& cancel) {
        testing_support::PressKey(prompt, Qt::Key_Return);
        ASSERT_TRUE(SettleUntil([&cancel] { return cancel.PressToControlMs() >= 0; }, 30000))
            << "Cancel reached the please-wait window";
    }

    // A project plotting the table's Region against Sales, as 2D bars or
    // as a pie.
    QString projectOn(const QString& table, int graphType = kBars) {
        return WriteFile("project.ztv", testing_support::TemplateText(
                                            QStringList{"Filename:" + table, "Provider:CSV", "Delimiter:,"} +
                                            testing_support::PlottedLines("Region", {"Sales"}, graphType)));
    }
    static constexpr int kBars = 1;
    static constexpr int kPie = 14;

    // The project reopened over the main window; returns once the replay
    // has ended, `cancel` having pressed.
    void reopen(const QString& project, const testing_support::CancelPress& cancel) {
        Load<shell::MDImain>(false).show();
        ASSERT_TRUE(shell::ReadProjectTemplate(project));
        shell::ReplayTemplate();
        ASSERT_TRUE(cancel.Pressed()) << "the please-wait window was up with its Cancel";
    }

    // After a cancelled reopening: the start screen, with nothing stored.
    void expectBackAtTheStartScreen() {
        EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible()) << "back to the start screen";
        EXPECT_EQ(state::Store().PairCount(), 0);
    }

    // After a cancelled read: nothing of it kept, and no message.
    void expectNothingKept() {
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        EXPECT_EQ(state::ImportedTable().RowCount(), 0);
        EXPECT_EQ(state::ImportedTable().ColumnCount(), 0);
        EXPECT_FALSE(IsLoaded<frmImportShow>() && Load<frmImportShow>(false).isVisible());
        EXPECT_FALSE(IsLoaded<shell::frmProgress>() && Load<shell::frmProgress>(false).isVisible());
        EXPECT_EQ(platform::AbandonedWorkRunning(), 0);
    }
};

// From the delimiter prompt and from a reopened project, Cancel pressed
// with the pointer and with Escape gives control back within a second and
// keeps nothing: the prompt comes back for another try, a reopened project
// goes back to the start screen.
TEST_F(CsvCancelOnDesktop, CancelByPointerOrEscapeStopsTheReadAndKeepsNothing) {
    const QString table = WriteFile("large.csv", records(32 << 20));
    struct Case {
        bool reopened;
        CancelBy by;
    };
    for (const Case& c : {Case{false, CancelBy::Pointer}, Case{false, CancelBy::Escape},
                          Case{true, CancelBy::Pointer}, Case{true, CancelBy::Escape}}) {
        SCOPED_TRACE(std::string(c.reopened ? "reopened project" : "delimiter prompt") +
                     (c.by == CancelBy::Pointer ? ", pointer" : ", Escape"));
        dialogs.messages.clear();
        testing_support::CancelPress cancel(1, c.by);
        if (c.reopened) {
            ASSERT_NO_FATAL_FAILURE(reopen(projectOn(table), cancel));
        } else {
            frmDelimeter& prompt = promptFor(table);
            readFromPrompt(prompt, cancel);
        }
        EXPECT_GE(cancel.PressToControlMs(), 0) << "Cancel reached the please-wait window";
        EXPECT_LT(cancel.PressToControlMs(), 1000);
        testing_support::Settle(100);
        expectNothingKept();
        if (c.reopened) {
            expectBackAtTheStartScreen();
        } else {
            frmDelimeter& prompt = Load<frmDelimeter>(false);
            EXPECT_TRUE(prompt.isVisible()) << "the prompt again, for another try";
            EXPECT_FALSE(state::Store().lstRef.contains(QStringLiteral("Delimiter")));
            platform::Unload<frmDelimeter>();
        }
        state::ClearSettings();
    }
}

// Presses the Cancel of `cancel` from the program's own steps on the
// window thread, as a user's press that comes while the program is busy
// there: when the read's records become the project's table (between the
// read and the chart's fill), or when the designer is shown (while it is
// laid out, after the fill).
class PressAtAStep : public QObject {
public:
    enum Step { TableArrives, DesignerShown };
    PressAtAStep(Step step, testing_support::CancelPress& cancel) : step_(step), cancel_(cancel) {
        if (step == TableArrives)
            connect(&state::ImportedTable(), &QAbstractItemModel::modelReset, this, [this] {
                if (state::ImportedTable().RowCount() > 0) cancel_.PressNow();
            });
        else
            qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == platform::FormRegistry::Instance().Find("frmGraph"))
            cancel_.PressNow();
        return false;
    }

private:
    Step step_;
    testing_support::CancelPress& cancel_;
};

// On a reopened project every phase hears Cancel: pressed early in the
// read, half-way, late, as the records arrive between the read and the
// chart's fill, while the chart fills (a pie's too), and while the
// designer is laid out, it gives control back within a second, at the
// start screen, and the memory the reopening took is given back: the
// process's, not only the chart's. The main window's close box while a pie
// fills is a Cancel too, and never comes back afterwards as a question.
TEST_F(CsvCancelOnDesktop, OnAReopenedProjectCancelInEveryPhaseGivesControlAndMemoryBack) {
    // Ten million records: the table's rows and the chart's columns each
    // take more than the memory a Cancel may leave behind.
    const QString table = WriteFile("large.csv", records(48 << 20, true));
    int readLooks = 0;
    {
        LookCount count;
        ASSERT_EQ(ReadCsvFile(table, QStringLiteral(","), &count).status, CsvReadStatus::Ok);
        readLooks = count.count;
    }
    ASSERT_GT(readLooks, 100);
    // The memory before the first reopening: what one case kept would
    // otherwise count as the next case's "before" and hide what that case
    // keeps as well.
    const qint64 atStart = testing_support::ResidentBytes();
    enum When { ReadLooks, TableArrives, FillLooks, DesignerShown };
    struct Case {
        const char* phase;
        int graphType;
        CancelBy by;
        When when;
        int looks;  // the read's or the fill's looks before the press
    };
    // Half-way through the fill of the ten million rows (a look a turn of
    // 8,192 rows): what the fill wrote by then takes more memory than a
    // Cancel may leave, so a fill that kept its columns is seen.
    const int halfFill = 600;
    for (const Case& c : {Case{"early in the read", kBars, CancelBy::Pointer, ReadLooks, 1},
                          Case{"half-way through the read", kBars, CancelBy::Pointer, ReadLooks, readLooks / 2},
                          Case{"late in the read", kBars, CancelBy::Pointer, ReadLooks, readLooks * 3 / 4},
                          Case{"as the records arrive, before the fill", kBars, CancelBy::Pointer, TableArrives, 0},
                          Case{"while the chart fills", kBars, CancelBy::Pointer, FillLooks, halfFill},
                          Case{"while the designer is laid out", kBars, CancelBy::Pointer, DesignerShown, 0},
                          Case{"while the pie fills", kPie, CancelBy::Pointer, FillLooks, halfFill},
                          Case{"while the pie fills, the close box", kPie, CancelBy::CloseBox, FillLooks, halfFill},
                          Case{"while the pie is laid out", kPie, CancelBy::Escape, DesignerShown, 0}}) {
        SCOPED_TRACE(c.phase);
        dialogs.messages.clear();
        testing_support::Settle(100);
        looks = 0;
        fillLooks = 0;
        // The read and the fill take their time only where the press is to
        // find them.
        lookMs = c.when == ReadLooks ? 40 : 0;
        fillLookMs = c.when == FillLooks ? 10 : 0;
        const QString project = projectOn(table, c.graphType);
        const qint64 before = std::min(testing_support::ResidentBytes(), atStart);
        qint64 pressToControl = -1;
        {
            testing_support::CancelPress cancel(1, c.by);
            const When when = c.when;
            const int pressLooks = c.looks;
            cancel.PressWhen([when, pressLooks] {
                return (when == ReadLooks && looks >= pressLooks) || (when == FillLooks && fillLooks >= pressLooks);
            });
            std::optional<PressAtAStep> atStep;
            if (when == TableArrives || when == DesignerShown)
                atStep.emplace(when == TableArrives ? PressAtAStep::TableArrives : PressAtAStep::DesignerShown,
                               cancel);
            ASSERT_NO_FATAL_FAILURE(reopen(project, cancel));
            pressToControl = cancel.MsSincePress();
        }
        testing_support::Settle(100);
        const qint64 after = testing_support::ResidentBytes();
        RecordProperty(std::string(c.phase) + " press_to_control_ms", int(pressToControl));
        RecordProperty(std::string(c.phase) + " resident_kept_mb", int((after - before) >> 20));
        EXPECT_GE(pressToControl, 0);
        EXPECT_LT(pressToControl, 1000);
        EXPECT_LT(after, before + (64 << 20))
            << "resident " << (after >> 20) << " MB once control came back, " << (before >> 20) << " MB before";
        expectNothingKept();
        EXPECT_FALSE(IsLoaded<graph::frmGraph>() && Load<graph::frmGraph>(false).isVisible()) << "no designer";
        expectBackAtTheStartScreen();
    }
}

// A read cancelled half-way has given its memory back by the time control
// comes back: a second import started at once does not come on top of it.
TEST_F(CsvCancelOnDesktop, ACancelledReadHasGivenItsMemoryBackWhenControlComesBack) {
    const QString table = WriteFile("large.csv", records(128 << 20));
    lookMs = 4;
    const qint64 before = testing_support::ResidentBytes();
    testing_support::CancelPress cancel(1, CancelBy::Pointer);
    cancel.PressWhen([before] { return testing_support::ResidentBytes() > before + (96 << 20); });
    frmDelimeter& prompt = promptFor(table);
    qint64 afterwards = 0;
    cancel.OnControlBack([&afterwards] { afterwards = testing_support::ResidentBytes(); });
    readFromPrompt(prompt, cancel);
    ASSERT_TRUE(cancel.Pressed());
    EXPECT_GT(cancel.ResidentBeforePress(), before + (96 << 20)) << "the read held its memory when cancelled";
    EXPECT_LT(cancel.PressToControlMs(), 1000);
    RecordProperty("resident_before_mb", int(before >> 20));
    RecordProperty("resident_at_press_mb", int(cancel.ResidentBeforePress() >> 20));
    RecordProperty("resident_at_control_mb", int(afterwards >> 20));
    RecordProperty("press_to_control_ms", int(cancel.PressToControlMs()));
    EXPECT_LT(afterwards, before + (48 << 20))
        << "resident " << (afterwards >> 20) << " MB when control came back, " << (before >> 20) << " MB before";
    expectNothingKept();
}

// The please-wait window destroyed by another program while the file is
// read (XDestroyWindow on it) is a Cancel: control comes back within a
// second, nothing of the read is kept, and the program answers the keyboard
// again, from the delimiter prompt and from a reopened project alike.
TEST_F(CsvCancelOnDesktop, ThePleaseWaitWindowDestroyedFromOutsideCancelsTheRead) {
    const QString table = WriteFile("large.csv", records(32 << 20));
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened project" : "delimiter prompt");
        dialogs.messages.clear();
        testing_support::CancelPress cancel(1, CancelBy::WindowDestroyed);
        if (reopened) {
            ASSERT_NO_FATAL_FAILURE(reopen(projectOn(table), cancel));
        } else {
            frmDelimeter& prompt = promptFor(table);
            readFromPrompt(prompt, cancel);
        }
        EXPECT_GE(cancel.PressToControlMs(), 0) << "the window's loss reached the program";
        EXPECT_LT(cancel.PressToControlMs(), 1000);
        testing_support::Settle(300);
        expectNothingKept();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no window keeps the input from the others";
        if (reopened) {
            expectBackAtTheStartScreen();
        } else {
            // The prompt takes a key typed on the keyboard.
            frmDelimeter& prompt = Load<frmDelimeter>(false);
            ASSERT_TRUE(prompt.isVisible()) << "the prompt again, for another try";
            prompt.txtDelimeter->clear();
            testing_support::TypeText(*prompt.txtDelimeter, QStringLiteral(";"));
            EXPECT_EQ(prompt.txtDelimeter->text(), QStringLiteral(";")) << "the key was answered";
            platform::Unload<frmDelimeter>();
        }
        state::ClearSettings();
    }
}

// While the file is read, the main window's close box is a Cancel: the read
// stops, nothing is kept, and the program stays.
TEST_F(CsvCancelOnDesktop, TheMainWindowsCloseBoxCancelsTheRead) {
    const QString table = WriteFile("large.csv", records(32 << 20));
    shell::MDImain& main = Load<shell::MDImain>(false);
    main.show();
    ASSERT_TRUE(SettleUntil([&main] { return main.windowHandle() && main.windowHandle()->isExposed(); }, 10000));
    testing_support::CancelPress cancel(1, CancelBy::CloseBox);
    frmDelimeter& prompt = promptFor(table);
    readFromPrompt(prompt, cancel);
    EXPECT_LT(cancel.PressToControlMs(), 1000);
    testing_support::Settle(300);
    expectNothingKept();
    EXPECT_TRUE(IsLoaded<shell::MDImain>() && main.isVisible()) << "the program stays";
    EXPECT_TRUE(prompt.isVisible());
}
