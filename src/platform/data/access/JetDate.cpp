#include "platform/data/access/JetDate.h"

#include "platform/data/NumberText.h"

#include <cmath>
#include <cstdint>

namespace platform::data {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 1970-01-01 back to 1899-12-30.
constexpr int64_t kJetEpochFromUnix = -25569;

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

// The proleptic Gregorian date of a day count from 1970-01-01.
CivilDate CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2), month, day};
}

}  // namespace

QString JetDateText(double days) {
    // Far outside any calendar a user enters: show the raw count.
    if (!std::isfinite(days) || std::fabs(days) > 1e8) return NumberText(days);
    auto wholeDays = int64_t(std::trunc(days));
    int64_t seconds = std::llround(std::fabs(days - double(wholeDays)) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++wholeDays;
    }
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                             .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (wholeDays == 0 && seconds != 0) return time;
    const CivilDate date = CivilFromDays(wholeDays + kJetEpochFromUnix);
    const QString day = QStringLiteral("%1-%2-%3")
                            .arg(date.year, 4, 10, QLatin1Char('0'))
                            .arg(date.month, 2, 10, QLatin1Char('0'))
                            .arg(date.day, 2, 10, QLatin1Char('0'));
    return seconds == 0 ? day : day + u' ' + time;
}

}  // namespace platform::data
