/*
 * Tests the frame that row-wise filters run in, together with its progress counters and
 * overflow-checked arithmetic. A small negative filter stands for a real one: it opens a frame on
 * a picture, reads a working copy, writes the picture row by row and finishes. The tests then
 * follow the events and pixels for narrow, empty and failing runs. The order of these steps
 * matters, since the end event comes from finishing and so is not raised when a run returns early
 * or throws.
 */
#include "imaging/TestImages.h"
#include "imaging/ImagingErrors.h"
#include "imaging/filters/CheckedArithmetic.h"
#include "imaging/filters/FilterFrame.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using imaging::cDIB;
using imaging::filters::FilterFrame;
using imaging::filters::ProgressCounter;
using imaging::filters::WorkingCopy;
using imaging_test::EventLog;

namespace {

// A filter on the frame: the interior of the picture becomes the negative
// of the working copy; `failAt` throws in that row.
void InvertInterior(cDIB& dib, EventLog& log, int failAt = -1) {
    FilterFrame frame(dib, &log, WorkingCopy::ByLoadDIBBlt);
    // Returns before Finish, so an empty picture raises no end event either.
    if (frame.Empty()) return;
    ProgressCounter counter = ProgressCounter::RowIndex();
    frame.Rows(imaging::filters::Interior(frame.Height()), counter, [&](int y) {
        // Thrown before any pixel of the row is written, so the failing row keeps its old colours.
        if (y == failAt) throw imaging::Overflow();
        // Leaves out the first and last column. At width 2 the upper bound is 0 and the loop does
        // nothing, though the row itself still counts as progress.
        for (int x = 1; x <= frame.Width() - 2; ++x) {
            const imaging::Bgra s = frame.Source()(x, y);
            imaging::Bgra& t = frame.Target()(x, y);
            t.b = static_cast<uint8_t>(255 - s.b);
            t.g = static_cast<uint8_t>(255 - s.g);
            t.r = static_cast<uint8_t>(255 - s.r);
        }
    });
    frame.Finish();
}

// Takes the counter by value and calls After once for each row in ascending order, as a run over
// the rows would.
std::vector<int32_t> Counted(ProgressCounter counter, int rows) {
    std::vector<int32_t> out;
    for (int y = 0; y < rows; ++y) out.push_back(counter.After(y));
    return out;
}

}  // namespace

TEST(FilterFrame, ProgressCounters) {
    EXPECT_EQ(Counted(ProgressCounter::RowIndex(), 4), (std::vector<int32_t>{0, 1, 2, 3}));
    // The values are the rows done so far divided by 2, halves to even: 1 / 2 gives 0, 3 / 2 gives
    // 2, 5 / 2 gives 2 and 7 / 2 gives 4. Quarter does the same with 4, so 2 / 4 gives 0 and 6 / 4
    // gives 2.
    EXPECT_EQ(Counted(ProgressCounter::Half(), 8), (std::vector<int32_t>{0, 1, 2, 2, 2, 3, 4, 4}));
    EXPECT_EQ(Counted(ProgressCounter::Quarter(), 8), (std::vector<int32_t>{0, 0, 1, 1, 1, 2, 2, 2}));
}

TEST(FilterFrame, InteriorOfNarrowAndFlatPictures) {
    struct Case {
        int w, h;
        std::vector<int32_t> progress;
    };
    // Height 2 has no interior rows and so no progress. Width 2 has rows 1 to 8 but no interior
    // columns: progress is raised and no pixel changes. 3 x 3 is the smallest picture with an
    // interior pixel, which becomes 255 - 40 = 215.
    const Case cases[] = {{5, 2, {}}, {2, 10, {1, 2, 3, 4, 5, 6, 7, 8}}, {3, 3, {1}}};
    for (const Case& c : cases) {
        cDIB dib;
        ASSERT_TRUE(dib.Create(c.w, c.h, platform::gdi::RGB(40, 40, 40)));
        EventLog log;
        InvertInterior(dib, log);
        EXPECT_EQ(log.progress, c.progress) << c.w << "x" << c.h;
        EXPECT_EQ(log.ends, 1);
        const bool changed = c.w >= 3 && c.h >= 3;
        EXPECT_EQ(imaging_test::Pixel(dib, 1, 1).b, changed ? 215 : 40) << c.w << "x" << c.h;
        EXPECT_EQ(imaging_test::Pixel(dib, 0, 0).b, 40);
    }
}

TEST(FilterFrame, EmptyPictureRaisesNothing) {
    cDIB empty;
    EventLog log;
    InvertInterior(empty, log);
    EXPECT_TRUE(log.progress.empty());
    EXPECT_EQ(log.ends, 0);
}

TEST(FilterFrame, AnErrorKeepsWrittenRowsReleasesViewsAndRaisesNoEnd) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(4, 6, platform::gdi::RGB(10, 10, 10)));
    EventLog log;
    // Rows 1 and 2 are finished and reported before row 3 throws, and there is no rollback: their
    // pixels stay at 255 - 10 = 245.
    EXPECT_THROW(InvertInterior(dib, log, 3), imaging::Overflow);
    // Leaving the frame through the exception has to release its views just as a normal return
    // does.
    EXPECT_EQ(dib.MappedViews(), 0);
    EXPECT_EQ(log.progress, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(log.ends, 0);
    EXPECT_EQ(imaging_test::Pixel(dib, 1, 2).b, 245);  // written before the error
    EXPECT_EQ(imaging_test::Pixel(dib, 1, 3).b, 10);
    dib.Destroy();  // the picture can be released: nothing holds a view
}

TEST(CheckedArithmetic, FailsInsteadOfWrapping) {
    namespace c = imaging::filters::checked;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(c::Add(2, 3), 5);
    EXPECT_THROW(c::Add(kMax, 1), imaging::Overflow);
    EXPECT_THROW(c::Sub(kMin, 1), imaging::Overflow);
    // The product is 2^32, which would wrap to exactly 0 in 32 bits and look like a valid result.
    EXPECT_THROW(c::Mul(65536, 65536), imaging::Overflow);
    EXPECT_EQ(c::Div(-7, 2), -3);  // toward zero
    EXPECT_THROW(c::Div(5, 0), imaging::DivisionByZero);
    // The quotient would be 2^31, one more than the largest 32-bit value; it is the one division
    // of two such numbers that overflows.
    EXPECT_THROW(c::Div(kMin, -1), imaging::Overflow);
    EXPECT_EQ(c::StoreByte(255), 255);
    // StoreByte refuses what doesn't fit a byte, while Clamp below moves it to the nearest end, so
    // the two can't be exchanged.
    EXPECT_THROW(c::StoreByte(256), imaging::Overflow);
    EXPECT_THROW(c::StoreByte(-1), imaging::Overflow);
    EXPECT_EQ(c::Clamp(-4), 0);
    EXPECT_EQ(c::Clamp(300), 255);
}
