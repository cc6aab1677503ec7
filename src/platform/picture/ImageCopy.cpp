/*
 * A null source empties the target; otherwise one check chooses between a single memcpy over the
 * target's present pixels and a new image, filled row by row and moved into the target once
 * complete.
 */
#include "platform/picture/ImageCopy.h"

#include "platform/picture/LargeImage.h"

#include <QColorSpace>
#include <algorithm>
#include <cstring>

namespace platform {

void CopyPixelsInto(const QImage& source, QImage& target) {
    if (source.isNull()) {
        target = QImage();
        return;
    }
    // Equal row lengths let one memcpy cover all the rows; an unshared target keeps bits() below
    // from detaching, which would allocate.
    const bool reusable = target.size() == source.size() && target.format() == source.format() &&
                          target.isDetached() && target.bytesPerLine() == source.bytesPerLine();
    if (!reusable) {
        // A fresh copy in the memory NewImage gives (huge pages for a large
        // one), with everything else QImage::copy keeps.
        QImage copy = NewImage(source.size(), source.format());
        if (copy.isNull()) {
            target = source.copy();
            return;
        }
        // Row lengths may differ, as when the source wraps outside memory with padded rows, so
        // each row copies only what both have room for.
        const auto rowBytes = static_cast<size_t>(std::min(copy.bytesPerLine(), source.bytesPerLine()));
        for (int y = 0; y < source.height(); ++y) std::memcpy(copy.scanLine(y), source.constScanLine(y), rowBytes);
        copy.setColorTable(source.colorTable());
        copy.setDotsPerMeterX(source.dotsPerMeterX());
        copy.setDotsPerMeterY(source.dotsPerMeterY());
        copy.setOffset(source.offset());
        copy.setDevicePixelRatio(source.devicePixelRatio());
        copy.setColorSpace(source.colorSpace());
        for (const QString& key : source.textKeys()) copy.setText(key, source.text(key));
        target = std::move(copy);
        return;
    }
    std::memcpy(target.bits(), source.constBits(), static_cast<size_t>(source.sizeInBytes()));
}

}  // namespace platform
