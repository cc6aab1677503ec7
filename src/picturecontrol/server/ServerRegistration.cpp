/*
 * Writes the control's registration as Key=Value lines in one UTF-8 text file and removes it
 * again; both operations take the path from RecordPath, so they meet at the same file.
 */
#include "picturecontrol/server/ServerRegistration.h"

#include "platform/component/LumivexTypeLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace lumivex::registration {

namespace typelib = component::lumivex;

QString RecordPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Lumivex/LumivexCtl.registration");
}

bool Register(const QString& libraryPath) {
    const QString path = RecordPath();
    // QSaveFile does not create folders, so the folder has to exist before open.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // The three strings go into one arg call, which replaces in a single pass, so a library path
    // that contains %1 is kept as it is.
    const QString text =
        QStringLiteral("ClassId=%1\nProgId=%2\nControl=True\nInprocServer=%3\nThreadingModel=Apartment\n")
            .arg(typelib::kClassId.ToString(), QString::fromLatin1(typelib::kProgId), libraryPath) +
        QStringLiteral("TypeLibrary=%1\nTypeLibraryVersion=%2.%3\n")
            .arg(typelib::kTypeLibraryId.ToString())
            .arg(typelib::kTypeLibraryMajor)
            .arg(typelib::kTypeLibraryMinor) +
        QStringLiteral("DispatchInterface=%1\nEventInterface=%2\nVersion=%3\n")
            .arg(typelib::kDispatchId.ToString(), typelib::kEventsId.ToString(),
                 QString::fromLatin1(typelib::kFileVersion));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    // A failed write also makes commit return false, so the write needs no check of its own; an
    // older record then stays.
    return file.commit();
}

bool Unregister() {
    const QString path = RecordPath();
    return !QFile::exists(path) || QFile::remove(path);
}

}  // namespace lumivex::registration
