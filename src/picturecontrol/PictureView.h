#pragma once
#include "picturecontrol/ViewSurface.h"

#include <QWidget>
#include <functional>

namespace lumivex {

// The view (picView): a borderless widget that shows its drawing surface
// and hands its mouse, key and paint notifications to the control. Mouse
// arguments are passed by reference so that the control's handling goes on
// with what the host's handlers left in them.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    ViewSurface& Surface() { return surface_; }
    const ViewSurface& Surface() const { return surface_; }
    // Takes the picture and, as the view sizes itself to its picture, its
    // size (a null picture leaves the size).
    void SetPicture(const QImage& picture);
    // Sizes the widget and its surface together; false when the surface
    // cannot take the size.
    bool SetViewSize(QSize size);
    // The zoom: the widget and its surface sized, the picture stretched
    // over them; false when the surface cannot take the size.
    bool ShowStretched(const QImage& picture, QSize size);
    // Shows what was drawn. What a host draws while handling Paint shows in
    // that same repaint; asking for another would repaint without end.
    void Changed() {
        if (!painting_) update();
    }

    using MouseHandler = std::function<void(int& button, int& shift, float& x, float& y, QPointF global)>;
    using KeyHandler = std::function<void(int& keyCode, int& shift)>;
    MouseHandler MouseDown;
    MouseHandler MouseMove;
    MouseHandler MouseUp;
    std::function<void()> Click;
    std::function<void()> DblClick;
    KeyHandler KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    KeyHandler KeyUp;
    // Raised before each repaint while persistent drawing is off.
    std::function<void()> Paint;
    // A turn of the mouse wheel over the view; the view keeps it when told.
    std::function<void(QWheelEvent&)> Wheel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void report(const MouseHandler& handler, int button, QMouseEvent* event);

    ViewSurface surface_;
    bool clickPending_ = false;  // a left press that a release on the view turns into Click
    bool painting_ = false;
};

}  // namespace lumivex
