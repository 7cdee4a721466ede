// Slabs, pads, ceilings, floor patterns and their primitives, on worked values.

#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"
#include "scene_fixture.h"
#include "view3d/scene_state.h"
#include "view3d/shade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace V = orvu::view3d;
namespace T = orvu::scenetest;
using orvu::Value;

namespace {

// Corners run counter-clockwise with y up, which makes the area positive. The exact points and
// outward directions expected below depend on this order.
G::Ring rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

G::Ring plan_of(const V::Face& f) {
  G::Ring r;
  for (const auto& p : f.pts) r.push_back({p[0], p[1]});
  return r;
}

// One outline serves as polygon, interior and outer, so the expected numbers do not depend on
// which of the three is read.
std::shared_ptr<M::Room> room_of(const G::Ring& outline, const std::string& type = "") {
  auto r = std::make_shared<M::Room>();
  r->polygon = r->interior = r->outer = outline;
  r->room_type = type;
  return r;
}

int count(const std::vector<V::Face>& fs, auto pred) { return int(std::count_if(fs.begin(), fs.end(), pred)); }

}  // namespace

TEST(Slabs, StairHoleStaysOpenAndAreaIsTheCutArea) {
  M::Project p;
  V::Scene s(p);
  V::Rooms rooms{room_of(rect(0, 0, 8000, 3000))};
  // The box is min x, min y, max x, max y: a hole of 1000 x 1000 within the 8000 x 3000 room.
  s._slab_holes = {{{2000, 1000, 3000, 2000}}};
  auto polys = s._slab_polys(rooms);
  ASSERT_EQ(polys.size(), 1u);
  std::vector<V::Face> faces;
  s._add_slab(faces, polys[0], 150.0);
  const V::Face& top = faces[0];
  EXPECT_EQ(top.layer, 0);
  EXPECT_TRUE(top.slab && top.cull_back);
  EXPECT_EQ(top.pts[0][2], -1.0);
  // The top lies 1 below floor level, so a slab of 150 ends at -1 - 150 = -151. The top is the
  // first face and the bottom the second.
  EXPECT_EQ(faces[1].pts[0][2], -151.0);
  EXPECT_EQ(faces[1].layer, 2);
  // 24 m² less the 1 m² hole; the hole's centre is outside the filled outline.
  EXPECT_NEAR(std::abs(G::polygon_area(plan_of(top))), 23e6, 1.0);
  EXPECT_FALSE(G::point_in_poly({2500, 1500}, plan_of(top)));
  EXPECT_TRUE(G::point_in_poly({500, 500}, plan_of(top)));
  // Sides follow both rings, each edge once, every one facing out of the slab material.
  const auto sides = count(faces, [](const V::Face& f) { return f.layer == 1; });
  // Four outer edges plus four hole edges. Outline and hole are joined into a single ring, and the
  // join must not get sides of its own.
  EXPECT_EQ(sides, 8);
  for (const auto& f : faces) {
    if (f.layer != 1) continue;
    const auto& h = f.hint->v;
    // The test point is the middle of the edge moved 10 along the hint. For the hole edge at x =
    // 2000 it must be (2010, 1500), in the hole and so outside the material; a side facing the
    // wrong way would give x = 1990 and fail.
    const double mx = (f.pts[0][0] + f.pts[1][0]) / 2 + h[0] * 10, my = (f.pts[0][1] + f.pts[1][1]) / 2 + h[1] * 10;
    const bool in_slab = mx > 0 && mx < 8000 && my > 0 && my < 3000 && !(mx > 2000 && mx < 3000 && my > 1000 && my < 2000);
    EXPECT_FALSE(in_slab) << mx << "," << my;
  }

  // A hole that covers the whole slab leaves nothing.
  s._slab_holes = {{{-100, -100, 9000, 4000}}};
  EXPECT_TRUE(s._slab_polys(rooms).empty());
  // A single room without holes keeps its cleaned outline as it is.
  s._slab_holes.clear();
  EXPECT_EQ(s._slab_polys(rooms), (std::vector<G::Ring>{rect(0, 0, 8000, 3000)}));
}

TEST(Slabs, OverlappingRoomsUniteAndThicknessesGroup) {
  M::Project p;
  V::Scene s(p);
  auto a = room_of(rect(0, 0, 4100, 3000)), b = room_of(rect(4000, 0, 8000, 3000));
  auto yard = room_of(rect(0, 5000, 1000, 6000), "地基");
  // The two rooms share a strip 100 wide. United they cover 8000 x 3000 = 24e6, while adding their
  // areas would give 24.3e6. The third room, typed as a foundation, gets no slab here.
  auto polys = s._slab_polys({a, b, yard});
  ASSERT_EQ(polys.size(), 1u);
  std::vector<V::Face> faces;
  s._add_slab(faces, polys[0]);
  EXPECT_NEAR(G::polygon_area(plan_of(faces[0])), 24e6, 1.0);
  EXPECT_EQ(faces[1].pts[0][2], -121.0);  // the default thickness

  b->slab_h = 150.0;
  auto groups = s._slab_groups({a, b, yard});
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].first, 120.0);
  EXPECT_EQ(groups[1].first, 150.0);
  // Rooms unite only with others of the same thickness, so the 150 ring still starts at 4000
  // although the 120 room reaches 4100.
  EXPECT_EQ(groups[1].second, (std::vector<G::Ring>{rect(4000, 0, 8000, 3000)}));

  // A negative ring gives the faces of its reverse; thin slabs and short rings give none.
  std::vector<V::Face> f1, f2, none;
  V::_slab(f1, rect(0, 0, 100, 100), 120, Qt::gray, Qt::white);
  G::Ring rev = rect(0, 0, 100, 100);
  std::reverse(rev.begin(), rev.end());
  V::_slab(f2, rev, 120, Qt::gray, Qt::white);
  // A top, a bottom and four sides.
  ASSERT_EQ(f1.size(), 6u);
  for (std::size_t i = 0; i < f1.size(); ++i) EXPECT_EQ(f1[i].pts, f2[i].pts);
  V::_slab(none, rect(0, 0, 100, 100), 0.9, Qt::gray, Qt::white);
  V::_slab(none, {{0, 0}, {1, 1}}, 120, Qt::gray, Qt::white);
  EXPECT_TRUE(none.empty());
}

TEST(Pads, BlocksAndGroundLookups) {
  M::Project p;
  auto pad = room_of(rect(0, 0, 2000, 1000), "地基");
  pad->solid_h = 250;
  V::Scene s(p);
  std::vector<V::Face> faces;
  s._add_solid_pad(faces, *pad);
  ASSERT_EQ(faces.size(), 5u);
  EXPECT_EQ(faces[0].layer, 1);
  EXPECT_EQ(faces[0].col, QColor(191, 187, 178));
  for (const auto& pt : faces[0].pts) EXPECT_EQ(pt[2], -1.0);
  // Returns the lowest and highest z. The face must have points, since both iterators are
  // dereferenced unchecked.
  auto zs = [](const V::Face& f) {
    auto [lo, hi] = std::minmax_element(f.pts.begin(), f.pts.end(), [](auto& a, auto& b) { return a[2] < b[2]; });
    return std::pair{(*lo)[2], (*hi)[2]};
  };
  EXPECT_EQ(zs(faces[1]), (std::pair{-251.0, -1.0}));
  EXPECT_EQ(faces[1].hint->v, (V::Vec3{0.0, -1.0, 0.0}));  // the edge (0, 0) -> (2000, 0)

  faces.clear();
  auto raised = room_of(rect(0, 0, 1000, 1000));
  s._add_base_pad(faces, *raised, 1.5, Qt::gray);
  ASSERT_FALSE(faces.empty());
  EXPECT_EQ(faces[0].layer, 0);
  // The raise counts from -1, so the sides end at -1 + 1.5 = 0.5.
  EXPECT_EQ(zs(faces[1]), (std::pair{-1.0, 0.5}));

  // Lookups through the storey's rooms: a foundation of rect walls.
  T::set_storeys(p, 1);
  for (auto w : {T::wall(0, 0, 4000, 0), T::wall(4000, 0, 4000, 3000), T::wall(4000, 3000, 0, 3000),
                 T::wall(0, 3000, 0, 0)})
    p.walls().push_back(w);
  auto rooms = p.rooms(true);
  ASSERT_EQ(rooms.size(), 1u);
  V::_FloorView fv(p, 0);
  EXPECT_FALSE(V::on_pad(fv, 2000, 1500));
  // The room is no foundation yet, so the default depth of 100 applies and the hole floor lies at
  // -1 - 100 = -101.
  EXPECT_EQ(V::pad_depth_at(fv, 2000, 1500), 100.0);
  EXPECT_EQ(V::hole_floor_z(fv, 2000, 1500), -101.0);
  // fv was made before this change and must still see it. The depth 10 is raised to 20, which puts
  // the hole floor at -1 - 20 = -21.
  p.set_room_prop(*rooms[0], {.type = Value("地基"), .solid_h = Value(10)});
  EXPECT_TRUE(V::on_pad(fv, 2000, 1500));
  EXPECT_EQ(V::hole_floor_z(fv, 2000, 1500), -21.0);
}

TEST(CeilingPrimitives, OrientationAndShapes) {
  std::vector<V::Face> f;
  V::_ceil_face(f, {{0, 0, 0}, {1, 0, 0}}, Qt::white);
  EXPECT_TRUE(f.empty());
  V::_ceil_down(f, rect(0, 0, 1000, 1000), 2800, Qt::white);
  ASSERT_EQ(f.size(), 1u);
  // The ring is reversed so that the face looks down: it begins with the last corner of rect, (0,
  // 1000).
  EXPECT_EQ(f[0].pts, (std::vector<V::Vec3>{{0, 1000, 2800}, {1000, 1000, 2800}, {1000, 0, 2800}, {0, 0, 2800}}));
  EXPECT_TRUE(f[0].ceil);
  EXPECT_EQ(f[0].layer, 2);
  f.clear();
  V::_ceil_wall(f, rect(0, 0, 1000, 1000), 2800, 3000, Qt::white);
  ASSERT_EQ(f.size(), 4u);
  // These hints point into the ring, opposite to those of a slab's outer sides: the edge along y =
  // 0 gets +y.
  EXPECT_EQ(f[0].hint->v, (V::Vec3{0, 1, 0}));
  EXPECT_EQ(f[0].pts, (std::vector<V::Vec3>{{0, 0, 3000}, {1000, 0, 3000}, {1000, 0, 2800}, {0, 0, 2800}}));
  f.clear();
  // A wall only 0.5 high is skipped. The ring below it gives nothing either, because 4 outer
  // points cannot be paired with 5 inner ones.
  V::_ceil_wall(f, rect(0, 0, 1000, 1000), 2800, 2800.5, Qt::white);
  V::_ceil_ring(f, rect(0, 0, 10, 10), {{1, 1}, {9, 1}, {9, 9}, {5, 9}, {1, 9}}, 0, Qt::white);
  EXPECT_TRUE(f.empty());
  V::_ceil_slab(f, rect(0, 0, 1000, 1000), 2800, 2900, Qt::white);
  EXPECT_EQ(f.size(), 5u);

  const G::Ring sq = rect(0, 0, 4000, 4000);
  EXPECT_DOUBLE_EQ(V::_ceil_fit_radius(sq, {2000, 2000}, 700), 700);
  EXPECT_DOUBLE_EQ(V::_ceil_fit_radius(sq, {2000, 2000}, 200), 300);
  // The disc keeps 40 clear of the nearest wall: 500 - 40 = 460. The 200 asked for above was
  // raised to the minimum of 300.
  EXPECT_DOUBLE_EQ(V::_ceil_fit_radius(sq, {500, 500}, 700), 460);
  auto c = V::_circle({0, 0}, 100, 4);
  EXPECT_NEAR(c[1].y, 100, 1e-9);
  EXPECT_EQ(V::_circle({0, 0}, 100).size(), 56u);
}

TEST(Ceilings, KindsAndLevels) {
  M::Project p;
  V::Scene s(p);
  auto room = room_of(rect(0, 0, 3000, 2000));
  // Changes the one shared room and returns a fresh list, so an interior set later holds for the
  // calls after it. Here h is a height above the floor, not a drop from the top.
  auto build = [&](const char* key, double top, double h) {
    room->ceil = key;
    room->ceil_top = top;
    room->ceil_h = h;
    std::vector<V::Face> f;
    s._add_ceiling(f, *room);
    return f;
  };
  EXPECT_TRUE(build("", 3000, 2880).empty());
  EXPECT_TRUE(build("ceil_none", 3000, 2880).empty());
  auto flat = build("ceil_flat", 3000, 2880);
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_EQ(flat[0].pts[0][2], 3000.0);
  EXPECT_EQ(flat[1].pts[0][2], 2880.0);
  EXPECT_EQ(flat[1].hint->v, (V::Vec3{0, 0, -1}));
  // ceil_top 0 means 3000; a height out of range means 30 below the top.
  auto flat0 = build("ceil_flat", 0, 0);
  EXPECT_EQ(flat0[1].pts[0][2], 2970.0);
  EXPECT_EQ(build("ceil_flat", 3000, 150)[1].pts[0][2], 150.0);

  // Eight slats along x, each a bottom and four sides, from 2850 to 2955.
  auto slat = build("ceil_slat", 3000, 2850);
  // One structural face plus 8 x 5 slat faces.
  EXPECT_EQ(slat.size(), 41u);
  double zmax = 0;
  for (const auto& f : slat)
    for (const auto& pt : f.pts) zmax = std::max(zmax, pt[2]);
  EXPECT_EQ(zmax, 3000.0);  // the structural face
  EXPECT_EQ(slat[2].pts[0][2] == 2850.0 || slat[2].pts[0][2] == 2955.0, true);
  // Bars hung within 30 mm of the top stay under it.
  for (const char* key : {"ceil_slat", "ceil_grid"}) {
    // Slats are 105 tall (2850 to 2955), so hung at 2990 they would reach 3095 unless cut short at
    // the top.
    auto low = build(key, 3000, 2990);
    for (const auto& f : low)
      for (const auto& pt : f.pts) EXPECT_LE(pt[2], 3000.0) << key;
  }
  // Grid: the cross row sits 8 mm higher.
  auto grid = build("ceil_grid", 3000, 2820);
  double gmax = 0;
  // Starts at 1 because face 0 is the structural one at 3000 and would hide the highest point of
  // the bars.
  for (std::size_t i = 1; i < grid.size(); ++i)
    for (const auto& pt : grid[i].pts) gmax = std::max(gmax, pt[2]);
  EXPECT_EQ(gmax, 2938.0);
  // Round: a 500 mm room is too small for a disc.
  room->interior = rect(0, 0, 500, 500);
  EXPECT_EQ(build("ceil_round", 3000, 2800).size(), 1u);
  room->interior = rect(0, 0, 4000, 4000);
  auto round = build("ceil_round", 3000, 2800);
  // The 56 are the sides of the disc, one for each default segment of _circle.
  EXPECT_EQ(round.size(), 3u + 56u);
}

TEST(FloorPatterns, PiecesAndColours) {
  auto mat = [](const char* pattern, QColor c, const char* rug = nullptr) {
    Value m = {{"pattern", pattern}, {"base", {c.red(), c.green(), c.blue()}}};
    if (rug) m["rug"] = rug;
    return m;
  };
  const QColor wood(180, 140, 100);
  auto rows = V::_floor_pattern_faces(rect(0, 0, 3000, 1250), mat("wood", wood));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].second, wood.darker(113));
  EXPECT_EQ(rows[1].second, wood.lighter(112));
  // The third strip starts at 1200 on a floor that ends at 1250, so only 50 remain for it.
  EXPECT_EQ(G::polygon_bbox(rows[2].first).min_y, 1200.0);

  auto marble = V::_floor_pattern_faces(rect(0, 0, 2000, 1000), mat("marble", Qt::white));
  ASSERT_EQ(marble.size(), 3u);
  // Seams lie on multiples of 800 and begin 7 before them: 800 - 7 = 793 and 1600 - 7 = 1593. The
  // 1000 depth has room for just one.
  EXPECT_EQ(G::polygon_bbox(marble[0].first).min_x, 793.0);
  EXPECT_EQ(G::polygon_bbox(marble[1].first).min_x, 1593.0);
  EXPECT_EQ(G::polygon_bbox(marble[2].first).min_y, 793.0);
  EXPECT_TRUE(V::_floor_pattern_faces(rect(0, 0, 500, 5000), mat("tile", Qt::white)).size() == 8u);

  auto rug = V::_floor_pattern_faces(rect(0, 0, 1000, 1000), mat("rug", QColor(185, 169, 154)));
  ASSERT_GE(rug.size(), 5u);
  EXPECT_EQ(rug[0].second, QColor(178, 163, 148));
  EXPECT_EQ(rug[1].second, QColor(185, 169, 154));
  // A large carpet-tile floor stops at 600 pieces: no room is left for seams.
  auto big = V::_floor_pattern_faces(rect(0, 0, 20000, 20000), mat("rug", Qt::gray, "tile"));
  EXPECT_EQ(big.size(), 600u);

  auto grass = V::_floor_pattern_faces(rect(0, 0, 20000, 20000), mat("grass", QColor(126, 155, 84)));
  EXPECT_LE(grass.size(), 4000u);
  // The lighter and darker greens match 1.3 and 0.76 times the base, cut down to whole numbers:
  // 126 gives 163 and 95.
  for (const auto& [pts, col] : grass)
    EXPECT_TRUE(col == QColor(163, 201, 109) || col == QColor(95, 117, 63) || col == QColor(126, 155, 84));
  // A second run must match piece for piece, or the grass would shift with each rebuild.
  EXPECT_EQ(grass, V::_floor_pattern_faces(rect(0, 0, 20000, 20000), mat("grass", QColor(126, 155, 84))));

  // A pattern without pieces and an unknown name both give an empty list, not an error.
  for (const char* none : {"mono", "carpet", "road", "nope"})
    EXPECT_TRUE(V::_floor_pattern_faces(rect(0, 0, 2000, 2000), mat(none, Qt::white)).empty());
  EXPECT_TRUE(V::_floor_pattern_faces({{0, 0}, {1, 1}}, mat("wood", wood)).empty());
  // Seams of a huge floor from a file are capped.
  EXPECT_LE(V::_floor_pattern_faces(rect(0, 0, 1e9, 1000), mat("tile", Qt::white)).size(), 20000u);
}
