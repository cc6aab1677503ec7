#pragma once
#include <QString>
#include <optional>

namespace platform {
class CommonDialog;
}

namespace import {

// Asks for a source file on the open dialog with only its filter and its
// cancel error set, so it keeps the file name of its last use. The chosen
// path, or nothing when the user cancelled.
std::optional<QString> AskForFile(platform::CommonDialog& dialog, const QString& filter);

}  // namespace import
