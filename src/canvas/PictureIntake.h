#pragma once
#include "platform/picture/PictureReading.h"

#include <functional>
#include <optional>

// A picture the user gives to the page: Insert Image's file, Paste's
// clipboard picture.
namespace canvas {

// Reads the picture. A large one takes seconds to decode, so it is read on
// a thread of its own behind the please-wait window, the windows still
// drawn; the window's Cancel gives the picture up (nothing is returned,
// and nothing the read gives afterwards is used). The read must own all it
// touches.
std::optional<platform::PictureRead> ReadPictureBehindWait(std::function<platform::PictureRead()> read);

// Tells the user why a picture was not taken: the limit it broke, else
// "Unexpected error loading image".
void TellPictureRefused(const platform::PictureRead& read);

}  // namespace canvas
