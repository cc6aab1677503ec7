/*
 * Lets a panel act as part of its button. MakeButtonArea makes the panel's other direct children
 * transparent to the mouse, so their events reach the panel, where an AreaPresses filter turns
 * them into the button's down state and clicks.
 */
#include "platform/widgets/ButtonArea.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

namespace {

// Passes the panel's left-button presses and releases on to the button.
class AreaPresses : public QObject {
public:
    // As the button's child the filter is deleted with it, so button_ isn't used after the button
    // has gone.
    AreaPresses(QWidget& area, QAbstractButton& button) : QObject(&button), area_(area), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &area_) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // The second press of a quick pair arrives as a double click and must count as a press, or
        // that click would be lost.
        case QEvent::MouseButtonDblClick:
            if (!leftButton(event) || !button_.isEnabled()) return false;
            button_.setDown(true);
            return true;
        case QEvent::MouseMove:
            if (!(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) || !button_.isEnabled()) return false;
            // Dragging off the panel lifts the button, and dragging back presses it again.
            button_.setDown(over(event));
            return true;
        case QEvent::MouseButtonRelease: {
            if (!leftButton(event)) return false;
            // Worked out before setDown(false), which would clear isDown().
            const bool click = button_.isDown() && over(event) && button_.isEnabled();
            button_.setDown(false);
            if (click) button_.click();
            return true;
        }
        default: return false;
        }
    }

private:
    static bool leftButton(QEvent* event) { return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton; }
    bool over(QEvent* event) const {
        return area_.rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    }

    QWidget& area_;
    QAbstractButton& button_;
};

}  // namespace

void MakeButtonArea(QWidget& area, QAbstractButton& button) {
    for (QWidget* child : area.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != &button) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    area.setCursor(button.cursor());
    area.installEventFilter(new AreaPresses(area, button));
}

}  // namespace platform
