#pragma once
#include <cstdint>
#include <cstring>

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

// The same for a text of eight bytes at most after its sign, with the
// nine bytes from `begin` readable: the bytes read as one word, the point
// taken out and the digits combined a few at a time. Longer texts take the
// reading above.
inline bool ReadPlainDecimalInWord(const char* begin, const char* end, double& value) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    const bool negative = begin < end && *begin == '-';
    const char* p = begin + (negative ? 1 : 0);
    const auto n = static_cast<unsigned>(end - p);
    if (n > 8) return ReadPlainDecimal(begin, end, value);
    if (n == 0) return false;
    auto low = [](unsigned bytes) { return bytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1; };
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);  // the first byte lowest (little-endian)
    word &= low(n);
    // The point, found exactly: a zero byte of word ^ "........".
    const std::uint64_t x = word ^ (kOnes * '.');
    const std::uint64_t points = ~(((x & ~kHigh) + ~kHigh) | x) & kHigh & low(n);
    unsigned count = n;
    unsigned fraction = 0;
    if (points != 0) {
        if (points & (points - 1)) return false;
        const auto at = static_cast<unsigned>(__builtin_ctzll(points)) / 8;
        word = (word & low(at)) | ((word >> 8) & ~low(at));
        count = n - 1;
        fraction = n - 1 - at;
        if (count == 0) return false;
    }
    // Every byte a digit: its value below ten.
    const std::uint64_t digits = (word ^ (kOnes * '0')) & low(count);
    if (((((digits & ~kHigh) + kOnes * 0x76) | digits) & kHigh & low(count)) != 0) return false;
    // Leading zeros up to eight digits, the first digit lowest; then pairs,
    // fours and the eight combined.
    std::uint64_t v = digits << (8 * (8 - count));
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
    v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
    double number = static_cast<double>(v);
    if (fraction > 0) number /= kPowers[fraction];
    value = negative ? -number : number;
    return true;
}

}  // namespace graph
