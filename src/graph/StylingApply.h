#pragma once
#include "graph/ChartStyling.h"

#include <optional>

namespace platform::chart {
class ChartModel;
}

// The styling onto the chart, without any window: ApplyStyling puts every
// setting of a value on the chart in the order the chart needs, whatever
// order a template or a user gave them; the designer's setters put one
// setting on through the same parts below.
namespace graph {

// What the data labels follow beside the styling: whether the chart is
// taken for a pie (percentages inside the slices, not values above the
// points) and whether "Show Data" shows them.
struct LabelState {
    bool pie = false;
    bool shown = false;
};

// The label forms the chart refused while a styling went on (its error
// 1119: values above pie slices, percentages inside anything but slices).
struct LabelRefusals {
    bool values = false;
    bool percentages = false;
};

// Puts the styling on the chart, in this order: the series orientation,
// the legend, the grids and the second Y axis, "Show Data" (the last of
// its pie and other-chart settings; `labels` comes in as the designer
// had it and goes out as the styling leaves it), the fonts (the values'
// after "Show Data", so they land on labels that show; names before
// styles, as a legend name resets the legend's style), the border rows,
// the graph and legend backs (filled), the series colours, the graph
// border's style once more, the titles, the value limits, the other
// element colours (the graph border colour bringing the frame it brought
// in the designer, FrameOfBorderColour), the fills of the backs and the
// wall as they were left, and the 3D view. A font setting the chart
// refuses is left out; a limit or
// a view the chart refuses throws its error (platform::VbError) with the
// settings before it applied.
LabelRefusals ApplyStyling(const ChartStyling& styling, platform::chart::ChartModel& chart, LabelState& labels);

// The parts, each as ApplyStyling applies it.

// Series in rows (a pie always draws them so), the legend shown too unless
// it is hidden.
void ApplySeriesOrientation(platform::chart::ChartModel& chart, bool inRows, bool legend);
void ApplyLegend(platform::chart::ChartModel& chart, bool shown);
// The major grid lines of an axis (0 X, 1 Y, 2 second Y, 3 Z).
void ApplyGrid(platform::chart::ChartModel& chart, int axis, bool on);
void ApplySecondYAxis(platform::chart::ChartModel& chart, bool shown);
// The labels on every series, on or off, as percentages inside pie slices
// or values above the points, at 10 points; the chart's refusal number of
// the first series that refused them, or 0.
long WriteDataLabels(platform::chart::ChartModel& chart, bool percentages, bool on);

// The values' font and colour of the styling on the labels "Show Data"
// has just put on (which come in the chart's default font), as a reopened
// project puts them on after its labels.
void ApplyValueLabelStyling(const ChartStyling& styling, platform::chart::ChartModel& chart, const LabelState& labels);

// One font setting of a part; a value the chart does not take throws its
// error before any text changes. The values' labels change only while
// they show, in their form. A legend name resets the legend's style to
// regular.
void ApplyFontName(platform::chart::ChartModel& chart, FontPart part, const QString& name, const LabelState& labels);
void ApplyFontSize(platform::chart::ChartModel& chart, FontPart part, double points, const LabelState& labels);
void ApplyFontStyle(platform::chart::ChartModel& chart, FontPart part, int style, const LabelState& labels);
// The size a part's texts take: the axis labels and the legend whole
// points (a half to the even one), the titles and the values as given.
double PartFontSize(FontPart part, double points);
// Whether the part's texts take the size, and a style code (0 to 3).
bool TakesFontSize(FontPart part, double points);
bool TakesFontStyle(int style);

enum class FramePlace { Graph, Legend };
// The frame style 0 to 4 of the plot's or the legend's backdrop; false
// (and nothing changed) for any other.
bool ApplyFrame(platform::chart::ChartModel& chart, FramePlace place, int style);
// The frame a graph border colour brings: a border the user chose keeps its
// style (a double line stays double, as its list says); without one, a
// single frame, or none where `framed` is false (the graph back's box empty).
int GraphBorderFrameForColour(const BorderStyling& border, bool framed);
// Whether the graph back's box holds a colour as the styling leaves it: one
// given, or the chart's own while the box was never emptied.
bool GraphBackHasColour(const ChartStyling& styling);
// The frame a styling's graph border colour puts on, where the graph border
// does not say already: while no ticked row chose a style, the graph
// border's style is the frame the colour brought (the designer keeps it
// there, and the codec reads an older project's into it); a styling
// without one or with a ticked row whose style was never chosen frames as
// the colour would, by the graph back. Nothing where the style says.
std::optional<int> FrameOfBorderColour(const ChartStyling& styling);

// The colour of an element and nothing else: the graph and legend backs
// keep their fill style, the graph border its frame style. The values'
// labels take it only while they show, in their form; the second Y and
// Z axis labels take it where they can, the Z axis on a chart without any
// as nothing.
void PaintElement(platform::chart::ChartModel& chart, ChartElement element, const QColor& colour,
                  const LabelState& labels);
// The graph back, the legend back and the wall: filled or not. The others
// have no fill.
bool HasFill(ChartElement element);
void ApplyFill(platform::chart::ChartModel& chart, ChartElement element, bool filled);
bool IsFilled(const platform::chart::ChartModel& chart, ChartElement element);
// The colour of a series; a series the chart does not have changes nothing.
void PaintSeries(platform::chart::ChartModel& chart, const SeriesColour& colour);

void ApplyTitles(platform::chart::ChartModel& chart, const QString& xTitle, const QString& yTitle);
void ApplyLimits(platform::chart::ChartModel& chart, const ChartLimits& limits);
void ApplyView(platform::chart::ChartModel& chart, const ViewAngles& view);

}  // namespace graph
