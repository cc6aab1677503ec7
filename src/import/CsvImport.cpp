#include "import/CsvImport.h"

#include "import/CsvReader.h"
#include "import/ImportStops.h"
#include "platform/dialogs/DialogService.h"
#include "state/Globals.h"
#include "state/StepHost.h"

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

// The reader's failure in its message.
void tellFailure(CsvReadStatus status, const QString& path, ImportRun run) {
    switch (status) {
    case CsvReadStatus::Empty: tell(kEmpty, run); break;
    case CsvReadStatus::NoDelimiter: tell(kNoDelimiter, run); break;
    case CsvReadStatus::BadRecord: tell(kBadRecord, run); break;
    default:
        platform::MsgBox(QStringLiteral("Error occured in opening File ") + path, platform::vbCritical,
                         QString::fromUtf8(run == ImportRun::TemplateReplay ? "Import Error!" : "CSV File Read Error"));
        break;
    }
}

}  // namespace

void AbortTemplateImport() {
    state::Host().ReturnToStartScreen();
    state::Host().Close(state::StepWindow::DataView);
    state::Host().Close(state::StepWindow::Designer);
    state::Host().Close(state::StepWindow::ColumnChooser);
}

CsvReadStatus ImportCsvFile(const QString& path, const QString& delimiter, ImportRun run) {
    try {
        CsvReadResult result = ReadCsvFile(path, delimiter);
        const CsvReadStatus status = result.status;
        // Only a file read whole is kept; any other read leaves no rows.
        state::Host().ShowImportedTable(status == CsvReadStatus::Ok ? std::move(result.table) : state::RecordTable());
        if (status == CsvReadStatus::Ok) return status;
        hideStepWindows();
        tellFailure(status, path, run);
        return status;
    } catch (const std::bad_alloc&) {
        state::Host().ShowImportedTable(state::RecordTable());
        hideStepWindows();
        TellImportStop(platform::OutOfMemoryError());
        return CsvReadStatus::Unreadable;
    }
}

}  // namespace import
