#pragma once
// Generated orthogonal outlines for the roof tests and benchmarks.

#include "geom/vec.h"

#include <random>
#include <vector>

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

// Orthogonal outlines: rectangles, L, U, combs and random staircase rings.
inline std::vector<geom::Ring> generated_outlines() {
  std::vector<geom::Ring> out{{{0, 0}, {9000, 0}, {9000, 4000}, {0, 4000}},
                        {{0, 0}, {10000, 0}, {10000, 4000}, {4000, 4000}, {4000, 10000}, {0, 10000}},
                        {{0, 0}, {12000, 0}, {12000, 10000}, {8000, 10000}, {8000, 4000}, {4000, 4000}, {4000, 10000},
                         {0, 10000}}};
  for (int teeth : {3, 7, 20}) out.push_back(comb_ring(teeth));
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> step(1, 4);
  for (int k = 0; k < 20; ++k) {
    // A staircase over a random monotone top and bottom.
    const int n = 3 + k % 9;
    geom::Ring top, bottom;
    double y_top = 10000, y_bot = 0;
    for (int i = 0; i <= n; ++i) {
      const double x = i * 1000.0;
      top.push_back({x, y_top});
      y_top += 500.0 * step(rng);
      top.push_back({x + 1000.0, top.back().y});
      bottom.push_back({x, y_bot});
      y_bot -= 500.0 * step(rng);
      bottom.push_back({x + 1000.0, bottom.back().y});
    }
    geom::Ring r(bottom.begin(), bottom.end());
    r.insert(r.end(), top.rbegin(), top.rend());
    out.push_back(r);
  }
  return out;
}

}  // namespace orvu::test
