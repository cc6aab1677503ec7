/*
 * Runs the despeckle, maximum, minimum and salt-and-pepper filters on small pictures and compares
 * the result with values worked out by hand or by a slower restatement of the rule. The filters
 * change the picture they are given, so a test that needs the old pixels takes a Snapshot first
 * and computes its expectation from that. Single-spike pictures pin the exact numbers, and random
 * pictures then cover the mixtures. The last test drops pictures altogether and compares the step
 * arithmetic itself, in its plain, table and sixteen-byte forms, over every possible input.
 */
#include "FilterTestSupport.h"
#include "imaging/filters/DespeckleSteps.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>

using namespace filter_test;
using imaging_test::EventLog;

namespace {

// A black picture with one white pixel at (x, y).
void Spike(cDIB& dib, int w, int h, int x, int y, uint8_t v = 255) {
    // The whole picture is refilled on each call, so a test can pass the same dib again after a
    // filter has altered it and start from a known state.
    imaging_test::FillGrey(dib, w, h, 0);
    imaging_test::SetPixel(dib, x, y, v, v, v);
}

// Positions come out row by row, left to right within a row, so an expected list has to be written
// in that order. Only channel 0 is looked at, which is enough for the grey pictures made by Spike.
std::vector<std::pair<int, int>> NonZero(cDIB& dib) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x)
            if (Channel(dib, x, y, 0)) out.emplace_back(x, y);
    return out;
}

}  // namespace

// The spike's partners stay near 0, so Despeckle lowers it twice in each of four directions: 255 -
// 8 = 247. DespeckleMore has two more lowering steps that apply, four a direction: 255 - 16 = 239.
TEST(RankFilters, DespeckleMovesASpikeTwoOrFourLevelsAPass) {
    cDIB dib;
    Spike(dib, 9, 9, 4, 4);
    cDIBFilter f;
    EventLog log;
    f.SetListener(&log);
    f.Despeckle(dib);
    // Each of the eight neighbours faces the spike in exactly one direction and rises from 0 to 1
    // there. It stays at 1, because the plain steps act only on a difference of more than one
    // level.
    EXPECT_EQ(Channel(dib, 4, 4, 0), 247);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_EQ(Channel(dib, 4 + dx, 4 + dy, 1), dx || dy ? 1 : 247) << dx << "," << dy;
    // Two pixels away the largest partner is a 1 beside a 0, which is too small a difference to
    // pass the spike on.
    EXPECT_EQ(Channel(dib, 2, 4, 2), 0);
    // Four passes of seven rows, a quarter each: the counter reaches 7.
    ASSERT_EQ(log.progress.size(), 28u);
    // After one row the sum is 0.25 and is reported as 0, and after three rows it is 0.75 and is
    // reported as 1. The value is therefore rounded, not cut off.
    EXPECT_EQ(log.progress.front(), 0);
    EXPECT_EQ(log.progress[2], 1);
    EXPECT_EQ(log.progress.back(), 7);

    Spike(dib, 9, 9, 4, 4);
    f.DespeckleMore(dib);
    EXPECT_EQ(Channel(dib, 4, 4, 0), 239);
}

// Both filters look at a pixel and its four direct neighbours, without the diagonals. The maximum
// spreads one white pixel into a plus of five, while the minimum finds a black neighbour and
// erases it.
TEST(RankFilters, CrossOfTheMaximumAndTheMinimum) {
    cDIB dib;
    cDIBFilter f;
    Spike(dib, 7, 7, 3, 3);
    f.RankFilterMaximum(dib);
    EXPECT_EQ(NonZero(dib), (std::vector<std::pair<int, int>>{{3, 2}, {2, 3}, {3, 3}, {4, 3}, {3, 4}}));
    Spike(dib, 7, 7, 3, 3);
    f.RankFilterMinimum(dib);
    EXPECT_TRUE(NonZero(dib).empty());
}

// Three different channel values also reveal a filter that swaps or mixes channels. The threshold
// of -5 makes the salt-and-pepper filter replace pixels even at a difference of 0, so its mean has
// to come out exactly equal to the flat colour.
TEST(RankFilters, FlatPicturesStayFlat) {
    const NamedFilter filters[] = {{"Despeckle", [](cDIBFilter& f, cDIB& d) { f.Despeckle(d); }},
                                   {"DespeckleMore", [](cDIBFilter& f, cDIB& d) { f.DespeckleMore(d); }},
                                   {"Maximum", [](cDIBFilter& f, cDIB& d) { f.RankFilterMaximum(d); }},
                                   {"Minimum", [](cDIBFilter& f, cDIB& d) { f.RankFilterMinimum(d); }},
                                   {"SaltAndPepper", [](cDIBFilter& f, cDIB& d) { f.SaltAndPepperRemoval(d, -5); }}};
    for (const NamedFilter& filter : filters) {
        cDIB dib;
        ASSERT_TRUE(dib.Create(8, 6, platform::gdi::RGB(30, 140, 220)));
        const Snapshot before(dib);
        cDIBFilter f;
        filter.run(f, dib);
        EXPECT_TRUE(Snapshot(dib) == before) << filter.name;
    }
}

// Blocks that only have the spike in their ring see a mean of 255 / 12 = 21 against 0 and must
// stay. The block holding the spike sees a mean of 0 and a difference of 255. A spike of 60
// survives, so the default threshold is at least 60.
TEST(RankFilters, SaltAndPepperRemovesOnlyWhatExceedsTheThreshold) {
    cDIB dib;
    cDIBFilter f;
    Spike(dib, 9, 9, 4, 4, 255);
    f.SaltAndPepperRemoval(dib);
    EXPECT_TRUE(NonZero(dib).empty());

    Spike(dib, 9, 9, 4, 4, 60);
    f.SaltAndPepperRemoval(dib);
    EXPECT_EQ(NonZero(dib), (std::vector<std::pair<int, int>>{{4, 4}}));

    // Three columns: no position, but the rows are still counted.
    cDIB narrow;
    // A position needs a 2 by 2 block with a ring around it, so x runs from 1 to width - 3, which
    // is empty here. With seven rows y still runs from 1 to 4, giving the four reports.
    RandomPicture(narrow, 3, 7, 2);
    const Snapshot before(narrow);
    EventLog log;
    f.SetListener(&log);
    f.SaltAndPepperRemoval(narrow);
    EXPECT_TRUE(Snapshot(narrow) == before);
    EXPECT_EQ(log.progress, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(RankFilters, DespeckleMatchesTheStepsPixelByPixel) {
    // A slow reference: the despeckle's eight guarded steps, in place, pass
    // by pass, on a copy.
    auto reference = [](Snapshot s, bool all) {
        // Each row holds the offsets of two opposite partners: above and below, left and right,
        // then the two diagonals. The order matters, since a later pass reads what the earlier
        // ones wrote.
        const int dirs[4][4] = {{0, -1, 0, 1}, {-1, 0, 1, 0}, {-1, -1, 1, 1}, {-1, 1, 1, -1}};
        auto at = [&](int x, int y) -> Bgra& { return s.pixels[static_cast<size_t>(y) * s.width + x]; };
        for (const auto& d : dirs)
            for (int y = 1; y <= s.height - 2; ++y)
                for (int x = 1; x <= s.width - 2; ++x)
                    for (uint8_t Bgra::*ch : {&Bgra::b, &Bgra::g, &Bgra::r}) {
                        int c = at(x, y).*ch;
                        // The partners are read once, before the steps, while c changes from step
                        // to step. Being in place, the partner on the side already visited carries
                        // this pass's new value.
                        const int a = at(x + d[0], y + d[1]).*ch, b = at(x + d[2], y + d[3]).*ch;
                        if (a < c - 1 && c > 0) c--;
                        if (all && a < c && b <= c && c > 0) c--;
                        if (all && b < c && a <= c && c > 0) c--;
                        if (b < c - 1 && c > 0) c--;
                        if (a > c + 1 && c < 255) c++;
                        if (all && a > c && b >= c && c < 255) c++;
                        if (all && b > c && a >= c && c < 255) c++;
                        if (b > c + 1 && c < 255) c++;
                        at(x, y).*ch = static_cast<uint8_t>(c);
                    }
        return s;
    };
    for (const bool all : {false, true}) {
        cDIB dib;
        // The 27 inner columns are no multiple of sixteen, so a run of sixteen-byte blocks leaves
        // a rest to be handled. The stride of 7 below shares no factor with the 4 bytes of a
        // pixel, so the values 100 to 103 reach each channel in turn.
        RandomPicture(dib, 29, 17, all ? 31 : 32);
        // Small differences too, where the steps decide one level at a time.
        for (int i = 0; i < 29 * 17 * 4; i += 7) dib.lpBits()[i] = static_cast<uint8_t>(100 + (dib.lpBits()[i] & 3));
        const Snapshot expected = reference(Snapshot(dib), all);
        cDIBFilter f;
        all ? f.DespeckleMore(dib) : f.Despeckle(dib);
        EXPECT_TRUE(Snapshot(dib) == expected) << (all ? "DespeckleMore" : "Despeckle");
    }
}

TEST(RankFilters, CrossesAndSaltAndPepperMatchTheRulesOnRandomPictures) {
    for (const bool maximum : {true, false}) {
        cDIB dib;
        RandomPicture(dib, 23, 19, maximum ? 41 : 42);
        const Snapshot s(dib);
        cDIBFilter f;
        maximum ? f.RankFilterMaximum(dib) : f.RankFilterMinimum(dib);
        // The expectation reads the snapshot, not the filtered picture. A filter that read its own
        // output would carry a maximum along the row and fail here.
        for (int y = 1; y < 18; y += 2)
            for (int x = 1; x < 22; x += 3)
                for (int c = 0; c < 3; ++c) {
                    const int cross[5] = {s.C(x, y, c), s.C(x, y - 1, c), s.C(x - 1, y, c), s.C(x + 1, y, c), s.C(x, y + 1, c)};
                    const int expected = maximum ? *std::max_element(cross, cross + 5) : *std::min_element(cross, cross + 5);
                    ASSERT_EQ(Channel(dib, x, y, c), expected) << (maximum ? "maximum" : "minimum") << " at " << x << "," << y;
                }
        EXPECT_EQ(Channel(dib, 0, 7, 0), s.C(0, 7, 0));  // the border stays
        EXPECT_EQ(Channel(dib, 22, 7, 2), s.C(22, 7, 2));
    }

    // Salt and pepper, restated: a block replaced by its ring's mean goes
    // into the picture and into the copy that later positions read.
    for (const int threshold : {64, 20, -1}) {
        cDIB dib;
        ASSERT_TRUE(dib.Create(17, 14, platform::gdi::RGB(90, 120, 60)));
        // Another seed for each threshold gives another picture. A threshold of -1 is exceeded
        // even by a difference of 0, so each block pixel is replaced.
        imaging_test::FillRandom(dib, static_cast<uint32_t>(50 + threshold));
        for (int64_t i = 0; i < dib.Size(); ++i)  // mostly near one colour, a few specks
            if ((i & 3) != 3 && (dib.lpBits()[i] & 7) != 0) dib.lpBits()[i] = static_cast<uint8_t>(100 + (dib.lpBits()[i] & 15));
        Snapshot copy(dib), picture(dib);
        auto at = [](Snapshot& s, int x, int y) -> Bgra& { return s.pixels[static_cast<size_t>(y) * s.width + x]; };
        for (int y = 1; y <= 14 - 3; ++y)
            for (int x = 1; x <= 17 - 3; ++x) {
                // The ring is the 4 by 4 square without its inner 2 by 2 block, hence the division
                // by 12. It is summed before the block is written and does not overlap it, so the
                // four block pixels share one mean.
                int sum[3] = {0, 0, 0};
                for (int i = -1; i <= 2; ++i)
                    for (int j = -1; j <= 2; ++j)
                        if (i < 0 || i > 1 || j < 0 || j > 1)
                            for (int c = 0; c < 3; ++c) sum[c] += copy.C(x + j, y + i, c);
                for (int i = 0; i <= 1; ++i)
                    for (int j = 0; j <= 1; ++j) {
                        bool odd = false;
                        // One channel beyond the threshold is enough to replace all three. The
                        // division cuts off: a ring sum of 1271 gives 105.
                        for (int c = 0; c < 3; ++c) odd |= std::abs(sum[c] / 12 - copy.C(x + j, y + i, c)) > threshold;
                        if (!odd) continue;
                        for (Snapshot* s : {&copy, &picture}) {
                            Bgra& p = at(*s, x + j, y + i);
                            p.b = static_cast<uint8_t>(sum[0] / 12);
                            p.g = static_cast<uint8_t>(sum[1] / 12);
                            p.r = static_cast<uint8_t>(sum[2] / 12);
                        }
                    }
            }
        cDIBFilter f;
        f.SaltAndPepperRemoval(dib, threshold);
        EXPECT_TRUE(Snapshot(dib) == picture) << "threshold " << threshold;
    }
}

namespace {

// The despeckle's steps with their guards, one comparison at a time.
int GuardedSteps(int c, int a, int b, bool all) {
    // Traced with c = 10 and both partners 5: the plain steps give 8, and with all of them 6. With
    // partners 20 and 0 the value goes to 9 and back to 10, so a slope is kept. For byte partners
    // the range guards never decide, because a < c - 1 already needs c of at least 2.
    if (a < c - 1 && c > 0) c--;
    if (all && a < c && b <= c && c > 0) c--;
    if (all && b < c && a <= c && c > 0) c--;
    if (b < c - 1 && c > 0) c--;
    if (a > c + 1 && c < 255) c++;
    if (all && a > c && b >= c && c < 255) c++;
    if (all && b > c && a >= c && c < 255) c++;
    if (b > c + 1 && c < 255) c++;
    return c;
}

template <bool All>
int64_t StepDifferences() {
    // Every value with every pair of partners: the plain steps, the table
    // that the pass along a row uses, and sixteen bytes at a time.
    const imaging::filters::DespeckleTable<All> table;
    // Differences are counted, not asserted one by one, because there are 256 * 256 * 256
    // combinations for each form.
    int64_t differences = 0;
    for (int c = 0; c < 256; ++c)
        for (int a = 0; a < 256; ++a) {
            // The aligned SSE2 load and store below need addresses that are multiples of 16.
            // Sixteen values of b make one vector, while c and a are the same in all its lanes.
            alignas(16) uint8_t b16[16], out[16];
            for (int b0 = 0; b0 < 256; b0 += 16) {
                for (int i = 0; i < 16; ++i) {
                    const int b = b0 + i, expected = GuardedSteps(c, a, b, All);
                    b16[i] = static_cast<uint8_t>(b);
                    differences += imaging::filters::Despeckled<All>(c, a, b) != expected;
                    differences += table.Of(c, imaging::filters::DespeckleTable<All>::Base(c, b), a) != expected;
                }
#ifdef __SSE2__
                _mm_store_si128(reinterpret_cast<__m128i*>(out),
                                imaging::filters::Despeckled16<All>(_mm_set1_epi8(static_cast<char>(c)),
                                                                    _mm_set1_epi8(static_cast<char>(a)),
                                                                    _mm_load_si128(reinterpret_cast<const __m128i*>(b16))));
                for (int i = 0; i < 16; ++i) differences += out[i] != GuardedSteps(c, a, b0 + i, All);
#endif
            }
        }
    return differences;
}

}  // namespace

TEST(RankFilters, TheDespeckleStepsHoldForEveryValueAndPartners) {
    EXPECT_EQ(StepDifferences<false>(), 0);
    EXPECT_EQ(StepDifferences<true>(), 0);
}
