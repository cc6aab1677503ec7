/*
 * Copies the control's settings into one request for the dialog service and brings the answer back
 * into FileName, for opening and saving alike.
 */
#include "platform/dialogs/CommonDialog.h"

#include "platform/runtime/VbError.h"

#include <QFileInfo>

namespace platform {

void CommonDialog::ShowOpen() { show(FileRequest::Open); }
void CommonDialog::ShowSave() { show(FileRequest::Save); }

void CommonDialog::show(FileRequest::Kind kind) {
    FileRequest request;
    request.kind = kind;
    request.title = DialogTitle;
    request.filter = Filter;
    request.filterIndex = FilterIndex;
    request.fileName = FileName;
    request.initDir = InitDir;
    request.overwritePrompt = (Flags & cdlOFNOverwritePrompt) != 0;
    request.fileMustExist = (Flags & cdlOFNFileMustExist) != 0;
    request.defaultSuffix = DefaultExt;
    // The service writes here on acceptance, so a cancelled dialog keeps the old index.
    request.chosenFilter = &FilterIndex;
    const auto chosen = Dialogs().File(request);
    if (!chosen) {
        if (CancelError) throw VbError(kErrCancel, QStringLiteral("Cancel was selected."));
        FileName.clear();
        return;
    }
    FileName = *chosen;
    // "report" with "pdf" becomes "report.pdf", but "v1.2" stays, its "2" counting as an
    // extension.
    if (!DefaultExt.isEmpty() && !FileName.isEmpty() && QFileInfo(FileName).suffix().isEmpty())
        FileName += QLatin1Char('.') + DefaultExt;
}

}  // namespace platform
