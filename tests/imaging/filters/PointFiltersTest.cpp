#include "FilterTestSupport.h"
#include "imaging/ImagingErrors.h"

#include <gtest/gtest.h>

using namespace filter_test;
using imaging_test::EventLog;

namespace {

using imaging_test::Rgb;

Rgb At(cDIB& dib, int x, int y) {
    const Bgra p = imaging_test::Pixel(dib, x, y);
    return {p.r, p.g, p.b};
}

void Row(cDIB& dib, const std::vector<Rgb>& colours) {
    ASSERT_TRUE(dib.Create(static_cast<int>(colours.size()), 1));
    for (size_t x = 0; x < colours.size(); ++x)
        imaging_test::SetPixel(dib, static_cast<int>(x), 0, static_cast<uint8_t>(colours[x].b),
                               static_cast<uint8_t>(colours[x].g), static_cast<uint8_t>(colours[x].r));
}

std::vector<Rgb> All(cDIB& dib) {
    std::vector<Rgb> out;
    for (int x = 0; x < dib.Width(); ++x) out.push_back(At(dib, x, 0));
    return out;
}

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
    f.Colorize(dib, 4.0f, 1.0f, 1.0f);  // blue, fully saturated
    EXPECT_EQ(At(dib, 0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(dib, 1, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(dib, 2, 0), (Rgb{0, 0, 255}));  // lightness one half: pure blue
    EXPECT_EQ(At(dib, 3, 0), (Rgb{0, 0, 255}));  // the same sum, the same colour
    f.Colorize(dib, 4.0f, 1.0f, 0.0f);           // no luminosity: black
    EXPECT_EQ(At(dib, 1, 0), (Rgb{0, 0, 0}));
}

TEST(ColourFilters, ParametersOutOfRangeFailBeforeAnyChange) {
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
