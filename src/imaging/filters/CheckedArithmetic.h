#pragma once
#include "imaging/ImagingErrors.h"

#include <cstdint>
#include <limits>

// Signed 32-bit arithmetic that never wraps and never divides by zero
// unchecked: every operation that would fails with the error the filters
// report (Overflow, DivisionByZero) before it happens.
namespace imaging::filters::checked {

inline int32_t Add(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw Overflow();
    return r;
}

inline int32_t Sub(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) throw Overflow();
    return r;
}

inline int32_t Mul(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw Overflow();
    return r;
}

// Integer division truncating toward zero.
inline int32_t Div(int32_t a, int32_t b) {
    if (b == 0) throw DivisionByZero();
    if (a == std::numeric_limits<int32_t>::min() && b == -1) throw Overflow();
    return a / b;
}

// A channel value as a byte; Overflow outside 0 to 255.
inline uint8_t StoreByte(int64_t v) {
    if (v < 0 || v > 255) throw Overflow();
    return static_cast<uint8_t>(v);
}

// A channel value clamped to 0 to 255.
inline uint8_t Clamp(int64_t v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

}  // namespace imaging::filters::checked
