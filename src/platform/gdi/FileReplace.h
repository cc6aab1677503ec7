#pragma once
#include <QSaveFile>
#include <QString>
#include <functional>

namespace platform::gdi {

// Writes a file the safe way: `write` fills a new file beside the target
// (through the QSaveFile, or through a duplicate of its descriptor that it
// closes itself), and only when it answers true is that file renamed over
// the target. Any failure leaves the target as it was and removes the
// partly written file. Answers whether the target now holds the new file.
bool ReplaceFile(const QString& path, const std::function<bool(QSaveFile& file)>& write);

// A duplicate of the file's descriptor for a library that closes what it
// is given; -1 when there is none.
int DuplicateDescriptor(QSaveFile& file);

}  // namespace platform::gdi
