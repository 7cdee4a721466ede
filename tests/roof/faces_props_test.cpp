// Properties of the built parts and their faces over generated outlines,
// every roof kind and tile grade.
#include "roof/build_part.h"
#include "roof/faces.h"

#include "data/roofs.h"
#include "geom/polygon.h"
#include "support/roof_outlines.h"
#include "tilegen/tiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace RF = orvu::roof;
namespace TG = orvu::tilegen;
using orvu::Value;
using V3 = orvu::mesh::Vec3;

namespace {

bool same(const V3& a, const V3& b) { return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 1e-6; }

// At least three distinct finite points, and no two edges that do not share
// a corner crossing each other in the face's plane.
::testing::AssertionResult sound_face(const RF::Face& f) {
  std::vector<V3> p;
  for (const V3& q : f.pts) {
    if (!std::isfinite(q[0]) || !std::isfinite(q[1]) || !std::isfinite(q[2]))
      return ::testing::AssertionFailure() << "not finite";
    if (std::none_of(p.begin(), p.end(), [&](const V3& o) { return same(o, q); })) p.push_back(q);
  }
  if (p.size() < 3) return ::testing::AssertionFailure() << f.kind << "/" << f.sub << ": " << p.size() << " points";
  if (f.pts.size() < 4) return ::testing::AssertionSuccess();
  // Newell normal: drop its largest axis and test the 2-D outline.
  double nx = 0, ny = 0, nz = 0;
  const std::size_t n = f.pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const V3 &a = f.pts[i], &b = f.pts[(i + 1) % n];
    nx += (a[1] - b[1]) * (a[2] + b[2]), ny += (a[2] - b[2]) * (a[0] + b[0]), nz += (a[0] - b[0]) * (a[1] + b[1]);
  }
  const int drop = std::abs(nx) >= std::abs(ny) && std::abs(nx) >= std::abs(nz) ? 0 : std::abs(ny) >= std::abs(nz) ? 1 : 2;
  const auto uv = [&](const V3& q) {
    return std::pair{q[drop == 0 ? 1 : 0], q[drop == 2 ? 1 : 2]};
  };
  const auto cross = [](auto o, auto a, auto b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      const auto a = uv(f.pts[i]), b = uv(f.pts[(i + 1) % n]), c = uv(f.pts[j]), d = uv(f.pts[(j + 1) % n]);
      const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
      const double eps = 1e-6 * (1.0 + std::abs(a.first) + std::abs(a.second));
      if (((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps)))
      {
        auto r = ::testing::AssertionFailure() << f.kind << "/" << f.sub << " crosses itself:";
        for (const V3& q : f.pts) r << " (" << q[0] << ", " << q[1] << ", " << q[2] << ")";
        return r;
      }
    }
  return ::testing::AssertionSuccess();
}

// Every point within `tol` of the face's plane, the plane through its first
// point spanned by the widest pair of its points (an S-shaped end face has no
// useful Newell normal); an eave disc (a fan of nine points) is tested on its
// rim alone.
::testing::AssertionResult flat_face(const RF::Face& f, double tol) {
  const std::size_t skip = f.pts.size() == 9 ? 1 : 0;
  const std::vector<V3> p(f.pts.begin() + long(skip), f.pts.end());
  const std::size_t n = p.size();
  if (n < 4) return ::testing::AssertionSuccess();
  const auto sub = [](const V3& a, const V3& b) { return V3{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
  V3 nv{0, 0, 0};
  double len = 0.0;
  for (std::size_t i = 1; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      const V3 a = sub(p[i], p[0]), b = sub(p[j], p[0]);
      const V3 c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
      const double l = std::hypot(c[0], c[1], c[2]);
      if (l > len) len = l, nv = c;
    }
  if (!(len > 0.0)) return ::testing::AssertionSuccess();
  for (const V3& q : p) {
    const V3 d3 = sub(q, p[0]);
    const double d = (d3[0] * nv[0] + d3[1] * nv[1] + d3[2] * nv[2]) / len;
    if (std::abs(d) > tol) {
      auto r = ::testing::AssertionFailure() << f.sub << " face bent by " << d << " mm:";
      for (const V3& o : f.pts) r << " (" << o[0] << ", " << o[1] << ", " << o[2] << ")";
      return r;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

// A comb's narrow notches bring the eave ring, and falls in the surface,
// under many tiles: each tile stays one rigid piece there. Its faces stay
// flat, each eave disc keeps its apex at the centre of its rim, and no tile
// stands off the roof by more than its own height.
TEST(RoofFaceProps, TilesStayRigidOnAComb) {
  const RF::Ring base = RF::_clean(orvu::test::comb_ring(4));
  int discs = 0, upright = 0;
  for (const char* mat : {"tile_cn", "tile_glazed", "tile_clay"})
    for (const char* kind : {"hip", "gable", "half_hip"})
      for (int grade : {0, 1, 2}) {
        SCOPED_TRACE(std::string(mat) + " " + kind + " grade " + std::to_string(grade));
        const Value p{{"kind", kind}, {"pitch", 30.0}, {"eave", 400.0}, {"mat_key", mat}, {"tile_grade", grade}};
        const RF::RoofRecordPtr part = RF::_build(0, p, base, 3000.0);
        ASSERT_TRUE(part->ok);
        for (const RF::Face& f : RF::_tile_faces(p, *part->fld, orvu::data::roof_mat(mat))) {
          ASSERT_TRUE(sound_face(f));
          ASSERT_TRUE(flat_face(f, 0.01));
          for (const V3& q : f.pts)
            if (orvu::geom::point_in_poly({q[0], q[1]}, part->ring))
              ASSERT_LT(q[2] - part->fld->z({q[0], q[1]}), 200.0) << f.sub;
          upright += std::abs(f.pts[0][2] - f.pts[2][2]) > 5.0 && std::abs(f.pts[0][0] - f.pts[2][0]) < 5.0;
          if (f.pts.size() != 9) continue;
          ++discs;
          V3 c{0, 0, 0};
          for (std::size_t i = 1; i < 9; ++i)
            for (int k = 0; k < 3; ++k) c[k] += f.pts[i][k] / 8.0;
          const auto dist = [&](const V3& q) { return std::hypot(q[0] - c[0], q[1] - c[1], q[2] - c[2]); };
          EXPECT_LT(dist(f.pts[0]), 5.0);
          for (std::size_t i = 2; i < 9; ++i) ASSERT_NEAR(dist(f.pts[i]), dist(f.pts[1]), 0.01);
        }
      }
  EXPECT_GT(discs, 100);
  EXPECT_GT(upright, 100);
}

TEST(RoofFaceProps, GeneratedOutlines) {
  const Value on{{"on", true}};
  int outline = 0;
  for (const RF::Ring& raw : orvu::test::generated_outlines()) {
    if (outline++ % 4) continue;  // a spread of shapes keeps the run short
    const RF::Ring base = RF::_clean(raw);
    for (const char* kind : {"hip", "gable", "flat", "shed", "mansard", "half_hip"}) {
      for (int grade : {0, 1, 2}) {
        const Value p{{"kind", kind},      {"pitch", 30.0},   {"eave", 400.0},
                      {"mat_key", "tile_cn"}, {"tile_grade", grade},
                      {"purlin", {{"on", true}, {"b", 80.0}, {"h", 120.0}, {"pitch", 1200.0}}},
                      {"rafter", {{"on", true}, {"b", 50.0}, {"h", 100.0}, {"pitch", 600.0}}},
                      {"batten", {{"on", true}, {"b", 30.0}, {"h", 40.0}, {"pitch", 300.0}}},
                      {"truss", {{"on", true}, {"pitch", 3600.0}, {"width", 120.0}}}};
        const RF::RoofRecordPtr part = RF::_build(0, p, base, 3000.0);
        ASSERT_TRUE(part->ok) << kind;
        for (const auto& [k, list] : part->members) {
          EXPECT_LE(list.size(), std::size_t(orvu::data::ROOF_MEM_MAX_N)) << k;
          if (k == "truss") {
            EXPECT_EQ(list.size() % 4, 0u);
          }
        }
        std::vector<RF::Face> faces;
        for (const auto& [k, list] : part->members)
          for (const auto& m : list) {
            // A truss post stands upright: its box has no plan width.
            if (m.a.x == m.b.x && m.a.y == m.b.y) continue;
            auto f = RF::_member_faces(m.a, m.b, m.w, m.h, Qt::darkYellow);
            faces.insert(faces.end(), f.begin(), f.end());
          }
        int left = RF::ROOF_TILE_TRIS;
        const Value& ti = TG::tile_of("tile_cn");
        for (const auto& [pl, valley] : part->valleys)
          for (std::size_t i = 0; i + 1 < pl.size(); ++i) {
            if (valley) {
              auto g = RF::_gutter_faces(pl[i], pl[i + 1], Qt::gray);
              faces.insert(faces.end(), g.begin(), g.end());
              continue;
            }
            auto [f, spent] = RF::_ridge_stack(pl[i], pl[i + 1], ti, "tongwa", {Qt::red}, left);
            EXPECT_LE(spent, left);
            left = std::max(0, left - spent);
            faces.insert(faces.end(), f.begin(), f.end());
          }
        const auto tiles = RF::_tile_faces(p, *part->fld, orvu::data::roof_mat("tile_cn"));
        EXPECT_LE(tiles.size(), std::size_t(RF::ROOF_TILE_TRIS + (grade >= 2 ? 9600 : 3200)));
        faces.insert(faces.end(), tiles.begin(), tiles.end());
        for (const auto& f : faces) ASSERT_TRUE(sound_face(f)) << kind << " grade " << grade;
      }
    }
  }
}
