#pragma once
#include <cstdint>

namespace graph {

// Reads a plain decimal figure as std::from_chars does, faster: an optional
// minus, digits with at most one point among them ("1900", "-12.50", ".5",
// "7."), fifteen digits at most. Such a figure is a whole number below 2^53
// over a power of ten no higher than 10^15, both exact as doubles, so one
// division gives the correctly rounded value from_chars gives. False, with
// `value` untouched, for any other text.
inline bool ReadPlainDecimal(const char* begin, const char* end, double& value) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = begin;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    auto digit = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; };
    std::uint64_t mantissa = 0;  // wraps past 19 digits, which are refused below
    const char* whole = p;
    for (; p < end && digit(*p) < 10; ++p) mantissa = mantissa * 10 + digit(*p);
    long digits = p - whole;
    long fraction = 0;
    if (p < end && *p == '.') {
        const char* first = ++p;
        for (; p < end && digit(*p) < 10; ++p) mantissa = mantissa * 10 + digit(*p);
        fraction = p - first;
        digits += fraction;
    }
    if (p != end || digits == 0 || digits > 15) return false;
    double number = static_cast<double>(mantissa);
    if (fraction > 0) number /= kPowers[fraction];
    value = negative ? -number : number;
    return true;
}

}  // namespace graph
