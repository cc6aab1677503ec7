#include "platform/gdi/ImageEncoders.h"

#include "platform/gdi/FileReplace.h"
#include "platform/gdi/JpegStrips.h"
#include "platform/geometry/Units.h"
#include "platform/runtime/ParallelBands.h"

#include <QByteArray>
#include <algorithm>
#include <csetjmp>
#include <vector>
#include <unistd.h>

#include <jpeglib.h>

namespace platform::gdiplus::encoders {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void Quiet(j_common_ptr, int) {}

// The encoder's output gathered in memory: the buffer doubles when it is
// full and is cut to the encoded length at the end. It belongs to the
// caller, so a library error leaves nothing to free here.
struct MemoryDestination {
    jpeg_destination_mgr base;
    QByteArray* bytes;
};

MemoryDestination& DestinationOf(j_compress_ptr cinfo) {
    return *reinterpret_cast<MemoryDestination*>(cinfo->dest);
}

void Expose(MemoryDestination& dest, qsizetype used) {
    dest.base.next_output_byte = reinterpret_cast<JOCTET*>(dest.bytes->data()) + used;
    dest.base.free_in_buffer = static_cast<size_t>(dest.bytes->size() - used);
}

void StartMemory(j_compress_ptr cinfo) {
    MemoryDestination& dest = DestinationOf(cinfo);
    // Room for a page of text or a chart at full quality at once; a busier
    // picture grows it.
    const qsizetype first = std::max<qsizetype>(qsizetype{1} << 16, qsizetype{cinfo->image_width} *
                                                                         cinfo->image_height / 4);
    dest.bytes->resize(first);
    Expose(dest, 0);
}

boolean GrowMemory(j_compress_ptr cinfo) {
    MemoryDestination& dest = DestinationOf(cinfo);
    // The library calls this with the whole buffer filled.
    const qsizetype used = dest.bytes->size();
    dest.bytes->resize(used * 2);
    Expose(dest, used);
    return TRUE;
}

void FinishMemory(j_compress_ptr cinfo) {
    MemoryDestination& dest = DestinationOf(cinfo);
    dest.bytes->truncate(dest.bytes->size() - static_cast<qsizetype>(dest.base.free_in_buffer));
}

// Rows `first` to `first + rows - 1` of the image as a JPEG of their own.
// Kept free of objects with destructors: a library error jumps back into it.
bool Compress(jpeg_compress_struct& cinfo, ErrorManager& errors, MemoryDestination& dest, const GpImage& image,
              int quality, int first, int rows) {
    if (setjmp(errors.jump)) return false;
    jpeg_create_compress(&cinfo);
    dest.base.init_destination = StartMemory;
    dest.base.empty_output_buffer = GrowMemory;
    dest.base.term_destination = FinishMemory;
    cinfo.dest = &dest.base;
    cinfo.image_width = static_cast<JDIMENSION>(image.Width());
    cinfo.image_height = static_cast<JDIMENSION>(rows);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;  // the DIB's own byte order
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // The JFIF header carries the page's resolution, the screen's 96 dots
    // per inch (the strips' joiner keeps the first strip's header).
    cinfo.density_unit = 1;
    cinfo.X_density = static_cast<UINT16>(platform::units::kPixelsPerInch);
    cinfo.Y_density = static_cast<UINT16>(platform::units::kPixelsPerInch);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.Row(first + static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

QByteArray EncodeRows(const GpImage& image, int quality, int first, int rows) {
    QByteArray bytes;
    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    MemoryDestination dest{};
    dest.bytes = &bytes;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = Quiet;
    const bool ok = Compress(cinfo, errors, dest, image, quality, first, rows);
    jpeg_destroy_compress(&cinfo);
    if (!ok) return {};
    return bytes;
}

}  // namespace

QByteArray JpegBytes(const GpImage& image, int quality) {
    const JpegStrips strips = JpegStripsOf(image.Width(), image.Height());
    if (strips.bands.size() < 2) return EncodeRows(image, quality, 0, image.Height());
    std::vector<QByteArray> encoded(strips.bands.size());
    platform::RunBands(strips.bands, [&](const platform::Band& band) {
        encoded[static_cast<size_t>(&band - strips.bands.data())] =
            EncodeRows(image, quality, band.first, band.last - band.first + 1);
    });
    for (const QByteArray& strip : encoded)
        if (strip.isEmpty()) return {};
    QByteArray joined = JoinJpegStrips(encoded, image.Height(), strips.restartInterval);
    // Strips the library did not code alike are not joined: the picture
    // is coded whole instead.
    return joined.isEmpty() ? EncodeRows(image, quality, 0, image.Height()) : joined;
}

bool WriteJpeg(const GpImage& image, int fd, int quality) {
    const QByteArray bytes = JpegBytes(image, quality);
    const bool written = !bytes.isEmpty() && platform::gdi::WriteFully(fd, bytes);
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

}  // namespace platform::gdiplus::encoders
