#pragma once
#include <QWidget>
#include <cstdint>

namespace platform {

// A line control: a straight one-pixel line between two points of its
// container, given in twips, drawn in its border colour. It covers only the
// box around its two ends and takes no mouse input.
class Line : public QWidget {
    Q_OBJECT
public:
    explicit Line(QWidget* parent = nullptr);

    // The two ends, in twips of the container.
    void SetEnds(int x1, int y1, int x2, int y2);
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }

    int32_t BorderColor() const { return borderColor_; }
    void SetBorderColor(int32_t colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int32_t borderColor_ = 0;
};

}  // namespace platform
