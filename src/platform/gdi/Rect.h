#pragma once
#include <algorithm>
#include <cstdint>

namespace platform::gdi {

// A rectangle as device coordinates give it: left and top inside, right and
// bottom outside. One whose right is not past its left, or whose bottom is
// not below its top, is empty.
struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const RECT&) const = default;
};

inline bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

inline void SetRectEmpty(RECT& r) { r = RECT{}; }

// The part both rectangles cover; all zero when they do not overlap (or
// either is empty).
inline RECT IntersectRect(const RECT& a, const RECT& b) {
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(r) ? RECT{} : r;
}

// The rectangle moved by (dx, dy); wraps nothing: the sums are taken in
// 64 bits and held at the 32-bit limits.
inline RECT OffsetRect(const RECT& r, int64_t dx, int64_t dy) {
    auto moved = [](int32_t v, int64_t d) {
        return static_cast<int32_t>(std::clamp<int64_t>(v + d, INT32_MIN, INT32_MAX));
    };
    return {moved(r.left, dx), moved(r.top, dy), moved(r.right, dx), moved(r.bottom, dy)};
}

// Whether the point lies in the rectangle (left and top inclusive, right
// and bottom exclusive).
inline bool PtInRect(const RECT& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace platform::gdi
