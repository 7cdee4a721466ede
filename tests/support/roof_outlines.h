#pragma once
// Generated orthogonal outlines for the roof tests and benchmarks.

#include "geom/vec.h"

#include <algorithm>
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

// A random simple orthogonal ring of `corners` corners (even, 4 or more), seeded:
// cells of a grid with uneven rows and columns (1-3 m) added one at a time
// next to the shape, never closing a court or touching it at a corner only,
// until the boundary has the corners asked for. Counter-clockwise, in mm.
inline geom::Ring random_orthogonal_ring(unsigned seed, int corners) {
  constexpr int N = 8;
  std::mt19937 rng(seed);
  for (;;) {
    std::vector<double> xs{0.0}, ys{0.0};
    std::uniform_int_distribution<int> size(2, 6);
    for (int i = 0; i < N; ++i) xs.push_back(xs.back() + 500.0 * size(rng));
    for (int i = 0; i < N; ++i) ys.push_back(ys.back() + 500.0 * size(rng));
    std::vector<char> on((N + 2) * (N + 2), 0);  // a border of empty cells
    const auto at = [&](int c, int r) -> char& { return on[(r + 1) * (N + 2) + c + 1]; };
    const auto valid = [&] {
      for (int r = -1; r < N; ++r)
        for (int c = -1; c < N; ++c) {
          const char a = at(c, r), b = at(c + 1, r), d = at(c, r + 1), e = at(c + 1, r + 1);
          if ((a && e && !b && !d) || (b && d && !a && !e)) return false;
        }
      std::vector<char> seen(on.size(), 0);
      std::vector<int> todo{0};
      seen[0] = 1;
      std::size_t reached = 1;
      while (!todo.empty()) {
        const int k = todo.back();
        todo.pop_back();
        const int r = k / (N + 2), c = k % (N + 2);
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int cc = c + dc, rr = r + dr;
          if (cc < 0 || rr < 0 || cc >= N + 2 || rr >= N + 2) continue;
          const int j = rr * (N + 2) + cc;
          if (on[j] || seen[j]) continue;
          seen[j] = 1, ++reached;
          todo.push_back(j);
        }
      }
      return reached + std::count(on.begin(), on.end(), 1) == on.size();
    };
    // The boundary, counter-clockwise in x right / y up, straight runs merged.
    const auto trace = [&] {
      std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> edges;
      for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
          if (!at(c, r)) continue;
          if (!at(c, r - 1)) edges.push_back({{c, r}, {c + 1, r}});
          if (!at(c + 1, r)) edges.push_back({{c + 1, r}, {c + 1, r + 1}});
          if (!at(c, r + 1)) edges.push_back({{c + 1, r + 1}, {c, r + 1}});
          if (!at(c - 1, r)) edges.push_back({{c, r + 1}, {c, r}});
        }
      std::vector<std::pair<int, int>> loop{edges[0].first};
      std::pair<int, int> cur = edges[0].second;
      while (cur != loop.front()) {
        loop.push_back(cur);
        for (const auto& e : edges)
          if (e.first == cur) {
            cur = e.second;
            break;
          }
      }
      geom::Ring ring;
      const std::size_t n = loop.size();
      for (std::size_t i = 0; i < n; ++i) {
        const auto p = loop[(i + n - 1) % n], q = loop[i], s = loop[(i + 1) % n];
        if ((p.first == q.first && q.first == s.first) || (p.second == q.second && q.second == s.second)) continue;
        ring.push_back({xs[q.first], ys[q.second]});
      }
      return ring;
    };
    at(N / 2, N / 2) = 1;
    geom::Ring ring = trace();
    std::uniform_int_distribution<int> cell(0, N - 1);
    for (int tries = 0; tries < 4000 && int(ring.size()) != corners; ++tries) {
      const int c = cell(rng), r = cell(rng);
      if (at(c, r) || !(at(c - 1, r) || at(c + 1, r) || at(c, r - 1) || at(c, r + 1))) continue;
      at(c, r) = 1;
      const geom::Ring next = valid() ? trace() : geom::Ring{};
      // Past the count asked for, a cell is kept only when it does not add corners.
      if (next.empty() || (int(next.size()) > corners && next.size() > ring.size())) {
        at(c, r) = 0;
        continue;
      }
      ring = next;
    }
    if (int(ring.size()) == corners) return ring;
  }
}

}  // namespace orvu::test
