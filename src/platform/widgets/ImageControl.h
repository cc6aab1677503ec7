#pragma once
#include "platform/forms/Controls.h"
#include "platform/widgets/MouseHandler.h"

#include <QPixmap>
#include <QWidget>

namespace platform {

// A picture on a window, without a face of its own: where it has no
// picture its parent shows through. Without stretching it takes the size
// of each picture it is given; with stretching it draws the picture over
// its whole area.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    QPixmap Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    bool Visible() const { return !isHidden(); }  // its own setting, also while its window is hidden
    void SetVisible(bool visible) { setVisible(visible); }

    MouseHandler MouseMove;  // also without a button held
    MouseHandler MouseDown;
    ClickHandler Click;  // a press and a release of the left button on the image

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    bool stretch_ = false;
    bool pressed_ = false;
};

}  // namespace platform
