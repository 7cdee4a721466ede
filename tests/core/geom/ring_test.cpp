/*
 * Checks the clean-up of closed outlines and the shifting of their edges by a distance per edge.
 * The clean-up is compared with fixed answers and with a slow reference run on random rings, and
 * it reports which input points survive. The offset tests rely on those surviving indices, because
 * distances are given per input edge. offset_loop_edges refuses bad input with an empty optional,
 * while outer_loop hands the input back.
 */
#include "geom/ring.h"

#include <gtest/gtest.h>

#include "support/geom_expect.h"

#include <cmath>
#include <numbers>
#include <random>

namespace G = orvu::geom;
using G::Point;
using G::Ring;
using Indices = std::vector<std::size_t>;

namespace {

// Its shoelace area is positive, the winding the offsets need; S_REVERSED has the same corners the
// other way round and is refused.
const Ring S{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
const Ring S_REVERSED{{0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}};
// The corner at (1000, 0) is only about 5.7 degrees wide, so shifted edges meet far from it.
const Ring THIN{{0, 0}, {1000, 0}, {0, 100}};

using orvu::testing::expect_ring;

// A ring that turns by `deg` degrees at (1000, 0), index 1; every other corner is plain.
Ring turn_at(double deg) {
  // The edge into index 1 runs along +x, so the next edge's heading equals the turn: 0 would go
  // straight on, 180 straight back.
  const double r = deg * std::numbers::pi / 180;
  const Point c{1000 + 500 * std::cos(r), 500 * std::sin(r)};
  return {{0, 0}, {1000, 0}, c, {c.x, 2000}, {-1000, 2000}};
}


// The clean-up as its rule states it, one erase at a time: the reference for the fast one.
G::CleanRing clean_ring_reference(const Ring& poly, double sin_tol) {
  // Points and original indices are erased in step, so idx[i] stays the input position of pts[i].
  Ring pts = poly;
  Indices idx(poly.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  bool changed = true;
  // A removal gives its neighbours a new edge, which can make an already kept point removable, so
  // passes repeat until one removes nothing.
  while (changed && pts.size() >= 3) {
    changed = false;
    std::size_t i = 0;
    while (i < pts.size() && pts.size() >= 3) {
      const std::size_t n = pts.size();
      // The modulo wraps the neighbours, so the first and last points are judged like the others.
      const Point a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
      const double vx = b.x - a.x, vy = b.y - a.y, wx = c.x - b.x, wy = c.y - b.y;
      const double lv = std::hypot(vx, vy), lw = std::hypot(wx, wy);
      // A point on top of either neighbour goes first; this also keeps the division below away
      // from zero lengths.
      bool drop = lv < 1e-9 || lw < 1e-9;
      if (!drop) {
        const double dt = (vx * wx + vy * wy) / (lv * lw);
        // The first part drops a point where the path goes on straight, the sine of the turn being
        // within sin_tol and the cosine positive; the second drops one where it doubles back.
        drop = (std::abs(vx * wy - vy * wx) <= sin_tol * lv * lw && dt > 0) || dt <= G::_REVERSAL_COS;
      }
      if (drop) {
        // The index stays put because the next point slides into this place. In the spike case,
        // (1000, 1000) goes as a U-turn, then (1000, 500) at the same index goes as straight on,
        // leaving input points 0, 1, 4 and 5.
        pts.erase(pts.begin() + std::ptrdiff_t(i));
        idx.erase(idx.begin() + std::ptrdiff_t(i));
        changed = true;
      } else {
        ++i;
      }
    }
  }
  // A ring that collapses is returned whole with all its indices, not as a remnant of two points.
  if (pts.size() < 3) {
    Indices all(poly.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return {poly, all};
  }
  return {pts, idx};
}

// Rings full of what the clean-up removes: repeats, straight runs, spikes and
// gentle curves whose removals cascade over many passes.
Ring random_ring(std::mt19937& rng, int kind) {
  std::uniform_int_distribution<int> count(3, kind == 2 ? 3000 : 60);
  const int n = count(rng);
  Ring r;
  // Only 16 positions exist, so points often repeat or line up.
  if (kind == 0) {  // a small grid: repeats, collinear runs and U-turns everywhere
    std::uniform_int_distribution<int> c(0, 3);
    for (int i = 0; i < n; ++i) r.push_back({c(rng) * 500.0, c(rng) * 500.0});
  } else if (kind == 1) {  // a walk of straight steps, back steps and slight bends
    std::uniform_int_distribution<int> step(0, 5);
    std::uniform_real_distribution<double> bend(-0.002, 0.002);
    double x = 0, y = 0, dir = 0;
    for (int i = 0; i < n; ++i) {
      // The case only sets the heading; each one then takes a step of 100, so a half turn retraces
      // the previous step.
      switch (step(rng)) {
        case 0: dir += std::numbers::pi / 2; break;
        case 1: dir += std::numbers::pi; break;
        case 2: dir += bend(rng); break;
        case 3: break;
        case 4: r.push_back({x, y}); break;  // a repeat
        default: dir -= std::numbers::pi / 2; break;
      }
      x += 100 * std::cos(dir);
      y += 100 * std::sin(dir);
      r.push_back({x, y});
    }
  } else {  // a circle in steps just under and over the straight-on tolerance
    // The turn at a point is the mean of its two neighbouring steps, so it falls on both sides of
    // the tolerance of 0.00087. Each removal lengthens an edge and enlarges the turns beside it,
    // so the order of removals matters.
    std::uniform_real_distribution<double> da(0.0002, 0.0012);
    double a = 0;
    for (int i = 0; i < n && a < 2 * std::numbers::pi; ++i, a += da(rng))
      r.push_back({5000 * std::cos(a), 5000 * std::sin(a)});
  }
  return r;
}

}  // namespace

TEST(GeomRing, CleanRing) {
  struct Case {
    const char* name;
    Ring in;
    Ring out;
    Indices idx;
  };
  const Case cases[] = {
      {"clean square", S, S, {0, 1, 2, 3}},
      {"repeated closing point",
       {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}},
       {{1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}},
       {1, 2, 3, 4}},
      {"straight midpoint", {{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, S, {0, 2, 3, 4}},
      {"coincident points", {{0, 0}, {1000, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, S, {0, 2, 3, 4}},
      {"spike", {{0, 0}, {1000, 0}, {1000, 1000}, {1000, 500}, {1000, 1000}, {0, 1000}}, S, {0, 1, 4, 5}},
      {"collinear, abandoned", {{0, 0}, {1000, 0}, {2000, 0}}, {{0, 0}, {1000, 0}, {2000, 0}}, {0, 1, 2}},
      {"two points", {{0, 0}, {5, 5}}, {{0, 0}, {5, 5}}, {0, 1}},
  };
  for (const auto& c : cases) {
    const auto r = G::clean_ring(c.in);
    EXPECT_EQ(r.points, c.out) << c.name;
    EXPECT_EQ(r.indices, c.idx) << c.name;
  }
}

TEST(GeomRing, CleanRingMatchesTheRuleOnRandomRings) {
  // The fixed seed repeats the same rings, so the kind, trial and tolerance in a failure message
  // lead back to the ring.
  std::mt19937 rng(20240611);
  for (int kind = 0; kind < 3; ++kind) {
    // Kind 2 gets fewer trials because its rings can hold thousands of points and the reference
    // erases them one at a time.
    for (int trial = 0; trial < (kind == 2 ? 40 : 400); ++trial) {
      const Ring r = random_ring(rng, kind);
      for (double tol : {G::_SAME_DIR_SIN, 0.0, 0.02}) {
        const auto want = clean_ring_reference(r, tol);
        const auto got = G::clean_ring(r, tol);
        ASSERT_EQ(got.indices, want.indices) << "kind " << kind << " trial " << trial << " tol " << tol;
        ASSERT_EQ(got.points, want.points) << "kind " << kind << " trial " << trial << " tol " << tol;
      }
    }
  }
}

TEST(GeomRing, CleanRingTolerances) {
  // With zero tolerance an exactly straight midpoint still goes, since its cross product is 0 and
  // the limit is inclusive.
  EXPECT_EQ(G::clean_ring({{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 0.0).indices,
            (Indices{0, 2, 3, 4}));
  // Turning by 171 degrees doubles back; by 169 it is a real corner.
  EXPECT_EQ(G::clean_ring(turn_at(171)).indices, (Indices{0, 2, 3, 4}));
  EXPECT_EQ(G::clean_ring(turn_at(169)).indices, (Indices{0, 1, 2, 3, 4}));
}

TEST(GeomRing, SameDir) {
  EXPECT_TRUE(G::same_dir(1000, 0, 500, 0));
  EXPECT_FALSE(G::same_dir(1000, 0, -500, 0));
  // A zero vector has no direction, so it matches nothing.
  EXPECT_FALSE(G::same_dir(0, 0, 1, 0));
  // sin 0.0498 deg is within the tolerance of 0.00087, sin 0.0499 deg is not.
  const double in = 0.0498 * std::numbers::pi / 180, out = 0.0499 * std::numbers::pi / 180;
  EXPECT_TRUE(G::same_dir(1, 0, std::cos(in), std::sin(in)));
  EXPECT_FALSE(G::same_dir(1, 0, std::cos(out), std::sin(out)));
}

TEST(GeomRing, OffsetLoopEdges) {
  struct Case {
    const char* name;
    Ring loop;
    std::vector<double> dists;
    Ring want;
  };
  // Distance i belongs to the edge from point i to the next, and positive moves inward. In "per
  // edge" the bottom moves to y = 100, the right side to x = 800, the top to y = 700 and the left
  // side to x = 400. Edges that pass each other are returned crossed, not refused.
  const Case cases[] = {
      {"inward", S, {100, 100, 100, 100}, {{100, 100}, {900, 100}, {900, 900}, {100, 900}}},
      {"outward", S, {-100, -100, -100, -100}, {{-100, -100}, {1100, -100}, {1100, 1100}, {-100, 1100}}},
      {"per edge", S, {100, 200, 300, 400}, {{400, 100}, {800, 100}, {800, 700}, {400, 700}}},
      {"L shape",
       {{0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}},
       {100, 100, 100, 100, 100, 100},
       {{100, 100}, {1900, 100}, {1900, 900}, {900, 900}, {900, 1900}, {100, 1900}}},
      {"cleaned edge keeps its start's distance",
       {{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}},
       {200, 100, 100, 100, 100},
       {{100, 200}, {900, 200}, {900, 900}, {100, 900}}},
      {"removed point's distance dropped",
       {{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}},
       {100, 200, 100, 100, 100},
       {{100, 100}, {900, 100}, {900, 900}, {100, 900}}},
      {"crossed over", S, {600, 600, 600, 600}, {{600, 600}, {400, 600}, {400, 400}, {600, 400}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = G::offset_loop_edges(c.loop, c.dists);
    ASSERT_TRUE(r);
    expect_ring(*r, c.want);
  }
}

TEST(GeomRing, OffsetLoopEdgesRefusals) {
  EXPECT_EQ(G::offset_loop_edges(S_REVERSED, {100, 100, 100, 100}), std::nullopt);
  EXPECT_EQ(G::offset_loop_edges({{0, 0}, {10, 0}}, {1, 1}), std::nullopt);
  EXPECT_EQ(G::offset_loop_edges(S, {100, 100, 100}), std::nullopt);
  // Sharp corner: its mitre point lies beyond 2 * 100 + 2 of the triangle.
  EXPECT_EQ(G::offset_loop_edges(THIN, {-100, -100, -100}), std::nullopt);
  const auto thin = G::offset_loop_edges(THIN, {10, 10, 10});
  ASSERT_TRUE(thin);
  // Half the sharp angle is about 2.86 degrees, so the inner corner sits 10 / tan(2.86 deg), about
  // 200.5, back from x = 1000.
  expect_ring(*thin, {{10, 10}, {799.50, 10}, {10, 88.95}}, 0.01);
}

TEST(GeomRing, OffsetLoopEdgesAlmostParallelNeighbours) {
  const Ring kinked{{0, 0}, {1000, 0}, {2000, 1.745}, {2000, 1000}, {0, 1000}};
  // The bend of 1.745 in 1000 is about twice the straight-on tolerance, so the clean-up keeps it.
  EXPECT_EQ(G::clean_ring(kinked).points, kinked);
  // Edges this close to parallel but shifted 50 apart would meet about 50 / 0.001745, some 28,650,
  // away.
  EXPECT_EQ(G::offset_loop_edges(kinked, {100, 150, 100, 100, 100}), std::nullopt);
  const auto r = G::offset_loop_edges(kinked, {100, 100, 100, 100, 100});
  ASSERT_TRUE(r);
  expect_ring(*r, {{100, 100}, {999.91, 100}, {1900, 101.57}, {1900, 900}, {100, 900}}, 0.005);
}

TEST(GeomRing, OuterLoop) {
  expect_ring(G::outer_loop(S, {100, 100, 100, 100}),
                   {{-100, -100}, {1100, -100}, {1100, 1100}, {-100, 1100}});
  // Positive distances move outward here, the opposite of offset_loop_edges; an edge with distance
  // 0 stays on its line.
  expect_ring(G::outer_loop(S, {100, 0, 100, 0}), {{0, -100}, {1000, -100}, {1000, 1100}, {0, 1100}});
  // Every failure gives the input points back.
  EXPECT_EQ(G::outer_loop(S_REVERSED, {100, 100, 100, 100}), S_REVERSED);
  EXPECT_EQ(G::outer_loop(THIN, {100, 100, 100}), THIN);
  EXPECT_EQ(G::outer_loop({{0, 0}, {10, 0}}, {1, 1}), (Ring{{0, 0}, {10, 0}}));
  EXPECT_EQ(G::outer_loop(S, {100, 100}), S);
  EXPECT_EQ(G::outer_loop(S, {-100, -100, -100, -100}), S);
}
