#pragma once

namespace platform::chart {

// The data format of a control dragged over the program's windows (the
// chart's corner handles): its payload is the dragged control's name in
// UTF-8, which the window it is dropped on uses to tell the handles apart.
inline constexpr char kControlDragFormat[] = "application/x-zentrova-control";

}  // namespace platform::chart
