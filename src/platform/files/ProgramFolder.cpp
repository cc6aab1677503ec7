/*
 * Builds the program's paths on a folder looked up at each call, so an override applies from the
 * next call on.
 */
#include "platform/files/ProgramFolder.h"

#include <QCoreApplication>

namespace platform {

namespace {
QString& overrideFolder() {
    static QString folder;
    return folder;
}
}  // namespace

QString ProgramFolder() {
    if (!overrideFolder().isEmpty()) return overrideFolder();
    // Qt needs the application object to exist by now.
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder) { overrideFolder() = folder; }

QString ProgramPath(const QString& relative) { return ProgramFolder() + QLatin1Char('/') + relative; }

}  // namespace platform
