#include "geom/wall_corner.h"

#include "geom/wall_arc.h"
#include "geom/wall_faces.h"
#include "geom/wall_joint.h"
#include "geom/wall_solid.h"

#include <gtest/gtest.h>

#include "support/geom_expect.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace G = orvu::geom;
using G::CornerEntry;
using G::Point;
using G::Ring;
using G::WallGeom;

namespace {

WallGeom wall(Point a, Point b, double thick = 200, double arc = 0) { return WallGeom{nullptr, a, b, thick, arc}; }

const CornerEntry& entry(const G::CornerSolution& sol, const WallGeom& w) { return sol.at(G::wall_key(w)); }

void expect_ext(const CornerEntry& e, double e0, double e1) {
  EXPECT_NEAR(e.ext[0], e0, 1e-9);
  EXPECT_NEAR(e.ext[1], e1, 1e-9);
}

using orvu::testing::expect_ring;

bool fresh(const CornerEntry& e) { return e == CornerEntry{}; }

// Record-like type as the plan records offer it.
struct Rec {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, thick = 200, arc = 0;
};

// Number fields that remember their kind but read as doubles.
struct Number {
  double v = 0;
  operator double() const { return v; }
};
struct NumRec {
  Number x1, y1, x2, y2, thick{200}, arc;
};

}  // namespace

TEST(WallCorner, EmptyAndArcOnlyLists) {
  EXPECT_TRUE(G::corner_solve(std::vector<WallGeom>{}).empty());
  const std::vector<WallGeom> arcs{wall({0, 0}, {1000, 0}, 200, 300), wall({1000, 0}, {0, 0}, 200, 300)};
  const auto sol = G::corner_solve(arcs);
  ASSERT_EQ(sol.size(), 2u);
  for (const WallGeom& w : arcs) EXPECT_TRUE(fresh(entry(sol, w)));
}

TEST(WallCorner, SameIsAPerAxisSquare) {
  EXPECT_TRUE(G::CornerRun::same({0, 0}, {0.999, 0.999}));
  EXPECT_FALSE(G::CornerRun::same({0, 0}, {1.0, 0}));
  EXPECT_FALSE(G::CornerRun::same({0, 0}, {0, -1.0}));
}

// Ends meeting at their raw corner: the axis ends are 141 mm apart, so the near-joint search
// joins them at the axis crossing, and the two outlines share the mitre edge.
TEST(WallCorner, LCornerThroughNearJoint) {
  const std::vector<WallGeom> walls{wall({0, 0}, {1000, 0}), wall({1000, 0}, {1000, 1000})};
  const auto sol = G::corner_solve(walls);
  const CornerEntry& e1 = entry(sol, walls[0]);
  const CornerEntry& e2 = entry(sol, walls[1]);
  expect_ext(e1, 0.0, 100.0);
  expect_ext(e2, 100.0, 0.0);
  EXPECT_FALSE(e1.patch[0]);
  EXPECT_FALSE(e2.patch[1]);
  ASSERT_TRUE(e1.patch[1]);
  ASSERT_TRUE(e2.patch[0]);
  expect_ring(*e1.patch[1], {{1100, -100}, {1100, -200}, {1200, -200}});
  expect_ring(*e2.patch[0], {{1100, -100}, {1200, -100}, {1200, -200}});

  const Ring s1 = G::wall_solid(walls[0], sol);
  const Ring s2 = G::wall_solid(walls[1], sol);
  expect_ring(s1, {{0, 0}, {1000, 0}, {1200, -200}, {0, -200}});
  expect_ring(s2, {{1000, 0}, {1000, 1000}, {1200, 1000}, {1200, -100}, {1200, -200}});
  // Together exactly the L: arms 1200 x 200 and 200 x 1000, no overlap.
  EXPECT_NEAR(std::abs(G::polygon_area(s1)) + std::abs(G::polygon_area(s2)), 1200.0 * 200 + 200.0 * 1000, 1e-6);
}

TEST(WallCorner, ExactJointKeepsEndsAndPatchesTheCorner) {
  const std::vector<WallGeom> walls{wall({0, 0}, {1000, 0}), wall({900, -100}, {900, 900})};
  const auto sol = G::corner_solve(walls);
  const CornerEntry& a = entry(sol, walls[0]);
  const CornerEntry& d = entry(sol, walls[1]);
  expect_ext(a, 0.0, 0.0);
  expect_ext(d, 0.0, 0.0);
  ASSERT_TRUE(a.patch[1]);
  ASSERT_TRUE(d.patch[0]);
  expect_ring(*a.patch[1], {{1000, -100}, {1000, -200}, {1100, -200}});
  expect_ring(*d.patch[0], {{1000, -100}, {1100, -100}, {1100, -200}});
  const Ring sa = G::wall_solid(walls[0], sol);
  const Ring sd = G::wall_solid(walls[1], sol);
  expect_ring(sa, {{0, 0}, {900, 0}, {1100, -200}, {0, -200}});
  expect_ring(sd, {{900, 0}, {900, 900}, {1100, 900}, {1100, -100}, {1100, -200}});
  EXPECT_NEAR(std::abs(G::polygon_area(sa)) + std::abs(G::polygon_area(sd)), 1100.0 * 200 + 200.0 * 900, 1e-6);
}

TEST(WallCorner, ParallelEndsByTags) {
  // Chain: the first wall reaches over the second's full thickness.
  {
    const std::vector<WallGeom> walls{wall({0, 0}, {1000, 0}), wall({1000, 0}, {2000, 0})};
    const auto sol = G::corner_solve(walls);
    expect_ext(entry(sol, walls[0]), 0.0, 200.0);
    expect_ext(entry(sol, walls[1]), 0.0, 0.0);
    EXPECT_FALSE(entry(sol, walls[0]).patch[1]);
  }
  // Head to head (both ends meet): each grows by half the other's thickness.
  {
    const std::vector<WallGeom> walls{wall({0, 0}, {1000, 0}), wall({2000, -220}, {1000, -220}, 240)};
    const auto sol = G::corner_solve(walls);
    expect_ext(entry(sol, walls[0]), 0.0, 120.0);
    expect_ext(entry(sol, walls[1]), 0.0, 100.0);
  }
  {
    const std::vector<WallGeom> walls{wall({0, 0}, {1000, 0}), wall({2000, -200}, {1000, -200})};
    const auto sol = G::corner_solve(walls);
    expect_ext(entry(sol, walls[0]), 0.0, 100.0);
    expect_ext(entry(sol, walls[1]), 0.0, 100.0);
  }
  // Tail to tail (both starts meet).
  {
    const std::vector<WallGeom> walls{wall({1000, 0}, {0, 0}), wall({1000, 200}, {2000, 200})};
    const auto sol = G::corner_solve(walls);
    expect_ext(entry(sol, walls[0]), 100.0, 0.0);
    expect_ext(entry(sol, walls[1]), 100.0, 0.0);
  }
}

TEST(WallCorner, EndMeetingAnArcWall) {
  const std::vector<WallGeom> walls{wall({0, 0}, {1000, 0}), wall({1000, 0}, {2000, 0}, 200, 300)};
  const auto sol = G::corner_solve(walls);
  expect_ext(entry(sol, walls[0]), 0.0, 100.0);
  EXPECT_TRUE(fresh(entry(sol, walls[1])));
  // The arc wall's outline is its band however the solution looks.
  EXPECT_EQ(G::wall_solid(walls[1], sol), G::arc_strip_poly({1000, 0}, {2000, 0}, 300, 200));
}

// Two in-line walls and a stem whose axis ends all meet at one point: every wedge is covered,
// so no patches and no extensions.
TEST(WallCorner, TJunctionAtOneAxisPoint) {
  const std::vector<WallGeom> walls{wall({0, 0}, {1000, 0}), wall({1000, 0}, {2000, 0}),
                                    wall({1100, -100}, {1100, -1000})};
  G::CornerRun run(walls);
  const auto jn = run._joint_near(walls[0], 1, {1000, -100}, {1000, 0}, walls);
  ASSERT_TRUE(jn);
  EXPECT_EQ(jn->o, &walls[2]);
  EXPECT_EQ(jn->otag, 0);
  EXPECT_EQ(jn->P, (Point{1000, -100}));
  EXPECT_FALSE(run._joint_near(walls[2], 0, {1000, -100}, {1100, -100}, walls));

  const auto sol = G::corner_solve(walls);
  for (const WallGeom& w : walls) {
    const CornerEntry& e = entry(sol, w);
    expect_ext(e, 0.0, 0.0);
    EXPECT_FALSE(e.patch[0]);
    EXPECT_FALSE(e.patch[1]);
  }
}

// A stem ending on a continuous wall's face: nothing near its end to join, it stays plain.
TEST(WallCorner, TJunctionOnAFace) {
  const std::vector<WallGeom> walls{wall({0, 0}, {2000, 0}), wall({1100, -200}, {1100, -1200})};
  const auto sol = G::corner_solve(walls);
  for (const WallGeom& w : walls) EXPECT_TRUE(fresh(entry(sol, w)));
  expect_ring(G::wall_solid(walls[1], sol), {{1100, -200}, {1100, -1200}, {900, -1200}, {900, -200}});
}

// Four walls whose axis starts all meet at the centre: every end has three exact neighbours and
// two crossing partners, so all stay plain; their bands still cover the crossing.
TEST(WallCorner, XJunction) {
  const std::vector<WallGeom> walls{wall({0, 100}, {1000, 100}), wall({0, -100}, {-1000, -100}),
                                    wall({-100, 0}, {-100, 1000}), wall({100, 0}, {100, -1000})};
  const auto sol = G::corner_solve(walls);
  for (const WallGeom& w : walls) EXPECT_TRUE(fresh(entry(sol, w)));
  for (Point p : {Point{-99, -99}, Point{99, 99}, Point{-99, 99}, Point{99, -99}}) {
    bool covered = false;
    for (const WallGeom& w : walls) covered = covered || G::pt_in_convex(G::wall_solid(w, sol), p, 0.0);
    EXPECT_TRUE(covered) << p.x << "," << p.y;
  }
}

TEST(WallCorner, MemoPairsEntriesByPosition) {
  // Moving an end by 0.04 mm keeps the key: the earlier solution comes back for the new walls.
  const std::vector<WallGeom> first{wall({0, 0}, {1000, 0}), wall({1000, 0}, {1000, 1000})};
  const auto s1 = G::corner_solve(first);
  const std::vector<WallGeom> moved{wall({0, 0}, {1000.04, 0}), wall({1000, 0}, {1000, 1000})};
  const auto s2 = G::corner_solve(moved);
  EXPECT_EQ(entry(s2, moved[0]), entry(s1, first[0]));
  EXPECT_EQ(entry(s2, moved[1]), entry(s1, first[1]));
  EXPECT_EQ(entry(s2, moved[0]).ext[1], 100.0);  // a fresh solve would stretch by 99.96
  EXPECT_NEAR(entry(G::_corner_solve(moved), moved[0]).ext[1], 99.96, 1e-9);

  // Swapping the walls changes the key, not any wall's entry.
  const std::vector<WallGeom> swapped{first[1], first[0]};
  const auto s3 = G::corner_solve(swapped);
  EXPECT_EQ(entry(s3, swapped[0]), entry(s1, first[1]));
  EXPECT_EQ(entry(s3, swapped[1]), entry(s1, first[0]));
}

TEST(WallCorner, RecordListsAreKeyedByRecord) {
  std::vector<std::shared_ptr<Rec>> recs{std::make_shared<Rec>(Rec{0, 0, 1000, 0, 200, 0}),
                                         std::make_shared<Rec>(Rec{1000, 0, 1000, 1000, 200, 0})};
  const auto sol = G::corner_solve(recs);
  ASSERT_EQ(sol.size(), 2u);
  EXPECT_EQ(sol.at(recs[0].get()).ext[1], 100.0);
  expect_ring(G::wall_solid(recs[0], sol), {{0, 0}, {1000, 0}, {1200, -200}, {0, -200}});
  expect_ring(G::wall_solid(*recs[1], sol), {{1000, 0}, {1000, 1000}, {1200, 1000}, {1200, -100}, {1200, -200}});
  // Records whose number fields convert to double work the same way.
  const std::vector<NumRec> nums{{{0}, {0}, {1000}, {0}, {200}, {0}}, {{1000}, {0}, {1000}, {1000}, {200}, {0}}};
  const auto nsol = G::corner_solve(nums);
  EXPECT_EQ(nsol.at(&nums[1]).ext[0], 100.0);
  expect_ring(G::wall_solid(nums[0], nsol), {{0, 0}, {1000, 0}, {1200, -200}, {0, -200}});
  // Another record with the same numbers is not in the solution: plain outline.
  const Rec other = *recs[0];
  expect_ring(G::wall_solid(other, sol), {{0, 0}, {1000, 0}, {1000, -200}, {0, -200}});
}

TEST(WallJoint, FreeFraction) {
  const Point P{0, 0}, A{0, -100}, C{100, -100}, B{100, 0};
  EXPECT_EQ(G::CornerRun::_free_frac(P, A, C, B, {}), 1.0);
  const Ring big{{-10, 10}, {110, 10}, {110, -110}, {-10, -110}};
  EXPECT_EQ(G::CornerRun::_free_frac(P, A, C, B, {{big, G::poly_bbox(big)}}), 0.0);
  // Covering triangle P-A-C alone: its 36 samples (the diagonal's included) are taken.
  const Ring pac{P, A, C};
  EXPECT_EQ(G::CornerRun::_free_frac(P, A, C, B, {{pac, G::poly_bbox(pac)}}), 28.0 / 64);
}

TEST(WallJoint, PlaceRightAngleAndCoveredCorner) {
  // End to end at a right angle, P at the shared axis corner.
  const std::vector<WallGeom> walls{wall({0, 0}, {1000, 0}), wall({900, -100}, {900, 900})};
  {
    G::CornerRun run(walls);
    ASSERT_TRUE(run._place(walls[0], 1, walls[1], 0, {1000, -100}));
    const auto& patch = run.res.at(G::wall_key(walls[0])).patch[1];
    ASSERT_TRUE(patch);
    EXPECT_NEAR(G::dist((*patch)[0], (*patch)[2]), 141.421356, 1e-6);
  }
  // A third wall whose body covers the outside corner: no patch, still true.
  std::vector<WallGeom> more = walls;
  more.push_back(wall({950, -90}, {1400, -90}, 300));
  G::CornerRun run(more);
  EXPECT_TRUE(run._place(more[0], 1, more[1], 0, {1000, -100}));
  EXPECT_FALSE(run.res.at(G::wall_key(more[0])).patch[1]);
}

TEST(WallJoint, PlaceEdgeCases) {
  // In line: no wedge.
  {
    const std::vector<WallGeom> walls{wall({0, 0}, {1000, 0}), wall({1000, 0}, {2000, 0})};
    G::CornerRun run(walls);
    EXPECT_FALSE(run._place(walls[0], 1, walls[1], 0, {1000, -100}));
    EXPECT_FALSE(run.res.at(G::wall_key(walls[0])).patch[1]);
  }
  // 20 degrees between them: the mitre is pulled in to twice the thickness.
  {
    const double a = 160.0 * std::numbers::pi / 180;  // second wall turns back by 160 degrees
    const Point P{1000, -100};
    const Point d{std::cos(a), std::sin(a)};
    const WallGeom o = wall(P - G::wall_out_normal({0, 0}, d) * 100, P - G::wall_out_normal({0, 0}, d) * 100 + d * 1000);
    const std::vector<WallGeom> walls{wall({0, 0}, {1000, 0}), o};
    G::CornerRun run(walls);
    EXPECT_TRUE(run._place(walls[0], 1, walls[1], 0, P));
    const auto& patch = run.res.at(G::wall_key(walls[0])).patch[1];
    ASSERT_TRUE(patch);
    EXPECT_NEAR(G::dist((*patch)[0], (*patch)[2]), 400.0, 1e-9);
  }
  // A patch under 1 mm2 is dropped.
  {
    const std::vector<WallGeom> walls{wall({0, 0}, {1000, 0}, 1), wall({999.5, -0.5}, {999.5, 999}, 1)};
    G::CornerRun run(walls);
    EXPECT_TRUE(run._place(walls[0], 1, walls[1], 0, {1000, -0.5}));
    EXPECT_FALSE(run.res.at(G::wall_key(walls[0])).patch[1]);
  }
}

TEST(WallJoint, NearJointSearch) {
  // 240 mm walls at a right angle, axis ends 50 mm apart.
  const WallGeom w = wall({0, 0}, {1000, 0}, 240);  // axis end (1000, -120)
  const WallGeom o2 = wall({930, -120}, {930, 1000}, 240);   // axis start (1050, -120)
  {
    const std::vector<WallGeom> walls{w, o2};
    G::CornerRun run(walls);
    const auto jn = run._joint_near(walls[0], 1, {1000, -120}, {1000, 0}, walls);
    ASSERT_TRUE(jn);
    EXPECT_EQ(jn->o, &walls[1]);
    EXPECT_EQ(jn->otag, 0);
    EXPECT_NEAR(jn->P.x, 1050, 1e-9);
    EXPECT_NEAR(jn->P.y, -120, 1e-9);
  }
  // Two partners qualify: nothing.
  {
    const std::vector<WallGeom> walls{w, o2, wall({870, -120}, {870, 1000}, 240)};
    G::CornerRun run(walls);
    EXPECT_FALSE(run._joint_near(walls[0], 1, {1000, -120}, {1000, 0}, walls));
  }
  // Arc walls and walls under 1 mm take no part.
  {
    const std::vector<WallGeom> walls{wall({0, 0}, {1000, 0}, 240, 200), o2, wall({0, 0}, {0.5, 0}, 240)};
    G::CornerRun run(walls);
    EXPECT_FALSE(run._joint_near(walls[0], 1, {1000, -120}, {1000, 0}, walls));
    EXPECT_FALSE(run._joint_near(walls[2], 1, {0.5, -120}, {0.5, 0}, walls));
  }
}

// The solve looks only at walls near each end; over jittered grids with near
// joints, crossings, odd thicknesses, arcs and walls of no finite size it
// answers exactly what a scan of every wall answers.
TEST(WallCorner, NearbySearchAgreesWithAFullScan) {
  std::uint32_t seed = 12345;
  const auto rnd = [&seed](double lo, double hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * double(seed >> 8) / double(1u << 24);
  };
  for (int round = 0; round < 40; ++round) {
    std::vector<WallGeom> ws;
    const int n = 3 + round % 5;
    const double j = round % 3 == 0 ? 0.0 : rnd(0.0, 150.0);  // ends that meet only near each other
    for (int a = 0; a <= n; ++a)
      for (int b = 0; b < n; ++b) {
        const double t = round % 4 == 0 ? rnd(60.0, 400.0) : 200.0;
        ws.push_back(wall({b * 3000.0 + rnd(-j, j), a * 3000.0 + rnd(-j, j)},
                          {(b + 1) * 3000.0 + rnd(-j, j), a * 3000.0 + rnd(-j, j)}, t));
        ws.push_back(wall({a * 3000.0 + rnd(-j, j), b * 3000.0 + rnd(-j, j)},
                          {a * 3000.0 + rnd(-j, j), (b + 1) * 3000.0 + rnd(-j, j)}, t));
      }
    ws.push_back(wall({0, 0}, {3000, 3000}, 120));                  // a diagonal through a corner
    ws.push_back(wall({3000, 0}, {6000, 0}, 200, 800));            // an arc on a grid line
    ws.push_back(wall({100, 0.4}, {1500, 0.2}, 200));              // ends within a millimetre
    ws.push_back(wall({9e5, 9e5}, {9e5 + 3000, 9e5}, 200));        // far from the rest
    if (round % 10 == 9) ws.push_back(wall({0, 0}, {NAN, 3000}, 200));
    const auto same = [](const CornerEntry& a, const CornerEntry& b) {  // NaN equals NaN here
      const auto eq = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
      for (int k = 0; k < 2; ++k) {
        if (!eq(a.ext[k], b.ext[k]) || a.patch[k].has_value() != b.patch[k].has_value()) return false;
        if (!a.patch[k]) continue;
        if (a.patch[k]->size() != b.patch[k]->size()) return false;
        for (std::size_t i = 0; i < a.patch[k]->size(); ++i)
          if (!eq((*a.patch[k])[i].x, (*b.patch[k])[i].x) || !eq((*a.patch[k])[i].y, (*b.patch[k])[i].y)) return false;
      }
      return true;
    };
    const G::CornerSolution fast = G::_corner_solve(ws);
    G::CornerRun scan(ws, false);
    scan.run();
    ASSERT_EQ(fast.size(), scan.res.size());
    for (const WallGeom& w : ws) {
      const void* k = G::wall_key(w);
      EXPECT_TRUE(same(fast.at(k), scan.res.at(k))) << "round " << round << " wall " << (&w - ws.data());
    }
  }
}
