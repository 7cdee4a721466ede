// 3D lamps: the kernel's faces and normals, the primitives' points, the faces
// of every catalogue lamp lit and unlit, the entry's defaults, and lamps in a storey.

#include "base/errors.h"
#include "base/num.h"
#include "data/lamps.h"
#include "lamp3d/kinds.h"
#include "lamp3d/lamp3d.h"
#include "models/project.h"
#include "view3d/scene_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>

namespace L = orvu::lamp3d;
namespace D = orvu::data;
namespace M = orvu::models;
namespace V = orvu::view3d;
using L::Vec3;
using orvu::Value;

namespace {

const QColor RED(255, 0, 0);

// Order matters here: points are matched index by index, so a face that starts at another corner
// or is wound the other way fails even if its outline is the same. The size check is an ASSERT,
// which returns from this helper only; it keeps the indexing in range, but the calling test
// carries on.
void expect_pts(const V::Face& f, const std::vector<Vec3>& want, double tol = 1e-9) {
  ASSERT_EQ(f.pts.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(f.pts[i][c], want[i][c], tol) << "point " << i << " axis " << c;
}

// Counts the faces in [from, to) whose emission is not zero. `to` is clamped to the list, so the
// default of SIZE_MAX means up to the end.
std::size_t emissive(const L::Faces& fs, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  std::size_t n = 0;
  for (std::size_t i = from; i < std::min(to, fs.size()); ++i) n += fs[i].emis != 0.0;
  return n;
}

// Lowest and highest z over the points of faces [from, to). Unlike emissive, `to` is not clamped,
// so it must not exceed fs.size(); an empty range gives back the start values {1e300, -1e300}.
std::pair<double, double> z_range(const L::Faces& fs, std::size_t from, std::size_t to) {
  double lo = 1e300, hi = -1e300;
  for (std::size_t i = from; i < to; ++i)
    for (const Vec3& p : fs[i].pts) lo = std::min(lo, p[2]), hi = std::max(hi, p[2]);
  return {lo, hi};
}

// Fills in a Lamp by hand and so goes round L::build with its defaults. That is how a zero width,
// or a hang of exactly 1.0, can be handed straight to one kind's builder.
L::Lamp lamp(double w, double d, double h, double hg = 0.0, double ke = 0.6) {
  L::Lamp k;
  k.w = w, k.d = d, k.h = h, k.hg = hg, k.ke = ke;
  k.body = QColor(1, 2, 3), k.acc = QColor(4, 5, 6), k.glow = QColor(7, 8, 9);
  return k;
}

}  // namespace

TEST(LampKernel, NormalsFacesAndColours) {
  // Counter-clockwise seen from above, so the normal points up; the same points reversed give the
  // opposite one.
  const std::vector<Vec3> sq{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  EXPECT_EQ(L::_face_normal(sq), (Vec3{0.0, 0.0, 1.0}));
  const std::vector<Vec3> rev(sq.rbegin(), sq.rend());
  EXPECT_EQ(L::_face_normal(rev), (Vec3{0.0, 0.0, -1.0}));
  // Points on one line span no plane, so the result is empty, not a zero vector.
  EXPECT_FALSE(L::_face_normal({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));

  L::Faces fs;
  // Two points make no polygon and are dropped, which is why five _poly calls leave four faces.
  L::_poly(fs, {{0, 0, 0}, {1, 0, 0}}, RED);
  EXPECT_TRUE(fs.empty());
  // The optional direction says which way the face should look. The square's own normal is +z, so
  // a wish for -z reverses its points, a wish for +z keeps them, and without a wish the order
  // stays as given.
  L::_poly(fs, sq, RED, Vec3{0, 0, -1});
  L::_poly(fs, sq, RED, Vec3{0, 0, 1}, 0.62);
  L::_poly(fs, sq, RED);
  // A collinear face has no normal to hold against the wish, yet it is still added.
  L::_poly(fs, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, RED, Vec3{0, 0, -1});
  ASSERT_EQ(fs.size(), 4u);
  EXPECT_EQ(fs[0].pts, rev);
  EXPECT_EQ(fs[1].pts, sq);
  EXPECT_EQ(fs[2].pts, sq);
  EXPECT_EQ(fs[3].pts[1], (Vec3{1, 0, 0}));
  EXPECT_EQ(fs[0].emis, 0.0);
  EXPECT_EQ(fs[1].emis, 0.62);
  for (const auto& f : fs) EXPECT_EQ(f.layer, 2);

  // The last argument darkens: 0.1 leaves 0.9 of each channel, with the fraction cut off. #F5F3EE
  // is 245, 243, 238, which gives 220.5, 218.7, 214.2 and so 220, 218, 214.
  EXPECT_EQ(L::_col(Value{{"c", "#F5F3EE"}}, "c", 0.1), QColor(220, 218, 214));
  // A missing colour falls back to #C9C3B8 before the darkening: 201, 195, 184 become 180, 175,
  // 165.
  EXPECT_EQ(L::_col(Value::object(), "c", 0.1), QColor(180, 175, 165));
  EXPECT_EQ(L::_col(Value{{"c", "#F5F3EE"}}, "c"), QColor("#F5F3EE"));
  EXPECT_EQ(L::_col(Value{{"c", ""}}, "c"), QColor("#C9C3B8"));

  // Angles are in degrees. The cosine of 90 degrees does not come out as exactly zero in floating
  // point, hence the tolerance on x.
  const auto [px, py] = L::_polar(100, 90);
  EXPECT_NEAR(px, 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(py, 100.0);
  // Centre (0, 0), then cosine 0 and sine 1, a quarter turn: local (10, 0) lands on (0, 10).
  EXPECT_EQ(L::_pt(0, 0, 0, 1, 10, 0), (L::Pt2{0, 10}));
}

TEST(LampPrimitives, RevolutionAndRings) {
  L::Faces fs;
  // The profile is a list of (radius, z) pairs turned about the vertical axis; each pair of
  // neighbours makes a band with one quad per segment, here four.
  L::_rev(fs, 0, 0, 1, 0, {{10, 0}, {10, 20}}, RED, 4);
  ASSERT_EQ(fs.size(), 4u);
  expect_pts(fs[0], {{10, 0, 0}, {0, 10, 0}, {0, 10, 20}, {10, 0, 20}}, 1e-12);
  // The direction of the profile decides which side a band shows. Rising z gives normals away from
  // the axis, falling z gives normals towards it. The first of four quads spans 0 to 90 degrees,
  // so its normal has about 0.71 on both x and y.
  const Vec3 out = *L::_face_normal(fs[0].pts);
  EXPECT_GT(out[0], 0.5);
  EXPECT_GT(out[1], 0.5);
  fs.clear();
  L::_rev(fs, 0, 0, 1, 0, {{10, 20}, {10, 0}}, RED, 4);
  const Vec3 in = *L::_face_normal(fs[0].pts);
  EXPECT_LT(in[0], -0.5);
  EXPECT_LT(in[1], -0.5);

  // A band starting on the axis keeps its four points, two of them coincident.
  fs.clear();
  L::_rev(fs, 5, 6, 1, 0, {{0, 0}, {50, 10}}, RED, 8);
  ASSERT_EQ(fs.size(), 8u);
  EXPECT_EQ(fs[0].pts.size(), 4u);
  EXPECT_EQ(fs[0].pts[0], (Vec3{5, 6, 0}));
  EXPECT_EQ(fs[0].pts[1], (Vec3{5, 6, 0}));

  // `bot` and `top` ask for end caps; `n` is the number of faces expected with six segments.
  struct Case {
    L::Profile prof;
    bool bot, top;
    std::size_t n;
  };
  // Pins the cut-offs from both sides. Radii of 0.3 and 0.39 yield no band, while 0.3 and 0.4
  // yield all six quads. A cap needs a radius above 1.0: at 1.0 both requested caps are left out,
  // at 1.01 one is added and the count becomes 7.
  for (const Case& c :
       {Case{{{0.3, 0}, {0.39, 5}}, false, false, 0}, Case{{{0.3, 0}, {0.4, 5}}, false, false, 6},
        Case{{{1.0, 0}, {1.0, 5}}, true, true, 6}, Case{{{1.01, 0}, {5, 5}}, true, false, 7},
        Case{{{5, 0}, {1.01, 5}}, false, true, 7}}) {
    fs.clear();
    L::_rev(fs, 0, 0, 1, 0, c.prof, RED, 6, c.bot, c.top);
    EXPECT_EQ(fs.size(), c.n) << c.prof[0].first << " " << c.prof[1].first;
  }
  // Caps face down and up.
  fs.clear();
  // Caps follow the six side quads, the bottom one at index 6 and the top one at 7.
  L::_rev(fs, 0, 0, 1, 0, {{5, 0}, {5, 5}}, RED, 6, true, true);
  EXPECT_LT((*L::_face_normal(fs[6].pts))[2], -0.99);
  EXPECT_GT((*L::_face_normal(fs[7].pts))[2], 0.99);

  fs.clear();
  // An inner radius up to 1.0 counts as no hole, so the ring becomes a single disc, with 32 points
  // by default. Just above 1.0 it is built as one face per segment, 12 in the second call. Without
  // a direction the ring faces down.
  L::_ann(fs, 0, 0, 1, 0, 7, 1.0, 20, RED);
  ASSERT_EQ(fs.size(), 1u);
  EXPECT_EQ(fs[0].pts.size(), 32u);
  EXPECT_LT((*L::_face_normal(fs[0].pts))[2], 0.0);
  fs.clear();
  L::_ann(fs, 0, 0, 1, 0, 7, 1.0001, 20, RED, {0, 0, 1}, 0.5, 12);
  ASSERT_EQ(fs.size(), 12u);
  for (const auto& f : fs) {
    EXPECT_GT((*L::_face_normal(f.pts))[2], 0.0);
    EXPECT_EQ(f.emis, 0.5);
    EXPECT_EQ(f.pts[0][2], 7.0);
  }
}

TEST(LampPrimitives, BoxesAndRods) {
  L::Faces fs;
  // A box has its four sides first, then the caps asked for; by default that is the top alone. The
  // centre is given in plan, and z runs from the base up.
  L::_bx(fs, 0, 0, 1, 0, 200, 100, 50, RED);
  ASSERT_EQ(fs.size(), 5u);
  expect_pts(fs[0], {{-100, -50, 0}, {100, -50, 0}, {100, -50, 50}, {-100, -50, 50}});
  expect_pts(fs[1], {{-100, 50, 0}, {100, 50, 0}, {100, 50, 50}, {-100, 50, 50}});
  expect_pts(fs[2], {{-100, -50, 0}, {-100, 50, 0}, {-100, 50, 50}, {-100, -50, 50}});
  expect_pts(fs[3], {{100, -50, 0}, {100, 50, 0}, {100, 50, 50}, {100, -50, 50}});
  expect_pts(fs[4], {{-100, -50, 50}, {100, -50, 50}, {100, 50, 50}, {-100, 50, 50}});
  fs.clear();
  // Swapping the caps keeps the count at five but puts the bottom at index 4, wound so that it
  // faces down.
  L::_bx(fs, 0, 0, 1, 0, 200, 100, 50, RED, {.bot = true, .top = false});
  ASSERT_EQ(fs.size(), 5u);
  expect_pts(fs[4], {{-100, -50, 0}, {-100, 50, 0}, {100, 50, 0}, {100, -50, 0}});

  fs.clear();
  // The 2 and the 3.0 are half sizes, so this rod is 4 wide and 6 high. The fifth face closes the
  // far end; the start stays open.
  L::_rod(fs, {0, 0, 0}, {100, 0, 0}, 2, RED, 3.0);
  ASSERT_EQ(fs.size(), 5u);
  expect_pts(fs[0], {{0, -2, -3}, {0, -2, 3}, {100, -2, 3}, {100, -2, -3}});
  expect_pts(fs[4], {{100, 2, -3}, {100, 2, 3}, {100, -2, 3}, {100, -2, -3}});
  fs.clear();
  // A vertical rod has no horizontal direction to take its sides from, so the expected points pin
  // the axes it uses instead. Without the second half size the section is square.
  L::_rod(fs, {0, 0, 0}, {0, 0, 100}, 2, RED);
  ASSERT_EQ(fs.size(), 5u);
  expect_pts(fs[0], {{-2, 2, 0}, {2, 2, 0}, {2, 2, 100}, {-2, 2, 100}});
  expect_pts(fs[2], {{2, -2, 0}, {-2, -2, 0}, {-2, -2, 100}, {2, -2, 100}});
  fs.clear();
  // With both ends in one place there is no direction to build along, so nothing is added.
  L::_rod(fs, {1, 2, 3}, {1, 2, 3}, 2, RED);
  EXPECT_TRUE(fs.empty());
}

// Every catalogue lamp, placed as the 3D objects place it: faces and glowing faces.
TEST(LampKinds, EveryCatalogueRowLitAndUnlit) {
  struct Case {
    const char* key;
    std::size_t faces, lit;
  };
  // The counts add up from the parts. lamp_pend_3, for example, has 31 + 5 faces for its own mount
  // and bar plus three small pendants of 108, which makes 360, and 79 glowing faces in each, which
  // makes 237.
  const Case cases[] = {
      {"lamp_ceil_round", 78, 57},   {"lamp_ceil_round_xl", 78, 57}, {"lamp_ceil_sq", 11, 6},
      {"lamp_ceil_panel", 11, 6},    {"lamp_ceil_flower", 96, 75},   {"lamp_pend_1", 108, 79},
      {"lamp_pend_dome", 108, 79},   {"lamp_pend_3", 360, 237},      {"lamp_pend_ring", 167, 60},
      {"lamp_pend_candle", 250, 97}, {"lamp_pend_bulb", 97, 55},     {"lamp_pend_lin", 27, 6},
      {"lamp_down_round", 25, 1},    {"lamp_down_sq", 11, 6},        {"lamp_spot_1", 62, 21},
      {"lamp_spot_track", 86, 57},   {"lamp_strip_led", 11, 6},      {"lamp_strip_cove", 11, 6},
      {"lamp_fan_3", 85, 23},        {"lamp_fan_4", 90, 23},         {"lamp_fan_flush", 56, 23},
      {"lamp_wall_up", 33, 23},      {"lamp_wall_down", 34, 24},     {"lamp_wall_mirror", 11, 6},
      {"lamp_wall_arm", 34, 24},     {"lamp_wall_step", 34, 24},     {"lamp_table_fab", 85, 50},
      {"lamp_table_metal", 85, 50},  {"lamp_table_arm", 46, 6},      {"lamp_table_ceramic", 85, 50},
      {"lamp_night_mini", 85, 50},   {"lamp_floor_1", 85, 50},       {"lamp_floor_arc", 88, 45},
      {"lamp_floor_tripod", 65, 50}, {"lamp_floor_read", 85, 50},
  };
  // A row added to the catalogue fails here until it has its counts in the table above.
  ASSERT_EQ(std::size(cases), D::LAMPS().size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Value& sp = D::LAMPS()[c.key];
    L::Faces lit, off;
    L::build(lit, sp, 1000, 2000, 0.3, 100);
    L::build(off, sp, 1000, 2000, 0.3, 100, false);
    EXPECT_EQ(lit.size(), c.faces);
    EXPECT_EQ(emissive(lit), c.lit);
    // Must be an ASSERT: the loop below reads `off` with the indices of `lit`.
    ASSERT_EQ(off.size(), c.faces);
    EXPECT_EQ(emissive(off), 0u);
    const double ke = sp["ke"].get<double>();
    for (std::size_t i = 0; i < lit.size(); ++i) {
      // Switching a lamp off may change colour and emission only, not the shape.
      EXPECT_EQ(off[i].pts, lit[i].pts);
      if (lit[i].emis == 0.0) continue;
      // A glowing face carries either the full "ke" of its row or 0.85 of it. The comparison is
      // exact, so the builder has to form the product in the same way.
      EXPECT_TRUE(lit[i].emis == ke || lit[i].emis == 0.85 * ke) << i;
      EXPECT_EQ(lit[i].col, QColor(QString::fromStdString(sp["glow"].get<std::string>())));
      EXPECT_EQ(off[i].col, QColor("#CFCCC6"));
    }
  }
}

// w = 0 reaches the builders only directly (the entry substitutes 400).
TEST(LampKinds, ZeroWidthAndFixedParts) {
  struct Case {
    const char* kind;
    std::size_t faces;
  };
  // Parts scaled by the width vanish at zero, and the counts are what is left. Nothing of "table"
  // remains, while the others keep parts of fixed size.
  for (const Case& c : {Case{"wall_up", 11}, Case{"wall_down", 11}, Case{"mirror", 11}, Case{"wall_arm", 11},
                        Case{"table", 0}, Case{"table_arm", 11}, Case{"floor", 12}, Case{"floor_arc", 20},
                        Case{"floor_tripod", 15}}) {
    L::Faces fs;
    L::_KINDS().at(c.kind)(fs, lamp(0, 300, 1500));
    EXPECT_EQ(fs.size(), c.faces) << c.kind;
  }
  ASSERT_EQ(L::_KINDS().size(), 25u);
  // Hang changes nothing on flush ceiling lamps and on tracks.
  for (const char* kind : {"round", "square", "panel", "flower", "track"}) {
    L::Faces a, b;
    L::_KINDS().at(kind)(a, lamp(600, 300, 180, 0));
    L::_KINDS().at(kind)(b, lamp(600, 300, 180, 500));
    ASSERT_EQ(a.size(), b.size()) << kind;
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].pts, b[i].pts) << kind;
  }
  // hg 1.0 is no hang; 1.01 is.
  for (const auto& [kind, extra] :
       {std::pair{"pendant", 29u}, {"bulb", 27u}, {"chandelier", 29u}, {"fan", 29u}}) {
    // The two lamps differ only in whether the hang passes 1.0, so the difference is the hanging
    // gear alone: for a pendant 10 faces of cord and 19 of canopy, 29 together. The sizes are
    // unsigned, so a `b` smaller than `a` wraps to a huge number and fails too.
    L::Faces a, b;
    L::_KINDS().at(kind)(a, lamp(400, 400, 400, 1.0));
    L::_KINDS().at(kind)(b, lamp(400, 400, 400, 1.01));
    EXPECT_EQ(b.size() - a.size(), extra) << kind;
  }
}

TEST(LampKinds, RingCanopyAndStrip) {
  // The catalogue ring (h 300, hang 500): canopy 14 mm tall, its top at h + hg, the ceiling.
  L::Faces fs;
  L::build(fs, D::LAMPS()["lamp_pend_ring"], 0, 0, 0, 0);
  // The canopy's 19 faces start at index 24. Its top is 300 + 500 = 800 and its underside 800 - 14
  // = 786.
  const auto [lo, hi] = z_range(fs, 24, 24 + 19);
  EXPECT_DOUBLE_EQ(hi, 800.0);
  EXPECT_DOUBLE_EQ(lo, 786.0);
  EXPECT_EQ(fs[24].pts[0][0], 50.0);
  // The LED strip: housing 3000 x 69 x 16.5 from 13.5, light band 3000 x 42 x 13.5.
  fs.clear();
  L::build(fs, D::LAMPS()["lamp_strip_led"], 0, 0, 0, 0);
  // Faces 0 to 4 are the housing and the light band starts at 5, so index 4 is the housing's top,
  // at 13.5 + 16.5 = 30, and index 9 is the band's top, where the housing begins.
  expect_pts(fs[4], {{-1500, -34.5, 30}, {1500, -34.5, 30}, {1500, 34.5, 30}, {-1500, 34.5, 30}});
  EXPECT_NEAR(fs[0].pts[0][2], 13.5, 1e-12);
  expect_pts(fs[9], {{-1500, -21, 13.5}, {1500, -21, 13.5}, {1500, 21, 13.5}, {-1500, 21, 13.5}}, 1e-9);
}

// The three small pendants hang from the bar: their cords end at its underside.
TEST(LampKinds, SmallPendantCordsReachTheBar) {
  for (const double h : {520.0, 300.0}) {
    L::Faces fs;
    L::_k_pendant3(fs, lamp(700, 700, h, 600));
    // For h = 520 this is 447.2 - 32 = 415.2, for h = 300 it is 226. Faces 31 to 35 are the bar,
    // and after them each small pendant takes 108: 10 for the cord, 19 for the canopy, 79 for the
    // shade.
    const double under = 0.86 * h - 32;
    EXPECT_NEAR(z_range(fs, 31, 36).first, under, 1e-9);
    for (int s = 0; s < 3; ++s) {
      const std::size_t cord = 36 + 108 * std::size_t(s);
      EXPECT_NEAR(z_range(fs, cord, cord + 10).second, under, 1e-9) << h;
      EXPECT_NEAR(z_range(fs, cord + 10, cord + 29).second, under, 1e-9) << h;  // its canopy under the bar
    }
    EXPECT_EQ(fs.size(), 31u + 5 + 3 * 108);
  }
  // Too low for a cord: the small shades hang straight under the bar.
  L::Faces fs;
  // At h = 80 the bar's underside is only 36.8 up. Each small pendant then loses its 29 faces of
  // cord and canopy and keeps the 79 of the shade.
  L::_k_pendant3(fs, lamp(700, 700, 80, 600));
  EXPECT_EQ(fs.size(), 31u + 5 + 3 * 79);
}

// Fans: blades 360 / n apart, 0.12 w wide and 14 mm thick, tips 0.46 w out.
TEST(LampKinds, FanBladesFollowTheRecord) {
  for (const auto& [key, n] : {std::pair{"lamp_fan_3", 3}, {"lamp_fan_4", 4}, {"lamp_fan_flush", 3}}) {
    SCOPED_TRACE(key);
    const Value& sp = D::LAMPS()[key];
    const double w = sp["w"].get<double>(), h = sp["h"].get<double>();
    L::Faces fs;
    L::build(fs, sp, 0, 0, 0, 0);
    // Blades come after the hanging gear, 29 faces if the row has a hang above 1.0, and 18 faces
    // of the fan's body. Each blade takes five faces and the last 23 follow them: for lamp_fan_4,
    // 29 + 18 + 20 + 23 = 90.
    const std::size_t first = (sp["hang"].get<double>() > 1.0 ? 29 : 0) + 18;
    ASSERT_EQ(fs.size(), first + 5 * std::size_t(n) + 23);
    for (int b = 0; b < n; ++b) {
      // The fifth face of a blade closes its outer end, so the mean of its four corners is the
      // middle of the tip.
      const V::Face& cap = fs[first + 5 * std::size_t(b) + 4];
      double cx = 0, cy = 0, cz = 0;
      for (const Vec3& p : cap.pts) cx += p[0] / 4, cy += p[1] / 4, cz += p[2] / 4;
      const double a = 2 * std::numbers::pi * b / n;
      EXPECT_NEAR(cx, 0.46 * w * std::cos(a), 1e-6);
      EXPECT_NEAR(cy, 0.46 * w * std::sin(a), 1e-6);
      EXPECT_NEAR(cz, 0.66 * h, 1e-6);
      const auto edge = [&](int i, int j) {
        const Vec3 &p = cap.pts[std::size_t(i)], &q = cap.pts[std::size_t(j)];
        return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
      };
      // Two neighbouring edges of the end face are the blade's width and thickness. Taking the
      // larger and the smaller leaves the test independent of the corner the face starts at.
      EXPECT_NEAR(std::max(edge(0, 1), edge(1, 2)), 0.12 * w, 1e-6);
      EXPECT_NEAR(std::min(edge(0, 1), edge(1, 2)), 14.0, 1e-6);
    }
  }
}

TEST(LampBuild, DefaultsColoursAndLift) {
  const Value base{{"w", 300},          {"d", 300},  {"h", 120}, {"color", "#F5F3EE"}, {"accent", "#C9C3B8"},
                   {"glow", "#FFE9C4"}, {"ke", 0.62}};
  L::Faces round;
  Value r = base;
  r["kind"] = "round";
  L::build(round, r, 10, 20, 0, 0);
  // Misspelt, empty and missing kinds are built as "round".
  for (const Value& kind : {Value("rnud"), Value(""), Value()}) {
    Value v = base;
    // A null stands for a record without the key, so nothing is stored for it.
    if (!kind.is_null()) v["kind"] = kind;
    L::Faces fs;
    L::build(fs, v, 10, 20, 0, 0);
    ASSERT_EQ(fs.size(), round.size());
    for (std::size_t i = 0; i < fs.size(); ++i) {
      EXPECT_EQ(fs[i].pts, round[i].pts);
      EXPECT_EQ(fs[i].col, round[i].col);
      EXPECT_EQ(fs[i].emis, round[i].emis);
    }
  }
  EXPECT_EQ(round[0].emis, 0.62);
  EXPECT_EQ(round.back().col, QColor("#C9C3B8"));  // the drum's top: accent

  // Unlit: body and accent at 0.9, glow "#CFCCC6" or the record's "off", no emission.
  Value sq = base;
  sq["kind"] = "square";
  L::Faces off;
  L::build(off, sq, 0, 0, 0, 0, false);
  EXPECT_EQ(off[0].col, QColor("#CFCCC6"));
  // The accent #C9C3B8 at 0.9, cut to whole numbers.
  EXPECT_EQ(off.back().col, QColor(180, 175, 165));
  EXPECT_EQ(emissive(off), 0u);
  sq["off"] = "#102030";
  off.clear();
  L::build(off, sq, 0, 0, 0, 0, false);
  EXPECT_EQ(off[0].col, QColor("#102030"));

  // "ke": a stored 0 stays 0, a missing one is 0.6.
  for (const auto& [ke, want] : {std::pair{Value(0), 0.0}, {Value(), 0.6}, {Value("0.7"), 0.7}}) {
    // `sq` already has a "ke" of 0.62 from `base`, so the missing case has to erase it. The text
    // "0.7" is read as a number.
    Value v = sq;
    if (ke.is_null())
      v.erase("ke");
    else
      v["ke"] = ke;
    L::Faces fs;
    L::build(fs, v, 0, 0, 0, 0);
    EXPECT_EQ(fs[0].emis, want);
  }

  // Sizes that are missing, zero, negative or not finite take the defaults 400 x 400 x 200.
  for (const Value& bad : {Value(0), Value(-50.0), Value(std::numeric_limits<double>::infinity()),
                           Value(std::nan("")), Value()}) {
    Value v{{"kind", "square"}, {"w", bad}, {"d", bad}, {"h", bad}};
    L::Faces fs;
    L::build(fs, v, 0, 0, 0, 0);
    // Face 4 is the top of the square's glowing box, at 0.8 of the height: with the default 200
    // that is 160, and half of the default 400 is 200 to each side.
    expect_pts(fs[4], {{-200, -200, 160}, {200, -200, 160}, {200, 200, 160}, {-200, 200, 160}});
  }
  // Text that is no number throws and does not fall back to the default, unlike a zero or a
  // missing size; so does an array as the hang.
  EXPECT_THROW(L::build(round, Value{{"w", "宽"}}, 0, 0, 0, 0), orvu::ValueError);
  EXPECT_THROW(L::build(round, Value{{"hang", Value::array()}}, 0, 0, 0, 0), orvu::ValueError);

  // Faces already in the list stay first and untouched; every new point is lifted once.
  L::Faces fs{round.front()};
  L::build(fs, sq, 0, 0, 0, 1000);
  ASSERT_EQ(fs.size(), 12u);
  EXPECT_EQ(fs[0].pts, round.front().pts);
  // The range starts at face 1 to leave out the one that was there before. With h = 120 and a lift
  // of 1000 the top is 1120; lifting twice would give 2120.
  EXPECT_EQ(z_range(fs, 1, 12), (std::pair{1000.0, 1120.0}));
  // A quarter turn: local x runs along plan y.
  fs.clear();
  L::build(fs, sq, 0, 0, std::numbers::pi / 2, 0);
  EXPECT_NEAR(fs[0].pts[0][0], 150.0, 1e-9);  // local (-150, -150) -> plan (150, -150)
  EXPECT_NEAR(fs[0].pts[0][1], -150.0, 1e-9);
  // A position that is not finite adds nothing.
  fs.clear();
  L::build(fs, sq, std::nan(""), 0, 0, 0);
  L::build(fs, sq, 0, 0, std::numeric_limits<double>::infinity(), 0);
  EXPECT_TRUE(fs.empty());
  // Huge but finite sizes never give a face a non-finite point.
  L::build(fs, Value{{"kind", "pendant3"}, {"w", 1e308}, {"h", 1e308}, {"hang", 1e308}}, 0, 0, 0, 0);
  // Only the faces that were added are looked at, so leaving out faces that would overflow also
  // meets the rule.
  for (const auto& f : fs)
    for (const Vec3& p : f.pts)
      EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
}

// A lit four-blade fan in a storey: four blades, a glowing bowl, its downrod to the ceiling.
TEST(LampScene, FourBladeFanInAStorey) {
  M::Project p;
  auto fan = std::make_shared<M::FurnitureItem>();
  fan->key = "lamp_fan_4";
  fan->cx = 2000;
  fan->cy = 1500;
  fan->z = 500;  // its own hang
  p.furnitures().push_back(fan);
  V::Scene s(p);
  s._build();
  const QColor body("#3B3733"), glow("#FFEECB");
  std::vector<const V::Face*> lamp;
  // The storey's face list is not limited to the fan, so its faces are picked by their three
  // colours: body, glow and accent. Any other object using one of these would upset the count of
  // 90.
  for (const auto& f : s._faces)
    if (f.col == body || f.col == glow || f.col == QColor("#2E2B28")) lamp.push_back(&f);
  ASSERT_EQ(lamp.size(), 90u);
  std::set<long> tips;
  std::size_t lit = 0;
  double top = -1e9;
  for (const V::Face* f : lamp) {
    lit += f->emis > 0.0;
    for (const Vec3& q : f->pts) {
      top = std::max(top, q[2]);
      const double r = std::hypot(q[0] - 2000, q[1] - 1500);
      // Body points further out than 512 belong to the blades, whose tips lie 0.46 * 1280 = 588.8
      // out. Each angle is wrapped to 0..360 and rounded to a quarter turn. A corner slightly
      // below zero, say -7 degrees, becomes 353, then 3.92, rounds to 4, and the % 4 brings it
      // back to blade 0.
      if (f->col == body && r > 0.4 * 1280)
        tips.insert(std::lround(orvu::num::fmod_floor(
                                    std::atan2(q[1] - 1500, q[0] - 2000) * 180 / std::numbers::pi, 360) /
                                90) %
                    4);
    }
  }
  EXPECT_EQ(tips, (std::set<long>{0, 1, 2, 3}));  // 0, 90, 180 and 270 degrees
  EXPECT_EQ(lit, 23u);
  EXPECT_NEAR(top, 3000.0, 1e-9);  // the ceiling of a storey without rooms
}

// Every ceiling lamp that is not recessed reaches the ceiling exactly: a hung
// lamp's canopy (or cords), a flush lamp's top, with the catalogue's hang or the item's own.
TEST(LampScene, EveryCeilingLampTouchesTheCeiling) {
  const double ceiling = 3000.0;  // a storey without rooms
  for (const auto& [key, sp] : D::LAMPS().items()) {
    if (orvu::text_of(orvu::get(sp, "mount")) != "ceil" || orvu::get(sp, "lip").is_number()) continue;
    // Without a value the item keeps the catalogue's hang; 250 is set as its own.
    for (const std::optional<int> own : {std::optional<int>{}, std::optional<int>{250}}) {
      SCOPED_TRACE(key + (own ? " own hang" : ""));
      // Lamps whose catalogue hang is missing or at most 1.0 are flush, so the run with an own
      // hang is left out for them.
      if (own && orvu::num::float_or(orvu::get(sp, "hang"), 0.0) <= 1.0) continue;
      // A fresh project for each run, so that one lamp's top cannot hide another that falls short.
      M::Project p;
      auto lamp = std::make_shared<M::FurnitureItem>();
      lamp->key = key;
      lamp->cx = 2000;
      lamp->cy = 1500;
      lamp->rot = 30;
      if (own) lamp->z = *own;
      p.furnitures().push_back(lamp);
      V::Scene s(p);
      s._build();
      // The maximum runs over all faces of the scene, so a lamp that ends too low and anything
      // that sticks out above the ceiling both fail.
      double top = -1e300;
      for (const auto& f : s._faces)
        for (const Vec3& q : f.pts) top = std::max(top, q[2]);
      EXPECT_NEAR(top, ceiling, 1e-6);
    }
  }
}
