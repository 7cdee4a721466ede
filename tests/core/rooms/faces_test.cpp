#include "rooms/rooms.h"

#include "geom/intersect.h"
#include "geom/polygon.h"
#include "models/records.h"
#include "room_walls.h"

#include "../../support/geom_expect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace M = orvu::models;
namespace Rm = orvu::rooms;
using orvu::testing::cwall;
using orvu::testing::expect_ring;
using orvu::testing::rect_walls;
using Strs = std::vector<std::string>;

namespace {

Rm::WallPtrs cat(Rm::WallPtrs a, const Rm::WallPtrs& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(RoomFaces, NothingFromNoLoop) {
  EXPECT_TRUE(Rm::find_room_polygons({}).empty());
  EXPECT_TRUE(Rm::find_room_polygons({cwall(0, 0, 4000, 0, "a")}).empty());
  // An L: the walk goes out and back and sums to exactly zero.
  EXPECT_TRUE(Rm::find_room_polygons({cwall(0, 0, 4000, 0, "a"), cwall(4000, 0, 4000, 3000, "b")}).empty());
}

TEST(RoomFaces, RectangleRoom) {
  const auto walls = rect_walls(0, 0, 4000, 3000, "");
  const auto before = walls[0]->to_dict();
  auto faces = Rm::find_room_polygons(walls);
  ASSERT_EQ(faces.size(), 1u);
  const auto& f = faces[0];
  expect_ring(f.poly, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
  expect_ring(f.interior, {{100, 100}, {3900, 100}, {3900, 2900}, {100, 2900}}, 1e-6);
  expect_ring(f.outer, {{-100, -100}, {4100, -100}, {4100, 3100}, {-100, 3100}}, 1e-6);
  EXPECT_EQ(f.edge_walls, (Strs{"T", "R", "B", "L"}));
  EXPECT_TRUE(f.edge_rings.empty());
  EXPECT_TRUE(f.islands.empty());
  EXPECT_GT(orvu::geom::polygon_area(f.poly), 0.0);
  EXPECT_EQ(walls[0]->to_dict(), before);  // the caller's records are untouched
}

TEST(RoomFaces, NodeTolerance) {
  // A triangle whose last wall ends `gap` mm from the first wall's start.
  // Straight to the graph: the junction repair would close such gaps itself.
  auto tri = [](double gap) {
    return Rm::_faces_of({{cwall(0, 0, 4000, 0, "a", 0)}, {cwall(4000, 0, 0, 3000, "b", 0)},
                          {cwall(0, 3000, gap, 0, "c", 0)}});
  };
  EXPECT_EQ(tri(2.0).size(), 1u);
  EXPECT_EQ(tri(2.1).size(), 0u);
  EXPECT_EQ(Rm::_key({0.125, -0.135}), std::make_pair(0.12, -0.14));
}

TEST(RoomFaces, FirstWallOwnsAnEdge) {
  auto walls = rect_walls(0, 0, 4000, 3000, "");
  walls.push_back(cwall(4000, 0, 4000, 3000, "R2"));  // over the same two nodes as R
  auto faces = Rm::find_room_polygons(walls);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].edge_walls, (Strs{"T", "R", "B", "L"}));
}

TEST(RoomFaces, DanglingWallWalkedOutAndBack) {
  // A wall from the left wall's end into the room, ending free.
  auto walls = rect_walls(0, 0, 4000, 3000, "");
  walls.push_back(cwall(0, 3000, 1500, 1500, "D"));
  auto faces = Rm::find_room_polygons(walls);
  ASSERT_EQ(faces.size(), 1u);
  const auto& f = faces[0];
  EXPECT_EQ(f.poly.size(), 6u);  // the corner node is passed twice
  EXPECT_EQ(std::count(f.poly.begin(), f.poly.end(), orvu::geom::Point{0, 3000}), 2);
  EXPECT_EQ(std::count(f.edge_walls.begin(), f.edge_walls.end(), "D"), 1);
}

TEST(RoomFaces, FreeRingInsideARoomIsItsOwnRoomAndAnIsland) {
  auto walls = cat(rect_walls(0, 0, 8000, 6000, "o"), rect_walls(3000, 2000, 5000, 4000, "i"));
  auto faces = Rm::find_room_polygons(walls);
  ASSERT_EQ(faces.size(), 2u);
  const auto& outer = faces[0];
  const auto& inner = faces[1];
  EXPECT_EQ(outer.edge_walls, (Strs{"oT", "oR", "oB", "oL"}));
  EXPECT_EQ(outer.poly.size(), 4u);  // one ring: the inner group is no part of it
  EXPECT_EQ(inner.edge_walls, (Strs{"iT", "iR", "iB", "iL"}));
  ASSERT_EQ(outer.islands.size(), 1u);
  // The island is the inner group's footprint along its outer faces.
  EXPECT_NEAR(orvu::geom::polygon_area(outer.islands[0]), 2200.0 * 2200.0, 1e-3);
  EXPECT_TRUE(inner.islands.empty());
}

TEST(RoomFaces, NestedIslandsGoToTheSmallestHolder) {
  auto walls = cat(cat(rect_walls(0, 0, 10000, 10000, "a"), rect_walls(2000, 2000, 8000, 8000, "b")),
                   rect_walls(4000, 4000, 6000, 6000, "c"));
  auto faces = Rm::find_room_polygons(walls);
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_EQ(faces[0].islands.size(), 1u);  // b only
  EXPECT_NEAR(orvu::geom::polygon_area(faces[0].islands[0]), 6200.0 * 6200.0, 1e-3);
  EXPECT_EQ(faces[1].islands.size(), 1u);  // c
  EXPECT_TRUE(faces[2].islands.empty());
}

// Many free groups among many faces (the holders then come from a grid of
// the faces' boxes): each group still goes to the smallest face of another
// group that holds it, nested ones included, wherever it lies in its cell.
TEST(RoomFaces, IslandsAmongManyFaces) {
  Rm::WallPtrs walls;
  const int n = 10;
  const double cell = 5000.0;
  for (int k = 0; k <= n; ++k) {
    walls.push_back(cwall(0, k * cell, n * cell, k * cell, "h" + std::to_string(k)));
    walls.push_back(cwall(k * cell, 0, k * cell, n * cell, "v" + std::to_string(k)));
  }
  // Squares in every third cell, at shifting places; every other one holds a smaller one.
  struct Sq {
    double x, y, s;
  };
  std::vector<Sq> held, nested;
  for (int c = 0; c < n * n; c += 3) {
    const double x = (c % n) * cell + 300.0 + 137.0 * (c % 7), y = (c / n) * cell + 300.0 + 211.0 * (c % 5);
    held.push_back({x, y, 3000.0});
    walls = cat(walls, rect_walls(x, y, x + 3000.0, y + 3000.0, "s" + std::to_string(c)));
    if (c % 2 == 0) {
      nested.push_back({x + 800.0, y + 800.0, 1000.0});
      walls = cat(walls, rect_walls(x + 800.0, y + 800.0, x + 1800.0, y + 1800.0, "t" + std::to_string(c)));
    }
  }
  const auto faces = Rm::find_room_polygons(walls);
  ASSERT_EQ(faces.size(), std::size_t(n * n) + held.size() + nested.size());
  std::size_t total = 0;
  for (const auto& f : faces) {
    const auto b = orvu::geom::polygon_bbox(f.poly);
    const double side = b.max_x - b.min_x;
    // What this face holds directly: a held square in a grid cell, a nested one in a held square.
    std::size_t want = 0;
    const auto inside = [&](const Sq& q) { return q.x > b.min_x && q.y > b.min_y && q.x + q.s < b.max_x && q.y + q.s < b.max_y; };
    if (std::fabs(side - cell) < 1.0) want = std::size_t(std::count_if(held.begin(), held.end(), inside));
    if (std::fabs(side - 3000.0) < 1.0) want = std::size_t(std::count_if(nested.begin(), nested.end(), inside));
    EXPECT_EQ(f.islands.size(), want) << "face at " << b.min_x << ", " << b.min_y;
    total += f.islands.size();
  }
  EXPECT_EQ(total, held.size() + nested.size());
}

TEST(RoomFaces, RingSegmentsCloseRooms) {
  // Three walls and a ring beam along the fourth side.
  auto walls = rect_walls(0, 0, 4000, 3000, "");
  auto beam = walls[3];
  walls.pop_back();
  beam->uid = "b7";
  auto faces = Rm::find_room_polygons(walls, {beam});
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].edge_walls, (Strs{"T", "R", "B"}));
  EXPECT_EQ(faces[0].edge_rings, (Strs{"b7"}));

  // Only ring beams: no walls listed; a beam without uid still closes.
  auto ring = rect_walls(0, 0, 4000, 3000, "r");
  ring[2]->uid = "";
  faces = Rm::find_room_polygons({}, ring);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_TRUE(faces[0].edge_walls.empty());
  EXPECT_EQ(faces[0].edge_rings, (Strs{"rT", "rR", "rL"}));

  // A wall and a ring segment over the same nodes: the wall wins.
  auto both = rect_walls(0, 0, 4000, 3000, "");
  faces = Rm::find_room_polygons(both, {cwall(0, 3000, 0, 0, "beam")});
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_TRUE(faces[0].edge_rings.empty());
}

TEST(RoomFaces, AbsorbedUidsFollowTheirWall) {
  auto walls = rect_walls(0, 0, 4000, 3000, "");
  walls.push_back(cwall(10000, 0, 12000, 0, "x"));  // a processed wall elsewhere
  walls[1]->absorbed = {"gone", "x", "T"};
  auto faces = Rm::find_room_polygons(walls);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].edge_walls, (Strs{"T", "R", "x", "B", "L"}));
}

TEST(RoomFaces, ArcWallsBecomeChords) {
  // A semicircular wall closing a straight one: the face follows the arc.
  auto arc = std::make_shared<M::Wall>();
  arc->x1 = 4000.0;
  arc->y1 = 0.0;
  arc->x2 = 0.0;
  arc->y2 = 0.0;
  arc->arc = 2000.0;
  arc->uid = "arc";
  arc->thick = 200.0;
  arc->height = 2800.0;
  arc->mat = "m";
  Rm::PrepList in{{arc, false, false}};
  auto chords = Rm::_expand_arcs(in);
  ASSERT_EQ(chords.size(), 47u);
  for (const auto& c : chords) {
    EXPECT_TRUE(c.sub_arc);
    EXPECT_EQ(c.w->uid, "arc");
    EXPECT_EQ(c.w->thick.value(), 0.0);
    EXPECT_EQ(c.w->height.value(), 2800.0);
    EXPECT_EQ(c.w->mat, "m");
    EXPECT_TRUE(c.w->openings.empty());
  }
  EXPECT_EQ(chords.front().w->p1(), arc->p1());
  EXPECT_NEAR(chords.back().w->x2.value(), 0.0, 1e-9);
  EXPECT_NEAR(chords.back().w->y2.value(), 0.0, 1e-9);
  auto one = Rm::_expand_arcs(in, 2);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0].w->x2.value(), 0.0, 1e-9);

  auto straight = cwall(0, 0, 4000, 0, "s", 0.0);
  straight->x1 = 0.0;
  straight->y1 = 0.0;
  straight->x2 = 4000.0;
  straight->y2 = 0.0;
  auto faces = Rm::find_room_polygons({straight, arc});
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].edge_walls, (Strs{"s", "arc"}));
  EXPECT_EQ(faces[0].poly.size(), 48u);
  // Thickness 0 along the arc: the clear outline follows the arc itself.
  EXPECT_NEAR(std::abs(orvu::geom::polygon_area(faces[0].interior)),
              std::abs(orvu::geom::polygon_area(faces[0].poly)), 1e-6);
}

TEST(RoomFaces, WallsWithoutANumberAreNoHarm) {
  auto walls = rect_walls(0, 0, 4000, 3000, "");
  auto bad = cwall(1000, 1000, 2000, 1000, "nan");
  bad->x2 = std::nan("");
  walls.push_back(bad);
  auto inf = cwall(1000, 2000, 2000, 2000, "inf");
  inf->y1 = std::numeric_limits<double>::infinity();
  walls.push_back(inf);
  auto faces = Rm::find_room_polygons(walls);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].edge_walls, (Strs{"T", "R", "B", "L"}));
}

TEST(RoomFaces, ArcClosedRoomHasASimpleClearOutline) {
  // A room between a straight wall and a shallow arc over the same ends: the
  // straight wall's inner face swallows the arc's first chords at both corners.
  struct Case {
    double chord, rise, thick;
  };
  for (const Case& c : {Case{4000, 300, 100}, Case{6000, 600, 100}, Case{4000, 200, 200}}) {
    const double h = c.thick / 2;
    auto straight = cwall(0, 0, c.chord, 0, "s", c.thick);  // its body lies towards -y, into the room
    auto arc = std::make_shared<M::Wall>();
    arc->x1 = c.chord;
    arc->y1 = 0.0;
    arc->x2 = 0.0;
    arc->y2 = 0.0;
    arc->arc = c.rise;  // bulges towards -y
    arc->thick = c.thick;
    arc->uid = "a";
    auto faces = Rm::find_room_polygons({straight, arc});
    ASSERT_EQ(faces.size(), 1u);
    const auto& in = faces[0].interior;
    const std::string tag = std::to_string(c.chord) + "/" + std::to_string(c.rise) + "/" + std::to_string(c.thick);
    // No two edges meet but neighbours.
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 2; j < n; ++j)
        if (!(i == 0 && j == n - 1)) {
          EXPECT_FALSE(orvu::geom::seg_intersect(in[i], in[(i + 1) % n], in[j], in[(j + 1) % n])) << tag;
        }
    // The face (along the chords of the arc, which are moved by 0) clipped by the straight wall's inner face.
    orvu::geom::Ring clipped;
    const auto& poly = faces[0].poly;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const auto& a = poly[i];
      const auto& b = poly[(i + 1) % poly.size()];
      if (a.y <= -h) clipped.push_back(a);
      if ((a.y <= -h) != (b.y <= -h)) clipped.push_back({a.x + (-h - a.y) / (b.y - a.y) * (b.x - a.x), -h});
    }
    const double area = orvu::geom::polygon_area(in);
    EXPECT_NEAR(area, std::abs(orvu::geom::polygon_area(clipped)), 1.0) << tag;  // 1 mm²
    // The circle's segment beyond the inner face, less what the 47 chords cut off the arc.
    const double r = (c.chord * c.chord / 4 + c.rise * c.rise) / (2 * c.rise);
    auto segment = [r](double s) { return r * r * std::acos((r - s) / r) - (r - s) * std::sqrt(2 * r * s - s * s); };
    const double step = 2 * std::asin(c.chord / 2 / r) / 47;
    const double chords_cut = 47 * r * r / 2 * (step - std::sin(step));
    EXPECT_LE(area, segment(c.rise - h)) << tag;
    EXPECT_GE(area, segment(c.rise - h) - chords_cut) << tag;
  }
}

// The edge angles the walk sorts by: along the axes without the library call,
// every answer the library's to the last bit, signed zeros and odd values included.
TEST(RoomFaces, EdgeAnglesAreTheLibrarysAngles) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const double vals[] = {0.0, -0.0, 1.0, -1.0, 3000.0, -2999.99, 1e-300, -5e-324, 1e300, inf, -inf, nan};
  const auto bits = [](double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
  };
  for (double dy : vals)
    for (double dx : vals) {
      const double want = std::atan2(dy, dx), got = orvu::rooms::_angle(dy, dx);
      if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got)) << dy << ", " << dx;
      else
        EXPECT_EQ(bits(got), bits(want)) << dy << ", " << dx;
    }
}
