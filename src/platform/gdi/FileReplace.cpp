#include "platform/gdi/FileReplace.h"

#include <unistd.h>

namespace platform::gdi {

bool ReplaceFile(const QString& path, const std::function<bool(QSaveFile& file)>& write) {
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    bool written = false;
    try {
        written = write(file);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!written) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

int DuplicateDescriptor(QSaveFile& file) {
    const int fd = file.handle();
    return fd < 0 ? -1 : ::dup(fd);
}

}  // namespace platform::gdi
