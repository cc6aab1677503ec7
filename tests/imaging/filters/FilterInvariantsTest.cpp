/*
 * Runs the filters listed in AllFilters through checks that hold whatever picture a filter
 * produces: the fourth byte, the mapped views, the events and the empty bitmap. Further tests undo
 * Negative, repeat Noise from one seed, and compare imaging::RandomEngine draw by draw with
 * std::mt19937. Snapshots taken before and after a call carry the picture comparisons.
 */
#include "FilterTestSupport.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace filter_test;
using imaging_test::EventLog;

TEST(FilterInvariants, EveryFilterKeepsTheFourthByteAndReleasesItsViews) {
    for (const NamedFilter& filter : AllFilters()) {
        // The sizes include pictures one or two pixels wide or high, where a 3 x 3 neighbourhood
        // has no interior pixel, so edge handling runs as well as the ordinary path at 23 x 17.
        for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {2, 7}, {7, 2}, {3, 3}, {23, 17}}) {
            cDIB dib;
            RandomPicture(dib, w, h, static_cast<uint32_t>(w * 31 + h));
            const Snapshot before(dib);
            cDIBFilter f;
            EventLog log;
            f.SetListener(&log);
            filter.run(f, dib);
            const Snapshot after(dib);
            for (size_t i = 0; i < before.pixels.size(); ++i)
                ASSERT_EQ(after.pixels[i].a, before.pixels[i].a) << filter.name << " " << w << "x" << h;
            EXPECT_EQ(dib.MappedViews(), 0) << filter.name;
            EXPECT_EQ(log.ends, 1) << filter.name;
        }
    }
}

TEST(FilterInvariants, AnEmptyBitmapIsLeftWithoutAnEvent) {
    for (const NamedFilter& filter : AllFilters()) {
        cDIB empty;
        cDIBFilter f;
        EventLog log;
        f.SetListener(&log);
        filter.run(f, empty);
        EXPECT_TRUE(log.progress.empty()) << filter.name;
        EXPECT_EQ(log.ends, 0) << filter.name;
    }
}

TEST(FilterInvariants, NegativeTwiceIsTheIdentityAndOneSeedGivesOneNoise) {
    cDIB dib;
    RandomPicture(dib, 19, 11, 4);
    const Snapshot original(dib);
    cDIBFilter f;
    f.Negative(dib);
    EXPECT_FALSE(Snapshot(dib) == original);
    f.Negative(dib);
    EXPECT_TRUE(Snapshot(dib) == original);

    // The picture's seed stays at 4, so two results can differ only through the noise seed.
    auto noisy = [](uint32_t seed) {
        cDIB d;
        RandomPicture(d, 19, 11, 4);
        cDIBFilter filter;
        filter.SetRandomSeed(seed);
        filter.Noise(d, 30);
        return Snapshot(d);
    };
    EXPECT_TRUE(noisy(7) == noisy(7));
    EXPECT_FALSE(noisy(7) == noisy(8));
}

TEST(FilterInvariants, TheRandomEngineDrawsTheStandardSequence) {
    imaging::RandomEngine ours(2024u);
    std::mt19937 standard(2024u);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(ours(), standard()) << i;
}

TEST(FilterInvariants, TheRandomEngineHandsOutManyDrawsInTheStandardSequence) {
    // Runs of draws handed out at once, of every length across the renewal
    // of the state, between single draws.
    imaging::RandomEngine ours(77u);
    std::mt19937 standard(77u);
    std::vector<uint32_t> run;
    // The state holds 624 words. Four draws are already taken when the run of 623 starts, so it
    // ends at draw 627 and crosses the renewal at 624.
    for (const size_t length : {0, 1, 623, 624, 625, 5, 1300, 2, 3000}) {
        ASSERT_EQ(ours(), standard()) << "before a run of " << length;
        run.assign(length, 0);
        ours.Fill(run.data(), run.size());
        for (size_t i = 0; i < length; ++i) ASSERT_EQ(run[i], standard()) << "draw " << i << " of " << length;
    }
    // Reseeding comes while the state is partly used, so leftover draws must not reach the new
    // sequence.
    ours.seed(9u);
    standard.seed(9u);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours(), standard()) << "reseeded, draw " << i;
}
