#pragma once
#include <QColor>
#include <QString>

// The chart's look before anyone styles it, and after a reset: a white
// chart, quiet grey axes and grid, one readable typeface, and a palette of
// clearly distinct series colours.
namespace platform::chart::defaults {

QString FontName();
inline constexpr float kAxisLabelSize = 9.0f;
inline constexpr float kTitleSize = 10.0f;
inline constexpr int kTitleStyle = 1;  // bold
inline constexpr float kLegendSize = 9.0f;
inline constexpr float kDataLabelSize = 8.0f;

inline const QColor kTextColor{64, 64, 64};
inline const QColor kTitleColor{32, 32, 32};
inline const QColor kAxisColor{140, 140, 140};
inline const QColor kMajorGridColor{222, 222, 222};
inline const QColor kMinorGridColor{238, 238, 238};
inline const QColor kWhite{255, 255, 255};
inline const QColor kFrameColor{128, 128, 128};

inline constexpr float kRotation = 20.0f;
inline constexpr float kElevation = 15.0f;

// Colour of series number `series` (from 1): ten distinct hues, then the
// same hues a little darker or lighter for each further round.
QColor SeriesColor(int series);

}  // namespace platform::chart::defaults
