#include "graph/StylingCodec.h"

#include "graph/BoxNumbers.h"
#include "graph/StylingApply.h"
#include "graph/TemplateValues.h"
#include "graph/ValueLimits.h"
#include "platform/data/NumberText.h"
#include "platform/drawing/Colors.h"
#include "state/SettingsStore.h"
#include "state/StoreKeys.h"

#include <cmath>

namespace graph {

namespace keys = state::keys;

namespace {

// Each element's key, in the colour page's order.
constexpr const char* kElementKeys[kChartElements] = {
    keys::GBCol,     keys::LBCol,     keys::GWCol,      keys::XLCol,      keys::YLCol,  keys::Y2LCol,
    keys::ZLCol,     keys::LLCol,     keys::XGCol,      keys::YGCol,      keys::Y2GCol, keys::ZGCol,
    keys::XCol,      keys::YCol,      keys::Y2Col,      keys::ZCol,       keys::XTitleCol, keys::YTitleCol,
    keys::Y2TitleCol, keys::ZTitleCol, keys::GBRCol,    keys::LBRCol,     keys::ValCol};

// The fill keys of the graph back, the legend back and the wall.
constexpr const char* kFillKeys[kFilledElements] = {keys::GBFill, keys::LBFill, keys::GWFill};

// The grid keys by axis.
constexpr const char* kGridKeys[4] = {keys::XGrid, keys::YGrid, keys::Y2Grid, keys::ZGrid};

// The elements a reopened project colours after its titles and limits, in
// that order (the graph and legend backs come before the series colours).
constexpr ChartElement kLaterElements[] = {
    ChartElement::GridX,        ChartElement::GridY,        ChartElement::GridY2,       ChartElement::GridZ,
    ChartElement::AxisLineX,    ChartElement::AxisLineY,    ChartElement::AxisLineY2,   ChartElement::AxisLineZ,
    ChartElement::AxisLabelsX,  ChartElement::AxisLabelsY,  ChartElement::AxisLabelsY2, ChartElement::AxisLabelsZ,
    ChartElement::LegendBorder, ChartElement::GraphBorder,  ChartElement::TitleX,       ChartElement::TitleY,
    ChartElement::TitleY2,      ChartElement::TitleZ,       ChartElement::Wall,         ChartElement::LegendText,
    ChartElement::Values};

constexpr int kLowestFrameStyle = -1;  // a row ticked before any style was chosen
constexpr int kHighestFrameStyle = 4;

const QString kSeriesKey = QStringLiteral("BarCol");

QString key(const char* k) { return QString::fromLatin1(k); }

// The template's lines read key by key.
class Lines {
public:
    explicit Lines(const QStringList& lines) : lines_(lines) {}
    QString Text(const char* k) const { return state::TemplateLineValue(lines_, key(k)); }
    bool Has(const char* k) const { return !Text(k).isEmpty(); }
    bool IsTrue(const char* k) const { return Text(k) == QLatin1String(keys::True); }
    int Integer(const char* k) const { return TemplateInteger(key(k), Text(k)); }
    int32_t Long(const char* k) const { return TemplateLong(key(k), Text(k)); }
    QColor Colour(const char* k) const { return platform::ToQColor(Long(k)); }
    const QStringList& All() const { return lines_; }

private:
    const QStringList& lines_;
};

void decodeFonts(const Lines& lines, ChartStyling& s) {
    for (int i = 0; i < kFontParts; ++i) {
        const QString name = lines.Text(keys::FontKeys[i]);
        if (!name.trimmed().isEmpty()) s.fonts[i].name = name;
        // A size that is no number, or one the chart does not take, is none.
        if (const std::optional<double> points = BoxNumber(lines.Text(keys::FontSizeKeys[i]));
            points && TakesFontSize(static_cast<FontPart>(i), *points))
            s.fonts[i].size = *points;
    }
    // The styles in the order the designer applies them: the legend before
    // the values.
    constexpr FontPart styleOrder[] = {FontPart::AxisX,  FontPart::AxisY,  FontPart::AxisZ,  FontPart::TitleX,
                                       FontPart::TitleY, FontPart::TitleZ, FontPart::Legend, FontPart::Values};
    for (FontPart part : styleOrder) {
        const char* k = keys::StyleKeys[static_cast<int>(part)];
        if (!lines.Has(k)) continue;
        const int code = lines.Integer(k);
        if (TakesFontStyle(code)) s.Font(part).style = code;
    }
}

void decodeSwitches(const Lines& lines, ChartStyling& s) {
    if (lines.Text(keys::GraphMode) == QLatin1String(keys::True)) s.seriesInRows = true;
    else if (lines.Text(keys::GraphMode) == QLatin1String(keys::False)) s.seriesInRows = false;
    s.legend = lines.IsTrue(keys::Legend);
    for (int axis = 0; axis < 4; ++axis)
        if (lines.Has(kGridKeys[axis])) s.grids[axis] = lines.Text(kGridKeys[axis]) == QLatin1String("1");
    if (lines.Has(keys::Y2Axis)) s.secondYAxis = lines.IsTrue(keys::Y2Axis);
    if (lines.Has(keys::DataPie)) s.pieLabels = lines.IsTrue(keys::DataPie);
    if (lines.Has(keys::DataBar)) s.valueLabels = lines.IsTrue(keys::DataBar);
}

// A ticked row's style must be one of its list's; a row that is off has
// none (its stored style counts for nothing).
void decodeBorderRow(const Lines& lines, const char* onKey, const char* styleKey, BorderStyling& row) {
    if (!lines.Has(onKey)) return;
    row.on = lines.IsTrue(onKey);
    if (*row.on) {
        const int style = lines.Integer(styleKey);
        if (style < kLowestFrameStyle || style > kHighestFrameStyle)
            throw BadTemplateValue(key(styleKey), lines.Text(styleKey));
        row.style = style;
    }
}

void decodeSeriesColours(const Lines& lines, ChartStyling& s) {
    for (const QString& line : lines.All()) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0) continue;
        const QString lineKey = line.left(colon);
        if (!lineKey.startsWith(kSeriesKey)) continue;
        const QString value = line.mid(colon + 1);
        const qsizetype comma = value.indexOf(QLatin1Char(','));
        if (comma < 0) throw BadTemplateValue(lineKey, value);
        s.seriesColours.push_back({TemplateInteger(lineKey, value.left(comma)),
                                   platform::ToQColor(TemplateLong(lineKey, value.mid(comma + 1)))});
    }
}

// Either spelling of a title key: the one the designer writes first.
QString decodeTitle(const Lines& lines, const char* written, const char* older) {
    const QString title = lines.Text(written);
    return title.isEmpty() ? lines.Text(older) : title;
}

void decodeLimits(const Lines& lines, ChartStyling& s) {
    const char* const limitKeys[] = {keys::MinLimit, keys::MaxLimit, keys::MinDiv, keys::MaxDiv};
    if (std::none_of(std::begin(limitKeys), std::end(limitKeys), [&](const char* k) { return lines.Has(k); })) return;
    // One at a time, so the first value that does not convert is the one told.
    ChartLimits limits;
    limits.minimum = WholeLimit(TemplateNumber(key(keys::MinLimit), lines.Text(keys::MinLimit)));
    limits.maximum = WholeLimit(TemplateNumber(key(keys::MaxLimit), lines.Text(keys::MaxLimit)));
    limits.divisionPerLabel = lines.Long(keys::MinDiv);
    limits.divisionPerTick = lines.Long(keys::MaxDiv);
    s.limits = limits;
}

// An older project (without the mark this program writes) stored "0" for
// an unticked graph border row whatever frame its border colour then
// gave, and a reopened project framed the plot by that colour as the
// colour row does (single over a graph back with a colour). In this
// program's form that frame is the unticked row's style.
void decodeOlderBorderFrame(const Lines& lines, ChartStyling& s) {
    if (lines.IsTrue(keys::GBorderFrame) || !s.Colour(ChartElement::GraphBorder)) return;
    if (s.graphBorder.on != false) return;
    s.graphBorder.style = GraphBorderFrameForColour(s.graphBorder, GraphBackHasColour(s));
}

void decodeView(const Lines& lines, ChartStyling& s) {
    if (!lines.Has(keys::Elevation) || !lines.Has(keys::Rotation)) return;
    const float elevation = TemplateSingle(key(keys::Elevation), lines.Text(keys::Elevation));
    s.view = ViewAngles{elevation, TemplateSingle(key(keys::Rotation), lines.Text(keys::Rotation))};
}

void add(QStringList& out, const QString& k, const QString& value) { out << k + QLatin1Char(':') + value; }
void add(QStringList& out, const char* k, const QString& value) { add(out, key(k), value); }

}  // namespace

ChartStyling DecodeStyling(const QStringList& templateLines) {
    const Lines lines(templateLines);
    ChartStyling s;
    decodeFonts(lines, s);
    decodeSwitches(lines, s);
    decodeBorderRow(lines, keys::LBorderOn, keys::LegendBorder, s.legendBorder);
    decodeBorderRow(lines, keys::GBorderOn, keys::GraphBorder, s.graphBorder);
    for (ChartElement back : {ChartElement::GraphBack, ChartElement::LegendBack})
        if (lines.Has(ElementKey(back))) s.Colour(back) = lines.Colour(ElementKey(back));
    decodeSeriesColours(lines, s);
    // The graph border's style counts on its own too, ticked or not.
    if (!s.graphBorder.style && lines.Has(keys::GraphBorder)) s.graphBorder.style = lines.Integer(keys::GraphBorder);
    s.xTitle = decodeTitle(lines, keys::Xtitle, keys::XTitle);
    s.yTitle = decodeTitle(lines, keys::Ytitle, keys::YTitle);
    decodeLimits(lines, s);
    for (ChartElement element : kLaterElements)
        if (lines.Has(ElementKey(element))) s.Colour(element) = lines.Colour(ElementKey(element));
    for (int i = 0; i < kFilledElements; ++i)
        if (lines.Has(kFillKeys[i])) s.fills[i] = lines.IsTrue(kFillKeys[i]);
    decodeOlderBorderFrame(lines, s);
    decodeView(lines, s);
    return s;
}

QStringList EncodeStyling(const ChartStyling& s) {
    QStringList out;
    for (int i = 0; i < kFontParts; ++i) {
        const FontStyling& font = s.fonts[i];
        if (font.name) add(out, keys::FontKeys[i], *font.name);
        if (font.size) add(out, keys::FontSizeKeys[i], FontSizeText(*font.size));
        if (font.style) add(out, keys::StyleKeys[i], QString::number(*font.style));
    }
    if (s.seriesInRows) add(out, keys::GraphMode, keys::Bool(*s.seriesInRows));
    add(out, keys::Legend, keys::Bool(s.legend));
    for (int axis = 0; axis < 4; ++axis)
        if (s.grids[axis]) add(out, kGridKeys[axis], *s.grids[axis] ? QStringLiteral("1") : QStringLiteral("0"));
    if (s.secondYAxis) add(out, keys::Y2Axis, keys::Bool(*s.secondYAxis));
    if (s.pieLabels) add(out, keys::DataPie, keys::Bool(*s.pieLabels));
    if (s.valueLabels) add(out, keys::DataBar, keys::Bool(*s.valueLabels));
    const struct {
        const BorderStyling& row;
        const char* onKey;
        const char* styleKey;
    } rows[] = {{s.legendBorder, keys::LBorderOn, keys::LegendBorder}, {s.graphBorder, keys::GBorderOn, keys::GraphBorder}};
    for (const auto& r : rows) {
        if (r.row.style) add(out, r.styleKey, QString::number(*r.row.style));
        if (r.row.on) add(out, r.onKey, keys::Bool(*r.row.on));
    }
    add(out, keys::GBorderFrame, keys::Bool(true));
    for (int i = 0; i < kChartElements; ++i)
        if (s.colours[i]) add(out, kElementKeys[i], ColourText(*s.colours[i]));
    for (int i = 0; i < kFilledElements; ++i)
        if (s.fills[i]) add(out, kFillKeys[i], keys::Bool(*s.fills[i]));
    for (const SeriesColour& series : s.seriesColours)
        add(out, keys::BarCol(series.series), SeriesColourText(series));
    add(out, keys::Xtitle, s.xTitle);
    add(out, keys::Ytitle, s.yTitle);
    if (s.limits) {
        add(out, keys::MinLimit, LimitText(s.limits->minimum));
        add(out, keys::MaxLimit, LimitText(s.limits->maximum));
        add(out, keys::MinDiv, QString::number(s.limits->divisionPerLabel));
        add(out, keys::MaxDiv, QString::number(s.limits->divisionPerTick));
    }
    if (s.view) {
        add(out, keys::Elevation, AngleText(s.view->elevation));
        add(out, keys::Rotation, AngleText(s.view->rotation));
    }
    return out;
}

const char* ElementKey(ChartElement element) { return kElementKeys[static_cast<int>(element)]; }

const char* FillKey(ChartElement element) {
    return HasFill(element) ? kFillKeys[static_cast<int>(element)] : nullptr;
}

QString FontSizeText(double points) { return BoxText(points); }

QString ColourText(const QColor& colour) { return QString::number(platform::FromQColor(colour)); }

QString SeriesColourText(const SeriesColour& colour) {
    return QStringLiteral("%1,%2").arg(colour.series).arg(platform::FromQColor(colour.colour));
}

QString AngleText(float degrees) { return platform::data::NumberText(platform::data::CleanSingle(degrees)); }

}  // namespace graph
