#pragma once
#include <cstddef>
#include <cstdint>

// What the PDF writer needs to know of a JPEG file before it embeds the
// file's bytes unchanged: the pixel size and the colour components from the
// frame header, and the density unit of the JFIF header. Plain C++ over a
// byte buffer, so the reader can be fuzzed on its own.
namespace output::pdf {

enum class JpegFault {
    None,
    NotJpeg,        // too small, unreadable, broken segments, no usable frame header
    BadMarker,      // does not start with FF D8 or end with FF D9
    BadResolution,  // a JFIF density unit other than 0, 1 or 2
};

struct JpegInfo {
    JpegFault fault = JpegFault::None;
    int32_t width = 0;   // pixels
    int32_t height = 0;  // pixels
    int components = 0;  // 1, 3 or 4 in an accepted file
    const char* colorSpace = "";  // "DeviceGray", "DeviceRGB" or "DeviceCMYK"
    int32_t bitsPerComponent = 8;
    int densityUnit = 0;  // 0 no unit, 1 dots per inch, 2 dots per centimetre
    int rejectedDensityUnit = 0;  // the unit byte of a BadResolution file
};

// Files smaller than this are refused outright.
inline constexpr std::size_t kMinJpegFileSize = 250;

// Walks the file's segments from the start up to the start of scan, each
// read checked against the buffer's length. A file is accepted when it
// starts with FF D8, ends with FF D9, and has a frame header (baseline,
// extended, progressive or lossless, Huffman-coded) with a non-zero size and
// 1, 3 or 4 components before its scan.
JpegInfo ReadJpegInfo(const unsigned char* data, std::size_t size);

// Byte(position) x 256 + byte(position + 1), positions counted from 0.
int ReadWordBE(const unsigned char* data, std::size_t position);

}  // namespace output::pdf
