/*
 * Checks filters that compute each pixel from its own colour, plus, for Contrast, the mean of the
 * whole picture. Small tests use a few chosen colours with results worked out by hand. The larger
 * ones apply a plain reference calculation to a Snapshot, run the filter on the bitmap and require
 * equality, so float or double, order of steps and rounding in the reference are part of what is
 * tested. Others go through all 24-bit colours, or expect Overflow and look at what the bitmap
 * holds afterwards.
 */
#include "FilterTestSupport.h"
#include "imaging/ImagingErrors.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

using namespace filter_test;
using imaging_test::EventLog;

namespace {

using imaging_test::Rgb;

Rgb At(cDIB& dib, int x, int y) {
    const Bgra p = imaging_test::Pixel(dib, x, y);
    return {p.r, p.g, p.b};
}

// Builds a picture one pixel high, so pixel x is colour x. A failed ASSERT_TRUE leaves only this
// helper, and the calling test carries on.
void Row(cDIB& dib, const std::vector<Rgb>& colours) {
    ASSERT_TRUE(dib.Create(static_cast<int>(colours.size()), 1));
    for (size_t x = 0; x < colours.size(); ++x)
        imaging_test::SetPixel(dib, static_cast<int>(x), 0, static_cast<uint8_t>(colours[x].b),
                               static_cast<uint8_t>(colours[x].g), static_cast<uint8_t>(colours[x].r));
}

// Reads row 0 only, which is the whole picture after Row.
std::vector<Rgb> All(cDIB& dib) {
    std::vector<Rgb> out;
    for (int x = 0; x < dib.Width(); ++x) out.push_back(At(dib, x, 0));
    return out;
}

// Red goes into the low byte: Bgr(100, 50, 20) is 0x143264. The filters take their colour
// parameters in this layout, unlike the blue-first bytes of a pixel.
constexpr uint32_t Bgr(int r, int g, int b) { return static_cast<uint32_t>(r | (g << 8) | (b << 16)); }

}  // namespace

TEST(PointFilters, GreysAndSaturation) {
    cDIB dib;
    cDIBFilter f;
    Row(dib, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}});
    f.Greys(dib);
    EXPECT_EQ(All(dib), (std::vector<Rgb>{{76, 76, 76}, {150, 150, 150}, {29, 29, 29}}));

    Row(dib, {{90, 60, 30}, {200, 10, 10}});
    f.Saturation(dib, -100);
    EXPECT_EQ(At(dib, 0, 0), (Rgb{60, 60, 60}));
    Row(dib, {{90, 60, 30}});
    f.Saturation(dib, 0);
    EXPECT_EQ(At(dib, 0, 0), (Rgb{90, 60, 30}));
    f.Saturation(dib, 100);  // twice as far from the grey 60, clamped
    EXPECT_EQ(At(dib, 0, 0), (Rgb{120, 60, 0}));
}

TEST(PointFilters, ContrastBalancesWhatLeavesTheRange) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(5, 4, platform::gdi::RGB(100, 100, 100)));
    imaging_test::SetPixel(dib, 0, 0, 250, 100, 100);  // blue 250: its third of the sum is 150
    imaging_test::SetPixel(dib, 1, 0, 50, 50, 50);     // so that the mean grey is (150 + 50 + 1800) \ 20 = 100
    cDIBFilter f;
    EventLog log;
    f.SetListener(&log);
    // Level 100 doubles the distance from the mean: blue 250 becomes 2 x 150 + 100 = 400 while
    // green and red stay at 100. Half the excess of 145, cut to 72, goes to each of the other two,
    // which gives 172.
    f.Contrast(dib, 100);
    EXPECT_EQ(At(dib, 0, 0), (Rgb{172, 172, 255}));
    EXPECT_EQ(log.progress, (std::vector<int32_t>{0, 1, 2, 2, 2, 3, 4, 4}));
    EXPECT_EQ(log.ends, 1);

    RandomPicture(dib, 6, 3, 1);
    const Snapshot before(dib);
    f.Contrast(dib, 0);
    EXPECT_TRUE(Snapshot(dib) == before);
}

TEST(PointFilters, ContrastOfABrightPageDoesNotOverflow) {
    cDIB page;
    ASSERT_TRUE(page.Create(2480, 3508, platform::gdi::RGB(255, 255, 250)));
    cDIBFilter f;
    // 8,699,840 pixels times 253 is 2,201,059,520, above the signed limit of 2,147,483,647. The
    // red and green excess of 1 over 255 halves to 0, so blue gets nothing from the balancing.
    f.Contrast(page, 50);  // 8.7 million pixels of grey 253: a sum beyond 32 bits
    EXPECT_EQ(At(page, 100, 100), (Rgb{255, 255, 248}));  // mean 253: 256, 256, 248.5 to even
}

TEST(PointFilters, ShiftRgbClampsEachChannel) {
    cDIB dib;
    Row(dib, {{10, 250, 128}});
    cDIBFilter f;
    f.ShiftRGB(dib, -20, 20, 5);
    EXPECT_EQ(At(dib, 0, 0), (Rgb{0, 255, 133}));
}

TEST(ColourFilters, ReplaceAndShiftAtToleranceZeroTouchOnlyTheColour) {
    cDIB dib;
    cDIBFilter f;
    const std::vector<Rgb> start = {{100, 50, 20}, {100, 50, 21}, {250, 250, 250}};
    Row(dib, start);
    // Tolerance 0 still leaves a squared radius of 1, because 1 is added to it. Blue 21 is at
    // squared distance 1, takes part with closeness 1 - 1 / 1 = 0 and so keeps its value.
    f.ReplaceL(dib, Bgr(100, 50, 20), Bgr(1, 2, 3), 0, 0);
    EXPECT_EQ(All(dib), (std::vector<Rgb>{{1, 2, 3}, {100, 50, 21}, {250, 250, 250}}));

    Row(dib, start);
    f.Shift(dib, Bgr(100, 50, 20), 10, 0);  // a pixel at distance 1 has closeness 0 and stays
    EXPECT_EQ(All(dib), (std::vector<Rgb>{{110, 60, 30}, {100, 50, 21}, {250, 250, 250}}));

    Row(dib, start);
    f.Shift(dib, Bgr(250, 250, 250), 10, 0);  // up to 255
    EXPECT_EQ(At(dib, 2, 0), (Rgb{255, 255, 255}));
}

TEST(ColourFilters, TheEdgeOfTheRadiusKeepsItsColour) {
    // Tolerance 100: tol2 = 16,257. A pixel at d2 = 16,257 (127, 8, 8 away)
    // takes part with closeness 0; halfway in, it moves part of the way.
    cDIB dib;
    Row(dib, {{127, 8, 8}, {0, 0, 0}, {60, 0, 0}});
    cDIBFilter f;
    // The squared radius is 127.5 x 127.5 + 1 = 16,257.25, rounded to 16,257, and 127 x 127 + 64 +
    // 64 lands exactly on it. A lightness tolerance of 100 rules out no pixel, so distance alone
    // decides.
    f.ReplaceL(dib, Bgr(0, 0, 0), Bgr(200, 200, 200), 100, 100);
    EXPECT_EQ(At(dib, 0, 0), (Rgb{127, 8, 8}));
    EXPECT_EQ(At(dib, 1, 0), (Rgb{200, 200, 200}));
    // d2 = 3600: a = 1 - 3600 / 16257 = 0.77855; 60 + a x 140 = 169.0, a x 200 = 155.7
    EXPECT_EQ(At(dib, 2, 0), (Rgb{169, 156, 156}));
}

TEST(ColourFilters, ReplaceHsTestsHueAndSaturation) {
    cDIB dib;
    // Beside the colour itself: a pixel of the same hue and saturation but
    // another lightness, one of another hue, one of another saturation.
    Row(dib, {{200, 100, 0}, {100, 50, 0}, {0, 100, 200}, {150, 125, 100}});
    cDIBFilter f;
    // Tolerance 400 gives a squared radius of 260,101, beyond the largest possible squared
    // distance of 3 x 255 x 255 = 195,075, so only hue and saturation decide. Hue tolerance 10 is
    // 0.5 of a sextant and saturation tolerance 10 is 0.1. The third pixel has hue 3.5 against
    // 0.5, the fourth saturation 0.2 against 1.
    f.ReplaceHS(dib, Bgr(200, 100, 0), Bgr(0, 255, 0), 400, 10, 10);
    EXPECT_EQ(At(dib, 0, 0), (Rgb{0, 255, 0}));
    EXPECT_NE(At(dib, 1, 0), (Rgb{100, 50, 0}));  // hue 0.5 and saturation 1 both match: it moves
    EXPECT_EQ(At(dib, 2, 0), (Rgb{0, 100, 200}));
    EXPECT_EQ(At(dib, 3, 0), (Rgb{150, 125, 100}));
}

TEST(ColourFilters, ColorizeGivesEveryPixelTheHueAtItsLightness) {
    cDIB dib;
    Row(dib, {{0, 0, 0}, {255, 255, 255}, {128, 128, 127}, {200, 100, 83}});
    cDIBFilter f;
    // The hue counts sextants, so 4 is blue. The last two pixels both sum to 383 but differ in
    // largest plus smallest channel, 255 and 283; equal results mean that lightness comes from the
    // sum of all three.
    f.Colorize(dib, 4.0f, 1.0f, 1.0f);  // blue, fully saturated
    EXPECT_EQ(At(dib, 0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(dib, 1, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(dib, 2, 0), (Rgb{0, 0, 255}));  // lightness one half: pure blue
    EXPECT_EQ(At(dib, 3, 0), (Rgb{0, 0, 255}));  // the same sum, the same colour
    f.Colorize(dib, 4.0f, 1.0f, 0.0f);           // no luminosity: black
    EXPECT_EQ(At(dib, 1, 0), (Rgb{0, 0, 0}));
}

TEST(ColourFilters, ParametersOutOfRangeFailBeforeAnyChange) {
    // Each entry lies past a limit. 32512 + 255 is 32,767, the signed 16-bit maximum, and 32600
    // exceeds that. Tolerance 36346 times 1.275 squares to about 2,147,502,183, over the signed
    // 32-bit maximum; a negative tolerance is squared too, so -40000 fails by its size.
    const NamedFilter failing[] = {
        {"Shift Inc", [](cDIBFilter& f, cDIB& d) { f.Shift(d, 0, 32600, 10); }},
        {"Shift tol2", [](cDIBFilter& f, cDIB& d) { f.Shift(d, 0, 5, 36346); }},
        {"ReplaceL tol2", [](cDIBFilter& f, cDIB& d) { f.ReplaceL(d, 0, 0, -40000, 5); }},
        {"ReplaceHS tol2", [](cDIBFilter& f, cDIB& d) { f.ReplaceHS(d, 0, 0, 50000, 5, 5); }},
    };
    for (const NamedFilter& z : failing) ExpectRefusedBeforeAnyChange<imaging::Overflow>(z);
    cDIB dib;
    RandomPicture(dib, 4, 3, 5);
    cDIBFilter f;
    f.Shift(dib, 0, 32512, 36345);  // the largest that fit
}

TEST(PointFilters, ContrastMatchesTheRulesOnRandomPictures) {
    for (const int level : {-150, -100, -30, 40, 100, 400}) {
        cDIB dib;
        RandomPicture(dib, 23, 17, static_cast<uint32_t>(level + 1000));
        Snapshot expected(dib);
        int64_t sum = 0;
        // Each pixel's grey is cut to a whole number before it is summed, and the mean is cut
        // again; averaging the channels directly could give another mean.
        for (const Bgra& p : expected.pixels) sum += (p.b + p.g + p.r) / 3;
        const auto mean = static_cast<int>(sum / (23 * 17));
        const auto factor = static_cast<float>((level + 100) / 100.0);
        // The factor is a float but the product is taken in double, and halves round to even.
        // Results stay unclamped for the balancing below; level -150 gives -0.5 and mirrors values
        // around the mean.
        auto t = [&](int i) { return static_cast<int>(std::nearbyint(static_cast<double>(factor) * (i - mean) + mean)); };
        for (Bgra& p : expected.pixels) {
            int b = t(p.b), g = t(p.g), r = t(p.r);
            // Moves whatever leaves 0 to 255 in halves to the other two channels, blue first, then
            // green, then red; a later step may push an earlier channel out again, hence the loop.
            // Blue -50, green 10, red 300 becomes 0, -15, 275, then -7, 0, 268, then -1, 6, 255;
            // the second round drops the -1, since -1 / 2 is 0, and ends at 0, 6, 255.
            while (b < 0 || b > 255 || g < 0 || g > 255 || r < 0 || r > 255) {
                if (b <= 0 && g <= 0 && r <= 0) b = g = r = 0;
                if (b >= 255 && g >= 255 && r >= 255) b = g = r = 255;
                if (b < 0) g += b / 2, r += b / 2, b = 0;
                if (b > 255) g += (b - 255) / 2, r += (b - 255) / 2, b = 255;
                if (g < 0) b += g / 2, r += g / 2, g = 0;
                if (g > 255) b += (g - 255) / 2, r += (g - 255) / 2, g = 255;
                if (r < 0) b += r / 2, g += r / 2, r = 0;
                if (r > 255) b += (r - 255) / 2, g += (r - 255) / 2, r = 255;
            }
            p.b = static_cast<uint8_t>(b);
            p.g = static_cast<uint8_t>(g);
            p.r = static_cast<uint8_t>(r);
        }
        cDIBFilter f;
        f.Contrast(dib, level);
        EXPECT_TRUE(Snapshot(dib) == expected) << "level " << level;
    }
}

TEST(ColourFilters, ShiftAndReplaceLMatchTheRulesOnRandomPictures) {
    const int from[3] = {128, 120, 110};  // blue, green, red
    const int to[3] = {10, 200, 30};
    // One seed makes this repeatable, so ReplaceL starts from the picture that Shift started from.
    // Bytes near the colour fall in 90 to 149; the fourth byte is skipped.
    auto picture = [](cDIB& dib) {
        RandomPicture(dib, 37, 11, 5);
        for (int64_t i = 0; i < dib.Size(); ++i)  // most pixels near the colour, some far
            if ((i & 3) != 3 && (i % 7) != 0) dib.lpBits()[i] = static_cast<uint8_t>(90 + dib.lpBits()[i] % 60);
    };
    for (const int tolerance : {0, 25, 60}) {
        const auto tol2 = static_cast<int>(std::nearbyint(std::pow(tolerance * 127.5 / 100, 2) + 1));
        // The closeness of a pixel, or a negative number outside the radius.
        auto closeness = [&](const Bgra& p) {
            const int d2 = (p.g - from[1]) * (p.g - from[1]) + (p.b - from[0]) * (p.b - from[0]) + (p.r - from[2]) * (p.r - from[2]);
            // A pixel exactly on the radius gets 0 and still counts as inside. At tolerance 25
            // tol2 is 1017, and a squared distance of 500 gives about 0.508.
            return d2 > tol2 ? -1.0f : static_cast<float>(1.0 - static_cast<double>(d2) / tol2);
        };
        cDIB dib;
        picture(dib);
        Snapshot shifted(dib);
        for (Bgra& p : shifted.pixels) {
            const float a = closeness(p);
            if (a < 0) continue;
            for (uint8_t Bgra::*c : {&Bgra::b, &Bgra::g, &Bgra::r}) {
                const int v = p.*c;
                const int moved = std::min(v + 40, 255);
                // Here the product and sum are in float, whereas ReplaceL below works in double;
                // swapping them could change a rounding and break the exact match. A value of 100
                // with closeness 0.5 goes to 120.
                p.*c = static_cast<uint8_t>(std::nearbyint(static_cast<float>(moved - v) * a + static_cast<float>(v)));
            }
        }
        cDIBFilter f;
        f.Shift(dib, Bgr(from[2], from[1], from[0]), 40, tolerance);
        EXPECT_TRUE(Snapshot(dib) == shifted) << "Shift " << tolerance;

        picture(dib);
        Snapshot replaced(dib);
        for (Bgra& p : replaced.pixels) {
            const float a = closeness(p);
            // 358 is the sum of the colour to replace, 128 + 120 + 110. A tolerance of 20 allows
            // sums up to 153 away; both sides are narrowed to float, and 153 / 765 equals the
            // limit and passes.
            const auto lightness = static_cast<float>(std::fabs((p.b + p.g + p.r - 358) / 765.0));
            if (a < 0 || lightness > static_cast<float>(20 / 100.0)) continue;
            int i = 0;
            for (uint8_t Bgra::*c : {&Bgra::b, &Bgra::g, &Bgra::r}) {
                const int v = p.*c;
                p.*c = static_cast<uint8_t>(std::nearbyint(static_cast<double>(a) * (to[i++] - v) + v));
            }
        }
        f.ReplaceL(dib, Bgr(from[2], from[1], from[0]), Bgr(to[2], to[1], to[0]), tolerance, 20);
        EXPECT_TRUE(Snapshot(dib) == replaced) << "ReplaceL " << tolerance;
    }
}

TEST(PointFilters, GreysOfEveryColourIsTheDoubleSumRounded) {
    // All 16,777,216 colours, one a pixel, each with its own fourth byte.
    cDIB dib;
    // 4096 x 4096 is 2 to the power of 24, one pixel for each colour, and rows of 4-byte pixels
    // need no padding, so pixel c starts at byte 4c.
    ASSERT_TRUE(dib.Create(4096, 4096));
    uint8_t* p = dib.lpBits();
    for (uint32_t c = 0; c < (1u << 24); ++c) {
        p[4 * c] = static_cast<uint8_t>(c), p[4 * c + 1] = static_cast<uint8_t>(c >> 8);
        p[4 * c + 2] = static_cast<uint8_t>(c >> 16), p[4 * c + 3] = static_cast<uint8_t>(c * 7);
    }
    cDIBFilter f;
    f.Greys(dib);
    int64_t differences = 0;
    for (uint32_t c = 0; c < (1u << 24); ++c) {
        const int b = static_cast<int>(c & 0xFF), g = static_cast<int>((c >> 8) & 0xFF), r = static_cast<int>(c >> 16);
        const auto grey = static_cast<uint8_t>(std::nearbyint(0.587 * g + 0.114 * b + 0.299 * r));
        differences += p[4 * c] != grey || p[4 * c + 1] != grey || p[4 * c + 2] != grey ||
                       p[4 * c + 3] != static_cast<uint8_t>(c * 7);
    }
    EXPECT_EQ(differences, 0);
}

TEST(PointFilters, ShiftRgbMatchesTheRuleOnRandomPictures) {
    for (const auto& [r, g, b] : std::vector<std::tuple<int, int, int>>{{20, -30, 40}, {-300, 0, 255}, {0, 0, 0}}) {
        cDIB dib;
        RandomPicture(dib, 37, 9, static_cast<uint32_t>(r + 500));
        Snapshot expected(dib);
        for (Bgra& p : expected.pixels) {
            p.b = static_cast<uint8_t>(std::clamp(p.b + b, 0, 255));
            p.g = static_cast<uint8_t>(std::clamp(p.g + g, 0, 255));
            p.r = static_cast<uint8_t>(std::clamp(p.r + r, 0, 255));
        }
        cDIBFilter f;
        f.ShiftRGB(dib, r, g, b);
        EXPECT_TRUE(Snapshot(dib) == expected) << r << " " << g << " " << b;
    }
}

TEST(PointFilters, ContrastThatOverflowsStopsAtItsPixel) {
    // Level 1,500,000,000: the table's values fit 32 bits, but balancing the
    // extremes can leave them. The filter fails at the first pixel whose
    // balancing overflows, every pixel before it balanced, none after it
    // changed, no ProgressEnd.
    cDIB dib;
    RandomPicture(dib, 23, 17, 8);
    uint8_t* bits = dib.lpBits();
    for (int64_t i = 0; i < dib.Size(); i += 4) {
        if (i < 4 * 200) {  // greys first: their three values leave the range together and never overflow
            bits[i + 1] = bits[i + 2] = bits[i];
            continue;
        }
        for (int c = 0; c < 3; ++c)  // then mostly the extremes
            if (bits[i + c] & 1) bits[i + c] = (bits[i + c] & 2) ? 255 : 0;
    }
    const Snapshot before(dib);
    int64_t sum = 0;
    for (const Bgra& p : before.pixels) sum += (p.b + p.g + p.r) / 3;
    const auto mean = static_cast<int64_t>(sum / (23 * 17));
    // The factor is 15,000,001, which a float still holds exactly. For t to fit 32 bits over 0 to
    // 255 the mean has to lie in 112 to 143; another seed or fill could break that.
    const auto factor = static_cast<float>((1500000000 + 100) / 100.0);
    auto t = [&](int i) { return static_cast<int64_t>(std::nearbyint(static_cast<double>(factor) * (i - mean) + mean)); };
    // The balanced colour, or nothing when a sum leaves 32 bits.
    auto balanced = [](int64_t b, int64_t g, int64_t r) -> std::optional<Bgra> {
        auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
        while (b < 0 || b > 255 || g < 0 || g > 255 || r < 0 || r > 255) {
            if (b <= 0 && g <= 0 && r <= 0) b = g = r = 0;
            if (b >= 255 && g >= 255 && r >= 255) b = g = r = 255;
            int64_t* channels[3] = {&b, &g, &r};
            for (int c = 0; c < 3; ++c) {
                int64_t& from = *channels[c];
                int64_t& to1 = *channels[c == 0 ? 1 : 0];
                int64_t& to2 = *channels[c == 2 ? 1 : 2];
                if (from < 0) {
                    to1 += from / 2;
                    // The range is checked after each addition. With mean 127, blue and green 255
                    // and red 0, blue maps to 1,920,000,255 and hands 960,000,000 to green, which
                    // reaches 2,880,000,255 and does not fit.
                    if (!fits(to1)) return std::nullopt;
                    to2 += from / 2;
                    if (!fits(to2)) return std::nullopt;
                    from = 0;
                }
                if (from > 255) {
                    to1 += (from - 255) / 2;
                    if (!fits(to1)) return std::nullopt;
                    to2 += (from - 255) / 2;
                    if (!fits(to2)) return std::nullopt;
                    from = 255;
                }
            }
        }
        return Bgra{static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r), 0};
    };
    Snapshot expected = before;
    size_t failing = expected.pixels.size();
    for (size_t i = 0; i < expected.pixels.size(); ++i) {
        Bgra& p = expected.pixels[i];
        const std::optional<Bgra> v = balanced(t(p.b), t(p.g), t(p.r));
        if (!v) {
            failing = i;
            break;
        }
        p.b = v->b, p.g = v->g, p.r = v->r;
    }
    ASSERT_GT(failing, 0u);                       // pixels to balance before it
    ASSERT_LT(failing, expected.pixels.size());  // the picture does overflow somewhere
    cDIBFilter f;
    EventLog log;
    f.SetListener(&log);
    EXPECT_THROW(f.Contrast(dib, 1500000000), imaging::Overflow);
    EXPECT_TRUE(Snapshot(dib) == expected) << "failing pixel " << failing;
    EXPECT_EQ(log.ends, 0);
}

TEST(ColourFilters, ReplaceHsMatchesTheRulesOnRandomPictures) {
    // HSL with the hue in sextants: the largest channel's sextant (red 6,
    // less 6 when the hue reaches it; green 2; blue 4) plus the difference
    // of the other two over the range; the saturation over the sum or over
    // two less the sum, by the lightness.
    struct HueSaturation {
        double h = 0, s = 0;
    };
    auto hsl = [](int red, int green, int blue) {
        const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
        const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
        HueSaturation out;
        // A grey keeps hue 0 and saturation 0; going on would divide by a range of 0.
        if (d == 0) return out;
        out.s = (hi + lo) / 2 > 0.5 ? d / (2 - hi - lo) : d / (hi + lo);
        if (hi == r) {
            // (192, 128, 64) gives 64 / 128 + 6 = 6.5, brought back to 0.5 below; with blue above
            // green the term is negative and the hue stays between 5 and 6.
            out.h = (g - b) / d + 6;
            if (out.h >= 6) out.h -= 6;
        } else if (hi == g) {
            out.h = (b - r) / d + 2;
        } else {
            out.h = (r - g) / d + 4;
        }
        return out;
    };
    const int from[3] = {64, 128, 192};  // blue, green, red
    const int to[3] = {0, 255, 0};
    for (const auto& [tolerance, hueTolerance, saturationTolerance] :
         std::vector<std::tuple<int, int, int>>{{50, 40, 50}, {100, 5, 100}, {30, 100, 5}, {400, 10, 10}}) {
        cDIB dib;
        RandomPicture(dib, 37, 23, static_cast<uint32_t>(tolerance + hueTolerance));
        // Offsets of -40 to 39 around 64, 128 and 192 stay inside a byte, so the cast does not
        // wrap.
        for (int64_t i = 0; i < dib.Size(); ++i)  // most pixels near the colour
            if ((i & 3) != 3 && (i % 5) != 0) dib.lpBits()[i] = static_cast<uint8_t>(from[i & 3] - 40 + dib.lpBits()[i] % 80);
        Snapshot expected(dib);
        const auto tol2 = static_cast<int>(std::nearbyint(std::pow(tolerance * 127.5 / 100, 2) + 1));
        const HueSaturation own = hsl(from[2], from[1], from[0]);
        for (Bgra& p : expected.pixels) {
            const int d2 = (p.g - from[1]) * (p.g - from[1]) + (p.b - from[0]) * (p.b - from[0]) + (p.r - from[2]) * (p.r - from[2]);
            if (d2 > tol2) continue;
            const HueSaturation c = hsl(p.r, p.g, p.b);
            // Hue tolerance is in twentieths of a sextant, so 40 allows 2. The difference is not
            // taken round the circle: hue 5.9 is 5.4 away from 0.5, not 0.6.
            if (std::fabs(static_cast<float>(c.h - own.h)) > static_cast<float>(hueTolerance / 20.0)) continue;
            if (std::fabs(static_cast<float>(c.s - own.s)) > static_cast<float>(saturationTolerance / 100.0)) continue;
            const auto a = static_cast<float>(1.0 - static_cast<double>(d2) / tol2);
            int i = 0;
            for (uint8_t Bgra::*ch : {&Bgra::b, &Bgra::g, &Bgra::r}) {
                const int v = p.*ch;
                p.*ch = static_cast<uint8_t>(std::nearbyint(static_cast<double>(a) * (to[i++] - v) + v));
            }
        }
        cDIBFilter f;
        f.ReplaceHS(dib, Bgr(from[2], from[1], from[0]), Bgr(to[2], to[1], to[0]), tolerance, hueTolerance,
                    saturationTolerance);
        EXPECT_TRUE(Snapshot(dib) == expected) << tolerance << " " << hueTolerance << " " << saturationTolerance;
    }
}
