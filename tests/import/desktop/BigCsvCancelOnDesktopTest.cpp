// Cancel in every phase of the read of a file past 1 GiB, on a real window
// system: the pointer on the please-wait window's button and the Escape
// key through the X server (xdotool), from the delimiter prompt and on a
// reopened project. The files are made as the test runs and removed after.
#include "DelimiterPromptOnDesktop.h"
#include "import/CsvImport.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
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

#include <QFile>
#include <array>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace import;
using platform::IsLoaded;
using platform::Load;
using testing_support::CancelBy;
using testing_support::SettleUntil;

namespace {

constexpr qint64 kGiB = qint64{1} << 30;

// The phase the read is in, the phase a test presses in, and the looks at
// the Cancel the read has taken in that phase. Once it has taken
// `pressLooks` there (when the press goes out), each look there takes
// `slowLookMs`, so that the phase lasts until the press has come.
std::atomic<int> phaseNow = -1;
std::atomic<int> targetPhase = -1;
std::atomic<int> looksInTarget = 0;
std::atomic<int> pressLooks = 0;
std::atomic<int> slowLookMs = 0;
void onPhase(CsvReadPhase phase) {
    phaseNow = static_cast<int>(phase);
    if (phaseNow == targetPhase) looksInTarget = 0;
}
void onLook() {
    if (phaseNow != targetPhase) return;
    if (++looksInTarget >= pressLooks) std::this_thread::sleep_for(std::chrono::milliseconds(slowLookMs.load()));
}

// The looks an uncancelled read takes at its watch in each phase.
class LooksPerPhase : public CsvReadWatch {
public:
    bool Stopped() const override {
        if (const int phase = phase_; phase >= 0) ++looks[static_cast<size_t>(phase)];
        return false;
    }
    void Entering(CsvReadPhase phase) const override { phase_ = static_cast<int>(phase); }
    mutable std::array<std::atomic<int>, 5> looks{};

private:
    mutable std::atomic<int> phase_ = -1;
};

// A file of `head`, then `row` repeated to just past `bytes`, written a
// block at a time.
bool writeRepeated(const QString& path, const QByteArray& head, const QByteArray& row, qint64 bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(head) != head.size()) return false;
    QByteArray block;
    while (block.size() < (8 << 20)) block += row;
    for (qint64 written = head.size(); written < bytes; written += block.size())
        if (file.write(block) != block.size()) return false;
    return true;
}

const char* phaseName(int phase) {
    switch (static_cast<CsvReadPhase>(phase)) {
    case CsvReadPhase::Reading: return "reading";
    case CsvReadPhase::Census: return "census";
    case CsvReadPhase::Placing: return "placing";
    case CsvReadPhase::Scanning: return "scanning";
    case CsvReadPhase::Decoding: return "decoding";
    }
    return "none";
}

}  // namespace

class BigCsvCancelOnDesktop : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        ZV_NEEDS_SERVICES_DISPLAY();
        shell::StartProgram(QString());
        import::SetCsvReadPhaseStep(&onPhase);
        import::SetCsvReadLookStep(&onLook);
    }
    void TearDown() override {
        import::SetCsvReadPhaseStep(nullptr);
        import::SetCsvReadLookStep(nullptr);
        targetPhase = -1;
        for (const QString& file : made_) QFile::remove(file);
        ProgramSandbox::TearDown();
    }

    QString bigFile(const char* name, const QByteArray& head, const QByteArray& row, qint64 bytes) {
        const QString path = root.filePath(QString::fromLatin1(name));
        made_ << path;
        EXPECT_TRUE(writeRepeated(path, head, row, bytes)) << "no room for " << (bytes >> 20) << " MB in " << path.toStdString();
        return path;
    }

    // A project plotting the table's Region against Sales as 2D bars.
    QString projectOn(const QString& table) {
        return WriteFile("project.ztv", testing_support::TemplateText(
                                            QStringList{"Filename:" + table, "Provider:CSV", "Delimiter:,"} +
                                            testing_support::PlottedLines("Region", {"Sales"}, 1)));
    }

    // The read of `table` from the delimiter prompt, or of a project over
    // it reopened, `cancel` pressing; returns once control is back.
    void readWithCancel(const QString& table, bool reopened, testing_support::CancelPress& cancel) {
        if (reopened) {
            Load<shell::MDImain>(false).show();
            ASSERT_TRUE(shell::ReadProjectTemplate(projectOn(table)));
            shell::ReplayTemplate();
            return;
        }
        frmDelimeter& prompt = testing_support::OpenDelimiterPromptOn(dialogs, table);
        testing_support::PressKey(prompt, Qt::Key_Return);
        ASSERT_TRUE(SettleUntil([&cancel] { return cancel.PressToControlMs() >= 0; }, 120000))
            << "Cancel reached the please-wait window";
    }

    // Control back within a second of the press, in the phase pressed in,
    // the memory the read took given back, and nothing of it kept: the
    // prompt again, or the start screen.
    void expectCancelledIn(int phase, bool reopened, const testing_support::CancelPress& cancel, qint64 before,
                           int phaseAtControl) {
        EXPECT_TRUE(cancel.Pressed()) << "the please-wait window was up with its Cancel";
        EXPECT_EQ(phaseName(phaseAtControl), std::string(phaseName(phase))) << "the phase the Cancel was heard in";
        EXPECT_GE(cancel.PressToControlMs(), 0);
        EXPECT_LT(cancel.PressToControlMs(), 1000);
        testing_support::Settle(100);
        const qint64 after = testing_support::ResidentBytes();
        EXPECT_LT(after, before + (64 << 20))
            << "resident " << (after >> 20) << " MB once control came back, " << (before >> 20) << " MB before, "
            << (cancel.ResidentBeforePress() >> 20) << " MB at the press";
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        EXPECT_EQ(state::ImportedTable().RowCount(), 0);
        EXPECT_EQ(state::ImportedTable().ColumnCount(), 0);
        EXPECT_FALSE(IsLoaded<frmImportShow>() && Load<frmImportShow>(false).isVisible());
        EXPECT_FALSE(IsLoaded<shell::frmProgress>() && Load<shell::frmProgress>(false).isVisible());
        if (reopened) {
            EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible()) << "back to the start screen";
        } else {
            EXPECT_TRUE(Load<frmDelimeter>(false).isVisible()) << "the prompt again, for another try";
            platform::Unload<frmDelimeter>();
        }
        state::ClearSettings();
        dialogs.messages.clear();
    }

    // One read, Cancel pressed `by` once the read has looked at it
    // `looks` times in `phase`.
    void cancelIn(const QString& table, bool reopened, CsvReadPhase phase, int looks, CancelBy by) {
        targetPhase = static_cast<int>(phase);
        phaseNow = -1;
        looksInTarget = 0;
        pressLooks = looks;
        testing_support::Settle(100);
        const qint64 before = testing_support::ResidentBytes();
        int phaseAtControl = -1;
        {
            testing_support::CancelPress cancel(1, by);
            cancel.PressWhen([phase] { return phaseNow == static_cast<int>(phase) && looksInTarget >= pressLooks; });
            cancel.OnControlBack([&phaseAtControl] { phaseAtControl = phaseNow; });
            ASSERT_NO_FATAL_FAILURE(readWithCancel(table, reopened, cancel));
            RecordProperty(std::string(reopened ? "reopened " : "prompt ") + phaseName(static_cast<int>(phase)) +
                               " press_to_control_ms",
                           int(cancel.PressToControlMs()));
            expectCancelledIn(static_cast<int>(phase), reopened, cancel, before, phaseAtControl);
        }
        targetPhase = -1;
    }

private:
    QStringList made_;
};

// A file of plain records past 1 GiB, not all ASCII: the read goes through
// its pieces, the census of its text and the placing of its rows, and a
// pointer's Cancel in each of them, from the prompt and on a reopened
// project, gives control back within a second with the memory back.
TEST_F(BigCsvCancelOnDesktop, CancelInEveryPhaseOfAReadPastOneGiB) {
    const QByteArray row = "Z\xC3\xBCrich " + QByteArray(230, 'n') + ",12345\r\n";
    const QString table = bigFile("big.csv", "Region,Sales\r\n", row, kGiB + (48 << 20));
    // Each phase looks at the Cancel a thousand times and more (a look per
    // piece read or placed, per megabyte gone through on one thread): the
    // press comes three quarters into it.
    LooksPerPhase looks;
    ASSERT_EQ(ReadCsvFile(table, QStringLiteral(","), &looks).status, CsvReadStatus::Ok);
    slowLookMs = 5;
    for (const bool reopened : {false, true})
        for (const CsvReadPhase phase : {CsvReadPhase::Reading, CsvReadPhase::Census, CsvReadPhase::Placing}) {
            SCOPED_TRACE(std::string(reopened ? "reopened project, " : "delimiter prompt, ") +
                         phaseName(static_cast<int>(phase)));
            const int inPhase = looks.looks[static_cast<size_t>(phase)];
            ASSERT_GT(inPhase, 1000);
            ASSERT_NO_FATAL_FAILURE(cancelIn(table, reopened, phase, inPhase * 3 / 4, CancelBy::Pointer));
        }
}

// A reopened project whose file is one line of a gigabyte and more, then
// two short records: Escape pressed as the read comes to the line's end
// (its last megabytes, where the line becomes the first column's name)
// gives control back within a second with the memory back.
TEST_F(BigCsvCancelOnDesktop, EscapeAtTheEndOfALineOfAGigabyte) {
    const QString path = root.filePath(QStringLiteral("line.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block(8 << 20, 'a');
        for (qint64 written = 0; written < kGiB; written += block.size()) ASSERT_EQ(file.write(block), block.size());
        ASSERT_GT(file.write(",b\r\n1,2\r\n3,4\r\n"), 0);
    }
    slowLookMs = 0;
    // The line is gone through a megabyte between looks.
    ASSERT_NO_FATAL_FAILURE(cancelIn(path, true, CsvReadPhase::Scanning, int(kGiB >> 20) - 8, CancelBy::Escape));
    QFile::remove(path);
}
