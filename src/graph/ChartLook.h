#pragma once
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartModel.h"

#include <array>
#include <cstdint>

// Everything of a chart but its table, as it stands, to be put back on the
// same chart later: the graph type, the legend, the series orientation, the
// axes, the series' looks, the backdrops, the wall and the 3D view. The
// parts are the chart's own, copied whole, so nothing a setter changed is
// left out. The table is not copied (it may be large); its revision tells
// whether it was filled again meanwhile.
namespace graph {

class ChartLook {
public:
    explicit ChartLook(const platform::chart::ChartModel& chart);

    // The look back on the chart it was taken from, announced as one change.
    void PutBack(platform::chart::ChartModel& chart) const;
    // Whether the chart's figures changed since the look was taken.
    bool TableChangedOn(const platform::chart::ChartModel& chart) const;

private:
    int chartType_;
    bool legendShown_;
    bool seriesInRows_;
    std::array<platform::chart::ChartAxis, platform::chart::kAxisCount> axes_;
    platform::chart::ChartSeriesCollection series_;
    platform::chart::ChartBackdrop plotBackdrop_;
    platform::chart::ChartWall wall_;
    platform::chart::ChartView3D view_;
    platform::chart::ChartLegend legend_;
    platform::chart::ChartBackdrop backdrop_;
    std::uint64_t tableRevision_;
};

}  // namespace graph
