#pragma once
#include <QString>

namespace bench {

// Writes the chart page through the dithers (and, once they exist, every
// filter) as PNG files into the folder, for a person to look at beside
// ImageMagick's results. Answers whether every file was written.
bool WriteGallery(const QString& folder);

}  // namespace bench
