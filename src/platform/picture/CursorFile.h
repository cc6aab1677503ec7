#pragma once
#include <QCursor>
#include <QString>
#include <optional>

namespace platform {

// A mouse pointer from a Windows cursor file (.cur), with the hot spot the
// file gives; nothing when the file is missing or cannot be read.
std::optional<QCursor> LoadCursorFile(const QString& path);

}  // namespace platform
