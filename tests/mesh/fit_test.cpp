// Fitting, plan hulls, natural sizes and the software thumbnail.

#include "mesh/mesh.h"
#include "mesh_test_util.h"

#include "data/mesh_hooks.h"

#include <QColor>

#include <gtest/gtest.h>

namespace orvu::mesh {
namespace {

using testing::ModelDir;

// A y-up box whose z-up extents are 2 x 1 x 0.5.
Mesh box_2_1_half() { return Mesh({{0, 0, 0}, {2, 0.5, -1}}, {{0, 1, 1}}, {_DEFAULT_COLOR}); }

TEST(Normalized, FitModes) {
  struct Case {
    std::string mode;
    std::optional<double> h;
    Vec3 scale;
    double height;
  };
  const std::vector<Case> cases{
      {"", 300.0, {500, 500, 500}, 250},         {"stretch", 300.0, {500, 1000, 600}, 300},
      {"curve", 300.0, {500, 500, 600}, 300},    {"stretch", std::nullopt, {500, 500, 500}, 250},
      {"curve", 0.0, {500, 500, 500}, 250},      {"true", 300.0, {500, 500, 500}, 250},
  };
  const Mesh m = box_2_1_half();
  for (const Case& c : cases) {
    const Fitted f = normalized(m, 1000, 1000, c.h, c.mode);
    EXPECT_EQ(f.scale, c.scale) << c.mode;
    EXPECT_DOUBLE_EQ(f.height, c.height) << c.mode;
    const BBox b = _bbox(f.verts);
    EXPECT_EQ(b[2], 0.0);
    EXPECT_DOUBLE_EQ(b[0], -b[3]);
    EXPECT_DOUBLE_EQ(b[1], -b[4]);
  }
  // Sizes below a millimetre count as one.
  EXPECT_EQ(normalized(m, 0, -5).scale, (Vec3{0.5, 0.5, 0.5}));
  // All vertices in one point: the extent floor.
  const Fitted p = normalized(Mesh({{3, 3, 3}, {3, 3, 3}}, {}, {}), 600, 400);
  EXPECT_EQ(p.scale, (Vec3{4e8, 4e8, 4e8}));
  EXPECT_EQ(p.height, 0.0);
  EXPECT_EQ(p.verts, (std::vector<Vec3>{{0, 0, 0}, {0, 0, 0}}));
  const Fitted none = normalized(Mesh(), 100, 100);
  EXPECT_TRUE(none.verts.empty());
  EXPECT_EQ(none.scale, (Vec3{1, 1, 1}));
}

TEST(HullXY, Cases) {
  struct Case {
    std::vector<Vec3> in;
    std::vector<Pt2> out;
  };
  const std::vector<Case> cases{
      {{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 0}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}, {{0, 0}, {3, 3}}},
      {{{1, 2, 0}}, {{1, 2}}},
      {{}, {}},
      {{{1.0001, 0, 0}, {1.0004, 0, 5}}, {{1.0, 0}}},
      {{{0.0625, 0, 0}, {0.1875, 0, 0}, {0.0005, 1, 0}}, {{0.001, 1}, {0.062, 0}, {0.188, 0}}},  // exact ties to even; 0.0005 lies above its tie
      {{{0, 0, 0}, {NAN, 1, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0}, {1, 0}, {0, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(hull_xy(c.in), c.out);
}

TEST(Measure, UnitsByFormatAndSize) {
  ModelDir d;
  struct Case {
    double longest;
    double mm;
  };
  const std::vector<Case> cases{{1.8, 1800}, {220, 2200}, {900, 900}, {10, 100}, {350, 350}};
  for (const Case& c : cases) {
    // Longest along the file's z, which is the plan depth after turning z-up.
    const std::string p = d.put("m" + std::to_string(c.longest) + ".obj",
                                "v 0 0 0\nv 0.5 0.25 " + std::to_string(c.longest) + "\nf 1 2 2\n");
    const Size3 s = measure(p);
    EXPECT_DOUBLE_EQ(s.d, c.mm) << c.longest;
    EXPECT_DOUBLE_EQ(s.w, 0.5 * (c.mm / c.longest)) << c.longest;
  }
  install_measure_hook();
  const std::optional<data::MeshSize> hooked =
      data::measure(d.put("h.obj", "v 0 0 0\nv 2 1 0.5\nf 1 2 2\n"));
  ASSERT_TRUE(hooked);
  EXPECT_DOUBLE_EQ(hooked->w, 2000);
  EXPECT_DOUBLE_EQ(hooked->d, 500);
  EXPECT_DOUBLE_EQ(hooked->h, 1000);
  data::set_measure_hook({});
}

QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

TEST(RenderThumb, NothingToPaint) {
  EXPECT_TRUE(render_thumb(nullptr).isNull());
  const Mesh empty;
  EXPECT_TRUE(render_thumb(&empty).isNull());
  const Mesh m({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {_DEFAULT_COLOR});
  EXPECT_TRUE(render_thumb(&m, 0).isNull());
  EXPECT_EQ(render_thumb(&m, 100000).width(), 4096);  // a stray size is clamped
}

TEST(RenderThumb, TriangleWhoseNormalOverflowsIsUnlit) {
  // Placeable corners whose cross product passes the double range: the normal is NaN.
  const Mesh m({{0, 0, 0}, {1e308, 0, 0}, {0, 1e308, 1e308}}, {{0, 1, 2}}, {_DEFAULT_COLOR});
  const QImage img = render_thumb(&m);
  ASSERT_FALSE(img.isNull());
  int unlit = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) unlit += at(img, x, y) == QColor(92, 90, 85);
  }
  EXPECT_GT(unlit, 0);
}

TEST(RenderThumb, ShadesAndPlacesTheUnitCube) {
  // Two z-up faces of the unit cube: the top (normal up) and the side at y = 0 (normal -y).
  // In the file's y-up axes a z-up point (x, y, z) is (x, z, -y).
  auto f = [](double x, double y, double z) { return Vec3{x, z, -y}; };
  std::vector<Vec3> v{f(0, 0, 0), f(1, 0, 0), f(1, 1, 0), f(0, 1, 0), f(0, 0, 1), f(1, 0, 1), f(1, 1, 1), f(0, 1, 1)};
  const Mesh m(v, {{4, 5, 6}, {4, 6, 7}, {0, 4, 5}, {0, 5, 1}}, {_DEFAULT_COLOR, _DEFAULT_COLOR, {10, 20, 30}});  // three colours, four triangles
  const QImage img = render_thumb(&m);
  ASSERT_EQ(img.size(), QSize(96, 96));
  EXPECT_EQ(img.format(), QImage::Format_ARGB32);
  // Scale 46.188, offsets (48, 79.547): the top is the rhombus (48, 56.45), (88, 36.45), (48, 16.45), (8, 36.45).
  EXPECT_EQ(at(img, 40, 36), QColor(92, 90, 85));  // facing up: shade 0.45
  // The side (normal +y in the winding given) gets shade 0.8625; its first triangle
  // has the colour (10, 20, 30), its second none in `cols`, so the default colour.
  EXPECT_EQ(at(img, 61, 57), QColor(8, 17, 25));
  EXPECT_EQ(at(img, 74, 58), QColor(177, 172, 163));
  EXPECT_EQ(at(img, 2, 2).alpha(), 0);  // untouched pixels stay transparent
  EXPECT_EQ(at(img, 93, 93).alpha(), 0);
  int xmin = 96, xmax = -1, ymin = 96, ymax = -1;
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      if (img.pixelColor(x, y).alpha() == 0) continue;
      xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
  }
  // The ink spans x 8 .. 88 and y 16.45 .. 79.55.
  EXPECT_EQ(xmin, 8);
  EXPECT_EQ(xmax, 88);
  EXPECT_EQ(ymin, 16);
  EXPECT_EQ(ymax, 79);
}

}  // namespace
}  // namespace orvu::mesh
