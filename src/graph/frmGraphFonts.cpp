// The designer's font panel: the setters that give each text part of the
// chart its typeface, the lists of families and sizes, what the panel shows
// for a part, and the handlers of its four lists.
#include "graph/BoxNumbers.h"
#include "graph/StylingCodec.h"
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

void frmGraph::setFontName(FontPart part, const QString& name) {
    ApplyFontName(Chart(), part, name, labels());
    styling_.Font(part).name = name;
}

void frmGraph::setFontSize(FontPart part, double points) {
    ApplyFontSize(Chart(), part, points, labels());
    styling_.Font(part).size = points;
}

void frmGraph::setFontStyle(FontPart part, int style) {
    ApplyFontStyle(Chart(), part, style, labels());
    styling_.Font(part).style = style;
}

// Names.
void frmGraph::SetFontX(const QString& n) { setFontName(FontPart::AxisX, n); }
void frmGraph::SetFontY(const QString& n) { setFontName(FontPart::AxisY, n); }
void frmGraph::SetFontZ(const QString& n) { setFontName(FontPart::AxisZ, n); }
void frmGraph::SetFontTitleX(const QString& n) { setFontName(FontPart::TitleX, n); }
void frmGraph::SetFontTitleY(const QString& n) { setFontName(FontPart::TitleY, n); }
void frmGraph::SetFontTitleZ(const QString& n) { setFontName(FontPart::TitleZ, n); }
void frmGraph::SetFontVals(const QString& n) { setFontName(FontPart::Values, n); }
void frmGraph::SetFontLeg(const QString& n) { setFontName(FontPart::Legend, n); }

// Sizes.
void frmGraph::Font_SizeX(double points) { setFontSize(FontPart::AxisX, points); }
void frmGraph::Font_SizeY(double points) { setFontSize(FontPart::AxisY, points); }
void frmGraph::Font_SizeZ(double points) { setFontSize(FontPart::AxisZ, points); }
void frmGraph::Font_SizeXTitle(double points) { setFontSize(FontPart::TitleX, points); }
void frmGraph::Font_SizeYTitle(double points) { setFontSize(FontPart::TitleY, points); }
void frmGraph::Font_SizeZTitle(double points) { setFontSize(FontPart::TitleZ, points); }
void frmGraph::Font_SizeLeg(double points) { setFontSize(FontPart::Legend, points); }
void frmGraph::SetFontSizeVals(double points) { setFontSize(FontPart::Values, points); }

// Styles.
void frmGraph::SetStyleX(int bits) { setFontStyle(FontPart::AxisX, bits); }
void frmGraph::SetStyleY(int bits) { setFontStyle(FontPart::AxisY, bits); }
void frmGraph::SetStyleZ(int bits) { setFontStyle(FontPart::AxisZ, bits); }
void frmGraph::SetStyleTitleX(int bits) { setFontStyle(FontPart::TitleX, bits); }
void frmGraph::SetStyleTitleY(int bits) { setFontStyle(FontPart::TitleY, bits); }
// Also appends a pair of its own under a key no reader asks for; saved
// projects carry it, so it stays.
void frmGraph::SetStyleTitleZ(int bits) {
    setFontStyle(FontPart::TitleZ, bits);
    append(state::keys::StyleTitleZ, bits);
}
void frmGraph::SetStyleLeg(int bits) { setFontStyle(FontPart::Legend, bits); }
// Appends "ValsStyle" whether or not the values show: the panel's replace
// then takes the oldest pair, so each choice leaves one pair more.
void frmGraph::SetStyleVals(int bits) {
    if (!TakesFontStyle(bits)) throw platform::VbError(pc::kErrInvalidPropertyValue, QString());
    append(state::keys::ValsStyle, bits);
    setFontStyle(FontPart::Values, bits);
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
    const pc::ChartModel& chart = Chart();
    const pc::ChartPlot& plot = chart.Plot();
    const pc::ChartSeries* first = plot.SeriesCollection().Styled(1);
    // A series nobody styled yet shows the chart's default label font.
    static const int kAnyType = pc::kBar2D;
    const pc::PointLabel defaultLabel(nullptr, &kAnyType);
    const pc::VtFont* fonts[kFontParts] = {
        &plot.Axis(pc::kAxisX).Labels().First().Font(), &plot.Axis(pc::kAxisY).Labels().First().Font(),
        &plot.Axis(pc::kAxisZ).Labels().First().Font(), &plot.Axis(pc::kAxisX).Title().Font(),
        &plot.Axis(pc::kAxisY).Title().Font(),          &plot.Axis(pc::kAxisZ).Title().Font(),
        first ? &first->AllPoints().DataPointLabel().Font() : &defaultLabel.Font(),
        &chart.Legend().Font(),
    };
    for (int i = 0; i < kFontParts; ++i)
        fontsAtLoad_[i] = {fonts[i]->Name(), BoxText(fonts[i]->Size()), QString::number(fonts[i]->Style())};
}

// A part shows its font as the styling has it, and what the styling leaves
// unset as the chart had it at the load.
void frmGraph::cmbComp_Click() {
    const int entry = cmbComp->ListIndex();
    if (entry < 1 || entry > kFontParts) return;
    const FontStyling& set = styling_.fonts[entry - 1];
    const FontTexts& atLoad = fontsAtLoad_[entry - 1];
    const QString name = set.name.value_or(atLoad.name);
    showText(Combo1, Combo1->findText(name, Qt::MatchFixedString), name);
    const QString size = set.size ? FontSizeText(*set.size) : atLoad.size;
    // The size list opens at the whole size nearest the part's.
    const std::optional<double> points = BoxNumber(size);
    const int nearest = points ? std::clamp(static_cast<int>(std::lround(*points)), 1, Combo2->ListCount()) - 1 : -1;
    showText(Combo2, nearest, size);
    const QString styleName = FontStyleName(set.style ? QString::number(*set.style) : atLoad.style);
    showText(Combo3, Combo3->findText(styleName, Qt::MatchExactly | Qt::MatchCaseSensitive), styleName);
}

std::optional<FontPart> frmGraph::chosenFontPart() {
    const int entry = cmbComp->ListIndex();
    if (entry == 0) {
        platform::MsgBox(QStringLiteral("Please Select Component First"));
        return std::nullopt;
    }
    if (entry < 1 || entry > kFontParts) return std::nullopt;
    return static_cast<FontPart>(entry - 1);
}

// Each choice goes to the chart first; one the chart does not take (a size
// of 0, say) leaves the chart, the styling and the store as they were.
void frmGraph::Combo1_Click() {
    const QString family = Combo1->Text();
    const std::optional<FontPart> part = chosenFontPart();
    if (!part) return;
    using Setter = void (frmGraph::*)(const QString&);
    static constexpr Setter setters[] = {&frmGraph::SetFontX,      &frmGraph::SetFontY,      &frmGraph::SetFontZ,
                                         &frmGraph::SetFontTitleX, &frmGraph::SetFontTitleY, &frmGraph::SetFontTitleZ,
                                         &frmGraph::SetFontVals,   &frmGraph::SetFontLeg};
    if (!taken([&] { (this->*setters[static_cast<int>(*part)])(family); })) return;
    replace(state::keys::FontKeys[static_cast<int>(*part)], family);
}

void frmGraph::Combo2_Click() {
    const std::optional<double> points = BoxNumber(Combo2->Text());
    const std::optional<FontPart> part = chosenFontPart();
    if (!part || !points) return;
    using Setter = void (frmGraph::*)(double);
    static constexpr Setter setters[] = {
        &frmGraph::Font_SizeX,      &frmGraph::Font_SizeY,      &frmGraph::Font_SizeZ,
        &frmGraph::Font_SizeXTitle, &frmGraph::Font_SizeYTitle, &frmGraph::Font_SizeZTitle,
        &frmGraph::SetFontSizeVals, &frmGraph::Font_SizeLeg};
    if (!taken([&] { (this->*setters[static_cast<int>(*part)])(*points); })) return;
    replace(state::keys::FontSizeKeys[static_cast<int>(*part)], FontSizeText(*points));
}

void frmGraph::Combo3_Click() {
    const int code = styleCode(Combo3->Text());
    const std::optional<FontPart> part = chosenFontPart();
    if (!part) return;
    using Setter = void (frmGraph::*)(int);
    static constexpr Setter setters[] = {&frmGraph::SetStyleX,      &frmGraph::SetStyleY,      &frmGraph::SetStyleZ,
                                         &frmGraph::SetStyleTitleX, &frmGraph::SetStyleTitleY, &frmGraph::SetStyleTitleZ,
                                         &frmGraph::SetStyleVals,   &frmGraph::SetStyleLeg};
    if (!taken([&] { (this->*setters[static_cast<int>(*part)])(code); })) return;
    replace(state::keys::StyleKeys[static_cast<int>(*part)], QString::number(code));
}

}  // namespace graph
