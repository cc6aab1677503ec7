#pragma once

// How many objects of the library are alive (controls, their widgets, and
// locks that hosts hold on the server); the library may be unloaded only
// while none is.
namespace lumivex::server_life {

void Add();
void Remove();
bool Idle();

}  // namespace lumivex::server_life
