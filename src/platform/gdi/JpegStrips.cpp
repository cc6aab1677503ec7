#include "platform/gdi/JpegStrips.h"

#include <algorithm>

namespace platform::gdiplus::encoders {

namespace {

// The block the default sampling codes at once: 2 x 2 luminance blocks of
// 8 x 8 pixels beside one of each colour.
constexpr int kBlockSide = 16;
// Enough strips for every processor to take a few; more would add work
// for each strip's own start.
constexpr int kMostStrips = 64;
// The largest restart interval the format can hold.
constexpr int kMostBlocksBetweenRestarts = 65535;

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kBaselineFrame = 0xC0;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kRestartInterval = 0xDD;
constexpr unsigned char kFirstRestart = 0xD0;

int Byte(const QByteArray& bytes, qsizetype at) { return static_cast<unsigned char>(bytes[at]); }

// Where a strip's frame header, scan header and coded data begin.
struct Layout {
    qsizetype frame = -1;
    qsizetype scan = -1;
    qsizetype data = -1;
};

// Walks the strip's marker segments up to its scan: false for anything
// but a baseline JPEG file with one scan ending at the file's end.
bool LayoutOf(const QByteArray& jpeg, Layout& layout) {
    const qsizetype size = jpeg.size();
    if (size < 4 || Byte(jpeg, 0) != kMarker || Byte(jpeg, 1) != kStartOfImage || Byte(jpeg, size - 2) != kMarker ||
        Byte(jpeg, size - 1) != kEndOfImage)
        return false;
    for (qsizetype at = 2; at + 4 <= size;) {
        if (Byte(jpeg, at) != kMarker) return false;
        const int marker = Byte(jpeg, at + 1);
        const qsizetype length = Byte(jpeg, at + 2) * 256 + Byte(jpeg, at + 3);
        if (length < 2 || at + 2 + length > size - 2) return false;
        if (marker == kBaselineFrame) layout.frame = at;
        if (marker == kRestartInterval) return false;  // the strips carry none of their own
        if (marker == kStartOfScan) {
            layout.scan = at;
            layout.data = at + 2 + length;
            return layout.frame >= 0;
        }
        at += 2 + length;
    }
    return false;
}

// Whether two strips were coded alike: the same headers but for their
// heights, so that one's tables decode the other's data.
bool SameHeaders(const QByteArray& a, const Layout& la, const QByteArray& b, const Layout& lb) {
    if (la.data != lb.data || la.frame != lb.frame) return false;
    const qsizetype height = la.frame + 5;
    return std::equal(a.constData(), a.constData() + height, b.constData()) &&
           std::equal(a.constData() + height + 2, a.constData() + la.data, b.constData() + height + 2);
}

}  // namespace

JpegStrips JpegStripsOf(int width, int height) {
    JpegStrips strips;
    if (width <= 0 || height <= 0) return strips;
    const int blocksAcross = (width + kBlockSide - 1) / kBlockSide;
    const int blockRows = (height + kBlockSide - 1) / kBlockSide;
    // A band's worth of pixels a strip, in whole rows of blocks.
    int rowsOfBlocks = std::max((platform::BandRows(width) + kBlockSide - 1) / kBlockSide,
                                (blockRows + kMostStrips - 1) / kMostStrips);
    rowsOfBlocks = std::min(rowsOfBlocks, kMostBlocksBetweenRestarts / blocksAcross);
    if (rowsOfBlocks < 1 || rowsOfBlocks >= blockRows) return strips;
    for (int first = 0; first < blockRows; first += rowsOfBlocks)
        strips.bands.push_back({first * kBlockSide, std::min(first + rowsOfBlocks, blockRows) * kBlockSide - 1});
    strips.bands.back().last = height - 1;
    strips.restartInterval = blocksAcross * rowsOfBlocks;
    return strips;
}

QByteArray JoinJpegStrips(const std::vector<QByteArray>& strips, int height, int restartInterval) {
    if (strips.empty() || height <= 0 || height > 65535 || restartInterval <= 0 ||
        restartInterval > kMostBlocksBetweenRestarts)
        return {};
    std::vector<Layout> layouts(strips.size());
    qsizetype total = 6;  // the restart interval's segment
    for (size_t k = 0; k < strips.size(); ++k) {
        if (!LayoutOf(strips[k], layouts[k]) || !SameHeaders(strips.front(), layouts.front(), strips[k], layouts[k]))
            return {};
        total += strips[k].size();
    }
    QByteArray joined;
    joined.reserve(total);
    // The first strip's headers, for the whole picture's height, with the
    // restart interval just before the scan.
    const QByteArray& first = strips.front();
    joined.append(first.constData(), layouts.front().scan);
    const qsizetype heightAt = layouts.front().frame + 5;
    joined[heightAt] = static_cast<char>(height >> 8);
    joined[heightAt + 1] = static_cast<char>(height & 0xFF);
    const char interval[] = {static_cast<char>(kMarker), static_cast<char>(kRestartInterval), 0, 4,
                             static_cast<char>(restartInterval >> 8), static_cast<char>(restartInterval & 0xFF)};
    joined.append(interval, sizeof interval);
    joined.append(first.constData() + layouts.front().scan, layouts.front().data - layouts.front().scan);
    for (size_t k = 0; k < strips.size(); ++k) {
        const Layout& layout = layouts[k];
        joined.append(strips[k].constData() + layout.data, strips[k].size() - 2 - layout.data);
        if (k + 1 < strips.size()) {
            const char restart[] = {static_cast<char>(kMarker), static_cast<char>(kFirstRestart + k % 8)};
            joined.append(restart, sizeof restart);
        }
    }
    const char end[] = {static_cast<char>(kMarker), static_cast<char>(kEndOfImage)};
    joined.append(end, sizeof end);
    return joined;
}

}  // namespace platform::gdiplus::encoders
