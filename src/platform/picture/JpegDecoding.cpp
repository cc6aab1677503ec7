#include "platform/picture/JpegDecoding.h"

#include <QIODevice>
#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace platform {

namespace {

constexpr size_t kSourceBlock = size_t{1} << 16;

// Everything the decode touches on both sides of a longjmp: it lives in the
// caller's frame and is reached through a pointer, so nothing the jump
// skips holds a value that the jump would lose.
struct JpegDecode {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};
    jpeg_progress_mgr progress{};
    std::jmp_buf leave{};
    QIODevice* device = nullptr;
    const PictureWatch* stopped = nullptr;
    bool wasStopped = false;
    std::vector<JOCTET> block = std::vector<JOCTET>(kSourceBlock);
    std::vector<JSAMPLE> cmykRow;
    PictureRead read;
};

JpegDecode& decodeOf(j_common_ptr info) { return *static_cast<JpegDecode*>(info->client_data); }

[[noreturn]] void leaveDecode(j_common_ptr info) { std::longjmp(decodeOf(info).leave, 1); }

void noMessage(j_common_ptr) {}

void lookAtWatch(j_common_ptr info) {
    JpegDecode& decode = decodeOf(info);
    if (!*decode.stopped || !(*decode.stopped)()) return;
    decode.wasStopped = true;
    leaveDecode(info);
}

void startSource(j_decompress_ptr) {}

// The next block of the file; at its end, an end of image marker (with a
// warning), as libjpeg's own sources do, so a cut file decodes what it has.
boolean fillSource(j_decompress_ptr info) {
    JpegDecode& decode = decodeOf(reinterpret_cast<j_common_ptr>(info));
    const qint64 got = decode.device->read(reinterpret_cast<char*>(decode.block.data()), qint64(decode.block.size()));
    if (got <= 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        decode.block[0] = 0xFF;
        decode.block[1] = JPEG_EOI;
        info->src->bytes_in_buffer = 2;
    } else {
        info->src->bytes_in_buffer = static_cast<size_t>(got);
    }
    info->src->next_input_byte = decode.block.data();
    return TRUE;
}

void skipSource(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr& source = *info->src;
    while (count > static_cast<long>(source.bytes_in_buffer)) {
        count -= static_cast<long>(source.bytes_in_buffer);
        fillSource(info);
    }
    source.next_input_byte += count;
    source.bytes_in_buffer -= static_cast<size_t>(count);
}

void endSource(j_decompress_ptr) {}

// The header, the picture's memory and every row; false when libjpeg left
// through its error exit (a damaged file, or the watch).
bool decodeRows(JpegDecode& decode) {
    jpeg_decompress_struct& info = decode.info;
    if (setjmp(decode.leave)) return false;
    jpeg_read_header(&info, TRUE);
    decode.read.size = QSize(static_cast<int>(std::min<JDIMENSION>(info.image_width, INT_MAX)),
                             static_cast<int>(std::min<JDIMENSION>(info.image_height, INT_MAX)));
    if (!PictureFits(info.image_width, info.image_height)) {
        decode.read.problem = PictureProblem::TooLarge;
        return true;
    }
    QImage::Format format = QImage::Format_RGB32;
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE: format = QImage::Format_Grayscale8; break;
    case JCS_CMYK:
    case JCS_YCCK: info.out_color_space = JCS_CMYK; break;
    default:
        if (info.num_components != 3) {
            decode.read.problem = PictureProblem::NotAPicture;
            return true;
        }
        // QImage's 32-bit RGB in memory order, its spare byte 0xFF.
        info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
        break;
    }
    // The picture's memory and libjpeg's own for the scans take a while
    // to come: a look before each.
    lookAtWatch(reinterpret_cast<j_common_ptr>(&info));
    QImage& image = decode.read.image;
    image = QImage(decode.read.size, format);
    if (image.isNull()) {
        decode.read.problem = PictureProblem::NotAPicture;
        return true;
    }
    lookAtWatch(reinterpret_cast<j_common_ptr>(&info));
    jpeg_start_decompress(&info);
    if (info.out_color_space == JCS_CMYK) decode.cmykRow.resize(size_t{info.output_width} * 4);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW row = decode.cmykRow.empty() ? image.scanLine(y) : decode.cmykRow.data();
        if (jpeg_read_scanlines(&info, &row, 1) != 1) continue;
        if (decode.cmykRow.empty()) continue;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const JSAMPLE* in = decode.cmykRow.data();
        for (JDIMENSION x = 0; x < info.output_width; ++x, in += 4) {
            const int k = in[3];
            out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

PictureRead DecodeJpeg(QIODevice& device, const PictureWatch& stopped) {
    JpegDecode decode;
    decode.device = &device;
    decode.stopped = &stopped;
    jpeg_decompress_struct& info = decode.info;
    info.err = jpeg_std_error(&decode.errors);
    decode.errors.error_exit = leaveDecode;
    decode.errors.output_message = noMessage;
    jpeg_create_decompress(&info);
    info.client_data = &decode;
    decode.source.init_source = startSource;
    decode.source.fill_input_buffer = fillSource;
    decode.source.skip_input_data = skipSource;
    decode.source.resync_to_restart = jpeg_resync_to_restart;
    decode.source.term_source = endSource;
    info.src = &decode.source;
    if (stopped) {
        decode.progress.progress_monitor = lookAtWatch;
        info.progress = &decode.progress;
    }
    const bool decoded = decodeRows(decode);
    jpeg_destroy_decompress(&info);
    PictureRead read = std::move(decode.read);
    if (decode.wasStopped) {
        read.image = QImage();
        read.problem = PictureProblem::Cancelled;
    } else if (!decoded) {
        read.image = QImage();
        read.problem = PictureProblem::NotAPicture;
    } else if (read.problem != PictureProblem::None) {
        read.image = QImage();
    }
    return read;
}

}  // namespace platform
