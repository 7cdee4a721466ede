#pragma once
// Freeing what an edit replaced, off the calling thread. A storey's rooms,
// faces and their copies of the walls are thousands of small records; the
// window need not wait while they go.

#include <memory>

namespace orvu::parallel {

// Lets go of `p` on a thread kept for this. What it holds must be owned by it
// alone or shared through thread-safe counts, and its destructors must touch
// nothing else. Under set_serial(true), `p` goes at once.
void retire(std::shared_ptr<const void> p);

// Returns once everything retired before the call is destroyed.
void drain_retired();

}  // namespace orvu::parallel
