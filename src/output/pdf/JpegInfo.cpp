#include "output/pdf/JpegInfo.h"

namespace output::pdf {

namespace {

constexpr unsigned char kMarkerPrefix = 0xFF;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kApp0 = 0xE0;

// Offsets from a segment's FF: the JFIF density unit, and the frame header's
// height, width and component count.
constexpr std::size_t kDensityUnitOffset = 11;
constexpr std::size_t kFrameHeightOffset = 5;
constexpr std::size_t kFrameWidthOffset = 7;
constexpr std::size_t kFrameComponentsOffset = 9;

// Huffman-coded frame headers: baseline, extended, progressive, lossless and
// their differential forms. Arithmetic-coded frames (C9 to CF) are not
// among them.
bool IsFrameHeader(unsigned char marker) {
    switch (marker) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC5: case 0xC6: case 0xC7:
        return true;
    default:
        return false;
    }
}

// Markers that stand alone, without a length: restarts and TEM.
bool HasNoLength(unsigned char marker) { return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01; }

const char* ColorSpaceFor(int components) {
    switch (components) {
    case 1: return "DeviceGray";
    case 3: return "DeviceRGB";
    case 4: return "DeviceCMYK";
    default: return "";
    }
}

JpegInfo Refused(JpegFault fault) {
    JpegInfo info;
    info.fault = fault;
    return info;
}

}  // namespace

int ReadWordBE(const unsigned char* data, std::size_t position) {
    return data[position] * 256 + data[position + 1];
}

JpegInfo ReadJpegInfo(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size < kMinJpegFileSize) return Refused(JpegFault::NotJpeg);
    if (data[0] != 0xFF || data[1] != 0xD8 || data[size - 2] != 0xFF || data[size - 1] != kEndOfImage) {
        return Refused(JpegFault::BadMarker);
    }

    JpegInfo info;
    bool haveFrame = false;
    std::size_t pos = 2;
    for (;;) {
        if (pos + 1 >= size || data[pos] != kMarkerPrefix) return Refused(JpegFault::NotJpeg);
        // Fill bytes: any number of FF may stand before a marker.
        while (pos + 1 < size && data[pos + 1] == kMarkerPrefix) ++pos;
        if (pos + 1 >= size) return Refused(JpegFault::NotJpeg);
        const unsigned char marker = data[pos + 1];
        if (marker == kStartOfScan) break;
        if (marker == kEndOfImage) return Refused(JpegFault::NotJpeg);  // no scan at all
        if (HasNoLength(marker)) {
            pos += 2;
            continue;
        }
        if (pos + 4 > size) return Refused(JpegFault::NotJpeg);
        const std::size_t length = static_cast<std::size_t>(ReadWordBE(data, pos + 2));
        if (length < 2 || pos + 2 + length > size) return Refused(JpegFault::NotJpeg);

        if (marker == kApp0 && length >= kDensityUnitOffset - 1) {
            const int unit = data[pos + kDensityUnitOffset];
            if (unit > 2) {
                JpegInfo refused = Refused(JpegFault::BadResolution);
                refused.rejectedDensityUnit = unit;
                return refused;
            }
            info.densityUnit = unit;
        } else if (IsFrameHeader(marker) && length >= kFrameComponentsOffset - 1) {
            // A later frame header overwrites an earlier one.
            info.height = ReadWordBE(data, pos + kFrameHeightOffset);
            info.width = ReadWordBE(data, pos + kFrameWidthOffset);
            info.components = data[pos + kFrameComponentsOffset];
            haveFrame = true;
        }
        pos += 2 + length;
    }

    if (!haveFrame || info.width == 0 || info.height == 0) return Refused(JpegFault::NotJpeg);
    info.colorSpace = ColorSpaceFor(info.components);
    if (*info.colorSpace == '\0') return Refused(JpegFault::NotJpeg);
    info.bitsPerComponent = 8;
    return info;
}

}  // namespace output::pdf
