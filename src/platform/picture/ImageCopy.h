#pragma once
#include <QImage>

namespace platform {

// Copies the pixels of `source` into `target`. When the target already has
// the source's size and format and shares its pixels with nobody, the copy
// goes into the target's own memory and nothing is allocated; otherwise the
// target becomes a fresh deep copy.
void CopyPixelsInto(const QImage& source, QImage& target);

}  // namespace platform
