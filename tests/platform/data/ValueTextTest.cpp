/*
 * Checks how doubles become display text and how Jet day counts, with day zero at 1899-12-30 and
 * the time as the fraction, become dates.
 */
#include "platform/data/NumberText.h"
#include "platform/data/access/JetDate.h"

#include <gtest/gtest.h>

using namespace platform::data;

TEST(NumberText, ShowsNumbersAsAUserReadsThem) {
    EXPECT_EQ(NumberText(1948), QStringLiteral("1948"));
    EXPECT_EQ(NumberText(1.214), QStringLiteral("1.214"));
    EXPECT_EQ(NumberText(-0.5), QStringLiteral("-0.5"));
    EXPECT_EQ(NumberText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(NumberText(-0.0), QStringLiteral("0"));
    EXPECT_EQ(NumberText(123456789012.0), QStringLiteral("123456789012"));
    // 0.15f widened to a double is about 0.150000006; CleanSingle gives the double nearest to 0.15
    // instead.
    EXPECT_EQ(CleanSingle(0.15f), 0.15);
    EXPECT_EQ(NumberText(CleanSingle(0.15000001f)), QStringLiteral("0.15"));
}

// A negative count's fraction still runs forward within its day: -1.25 is day -1, 1899-12-29, plus
// a quarter day, 06:00. Midnight is left out of the text, and so is the date of day zero when
// there is a time.
TEST(JetDate, ConvertsRawDayCounts) {
    struct Case {
        double days;
        const char* text;
    } cases[] = {
        {35250, "1996-07-04"},
        {41424.5543287037, "2013-05-30 13:18:14"},
        {0.5, "12:00:00"},
        {0, "1899-12-30"},
        {-1, "1899-12-29"},
        {-1.25, "1899-12-29 06:00:00"},
        {-50976, "1760-06-05"},
        {-87500, "1660-06-05"},
        {-464321, "0628-09-23"},
        {2958101, "9999-01-01"},
        {1.99999999, "1900-01-01"},  // rounds up into the next day
        {-1.99999999, "1899-12-30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(JetDateText(c.days), QString::fromLatin1(c.text));
    }
}
