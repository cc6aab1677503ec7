#pragma once
#include "platform/chart/AutoScale.h"

#include <QString>
#include <vector>

namespace platform::chart {

// The value axis as drawn: limits made usable (a reversed or empty range
// is put right), the major tick values with their texts, and how many minor
// divisions each major one has. The 2D and the 3D charts share it.
struct ValueTicks {
    double minimum = 0.0;
    double maximum = 1.0;
    std::vector<double> major;
    std::vector<QString> texts;
    int minorPerMajor = 1;

    // Where a value lies between the limits: 0 at the minimum, 1 at the maximum.
    double Fraction(double value) const { return (value - minimum) / (maximum - minimum); }
    // The value that bars and areas grow from: zero, or the limit nearest to it.
    double Base() const;
};

ValueTicks MakeValueTicks(const ScaleLimits& limits);

}  // namespace platform::chart
