#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/DataGrid.h"
#include "platform/chart/DirectRectFill.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

using namespace platform::chart;

struct Filled {
    QRectF rect;
    QColor color;
};

// Rectangles of every size from a fifth of a pixel to most of the image,
// edges anywhere between pixels (on them, a hair either side of a half,
// exactly a half), some given right to left or bottom to top, some over
// the image's edges, in colours that cover each other.
std::vector<Filled> ManyRectangles() {
    std::mt19937 gen(43);
    std::uniform_real_distribution<double> place(-20.0, 320.0), size(0.2, 40.0), wide(40.0, 250.0);
    const double fractions[] = {0.0, 0.25, 0.5, 0.5 - 1e-9, 0.5 + 1e-9, 0.75, 0.015625};
    const QColor colors[] = {QColor(200, 30, 40), QColor(20, 90, 220), QColor(250, 250, 250), QColor(0, 0, 0)};
    std::vector<Filled> rects;
    for (int i = 0; i < 400; ++i) {
        double x = place(gen), y = place(gen) * 0.7;
        if (i % 3 == 0) x = std::floor(x) + fractions[i % 7];
        if (i % 5 == 0) y = std::floor(y) + fractions[(i / 5) % 7];
        double w = i % 11 == 0 ? wide(gen) : size(gen), h = i % 4 == 0 ? wide(gen) : size(gen);
        if (i % 9 == 0) w = -w;
        if (i % 13 == 0) h = -h;
        rects.push_back({QRectF(x, y, w, h), colors[i % 4]});
    }
    return rects;
}

// The image with the rectangles filled by the painter's fillRect, and
// by the direct filler, the painter made ready by `setUp` each time.
struct Both {
    QImage painted;
    QImage direct;
    bool wentDirect = false;
};

Both FillBoth(QImage::Format format, const std::function<void(QPainter&)>& setUp, const std::vector<Filled>& rects) {
    Both both{QImage(300, 220, format), QImage(300, 220, format)};
    for (QImage* image : {&both.painted, &both.direct}) {
        image->fill(QColor(90, 160, 70));
        QPainter painter(image);
        setUp(painter);
        if (image == &both.painted) {
            for (const Filled& f : rects) painter.fillRect(f.rect, f.color);
        } else {
            DirectRectFill fill(painter);
            both.wentDirect = fill.Direct();
            for (const Filled& f : rects) fill.Fill(f.rect, f.color);
            fill.Finish();
        }
    }
    return both;
}

TEST(DirectRectFillTest, FillsExactlyThePixelsThePainterWould) {
    struct Case {
        const char* name;
        std::function<void(QPainter&)> setUp;
        bool direct;
    };
    const Case cases[] = {
        {"plain", [](QPainter&) {}, true},
        {"moved", [](QPainter& p) { p.translate(7, -3); }, true},
        {"moved by parts of a pixel", [](QPainter& p) { p.translate(2.5, 0.375); }, true},
        {"clipped", [](QPainter& p) { p.setClipRect(QRectF(30.4, 20.5, 180.25, 120.75)); }, true},
        {"clipped twice, anti-aliased",
         [](QPainter& p) {
             p.setRenderHint(QPainter::Antialiasing, true);
             p.setClipRect(QRectF(10.5, 10.5, 250, 180));
             p.setClipRect(QRectF(40.3, 5.7, 150.2, 150.1), Qt::IntersectClip);
             p.setRenderHint(QPainter::Antialiasing, false);
         },
         true},
        {"moved and clipped",
         [](QPainter& p) {
             p.translate(-4, 6);
             p.setClipRect(QRectF(25.5, 15.25, 200, 100));
         },
         true},
        {"scaled", [](QPainter& p) { p.scale(1.5, 1.5); }, false},
        {"anti-aliased", [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, true); }, false},
        {"half opaque", [](QPainter& p) { p.setOpacity(0.5); }, false},
        {"clipped to a circle",
         [](QPainter& p) {
             QPainterPath circle;
             circle.addEllipse(QPointF(150, 110), 90, 80);
             p.setClipPath(circle);
         },
         false},
    };
    std::vector<Filled> rects = ManyRectangles();
    rects.push_back({QRectF(50, 50, 30, 30), QColor(255, 0, 0, 128)});  // see-through: the painter blends it
    rects.push_back({QRectF(120, -1e12, 2, 1e12 + 150), QColor(20, 90, 220)});  // from far beyond the image
    for (QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const Case& c : cases) {
            const Both both = FillBoth(format, c.setUp, rects);
            EXPECT_EQ(both.wentDirect, c.direct) << c.name << ", format " << format;
            EXPECT_TRUE(both.direct == both.painted) << c.name << ", format " << format;
        }
    }
    // Another device: the painter's own fills.
    QPixmap pixmap(40, 40);
    QPainter painter(&pixmap);
    EXPECT_FALSE(DirectRectFill(painter).Direct());
}

// A bar chart of more points than pixel columns, drawn on an image (bars
// filled straight into its pixels) and on a pixmap (by the painter).
TEST(DirectRectFillTest, AReducedBarChartLooksAsThePainterDrawsIt) {
    ChartModel chart;
    chart.SetChartType(kBar2D);
    chart.SetRowCount(30'000);
    chart.SetColumnCount(2);
    DataGrid& grid = chart.Grid();
    for (int row = 0; row < grid.RowCount(); ++row) {
        grid.SetValue(row, 0, 40.0 + 30.0 * std::sin(row / 500.0) + (row % 13));
        grid.SetValue(row, 1, 35.0 + 20.0 * std::cos(row / 900.0) + (row / 3 % 7));
    }
    const QSize size(900, 560);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        RenderChart(chart, painter, QRectF(QPointF(0, 0), size));
    }
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    {
        QPainter painter(&pixmap);
        RenderChart(chart, painter, QRectF(QPointF(0, 0), size));
    }
    const QImage painted = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(painted.size(), image.size());
    EXPECT_TRUE(painted == image);
}

}  // namespace
