#pragma once
#include "state/SidePanels.h"
#include "state/WindowLook.h"

// The designer's panels as they are built: the side-bar panels every window
// of the program builds alike.
namespace graph::look {

// Verdana at the point size (the system's substitute where it is missing).
inline QFont Font(double points, bool bold = false) { return state::look::Verdana(points, bold); }
using state::look::Button;
using state::look::CaptionLabel;
using state::look::Check;
using state::look::Combo;
using state::look::Option;
using state::look::Panel;
using state::look::TextBox;

}  // namespace graph::look
