#include "geom/wall_solid.h"

#include "geom/polygon.h"
#include "geom/wall_arc.h"

#include <gtest/gtest.h>

#include "support/geom_expect.h"

#include <optional>

namespace G = orvu::geom;
using G::CornerEntry;
using G::CornerSolution;
using G::Point;
using G::Ring;
using G::WallGeom;

namespace {

using orvu::testing::expect_ring;

const WallGeom W{nullptr, {0, 0}, {4000, 0}, 200, 0};

CornerSolution with(const WallGeom& w, CornerEntry e) { return {{G::wall_key(w), std::move(e)}}; }

}  // namespace

TEST(WallSolid, ExtensionsAndTips) {
  const Ring tip2{{4000, -100}, {4000, -200}, {4100, -200}};
  const Ring tip1{{0, -100}, {0, -200}, {-100, -200}};
  struct Case {
    const char* what;
    CornerEntry entry;
    Ring want;
  };
  const Case cases[] = {
      {"plain", {}, {{0, 0}, {4000, 0}, {4000, -200}, {0, -200}}},
      {"extensions", {{100, 50}, {}}, {{-100, 0}, {4050, 0}, {4050, -200}, {-100, -200}}},
      {"p2 tip on out face", {{0, 0}, {std::nullopt, tip2}}, {{0, 0}, {3900, 0}, {4100, -200}, {0, -200}}},
      {"p1 tip on out face",
       {{0, 0}, {tip1, std::nullopt}},
       {{100, 0}, {4000, 0}, {4000, -200}, {0, -200}, {-100, -200}}},
      {"both tips", {{0, 0}, {tip1, tip2}}, {{100, 0}, {3900, 0}, {4100, -200}, {0, -200}, {-100, -200}}},
      {"p2 tip on reference face",
       {{0, 0}, {std::nullopt, Ring{{4000, -100}, {4000, 0}, {4100, 0}}}},
       {{0, 0}, {4100, 0}, {3900, -200}, {0, -200}}},
      {"p1 tip on reference face",
       {{0, 0}, {Ring{{0, -100}, {0, 0}, {-100, 0}}, std::nullopt}},
       {{-100, 0}, {4000, 0}, {4000, -200}, {100, -200}}},
      {"tip within 0.5 mm",
       {{0, 0}, {std::nullopt, Ring{{4000, -100}, {4000, -200}, {4000.4, -200}}}},
       {{0, 0}, {4000, 0}, {4000, -200}, {0, -200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ring got = G::wall_solid(W, with(W, c.entry));
    expect_ring(got, c.want);
    // Whatever the tips, a mitred end keeps the body's area (the cut goes through P).
    if (c.entry.ext == std::array<double, 2>{0, 0}) {
      EXPECT_NEAR(G::polygon_area(got), -4000.0 * 200, 1e-6);
    }
  }
  // A wall missing from the solution, or another wall's entry, is outlined plain.
  const WallGeom other = W;
  expect_ring(G::wall_solid(other, with(W, {{100, 50}, {}})), {{0, 0}, {4000, 0}, {4000, -200}, {0, -200}});
  expect_ring(G::wall_solid(W, {}), {{0, 0}, {4000, 0}, {4000, -200}, {0, -200}});
}

TEST(WallSolid, TipsWithoutMirror) {
  // Too deep to mirror (200 > half of 300): the tip is taken in beside the plain end.
  expect_ring(G::wall_solid_poly({0, 0}, {300, 0}, 200, std::nullopt, Ring{{300, -100}, {300, -200}, {500, -200}}),
              {{0, 0}, {300, 0}, {300, -100}, {500, -200}, {300, -200}, {0, -200}});
  expect_ring(G::wall_solid_poly({0, 0}, {300, 0}, 200, std::nullopt, Ring{{300, -100}, {300, 0}, {500, 0}}),
              {{0, 0}, {500, 0}, {300, -100}, {300, -200}, {0, -200}});
  expect_ring(G::wall_solid_poly({0, 0}, {300, 0}, 200, Ring{{0, -100}, {0, -200}, {-200, -200}}),
              {{0, 0}, {300, 0}, {300, -200}, {0, -200}, {-200, -200}, {0, -100}});
  expect_ring(G::wall_solid_poly({0, 0}, {300, 0}, 200, Ring{{0, -100}, {0, 0}, {-200, 0}}),
              {{-200, 0}, {300, 0}, {300, -200}, {0, -200}, {0, -100}});
  // Too shallow to mirror: the tip's mirror would lie within 0.5 mm of P.
  expect_ring(
      G::wall_solid_poly({0, 0}, {300, 0}, 200, std::nullopt, Ring{{300.2, -100}, {300.2, -200}, {300.6, -100}}),
      {{0, 0}, {300, 0}, {300.2, -100}, {300.6, -100}, {300, -200}, {0, -200}});
}

TEST(WallSolid, ArcAndDegenerateWalls) {
  const WallGeom arc{nullptr, {0, 0}, {1000, 0}, 240, 200};
  CornerEntry e;
  e.ext = {500, 500};
  e.patch[1] = Ring{{1000, -100}, {1000, -200}, {1100, -200}};
  EXPECT_EQ(G::wall_solid(arc, with(arc, e)), G::arc_strip_poly({0, 0}, {1000, 0}, 200, 240));
  // A bulge of exactly 0.5 is straight for the record, so the outline is the straight band.
  const WallGeom half{nullptr, {0, 0}, {1000, 0}, 240, 0.5};
  EXPECT_EQ(G::wall_solid(half, {}).size(), 4u);

  const WallGeom zero{nullptr, {5, 5}, {5, 5}, 200, 0};
  expect_ring(G::wall_solid(zero, {}), {{5, 5}, {5, 5}, {5, 5}, {5, 5}});
  CornerEntry z;
  z.patch = {Ring{{5, 5}, {5, -95}, {105, -95}}, Ring{{5, 5}, {5, -95}, {105, -95}}};
  expect_ring(G::wall_solid(zero, with(zero, z)), {{5, 5}, {5, 5}, {5, 5}, {5, 5}});
}
