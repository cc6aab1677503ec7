#pragma once
#include "platform/forms/Controls.h"

namespace graph {

// The eight graph types the column chooser offers, in the order of the
// chart's pictures.
enum class GraphPicture { Bar2D, Line2D, Pie2D, Area2D, Area3D, Bar3D, Steps3D, Line3D };

// A picture option button: a small drawing of its graph type, framed while
// it is the chosen one.
class GraphTypeButton : public platform::VbOptionButton {
    Q_OBJECT
public:
    GraphTypeButton(GraphPicture picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    GraphPicture picture_;
};

}  // namespace graph
