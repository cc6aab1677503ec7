#pragma once
#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

namespace platform::chart {

class ChartModel;
class HitMap;

// Draws the chart into `box` of any paint device: the chart backdrop, the
// legend on the right, and the plot (2D bars, lines, areas, a pie, or one
// of the 3D scenes) in the rest. Nothing is drawn outside the box. Sizes
// follow the device's resolution. When `hits` is given, it receives where
// every series was drawn.
void RenderChart(const ChartModel& chart, QPainter& painter, const QRectF& box, HitMap* hits = nullptr);

// The chart as a picture of `size` pixels at `dotsPerInch`, on white.
QImage RenderChartImage(const ChartModel& chart, const QSize& size, double dotsPerInch = 96.0,
                        HitMap* hits = nullptr, QImage::Format format = QImage::Format_ARGB32_Premultiplied);

// The same, drawn on `page` (its size and format; what it held is drawn
// over): a picture whose memory was made ready ahead (ImageAhead).
QImage RenderChartImage(const ChartModel& chart, QImage page, double dotsPerInch = 96.0, HitMap* hits = nullptr);

}  // namespace platform::chart
