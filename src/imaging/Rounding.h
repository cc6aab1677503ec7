#pragma once
#include "imaging/ImagingErrors.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace imaging {

// The nearest whole number, a half going to the even neighbour (2.5 gives
// 2, 3.5 gives 4), as every conversion of a real to an integer here does.
// The floating-point environment's default rounding does exactly that:
// adding and taking away 1.5 x 2^52 leaves a value below 2^51 rounded so
// without a library call (strict IEEE arithmetic keeps the two steps);
// larger values are whole already and go to nearbyint.
//
// RoundHalfEvenSmall is that rounding for a value known to lie within
// +-2^51: no test, so that a loop over many such values can be done
// several at a time.
inline double RoundHalfEvenSmall(double v) {
    constexpr double kShift = 6755399441055744.0;  // 1.5 x 2^52
    return (v + kShift) - kShift;
}
inline double RoundHalfEven(double v) {
    if (std::fabs(v) < 2251799813685248.0) return RoundHalfEvenSmall(v);
    return std::nearbyint(v);
}

// RoundHalfEven into a signed 32-bit integer; Overflow when it does not fit
// (a value that is not a number does not fit either).
inline int32_t RoundToInt32(double v) {
    const double r = RoundHalfEven(v);
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())) throw Overflow();
    return static_cast<int32_t>(r);
}

// RoundHalfEven into a byte; Overflow outside 0 to 255.
inline uint8_t RoundToByte(double v) {
    const double r = RoundHalfEven(v);
    if (!(r >= 0.0 && r <= 255.0)) throw Overflow();
    return static_cast<uint8_t>(r);
}

}  // namespace imaging
