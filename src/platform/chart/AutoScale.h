#pragma once

namespace platform::chart {

// The limits and divisions of a value axis.
struct ScaleLimits {
    double minimum = 0.0;
    double maximum = 10.0;
    int majorDivision = 10;  // major divisions between minimum and maximum
    int minorDivision = 2;   // minor divisions within each major one
};

// The lowest and highest value of the plotted figures; empty when the chart
// has no number at all.
struct ValueRange {
    bool empty = true;
    double low = 0.0;
    double high = 0.0;

    void Include(double value) {
        if (empty) {
            low = high = value;
            empty = false;
        } else if (value < low) {
            low = value;
        } else if (value > high) {
            high = value;
        }
    }
};

// Round limits a user would type: the step is 1, 2 or 5 times a power of
// ten, at most ten major divisions, zero kept in range when asked (bars and
// areas grow from it); constant or empty figures still get a range.
ScaleLimits AutomaticScale(ValueRange range, bool includeZero);

}  // namespace platform::chart
