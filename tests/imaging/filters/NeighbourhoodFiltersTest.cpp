#include "FilterTestSupport.h"
#include "imaging/ImagingErrors.h"
#include "imaging/filters/GreyRow.h"
#include "platform/runtime/ParallelBands.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace filter_test;
using imaging_test::EventLog;

namespace {

void Flat(cDIB& dib, int w, int h, uint8_t grey) { imaging_test::FillGrey(dib, w, h, grey); }

void Grey(cDIB& dib, int x, int y, uint8_t v) { imaging_test::SetPixel(dib, x, y, v, v, v); }

int Clamp(double v) { return static_cast<int>(std::clamp(v, 0.0, 255.0)); }

// A slow reference: the filters' formulas, pixel by pixel, on the picture
// before the call.
int S8(const Snapshot& s, int x, int y, int c) {
    int sum = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) sum += s.C(x + dx, y + dy, c);
    return sum;
}
int S4(const Snapshot& s, int x, int y, int c) {
    return s.C(x - 1, y, c) + s.C(x + 1, y, c) + s.C(x, y - 1, c) + s.C(x, y + 1, c);
}
int Max9(const Snapshot& s, int x, int y, int c) {
    int m = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) m = std::max(m, s.C(x + dx, y + dy, c));
    return m;
}

struct Reference {
    const char* name;
    std::function<void(cDIBFilter&, cDIB&)> run;
    std::function<int(const Snapshot&, int x, int y, int c)> expected;
};

}  // namespace

TEST(NeighbourhoodFilters, MatchTheFormulasOnRandomPictures) {
    const Reference references[] = {
        {"Blur", [](cDIBFilter& f, cDIB& d) { f.Blur(d); },
         [](const Snapshot& s, int x, int y, int c) { return (s.C(x, y, c) + S8(s, x, y, c)) / 9; }},
        {"Blur 40", [](cDIBFilter& f, cDIB& d) { f.Blur(d, 40); },
         [](const Snapshot& s, int x, int y, int c) { return (61 * s.C(x, y, c) + S8(s, x, y, c)) / 69; }},
        {"Soften", [](cDIBFilter& f, cDIB& d) { f.Soften(d); },
         [](const Snapshot& s, int x, int y, int c) { return (6 * s.C(x, y, c) + S4(s, x, y, c)) / 10; }},
        {"Sharpen", [](cDIBFilter& f, cDIB& d) { f.Sharpen(d); },
         [](const Snapshot& s, int x, int y, int c) { return Clamp((24 * s.C(x, y, c) - S8(s, x, y, c)) / 16); }},
        {"Relieve", [](cDIBFilter& f, cDIB& d) { f.Relieve(d); },
         [](const Snapshot& s, int x, int y, int c) {
             const float f = static_cast<float>(26 / 10.0);
             const double p = std::nearbyint(static_cast<float>(s.C(x, y, c)) * f);
             const double t = p + s.C(x + 1, y - 1, c) + s.C(x + 1, y, c) + s.C(x, y - 1, c) - s.C(x - 1, y + 1, c) -
                              s.C(x - 1, y, c) - s.C(x, y + 1, c);
             return Clamp(std::nearbyint(t / f));
         }},
        {"Contour", [](cDIBFilter& f, cDIB& d) { f.Contour(d); },
         [](const Snapshot& s, int x, int y, int c) { return 255 - (Max9(s, x, y, c) - s.C(x, y, c)); }},
        {"Outline", [](cDIBFilter& f, cDIB& d) { f.Outline(d, -75, 3); },
         [](const Snapshot& s, int x, int y, int c) {
             const int t = (s.C(x, y, c) + S4(s, x, y, c)) / 5;
             const float k = static_cast<float>(75 / 50.0);
             return Clamp(std::nearbyint(t - static_cast<double>(k) * (Max9(s, x, y, c) - s.C(x, y, c)) + 3));
         }},
    };
    cDIB dib;
    for (const Reference& r : references) {
        RandomPicture(dib, 31, 23, 3);
        const Snapshot before(dib);
        cDIBFilter f;
        r.run(f, dib);
        for (int y = 1; y < 22; y += 3)
            for (int x = 1; x < 30; x += 4)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(Channel(dib, x, y, c), r.expected(before, x, y, c)) << r.name << " at " << x << "," << y;
        EXPECT_EQ(Channel(dib, 0, 5, 1), before.C(0, 5, 1)) << r.name;  // the border stays
    }
}

// Blur, Soften and Sharpen take whole vectors of pixels at a time on wide
// rows, and a large picture in bands side by side: every pixel of random
// pictures, at several levels, against the plain arithmetic, the border
// and every fourth byte left as they were, and Progress raised once for
// every interior row, in order, then ProgressEnd.
TEST(NeighbourhoodFilters, BlurSoftenAndSharpenMatchThePlainArithmeticAtEveryPixel) {
    enum Kind { kBlur, kSoften, kSharpen };
    struct Case {
        Kind kind;
        int level;
    };
    struct Size {
        int width, height;
    };
    const Case cases[] = {{kBlur, 100}, {kBlur, 40}, {kBlur, 1},     {kSoften, 95},  {kSoften, 60},  {kSoften, 1},
                          {kSharpen, 85}, {kSharpen, 60}, {kSharpen, 100}, {kSharpen, 50}};
    for (const Case c : cases) {
        for (const Size size : {Size{3, 6}, Size{5, 6}, Size{6, 6}, Size{17, 6}, Size{70, 6}, Size{41, 7}, Size{600, 1100}}) {
            // The large picture takes the usual levels only: it is about the bands.
            if (size.width == 600 && c.level != 100 && c.level != 95 && c.level != 85) continue;
            cDIB dib;
            RandomPicture(dib, size.width, size.height, static_cast<uint32_t>(size.width + c.level));
            const Snapshot before(dib);
            const std::vector<uint8_t> bytes(dib.lpBits(), dib.lpBits() + dib.Size());
            cDIBFilter f;
            EventLog log;
            f.SetListener(&log);
            if (c.kind == kBlur) f.Blur(dib, c.level);
            if (c.kind == kSoften) f.Soften(dib, c.level);
            if (c.kind == kSharpen) f.Sharpen(dib, c.level);
            const int w = c.kind == kSharpen ? 109 - c.level : 101 - c.level;
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x)
                    for (int k = 0; k < 3; ++k) {
                        const bool border = x == 0 || y == 0 || x == size.width - 1 || y == size.height - 1;
                        const int expected = border                ? before.C(x, y, k)
                                             : c.kind == kBlur     ? (w * before.C(x, y, k) + S8(before, x, y, k)) / (w + 8)
                                             : c.kind == kSoften   ? (w * before.C(x, y, k) + S4(before, x, y, k)) / (w + 4)
                                                                   : Clamp((w * before.C(x, y, k) - S8(before, x, y, k)) / (w - 8));
                        ASSERT_EQ(Channel(dib, x, y, k), expected)
                            << c.kind << " " << c.level << " " << size.width << " at " << x << "," << y;
                    }
            for (size_t i = 3; i < bytes.size(); i += 4) ASSERT_EQ(dib.lpBits()[i], bytes[i]) << i;
            std::vector<int32_t> rows;
            for (int y = 1; y < size.height - 1; ++y) rows.push_back(y);
            EXPECT_EQ(log.progress, rows) << c.kind << " " << size.width;
            EXPECT_EQ(log.ends, 1);
        }
    }
}

namespace {

// Keeps the band helpers busy for as long as it lives: a job of more bands
// than there are helpers, each waiting until released, run from a thread
// of its own. The helpers take bands of the oldest job offered that has
// bands left, so every band of a later job is worked by its own caller,
// one after another.
class HelpersHeldBusy {
public:
    HelpersHeldBusy()
        : thread_([this] {
              platform::RunBands(platform::SplitIntoBands(64, 1), [this](const platform::Band&) {
                  started_ = true;
                  started_.notify_all();
                  released_.wait(false);
              });
          }) {
        started_.wait(false);
    }
    ~HelpersHeldBusy() {
        released_ = true;
        released_.notify_all();
        thread_.join();
    }

private:
    std::atomic<bool> started_{false};
    std::atomic<bool> released_{false};
    std::thread thread_;
};

// At each Progress: the row it names as the filter leaves it, the event on
// the caller's thread and in row order; at the first, whether the last
// interior row is still as it was before the filter.
struct RowWatcher : imaging::ProgressListener {
    RowWatcher(cDIB& dib, const std::vector<uint8_t>& before, const std::vector<uint8_t>& after)
        : dib(dib), before(before), after(after), caller(std::this_thread::get_id()) {}
    size_t RowBytes() const { return static_cast<size_t>(dib.Width()) * 4; }
    bool RowIs(int y, const std::vector<uint8_t>& picture) const {
        const size_t at = static_cast<size_t>(y) * RowBytes();
        return std::memcmp(dib.lpBits() + at, picture.data() + at, RowBytes()) == 0;
    }
    void Progress(int32_t value) override {
        if (progress.empty()) lastRowUntouchedAtFirst = RowIs(dib.Height() - 2, before);
        if (value != static_cast<int32_t>(progress.size()) + 1) ++outOfOrder;
        if (!RowIs(value, after)) ++notYetFinal;
        if (std::this_thread::get_id() != caller) ++elsewhere;
        if (ends) ++afterTheEnd;
        progress.push_back(value);
    }
    void ProgressEnd() override { ++ends; }

    cDIB& dib;
    const std::vector<uint8_t>& before;
    const std::vector<uint8_t>& after;
    std::thread::id caller;
    std::vector<int32_t> progress;
    bool lastRowUntouchedAtFirst = false;
    int outOfOrder = 0, notYetFinal = 0, elsewhere = 0, afterTheEnd = 0, ends = 0;
};

}  // namespace

// A large picture is filtered in bands side by side, and each row's
// Progress comes on the caller's thread, in row order, once the row is
// final, while later bands are still to be done: with the helpers kept
// busy the caller works every band itself, and the first rows' Progress
// comes before the last band has begun. ProgressEnd comes once, last.
TEST(NeighbourhoodFilters, ALargePictureRaisesEachRowsProgressOnceItsBandIsDone) {
    const NamedFilter filters[] = {{"Blur", [](cDIBFilter& f, cDIB& d) { f.Blur(d); }},
                                   {"Soften", [](cDIBFilter& f, cDIB& d) { f.Soften(d); }},
                                   {"Sharpen", [](cDIBFilter& f, cDIB& d) { f.Sharpen(d); }}};
    for (const NamedFilter& filter : filters) {
        cDIB dib;
        RandomPicture(dib, 600, 1100, 41);
        const std::vector<uint8_t> before(dib.lpBits(), dib.lpBits() + dib.Size());
        cDIBFilter f;
        filter.run(f, dib);
        const std::vector<uint8_t> after(dib.lpBits(), dib.lpBits() + dib.Size());
        ASSERT_NE(before, after) << filter.name;
        std::memcpy(dib.lpBits(), before.data(), before.size());

        RowWatcher watcher(dib, before, after);
        f.SetListener(&watcher);
        {
            const HelpersHeldBusy busy;
            filter.run(f, dib);
        }
        EXPECT_TRUE(watcher.lastRowUntouchedAtFirst) << filter.name;
        EXPECT_EQ(watcher.progress.size(), 1098u) << filter.name;
        EXPECT_EQ(watcher.outOfOrder, 0) << filter.name;
        EXPECT_EQ(watcher.notYetFinal, 0) << filter.name;
        EXPECT_EQ(watcher.elsewhere, 0) << filter.name;
        EXPECT_EQ(watcher.afterTheEnd, 0) << filter.name;
        EXPECT_EQ(watcher.ends, 1) << filter.name;
        EXPECT_TRUE(std::equal(after.begin(), after.end(), dib.lpBits())) << filter.name;
    }
}

TEST(NeighbourhoodFilters, EmbossAndEngraveMatchTheFormulas) {
    for (int sign : {1, -1}) {
        cDIB dib;
        RandomPicture(dib, 17, 13, 8);
        const Snapshot s(dib);
        cDIBFilter f;
        sign > 0 ? f.Emboss(dib, 70) : f.Engrave(dib, 70, true);
        const float factor = static_cast<float>(70 / 100.0);
        for (int y = 0; y < 12; y += 2)
            for (int x = 0; x < 17; x += 3) {
                int v[3];
                for (int c = 0; c < 3; ++c) {
                    const int d = sign * (s.C(x, y, c) - s.C(std::max(x - 1, 0), y + 1, c));
                    v[c] = Clamp(std::nearbyint(std::fabs(static_cast<double>(factor) * d + 128)));
                }
                const int grey = static_cast<int>(std::nearbyint(0.707 * v[1] + 0.222 * v[2] + 0.071 * v[0]));
                ASSERT_EQ(Channel(dib, x, y, 0), grey) << sign << " at " << x << "," << y;
            }
    }
}

TEST(NeighbourhoodFilters, ASpikeAFlatAndAnEvenPicture) {
    cDIBFilter f;
    cDIB dib;

    Flat(dib, 7, 7, 0);  // Blur: a spike of 90 spreads into its interior neighbours as 10
    Grey(dib, 2, 2, 90);
    f.Blur(dib);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const bool around = std::abs(x - 2) <= 1 && std::abs(y - 2) <= 1;
            ASSERT_EQ(Channel(dib, x, y, 0), around ? 10 : 0) << x << "," << y;
        }

    Flat(dib, 5, 5, 77);
    f.Sharpen(dib);
    EXPECT_TRUE(Snapshot(dib) == [] { cDIB d; imaging_test::FillGrey(d, 5, 5, 77); return Snapshot(d); }());
    f.Contour(dib);
    EXPECT_EQ(Channel(dib, 2, 2, 1), 255);
    EXPECT_EQ(Channel(dib, 0, 2, 1), 77);

    Flat(dib, 5, 5, 100);
    f.Outline(dib);
    EXPECT_EQ(Channel(dib, 2, 2, 2), 105);
    EXPECT_EQ(Channel(dib, 4, 2, 2), 100);

    Flat(dib, 6, 4, 200);
    f.Emboss(dib);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(Channel(dib, x, y, 0), 128);
}

TEST(NeighbourhoodFilters, EmbossMarginsAndHalves) {
    cDIBFilter f;
    EventLog log;
    f.SetListener(&log);
    cDIB dib;
    ASSERT_TRUE(dib.Create(3, 3, platform::gdi::RGB(200, 100, 50)));
    f.Emboss(dib, 100, false);
    EXPECT_EQ(log.progress, (std::vector<int32_t>{0, 1, 2, 2, 2}));
    EXPECT_EQ(Channel(dib, 1, 1, 0), 128);
    EXPECT_EQ(Channel(dib, 2, 0, 0), 119);  // never in pass 1: only turned grey
    EXPECT_EQ(Channel(dib, 0, 2, 2), 119);

    // Left half black, right half 100: the first column of the right half
    // is 100 brighter than its partner.
    struct Case {
        bool emboss;
        bool connect;
        int edge;
    };
    for (const Case c : {Case{true, true, 228}, Case{false, true, 28}, Case{true, false, 228}}) {
        ASSERT_TRUE(dib.Create(8, 6));
        for (int y = 0; y < 6; ++y)
            for (int x = 4; x < 8; ++x) Grey(dib, x, y, 100);
        c.emboss ? f.Emboss(dib, 100, c.connect) : f.Engrave(dib, 100, c.connect);
        const int lastRow = c.connect ? 5 : 4;
        for (int y = 0; y <= lastRow; ++y)
            for (int x = 0; x < (c.connect ? 8 : 7); ++x)
                ASSERT_EQ(Channel(dib, x, y, 0), x == 4 ? c.edge : 128) << c.emboss << c.connect << " " << x << "," << y;
    }

    ASSERT_TRUE(dib.Create(2, 3));  // two columns: Emboss with connected margins still treats both
    Grey(dib, 1, 0, 50);
    f.Emboss(dib);
    EXPECT_EQ(Channel(dib, 1, 0, 0), 178);
}

TEST(NeighbourhoodFilters, NarrowPicturesAreCountedButUnchanged) {
    cDIB dib;
    RandomPicture(dib, 2, 10, 6);
    const Snapshot before(dib);
    cDIBFilter f;
    EventLog log;
    f.SetListener(&log);
    f.Blur(dib);
    f.Sharpen(dib);
    EXPECT_TRUE(Snapshot(dib) == before);
    EXPECT_EQ(log.progress, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(log.ends, 2);
}

TEST(NeighbourhoodFilters, ZeroDivisorsAreRefusedBeforeAnyChange) {
    const NamedFilter zero[] = {{"Blur 109", [](cDIBFilter& f, cDIB& d) { f.Blur(d, 109); }},
                                {"Soften 105", [](cDIBFilter& f, cDIB& d) { f.Soften(d, 105); }},
                                {"Sharpen 101", [](cDIBFilter& f, cDIB& d) { f.Sharpen(d, 101); }},
                                {"Relieve 101", [](cDIBFilter& f, cDIB& d) { f.Relieve(d, 101); }}};
    for (const NamedFilter& z : zero) ExpectRefusedBeforeAnyChange<imaging::DivisionByZero>(z);
}

TEST(NeighbourhoodFilters, ABrightSpikeOverflowsBlur105AtItsPixel) {
    cDIB dib;
    Flat(dib, 7, 7, 100);
    Grey(dib, 3, 1, 110);  // changes row 1 (written before the error)
    Grey(dib, 3, 4, 255);  // -4 x 255 + 800 is below 0
    cDIBFilter f;
    EventLog log;
    f.SetListener(&log);
    EXPECT_THROW(f.Blur(dib, 105), imaging::Overflow);
    EXPECT_EQ(Channel(dib, 3, 1, 0), 90);   // (-440 + 800) \ 4
    EXPECT_EQ(Channel(dib, 2, 1, 0), 102);  // (-400 + 810) \ 4
    EXPECT_EQ(Channel(dib, 2, 4, 0), 138);  // the pixel before the spike in its row
    EXPECT_EQ(Channel(dib, 4, 4, 0), 100);  // after it: untouched
    EXPECT_EQ(log.progress, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(log.ends, 0);
    EXPECT_EQ(dib.MappedViews(), 0);
}

TEST(NeighbourhoodFilters, TheReliefGreyOfEveryColourIsTheDoubleSumRounded) {
    // The grey step of Emboss and Engrave, on all 16,777,216 colours at
    // once (runs of four and the plain rounding alike), each pixel keeping
    // its fourth byte.
    std::vector<Bgra> pixels(size_t{1} << 24);
    for (uint32_t c = 0; c < (1u << 24); ++c)
        pixels[c] = Bgra{static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16),
                         static_cast<uint8_t>(c * 3)};
    imaging::filters::GreyRow(pixels.data(), static_cast<int>(pixels.size()), imaging::filters::kReliefWeights,
                              imaging::filters::ReliefGrey);
    int64_t differences = 0;
    for (uint32_t c = 0; c < (1u << 24); ++c) {
        const int b = static_cast<int>(c & 0xFF), g = static_cast<int>((c >> 8) & 0xFF), r = static_cast<int>(c >> 16);
        const auto grey = static_cast<uint8_t>(std::nearbyint(0.707 * g + 0.222 * r + 0.071 * b));
        const Bgra& p = pixels[c];
        differences += p.b != grey || p.g != grey || p.r != grey || p.a != static_cast<uint8_t>(c * 3);
    }
    EXPECT_EQ(differences, 0);
}
