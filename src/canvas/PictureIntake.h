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
// and nothing the read gives afterwards is used). The read is handed the
// watch to give its decoder, which stops it part-way; the read must own
// all it touches.
//
// A read that did not stop soon after Cancel is left to end on its own;
// at most one such read runs at a time: the next read waits for it first,
// behind the same window, whose Cancel gives that wait up as well.
std::optional<platform::PictureRead>
ReadPictureBehindWait(std::function<platform::PictureRead(const platform::PictureWatch&)> read);

// For tests: the reads running now, the one left after a Cancel included.
int PictureReadsRunning();

// Tells the user why a picture was not taken: the limit it broke, else
// "Unexpected error loading image".
void TellPictureRefused(const platform::PictureRead& read);

}  // namespace canvas
