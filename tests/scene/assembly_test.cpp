// The build driver, the storey view, the layer order, walls, corners and fences.

#include "data/structure.h"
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

G::Ring rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A closed box of four walls on the current storey, bodies inside the box's outline.
void box(M::Project& p, double x0, double y0, double x1, double y1) {
  for (auto w : {T::wall(x0, y0, x1, y0), T::wall(x1, y0, x1, y1), T::wall(x1, y1, x0, y1), T::wall(x0, y1, x0, y0)})
    p.walls().push_back(w);
}

std::shared_ptr<M::Room> room_of(const G::Ring& interior, double base_h = 0.0) {
  auto r = std::make_shared<M::Room>();
  r->polygon = r->interior = interior;
  r->base_h = base_h;
  return r;
}

}  // namespace

TEST(CleanPoly, WorkedRings) {
  struct Case {
    G::Ring in, out;
  };
  const Case cases[] = {
      {{{0, 0}, {100, 0}, {200, 0}, {200, 100}, {0, 100}}, {{0, 0}, {200, 0}, {200, 100}, {0, 100}}},
      {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {{100, 0}, {100, 100}, {0, 100}, {0, 0}}},
      {{{0, 0}, {100, 0}, {100, 0}, {100, 100}}, {{0, 0}, {100, 0}, {100, 100}}},
      {{{0, 0}, {100, 0}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(V::_clean_poly(c.in), c.out);
}

TEST(BuildDriver, ExtentGroundAndLifting) {
  // A lone item of 800 mm keeps the least extent; 802 mm is measured, then raised by the storey top.
  for (auto [size, ex] : {std::pair{800.0, 4000.0}, std::pair{802.0, 2850.0}}) {
    M::Project p;
    auto item = std::make_shared<M::FurnitureItem>();
    item->key = "no_such_key";
    item->w = size, item->d = size;
    p.furnitures().push_back(item);
    V::Scene s(p);
    s._build();
    EXPECT_DOUBLE_EQ(s._ex, ex) << size;
    EXPECT_EQ(s._ground_pts.size(), 4u);
  }

  M::Project p;
  T::set_storeys(p, 2);
  p.cur = 1;
  box(p, 0, 0, 6000, 4000);
  p.cur = 0;
  V::Scene s(p);
  s._build();
  ASSERT_GT(s._faces.size(), 1u);
  EXPECT_FALSE(s._faces[0].floor_ix);
  double zmin = 1e9;
  int slab_faces = 0;
  for (std::size_t i = 1; i < s._faces.size(); ++i) {
    const auto& f = s._faces[i];
    EXPECT_EQ(f.floor_ix, 1);
    for (const auto& pt : f.pts) zmin = std::min(zmin, pt[2]);
    slab_faces += f.slab;
  }
  EXPECT_DOUBLE_EQ(zmin, 3000.0 - 121.0);  // the slab under storey 1, lifted
  EXPECT_EQ(slab_faces, 6);
  EXPECT_TRUE(s._faces[1].slab);  // the slab comes first in its storey
  EXPECT_EQ(s._floor_zs, (std::vector<double>{0, 3000}));

  // A face with a sort height is lifted with its points; zh 0 stays 0.
  std::vector<V::Face> faces{T::flat(0, 0, 1, 10, Qt::red), T::flat(0, 0, 1, 10, Qt::red)};
  faces[0].zh = 2800.0;
  faces[1].zh = 0.0;
  s._lift_layer(faces, 0, 3000);
  EXPECT_EQ(*faces[0].zh, 5800.0);
  EXPECT_EQ(*faces[1].zh, 0.0);
  EXPECT_EQ(faces[1].pts[0][2], 3010.0);
}

TEST(BuildDriver, NonFiniteRecordsAreSkipped) {
  M::Project p;
  box(p, 0, 0, 4000, 3000);
  auto bad = T::wall(0, 0, 1000, 0);
  bad->height = NAN;
  p.walls().push_back(bad);
  V::Scene s(p);
  s._build();
  for (const auto& f : s._faces)
    for (const auto& pt : f.pts) EXPECT_TRUE(std::isfinite(pt[0]) && std::isfinite(pt[1]) && std::isfinite(pt[2]));
}

TEST(StoreyView, ReadsItsStoreyAndTheOneAbove) {
  M::Project p;
  T::set_storeys(p, 2);
  p.cur = 1;
  box(p, 0, 0, 4000, 3000);
  auto rooms = p.rooms(true);
  ASSERT_EQ(rooms.size(), 1u);
  p.set_room_prop(*rooms[0], {.base_h = Value(150)});
  p.cur = 0;
  V::_FloorView lower(p, 0), upper(p, 1), beyond(p, 5);
  EXPECT_TRUE(lower.walls().empty());
  EXPECT_EQ(upper.walls().size(), 4u);
  EXPECT_EQ(beyond.walls().size(), 4u);
  EXPECT_EQ(beyond.index, 5);
  EXPECT_EQ(p.cur, 0);
  EXPECT_EQ(lower.stair_h(), 3000.0);
  EXPECT_EQ(upper.stair_h(), 0.0);
  EXPECT_EQ(beyond.stair_h(), 0.0);
  EXPECT_EQ(lower.base_z_above(2000, 1500), 150.0);
  EXPECT_EQ(lower.base_z_above(9000, 1500), 0.0);
  EXPECT_EQ(upper.base_z_above(2000, 1500), 0.0);
  EXPECT_EQ(upper.floor_z(), 3000.0);
}

TEST(WallSides, ProbesAndBases) {
  M::Project p;
  V::Scene s(p);
  auto w = T::wall(0, 0, 4000, 0, 240);
  auto below = room_of(rect(1900, 300, 2100, 500), 150);  // holds (2000, 390)
  auto above = room_of(rect(1900, -500, 2100, -300), 450);
  EXPECT_EQ(s._wall_sides(*w, {below}), (V::Sides{1}));
  EXPECT_EQ(s._room_side_at(*w, 2000, {below}), 1);
  const V::Rooms only_below{below};
  EXPECT_EQ(s._side_room(*w, 2000, &only_below, -1), nullptr);
  EXPECT_EQ(s._side_room(*w, 2000, &only_below, 1), below);
  EXPECT_EQ(s._wall_sides(*w, {above}), (V::Sides{-1}));
  EXPECT_EQ(s._room_side_at(*w, 2000, {}, 7), 7);
  const V::Rooms both{below, above};
  EXPECT_EQ(s._wall_sides(*w, both), (V::Sides{1, -1}));
  EXPECT_EQ(s._wall_base_z(*w, &both), 450.0);
  EXPECT_EQ(s._side_base_z(*w, &both, 1), 150.0);
  const V::Sides one{1};
  EXPECT_EQ(s._wall_base_z(*w, &both, &one), 150.0);
  auto sunk = room_of(rect(1900, 300, 2100, 500), -200);
  const V::Rooms sr{sunk};
  EXPECT_EQ(s._wall_base_z(*w, &sr), 0.0);
  auto tiny = T::wall(0, 0, 0.5, 0);
  EXPECT_EQ(s._wall_sides(*tiny, both), (V::Sides{1}));
}

// The indexed probe answers what a scan of the list answers: the first room
// in list order, also when rooms overlap or one has no finite outline.
TEST(WallSides, IndexedProbeKeepsTheFirstRoomInListOrder) {
  M::Project p;
  V::Scene s(p);
  auto w = T::wall(0, 0, 4000, 0, 240);
  auto big = room_of(rect(-5000, 100, 9000, 8000), 100);
  auto small = room_of(rect(1900, 300, 2100, 500), 300);
  auto far = room_of(rect(50000, 50000, 52000, 52000), 500);
  auto broken = room_of(rect(1900, 300, 2100, 500), 700);
  broken->interior[0].x = NAN;
  for (const V::Rooms& list : {V::Rooms{far, big, small}, V::Rooms{far, small, big}, V::Rooms{broken, far, small}}) {
    const auto scan = s._side_room(*w, 2000, &list, 1);
    s._index_rooms(&list);
    EXPECT_EQ(s._side_room(*w, 2000, &list, 1), scan);
    EXPECT_EQ(s._side_room(*w, 2000, &list, -1), nullptr);
    EXPECT_EQ(s._wall_sides(*w, list), (V::Sides{1}));
    const V::Rooms other{big};  // another list is scanned, never answered from the index
    EXPECT_EQ(s._side_room(*w, 2000, &other, 1), big);
    s._index_rooms(nullptr);
  }
}

TEST(WallColumn, PiecesAroundOpenings) {
  M::Project p;
  p.decor = {{"enabled", false}};  // no bands or trims: the wall body alone
  V::Scene s(p);
  auto w = T::wall(0, 0, 4000, 0, 200);
  std::vector<V::Face> f;
  s._add_wall_column(f, *w, Qt::gray);
  // One piece: side +1, side -1 (outside: no room there), two caps, top.
  ASSERT_EQ(f.size(), 5u);
  EXPECT_FALSE(f[0].exterior);
  EXPECT_TRUE(f[1].exterior);
  EXPECT_TRUE(f[0].hint->plan);
  EXPECT_EQ(f[0].wall, w->uid);
  EXPECT_EQ(f[4].hint->v, (V::Vec3{0, 0, 1}));
  EXPECT_EQ(f[1].pts[0], (V::Vec3{4000, -200, 0}));

  auto door = std::make_shared<M::Opening>();
  door->kind = "door", door->s = 1000, door->width = 900, door->height = 0;
  auto win = std::make_shared<M::Opening>();
  win->kind = "window", win->s = 2500, win->width = 1000, win->bottom = 900, win->height = 5000;
  w->openings = {win, door};
  f.clear();
  s._add_wall_column(f, *w, Qt::gray);
  // Before the door, its lintel, between, the sill wall and lintel of the window, its two panes, after.
  int panes = 0;
  std::vector<double> tops;
  for (const auto& face : f) {
    if (face.col.alpha() == 96) ++panes;
    if (face.hint && !face.hint->plan) tops.push_back(face.pts[0][2]);
  }
  EXPECT_EQ(panes, 2);
  // The window head is cut at the wall top, so it has no lintel at all.
  // The door's open leaf adds its four faces.
  EXPECT_EQ(f.size(), 5u * 5u + 2u + 4u);
  EXPECT_NE(std::find(tops.begin(), tops.end(), 3000.0), tops.end());
  EXPECT_NE(std::find(tops.begin(), tops.end(), 900.0), tops.end());

  // An arc wall is cut into chords of at most 300 mm, end caps on the first and last.
  auto arc = T::wall(0, 0, 2000, 0);
  arc->arc = 300;
  f.clear();
  s._add_wall_column(f, *arc, Qt::gray);
  const int chords = int(std::ceil(arc->length() / 300.0));
  EXPECT_EQ(int(f.size()), chords * 3 + 4);

  // No height at either end and no fence: nothing.
  auto flat = T::wall(0, 0, 1000, 0);
  flat->height = 0;
  f.clear();
  s._add_wall_column(f, *flat, Qt::gray);
  EXPECT_TRUE(f.empty());
}

TEST(CornerPatch, WorkedWedges) {
  M::Project p;
  V::Scene s(p);
  const G::Ring tri{{0, 0}, {120, 0}, {120, 120}};
  std::vector<V::Face> f;
  s._add_corner_patch(f, tri, {0, 1}, Qt::gray, 2800, "w1");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].pts, (std::vector<V::Vec3>{{120, 120, 0}, {120, 0, 0}, {120, 0, 2800}, {120, 120, 2800}}));
  EXPECT_EQ(f[0].hint, V::Hint::xy(1, 0));
  EXPECT_EQ(f[1].pts, (std::vector<V::Vec3>{{0, 0, 2800}, {120, 120, 2800}, {120, 0, 2800}}));
  EXPECT_EQ(f[1].wall, "w1");
  f.clear();
  s._add_corner_patch(f, tri, {0, -1}, Qt::gray, 2800, "w1", nullptr, 450);
  EXPECT_EQ(f[0].pts[0], (V::Vec3{120, 0, 450}));
  EXPECT_EQ(f[1].pts[0][2], 2800.0);
  f.clear();
  s._add_corner_patch(f, tri, {1, 0}, Qt::gray, 2800, "w1");
  EXPECT_EQ(f[0].pts[0], (V::Vec3{120, 120, 0}));  // a tie takes C first

  auto ramp = T::wall(0, 0, 4000, 0);
  ramp->height = 2800, ramp->h2 = 3600;
  f.clear();
  s._add_corner_patch(f, {{2000, -120}, {4100, 50}, {-100, 0}}, {1, 0}, Qt::gray, 2800, "r", ramp.get());
  EXPECT_EQ(f[0].pts[2][2], 2800.0);  // S = (-100, 0), clamped to the start
  EXPECT_EQ(f[0].pts[3][2], 3600.0);  // F = (4100, 50), clamped to the end
  EXPECT_EQ(f[1].pts[0][2], 3200.0);
  f.clear();
  s._add_corner_patch(f, {{0, 0}, {120, 0}, {120, 0.5}}, {0, 1}, Qt::gray, 2800, "w1");
  EXPECT_TRUE(f.empty());
}

TEST(StoreyLayer, OrderFloorsAndFences) {
  M::Project p;
  box(p, 0, 0, 4000, 3000);
  auto rooms = p.rooms(true);
  ASSERT_EQ(rooms.size(), 1u);
  p.set_room_prop(*rooms[0], {.ceil = Value("ceil_flat"), .base_h = Value(1.5)});
  auto fence = T::wall(0, 5000, 3000, 5000);
  fence->fence = "no_such_fence";
  p.walls().push_back(fence);
  V::Scene s(p);
  s._build();
  const auto& f = s._faces;
  // Base pad (top layer 0), then the floor at 1.5 (layer 1), walls, the fence column, ceilings last.
  auto first_layer1 = std::find_if(f.begin(), f.end(), [](const V::Face& x) { return x.layer == 1 && !x.hint; });
  ASSERT_NE(first_layer1, f.end());
  EXPECT_EQ(first_layer1->pts[0][2], 1.5);
  EXPECT_EQ(f[1].layer, 0);
  EXPECT_TRUE(f.back().ceil);
  const QColor pillar = QColor(QString::fromStdString(orvu::data::structpart("no_such_fence")["color"].get<std::string>()));
  EXPECT_TRUE(std::any_of(f.begin(), f.end(), [&](const V::Face& x) { return x.wall == fence->uid && x.col == pillar; }));
  // Every wall face sits above the raised floor's base or at the storey floor.
  int ceil_faces = int(std::count_if(f.begin(), f.end(), [](const V::Face& x) { return x.ceil; }));
  EXPECT_EQ(ceil_faces, 2);
}

namespace {

// Level floor, ceiling and slab faces (by their marks) of a built scene that
// cover the plan point (x, y) strictly between the heights z0 and z1.
int covers(const std::vector<V::Face>& faces, double x, double y, double z0, double z1) {
  int n = 0;
  for (const V::Face& f : faces) {
    if (!(f.draw_layer() <= 1 || f.ceil || f.slab) || f.pts.size() < 3) continue;
    const double z = f.pts[0][2];
    if (!(z > z0 && z < z1)) continue;
    if (!std::all_of(f.pts.begin(), f.pts.end(), [&](const V::Vec3& q) { return std::abs(q[2] - z) < 1e-6; }))
      continue;
    bool in = false;
    for (std::size_t i = 0, j = f.pts.size() - 1; i < f.pts.size(); j = i++) {
      const auto &a = f.pts[i], &b = f.pts[j];
      if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
    }
    n += in;
  }
  return n;
}

}  // namespace

// A stair on the ground storey opens a well through its room's ceiling, the
// slab and the floor above (plain and tiled), while both floors stay whole
// round the well.
TEST(Build, StairwellOpensCeilingSlabAndFloorAbove) {
  for (const char* mat : {"", "tile_white"}) {
    SCOPED_TRACE(mat);
    M::Project p;
    T::set_storeys(p, 2);
    for (int s = 0; s < 2; ++s) {
      p.cur = s;
      box(p, 0, 0, 6000, 5000);
      auto rooms = p.rooms(true);
      ASSERT_EQ(rooms.size(), 1u);
      if (*mat) p.set_room_prop(*rooms[0], {.mat = Value(mat), .ceil = Value("ceil_flat")});
      else p.set_room_prop(*rooms[0], {.ceil = Value("ceil_flat")});
    }
    p.cur = 0;
    auto stair = std::make_shared<M::FurnitureItem>();
    stair->key = "stair";
    stair->cx = 4000;
    stair->cy = 2600;
    p.furnitures().push_back(stair);  // 1200 x 4200: x 3400 .. 4600, y 500 .. 4700
    V::Scene s(p);
    s._build();
    const double top = p.floor_z(1);
    // Inside the well: nothing between the stair's foot and a head's height above.
    for (const auto& [x, y] : {std::pair{3500.0, 600.0}, {4000.0, 2600.0}, {4500.0, 4600.0}})
      EXPECT_EQ(covers(s._faces, x, y, 100.0, top + 500.0), 0) << x << ", " << y;
    // Beside it: the ceiling, the slab's top and bottom, the floor above.
    for (const auto& [x, y] : {std::pair{3300.0, 2600.0}, {4700.0, 600.0}, {4000.0, 4750.0}, {1000.0, 1000.0}})
      EXPECT_GE(covers(s._faces, x, y, 100.0, top + 500.0), 3) << x << ", " << y;
  }
}
