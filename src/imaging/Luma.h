#pragma once
#include "imaging/Rounding.h"

#include <cstdint>

namespace imaging {

// The grey of a colour: 0.587 x green + 0.114 x blue + 0.299 x red, summed
// in that order in double precision and rounded half to even. The sum in
// whole thousandths is exact, and the double sum strays from it by far
// less than a thousandth, so it rounds the same way unless the exact sum
// ends in exactly half a unit; only then is the double sum worked out, its
// own last bits deciding as they always have.
inline uint8_t Luma(int blue, int green, int red) {
    const int thousandths = 587 * green + 114 * blue + 299 * red;
    const int whole = thousandths / 1000;
    const int rest = thousandths % 1000;
    if (rest != 500) return static_cast<uint8_t>(whole + (rest > 500));
    return RoundToByte(0.587 * green + 0.114 * blue + 0.299 * red);
}

}  // namespace imaging
