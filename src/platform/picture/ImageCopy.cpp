#include "platform/picture/ImageCopy.h"

#include <cstring>

namespace platform {

void CopyPixelsInto(const QImage& source, QImage& target) {
    if (source.isNull()) {
        target = QImage();
        return;
    }
    const bool reusable = target.size() == source.size() && target.format() == source.format() &&
                          target.isDetached() && target.bytesPerLine() == source.bytesPerLine();
    if (!reusable) {
        target = source.copy();
        return;
    }
    std::memcpy(target.bits(), source.constBits(), static_cast<size_t>(source.sizeInBytes()));
}

}  // namespace platform
