#pragma once
#include "platform/dialogs/DialogService.h"

namespace platform {

// A common dialog control: its settings and the file name it keeps between
// uses. Showing it goes through the dialog service.
class CommonDialog {
public:
    enum Flags : int {
        cdlOFNReadOnly = 0x1, cdlOFNOverwritePrompt = 0x2, cdlOFNHideReadOnly = 0x4,
        cdlOFNPathMustExist = 0x800, cdlOFNFileMustExist = 0x1000,
    };

    QString DialogTitle;
    QString Filter;
    // The filter proposed; after an accepted dialog, the one chosen.
    int FilterIndex = 1;
    QString FileName;
    QString InitDir;
    int Flags = 0;
    bool CancelError = false;
    // Added to a chosen name that has no extension of its own ("pdf").
    QString DefaultExt;

    // On cancel: throws VbError 32755 when CancelError is set, else leaves
    // FileName empty. On success FileName holds the chosen path.
    void ShowOpen();
    void ShowSave();

private:
    void show(FileRequest::Kind kind);
};

}  // namespace platform
