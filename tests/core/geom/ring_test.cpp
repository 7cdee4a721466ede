#include "geom/ring.h"

#include <gtest/gtest.h>

#include "support/geom_expect.h"

#include <cmath>
#include <numbers>

namespace G = orvu::geom;
using G::Point;
using G::Ring;
using Indices = std::vector<std::size_t>;

namespace {

const Ring S{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
const Ring S_REVERSED{{0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}};
const Ring THIN{{0, 0}, {1000, 0}, {0, 100}};

using orvu::testing::expect_ring;

// A ring that turns by `deg` degrees at (1000, 0), index 1; every other corner is plain.
Ring turn_at(double deg) {
  const double r = deg * std::numbers::pi / 180;
  const Point c{1000 + 500 * std::cos(r), 500 * std::sin(r)};
  return {{0, 0}, {1000, 0}, c, {c.x, 2000}, {-1000, 2000}};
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

TEST(GeomRing, CleanRingTolerances) {
  EXPECT_EQ(G::clean_ring({{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 0.0).indices,
            (Indices{0, 2, 3, 4}));
  // Turning by 171 degrees doubles back; by 169 it is a real corner.
  EXPECT_EQ(G::clean_ring(turn_at(171)).indices, (Indices{0, 2, 3, 4}));
  EXPECT_EQ(G::clean_ring(turn_at(169)).indices, (Indices{0, 1, 2, 3, 4}));
}

TEST(GeomRing, SameDir) {
  EXPECT_TRUE(G::same_dir(1000, 0, 500, 0));
  EXPECT_FALSE(G::same_dir(1000, 0, -500, 0));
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
  expect_ring(*thin, {{10, 10}, {799.50, 10}, {10, 88.95}}, 0.01);
}

TEST(GeomRing, OffsetLoopEdgesAlmostParallelNeighbours) {
  const Ring kinked{{0, 0}, {1000, 0}, {2000, 1.745}, {2000, 1000}, {0, 1000}};
  EXPECT_EQ(G::clean_ring(kinked).points, kinked);
  EXPECT_EQ(G::offset_loop_edges(kinked, {100, 150, 100, 100, 100}), std::nullopt);
  const auto r = G::offset_loop_edges(kinked, {100, 100, 100, 100, 100});
  ASSERT_TRUE(r);
  expect_ring(*r, {{100, 100}, {999.91, 100}, {1900, 101.57}, {1900, 900}, {100, 900}}, 0.005);
}

TEST(GeomRing, OuterLoop) {
  expect_ring(G::outer_loop(S, {100, 100, 100, 100}),
                   {{-100, -100}, {1100, -100}, {1100, 1100}, {-100, 1100}});
  expect_ring(G::outer_loop(S, {100, 0, 100, 0}), {{0, -100}, {1000, -100}, {1000, 1100}, {0, 1100}});
  // Every failure gives the input points back.
  EXPECT_EQ(G::outer_loop(S_REVERSED, {100, 100, 100, 100}), S_REVERSED);
  EXPECT_EQ(G::outer_loop(THIN, {100, 100, 100}), THIN);
  EXPECT_EQ(G::outer_loop({{0, 0}, {10, 0}}, {1, 1}), (Ring{{0, 0}, {10, 0}}));
  EXPECT_EQ(G::outer_loop(S, {100, 100}), S);
  EXPECT_EQ(G::outer_loop(S, {-100, -100, -100, -100}), S);
}
