#pragma once
#include <cstdint>
#include <vector>

// One row of the weighted-mean filters (Blur, Soften, Sharpen): every
// interior pixel becomes (w x centre + sign x sum of neighbours) \ d, the
// neighbours the eight around it or the four beside, above and below it.
// The quotient of every numerator the weight allows comes from a table (-1
// where the arithmetic would fail). Where every quotient is a byte that a
// multiply and a shift give exactly, whole vectors of pixels are worked
// out at once (with the processor's widest vectors where it has them).
namespace imaging::filters {

class WeightedMeanRow {
public:
    // `table` holds the quotient by `divisor` of every numerator from
    // `lowest` on.
    WeightedMeanRow(int32_t weight, int32_t divisor, bool eight, int sign, int64_t lowest, std::vector<int16_t> table);

    // Whether whole vectors are worked at once: no pixel can then fail.
    bool Lanes() const { return shift_ >= 0; }

    // Pixels 1 to width - 2 of `out` from the rows below, at and above
    // (each as it was before the filter, four bytes a pixel); the fourth
    // bytes and the end pixels of `out` stay. `next` (the row after
    // `above`) is asked for from memory meanwhile; `columns` is room for
    // width x 4 + 8 sums. Overflow, at the first pixel whose arithmetic
    // fails, when there are no lanes.
    void Run(const uint8_t* below, const uint8_t* centre, const uint8_t* above, const uint8_t* next, uint8_t* out,
             int width, int16_t* columns) const;

private:
    // The vector loops: answer the first byte of the row they left.
    int RunSse2(const uint8_t* below, const uint8_t* centre, const uint8_t* above, const uint8_t* next, uint8_t* out,
                int width, int16_t* columns) const;
    int RunAvx2(const uint8_t* below, const uint8_t* centre, const uint8_t* above, const uint8_t* next, uint8_t* out,
                int width, int16_t* columns) const;

    int32_t weight_;
    bool eight_;
    int sign_;
    int64_t lowest_;
    std::vector<int16_t> table_;
    // n \ d = (n x magic_) >> (16 + shift_) for every numerator; shift_ is
    // -1 when no such pair exists.
    uint16_t magic_ = 0;
    int shift_ = -1;
    bool avx2_ = false;
};

}  // namespace imaging::filters
