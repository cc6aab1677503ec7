#pragma once
#include <array>
#include <cstdint>

namespace platform::gdi {

// The nearest entry of the web-safe palette (WebSafeColours) to a colour,
// with the answers of a full search (smallest squared distance, the lowest
// index among equals) worked out by arithmetic instead of a search.
//
// Every entry of that palette is a point of the 6 x 6 x 6 cube of levels
// 0, 51, ..., 255, a grey, or a colour of levels 0 and 128. In each of those
// three families the nearest member follows from each channel on its own
// (the cube, the 0/128 colours) or from the sum of the channels (the greys,
// whose distance is r² + g² + b² + 3L² - 2L(r + g + b)), so a colour needs a
// few table reads and two comparisons.
class WebSafeNearest {
public:
    WebSafeNearest();
    uint8_t Find(uint8_t red, uint8_t green, uint8_t blue) const {
        int best = cubeError_[red] + cubeError_[green] + cubeError_[blue];
        uint8_t index = cubeIndex_[cubeStep_[red] + cubeStep_[green] * 6 + cubeStep_[blue] * 36];
        const int sum = red + green + blue;
        const int grey = square_[red] + square_[green] + square_[blue] + greyOffset_[sum];
        if (grey < best || (grey == best && greyIndex_[sum] < index)) {
            best = grey;
            index = greyIndex_[sum];
        }
        const int half = halfError_[red] + halfError_[green] + halfError_[blue];
        const uint8_t halfIndex = halfIndex_[halfCode_[red] | (halfCode_[green] << 1) | (halfCode_[blue] << 2)];
        if (half < best || (half == best && halfIndex < index)) index = halfIndex;
        return index;
    }

private:
    // The cube: each channel's nearest level (0 to 5) and its squared
    // distance; the palette index of every point.
    std::array<uint8_t, 256> cubeStep_{};
    std::array<int32_t, 256> cubeError_{};
    std::array<uint8_t, 216> cubeIndex_{};
    // The greys: for every sum of the channels, the best grey's index and
    // its 3L² - 2L x sum; the squares of the channels.
    std::array<int32_t, 256> square_{};
    std::array<uint8_t, 766> greyIndex_{};
    std::array<int32_t, 766> greyOffset_{};
    // Levels 0 and 128: per channel bit 0 for 0, 1 for 128, both levels at
    // equal distance (64) coded as 0 with the matching tie bit (8, 16, 32
    // after the shifts); the lowest index of the colours each code allows.
    std::array<uint8_t, 256> halfCode_{};
    std::array<int32_t, 256> halfError_{};
    std::array<uint8_t, 64> halfIndex_{};
};

}  // namespace platform::gdi
