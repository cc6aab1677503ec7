// The colour page and the palette: typed and palette colours on the chart
// and in the store, the series click.
#include "DesignerFixture.h"

#include "graph/ColourRows.h"
#include "graph/SideBarRules.h"
#include "graph/StylingCodec.h"
#include "platform/chart/ChartCodes.h"
#include "platform/drawing/Colors.h"
#include "platform/picture/PictureBox.h"
#include "platform/runtime/VbError.h"
#include "platform/widgets/PictureButton.h"
#include "state/Settings.h"
#include "support/DesignerAccess.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

namespace pc = platform::chart;
using graph::ColourPicking;

namespace {

// Turns the chart's colour into an opaque QColor, so that the tests can compare it with == and
// print it on failure.
QColor colourOf(const pc::VtColor& c) { return QColor(c.Red(), c.Green(), c.Blue()); }

// The value of the last pair with the key.
QString storedValue(const char* key) {
    // The store keeps keys and values in two parallel lists, so the index found in lstRef is also
    // the value's index in lstVars. A missing key gives an empty string, which compares equal to a
    // stored empty value.
    const state::SettingsStore& store = state::Store();
    const qsizetype at = store.lstRef.lastIndexOf(QString::fromLatin1(key));
    return at < 0 ? QString() : store.lstVars[at];
}

}  // namespace

// Brings colours in by the two ways the designer offers and checks them on the chart model, in the
// boxes and in the store. Pressing a row's button makes that row the target and applies the typed
// text; an empty box leaves just the choice of target, which the palette then colours: hovering
// previews a colour, the click applies it. Typed colours are hexadecimal with red in the lowest
// byte, while the store keeps the same number in decimal. The target and the current series last
// between steps, so the order of calls in a test matters.
class DesignerColoursTest : public DesignerFixture {
protected:
    graph::frmGraph& d() { return designer(); }
    QColor xAxis() { return colourOf(chart().Plot().Axis(pc::kAxisX).Pen().Color()); }
    // Works like a user filling a box and pressing the button beside it. With an empty text it is
    // the way to choose a palette target, which is how several tests use it.
    void Set(QLineEdit* box, platform::PictureButton* button, const QString& text) {
        box->setText(text);
        button->Click();
    }
    // ASSERT_TRUE needs a function that returns nothing, hence a helper of its own; a colour the
    // palette lacks is reported by name.
    void HoverOver(const QColor& colour) {
        ASSERT_TRUE(HoverPalette(d(), colour)) << "the palette has no " << colour.name().toStdString();
    }
    // The hover has to come first: it decides which colour the click applies.
    void Pick(const QColor& colour) {
        HoverOver(colour);
        DesignerUi(d()).picColor->Click();
    }
};

// Covers the reading of a box without a window. Blanks around the digits are allowed, blanks
// between them are not, and a prefix such as &H is refused. Eight digits fill a signed 32-bit
// number, so FFFFFFFF reads as -1; nine digits overflow.
TEST(ColourTextTest, TypedHexadecimalColours) {
    struct Case {
        const char* text;
        long error;  // 0: read as `value`
        int32_t value;
    };
    // Error 13 is a type mismatch, for text that is no hexadecimal number, and 6 an overflow, for
    // one that is too long.
    const Case cases[] = {{"FF", 0, 0xFF},           {"ff0000", 0, 0xFF0000},    {"1FF0000", 0, 0x1FF0000},
                          {"  ffff ", 0, 0xFFFF},    {"FFFFFFFF", 0, -1},        {"0", 0, 0},
                          {"GG", 13, 0},             {"&HFF", 13, 0},            {"F F", 13, 0},
                          {"   ", 13, 0},            {"123456789", 6, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both ways out are checked: a text that should fail but is read breaks the check for
        // error 0, and one that fails unexpectedly breaks the check in the handler, where 0 is
        // expected.
        try {
            EXPECT_EQ(graph::ReadHexColour(QString::fromLatin1(c.text)), c.value);
            EXPECT_EQ(c.error, 0);
        } catch (const platform::VbError& e) {
            EXPECT_EQ(e.Number(), c.error);
        }
    }
    EXPECT_EQ(graph::HexColour(0), QStringLiteral("0"));
    // Writing keeps the low 24 bits: 0x1FF0000 loses its leading 1, although reading accepts it.
    // Leading zeros are not written either, so black is a single 0.
    EXPECT_EQ(graph::HexColour(0x1FF0000), QStringLiteral("FF0000"));
    EXPECT_EQ(graph::HexColour(0xFFFFFF), QStringLiteral("FFFFFF"));
}

// Follows one row through good and bad text. A good colour reaches the axis and replaces the
// stored one; a bad one is told, and the chart and the store keep the last good colour.
TEST_F(DesignerColoursTest, TypedColoursReachTheChartAndTheStoreAndBadOnesAreTold) {
    PlotSales();
    struct Case {
        const char* text;
        QColor axis;
    };
    // The lowest byte is red and the third is blue, so FF is red, ff0000 is blue and FFFF, red
    // plus green, is yellow. The extra digit in 1FF0000 does not change the colour drawn.
    for (const Case& c : {Case{"FF", QColor(255, 0, 0)}, Case{"ff0000", QColor(0, 0, 255)},
                          Case{"1FF0000", QColor(0, 0, 255)}, Case{"FFFF", QColor(255, 255, 0)}}) {
        SCOPED_TRACE(c.text);
        Set(DesignerUi(d()).txtXCol, DesignerUi(d()).cmdXCol, QString::fromLatin1(c.text));
        EXPECT_EQ(xAxis(), c.axis);
        // The box keeps what was typed, its case and its extra digit included; it is not rewritten
        // from the colour read.
        EXPECT_EQ(DesignerUi(d()).txtXCol->text(), QString::fromLatin1(c.text));
    }
    EXPECT_TRUE(dialogs.messages.empty());
    // Four colours were typed and one pair is left. 65535 is FFFF in decimal.
    EXPECT_EQ(ValuesOf("XCol"), QStringList{"65535"});  // the last colour typed, as a saved project keeps it

    for (const char* bad : {"GG", "123456789"}) {
        SCOPED_TRACE(bad);
        dialogs.messages.clear();
        DesignerUi(d()).txtGWCol->setText(QStringLiteral("FF"));
        DesignerUi(d()).cmdWCol->Click();  // another row is the target first
        Set(DesignerUi(d()).txtXCol, DesignerUi(d()).cmdXCol, QString::fromLatin1(bad));
        EXPECT_EQ(dialogs.MessageLog(), QStringList{"Invalid Color Value / Wrong Value"});
        EXPECT_EQ(dialogs.messages.back().style, platform::vbExclamation);
        EXPECT_EQ(xAxis(), QColor(255, 255, 0));
        // Row 13, the X axis line, is the target even though its text was refused: choosing the
        // row does not depend on reading the colour.
        EXPECT_EQ(DesignerState(d()).colours.ColorTarget, 13);
        EXPECT_EQ(DesignerUi(d()).txtXCol->text(), QString::fromLatin1(bad));
        EXPECT_EQ(ValuesOf("XCol"), QStringList{"65535"});  // nothing stored that the chart did not take
    }

    // The series row tells the reading's own failure first.
    dialogs.messages.clear();
    Set(DesignerUi(d()).txtGCol, DesignerUi(d()).cmdGCol, QStringLiteral("GG"));
    Set(DesignerUi(d()).txtGCol, DesignerUi(d()).cmdGCol, QStringLiteral("123456789"));
    // Two messages for each bad text: first the runtime error with its number, then the same
    // warning as in the other rows.
    EXPECT_EQ(dialogs.MessageLog(), (QStringList{"Type mismatch 13 / Zentrova", "Invalid Color Value / Wrong Value",
                                                 "Overflow 6 / Zentrova", "Invalid Color Value / Wrong Value"}));
    EXPECT_EQ(DesignerState(d()).colours.ColorTarget, ColourPicking::kSeriesTarget);
}

// Rows 1 to 3, the two backs and the wall, treat an empty box as "no fill". The later rows have
// nothing to switch off, so an empty box there just makes the row the target.
TEST_F(DesignerColoursTest, EmptyBoxesSwitchTheBackFillsOffAndOnlyChooseTheTarget) {
    PlotSales();
    pc::ChartModel& c = chart();
    // References into the chart model, so the checks further down see each later change without
    // fetching them again.
    pc::ChartFill& plotFill = c.Plot().Backdrop().Fill();
    pc::ChartFill& legendFill = c.Legend().Backdrop().Fill();
    pc::ChartBrush& wall = c.Plot().Wall().Brush();
    // Switched on first; otherwise a fill that was off from the start would pass the check for
    // kFillNone.
    plotFill.SetStyle(pc::kFillBrush);
    wall.SetStyle(pc::kFillBrush);

    Set(DesignerUi(d()).txtGBCol, DesignerUi(d()).cmdGBCol, QString());
    Set(DesignerUi(d()).txtLBCol, DesignerUi(d()).cmdLBCol, QString());
    Set(DesignerUi(d()).txtGWCol, DesignerUi(d()).cmdWCol, QString());
    EXPECT_EQ(plotFill.Style(), pc::kFillNone);
    EXPECT_EQ(legendFill.Style(), pc::kFillNone);
    EXPECT_EQ(wall.Style(), pc::kFillNone);
    // The wall's button was the last one pressed, and the wall is row 3.
    EXPECT_EQ(DesignerState(d()).colours.ColorTarget, 3);

    // A typed colour: the plot back and the wall keep their fill off, the legend shows its own again.
    Set(DesignerUi(d()).txtGBCol, DesignerUi(d()).cmdGBCol, QStringLiteral("FF"));
    Set(DesignerUi(d()).txtLBCol, DesignerUi(d()).cmdLBCol, QStringLiteral("FF00"));
    Set(DesignerUi(d()).txtGWCol, DesignerUi(d()).cmdWCol, QStringLiteral("FF0000"));
    EXPECT_EQ(plotFill.Style(), pc::kFillNone);
    // The colour is kept in the brush although the fill is off, so it is there once something
    // switches the fill on.
    EXPECT_EQ(colourOf(plotFill.Brush().FillColor()), QColor(255, 0, 0));
    EXPECT_EQ(legendFill.Style(), pc::kFillBrush);
    EXPECT_EQ(colourOf(legendFill.Brush().FillColor()), QColor(0, 255, 0));
    EXPECT_EQ(wall.Style(), pc::kFillNone);
    EXPECT_EQ(colourOf(wall.FillColor()), QColor(0, 0, 255));

    // Rows 4 to 24 with an empty box: the target and nothing else.
    const QColor before = xAxis();
    // The table names each row's box and button as pointers to members, so one loop can work the
    // real controls of each row.
    for (const graph::ColourRow& row : graph::ColourRows()) {
        if (row.row < 4) continue;
        Set(DesignerUi(d()).*row.box, DesignerUi(d()).*row.button, QString());
        EXPECT_EQ(DesignerState(d()).colours.ColorTarget, row.row);
    }
    // Row 13 was among those pressed with an empty box, and its axis still has the colour it had.
    EXPECT_EQ(xAxis(), before);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Gives each row a different colour before checking anything, so a setter that colours a wrong
// element or overwrites an earlier one is found out.
TEST_F(DesignerColoursTest, EachSetterColoursItsElement) {
    PlotSales();
    pc::ChartModel& c = chart();
    pc::ChartPlot& plot = c.Plot();
    // The value labels take a colour only while the data is shown, so this has to be ticked before
    // the loop reaches row 23.
    DesignerUi(d()).chkData->SetValue(1);
    // Every row but the series row, each with a colour of its own.
    int32_t colour = 0x010203;
    std::vector<std::pair<int, int32_t>> given;
    for (const graph::ColourRow& row : graph::ColourRows()) {
        if (row.row == ColourPicking::kSeriesTarget) continue;
        // Row n gets 0x010203 + n * 0x020406: row 1 has 0x030609, row 2 has 0x050A0F. Up to row 23
        // no byte carries into the next, so the colours stay distinct.
        colour += 0x020406;
        Set(DesignerUi(d()).*row.box, DesignerUi(d()).*row.button, graph::HexColour(colour));
        given.emplace_back(row.row, colour);
    }
    // Looks a row up by position, row 1 at index 0. That holds as long as the table lists its rows
    // in order from 1 and the skipped series row comes after them.
    const auto expected = [&](int row) { return platform::ToQColor(given[row - 1].second); };
    EXPECT_EQ(colourOf(plot.Backdrop().Fill().Brush().FillColor()), expected(1));
    EXPECT_EQ(colourOf(c.Legend().Backdrop().Fill().Brush().FillColor()), expected(2));
    EXPECT_EQ(colourOf(plot.Wall().Brush().FillColor()), expected(3));
    // The axis rows come in blocks, one row for each axis: labels from 4, grid from 9, axis line
    // from 13, title from 17. The Y axis, number 1, therefore has rows 5, 10, 14 and 18.
    for (int axis = 0; axis < pc::kAxisCount; ++axis) {
        SCOPED_TRACE(axis);
        const pc::ChartAxis& a = plot.Axis(axis);
        EXPECT_EQ(colourOf(a.Labels().First().Font().Color()), expected(4 + axis));
        EXPECT_EQ(colourOf(a.Grid().MajorPen().Color()), expected(9 + axis));
        EXPECT_EQ(colourOf(a.Pen().Color()), expected(13 + axis));
        EXPECT_EQ(colourOf(a.Title().Font().Color()), expected(17 + axis));
    }
    // Only the X axis keeps its minor grid colour.
    EXPECT_NE(colourOf(plot.Axis(pc::kAxisX).Grid().MinorPen().Color()), expected(9));
    // On the Y axis the minor grid lines take the same colour as the major ones.
    EXPECT_EQ(colourOf(plot.Axis(pc::kAxisY).Grid().MinorPen().Color()), expected(10));
    EXPECT_EQ(colourOf(c.Legend().Font().Color()), expected(8));
    EXPECT_EQ(colourOf(plot.Backdrop().Frame().FrameColor()), expected(21));
    EXPECT_EQ(colourOf(c.Legend().Backdrop().Frame().FrameColor()), expected(22));
    // Series are counted from 1. One value colour serves the labels of all the series, and
    // colouring them also puts the labels above the bars.
    for (int series = 1; series <= c.SeriesCount(); ++series) {
        const pc::PointLabel& label = plot.SeriesCollection().Item(series).DataPoints(-1).DataPointLabel();
        EXPECT_EQ(colourOf(label.Font().Color()), expected(23));
        EXPECT_EQ(label.LocationType(), pc::kLabelAbove);
    }
    EXPECT_TRUE(dialogs.messages.empty());
    // Each typed colour is stored under its element's key.
    for (const graph::ColourRow& row : graph::ColourRows())
        if (row.element)
            EXPECT_EQ(ValuesOf(graph::ElementKey(*row.element)), QStringList{QString::number(given[row.row - 1].second)})
                << row.caption;
}

// A border the user chose keeps its style when coloured, whatever the list
// shows; without a chosen border the colour brings a single frame, and only
// with a graph back colour.
TEST_F(DesignerColoursTest, GraphBorderColourKeepsTheChosenBorder) {
    PlotSales();
    pc::ChartFrame& frame = chart().Plot().Backdrop().Frame();
    // Ticked before the choice, because a style picked while the box is off does not reach the
    // frame.
    DesignerUi(d()).optGB->SetValue(1);
    for (const int style : {pc::kFrameDouble, pc::kFrameThickOuter}) {
        DesignerUi(d()).cmbGBorder->SetListIndex(style);
        for (const QString& back : {QStringLiteral("FFFFFF"), QString()}) {
            // Just the text is set, without pressing that row's button: the border's setter looks
            // at what stands in the back colour box at that moment.
            DesignerUi(d()).txtGBCol->setText(back);
            Set(DesignerUi(d()).txtGBRCol, DesignerUi(d()).cmdGBRCol, QStringLiteral("FF"));
            EXPECT_EQ(frame.Style(), style) << DesignerUi(d()).cmbGBorder->Text().toStdString();
            EXPECT_EQ(colourOf(frame.FrameColor()), QColor(255, 0, 0));
        }
    }

    DesignerUi(d()).optGB->SetValue(0);
    DesignerUi(d()).txtGBCol->setText(QStringLiteral("FFFFFF"));
    Set(DesignerUi(d()).txtGBRCol, DesignerUi(d()).cmdGBRCol, QStringLiteral("FF"));
    // With the border off and a back colour in the box, colouring the border brings a single
    // frame.
    EXPECT_EQ(frame.Style(), pc::kFrameSingle);
    EXPECT_EQ(colourOf(frame.FrameColor()), QColor(255, 0, 0));
    DesignerUi(d()).txtGBCol->clear();
    Set(DesignerUi(d()).txtGBRCol, DesignerUi(d()).cmdGBRCol, QStringLiteral("FF00"));
    // The single frame from the step before is gone again: without a back colour the setter sets
    // the style to none, yet still keeps the new colour in the frame.
    EXPECT_EQ(frame.Style(), pc::kFrameNone);
    EXPECT_EQ(colourOf(frame.FrameColor()), QColor(0, 255, 0));
}

// While the data is not shown, a value colour changes neither the label's place nor its font. Once
// it is shown, a pie's labels go inside the slices as whole percentages, where bars have theirs
// above.
TEST_F(DesignerColoursTest, ValueColourWaitsForShowDataAndFollowsPies) {
    PlotSales(chooser().Opt2dPie);
    // A lambda, so that each check fetches the label from the chart anew.
    const auto label = [&] { return &chart().Plot().SeriesCollection().Item(1).DataPoints(-1).DataPointLabel(); };
    Set(DesignerUi(d()).txtValCol, DesignerUi(d()).cmdValCol, QStringLiteral("FF"));
    EXPECT_EQ(label()->LocationType(), pc::kLabelNone);
    EXPECT_NE(colourOf(label()->Font().Color()), QColor(255, 0, 0));

    DesignerUi(d()).chkData->SetValue(1);
    // A different colour from the first attempt, so the check cannot be met by the red typed
    // earlier.
    Set(DesignerUi(d()).txtValCol, DesignerUi(d()).cmdValCol, QStringLiteral("FF00"));
    EXPECT_EQ(label()->LocationType(), pc::kLabelInside);
    EXPECT_EQ(label()->Component(), pc::kLabelPercent);
    EXPECT_EQ(label()->PercentFormat(), QStringLiteral("0%"));
    EXPECT_EQ(colourOf(label()->Font().Color()), QColor(0, 255, 0));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Emits the box's signal directly, so the test needs no keyboard focus. Both outcomes of a button
// are tried: a typed colour is applied, and an empty box just chooses its row.
TEST_F(DesignerColoursTest, EnterInABoxIsItsSetButton) {
    PlotSales();
    DesignerUi(d()).txtYTCol->setText(QStringLiteral("FF"));
    emit DesignerUi(d()).txtYTCol->returnPressed();
    EXPECT_EQ(colourOf(chart().Plot().Axis(pc::kAxisY).Title().Font().Color()), QColor(255, 0, 0));
    // Row 18 is the Y axis title: 17 for the first axis, plus 1.
    EXPECT_EQ(DesignerState(d()).colours.ColorTarget, 18);
    DesignerUi(d()).txtZCol->clear();
    emit DesignerUi(d()).txtZCol->returnPressed();
    EXPECT_EQ(DesignerState(d()).colours.ColorTarget, 16);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Takes the palette through its states: no target, a line target, then a back target. Hovering
// never touches the chart here; the click colours the element and stores the colour.
TEST_F(DesignerColoursTest, ThePalettePreviewsColoursAndStoresWhatItApplies) {
    PlotSales();
    const QColor axisBefore = xAxis();
    const int pairsBefore = state::Store().PairCount();
    // Without mouse tracking Qt reports movement only while a button is held, and the preview
    // would not follow a plain hover.
    EXPECT_TRUE(DesignerUi(d()).picColor->hasMouseTracking());
    // No target: the preview only.
    HoverOver(Qt::black);
    EXPECT_EQ(platform::BackColorOf(DesignerUi(d()).picHover), 0);
    HoverOver(Qt::white);
    EXPECT_EQ(platform::BackColorOf(DesignerUi(d()).picHover), 0xFFFFFF);
    // With no row chosen yet, the click has nothing to colour and stores nothing.
    DesignerUi(d()).picColor->Click();
    EXPECT_EQ(xAxis(), axisBefore);
    EXPECT_EQ(state::Store().PairCount(), pairsBefore);

    // Row 13 chosen: hovering writes its box, the chart waits for the click.
    Set(DesignerUi(d()).txtXCol, DesignerUi(d()).cmdXCol, QString());
    HoverOver(Qt::black);
    // The hovered colour is written in the form the box reads, so black appears as 0.
    EXPECT_EQ(DesignerUi(d()).txtXCol->text(), QStringLiteral("0"));
    EXPECT_EQ(xAxis(), axisBefore);
    DesignerUi(d()).picColor->Click();
    EXPECT_EQ(xAxis(), QColor(Qt::black));
    EXPECT_EQ(storedValue("XCol"), QStringLiteral("0"));
    Pick(Qt::white);
    EXPECT_EQ(DesignerUi(d()).txtXCol->text(), QStringLiteral("FFFFFF"));
    EXPECT_EQ(xAxis(), QColor(Qt::white));
    EXPECT_EQ(PairsWithKey("XCol"), 1);
    // The box shows FFFFFF and the store has the same number in decimal: 16777215.
    EXPECT_EQ(StorePairs().last(), QStringLiteral("XCol:16777215"));

    // The back and wall rows switch their fill on before they colour it.
    Set(DesignerUi(d()).txtGBCol, DesignerUi(d()).cmdGBCol, QString());
    EXPECT_EQ(chart().Plot().Backdrop().Fill().Style(), pc::kFillNone);
    // Picking from the palette turns the fill on, whereas a colour typed into this box leaves a
    // fill that is off as it is.
    Pick(Qt::black);
    EXPECT_EQ(chart().Plot().Backdrop().Fill().Style(), pc::kFillBrush);
    EXPECT_EQ(StorePairs().last(), QStringLiteral("GBCol:0"));
}

// A series colour needs two things: the series target and a current series, which a click on the
// chart sets. The store keeps one key for each series, with the series number and the colour in
// its value.
TEST_F(DesignerColoursTest, SeriesColoursGoOnLinesOrFillsAndTheClickReportsThem) {
    // Before any series click: the series target stores series 0 and changes nothing.
    PlotSales();
    const QColor firstFill = colourOf(chart().Plot().SeriesCollection().Item(1).DataPoints(-1).Brush().FillColor());
    Set(DesignerUi(d()).txtGCol, DesignerUi(d()).cmdGCol, QString());
    Pick(Qt::white);
    // No series has been clicked, so the number is still 0: the pair is stored under BarCol0, and
    // the first series keeps its fill.
    EXPECT_EQ(StorePairs().last(), QStringLiteral("BarCol0:0,16777215"));
    EXPECT_EQ(colourOf(chart().Plot().SeriesCollection().Item(1).DataPoints(-1).Brush().FillColor()), firstFill);

    // A bar series takes the colour on its fill; the click reports it.
    DesignerUi(d()).MSChart1->SeriesSelected(2);
    EXPECT_EQ(DesignerState(d()).colours.curSeries, 2);
    EXPECT_EQ(DesignerState(d()).colours.ColorTarget, ColourPicking::kSeriesTarget);
    Pick(Qt::black);
    pc::ChartSeries& bars = chart().Plot().SeriesCollection().Item(2);
    EXPECT_EQ(colourOf(bars.DataPoints(-1).Brush().FillColor()), QColor(Qt::black));
    EXPECT_EQ(storedValue("BarCol2"), QStringLiteral("2,0"));
    Set(DesignerUi(d()).txtGCol, DesignerUi(d()).cmdGCol, QStringLiteral("FF"));
    // Cleared so that the FF checked below must come from the series click and not from the typing
    // before it.
    DesignerUi(d()).txtGCol->clear();
    d().MSChart1_SeriesClick(2);
    EXPECT_EQ(DesignerUi(d()).txtGCol->text(), QStringLiteral("FF"));

    // A line series takes it on its line and reports its line's colour.
    PlotSales(chooser().opt2dLine);
    // The new chart needs its own series click, which makes series 1 the one to be coloured.
    d().MSChart1_SeriesClick(1);
    Set(DesignerUi(d()).txtGCol, DesignerUi(d()).cmdGCol, QStringLiteral("FF0000"));
    pc::ChartSeries& line = chart().Plot().SeriesCollection().Item(1);
    EXPECT_EQ(colourOf(line.Pen().Color()), QColor(0, 0, 255));
    // On a line chart the fill must stay as it was; a colour put there would not be the one the
    // click reports.
    EXPECT_NE(colourOf(line.DataPoints(-1).Brush().FillColor()), QColor(0, 0, 255));
    DesignerUi(d()).txtGCol->clear();
    d().MSChart1_SeriesClick(1);
    EXPECT_EQ(DesignerUi(d()).txtGCol->text(), QStringLiteral("FF0000"));
}

// Each box but the series one must start with text that the reader accepts, so pressing a button
// straight after loading gives no error. The series box stays empty because no series has been
// clicked.
TEST_F(DesignerColoursTest, AfterLoadTheBoxesShowTheChartsColours) {
    PlotSales();
    for (const graph::ColourRow& row : graph::ColourRows()) {
        if (row.row == ColourPicking::kSeriesTarget) continue;
        const QString text = (DesignerUi(d()).*row.box)->text();
        SCOPED_TRACE(row.caption);
        EXPECT_FALSE(text.isEmpty());
        ASSERT_NO_THROW(graph::ReadHexColour(text));
    }
    // Samples of a back, an axis and a font: the text is exactly the chart's own colour in the
    // form the boxes use.
    EXPECT_EQ(DesignerUi(d()).txtGBCol->text(), graph::HexColour(platform::FromQColor(
                                        chart().Plot().Backdrop().Fill().Brush().FillColor().ToQColor())));
    EXPECT_EQ(DesignerUi(d()).txtXCol->text(), graph::HexColour(platform::FromQColor(xAxis())));
    EXPECT_EQ(DesignerUi(d()).txtLLCol->text(),
              graph::HexColour(platform::FromQColor(chart().Legend().Font().Color().ToQColor())));
    EXPECT_TRUE(DesignerUi(d()).txtGCol->text().isEmpty());
}

// The colour bar in place of the settings bar, with a recoloured chart;
// Done brings the settings bar back and leaves the chart as it is.
TEST_F(DesignerColoursTest, TheColourBarRecoloursTheChartAndDoneLeavesIt) {
    // Mixes typed and palette colours on one chart and takes a picture of it before going back.
    PlotSales();
    // The pixel positions used below to take swatches belong to a picture of this size.
    EXPECT_EQ(DesignerUi(d()).picColor->Picture().size(), QSize(155, 78));
    d().vbeGraph_BarClick(*DesignerUi(d()).vbeGraph->Bars().Item(graph::kBarColorSettings));
    ASSERT_TRUE(DesignerUi(d()).vbeColors->isVisible());
    Set(DesignerUi(d()).txtGBCol, DesignerUi(d()).cmdGBCol, QStringLiteral("E0F0FF"));
    // The empty box switches the wall's fill off and makes the wall the target of the palette
    // click that follows.
    Set(DesignerUi(d()).txtGWCol, DesignerUi(d()).cmdWCol, QString());
    const QColor tint = DesignerUi(d()).picColor->Picture().pixelColor(97, 45);  // a pale swatch
    HoverOver(tint);
    DesignerUi(d()).picColor->Click();
    Set(DesignerUi(d()).txtXCol, DesignerUi(d()).cmdXCol, QStringLiteral("FF"));
    Set(DesignerUi(d()).txtYGCol, DesignerUi(d()).cmdYGCol, QStringLiteral("C0C0FF"));
    Set(DesignerUi(d()).txtLLCol, DesignerUi(d()).cmdLLCol, QStringLiteral("800080"));
    // Moves the target from the legend text to series 2, so the next palette click colours that
    // series.
    d().MSChart1_SeriesClick(2);
    HoverOver(DesignerUi(d()).picColor->Picture().pixelColor(7, 15));
    DesignerUi(d()).picColor->Click();
    main().repaint();
    testing_support::SaveScreenshot(main(), QStringLiteral("designer-colour-page"));
    const QColor wall = chart().Plot().Wall().Brush().FillColor().ToQColor();
    EXPECT_EQ(wall, tint);
    // The palette click has switched the wall's fill on again after the empty box turned it off.
    EXPECT_TRUE(chart().Plot().Wall().Brush().Painted());
    DesignerUi(d()).cmdColDone->Click();
    EXPECT_TRUE(DesignerUi(d()).vbeGraph->isVisible());
    EXPECT_FALSE(DesignerUi(d()).vbeColors->isVisible());
    // Done changes which bar is visible; the wall and the axis keep the colours set before it.
    EXPECT_EQ(chart().Plot().Wall().Brush().FillColor().ToQColor(), wall);
    EXPECT_EQ(xAxis(), QColor(255, 0, 0));
}
