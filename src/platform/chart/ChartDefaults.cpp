/*
 * Supplies the default font name and a colour for any series number, stretching ten base colours
 * over four shades.
 */
#include "platform/chart/ChartDefaults.h"

namespace platform::chart::defaults {

QString FontName() { return QStringLiteral("DejaVu Sans"); }

QColor SeriesColor(int series) {
    static const QColor kPalette[] = {
        {47, 110, 186},  // blue
        {241, 143, 49},  // orange
        {66, 160, 90},   // green
        {214, 69, 65},   // red
        {132, 96, 180},  // violet
        {38, 166, 174},  // teal
        {221, 108, 166}, // pink
        {150, 112, 82},  // brown
        {160, 180, 50},  // olive
        {110, 120, 134}, // slate
    };
    constexpr int kCount = static_cast<int>(sizeof kPalette / sizeof kPalette[0]);
    // Numbers below 1 share the first series' colour.
    const int index = series < 1 ? 0 : series - 1;
    const QColor base = kPalette[index % kCount];
    // Series 13 has index 12: the third colour, green, in the second round, so darkened by 135.
    // Series 41 starts over with plain blue.
    switch ((index / kCount) % 4) {
    case 1: return base.darker(135);
    case 2: return base.lighter(135);
    case 3: return base.darker(170);
    default: return base;
    }
}

}  // namespace platform::chart::defaults
