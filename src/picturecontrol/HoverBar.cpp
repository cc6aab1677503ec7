/*
 * Builds a raised frame with two icon buttons side by side and passes each click on through the
 * ButtonClick callback. Callers count the buttons from 1 while the array counts from 0, so the
 * code converts between the two.
 */
#include "picturecontrol/HoverBar.h"

#include "picturecontrol/ControlResources.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace lumivex {

HoverBar::HoverBar(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    setAutoFillBackground(true);
    setCursor(Qt::ArrowCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    const QPixmap images[2] = {ZoomInImage(), ZoomOutImage()};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setIcon(QIcon(images[i]));
        button->setIconSize(QSize(16, 16));
        // Clicking a button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [this, i] {
            // ButtonClick is looked up at click time, so it may be set after construction; while
            // it is empty, clicks do nothing.
            if (ButtonClick) ButtonClick(i + 1);
        });
        layout->addWidget(button);
        buttons_[i] = button;
    }
}

// Other indexes give null, which ButtonEnabled reports as false and SetButtonEnabled ignores.
QToolButton* HoverBar::Button(int index) const { return index == 1 || index == 2 ? buttons_[index - 1] : nullptr; }

bool HoverBar::ButtonEnabled(int index) const {
    const QToolButton* button = Button(index);
    return button && button->isEnabled();
}

void HoverBar::SetButtonEnabled(int index, bool enabled) {
    if (QToolButton* button = Button(index)) button->setEnabled(enabled);
}

}  // namespace lumivex
