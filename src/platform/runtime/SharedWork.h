#pragma once
#include <cstddef>
#include <functional>

// Work cut into many small pieces, shared out by turns: each thread takes
// the next piece not yet taken, so a thread the system sets aside for a
// while holds up only the piece it has, and the others take the rest.
namespace platform {

// Runs work(k) for every k in [0, count), on this thread and on up to
// `mostHelpers` others: no more than the processors not running other work
// at this moment, less the caller's, nor than the pieces. The others are
// kept helper threads (RunLooseBands's) while the machine has processors
// to spare, threads started for the work while it is busy. Returns when
// every piece is done; what a piece throws is thrown again here once every
// piece has ended.
void ShareOut(std::size_t count, unsigned mostHelpers, const std::function<void(std::size_t piece)>& work);

}  // namespace platform
