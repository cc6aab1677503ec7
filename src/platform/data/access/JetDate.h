#pragma once
#include <QString>

namespace platform::data {

// An Access date-time value, a count of days since 1899-12-30 whose
// fraction is the time of day (for days before that date the whole part
// counts back and the fraction still counts forward: -1.25 is 1899-12-29
// 06:00), as the user reads it: "1996-07-04", "13:18:14" for a time alone,
// "2013-05-30 13:18:14" for both; rounded to the second. Any day count
// works (centuries before 1900 as well), also beyond year 9999.
QString JetDateText(double days);

}  // namespace platform::data
