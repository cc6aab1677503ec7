#include "import/CsvImport.h"

#include "import/CsvReader.h"
#include "import/ImportStops.h"
#include "platform/dialogs/DialogService.h"
#include "platform/runtime/WaitingWork.h"
#include "state/Globals.h"
#include "state/StepHost.h"

#include <atomic>
#include <malloc.h>
#include <new>
#include <optional>

namespace import {

namespace {

struct FailureText {
    const char* message;
    const char* title;
};

// What the user reads, interactively and while a template is replayed.
struct FailureTexts {
    FailureText normal;
    FailureText replay;
};

constexpr FailureTexts kEmpty{{"No Data, Error Reading File!!", "CSV File Read Error"},
                              {"No Data, Error Reading CSV File!!,Can't Import", "Import Error!!"}};
constexpr FailureTexts kNoDelimiter{{"Invalid Delimeter Please Check File!!", "CSV File Read Error"},
                                    {"Invalid Delimeter, Can't Import", "Import Error!"}};
constexpr FailureTexts kBadRecord{{"Invalid Data or Data is not in required Format", "CSV File Read Error"},
                                  {"CSV Data is not in required Format, Can't Import", "Import Error!"}};

void tell(const FailureTexts& texts, ImportRun run) {
    const FailureText& t = run == ImportRun::TemplateReplay ? texts.replay : texts.normal;
    platform::MsgBox(QString::fromUtf8(t.message), platform::vbCritical, QString::fromUtf8(t.title));
}

// Only the message is on the screen while the user reads it.
void hideStepWindows() {
    state::Host().Hide(state::StepWindow::DataView);
    state::Host().Hide(state::StepWindow::DelimiterPrompt);
}

// A message under the read's own title.
void tellUnderReadTitle(const QString& message, ImportRun run) {
    platform::MsgBox(message, platform::vbCritical,
                     QString::fromUtf8(run == ImportRun::TemplateReplay ? "Import Error!" : "CSV File Read Error"));
}

// The reader's failure in its message.
void tellFailure(CsvReadStatus status, const QString& path, ImportRun run) {
    switch (status) {
    case CsvReadStatus::Empty: tell(kEmpty, run); break;
    case CsvReadStatus::NoDelimiter: tell(kNoDelimiter, run); break;
    case CsvReadStatus::BadRecord: tell(kBadRecord, run); break;
    case CsvReadStatus::TooManyColumns:
        tellUnderReadTitle(QStringLiteral("The file has more than %1 columns: files of up to %1 columns can be read.")
                      .arg(kCsvColumnLimit),
                  run);
        break;
    case CsvReadStatus::TooManyRecords:
        tellUnderReadTitle(QStringLiteral("The file has more than %1 records: files of up to %1 records can be read.")
                      .arg(platform::data::RecordLimit()),
                  run);
        break;
    default:
        tellUnderReadTitle(QStringLiteral("Error occured in opening File ") + path, run);
        break;
    }
}

std::atomic<void (*)()> lookStep = nullptr;
std::atomic<void (*)(CsvReadPhase)> phaseStep = nullptr;

// The read's watch: the please-wait window's Cancel, as the work's cancel
// hook passes it on.
class CancelWatch : public CsvReadWatch {
public:
    bool Stopped() const override {
        if (void (*const step)() = lookStep.load(std::memory_order_relaxed)) step();
        return cancelled.load(std::memory_order_relaxed);
    }
    void Entering(CsvReadPhase phase) const override {
        if (void (*const step)(CsvReadPhase) = phaseStep.load(std::memory_order_relaxed)) step(phase);
    }
    std::atomic<bool> cancelled = false;
};

// The file read on a thread of its own behind the please-wait window, whose
// Cancel stops it; nothing when it was cancelled. Control comes back only
// once the read has ended and given its memory back, so that nothing of a
// cancelled read is left beside the next step's (a second import started
// at once): the read looks at the watch often enough to end soon after
// Cancel.
std::optional<CsvReadResult> readBehindPleaseWait(const QString& path, const QString& delimiter) {
    CancelWatch watch;
    CsvReadResult result;
    platform::WaitFor([&] {
        const platform::CancelHook hook([&watch] { watch.cancelled = true; });
        result = ReadCsvFile(path, delimiter, &watch);
        // The read's scratch memory was taken on this thread's own heap,
        // which later work on the window thread cannot reuse: give back what
        // the read no longer holds, or the next step's memory comes on top.
        malloc_trim(0);
    });
    if (result.status == CsvReadStatus::Cancelled || watch.cancelled) return std::nullopt;
    return result;
}

// A read past the machine's memory: no rows, and the user told.
CsvReadStatus outOfMemory(const platform::VbError& failure) {
    state::Host().ShowImportedTable(state::RecordTable());
    hideStepWindows();
    TellImportStop(failure);
    return CsvReadStatus::Unreadable;
}

}  // namespace

void SetCsvReadLookStep(void (*step)()) { lookStep = step; }

void SetCsvReadPhaseStep(void (*step)(CsvReadPhase)) { phaseStep = step; }

void AbortTemplateImport() {
    state::Host().ReturnToStartScreen();
    state::Host().Close(state::StepWindow::DataView);
    state::Host().Close(state::StepWindow::Designer);
    state::Host().Close(state::StepWindow::ColumnChooser);
}

CsvReadStatus ImportCsvFile(const QString& path, const QString& delimiter, ImportRun run) {
    try {
        std::optional<CsvReadResult> read = readBehindPleaseWait(path, delimiter);
        if (!read) return CsvReadStatus::Cancelled;
        CsvReadResult& result = *read;
        const CsvReadStatus status = result.status;
        // Only a file read whole is kept; any other read leaves no rows.
        state::Host().ShowImportedTable(status == CsvReadStatus::Ok ? std::move(result.table) : state::RecordTable());
        if (status == CsvReadStatus::Ok) return status;
        hideStepWindows();
        tellFailure(status, path, run);
        return status;
    } catch (const platform::VbError& failure) {
        if (failure.Number() != platform::kErrOutOfMemory) throw;
        return outOfMemory(failure);
    } catch (const std::bad_alloc&) {
        return outOfMemory(platform::OutOfMemoryError());
    }
}

}  // namespace import
