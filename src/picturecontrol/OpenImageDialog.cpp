/*
 * Runs Qt's own file dialog for a request, after rewriting its filter text and working out where
 * to start.
 */
#include "picturecontrol/OpenImageDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace lumivex {

namespace {

// "description|pattern;pattern|..." as the Qt dialog takes it.
QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken in pairs, so a last description without a pattern is dropped:
    // "Images|*.bmp;*.jpg|All" gives just "Images (*.bmp *.jpg)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.trimmed());
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace

QString ShowOpenImageDialog(QWidget* parent, const component::FileDialogRequest& request) {
    // An absolute file name is kept as it is, since QDir::filePath then ignores the directory.
    const QString start =
        request.fileName.isEmpty() ? request.initDir : QDir(request.initDir).filePath(request.fileName);
    return QFileDialog::getOpenFileName(parent, request.title, start, QtFilter(request.filter));
}

}  // namespace lumivex
