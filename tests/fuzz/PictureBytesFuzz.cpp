// libFuzzer entry for the picture reading every picture the user gives goes
// through, on bytes as another program leaves them on the clipboard. The
// JPEG scans it counts are checked against the decoder's own count: the
// decoder may never read more scans than were counted before it began (or
// the scan limit would not hold). A picture past a limit is refused; one
// that is read fits the size limit.
#include "platform/picture/PictureReading.h"

#include "PictureFuzzing.h"

#include <QGuiApplication>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace {

struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// The scans the decoder reads before the data ends or it gives up; -1 for
// a picture too large to read here.
int decoderScans(const unsigned char* data, std::size_t size) {
    jpeg_decompress_struct info{};
    Failure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<Failure*>(common->err)->jump, 1);
    };
    failure.manager.output_message = [](j_common_ptr) {};
    volatile int scans = 0;
    if (setjmp(failure.jump) == 0) {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
            if (qint64(info.image_width) * info.image_height > (qint64(1) << 22)) {
                scans = -1;
            } else {
                info.buffered_image = TRUE;
                jpeg_start_decompress(&info);
                while (jpeg_consume_input(&info) != JPEG_REACHED_EOI && !jpeg_input_complete(&info))
                    scans = info.input_scan_number;
                scans = info.input_scan_number;
            }
        }
    }
    jpeg_destroy_decompress(&info);
    return scans;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartPictureFuzzing<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const int counted = platform::CountJpegScans(bytes);
    if (counted <= platform::kJpegScanLimit) {
        const int decoded = decoderScans(data, size);
        if (decoded > counted) std::abort();
    }
    const platform::PictureRead read = platform::ReadPictureData(bytes);
    if ((counted > platform::kJpegScanLimit) != (read.problem == platform::PictureProblem::TooManyScans)) std::abort();
    if (!read.image.isNull() && !platform::PictureFits(read.image.width(), read.image.height())) std::abort();
    return 0;
}
