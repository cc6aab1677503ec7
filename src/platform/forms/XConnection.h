#pragma once
#include <xcb/xcb.h>

// The program's own connection to the X server, for the little the window
// system tells that Qt does not.
namespace platform {

// The connection; null off X11 (offscreen, another window system).
xcb_connection_t* XConnection();

// The atom of `name` on the server; XCB_ATOM_NONE when it cannot be had
// (or, with `onlyIfExists`, when no client has named it yet).
xcb_atom_t XAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists = false);

}  // namespace platform
