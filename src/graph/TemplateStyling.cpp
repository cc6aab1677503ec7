// The template applier's styling half: every stored chart setting replayed
// through the designer's setters and controls, in the order the designer
// applies them (fonts, legend, grids, data labels, borders, back colours,
// series colours, titles, limits, element colours, 3D view).
#include "graph/BoxNumbers.h"
#include "graph/GraphGlobals.h"
#include "graph/TemplateApplier.h"
#include "graph/TemplateSteps.h"
#include "graph/TemplateValues.h"
#include "graph/ValueLimits.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/drawing/Colors.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/VbError.h"
#include "platform/widgets/PictureButton.h"
#include "state/StoreKeys.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <iterator>

namespace graph {

namespace replay {

namespace keys = state::keys;
namespace pc = platform::chart;

namespace {

QString key(const char* k) { return QString::fromLatin1(k); }
bool isTrue(const QString& text) { return text == QLatin1String(keys::True); }

// The font components in the order of the stored keys.
enum Component { kX, kY, kZ, kTitleX, kTitleY, kTitleZ, kValues, kLegend };

void applyFonts(frmGraph& designer, const StoredFonts& fonts) {
    using NameSetter = void (frmGraph::*)(const QString&);
    using SizeSetter = void (frmGraph::*)(double);
    using StyleSetter = void (frmGraph::*)(int);
    const std::pair<Component, NameSetter> names[] = {
        {kX, &frmGraph::SetFontX},           {kY, &frmGraph::SetFontY},
        {kZ, &frmGraph::SetFontZ},           {kTitleX, &frmGraph::SetFontTitleX},
        {kTitleY, &frmGraph::SetFontTitleY}, {kTitleZ, &frmGraph::SetFontTitleZ},
        {kValues, &frmGraph::SetFontVals},   {kLegend, &frmGraph::SetFontLeg}};
    const std::pair<Component, SizeSetter> sizes[] = {
        {kX, &frmGraph::Font_SizeX},           {kY, &frmGraph::Font_SizeY},
        {kZ, &frmGraph::Font_SizeZ},           {kTitleX, &frmGraph::Font_SizeXTitle},
        {kTitleY, &frmGraph::Font_SizeYTitle}, {kTitleZ, &frmGraph::Font_SizeZTitle},
        {kLegend, &frmGraph::Font_SizeLeg},    {kValues, &frmGraph::SetFontSizeVals}};
    const std::pair<Component, StyleSetter> styles[] = {
        {kX, &frmGraph::SetStyleX},           {kY, &frmGraph::SetStyleY},
        {kZ, &frmGraph::SetStyleZ},           {kTitleX, &frmGraph::SetStyleTitleX},
        {kTitleY, &frmGraph::SetStyleTitleY}, {kTitleZ, &frmGraph::SetStyleTitleZ},
        {kLegend, &frmGraph::SetStyleLeg},    {kValues, &frmGraph::SetStyleVals}};
    // A value the chart does not take (a size of 0, say) leaves that text
    // as it was and the replay goes on; so does a size that is no number.
    const auto unlessRefused = [](const std::function<void()>& set) {
        try {
            set();
        } catch (const platform::VbError&) {
        }
    };
    for (const auto& [c, setter] : names)
        if (!fonts.names[c].isEmpty()) unlessRefused([&] { (designer.*setter)(fonts.names[c]); });
    for (const auto& [c, setter] : sizes)
        if (const std::optional<double> points = BoxNumber(fonts.sizes[c]))
            unlessRefused([&] { (designer.*setter)(*points); });
    for (const auto& [c, setter] : styles)
        if (!fonts.styles[c].isEmpty()) {
            const int code = TemplateInteger(key(keys::StyleKeys[c]), fonts.styles[c]);
            unlessRefused([&] { (designer.*setter)(code); });
        }
}

// The option that matches goes on too: OK stores the legend from the
// options, so a project saved again keeps its legend as it was.
void applyLegend(frmGraph& designer) {
    if (isTrue(Stored(keys::Legend))) {
        designer.optLegendOn->SetValue(true);
        designer.LegendsOn();
    } else {
        designer.optLegendOff->SetValue(true);
        designer.LegendsOff();
    }
}

void applyGrids(frmGraph& designer) {
    const struct {
        const char* key;
        const char* on;
        platform::VbCheckBox* frmGraph::*box;
        void (frmGraph::*setter)(bool);
    } grids[] = {{keys::XGrid, "1", &frmGraph::chkXgrid, &frmGraph::SetXGrid},
                 {keys::YGrid, "1", &frmGraph::chkYgrid, &frmGraph::SetYGrid},
                 {keys::Y2Grid, "1", &frmGraph::chkY2grid, &frmGraph::SetY2Grid},
                 {keys::ZGrid, "1", &frmGraph::chkZGrid, &frmGraph::SetZGrid},
                 {keys::Y2Axis, keys::True, &frmGraph::chkYaxis, &frmGraph::SetY2Axis}};
    for (const auto& grid : grids) {
        const QString value = Stored(grid.key);
        if (value.isEmpty()) continue;
        const bool on = value == QLatin1String(grid.on);
        (designer.*grid.box)->SetValue(on ? 1 : 0);
        (designer.*grid.setter)(on);
    }
}

// A stored "True" ticks "Show Data" and puts on the labels of the chart's
// own type, as the box's click does: a pie's percentages, any other type's
// values; a project saved after a switch from a pie to bars thus comes back
// with its values, and without a word about a pie. Any other value unticks
// the box and takes the key's labels off.
void applyShowData(frmGraph& designer, const QString& stored, void (frmGraph::*labels)(bool)) {
    if (isTrue(stored)) {
        designer.chkData->SetValue(1);
        if (designer.isPie) {
            designer.ShowValsOnBar(false);
            designer.ShowValsOnPie(false);
            designer.ShowValsOnPie(true);
        } else {
            designer.ShowValsOnPie(false);
            designer.ShowValsOnBar(true);
        }
    } else {
        designer.chkData->SetValue(0);
        (designer.*labels)(false);
    }
}

void applyDataLabels(frmGraph& designer) {
    const QString pie = Stored(keys::DataPie);
    const QString bar = Stored(keys::DataBar);
    if (!pie.isEmpty()) {
        gIsPie = true;
        applyShowData(designer, pie, &frmGraph::ShowValsOnPie);
    }
    if (!bar.isEmpty()) applyShowData(designer, bar, &frmGraph::ShowValsOnBar);
}

// One border row: its switch key, its style key, the setter, the box and
// the style list. Off leaves the style at "None" and the list disabled. A
// row ticked before any style was chosen stored -1: ticked, no style.
void applyBorder(frmGraph& designer, const char* onKey, const char* styleKey, void (frmGraph::*setter)(int),
                 platform::VbCheckBox* box, platform::VbComboBox* styles) {
    const QString on = Stored(onKey);
    if (on.isEmpty()) return;
    const bool shown = isTrue(on);
    int style = 0;
    if (shown) {
        style = StoredInteger(styleKey);
        if (style < -1 || style >= styles->count()) throw BadTemplateValue(key(styleKey), Stored(styleKey));
    }
    (designer.*setter)(style);
    box->SetValue(shown ? 1 : 0);
    styles->SetListIndex(style);
    styles->setEnabled(shown);
}

QString hexOf(int32_t value) {
    return frmGraph::HexVals(platform::RedOf(value), platform::GreenOf(value), platform::BlueOf(value));
}

// A stored colour through its setter, then shown in its box.
void applyColour(frmGraph& designer, const char* k, void (frmGraph::*setter)(int32_t), QLineEdit* box) {
    const int32_t value = StoredLong(k);
    (designer.*setter)(value);
    box->setText(hexOf(value));
}

void applyBackColours(frmGraph& designer) {
    pc::ChartModel& chart = designer.MSChart1->Chart();
    if (!Stored(keys::GBCol).isEmpty()) {
        chart.Plot().Backdrop().Fill().SetStyle(pc::kFillBrush);
        applyColour(designer, keys::GBCol, &frmGraph::SetGBackCol, designer.txtGBCol);
    }
    if (!Stored(keys::LBCol).isEmpty()) {
        chart.Legend().Backdrop().Fill().SetStyle(pc::kFillBrush);
        applyColour(designer, keys::LBCol, &frmGraph::SetLBackCol, designer.txtLBCol);
    }
}

// Either spelling of the title keys: the one the designer writes first.
QString storedTitle(const char* written, const char* older) {
    const QString title = Stored(written);
    return title.isEmpty() ? Stored(older) : title;
}

void applyTitles(frmGraph& designer) {
    const QString x = storedTitle(keys::Xtitle, keys::XTitle);
    const QString y = storedTitle(keys::Ytitle, keys::YTitle);
    if (!x.isEmpty() || !y.isEmpty()) designer.TitleSettings(x, y);
}

void applyLimits(frmGraph& designer) {
    const char* const limits[] = {keys::MinLimit, keys::MaxLimit, keys::MinDiv, keys::MaxDiv};
    if (std::all_of(std::begin(limits), std::end(limits), [](const char* k) { return Stored(k).isEmpty(); })) return;
    // One at a time, so the first value that does not convert is the one told.
    const double minimum = WholeLimit(StoredNumber(keys::MinLimit));
    const double maximum = WholeLimit(StoredNumber(keys::MaxLimit));
    const int divisionPerLabel = StoredLong(keys::MinDiv);
    const int divisionPerTick = StoredLong(keys::MaxDiv);
    designer.SetLimits(minimum, maximum, divisionPerLabel, divisionPerTick);
}

void applyElementColours(frmGraph& designer) {
    const struct {
        const char* key;
        void (frmGraph::*setter)(int32_t);
        QLineEdit* frmGraph::*box;
    } elements[] = {
        {keys::XGCol, &frmGraph::SetXGCol, &frmGraph::txtXGCol},
        {keys::YGCol, &frmGraph::SetYGCol, &frmGraph::txtYGCol},
        {keys::Y2GCol, &frmGraph::SetY2GCol, &frmGraph::txt2YGCol},
        {keys::ZGCol, &frmGraph::SetZGCol, &frmGraph::txtZGCol},
        {keys::XCol, &frmGraph::SetXCol, &frmGraph::txtXCol},
        {keys::YCol, &frmGraph::SetYCol, &frmGraph::txtYCol},
        {keys::Y2Col, &frmGraph::SetY2Col, &frmGraph::txt2YCol},
        {keys::ZCol, &frmGraph::SetZCol, &frmGraph::txtZCol},
        {keys::XLCol, &frmGraph::SetXLCol, &frmGraph::txtXValCol},
        {keys::YLCol, &frmGraph::SetYLCol, &frmGraph::txtYValCol},
        {keys::Y2LCol, &frmGraph::SetY2LCol, &frmGraph::txt2YValCol},
        {keys::ZLCol, &frmGraph::SetZLCol, &frmGraph::txtZValCol},
        {keys::LBRCol, &frmGraph::SetLBCol, &frmGraph::txtLBRCol},
        {keys::GBRCol, &frmGraph::SetGBCol, &frmGraph::txtGBRCol},
        {keys::XTitleCol, &frmGraph::SetXTitleCol, &frmGraph::txtXTCol},
        {keys::YTitleCol, &frmGraph::SetYTitleCol, &frmGraph::txtYTCol},
        {keys::Y2TitleCol, &frmGraph::SetY2TitleCol, &frmGraph::txt2YTCol},
        {keys::ZTitleCol, &frmGraph::SetZTitleCol, &frmGraph::txtZTCol},
        {keys::GWCol, &frmGraph::SetGWCol, &frmGraph::txtGWCol},
        {keys::LLCol, &frmGraph::SetLLCol, &frmGraph::txtLLCol},
        {keys::ValCol, &frmGraph::SetValCol, &frmGraph::txtValCol},
    };
    for (const auto& element : elements)
        if (!Stored(element.key).isEmpty()) applyColour(designer, element.key, element.setter, designer.*element.box);
}

void apply3DView(frmGraph& designer) {
    const QString elevation = Stored(keys::Elevation);
    const QString rotation = Stored(keys::Rotation);
    if (elevation.isEmpty() || rotation.isEmpty()) return;
    designer.SetElevationRotation(TemplateSingle(key(keys::Elevation), elevation),
                                  TemplateSingle(key(keys::Rotation), rotation));
    designer.picRotate->setEnabled(true);
}

}  // namespace

void ReplayStyling(frmGraph& designer, const StoredFonts& fonts) {
    applyFonts(designer, fonts);
    applyLegend(designer);
    applyGrids(designer);
    applyDataLabels(designer);
    applyBorder(designer, keys::LBorderOn, keys::LegendBorder, &frmGraph::LegBorderSettings, designer.optLB,
                designer.cmbLBorder);
    applyBorder(designer, keys::GBorderOn, keys::GraphBorder, &frmGraph::BorderSettings, designer.optGB,
                designer.cmbGBorder);
    applyBackColours(designer);
    ApplyTemplateBarColors();
    if (!Stored(keys::GraphBorder).isEmpty()) designer.BorderSettings(StoredInteger(keys::GraphBorder));
    applyTitles(designer);
    applyLimits(designer);
    applyElementColours(designer);
    apply3DView(designer);
}

}  // namespace replay

void ApplyTemplateBarColors() {
    static const QString kSeriesKey = QStringLiteral("BarCol");
    frmGraph& designer = platform::Load<frmGraph>(false);
    // A copy: the lines as they stood when the series colours began.
    const QStringList lines = state::Store().lstImport;
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0) continue;
        const QString lineKey = line.left(colon);
        if (!lineKey.startsWith(kSeriesKey)) continue;
        const QString value = line.mid(colon + 1);
        const qsizetype comma = value.indexOf(QLatin1Char(','));
        if (comma < 0) throw BadTemplateValue(lineKey, value);
        designer.SetColor(TemplateInteger(lineKey, value.left(comma)), TemplateLong(lineKey, value.mid(comma + 1)));
    }
}

}  // namespace graph
