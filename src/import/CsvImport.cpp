#include "import/CsvImport.h"

#include "import/CsvReader.h"
#include "import/ImportStops.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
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

void tell(const FailureTexts& texts) {
    const FailureText& t = state::gOpeningProject ? texts.replay : texts.normal;
    platform::MsgBox(QString::fromUtf8(t.message), platform::vbCritical, QString::fromUtf8(t.title));
}

// Only the message is on the screen while the user reads it.
void hideStepWindows() {
    if (platform::IsLoaded<frmImportShow>()) platform::Load<frmImportShow>().Hide();
    if (platform::IsLoaded<frmDelimeter>()) platform::Load<frmDelimeter>().Hide();
}

// The reader's failure in its message.
void tellFailure(CsvReadStatus status, const QString& path) {
    switch (status) {
    case CsvReadStatus::Empty: tell(kEmpty); break;
    case CsvReadStatus::NoDelimiter: tell(kNoDelimiter); break;
    case CsvReadStatus::BadRecord: tell(kBadRecord); break;
    case CsvReadStatus::TooManyColumns:
        platform::MsgBox(QStringLiteral("The file has more than %1 columns: files of up to %1 columns can be read.")
                             .arg(kCsvColumnLimit),
                         platform::vbCritical,
                         QString::fromUtf8(state::gOpeningProject ? "Import Error!" : "CSV File Read Error"));
        break;
    default:
        platform::MsgBox(QStringLiteral("Error occured in opening File ") + path, platform::vbCritical,
                         QString::fromUtf8(state::gOpeningProject ? "Import Error!" : "CSV File Read Error"));
        break;
    }
}

// Interactive ends where the user cannot go on with this file.
void backToStart() {
    platform::Unload<frmImportShow>();
    state::Host().ReturnToStartScreen();
    platform::Unload<frmDelimeter>();
}

}  // namespace

void AbortTemplateImport() {
    state::Host().ReturnToStartScreen();
    platform::Unload<frmImportShow>();
    state::gSkipQuitPrompt = true;
    state::Host().Close(state::StepWindow::Designer);
    state::Host().Close(state::StepWindow::ColumnChooser);
}

bool ImportCsvFile(const QString& path, const QString& delimiter) {
    auto& view = platform::Load<frmImportShow>();
    // Rows stay in file order, and nothing of an earlier import is kept.
    view.Records().SetSorted(false);
    view.Records().Clear();

    CsvReadStatus status = CsvReadStatus::Unreadable;
    try {
        CsvReadResult result = ReadCsvFile(path, delimiter);
        status = result.status;
        if (status == CsvReadStatus::Ok) {
            view.Records().Assign(std::move(result.table));
            return true;
        }
        hideStepWindows();
        tellFailure(status, path);
    } catch (const std::bad_alloc&) {
        view.Records().Clear();
        hideStepWindows();
        TellImportStop(platform::OutOfMemoryError());
    }
    if (state::gOpeningProject) {
        AbortTemplateImport();
    } else if (status == CsvReadStatus::NoDelimiter) {
        // Another try at the delimiter, with the text as typed.
        state::Host().ShowCentered(platform::Load<frmDelimeter>(false));
    } else {
        backToStart();
    }
    return false;
}

}  // namespace import
