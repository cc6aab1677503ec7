#pragma once
// What the picture targets share: an application of the given kind on the
// offscreen platform, and pictures held to 16 MB. A few bytes may honestly
// describe a picture of tens of millions of pixels, and decoding one under
// the fuzzer's instrumentation takes seconds without reaching new code.
#include "platform/picture/PictureReading.h"

#include <QByteArray>

template <typename Application>
void StartPictureFuzzing(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static Application app(*argc, *argv);
    platform::SetPictureBytesLimit(qint64(16) << 20);
}
