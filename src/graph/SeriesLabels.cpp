/*
 * Applies one label form to a run of series through the caller's lookup, turning a VbError into a
 * returned number.
 */
#include "graph/SeriesLabels.h"

#include "platform/chart/ChartSeries.h"
#include "platform/runtime/VbError.h"

namespace graph {

long WriteSeriesLabels(int count, const std::function<platform::chart::PointLabel&(int series)>& label,
                       const LabelForm& form) {
    try {
        for (int series = 1; series <= count; ++series) {
            // The lookup stands inside the try, so a VbError of its own ends the loop too.
            platform::chart::PointLabel& target = label(series);
            target.SetLocationType(form.location);
            target.SetComponent(form.component);
            if (form.percentFormat) target.SetPercentFormat(QStringLiteral("0%"));
            if (form.font) form.font(target.Font());
        }
    } catch (const platform::VbError& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace graph
