#pragma once
#include "platform/picture/PictureReading.h"

class QIODevice;

namespace platform {

// The JPEG on the device (from where it stands) decoded by libjpeg as Qt's
// own reader decodes it: a grey picture into 8-bit grey, any other into
// 32-bit RGB (CMYK as Adobe writes it, inverted). Refused as too large by
// the size its frame header gives, before the pixels' memory is taken.
// libjpeg's progress monitor looks at the watch at every row of blocks of
// every scan and of the output: once it says stop, the decode is left
// through libjpeg's error exit, everything libjpeg took given back, and
// the read ends Cancelled. `scans` and `format` are left to the caller.
PictureRead DecodeJpeg(QIODevice& device, const PictureWatch& stopped);

}  // namespace platform
