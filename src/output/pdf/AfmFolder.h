#pragma once
#include <QList>
#include <QString>

// The font metric files of a folder: the writer offers one font per file,
// named by the file's base name, and numbers the fonts in this order.
namespace output::pdf {

struct AfmFile {
    QString fontName;  // the file name less ".afm"
    QString path;
};

// The folder's files whose names end in ".afm" (in any case), sorted by font
// name (case-insensitively, then exactly). Empty for a missing folder.
QList<AfmFile> ListAfmFolder(const QString& folder);

}  // namespace output::pdf
