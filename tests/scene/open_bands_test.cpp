// Wall bands, wall boxes and the trims of openings.

#include "geom/vec.h"
#include "models/project.h"
#include "models/room.h"
#include "open_fixture.h"
#include "view3d/scene_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace V = orvu::view3d;
namespace T = orvu::scenetest;
using orvu::Value;

namespace {

V::Band band(double z0, double z1, double t, const QColor& c) { return {z0, z1, t, c}; }

std::shared_ptr<M::Room> room_over(double x0, double y0, double x1, double y1) {
  auto r = std::make_shared<M::Room>();
  r->polygon = r->interior = G::Ring{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  return r;
}

double min_y(const V::Face& f) {
  double y = 1e300;
  for (const auto& p : f.pts) y = std::min(y, p[1]);
  return y;
}
double max_y(const V::Face& f) {
  double y = -1e300;
  for (const auto& p : f.pts) y = std::max(y, p[1]);
  return y;
}

}  // namespace

TEST(WallBands, ProfilesWainscotAndCornice) {
  M::Project p;
  V::Scene s(p);
  const QColor sk("#DDDBD6"), wc("#E7E3DB"), cc("#E7E5E0");
  struct Case {
    Value over;
    V::Bands bottom, top;
  };
  const Case cases[] = {
      {{{"skirt_style", "step"}}, {band(0, 52, 14 * 1.4, sk), band(52, 100, 14 * 0.8, sk)}, {}},
      {{{"skirt_style", "round"}}, {band(0, 70, 14 * 1.1, sk), band(70, 100, 14 * 0.5, sk)}, {}},
      {{{"skirt_style", ""}}, {band(0, 100, 14, sk)}, {}},
      {{{"skirt_style", "ogee"}}, {band(0, 100, 14, sk)}, {}},
      {{{"skirt_h", 1.0}, {"wainscot_h", 30}}, {band(1, 30, 10, wc)}, {}},
      {{{"skirt_h", 0}, {"wainscot_h", 20}}, {}, {}},
      {{{"wainscot_h", 120}}, {band(0, 100, 14, sk)}, {}},
      {{{"wainscot_h", 900}}, {band(0, 100, 14, sk), band(100, 900, 10, wc)}, {}},
      {{{"skirt_h", 0}, {"cornice_h", 80}}, {}, {band(2720, 2800, 10, cc)}},
      {{{"skirt_h", 0}, {"cornice_h", 2700}}, {}, {}},
      {{{"skirt_h", 0}, {"cornice_h", 1.0}}, {}, {}},
      // Values that give no number or colour take the catalogue's.
      {{{"skirt_h", "高"}, {"skirt_t", nullptr}, {"skirt_c", "not a colour"}}, {band(0, 100, 14, sk)}, {}},
      {{{"skirt_h", std::numeric_limits<double>::infinity()}, {"skirt_t", "16"}}, {band(0, 100, 16, sk)}, {}},
  };
  for (const Case& c : cases) {
    auto [bottom, top] = s._wall_bands(2800, T::decor(c.over));
    EXPECT_EQ(bottom, c.bottom) << c.over.dump();
    EXPECT_EQ(top, c.top) << c.over.dump();
  }
  // A skirting taller than the wall is cut at its top; the empty upper band draws nothing.
  auto [bottom, top] = s._wall_bands(2800, T::decor({{"skirt_h", 6000}, {"skirt_style", "step"}}));
  ASSERT_EQ(bottom.size(), 2u);
  EXPECT_EQ(bottom[0].z1, 2800.0);
  std::vector<V::Face> f;
  auto w = T::wall(0, 0, 4000, 0);
  s._band_slab(f, *w, 0, 4000, bottom[1].z0, bottom[1].z1, bottom[1].t, sk, true, "w", 2800, 1, 200);
  EXPECT_TRUE(f.empty());
}

TEST(WallBands, SlabsChordsSidesAndGuards) {
  M::Project p;
  V::Scene s(p);
  auto w = T::wall(0, 0, 5000, 0, 200);  // normal (0, 1): offset o is y
  std::vector<V::Face> f;
  s._band_slab(f, *w, 0, 5000, 0, 100, 0.5, Qt::white, true, "w", 2800, 1, 200);
  EXPECT_TRUE(f.empty());
  s._band_slab(f, *w, 0, 5000, 0, 100, 0.6, Qt::white, true, "w", 2800, 1, 200);
  EXPECT_EQ(f.size(), 4u);  // one box: room, top, both ends

  // Side -1: the band fills -214 .. -200, every face's corners reversed.
  f.clear();
  s._band_slab(f, *w, 1000, 2000, 0, 100, 14, Qt::white, false, "w", 0, -1, 200);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].pts, (std::vector<V::Vec3>{{1000, -214, 100}, {2000, -214, 100}, {2000, -214, 0}, {1000, -214, 0}}));
  EXPECT_EQ(f[0].hint, V::Hint::xy(-0.0, -1.0));
  EXPECT_FALSE(f[0].zh);
  EXPECT_TRUE(f[0].trim);
  EXPECT_EQ(f[0].wall, "w");

  // An arc stretch of 1000 mm gives four chords; only the first and last get ends.
  auto arc = T::wall(0, 0, 4000, 0);
  arc->arc = 500;
  f.clear();
  s._band_slab(f, *arc, 0, 1000, 0, 100, 14, Qt::white, true, "w", 2800, 1, 200);
  EXPECT_EQ(f.size(), 4u * 2u + 2u);
  EXPECT_EQ(f[2].hint, V::Hint::xy(-arc->dir(125).x, -arc->dir(125).y));  // s0 end of the first chord
  EXPECT_NEAR(G::dist({f[0].pts[0][0], f[0].pts[0][1]}, {f[0].pts[1][0], f[0].pts[1][1]}), 250.0, 1.0);

  // Boxes: one face by default, six in the fixed order with all names, none below 0.5 mm.
  f.clear();
  s._wall_box(f, *w, 0, 100, 0, 50, 0, 100, Qt::white, "w");
  EXPECT_EQ(f.size(), 1u);
  f.clear();
  s._wall_box(f, *w, 0, 100, 0, 50, 0, 100, Qt::white, "w", 0x3F, 2800);
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(f[0].pts[0], (V::Vec3{0, 50, 0}));    // room: D0
  EXPECT_EQ(f[1].pts[0], (V::Vec3{100, 0, 0}));   // wall: B0
  EXPECT_EQ(f[2].pts[0], (V::Vec3{0, 0, 100}));   // top: A1
  EXPECT_EQ(f[3].pts[2], (V::Vec3{100, 0, 0}));   // bottom: D0, C0, B0
  EXPECT_EQ(f[4].hint, V::Hint::xy(-1, -0.0));
  EXPECT_EQ(f[5].hint, V::Hint::xy(1, 0));
  EXPECT_EQ(f[5].zh, 2800.0);
  f.clear();
  for (auto [l, d, h] : {std::tuple{0.4, 50.0, 100.0}, {100.0, 0.4, 100.0}, {100.0, 50.0, 0.4},
                         {std::nan(""), 50.0, 100.0}, {1e308 * 10, 50.0, 100.0}})
    s._wall_box(f, *w, 0, l, 0, d, 0, h, Qt::white, "w", 0x3F);
  EXPECT_TRUE(f.empty());
}

class OpeningTrims : public ::testing::Test {
 protected:
  M::Project p;
  V::Scene s{p};
  std::shared_ptr<M::Wall> w = T::wall(0, 0, 6000, 0, 200);
  M::Opening op;
  std::vector<V::Face> f;
  V::Rooms above{room_over(0, 0, 6000, 3000)}, below{room_over(0, -3000, 6000, -200)};

  void SetUp() override { p.decor = {{"curtain", false}}; }
  void trim(const std::string& kind, double a, double b, double top = 2100, double bot = 900, double zoff = 0,
            const V::Rooms* rooms = nullptr) {
    f.clear();
    s._add_opening_trim(f, *w, op, a, b, top, kind, 2800, bot, rooms, zoff);
  }
};

TEST_F(OpeningTrims, LiningsCasingsAndSill) {
  trim("window", 1000, 1900);
  ASSERT_EQ(f.size(), 3u + 12u + 5u);
  // Linings across the wall depth, seen from inside the opening.
  EXPECT_EQ(f[0].pts[0][0], 1022.0);
  EXPECT_EQ(f[1].pts[0][0], 1878.0);
  EXPECT_EQ(f[2].pts[0][2], 2078.0);
  // Casing stiles 930..1022 and 1878..1970, the head 930..1970 up to z1 + 70.
  EXPECT_EQ(f[3].pts[0], (V::Vec3{930, 18, 900}));
  EXPECT_EQ(f[3].pts[1], (V::Vec3{1022, 18, 900}));
  EXPECT_EQ(f[5].pts[0][0], 1878.0);
  EXPECT_EQ(f[5].pts[1][0], 1970.0);
  EXPECT_EQ(f[7].pts[0], (V::Vec3{930, 18, 2100}));
  EXPECT_EQ(f[7].pts[2], (V::Vec3{1970, 18, 2170}));
  EXPECT_EQ(min_y(f[9]), -218.0);  // the other face's casing
  for (const auto& face : f) {
    EXPECT_TRUE(face.trim);
    EXPECT_EQ(face.zh, 2800.0);
    EXPECT_EQ(face.wall, w->uid);
  }
  // The sill: no room either side gives the normal's side, -t .. 45, top at the window's bottom.
  const V::Face& sill = f[15];
  EXPECT_EQ(sill.pts[0][1], 45.0);
  EXPECT_EQ(sill.pts[0][2], 870.0);
  EXPECT_EQ(sill.pts[0][0], 940.0);
  EXPECT_EQ(min_y(f[16]), -200.0);
  // The room on the other side: -t - 45 .. 0.
  trim("window", 1000, 1900, 2100, 900, 0, &below);
  EXPECT_EQ(min_y(f[15]), -245.0);
  EXPECT_EQ(max_y(f[15]), -245.0);
  trim("window", 1000, 1900, 2100, 900, 0, &above);
  EXPECT_EQ(f[15].pts[0][1], 45.0);
  // A sill below a window 10 mm up runs from the floor.
  trim("window", 1000, 1900, 2100, 10);
  EXPECT_EQ(f[15].pts[0][2], 0.0);
}

TEST_F(OpeningTrims, ClampsSizeTestAndSwitches) {
  // Too narrow, too low, or squeezed to 1 mm: nothing.
  for (auto [a, b, top, bot] : {std::tuple{1000.0, 1100.0, 2100.0, 900.0}, {1000.0, 1900.0, 1010.0, 900.0},
                                {7000.0, 6500.0, 2100.0, 900.0}}) {
    trim("window", a, b, top, bot);
    EXPECT_TRUE(f.empty()) << a;
  }
  // Clamped to the wall: the start lining at 0, the end lining at L; head capped at H.
  trim("opening", -500, 7000, 5000, 0);
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(f[0].pts[0][0], 22.0);
  EXPECT_EQ(f[1].pts[0][0], 5978.0);
  EXPECT_EQ(f[2].pts[0][2], 2778.0);
  // A door starts at its own bottom and ignores `bot`; its casing stops at the wall's end.
  trim("door", 5500, 6000, 2100, 900, 300);
  EXPECT_EQ(f[3].pts[0][2], 300.0);
  EXPECT_EQ(f[5].pts[1][0], 6000.0);
  EXPECT_EQ(f.size(), 15u);  // no sill on a door
  // Linings are at most a third of the width.
  p.decor["lining_t"] = 50;
  trim("opening", 1000, 1120);
  EXPECT_EQ(f[0].pts[0][0], 1040.0);
  // Casings off: a window keeps its sill, a door gets nothing.
  p.decor = {{"casing", false}, {"curtain", false}};
  trim("window", 1000, 1900);
  EXPECT_EQ(f.size(), 5u);
  trim("door", 1000, 1900);
  EXPECT_TRUE(f.empty());
  // With the curtain on, the window's curtain follows the sill.
  p.decor = Value::object();
  trim("window", 1000, 1900);
  EXPECT_GT(f.size(), 20u);
}
