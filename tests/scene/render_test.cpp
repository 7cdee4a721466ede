#include "view3d/view3d.h"

#include "scene_fixture.h"
#include "view3d/builders.h"
#include "view3d/shade.h"

#include <gtest/gtest.h>

#include <cmath>

namespace V = orvu::view3d;
namespace M = orvu::models;
namespace T = orvu::scenetest;
using V::Vec3;

namespace {

constexpr int W = 400, H = 300;

class Render : public ::testing::Test {
 protected:
  Render() : view(project) { view.resize(W, H); }

  // Paints `faces` as the built scene, without building.
  QImage paint(std::vector<V::Face> faces) {
    view._faces() = std::move(faces);
    view._dirty() = false;
    return view.snapshot_image();
  }
  QColor centre(const QImage& img) const { return img.pixelColor(W / 2, H / 2); }

  // A square facing the eye of the current camera, `dist` mm in front of it.
  V::Face facing(double dist, double half, QColor col) {
    V::Camera c = view._camera(W, H);
    auto at = [&](double r, double u) {
      return Vec3{c.eye[0] + c.fwd[0] * dist + c.right[0] * r + c.upv[0] * u,
                  c.eye[1] + c.fwd[1] * dist + c.right[1] * r + c.upv[1] * u,
                  c.eye[2] + c.fwd[2] * dist + c.right[2] * r + c.upv[2] * u};
    };
    // Counter-clockwise as seen from the eye: the normal points back at it.
    return T::face({at(-half, -half), at(-half, half), at(half, half), at(half, -half)}, col);
  }

  // A vertical square whose normal is +y: it turns its back on a walker at
  // the origin looking along +y.
  static V::Face upright(double x, double y, double z, double half, QColor col) {
    return T::face(
        {{x - half, y, z - half}, {x - half, y, z + half}, {x + half, y, z + half}, {x + half, y, z - half}},
        col);
  }

  void walk_at_origin() {
    view.set_walk(true);
    view.eye_x = 0, view.eye_y = 0, view.eye_yaw = 0, view.eye_pitch = 0;
  }

  M::Project project;
  V::View3D view;
};

bool near_colour(const QColor& a, const QColor& b, int tol = 1) {
  return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
         std::abs(a.blue() - b.blue()) <= tol;
}

}  // namespace

TEST(ClipNear, Cases) {
  EXPECT_TRUE(V::_clip_near({}, 300).empty());
  std::vector<Vec3> far{{0, 0, 400}, {10, 0, 500}, {0, 10, 300}};
  EXPECT_EQ(V::_clip_near(far, 300), far);
  EXPECT_TRUE(V::_clip_near({{0, 0, 100}, {10, 0, 299}, {0, 10, 0}}, 300).empty());
  // A square crossing the plane: the crossing points lie on it exactly.
  auto sq = V::_clip_near({{0, 0, 100}, {100, 0, 100}, {100, 0, 500}, {0, 0, 500}}, 300);
  ASSERT_EQ(sq.size(), 4u);
  EXPECT_EQ(sq[0], (Vec3{100, 0, 300}));
  EXPECT_EQ(sq[3], (Vec3{0, 0, 300}));
  // One vertex behind: a triangle becomes a quadrilateral.
  auto tri = V::_clip_near({{0, 0, -100}, {100, 0, 500}, {0, 100, 500}}, 80);
  EXPECT_EQ(tri.size(), 4u);
  for (const auto& p : tri) EXPECT_GE(p[2], 80);
}

TEST_F(Render, EmptySceneShowsSkyGridHelpAndFooter) {
  QImage img = paint({});
  EXPECT_TRUE(near_colour(img.pixelColor(W - 2, 1), QColor(203, 216, 227), 2));
  EXPECT_TRUE(near_colour(img.pixelColor(W - 2, H - 1), QColor(240, 242, 239), 2));
  // The help line is drawn in dark grey ink near the top left.
  int ink = 0;
  for (int y = 8; y < 28; ++y)
    for (int x = 10; x < 200; ++x) ink += img.pixelColor(x, y).red() < 170;
  EXPECT_GT(ink, 20);
  EXPECT_EQ(view._near, 300.0);
}

TEST_F(Render, GridMovesWithTheOrbitPan) {
  QImage a = paint({});
  view.pan_x = 300;
  view.pan_y = -120;
  QImage b = paint({});
  EXPECT_EQ(a, b);
  // ... while the model moves.
  view.pan_x = view.pan_y = 0;
  QImage c = paint({T::flat(0, 0, 800, 0, Qt::red)});
  view.pan_x = 300;
  QImage d = paint({T::flat(0, 0, 800, 0, Qt::red)});
  EXPECT_NE(c, d);
}

TEST_F(Render, LayersFirstThenFarToNearThenListOrder) {
  // A ground-layer face nearer the eye is still painted first.
  QImage a = paint({T::flat(0, 0, 800, 0, Qt::blue), T::flat(0, 0, 800, 500, Qt::red, 0)});
  EXPECT_EQ(centre(a), V::_shade(Qt::blue, {0, 0, 1}));
  // Same layer: the nearer (higher) face wins whatever the list order.
  QImage b = paint({T::flat(0, 0, 800, 500, Qt::red), T::flat(0, 0, 800, 0, Qt::blue)});
  EXPECT_EQ(centre(b), V::_shade(Qt::red, {0, 0, 1}));
  // Same layer and depth: list order.
  QImage c = paint({T::flat(0, 0, 800, 0, Qt::red), T::flat(0, 0, 800, 0, Qt::blue)});
  EXPECT_EQ(centre(c), V::_shade(Qt::blue, {0, 0, 1}));
  V::Face zero = T::flat(0, 0, 800, 0, Qt::red);
  zero.zh = 0.0;
  QImage d = paint({zero, T::flat(0, 0, 800, 0, Qt::blue)});
  EXPECT_EQ(centre(d), V::_shade(Qt::blue, {0, 0, 1}));
  // A sort height lifts a face over a nearer one.
  V::Face band = T::flat(0, 0, 800, 0, Qt::red);
  band.zh = 2000.0;
  QImage e = paint({band, T::flat(0, 0, 800, 500, Qt::blue)});
  EXPECT_EQ(centre(e), V::_shade(Qt::red, {0, 0, 1}));
}

TEST_F(Render, TableOnALargeRugShows) {
  // A 1600 x 2300 rug running towards the camera and a coffee table on its middle.
  std::vector<V::Face> faces;
  const QColor rug(150, 40, 40), table(40, 60, 170);
  V::_box(faces, 0, 0, 0, 1600, 2300, 16, rug);
  V::_box(faces, 0, 0, 0, 1000, 550, 420, table);
  for (auto& f : faces) f.layer = 2;
  const QImage img = paint(faces);
  const V::Camera cam = view._camera(W, H);
  const auto pixel = [&](const Vec3& p) {
    const Vec3 d = V::_sub(p, cam.eye);
    const double z = V::_dot(d, cam.fwd);
    return img.pixelColor(int(W / 2.0 + V::_dot(d, cam.right) * cam.foc / z),
                          int(H / 2.0 - V::_dot(d, cam.upv) * cam.foc / z));
  };
  EXPECT_EQ(pixel({0, 0, 420}), V::_shade(table, {0, 0, 1}));
  EXPECT_EQ(pixel({0, 900, 16}), V::_shade(rug, {0, 0, 1}));
  EXPECT_EQ(pixel({0, -900, 16}), V::_shade(rug, {0, 0, 1}));
}

TEST_F(Render, NearPlanePerMode) {
  const QColor sky = centre(paint({}));
  EXPECT_EQ(centre(paint({facing(200, 100, Qt::red)})), sky);  // orbit: 300 mm
  EXPECT_NE(centre(paint({facing(400, 100, Qt::red)})), sky);
  walk_at_origin();
  QImage img = paint({upright(0, 200, 1700, 300, Qt::red)});
  EXPECT_EQ(view._near, 80.0);
  EXPECT_EQ(centre(img), V::_shade(Qt::red, {0, 1, 0}));
}

TEST_F(Render, CullingEmissionAndNoEdge) {
  walk_at_origin();
  V::Face back = upright(0, 1000, 1700, 300, Qt::red);
  ASSERT_EQ(*V::_face_normal(back.pts), (Vec3{0, 1, 0}));
  const QColor sky = centre(paint({}));
  EXPECT_EQ(centre(paint({back})), V::_shade(Qt::red, {0, 1, 0}));
  back.cull_back = true;
  EXPECT_EQ(centre(paint({back})), sky);
  back.cull_back = false;
  back.cull = true;
  EXPECT_EQ(centre(paint({back})), V::_shade(Qt::red, {0, -1, 0}));

  V::Face glow = upright(0, 1000, 1700, 300, QColor(200, 100, 50, 60));
  glow.emis = 0.5;
  EXPECT_EQ(centre(paint({glow})), QColor(200, 100, 50));
  glow.emis = 0.0;
  glow.no_edge = true;
  EXPECT_EQ(centre(paint({glow})), QColor(200, 100, 50));
}

TEST_F(Render, CeilingsAndRoofsShowWhenAskedOrWalking) {
  V::Face ceil = T::flat(0, 0, 800, 0, Qt::red);
  ceil.ceil = true;
  V::Face roof = T::flat(0, 0, 800, 0, Qt::blue);
  roof.roof = true;
  const QColor sky = centre(paint({}));
  EXPECT_EQ(centre(paint({ceil})), sky);
  view.set_show_ceil(true);
  EXPECT_NE(centre(paint({ceil})), sky);
  view.set_show_roof(false);
  EXPECT_EQ(centre(paint({roof})), sky);
  view.set_show_ceil(false);
  walk_at_origin();
  V::Face over = upright(0, 1000, 1700, 300, Qt::red);
  over.ceil = true;
  EXPECT_EQ(centre(paint({over})), V::_shade(Qt::red, {0, 1, 0}));
  over.ceil = false;
  over.roof = true;
  EXPECT_EQ(centre(paint({over})), V::_shade(Qt::red, {0, 1, 0}));
}

TEST_F(Render, StoreyCutOnlyWhileWalkingAmongBuiltStoreys) {
  T::set_storeys(project, 2);
  view.scene()._floor_zs = {0, 3000};
  view.scene()._built = {0, 1};
  auto storey_face = [](double x, double z, int fi, bool slab) {
    V::Face f = upright(x, 1500, z, 150, Qt::red);
    f.floor_ix = fi;
    f.slab = slab;
    return f;
  };
  walk_at_origin();
  const QColor sky = paint({}).pixelColor(W / 2 - 120, H / 2);
  auto shown = [&](const QImage& img, int x) { return img.pixelColor(x, H / 2) != sky; };
  // Left: storey 0; middle: storey 1; right: storey 1's slab; all at eye level.
  const int L = W / 2 - 120, C = W / 2, R = W / 2 + 120;
  auto scene_at = [&](double z) {
    return std::vector<V::Face>{storey_face(300, z, 0, false), storey_face(0, z, 1, false),
                                storey_face(-300, z, 1, true)};
  };
  QImage low = paint(scene_at(1700));
  EXPECT_TRUE(shown(low, L));
  EXPECT_FALSE(shown(low, C));
  EXPECT_TRUE(shown(low, R));
  view.walk_floor = 1;  // the walker stands on storey 1: eye at 4700
  QImage high = paint(scene_at(4700));
  EXPECT_FALSE(shown(high, L));
  EXPECT_TRUE(shown(high, C));
  EXPECT_TRUE(shown(high, R));
  // The upper storey hidden: the walker's storey is chosen among those built.
  view.scene()._built = {0};
  QImage hidden_top = paint(scene_at(4700));
  EXPECT_TRUE(shown(hidden_top, L));
  // A single storey by filter: no cut.
  view.scene()._built = {0, 1};
  view.floor_filter() = 0;
  QImage filtered = paint(scene_at(4700));
  EXPECT_TRUE(shown(filtered, L));
  EXPECT_TRUE(shown(filtered, C));
  view.floor_filter().reset();

  // Orbit mode cuts nothing: both storeys of a house show from above.
  view.set_walk(false);
  project.cur = 0;
  V::Face lower = T::flat(0, 0, 800, 0, Qt::red);
  lower.floor_ix = 0;
  V::Face upper = T::flat(3000, 0, 800, 3000, Qt::blue);
  upper.floor_ix = 1;
  QImage orbit = paint({lower, upper});
  bool red = false, blue = false;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      QColor c = orbit.pixelColor(x, y);
      red |= c == V::_shade(Qt::red, {0, 0, 1});
      blue |= c == V::_shade(Qt::blue, {0, 0, 1});
    }
  EXPECT_TRUE(red);
  EXPECT_TRUE(blue);
}

TEST_F(Render, DegenerateCamerasAndFaces) {
  view.pitch = 90;  // straight down
  V::Camera c = view._camera(W, H);
  EXPECT_EQ(c.right, (Vec3{-1, 0, 0}));
  // Faces with too few points or non-finite points are skipped.
  V::Face two = T::face({{0, 0, 0}, {100, 0, 0}}, Qt::red);
  V::Face nan = T::flat(0, 0, 800, 0, Qt::red);
  nan.pts[1][0] = NAN;
  // Huge but finite points are drawn (clamped to the raster's range).
  V::Face huge = T::flat(0, 0, 800, 0, Qt::green, 0);
  huge.pts[1] = {1e300, -1e300, 1e300};
  QImage img = paint({two, nan, huge, T::flat(0, 0, 300, 100, Qt::blue)});
  EXPECT_EQ(centre(img), V::_shade(Qt::blue, {0, 0, 1}));
}
