/*
 * Keeps the count of living objects in one atomic, so threads can change it concurrently.
 */
#include "picturecontrol/ServerLife.h"

#include <atomic>

namespace lumivex::server_life {

namespace {
std::atomic<int> alive{0};
}

void Add() { ++alive; }
void Remove() { --alive; }
bool Idle() { return alive.load() == 0; }

}  // namespace lumivex::server_life
