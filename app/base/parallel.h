#pragma once
// Loops whose steps are independent, spread over the machine's cores.
//
// One pool of worker threads serves the whole program; the calling thread
// takes chunks too. The steps of one call must not write anything another
// step reads: every result goes to its own slot, so that the outcome does not
// depend on the number of threads or the order the chunks ran in. A call from
// inside a step, or while another thread's call runs, runs on the caller alone,
// and so does a call of fewer than MIN_SPREAD_CHUNKS chunks: waking the workers
// costs more than such a call saves, and an edit of a small plan stays on one core.

#include <cstddef>
#include <functional>

namespace orvu::parallel {

// Chunks a call must have before the pool takes part in it.
inline constexpr std::size_t MIN_SPREAD_CHUNKS = 8;

// Runs fn(begin, end) over [0, n) in chunks of about `grain` steps and returns
// once all are done. The first exception a chunk throws is thrown here, after
// the other chunks have finished.
void for_chunks(std::size_t n, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& fn);

// fn(i) for every i in [0, n).
template <class Fn>
void for_each_index(std::size_t n, std::size_t grain, Fn&& fn) {
  for_chunks(n, grain, [&fn](std::size_t b, std::size_t e) {
    for (std::size_t i = b; i < e; ++i) fn(i);
  });
}

// Threads a call may use, the caller's included (1 on a single core).
int threads();

// With `on`, every call runs on its caller alone: tests compare the two ways.
void set_serial(bool on);
bool serial();

// How many calls the pool took part in so far, over all threads. For tests.
std::size_t pool_calls();

}  // namespace orvu::parallel
