#pragma once
#include "platform/chart/ChartModel.h"
#include "platform/chart/HitMap.h"
#include "platform/widgets/MouseHandler.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace platform::chart {

// The chart control: shows its chart model and redraws when it changes,
// tells mouse presses, moves and releases with the pointer in twips from
// its top-left corner, tells which series a press hit, and hands its
// picture out as an image or on the clipboard. Dragged controls reach it
// through the automatic drag (platform/forms/AutoDrag.h).
class ChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);

    ChartModel& Chart() { return chart_; }
    const ChartModel& Chart() const { return chart_; }

    // Place and size in twips within the parent, kept as set.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void Move(int left, int top, int width = -1, int height = -1);

    // The chart as it looks now, at the control's size.
    QImage RenderImage() const;
    // Puts that picture on the clipboard.
    void EditCopy() const;

    // The pointer in twips from the top-left corner.
    MouseHandler MouseDown;
    MouseHandler MouseMove;
    MouseHandler MouseUp;
    // A press on a series (its bars, line, area, slices or legend entry).
    std::function<void(int series)> SeriesSelected;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int SeriesAt(const QPointF& point);

    ChartModel chart_;
    HitMap hits_;
    std::uint64_t hitsRevision_ = ~std::uint64_t{0};
    QSize hitsSize_;
};

}  // namespace platform::chart
