#pragma once

namespace platform {

// Whether a window manager looks after the program's top-level windows:
// one that maximises a window, places it and draws its frame and title
// bar. On X11, whether a manager has announced itself on the screen
// (EWMH's _NET_SUPPORTING_WM_CHECK, its check window naming itself); a
// bare X server and the offscreen platform have none, and there a window
// asked to be maximised keeps its size unless the program gives it the
// screen itself.
bool WindowManagerRuns();

}  // namespace platform
