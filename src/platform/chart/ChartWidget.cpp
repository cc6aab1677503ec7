#include "platform/chart/ChartWidget.h"

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ControlDrag.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/geometry/Units.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace platform::chart {

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    chart_.Changes().SetListener([this] { update(); });
}

int ChartWidget::Left() const { return units::PixelsToTwips(x()); }
int ChartWidget::Top() const { return units::PixelsToTwips(y()); }
int ChartWidget::Width() const { return units::PixelsToTwips(width()); }
int ChartWidget::Height() const { return units::PixelsToTwips(height()); }

void ChartWidget::Move(int left, int top, int width, int height) {
    const int w = width < 0 ? this->width() : std::max(1, units::TwipsToPixels(width));
    const int h = height < 0 ? this->height() : std::max(1, units::TwipsToPixels(height));
    setGeometry(units::TwipsToPixels(left), units::TwipsToPixels(top), w, h);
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
    hitsRevision_ = chart_.Changes().Revision();
    hitsSize_ = size();
}

int ChartWidget::SeriesAt(const QPointF& point) {
    // A chart changed since it was last shown (or never shown) is laid out
    // again off screen, so the press is judged against what it shows now.
    if (hitsRevision_ != chart_.Changes().Revision() || hitsSize_ != size()) {
        RenderChartImage(chart_, size(), logicalDpiY(), &hits_);
        hitsRevision_ = chart_.Changes().Revision();
        hitsSize_ = size();
    }
    return hits_.SeriesAt(point);
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    TellMouseInTwips(MouseDown, ButtonValueOf(event->button()), *event);
    const int series = SeriesAt(event->position());
    if (series > 0 && SeriesSelected) SeriesSelected(series);
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) { TellMouseInTwips(MouseMove, ButtonValueOf(event->buttons()), *event); }

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) { TellMouseInTwips(MouseUp, ButtonValueOf(event->button()), *event); }

void ChartWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(kControlDragFormat))) event->acceptProposedAction();
}

void ChartWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(kControlDragFormat))) event->acceptProposedAction();
}

void ChartWidget::dropEvent(QDropEvent* event) {
    const QByteArray name = event->mimeData()->data(QString::fromLatin1(kControlDragFormat));
    if (name.isNull()) return;
    event->acceptProposedAction();
    if (DragDrop)
        DragDrop(QString::fromUtf8(name), static_cast<float>(units::PixelsToTwipsExact(event->position().x())),
                 static_cast<float>(units::PixelsToTwipsExact(event->position().y())));
}

}  // namespace platform::chart
