#pragma once
#include "platform/dialogs/DialogService.h"

#include <QFileDialog>
#include <optional>

namespace platform {

// Sets a file dialog up as the request asks: mode, overwrite prompt,
// proposed filter and name.
void PrepareFileDialog(QFileDialog& dialog, const FileRequest& request);

// Shows a request that carries a hook on Qt's own file dialog (never the
// desktop's, whose insides a hook cannot reach), modal over the request's
// owner, and tells the hook what happens in it: set up, a new current item
// in the file list, another folder entered, another file type chosen, and
// the close. The chosen path, or nothing when cancelled.
std::optional<QString> RunHookedFileDialog(const FileRequest& request);

}  // namespace platform
