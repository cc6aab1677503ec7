#pragma once
#include <QFrame>
#include <functional>

class QToolButton;

namespace lumivex {

// The hover bar (tbrQuickFloat): a small bar of two buttons without
// captions, 1 zoom in and 2 zoom out, that only reports their clicks.
class HoverBar : public QFrame {
    Q_OBJECT
public:
    explicit HoverBar(QWidget* parent = nullptr);

    // Button 1 or 2.
    QToolButton* Button(int index) const;
    bool ButtonEnabled(int index) const;
    void SetButtonEnabled(int index, bool enabled);

    // The clicked button's index.
    std::function<void(int index)> ButtonClick;

private:
    QToolButton* buttons_[2];
};

}  // namespace lumivex
