/*
 * Carries a ChartStyling onto a live chart model, either whole through ApplyStyling or one setting
 * at a time through the functions that ApplyStyling itself calls. Unset optionals are skipped, so
 * the chart keeps what it had there. The shared state is LabelState: applyShowData updates it, and
 * the later font and colour steps read it to decide whether and in which form the data labels are
 * touched. The order therefore matters, also because some steps overwrite what others set. Errors
 * from font settings and series colours are swallowed, while those from limits and the view reach
 * the caller with the earlier settings already applied.
 */
#include "graph/StylingApply.h"

#include "graph/SeriesLabels.h"
#include "graph/SideBarRules.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartModel.h"
#include "platform/runtime/VbError.h"

#include <cmath>
#include <functional>
#include <span>

namespace graph {

namespace pc = platform::chart;

namespace {

using FontChange = std::function<void(pc::VtFont&)>;

// Writes straight into the chart's own colour through the reference. Only red, green and blue go
// over, so the alpha of `colour` has no effect.
void paint(pc::VtColor& target, const QColor& colour) { target.Set(colour.red(), colour.green(), colour.blue()); }

// The axes a font part's texts are on: "Y" is both Y axes.
std::span<const int> axesOf(FontPart part) {
    // The arrays are static because the returned span only points at them; plain locals would be
    // gone once the function returned.
    static constexpr int x[] = {pc::kAxisX};
    static constexpr int y[] = {pc::kAxisY, pc::kAxisY2};
    static constexpr int z[] = {pc::kAxisZ};
    switch (part) {
    case FontPart::AxisX:
    case FontPart::TitleX: return x;
    case FontPart::AxisY:
    case FontPart::TitleY: return y;
    case FontPart::AxisZ:
    case FontPart::TitleZ: return z;
    // The legend and the values belong to no axis and get an empty span, over which a loop does
    // nothing.
    default: return {};
    }
}

// Every series' labels in the form "Show Data" gave them.
LabelForm labelForm(const LabelState& labels, FontChange font) {
    return labels.pie ? LabelForm{pc::kLabelInside, pc::kLabelPercent, true, std::move(font)}
                      : LabelForm{pc::kLabelAbove, pc::kLabelValue, false, std::move(font)};
}

// Hands WriteSeriesLabels a way to reach the all-points label of a series by its number. The
// lambda names its reference return type because a deduced one would give a copy, and changes
// would miss the chart. The result is the chart's refusal number, 0 when none refused.
long writeLabels(pc::ChartModel& chart, const LabelForm& form) {
    return WriteSeriesLabels(
        chart.SeriesCount(),
        [&chart](int series) -> pc::PointLabel& {
            return chart.Plot().SeriesCollection().Item(series).DataPoints(pc::kAllPoints).DataPointLabel();
        },
        form);
}

// Throws the chart's error for a change no font takes, before a first text
// of several changes.
void checkTaken(const FontChange& change) {
    // The change runs on a throwaway font first, so a refused value throws while the chart is
    // still untouched. It then runs again for each text, so a change must give the same result
    // however often it is called.
    pc::VtFont scratch(nullptr, QStringLiteral("DejaVu Sans"), 10, 0, QColor());
    change(scratch);
}

// The common path of the font setters: try the change out, then run it on each text of the part.
// Axis parts reach every label of their axes, title parts one title per axis, and the values go
// through writeLabels with the change packed into the label form.
void changeFont(pc::ChartModel& chart, FontPart part, const FontChange& change, const LabelState& labels) {
    checkTaken(change);
    switch (part) {
    case FontPart::AxisX:
    case FontPart::AxisY:
    case FontPart::AxisZ:
        // The chart keeps one label set per axis, but every entry changes.
        for (int axis : axesOf(part)) {
            pc::AxisLabels& set = chart.Plot().Axis(axis).Labels();
            for (int i = 1; i <= set.Count(); ++i) change(set.Item(i).Font());
        }
        break;
    case FontPart::TitleX:
    case FontPart::TitleY:
    case FontPart::TitleZ:
        for (int axis : axesOf(part)) change(chart.Plot().Axis(axis).Title().Font());
        break;
    case FontPart::Legend: change(chart.Legend().Font()); break;
    case FontPart::Values:
        // Hidden labels are left alone, since writing their form would give them a visible
        // location again. The value has been tried out by now, so a bad one throws even while the
        // labels are hidden.
        if (!labels.shown) return;
        // writeLabels reports a refusal as a number; it becomes an exception here so that all
        // parts fail in the same way for the callers.
        if (const long refusal = writeLabels(chart, labelForm(labels, change)))
            throw platform::VbError(refusal, QString());
        break;
    }
}

pc::ChartFrame& frameOf(pc::ChartModel& chart, FramePlace place) {
    return place == FramePlace::Graph ? chart.Plot().Backdrop().Frame() : chart.Legend().Backdrop().Frame();
}

void paintLabels(pc::ChartAxis& axis, const QColor& colour, bool skipFailures) {
    // Stands outside the try, so an axis whose labels cannot be read at all still throws, even
    // with skipFailures set. The Z axis case in PaintElement has its own catch for that.
    const int count = axis.Labels().Count();
    for (int label = 1; label <= count; ++label) {
        try {
            paint(axis.Labels().Item(label).Font().Color(), colour);
        } catch (const platform::VbError&) {
            // When failures are skipped, one refusing label does not keep the colour from the
            // rest. Otherwise the first failure ends the loop with the labels before it already
            // painted.
            if (!skipFailures) throw;
        }
    }
}

void paintGrid(pc::ChartAxis& axis, const QColor& colour, bool minorToo) {
    paint(axis.Grid().MajorPen().Color(), colour);
    if (minorToo) paint(axis.Grid().MinorPen().Color(), colour);
}

void paintValues(pc::ChartModel& chart, const QColor& colour, const LabelState& labels) {
    // WriteDataLabels hides labels by giving them no location, so setting a location below would
    // bring hidden ones back.
    if (!labels.shown) return;
    const int count = chart.SeriesCount();
    for (int series = 1; series <= count; ++series) {
        pc::PointLabel& label = chart.Plot().SeriesCollection().Item(series).DataPoints(pc::kAllPoints).DataPointLabel();
        if (labels.pie) {
            label.SetLocationType(pc::kLabelInside);
            label.SetComponent(pc::kLabelPercent);
            label.SetPercentFormat(QStringLiteral("0%"));
        } else {
            label.SetLocationType(pc::kLabelAbove);
            label.SetComponent(pc::kLabelValue);
        }
        paint(label.Font().Color(), colour);
    }
}

// "Show Data" as a styling leaves it: its other-chart setting when it has
// one, else its pie setting, else as it was. On writes the labels in the
// chart's form (the other form taken away first); off takes away the
// labels of the setting's own form.
void applyShowData(const ChartStyling& s, pc::ChartModel& chart, LabelState& labels, LabelRefusals& refusals) {
    const struct {
        const std::optional<bool>& setting;
        bool percentages;
    } settings[] = {{s.pieLabels, true}, {s.valueLabels, false}};
    // The pie setting goes first and the other one second, so the last one present decides
    // labels.shown. With pieLabels true and valueLabels false, the first round puts the labels on,
    // and the second takes them off and leaves shown false.
    for (const auto& [setting, percentages] : settings) {
        if (!setting) continue;
        labels.shown = *setting;
        if (!*setting) {
            WriteDataLabels(chart, percentages, false);
            continue;
        }
        if (labels.pie) WriteDataLabels(chart, false, false);
        WriteDataLabels(chart, true, false);
        // What is written follows the chart's form, not the setting's: pieLabels true on a chart
        // that is no pie writes values above the points. Only the location refusal is recorded,
        // under the form that was tried, and labels.shown stays true even then.
        if (WriteDataLabels(chart, labels.pie, true) == pc::kErrLabelLocationRefused)
            (labels.pie ? refusals.percentages : refusals.values) = true;
    }
}

// A setting the chart does not take is left out, as a reopened project
// leaves it.
template <typename Value>
void applyFontPart(pc::ChartModel& chart, FontPart part, const std::optional<Value>& value, const LabelState& labels,
                   void (*apply)(pc::ChartModel&, FontPart, const Value&, const LabelState&)) {
    if (!value) return;
    // Each setting has its own try, so a refused name does not keep the size or style of the same
    // part from being applied.
    try {
        apply(chart, part, *value, labels);
    } catch (const platform::VbError&) {
    }
}

// One part's name, size and style, in that order (a legend name resets
// the legend's style); the parts are independent of one another.
void applyFont(const ChartStyling& s, FontPart part, pc::ChartModel& chart, const LabelState& labels) {
    // The lambdas give the three setters the one signature that applyFontPart expects. The value
    // type is spelled out in the calls below because it cannot be deduced from a lambda, only from
    // a real function pointer.
    const auto name = [](pc::ChartModel& c, FontPart p, const QString& n, const LabelState& l) { ApplyFontName(c, p, n, l); };
    const auto size = [](pc::ChartModel& c, FontPart p, const double& v, const LabelState& l) { ApplyFontSize(c, p, v, l); };
    const auto style = [](pc::ChartModel& c, FontPart p, const int& v, const LabelState& l) { ApplyFontStyle(c, p, v, l); };
    const FontStyling& font = s.Font(part);
    applyFontPart<QString>(chart, part, font.name, labels, name);
    applyFontPart<double>(chart, part, font.size, labels, size);
    applyFontPart<int>(chart, part, font.style, labels, style);
}

void applyFonts(const ChartStyling& s, pc::ChartModel& chart, const LabelState& labels) {
    for (int i = 0; i < kFontParts; ++i) applyFont(s, FontPart(i), chart, labels);
}

void applyBorderRow(pc::ChartModel& chart, FramePlace place, const BorderStyling& row) {
    // A row never set leaves the frame as it is, and an unticked one removes it. A ticked row
    // without a style passes -1, which ApplyFrame turns down, so the frame stays too.
    if (row.on) ApplyFrame(chart, place, *row.on ? row.style.value_or(-1) : pc::kFrameNone);
}

// The elements coloured after the titles and limits, in the order a
// reopened project colours them.
constexpr ChartElement kLaterElements[] = {
    ChartElement::GridX,        ChartElement::GridY,        ChartElement::GridY2,       ChartElement::GridZ,
    ChartElement::AxisLineX,    ChartElement::AxisLineY,    ChartElement::AxisLineY2,   ChartElement::AxisLineZ,
    ChartElement::AxisLabelsX,  ChartElement::AxisLabelsY,  ChartElement::AxisLabelsY2, ChartElement::AxisLabelsZ,
    ChartElement::LegendBorder, ChartElement::GraphBorder,  ChartElement::TitleX,       ChartElement::TitleY,
    ChartElement::TitleY2,      ChartElement::TitleZ,       ChartElement::Wall,         ChartElement::LegendText,
    ChartElement::Values};

}  // namespace

LabelRefusals ApplyStyling(const ChartStyling& s, pc::ChartModel& chart, LabelState& labels) {
    LabelRefusals refusals;
    // This call can only show the legend, never hide it; ApplyLegend on the next step settles it
    // both ways.
    if (s.seriesInRows) ApplySeriesOrientation(chart, *s.seriesInRows, s.legend);
    ApplyLegend(chart, s.legend);
    for (int axis = 0; axis < pc::kAxisCount; ++axis)
        if (s.grids[axis]) ApplyGrid(chart, axis, *s.grids[axis]);
    if (s.secondYAxis) ApplySecondYAxis(chart, *s.secondYAxis);
    // Has to come before the fonts and the Values colour: it settles `labels` for them, and
    // WriteDataLabels sets the label font to 10 points, which would undo a size applied earlier.
    applyShowData(s, chart, labels, refusals);
    applyFonts(s, chart, labels);
    applyBorderRow(chart, FramePlace::Legend, s.legendBorder);
    applyBorderRow(chart, FramePlace::Graph, s.graphBorder);
    for (ChartElement back : {ChartElement::GraphBack, ChartElement::LegendBack}) {
        if (!s.Colour(back)) continue;
        // PaintElement sets the colour but not the fill style, so the back is switched to a brush
        // fill here.
        ApplyFill(chart, back, true);
        PaintElement(chart, back, *s.Colour(back), labels);
    }
    for (const SeriesColour& series : s.seriesColours) PaintSeries(chart, series);
    // Here the style counts without regard to the tick. With `on` false and style 2,
    // applyBorderRow has just removed the frame and this puts frame 2 on; a style of -1 changes
    // nothing.
    if (s.graphBorder.style) ApplyFrame(chart, FramePlace::Graph, *s.graphBorder.style);
    // One title is enough for both to be written, so the empty one clears its axis title. With
    // both empty the chart keeps the titles it has.
    if (!s.xTitle.isEmpty() || !s.yTitle.isEmpty()) ApplyTitles(chart, s.xTitle, s.yTitle);
    // An error thrown here skips the remaining colours, the fills and the view, and the caller
    // gets no LabelRefusals, though `labels` is already updated.
    if (s.limits) ApplyLimits(chart, *s.limits);
    for (ChartElement element : kLaterElements) {
        if (!s.Colour(element)) continue;
        if (element == ChartElement::GraphBorder)
            if (const std::optional<int> frame = FrameOfBorderColour(s)) ApplyFrame(chart, FramePlace::Graph, *frame);
        PaintElement(chart, element, *s.Colour(element), labels);
    }
    // A fill as it was left: a back coloured above may have had its fill
    // taken away, or kept none while a colour was typed.
    for (int i = 0; i < kFilledElements; ++i)
        if (s.fills[i]) ApplyFill(chart, static_cast<ChartElement>(i), *s.fills[i]);
    if (s.view) ApplyView(chart, *s.view);
    return refusals;
}

// Both steps do nothing while labels.shown is false, so the caller must pass the state as it is
// after the labels were put on. Refused font settings are dropped silently, as in ApplyStyling.
void ApplyValueLabelStyling(const ChartStyling& s, pc::ChartModel& chart, const LabelState& labels) {
    applyFont(s, FontPart::Values, chart, labels);
    if (s.Colour(ChartElement::Values)) PaintElement(chart, ChartElement::Values, *s.Colour(ChartElement::Values), labels);
}

void ApplySeriesOrientation(pc::ChartModel& chart, bool inRows, bool legend) {
    // False leaves the legend as it is rather than hiding it.
    if (legend) chart.SetShowLegend(true);
    // One rule for the pie wherever it is drawn; the choice is kept for the
    // other types.
    chart.Plot().SetDataSeriesInRow(SeriesInRowsFor(chart.ChartType(), inRows));
}

void ApplyLegend(pc::ChartModel& chart, bool shown) { chart.SetShowLegend(shown); }

void ApplyGrid(pc::ChartModel& chart, int axis, bool on) {
    // Only the style of the major pen changes; its colour and the minor lines are left alone.
    chart.Plot().Axis(axis).Grid().MajorPen().SetStyle(on ? pc::kPenSolid : pc::kPenNone);
}

void ApplySecondYAxis(pc::ChartModel& chart, bool shown) { chart.Plot().Axis(pc::kAxisY2).Scale().SetHide(!shown); }

long WriteDataLabels(pc::ChartModel& chart, bool percentages, bool on) {
    const FontChange tenPoints = [](pc::VtFont& font) { font.SetSize(10); };
    // Switching off writes the same form with no location, so an "off" call also sets the
    // component and the 10 point size on every series.
    const LabelForm form = percentages ? LabelForm{on ? pc::kLabelInside : pc::kLabelNone, pc::kLabelPercent, true, tenPoints}
                                       : LabelForm{on ? pc::kLabelAbove : pc::kLabelNone, pc::kLabelValue, true, tenPoints};
    return writeLabels(chart, form);
}

void ApplyFontName(pc::ChartModel& chart, FontPart part, const QString& name, const LabelState& labels) {
    // The legend bypasses changeFont because its style goes back to 0 with the name. A style
    // applied before the name would be lost, which is why applyFont sets the name first.
    if (part == FontPart::Legend) {
        checkTaken([&name](pc::VtFont& font) { font.SetName(name); });
        pc::VtFont& font = chart.Legend().Font();
        font.SetName(name);
        font.SetStyle(0);
        return;
    }
    changeFont(chart, part, [name](pc::VtFont& font) { font.SetName(name); }, labels);
}

void ApplyFontSize(pc::ChartModel& chart, FontPart part, double points, const LabelState& labels) {
    const double size = PartFontSize(part, points);
    changeFont(chart, part, [size](pc::VtFont& font) { font.SetSize(size); }, labels);
}

void ApplyFontStyle(pc::ChartModel& chart, FontPart part, int style, const LabelState& labels) {
    changeFont(chart, part, [style](pc::VtFont& font) { font.SetStyle(style); }, labels);
}

double PartFontSize(FontPart part, double points) {
    switch (part) {
    case FontPart::AxisX:
    case FontPart::AxisY:
    case FontPart::AxisZ:
    // With the default rounding mode, 10.5 becomes 10 and 11.5 becomes 12, while a title keeps
    // 10.5.
    case FontPart::Legend: return std::nearbyint(points);
    default: return points;
    }
}

// Tests the size after rounding, the same value ApplyFontSize sets, so the two agree on what is
// accepted.
bool TakesFontSize(FontPart part, double points) { return pc::VtFont::TakesSize(PartFontSize(part, points)); }

bool TakesFontStyle(int style) { return pc::VtFont::TakesStyle(style); }

int GraphBorderFrameForColour(const BorderStyling& border, bool framed) {
    // A style counts only in a ticked row and within the frame range. Ticked with style 3 gives 3;
    // ticked with -1, or unticked with 3, falls through to `framed`.
    if (border.on.value_or(false) && border.style && *border.style >= pc::kFrameNone &&
        *border.style <= pc::kFrameThickOuter)
        return *border.style;
    return framed ? pc::kFrameSingle : pc::kFrameNone;
}

bool GraphBackHasColour(const ChartStyling& s) {
    // An unset fill also differs from false, so it counts as having a colour. Only a fill
    // explicitly false, with no colour given, yields false.
    return s.Colour(ChartElement::GraphBack).has_value() || s.Fill(ChartElement::GraphBack) != false;
}

std::optional<int> FrameOfBorderColour(const ChartStyling& s) {
    const BorderStyling& border = s.graphBorder;
    // A style of -1 in a ticked row means none was chosen, so it is treated like a missing style
    // and the colour decides the frame. An unticked row with style 0 does say its frame, and the
    // result is empty.
    const bool unchosenTickedRow = border.on.value_or(false) && border.style && *border.style < pc::kFrameNone;
    if (border.style && !unchosenTickedRow) return std::nullopt;
    return GraphBorderFrameForColour(border, GraphBackHasColour(s));
}

bool ApplyFrame(pc::ChartModel& chart, FramePlace place, int style) {
    if (style < pc::kFrameNone || style > pc::kFrameThickOuter) return false;
    frameOf(chart, place).SetStyle(style);
    return true;
}

void PaintElement(pc::ChartModel& chart, ChartElement element, const QColor& colour, const LabelState& labels) {
    pc::ChartPlot& plot = chart.Plot();
    switch (element) {
    case ChartElement::GraphBack: paint(plot.Backdrop().Fill().Brush().FillColor(), colour); break;
    case ChartElement::LegendBack: paint(chart.Legend().Backdrop().Fill().Brush().FillColor(), colour); break;
    case ChartElement::Wall: paint(plot.Wall().Brush().FillColor(), colour); break;
    case ChartElement::AxisLabelsX: paintLabels(plot.Axis(pc::kAxisX), colour, false); break;
    case ChartElement::AxisLabelsY: paintLabels(plot.Axis(pc::kAxisY), colour, false); break;
    case ChartElement::AxisLabelsY2: paintLabels(plot.Axis(pc::kAxisY2), colour, true); break;
    case ChartElement::AxisLabelsZ:
        // The inner skipping covers single labels only; this catch also covers a failure to reach
        // the Z axis or its label set.
        try {
            paintLabels(plot.Axis(pc::kAxisZ), colour, true);
        } catch (const platform::VbError&) {
        }
        break;
    case ChartElement::LegendText: paint(chart.Legend().Font().Color(), colour); break;
    // The X axis gets its major lines painted only; the other three axes get the minor lines as
    // well.
    case ChartElement::GridX: paintGrid(plot.Axis(pc::kAxisX), colour, false); break;
    case ChartElement::GridY: paintGrid(plot.Axis(pc::kAxisY), colour, true); break;
    case ChartElement::GridY2: paintGrid(plot.Axis(pc::kAxisY2), colour, true); break;
    case ChartElement::GridZ: paintGrid(plot.Axis(pc::kAxisZ), colour, true); break;
    case ChartElement::AxisLineX: paint(plot.Axis(pc::kAxisX).Pen().Color(), colour); break;
    case ChartElement::AxisLineY: paint(plot.Axis(pc::kAxisY).Pen().Color(), colour); break;
    case ChartElement::AxisLineY2: paint(plot.Axis(pc::kAxisY2).Pen().Color(), colour); break;
    case ChartElement::AxisLineZ: paint(plot.Axis(pc::kAxisZ).Pen().Color(), colour); break;
    case ChartElement::TitleX: paint(plot.Axis(pc::kAxisX).Title().Font().Color(), colour); break;
    case ChartElement::TitleY: paint(plot.Axis(pc::kAxisY).Title().Font().Color(), colour); break;
    case ChartElement::TitleY2: paint(plot.Axis(pc::kAxisY2).Title().Font().Color(), colour); break;
    case ChartElement::TitleZ: paint(plot.Axis(pc::kAxisZ).Title().Font().Color(), colour); break;
    case ChartElement::GraphBorder: paint(plot.Backdrop().Frame().FrameColor(), colour); break;
    case ChartElement::LegendBorder: paint(chart.Legend().Backdrop().Frame().FrameColor(), colour); break;
    case ChartElement::Values: paintValues(chart, colour, labels); break;
    }
}

bool HasFill(ChartElement element) {
    // These three must stay the first kFilledElements values of ChartElement: ApplyStyling casts a
    // fill index to an element, and FillKey uses the element as an index into the fill keys.
    return element == ChartElement::GraphBack || element == ChartElement::LegendBack || element == ChartElement::Wall;
}

bool IsFilled(const pc::ChartModel& chart, ChartElement element) {
    switch (element) {
    case ChartElement::GraphBack: return chart.Plot().Backdrop().Fill().Style() == pc::kFillBrush;
    case ChartElement::LegendBack: return chart.Legend().Backdrop().Fill().Style() == pc::kFillBrush;
    // The wall holds its style on the brush itself, while the two backs hold it on the fill.
    // ApplyFill writes to the same places, so the two must change together.
    case ChartElement::Wall: return chart.Plot().Wall().Brush().Style() == pc::kFillBrush;
    default: return false;
    }
}

void ApplyFill(pc::ChartModel& chart, ChartElement element, bool filled) {
    const int style = filled ? pc::kFillBrush : pc::kFillNone;
    switch (element) {
    case ChartElement::GraphBack: chart.Plot().Backdrop().Fill().SetStyle(style); break;
    case ChartElement::LegendBack: chart.Legend().Backdrop().Fill().SetStyle(style); break;
    case ChartElement::Wall: chart.Plot().Wall().Brush().SetStyle(style); break;
    default: break;
    }
}

void PaintSeries(pc::ChartModel& chart, const SeriesColour& colour) {
    try {
        pc::ChartSeries& target = chart.Plot().SeriesCollection().Item(colour.series);
        // A line chart's series takes its colour on the pen, any other on the brush of all its
        // points. The type is read at the time of the call, so a later change of chart type does
        // not move the colour over.
        if (pc::IsLineType(chart.ChartType()))
            paint(target.Pen().Color(), colour.colour);
        else
            paint(target.DataPoints(pc::kAllPoints).Brush().FillColor(), colour.colour);
    } catch (const platform::VbError&) {
    }
}

void ApplyTitles(pc::ChartModel& chart, const QString& xTitle, const QString& yTitle) {
    chart.Plot().Axis(pc::kAxisX).Title().SetText(xTitle);
    chart.Plot().Axis(pc::kAxisY).Title().SetText(yTitle);
}

void ApplyLimits(pc::ChartModel& chart, const ChartLimits& limits) {
    // Only the first Y axis gets the limits. The setters run one by one, so if one throws, those
    // before it stay in force, the switch away from automatic scaling included. The label division
    // goes to the minor setter and the tick division to the major one, matching the MinDiv and
    // MaxDiv keys of the codec.
    pc::AxisValueScale& scale = chart.Plot().Axis(pc::kAxisY).ValueScale();
    scale.SetAuto(false);
    scale.SetMinimum(limits.minimum);
    scale.SetMaximum(limits.maximum);
    scale.SetMinorDivision(limits.divisionPerLabel);
    scale.SetMajorDivision(limits.divisionPerTick);
}

void ApplyView(pc::ChartModel& chart, const ViewAngles& view) {
    // Set takes the rotation first, the reverse of the order in which the codec fills ViewAngles.
    chart.Plot().View3D().Set(view.rotation, view.elevation);
}

}  // namespace graph
