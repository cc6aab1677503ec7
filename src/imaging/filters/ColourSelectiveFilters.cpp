#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/filters/CheckedArithmetic.h"
#include "imaging/filters/Hsl.h"
#include "imaging/filters/PointPass.h"
#include "imaging/filters/cDIBFilter.h"

#include <array>
#include <cmath>

namespace imaging {

using namespace filters;

namespace {

// A colour given as 0x00BBGGRR.
struct Colour {
    explicit Colour(uint32_t v)
        : r(static_cast<int>(v & 0xFF)), g(static_cast<int>((v >> 8) & 0xFF)), b(static_cast<int>((v >> 16) & 0xFF)) {}
    int r, g, b;
};

// The pixels near one colour: the squared distance d2 of a pixel from it
// must not exceed the radius tol2 (from the tolerance in percent), and the
// closeness a = 1 - d2 / tol2 weighs the change, full at the colour itself
// and nothing at the edge of the radius.
class Nearness {
public:
    Nearness(uint32_t colour, int32_t tolerance)
        : from_(colour), tol2_(RoundToInt32(std::pow(tolerance * 127.5 / 100, 2) + 1)) {}

    // The closeness of the pixel; false when it lies outside the radius.
    bool Near(const Bgra& p, float& a) const {
        const int32_t d2 = (p.g - from_.g) * (p.g - from_.g) + (p.b - from_.b) * (p.b - from_.b) +
                           (p.r - from_.r) * (p.r - from_.r);
        if (d2 > tol2_) return false;
        a = static_cast<float>(1.0 - static_cast<double>(d2) / tol2_);
        return true;
    }
    const Colour& From() const { return from_; }

private:
    Colour from_;
    int32_t tol2_;
};

// A byte `a` (0 to 1) of the way from `from` towards `to`: the result lies
// between the two, so it is a byte without a test.
inline uint8_t Between(double from, double to, double a) {
    return static_cast<uint8_t>(RoundHalfEvenSmall(a * (to - from) + from));
}

// Each channel a part `a` of the way to the target colour.
void BlendToward(Bgra& p, const Colour& to, float a) {
    p.b = Between(p.b, to.b, a);
    p.g = Between(p.g, to.g, a);
    p.r = Between(p.r, to.r, a);
}

}  // namespace

void cDIBFilter::Shift(cDIB& DIB, uint32_t ColorFrom, int32_t Inc, int32_t Tolerance) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const Nearness nearness(ColorFrom, Tolerance);
    // The shifted values are held as 16-bit integers: Inc + i must fit one.
    std::array<int16_t, 256> shifted{};
    for (int i = 0; i < 256; ++i) {
        const int32_t v = checked::Add(Inc, i);
        if (v < INT16_MIN || v > INT16_MAX) throw Overflow();
        shifted[i] = static_cast<int16_t>(checked::Clamp(v));
    }
    ProgressCounter counter = ProgressCounter::RowIndex();
    PointPass(frame, counter, [&](Bgra& p) {
        float a = 0;
        if (!nearness.Near(p, a)) return;
        // The single-precision result lies between v and its shifted value.
        auto move = [&](uint8_t v) {
            return static_cast<uint8_t>(RoundHalfEvenSmall(static_cast<float>(shifted[v] - v) * a + static_cast<float>(v)));
        };
        const uint8_t b = move(p.b), g = move(p.g), r = move(p.r);
        p.b = b;
        p.g = g;
        p.r = r;
    });
    frame.Finish();
}

void cDIBFilter::ReplaceL(cDIB& DIB, uint32_t ColorFrom, uint32_t ColorTo, int32_t Tolerance, int32_t LTolerance) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const Nearness nearness(ColorFrom, Tolerance);
    const Colour to(ColorTo);
    const int fromSum = nearness.From().b + nearness.From().g + nearness.From().r;
    const auto limit = static_cast<float>(LTolerance / 100.0);
    ProgressCounter counter = ProgressCounter::RowIndex();
    PointPass(frame, counter, [&](Bgra& p) {
        float a = 0;
        if (!nearness.Near(p, a)) return;
        const auto lightness = static_cast<float>(std::fabs((p.b + p.g + p.r - fromSum) / 765.0));
        if (lightness > limit) return;
        BlendToward(p, to, a);
    });
    frame.Finish();
}

// The hue and saturation test uses HSL: hue in sextants from 0 to 6, so
// that HTolerance / 20 spans 0 to 5 sextants for tolerances of 0 to 100;
// saturation from 0 to 1 against STolerance / 100. The hue difference is
// the plain absolute difference.
void cDIBFilter::ReplaceHS(cDIB& DIB, uint32_t ColorFrom, uint32_t ColorTo, int32_t Tolerance, int32_t HTolerance,
                           int32_t STolerance) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const Nearness nearness(ColorFrom, Tolerance);
    const Colour to(ColorTo);
    const Hsl from = RgbToHsl(nearness.From().r, nearness.From().g, nearness.From().b);
    const auto hueLimit = static_cast<float>(HTolerance / 20.0);
    const auto saturationLimit = static_cast<float>(STolerance / 100.0);
    ProgressCounter counter = ProgressCounter::RowIndex();
    PointPass(frame, counter, [&](Bgra& p) {
        float a = 0;
        if (!nearness.Near(p, a)) return;
        const Hsl own = RgbToHsl(p.r, p.g, p.b);
        if (std::fabs(static_cast<float>(own.h - from.h)) > hueLimit) return;
        if (std::fabs(static_cast<float>(own.s - from.s)) > saturationLimit) return;
        BlendToward(p, to, a);
    });
    frame.Finish();
}

// Every pixel takes the colour of HSL(Hue, Saturation, its lightness x
// Luminosity), with its lightness (b + g + r) / 765, hue in sextants (0 to
// 6, taken modulo 6) and saturation and the scaled lightness clamped to 0
// to 1. The result depends only on b + g + r, so it is tabled.
void cDIBFilter::Colorize(cDIB& DIB, float Hue, float Saturation, float Luminosity) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    std::array<Bgra, 766> colour{};
    for (int sum = 0; sum < 766; ++sum) {
        const double lightness = sum / 765.0 * static_cast<double>(Luminosity);
        HslToRgb(Hue, Saturation, lightness, colour[sum].r, colour[sum].g, colour[sum].b);
    }
    ProgressCounter counter = ProgressCounter::RowIndex();
    PointPass(frame, counter, [&](Bgra& p) {
        const Bgra& c = colour[p.b + p.g + p.r];
        p.b = c.b;
        p.g = c.g;
        p.r = c.r;
    });
    frame.Finish();
}

}  // namespace imaging
