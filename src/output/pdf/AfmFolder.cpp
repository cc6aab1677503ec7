/*
 * Lists a folder's metric files as font names with absolute paths, in a fixed order. An empty
 * folder name is turned away first, because QDir would take it for the current directory.
 */
#include "output/pdf/AfmFolder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace output::pdf {

QList<AfmFile> ListAfmFolder(const QString& folder) {
    static const QString kSuffix = QStringLiteral(".afm");
    QList<AfmFile> files;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return files;
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString name = entry.fileName();
        // A file named just ".afm" is skipped, as its font name would be empty.
        if (name.size() <= kSuffix.size() || !name.endsWith(kSuffix, Qt::CaseInsensitive)) continue;
        files.append({name.left(name.size() - kSuffix.size()), entry.absoluteFilePath()});
    }
    std::sort(files.begin(), files.end(), [](const AfmFile& a, const AfmFile& b) {
        const int folded = a.fontName.compare(b.fontName, Qt::CaseInsensitive);
        // Names that differ only in case still get a definite order.
        return folded != 0 ? folded < 0 : a.fontName < b.fontName;
    });
    return files;
}

}  // namespace output::pdf
