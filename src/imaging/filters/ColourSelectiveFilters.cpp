#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/filters/CheckedArithmetic.h"
#include "imaging/filters/Hsl.h"
#include "imaging/filters/PointPass.h"
#include "imaging/filters/cDIBFilter.h"

#include <array>
#include <cmath>
#include <vector>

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

    // Writes the columns of the row's pixels that lie within the radius
    // into `out` and answers how many there are. No branch a pixel: a row
    // of a photograph is near and far by turns, which no branch predicts.
    int Collect(const Bgra* row, int width, int32_t* out) const {
        int n = 0;
        for (int x = 0; x < width; ++x) {
            const uint32_t v = Word(row[x]);
            const int db = static_cast<int>(v & 0xFF) - from_.b;
            const int dg = static_cast<int>((v >> 8) & 0xFF) - from_.g;
            const int dr = static_cast<int>((v >> 16) & 0xFF) - from_.r;
            out[n] = x;
            n += dg * dg + db * db + dr * dr <= tol2_;
        }
        return n;
    }
    // The closeness of a pixel within the radius.
    float Closeness(const Bgra& p) const {
        const int32_t d2 = (p.g - from_.g) * (p.g - from_.g) + (p.b - from_.b) * (p.b - from_.b) +
                           (p.r - from_.r) * (p.r - from_.r);
        return static_cast<float>(1.0 - static_cast<double>(d2) / tol2_);
    }
    const Colour& From() const { return from_; }

private:
    Colour from_;
    int32_t tol2_;
};

// Every pixel within the radius, row by row: change(pixel, closeness).
template <class Change>
void NearPass(FilterFrame& frame, const Nearness& nearness, Change&& change) {
    std::vector<int32_t> near(static_cast<size_t>(frame.Width()));
    ProgressCounter counter = ProgressCounter::RowIndex();
    RowPass(frame, counter, [&](Bgra* row, int width) {
        const int n = nearness.Collect(row, width, near.data());
        for (int k = 0; k < n; ++k) {
            Bgra& p = row[near[k]];
            change(p, nearness.Closeness(p));
        }
    });
}

// Each channel a part `a` of the way to the target colour.
void BlendToward(Bgra& p, const Colour& to, float a) {
    const double weight = a;
    p.b = RoundToByte(weight * (to.b - p.b) + p.b);
    p.g = RoundToByte(weight * (to.g - p.g) + p.g);
    p.r = RoundToByte(weight * (to.r - p.r) + p.r);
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
    NearPass(frame, nearness, [&](Bgra& p, float a) {
        auto move = [&](uint8_t v) { return RoundToByte(static_cast<float>(shifted[v] - v) * a + static_cast<float>(v)); };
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
    NearPass(frame, nearness, [&](Bgra& p, float a) {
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
    NearPass(frame, nearness, [&](Bgra& p, float a) {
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
