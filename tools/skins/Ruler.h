#pragma once
// The canvas's inch ruler: the picture of one inch that each of its tiles
// shows.
#include "skins/Paint.h"

namespace skins {

// One inch of scale at 96 pixels an inch, 13 pixels high: the inch mark at
// the left edge, where the tile's number stands beside it, and marks every
// sixteenth of an inch rising from the bottom, longer at the eighths, the
// quarters and the half.
QImage RulerInch();

}  // namespace skins
