// Free-standing doors and windows, and a whole build with broken decor values.

#include "models/project.h"
#include "models/room.h"
#include "open_fixture.h"
#include "view3d/scene_state.h"

#include <gtest/gtest.h>

#include <limits>

namespace M = orvu::models;
namespace V = orvu::view3d;
namespace T = orvu::scenetest;
using orvu::Value;

namespace {

std::shared_ptr<M::FreePart> free_part(const std::string& part, double cx, double cy, std::optional<double> w = {}) {
  auto fp = std::make_shared<M::FreePart>();
  fp->part = part;
  fp->cx = cx;
  fp->cy = cy;
  if (w) fp->w = *w;
  return fp;
}

}  // namespace

TEST(FreeParts, SlabsByKind) {
  M::Project p;
  V::Scene s(p);
  std::vector<V::Face> f;
  s._add_free_parts(f);
  EXPECT_TRUE(f.empty());

  p.free_parts().push_back(free_part("lib_gen_door_single", 1000, 1000, 900.0));
  s._add_free_parts(f);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].pts, (std::vector<V::Vec3>{{1450, 1020, 0}, {550, 1020, 0}, {550, 1020, 2000}, {1450, 1020, 2000}}));
  EXPECT_EQ(f[0].hint, V::Hint::xy(-0.0, 1.0));
  EXPECT_EQ(f[1].pts, (std::vector<V::Vec3>{{550, 980, 0}, {1450, 980, 0}, {1450, 980, 2000}, {550, 980, 2000}}));
  EXPECT_EQ(f[2].pts[0], (V::Vec3{1450, 1020, 2000}));
  EXPECT_EQ(f[2].hint, V::Hint::xyz({0, 0, 1}));
  EXPECT_EQ(f[0].col, QColor(210, 200, 186));

  // Window on its sill and translucent; opening at its own height; an unknown key is the single door.
  struct Case {
    std::string part;
    double width, z0, z1;
    QColor col;
  };
  for (const Case& c : {Case{"window_open", 1200, 900, 2400, QColor(166, 205, 226, 110)},
                        {"opening_rect", 900, 0, 2200, QColor(180, 172, 160)},
                        {"no_such_part", 880, 0, 2000, QColor(210, 200, 186)}}) {
    p.free_parts() = {free_part(c.part, 0, 0)};
    f.clear();
    s._add_free_parts(f);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_DOUBLE_EQ(f[0].pts[0][0] - f[0].pts[1][0], c.width) << c.part;
    EXPECT_EQ(f[0].pts[0][2], c.z0) << c.part;
    EXPECT_EQ(f[0].pts[2][2], c.z1) << c.part;
    EXPECT_EQ(f[0].col, c.col) << c.part;
  }

  // On a raised room floor the slab stands on the base; a part with no finite centre is left out.
  T::wall_box(p, 0, 0, 4000, 3000);
  auto rooms = p.rooms(true);
  ASSERT_EQ(rooms.size(), 1u);
  p.set_room_prop(*rooms[0], {.base_h = Value(150)});
  p.free_parts() = {free_part("lib_gen_door_single", 2000, 1500),
                    free_part("lib_gen_door_single", std::numeric_limits<double>::quiet_NaN(), 0)};
  f.clear();
  s._add_free_parts(f);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].pts[0][2], 150.0);
  EXPECT_EQ(f[0].pts[2][2], 2150.0);
}

TEST(OpeningsInBuild, BrokenDecorValuesKeepTheScene) {
  // Values from a project file that give no number or colour: the catalogue's stand in, so the
  // trims come out where the catalogue's own values put them.
  auto trims_of = [](const Value& decor) {
    M::Project p;
    T::wall_box(p, 0, 0, 6000, 4000);
    auto win = std::make_shared<M::Opening>();
    win->kind = "window", win->s = 1000, win->width = 1200, win->bottom = 900, win->height = 1500;
    auto door = std::make_shared<M::Opening>();
    door->kind = "door", door->s = 3500, door->width = 900;
    p.walls()[0]->openings = {win, door};
    p.decor = decor;
    V::Scene s(p);
    s._build();
    std::vector<V::Face> out;
    for (const auto& f : s._faces)
      if (f.trim) out.push_back(f);
    return out;
  };
  const auto good = trims_of({{"curtain_valance", true}});
  const auto bad = trims_of({{"curtain_valance", true}, {"curtain_side", "三百"}, {"curtain_out", nullptr},
                             {"curtain_fold", "NaN"}, {"skirt_t", "厚"}, {"casing_w", Value::array()},
                             {"sill_c", 7}, {"curtain_valance_h", "x"}});
  ASSERT_GT(good.size(), 50u);
  ASSERT_EQ(bad.size(), good.size());
  for (std::size_t i = 0; i < good.size(); ++i) {
    EXPECT_EQ(bad[i].pts, good[i].pts) << i;
    // The sill's broken colour takes the catalogue default, not the plan style's.
    if (bad[i].col != good[i].col) EXPECT_EQ(bad[i].col, QColor("#CBC3B4")) << i;
  }
}
