#pragma once
#include <QImage>
#include <thread>

namespace platform {

// A new image whose pixels are left for the caller to write (not cleared).
// From a megabyte on, where whole huge pages waste little of their room, its
// pixels come in huge pages straight from the system (MapHugePages): a
// page-sized picture that is filled at once then costs a couple of page
// faults instead of a thousand, each dear on a virtual machine. Other
// images, or where the system gives no such memory, are ordinary QImages. Either way the image behaves as any other:
// copies of it share or detach as QImage's do.
QImage NewImage(QSize size, QImage::Format format);

// A NewImage whose memory is made ready on a thread of its own while the
// caller goes on with other work (reading the figures it will draw, say):
// fresh memory can take tens of milliseconds to come, above all on a
// virtual machine that has handed the memory it had free back to its host,
// and the drawing then finds it there. Take gives the image, its pixels
// not cleared; a thread not done by then stops, and the drawing's own
// writes bring in the rest.
class ImageAhead {
public:
    ImageAhead(QSize size, QImage::Format format);
    // The image (once: a null image after).
    QImage Take();

private:
    QImage image_;
    std::jthread touching_;
};

}  // namespace platform
