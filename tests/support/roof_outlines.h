#pragma once
// Generated orthogonal outlines for the roof tests and benchmarks.

#include "geom/vec.h"

namespace orvu::test {

// A comb of `teeth` teeth 1 m wide and 4 m deep on a 1 m spine: 4·teeth + 2 corners.
inline geom::Ring comb_ring(int teeth) {
  geom::Ring comb{{0, 0}};
  for (int t = 0; t < teeth; ++t) {
    const double x = t * 2000.0;
    comb.push_back({x, 5000});
    comb.push_back({x + 1000, 5000});
    comb.push_back({x + 1000, 1000});
    comb.push_back({x + 2000, 1000});
  }
  comb.push_back({teeth * 2000.0, 0});
  return comb;
}

}  // namespace orvu::test
