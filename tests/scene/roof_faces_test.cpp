#include "models/project.h"
#include "roof/faces.h"
#include "roof/geometry.h"
#include "scene_fixture.h"
#include "view3d/view3d.h"
#include "view3d/scene_state.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace M = orvu::models;
namespace V = orvu::view3d;
namespace RF = orvu::roof;
namespace T = orvu::scenetest;
using orvu::Value;

// A 9 x 6 m house with a gable roof: the scene of the roof storey shows the
// roof surface and the gable walls.
TEST(RoofFaces, BuiltRoofOnTheRoofStorey) {
  M::Project p;
  T::add_walls(p, {T::wall(0, 0, 9000, 0), T::wall(9000, 0, 9000, 6000), T::wall(9000, 6000, 0, 6000),
                   T::wall(0, 6000, 0, 0)});
  p.invalidate_rooms();
  p.roof = Value{{"style", "roof_gable"}};
  const RF::RoofRecordPtr roof = RF::geometry(p);
  ASSERT_TRUE(roof->ok) << roof->why;
  std::size_t tris = 0, walls = 0;
  for (const auto& part : roof->parts) tris += part->tris3.size(), walls += part->walls.size();
  ASSERT_GT(walls, 0u);

  const std::vector<V::Face> faces = V::roof_faces(p, 0);
  const auto n_of = [&](const char* kind) {
    return std::count_if(faces.begin(), faces.end(), [&](const V::Face& f) { return f.kind == kind; });
  };
  EXPECT_EQ(std::size_t(n_of("roof")), tris);
  EXPECT_EQ(std::size_t(n_of("under")), tris);
  EXPECT_EQ(std::size_t(n_of("gable")), walls);
  EXPECT_GT(n_of("band"), 0);  // fascia boards
  for (const V::Face& f : faces) {
    EXPECT_TRUE(f.roof);
    EXPECT_GE(f.pts.size(), 3u);
    if (f.kind == "roof") EXPECT_EQ(f.layer, RF::ROOF_LAYER_OUT);
    if (f.kind == "gable") {
      EXPECT_EQ(f.col, RF::_wall_col(p));
      ASSERT_TRUE(f.hint);
      EXPECT_TRUE(f.hint->plan);
    }
  }

  V::Scene s(p);
  s._build();
  EXPECT_TRUE(std::any_of(s._faces.begin(), s._faces.end(), [](const V::Face& f) { return f.kind == "roof"; }));
}

// A roof stored on the first storey (floor 0) of a two-storey house stands
// over the first storey in the scene, as the roof geometry builds it.
TEST(RoofFaces, FirstStoreyRoofOfATwoStoreyHouse) {
  M::Project p;
  const auto house = [&] {
    T::add_walls(p, {T::wall(0, 0, 9000, 0), T::wall(9000, 0, 9000, 6000), T::wall(9000, 6000, 0, 6000),
                     T::wall(0, 6000, 0, 0)});
    p.invalidate_rooms();
  };
  house();
  p.add_floor();
  p.set_cur(1);
  house();
  p.set_cur(0);
  p.roof = Value{{"style", "roof_gable"}, {"floor", 0}};
  ASSERT_EQ(RF::geometry(p)->idx, 0);
  EXPECT_FALSE(V::roof_faces(p, 0).empty());

  V::View3D v(p);
  v.resize(480, 360);
  const QImage img = v.snapshot_image();
  img.save("/tmp/roof_3d.png");
  std::vector<int> storeys;
  for (const V::Face& f : v._faces())
    if (f.kind == "roof" && f.floor_ix) storeys.push_back(*f.floor_ix);
  ASSERT_FALSE(storeys.empty());
  EXPECT_TRUE(std::all_of(storeys.begin(), storeys.end(), [](int i) { return i == 0; }));
}

// A two-storey house under its roof opens framed whole: every point of the
// roof, and the ground corners of the walls, fall inside the software view's
// default picture.
TEST(RoofFaces, DefaultCameraShowsTheWholeRoofedHouse) {
  M::Project p;
  const auto house = [&] {
    T::add_walls(p, {T::wall(0, 0, 10000, 0), T::wall(10000, 0, 10000, 6000), T::wall(10000, 6000, 0, 6000),
                     T::wall(0, 6000, 0, 0)});
    p.invalidate_rooms();
  };
  house();
  p.set_cur(p.add_floor());
  house();
  p.roof = Value{{"style", "roof_hip"}};
  V::View3D v(p);
  v.resize(640, 480);
  v.snapshot_image();
  const V::Camera cam = v._camera(640, 480);
  std::vector<V::Vec3> pts{{0, 0, 0}, {10000, 0, 0}, {10000, 6000, 0}, {0, 6000, 0}};
  for (const V::Face& f : v._faces())
    if (f.roof) pts.insert(pts.end(), f.pts.begin(), f.pts.end());
  ASSERT_GT(pts.size(), 4u);
  for (const V::Vec3& q : pts) {
    const V::Vec3 d = V::_sub(q, cam.eye);
    const double z = V::_dot(d, cam.fwd);
    ASSERT_GT(z, 0.0);
    const double x = 320.0 + V::_dot(d, cam.right) * cam.foc / z, y = 240.0 - V::_dot(d, cam.upv) * cam.foc / z;
    EXPECT_TRUE(x >= 0 && x < 640 && y >= 0 && y < 480) << q[0] << "," << q[1] << "," << q[2] << " at " << x << "," << y;
    if (HasFailure()) break;
  }
}
