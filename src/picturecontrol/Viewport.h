#pragma once
#include <QFrame>
#include <functional>

namespace lumivex {

// The viewport (picMain): a sunken frame that fills the control, and inside
// it the client area that holds and clips the view, the two scroll bars and
// the corner box. Positions of those children are client coordinates.
class Viewport : public QFrame {
    Q_OBJECT
public:
    static constexpr int kFrameWidth = 2;

    explicit Viewport(QWidget* parent = nullptr);

    // The window that parents the view and the scroll bars.
    QWidget* Client() const { return client_; }
    void SetBackColour(const QColor& colour);

    // Places the viewport and its client area at once (also while hidden).
    void Place(const QRect& geometry);

    // A double click on the viewport's empty area (around a small picture).
    std::function<void()> DblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* client_;
};

}  // namespace lumivex
