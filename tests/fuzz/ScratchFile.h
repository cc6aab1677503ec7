#pragma once
// The fuzz input as a file, for the loaders that take a path: one scratch
// file, written again for every input.
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

inline QString ScratchFile(const unsigned char* data, std::size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}
