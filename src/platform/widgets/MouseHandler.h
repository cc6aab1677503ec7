#pragma once
#include <QMouseEvent>
#include <functional>

namespace platform {

// A window's handler for a mouse event of one of its controls (button,
// position in the control's pixels, modifiers: all in the event).
using MouseHandler = std::function<void(const QMouseEvent&)>;

}  // namespace platform
