#pragma once
#include <functional>

namespace platform::chart {
class PointLabel;
class VtFont;
}  // namespace platform::chart

// The data labels the designer writes on every series of its chart, one
// series after the other, as the chart takes them.
namespace graph {

// One form of the labels: where they stand and what they say, whether the
// percentage format "0%" is written, and a change of their font made last.
struct LabelForm {
    int location = 0;
    int component = 1;
    bool percentFormat = false;
    std::function<void(platform::chart::VtFont&)> font;  // may be empty
};

// Writes `form` on the label of all points of series 1 to `count`, each
// handed out by `label`. The first failure ends the loop and its error
// number comes back (0 when every series took the form); the series written
// before it keep their new labels.
long WriteSeriesLabels(int count, const std::function<platform::chart::PointLabel&(int series)>& label,
                       const LabelForm& form);

}  // namespace graph
