#pragma once
#include "output/pdf/AfmWidths.h"

#include <QHashFunctions>  // std::hash<QString>
#include <QString>
#include <unordered_map>

// Character widths by metric file, each file read once: measuring text with
// a font whose widths are cached reads no file.
namespace output::pdf {

class FontMetricsCache {
public:
    // The widths of the metric file at `path`; the reference stays valid as
    // long as the cache. Throws PdfMetricFileMissing when the file cannot be
    // read, PdfMetricFormatError when its metric lines are broken (nothing
    // is cached then).
    const CharWidths& Widths(const QString& path);

private:
    std::unordered_map<QString, CharWidths> widths_;
};

}  // namespace output::pdf
