/*
 * Looks a path up and, on a miss, reads and parses the file before storing anything, so an
 * exception leaves the map as it was.
 */
#include "output/pdf/FontMetricsCache.h"

#include "output/pdf/PdfErrors.h"

#include <QFile>
#include <QFileInfo>

namespace output::pdf {

const CharWidths& FontMetricsCache::Widths(const QString& path) {
    const auto cached = widths_.find(path);
    if (cached != widths_.end()) return cached->second;
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) throw PdfMetricFileMissing(path);
    const CharWidths table = ParseAfmWidths(file.readAll(), QFileInfo(path).fileName());
    // Later insertions may rehash the map, but references to its elements survive that.
    return widths_.emplace(path, table).first->second;
}

}  // namespace output::pdf
