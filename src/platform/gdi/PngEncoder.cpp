#include "platform/gdi/ImageEncoders.h"

#include <csetjmp>
#include <cstdio>
#include <unistd.h>

#include <png.h>

namespace platform::gdiplus::encoders {

namespace {

void OnWarning(png_structp, png_const_charp) {}

// Kept free of objects with destructors: a library error jumps back into it.
bool Compress(png_structp png, png_infop info, const GpImage& image, FILE* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()),
                 8, image.HasAlpha() ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    // The rows hold four bytes a pixel; without alpha the fourth is dropped.
    if (!image.HasAlpha()) png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < image.Height(); ++y) png_write_row(png, const_cast<png_bytep>(image.Row(y)));
    png_write_end(png, info);
    return true;
}

}  // namespace

bool WritePng(const GpImage& image, int fd) {
    FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        ::close(fd);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = info && Compress(png, info, image, out);
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(out) == 0;
    return ok && closed;
}

}  // namespace platform::gdiplus::encoders
