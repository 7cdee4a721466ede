#pragma once
// Generated storeys for the canvas benchmarks.

#include "models/project.h"
#include "support/plan_records.h"

#include <optional>
#include <string>

namespace orvu::test {

// About n walls on the current storey: a grid of 3000 mm rooms, rows before
// columns. Returns the number of rooms along a side.
inline int wall_grid(models::Project& p, int n, std::optional<double> thick = std::nullopt) {
  int side = 1;
  while (2 * side * (side + 1) < n) ++side;
  int made = 0;
  const auto wall = [&](double x1, double y1, double x2, double y2) {
    auto w = make_wall(x1, y1, x2, y2, "w" + std::to_string(made++), 0.0);
    w->thick = thick ? models::Num(*thick) : models::Wall().thick;
    p.walls().push_back(w);
  };
  for (int r = 0; r <= side && made < n; ++r)
    for (int i = 0; i < side && made < n; ++i) {
      wall(i * 3000, r * 3000, (i + 1) * 3000, r * 3000);
      if (made < n) wall(r * 3000, i * 3000, r * 3000, (i + 1) * 3000);
    }
  return side;
}

}  // namespace orvu::test
