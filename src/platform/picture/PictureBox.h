#pragma once
#include "platform/picture/PictureSurface.h"
#include "platform/widgets/MouseHandler.h"

#include <QWidget>
#include <functional>

namespace platform {

// A borderless picture box: a widget that shows a PictureSurface. Its
// child controls are placed in its scale mode (see ControlGeometry.h). With
// AutoSize on it takes the size of each picture it is given.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The surface, sized to the box (also while the box is hidden).
    PictureSurface& Surface() const;

    int ScaleMode() const { return Surface().ScaleMode(); }
    void SetScaleMode(int mode) { Surface().SetScaleMode(mode); }
    double ScaleWidth() const { return Surface().ScaleWidth(); }
    double ScaleHeight() const { return Surface().ScaleHeight(); }
    bool AutoRedraw() const { return Surface().AutoRedraw(); }
    void SetAutoRedraw(bool on) { Surface().SetAutoRedraw(on); }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    int32_t BackColor() const { return Surface().BackColor(); }
    void SetBackColor(int32_t colour) { Surface().SetBackColor(colour); }

    const QImage& Picture() const { return Surface().Picture(); }
    void SetPicture(const QImage& picture);
    const QImage& Image() const { return Surface().Image(); }

    void PaintPicture(const QImage& picture, double x1, double y1, std::optional<double> width1 = {},
                      std::optional<double> height1 = {}, std::optional<double> x2 = {},
                      std::optional<double> y2 = {}, std::optional<double> width2 = {},
                      std::optional<double> height2 = {}) {
        Surface().PaintPicture(picture, x1, y1, width1, height1, x2, y2, width2, height2);
    }
    void Cls() { Surface().Cls(); }
    void Refresh() { Surface().Refresh(); }

    // The pointer in this box's scale.
    MouseHandler MouseDown;
    MouseHandler MouseMove;
    MouseHandler MouseUp;
    std::function<void()> Click;
    // A key pressed while the box has the keyboard focus (which it takes
    // only when given it): Qt's key code and the shift state as the mouse
    // handlers take it. The key goes on to the box's parent as well.
    std::function<void(int key, int shift)> KeyDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void report(const MouseHandler& handler, int button, const QMouseEvent& event);

    mutable PictureSurface surface_;
    bool autoSize_ = false;
};

}  // namespace platform
