/*
 * Shows a chart model in a widget: a change in the model asks for a repaint, and painting draws
 * the chart and records where its series lie. Mouse presses are answered from that record, which
 * is used only while the model's revision and the widget's size are those it was made for.
 * Otherwise the chart is first laid out again.
 */
#include "platform/chart/ChartWidget.h"

#include "platform/chart/ChartRenderer.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform::chart {

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    // Qt then does not erase the background, so paintEvent has to cover the whole widget itself,
    // which its white fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // update() only schedules a paint, so several settings changed in a row end in one repaint.
    chart_.Changes().SetListener([this] { update(); });
}

int ChartWidget::Left() const { return static_cast<int>(std::lround(ControlLeft(*this))); }
int ChartWidget::Top() const { return static_cast<int>(std::lround(ControlTop(*this))); }
int ChartWidget::Width() const { return static_cast<int>(std::lround(ControlWidth(*this))); }
int ChartWidget::Height() const { return static_cast<int>(std::lround(ControlHeight(*this))); }

void ChartWidget::Move(int left, int top, int width, int height) {
    // Never narrower or lower than a pixel: the chart is always drawn.
    const auto size = [](int twips) -> std::optional<double> {
        // A negative size is passed on as no value, while 0 is raised to one pixel.
        if (twips < 0) return std::nullopt;
        return std::max(twips, static_cast<int>(units::kTwipsPerPixel));
    };
    MoveControl(*this, left, top, size(width), size(height));
}

QImage ChartWidget::RenderImage() const {
    return RenderChartImage(chart_, size(), logicalDpiY());
}

void ChartWidget::EditCopy() const { SystemClipboard().SetImage(RenderImage()); }

void ChartWidget::paintEvent(QPaintEvent*) {
    chart_.Changes().Acknowledge();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    RenderChart(chart_, painter, QRectF(rect()), &hits_);
    // Noted together with the size, so that a press after this paint needs no second layout.
    hitsRevision_ = chart_.Changes().Revision();
    hitsSize_ = size();
}

int ChartWidget::SeriesAt(const QPointF& point) {
    // A chart changed since it was last shown (or never shown) is laid out
    // again off screen, so the press is judged against what it shows now.
    if (hitsRevision_ != chart_.Changes().Revision() || hitsSize_ != size()) {
        // The picture is thrown away; only the hit map is wanted. It is drawn at the widget's own
        // size and resolution, so its places match the screen.
        RenderChartImage(chart_, size(), logicalDpiY(), &hits_);
        hitsRevision_ = chart_.Changes().Revision();
        hitsSize_ = size();
    }
    return hits_.SeriesAt(point);
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    // The mouse handler is told first and may change the chart; SeriesAt then sees the new
    // revision and judges the press against the changed chart.
    TellMouseInTwips(MouseDown, ButtonValueOf(event->button()), *event);
    const int series = SeriesAt(event->position());
    // Series count from 1, so anything lower means that no series was hit.
    if (series > 0 && SeriesSelected) SeriesSelected(series);
}

// A move reports all the buttons held down, a press or release the one button that changed.
void ChartWidget::mouseMoveEvent(QMouseEvent* event) { TellMouseInTwips(MouseMove, ButtonValueOf(event->buttons()), *event); }

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) { TellMouseInTwips(MouseUp, ButtonValueOf(event->button()), *event); }

}  // namespace platform::chart
