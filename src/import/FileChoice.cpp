/*
 * Shows the open dialog and folds a cancel and an empty file name into one empty result, so
 * callers test once.
 */
#include "import/FileChoice.h"

#include "platform/dialogs/CommonDialog.h"
#include "platform/runtime/VbError.h"

namespace import {

std::optional<QString> AskForFile(platform::CommonDialog& dialog, const QString& filter) {
    dialog.CancelError = true;
    dialog.Filter = filter;
    try {
        dialog.ShowOpen();
    } catch (const platform::VbError& e) {
        // Other dialog errors go on to the caller's handler.
        if (e.Number() == platform::kErrCancel) return std::nullopt;
        throw;
    }
    if (dialog.FileName.isEmpty()) return std::nullopt;
    return dialog.FileName;
}

}  // namespace import
