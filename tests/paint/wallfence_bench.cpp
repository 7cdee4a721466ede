// Fence rings on storeys of many walls: one pass over the walls per call.

#include "models/project.h"
#include "paint_helpers.h"
#include "wallfence/wallfence.h"

#include <benchmark/benchmark.h>

#include <string>

namespace WF = orvu::wallfence;
using namespace paint_test;

namespace {

// n walls in a row; the room's ring names every other one.
void BM_ApplyFenceRing(benchmark::State& state) {
  const int n = int(state.range(0));
  M::Project p;
  std::string key;
  for (int i = 0; i < n; ++i) {
    const std::string uid = "w" + std::to_string(i);
    p.walls().push_back(wall(i * 1000.0, 0, i * 1000.0 + 1000.0, 0, uid));
    if (i % 2 == 0) key += (key.empty() ? "" : ",") + uid;
  }
  auto r = room(rect_ring(0, 0, n * 1000.0, 1000), key);
  double h = 2500.0;
  for (auto _ : state) {
    h = h == 2500.0 ? 2600.0 : 2500.0;  // every call rewrites the ring
    benchmark::DoNotOptimize(WF::apply_fence_ring(p, *r, "fence_brick", h, 0.0));
  }
}
BENCHMARK(BM_ApplyFenceRing)->Arg(100)->Arg(1000)->Arg(5000);

}  // namespace
