#pragma once
#include <QImage>

namespace platform {

// A new image whose pixels are left for the caller to write (not cleared).
// From a megabyte on, where whole huge pages waste little of their room, its
// pixels come in huge pages straight from the system (MapHugePages): a
// page-sized picture that is filled at once then costs a couple of page
// faults instead of a thousand, each dear on a virtual machine. Other
// images, or where the system gives no such memory, are ordinary QImages. Either way the image behaves as any other:
// copies of it share or detach as QImage's do.
QImage NewImage(QSize size, QImage::Format format);

}  // namespace platform
