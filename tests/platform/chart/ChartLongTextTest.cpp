// Texts of any length on the chart: a title (or a name) of megabytes is cut
// to what can show before anything measures it, and draws what the same
// text cut to a few thousand characters draws.
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/PaintKit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace platform::chart;

// Ten megabytes of words.
QString HugeText() {
    const QString words = QStringLiteral("Sales by region and year, ");
    QString text;
    text.reserve(10 * 1024 * 1024 + words.size());
    while (text.size() < 10 * 1024 * 1024) text += words;
    return text;
}

QImage Chart(int type, const QString& title, const QString& name) {
    ChartModel chart;
    chart.SetChartType(type);
    chart.SetRowCount(3);
    chart.SetColumnCount(2);
    for (int c = 1; c <= 2; ++c) {
        chart.SetColumn(c);
        chart.SetColumnLabel(c == 1 ? name : QStringLiteral("South"));
        for (int r = 1; r <= 3; ++r) {
            chart.SetRow(r);
            chart.SetRowLabel(r == 2 ? name : QStringLiteral("Year %1").arg(r));
            chart.SetData(QString::number(r * 10 + c));
        }
    }
    for (int axis : {kAxisX, kAxisY, kAxisY2, kAxisZ}) chart.Plot().Axis(axis).Title().SetText(title);
    chart.Plot().Axis(kAxisY2).Scale().SetHide(false);
    return RenderChartImage(chart, QSize(561, 393));
}

TEST(ChartLongTextTest, OnlyAHeadOfAHugeTextIsMeasured) {
    const QString huge = HugeText();
    QImage device(10, 10, QImage::Format_ARGB32_Premultiplied);
    for (double points : {1.0, 8.0, 48.0}) {
        SCOPED_TRACE(points);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(points);
        const QFontMetricsF metrics(font, &device);
        for (double width : {0.0, 300.0, 4000.0}) {
            SCOPED_TRACE(width);
            const QStringView head = MeasuredHead(metrics, huge, width);
            EXPECT_LE(head.size(), 65536);
            EXPECT_TRUE(huge.startsWith(head));
            // What shows is what the whole text shows.
            const QString shown = Elided(metrics, huge, width);
            EXPECT_EQ(shown, metrics.elidedText(huge.left(head.size() * 2), Qt::ElideRight, width));
            EXPECT_LE(metrics.horizontalAdvance(shown), std::max(width, metrics.horizontalAdvance(QChar(0x2026))));
        }
        // A short text is measured whole and shows whole.
        EXPECT_EQ(Elided(metrics, u"North", 4000), QStringLiteral("North"));
        EXPECT_EQ(MeasuredHead(metrics, u"North", 4000).size(), 5);
    }
}

TEST(ChartLongTextTest, AChartWithTitlesAndNamesOfMegabytesDrawsThemCutToWhatShows) {
    const QString huge = HugeText();
    const QString cut = huge.left(4000);  // far more than any of these charts shows
    for (int type : {kBar2D, kLine2D, kBar3D, kPie2D}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Chart(type, huge, QStringLiteral("North")), Chart(type, cut, QStringLiteral("North")));
        EXPECT_EQ(Chart(type, QStringLiteral("Sales"), huge), Chart(type, QStringLiteral("Sales"), cut));
    }
}

}  // namespace
