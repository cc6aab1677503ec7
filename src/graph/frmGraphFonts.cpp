// The designer's font panel: the setters that give each text component of
// the chart its typeface, the lists of families and sizes, the snapshot the
// panel shows, and the handlers of its four lists.
#include "graph/BoxNumbers.h"
#include "graph/SeriesLabels.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/dialogs/DialogService.h"
#include "platform/runtime/VbError.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace graph {

namespace pc = platform::chart;

namespace {

using FontChange = std::function<void(pc::VtFont&)>;

// The label fonts of the axes, in order; the chart keeps one label set per
// axis, but every entry of each set changes.
void changeLabels(pc::ChartModel& chart, std::initializer_list<int> axes, const FontChange& change) {
    for (int axis : axes) {
        pc::AxisLabels& labels = chart.Plot().Axis(axis).Labels();
        for (int i = 1; i <= labels.Count(); ++i) change(labels.Item(i).Font());
    }
}

void changeTitles(pc::ChartModel& chart, std::initializer_list<int> axes, const FontChange& change) {
    for (int axis : axes) change(chart.Plot().Axis(axis).Title().Font());
}

FontChange toName(const QString& family) {
    return [family](pc::VtFont& font) { font.SetName(family); };
}
FontChange toSize(double points) {
    return [points](pc::VtFont& font) { font.SetSize(points); };
}
// Axis labels and the legend take whole points, a half going to the even
// neighbour (10.5 gives 10, 11.5 gives 12).
FontChange toWholeSize(double points) { return toSize(std::nearbyint(points)); }
FontChange toStyle(int bits) {
    return [bits](pc::VtFont& font) { font.SetStyle(bits); };
}

// Throws the chart's error for a change no font takes, so the caller can
// try it before it changes a first text of several.
void checkTaken(const FontChange& change) {
    pc::VtFont scratch(nullptr, QStringLiteral("DejaVu Sans"), 10, 0, QColor());
    change(scratch);
}

// Runs a setter; false when the chart refused its value.
bool taken(const std::function<void()>& set) {
    try {
        set();
        return true;
    } catch (const platform::VbError&) {
        return false;
    }
}

void replace(const char* key, const QString& value) { state::ReplaceSetting(QString::fromLatin1(key), value); }
void append(const char* key, int code) { state::AppendSetting(QString::fromLatin1(key), QString::number(code)); }

// The family as a user knows it: the foundry Qt adds when two foundries
// ship one family ("C059 [UKWN]") goes.
QString familyName(const QString& listed) {
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    return QString(listed).remove(foundry);
}

const char* const kStyleNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};

// The name of a style code given as text; empty for anything but 0 to 3.
QString FontStyleName(const QString& code) {
    for (int i = 0; i < 4; ++i)
        if (code == QString::number(i)) return QString::fromLatin1(kStyleNames[i]);
    return QString();
}

int styleCode(const QString& text) {
    for (int i = 0; i < 4; ++i)
        if (text == QLatin1String(kStyleNames[i])) return i;
    return 0;
}

// Shows `text` in an editable list without choosing anything, its list
// opened at `entry` (-1 for none).
void showText(platform::VbComboBox* list, int entry, const QString& text) {
    list->setCurrentIndex(entry);
    list->setEditText(text);
}

}  // namespace

// Names.
void frmGraph::SetFontX(const QString& n) { changeLabels(MSChart1->Chart(), {pc::kAxisX}, toName(n)); }
void frmGraph::SetFontY(const QString& n) { changeLabels(MSChart1->Chart(), {pc::kAxisY, pc::kAxisY2}, toName(n)); }
void frmGraph::SetFontZ(const QString& n) { changeLabels(MSChart1->Chart(), {pc::kAxisZ}, toName(n)); }
void frmGraph::SetFontTitleX(const QString& n) { changeTitles(MSChart1->Chart(), {pc::kAxisX}, toName(n)); }
void frmGraph::SetFontTitleY(const QString& n) {
    changeTitles(MSChart1->Chart(), {pc::kAxisY, pc::kAxisY2}, toName(n));
}
void frmGraph::SetFontTitleZ(const QString& n) { changeTitles(MSChart1->Chart(), {pc::kAxisZ}, toName(n)); }
void frmGraph::SetFontVals(const QString& n) { setValuesFont(toName(n)); }
void frmGraph::SetFontLeg(const QString& n) {
    pc::VtFont& font = MSChart1->Chart().Legend().Font();
    font.SetName(n);
    font.SetStyle(0);
}

// Sizes.
void frmGraph::Font_SizeX(double points) { changeLabels(MSChart1->Chart(), {pc::kAxisX}, toWholeSize(points)); }
void frmGraph::Font_SizeY(double points) {
    changeLabels(MSChart1->Chart(), {pc::kAxisY, pc::kAxisY2}, toWholeSize(points));
}
void frmGraph::Font_SizeZ(double points) { changeLabels(MSChart1->Chart(), {pc::kAxisZ}, toWholeSize(points)); }
void frmGraph::Font_SizeXTitle(double points) { changeTitles(MSChart1->Chart(), {pc::kAxisX}, toSize(points)); }
void frmGraph::Font_SizeYTitle(double points) {
    changeTitles(MSChart1->Chart(), {pc::kAxisY, pc::kAxisY2}, toSize(points));
}
void frmGraph::Font_SizeZTitle(double points) { changeTitles(MSChart1->Chart(), {pc::kAxisZ}, toSize(points)); }
void frmGraph::Font_SizeLeg(double points) { toWholeSize(points)(MSChart1->Chart().Legend().Font()); }
void frmGraph::SetFontSizeVals(double points) { setValuesFont(toSize(points)); }

// Styles.
void frmGraph::SetStyleX(int bits) { changeLabels(MSChart1->Chart(), {pc::kAxisX}, toStyle(bits)); }
void frmGraph::SetStyleY(int bits) { changeLabels(MSChart1->Chart(), {pc::kAxisY, pc::kAxisY2}, toStyle(bits)); }
void frmGraph::SetStyleZ(int bits) { changeLabels(MSChart1->Chart(), {pc::kAxisZ}, toStyle(bits)); }
void frmGraph::SetStyleTitleX(int bits) { changeTitles(MSChart1->Chart(), {pc::kAxisX}, toStyle(bits)); }
void frmGraph::SetStyleTitleY(int bits) {
    changeTitles(MSChart1->Chart(), {pc::kAxisY, pc::kAxisY2}, toStyle(bits));
}
// Also appends a pair of its own under a key no reader asks for; saved
// projects carry it, so it stays.
void frmGraph::SetStyleTitleZ(int bits) {
    changeTitles(MSChart1->Chart(), {pc::kAxisZ}, toStyle(bits));
    append(state::keys::StyleTitleZ, bits);
}
void frmGraph::SetStyleLeg(int bits) { toStyle(bits)(MSChart1->Chart().Legend().Font()); }
// Appends "ValsStyle" whether or not the values show: the panel's replace
// then takes the oldest pair, so each choice leaves one pair more.
void frmGraph::SetStyleVals(int bits) {
    checkTaken(toStyle(bits));
    append(state::keys::ValsStyle, bits);
    setValuesFont(toStyle(bits));
}

// The values' labels change only while "Show Data" is ticked, in the form
// the box gave them (percentages inside a pie's slices, values above any
// other type's points); their size stays unless it is the change.
void frmGraph::setValuesFont(const FontChange& change) {
    checkTaken(change);
    if (chkData->Value() != 1) return;
    const LabelForm form = isPie ? LabelForm{pc::kLabelInside, pc::kLabelPercent, true, change}
                                 : LabelForm{pc::kLabelAbove, pc::kLabelValue, false, change};
    if (const long refusal = writeSeriesLabels(form)) throw platform::VbError(refusal, QString());
}

void frmGraph::ListFonts() {
    QStringList families;
    for (const QString& listed : QFontDatabase::families()) {
        const QString family = familyName(listed);
        if (!families.contains(family)) families << family;
    }
    if (!families.isEmpty()) families.removeLast();  // the list always leaves out the last face
    // Added to what the list holds, which is kept in order, case aside.
    QStringList items;
    for (int i = 0; i < Combo1->ListCount(); ++i) items << Combo1->List(i);
    items << families;
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    Combo1->Clear();
    Combo1->addItems(items);
    Combo1->SetListIndex(0);
    // The box is narrow; its open list is as wide as its longest name.
    const QFontMetrics metrics(Combo1->view()->font());
    int widest = 0;
    for (const QString& item : items) widest = std::max(widest, metrics.horizontalAdvance(item));
    Combo1->view()->setMinimumWidth(widest + 2 * metrics.averageCharWidth() + 20);
    Combo2->Clear();
    for (int points = 1; points <= 100; ++points) Combo2->AddItem(QString::number(points));
    Combo2->SetListIndex(0);
}

void frmGraph::DefaultFontProps() {
    const pc::ChartModel& chart = MSChart1->Chart();
    const pc::ChartPlot& plot = chart.Plot();
    const pc::ChartSeries* first = plot.SeriesCollection().Styled(1);
    // A series nobody styled yet shows the chart's default label font.
    static const int kAnyType = pc::kBar2D;
    const pc::PointLabel defaultLabel(nullptr, &kAnyType);
    const pc::VtFont* fonts[ChartFonts::kComponents] = {
        &plot.Axis(pc::kAxisX).Labels().First().Font(), &plot.Axis(pc::kAxisY).Labels().First().Font(),
        &plot.Axis(pc::kAxisZ).Labels().First().Font(), &plot.Axis(pc::kAxisX).Title().Font(),
        &plot.Axis(pc::kAxisY).Title().Font(),          &plot.Axis(pc::kAxisZ).Title().Font(),
        first ? &first->AllPoints().DataPointLabel().Font() : &defaultLabel.Font(),
        &chart.Legend().Font(),
    };
    for (int i = 0; i < ChartFonts::kComponents; ++i)
        fontSnapshot_.components[i] = {fonts[i]->Name(), BoxText(fonts[i]->Size()), QString::number(fonts[i]->Style())};
}

void frmGraph::cmbComp_Click() {
    const int entry = cmbComp->ListIndex();
    if (entry < 1 || entry > ChartFonts::kComponents) return;
    const FontSetting& shown = fontSnapshot_.components[entry - 1];
    showText(Combo1, Combo1->findText(shown.name, Qt::MatchFixedString), shown.name);
    // The size list opens at the whole size nearest the component's.
    const std::optional<double> points = BoxNumber(shown.size);
    const int nearest = points ? std::clamp(static_cast<int>(std::lround(*points)), 1, Combo2->ListCount()) - 1 : -1;
    showText(Combo2, nearest, shown.size);
    const QString styleName = FontStyleName(shown.style);
    showText(Combo3, Combo3->findText(styleName, Qt::MatchExactly | Qt::MatchCaseSensitive), styleName);
}

std::optional<ChartFonts::Component> frmGraph::chosenFontComponent() {
    const int entry = cmbComp->ListIndex();
    if (entry == 0) {
        platform::MsgBox(QStringLiteral("Please Select Component First"));
        return std::nullopt;
    }
    if (entry < 1 || entry > ChartFonts::kComponents) return std::nullopt;
    return static_cast<ChartFonts::Component>(entry - 1);
}

// Each choice goes to the chart first; one the chart does not take (a size
// of 0, say) leaves the chart, the snapshot and the store as they were.
void frmGraph::Combo1_Click() {
    const QString family = Combo1->Text();
    const std::optional<ChartFonts::Component> component = chosenFontComponent();
    if (!component) return;
    using Setter = void (frmGraph::*)(const QString&);
    static constexpr Setter setters[] = {&frmGraph::SetFontX,      &frmGraph::SetFontY,      &frmGraph::SetFontZ,
                                         &frmGraph::SetFontTitleX, &frmGraph::SetFontTitleY, &frmGraph::SetFontTitleZ,
                                         &frmGraph::SetFontVals,   &frmGraph::SetFontLeg};
    if (!taken([&] { (this->*setters[*component])(family); })) return;
    fontSnapshot_.components[*component].name = family;
    replace(state::keys::FontKeys[*component], family);
}

void frmGraph::Combo2_Click() {
    const std::optional<double> points = BoxNumber(Combo2->Text());
    const std::optional<ChartFonts::Component> component = chosenFontComponent();
    if (!component || !points) return;
    using Setter = void (frmGraph::*)(double);
    static constexpr Setter setters[] = {
        &frmGraph::Font_SizeX,      &frmGraph::Font_SizeY,      &frmGraph::Font_SizeZ,
        &frmGraph::Font_SizeXTitle, &frmGraph::Font_SizeYTitle, &frmGraph::Font_SizeZTitle,
        &frmGraph::SetFontSizeVals, &frmGraph::Font_SizeLeg};
    if (!taken([&] { (this->*setters[*component])(*points); })) return;
    fontSnapshot_.components[*component].size = BoxText(*points);
    replace(state::keys::FontSizeKeys[*component], BoxText(*points));
}

void frmGraph::Combo3_Click() {
    const int code = styleCode(Combo3->Text());
    const std::optional<ChartFonts::Component> component = chosenFontComponent();
    if (!component) return;
    using Setter = void (frmGraph::*)(int);
    static constexpr Setter setters[] = {&frmGraph::SetStyleX,      &frmGraph::SetStyleY,      &frmGraph::SetStyleZ,
                                         &frmGraph::SetStyleTitleX, &frmGraph::SetStyleTitleY, &frmGraph::SetStyleTitleZ,
                                         &frmGraph::SetStyleVals,   &frmGraph::SetStyleLeg};
    if (!taken([&] { (this->*setters[*component])(code); })) return;
    fontSnapshot_.components[*component].style = QString::number(code);
    replace(state::keys::StyleKeys[*component], QString::number(code));
}

}  // namespace graph
