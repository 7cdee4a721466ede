/*
 * Checks the geometry helpers behind the 3D view on small worked values: cutting a ring to a band,
 * hashing coordinates, laying texture axes on a face and placing points along a wall. The
 * remaining tests load a cube from a temporary file through the mesh cache. That cache outlives a
 * single test, so the fixture clears it before and after each one and the entry counts start from
 * zero.
 */
#include "view3d/scene_utils.h"

#include "base/errors.h"
#include "models/records.h"
#include "support/plan_records.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace V = orvu::view3d;
namespace G = orvu::geom;

TEST(ClipBand, WorkedCases) {
  const G::Ring sq{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_EQ(V::_clip_band(sq, 0, 2, 5), (G::Ring{{2, 0}, {5, 0}, {5, 10}, {2, 10}}));
  // Rings compare point by point, so the start matters: corner (0, 0) lies below 2 and is dropped,
  // and the result opens with the crossing at (10, 2).
  EXPECT_EQ(V::_clip_band(sq, 1, 2, 5), (G::Ring{{10, 2}, {10, 5}, {0, 5}, {0, 2}}));
  EXPECT_TRUE(V::_clip_band(sq, 0, 20, 30).empty());
  EXPECT_TRUE(V::_clip_band(sq, 0, 6, 4).empty());
  // Zero width: vertices on the bound and crossing points at the same place.
  EXPECT_EQ(V::_clip_band(sq, 0, 5, 5), (G::Ring{{5, 0}, {5, 0}, {5, 10}, {5, 10}}));
}

TEST(Hash2, WorkedValues) {
  EXPECT_EQ(V::_hash2(0, 0), 8133163u);
  EXPECT_EQ(V::_hash2(1, 0), 15059204u);
  EXPECT_EQ(V::_hash2(0, 1), 14110076u);
  // Fractions go toward zero: -2.9 becomes -2, where rounding down would give -3.
  EXPECT_EQ(V::_hash2(2.9, -2.9), V::_hash2(2, -2));
  EXPECT_EQ(V::_hash2(4294967296LL, 0), V::_hash2(0, 0));
  EXPECT_EQ(V::_hash2(4294967296.0, 0), V::_hash2(0, 0));
  // The expected value reduces 1e30 modulo 2^32 before the cast, because converting 1e30 itself to
  // long long is undefined. Doubles that large are multiples of 2^47, so the remainder is 0.
  EXPECT_EQ(V::_hash2(-1.5, 1e30), V::_hash2(-1, static_cast<long long>(std::fmod(1e30, 4294967296.0))));
  EXPECT_EQ(V::_hash2(std::nan(""), 0), V::_hash2(0, 0));
}

TEST(FaceUv, WallFloorAndDegenerateFaces) {
  // Wall face along x, 1000 long and 2500 high.
  auto b = V::_face_uv({{0, 0, 0}, {1000, 0, 0}, {1000, 0, 2500}, {0, 0, 2500}});
  EXPECT_DOUBLE_EQ(std::abs(b.u[0]), 1.0);
  EXPECT_DOUBLE_EQ(b.u[1], 0.0);
  // v points down the wall, which is why the origin lies on the top edge, at z = 2500.
  EXPECT_EQ(b.v, (std::array<double, 3>{0, 0, -1}));
  EXPECT_DOUBLE_EQ(b.su, 1000.0);
  EXPECT_DOUBLE_EQ(b.sv, 2500.0);
  EXPECT_DOUBLE_EQ(b.origin[2], 2500.0);
  auto floor = V::_face_uv({{0, 0, 0}, {0, 500, 0}, {800, 500, 0}}, 300.0);
  EXPECT_EQ(floor.u, (std::array<double, 3>{1, 0, 0}));
  EXPECT_DOUBLE_EQ(floor.su, 300.0);
  EXPECT_DOUBLE_EQ(floor.sv, 300.0);
  auto flat = V::_face_uv({{0, 0, 0}, {800, 0, 0}});
  EXPECT_EQ(flat.u, (std::array<double, 3>{1, 0, 0}));
  // A face with no extent across u reports 0.001 instead of 0, so dividing by sv stays finite.
  EXPECT_DOUBLE_EQ(flat.sv, 0.001);
}

TEST(WallPt, ClampedAlongAndOffsetAcross) {
  auto w = orvu::test::make_wall(0, 0, 1000, 0, "w1", 200);
  // The normal of a wall running +x points to +y on the plan.
  EXPECT_EQ(V::_wall_pt(*w, 250, 100, 900), (V::Vec3{250, 100, 900}));
  EXPECT_EQ(V::_wall_pt(*w, -50, 0, 0), (V::Vec3{0, 0, 0}));
  EXPECT_EQ(V::_wall_pt(*w, 5000, 0, 10), (V::Vec3{1000, 0, 10}));
}

namespace {

// A unit cube as OBJ text.
const char* CUBE_OBJ =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
    "f 1 2 3\nf 1 3 4\nf 5 6 7\nf 5 7 8\nf 1 2 6\nf 1 6 5\nf 2 3 7\nf 2 7 6\nf 3 4 8\nf 3 8 7\nf 4 1 5\nf 4 "
    "5 8\n";

class MeshVertsTest : public ::testing::Test {
 protected:
  // The QFile closes when SetUp returns, so the cube is on disk before a test body reads it.
  void SetUp() override {
    V::_mesh_cache_clear();
    path = dir.filePath("cube.obj").toStdString();
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(CUBE_OBJ);
  }
  void TearDown() override { V::_mesh_cache_clear(); }
  QTemporaryDir dir;
  std::string path;
};

double extent_x(const std::vector<V::Vec3>& vs) {
  double lo = 1e300, hi = -1e300;
  for (const auto& v : vs) lo = std::min(lo, v[0]), hi = std::max(hi, v[0]);
  return hi - lo;
}

}  // namespace

TEST_F(MeshVertsTest, KeyRoundsSizesAndKeepsFitModesApart) {
  // Both 1000.4 and 999.6 round to 1000, so the second call gets the first call's entry.
  auto a = V::_mesh_verts(path, 1000.4, 500, 800, "stretch");
  auto b = V::_mesh_verts(path, 999.6, 500, 800, "stretch");
  EXPECT_EQ(a.verts, b.verts);  // one entry: the vertices fitted for 1000.4
  EXPECT_NEAR(extent_x(*b.verts), 1000.4, 1e-9);
  EXPECT_EQ(V::_mesh_cache_size(), 1u);
  EXPECT_EQ(a.verts->size(), a.mesh->verts.size());

  auto c = V::_mesh_verts(path, 1000, 500, 800, "curve");
  EXPECT_NE(c.verts, a.verts);
  EXPECT_EQ(V::_mesh_cache_size(), 2u);

  // Leaving the height out and passing 0.0 must lead to the same key.
  auto d = V::_mesh_verts(path, 1000, 500);
  auto e = V::_mesh_verts(path, 1000, 500, 0.0);
  EXPECT_EQ(d.verts, e.verts);
  EXPECT_EQ(V::_mesh_cache_size(), 3u);
}

TEST_F(MeshVertsTest, CacheEmptiesWhenItWouldPassTwentyFive) {
  // Widths 100 to 124 fill the cache. Width 500 would be entry 26, so all the others are dropped
  // and it alone remains.
  for (int i = 0; i < 25; ++i) V::_mesh_verts(path, 100 + i, 100);
  EXPECT_EQ(V::_mesh_cache_size(), 25u);
  V::_mesh_verts(path, 100, 100);  // a hit changes nothing
  EXPECT_EQ(V::_mesh_cache_size(), 25u);
  V::_mesh_verts(path, 500, 100);
  EXPECT_EQ(V::_mesh_cache_size(), 1u);
}

TEST_F(MeshVertsTest, FailuresPassThroughAndAreNotCached) {
  const std::string broken = dir.filePath("broken.obj").toStdString();
  {
    QFile f(QString::fromStdString(broken));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# nothing\n");
  }
  EXPECT_THROW(V::_mesh_verts(broken, 100, 100), orvu::ValueError);
  EXPECT_THROW(V::_mesh_verts(dir.filePath("missing.obj").toStdString(), 100, 100), orvu::FileError);
  EXPECT_EQ(V::_mesh_cache_size(), 0u);
}
