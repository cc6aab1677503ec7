/*
 * Asks the dynamic loader which file holds LibraryFilePath's own code and makes that name
 * absolute; a failed lookup gives an empty path and folder.
 */
#include "picturecontrol/LibraryFile.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace lumivex {

QString LibraryFilePath() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&LibraryFilePath), &info) || !info.dli_fname) return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

QString LibraryFolder() {
    const QString file = LibraryFilePath();
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

}  // namespace lumivex
