#include "roof/build_part.h"
#include "roof/faces.h"
#include "roof/lines.h"

#include "data/roofs.h"
#include "geom/polygon.h"
#include "roof/params.h"
#include "support/roof_outlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace RF = orvu::roof;
using orvu::Value;
using RF::Point;
using RF::Ring;

namespace {

const Ring R{{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}};
const double T30 = std::tan(30.0 * std::numbers::pi / 180.0);

Value params(const char* kind, Value extra = Value::object()) {
  Value p{{"kind", kind}, {"pitch", 30.0}, {"purlin", {{"on", false}}}, {"rafter", {{"on", false}}},
          {"batten", {{"on", false}}}, {"truss", {{"on", false}}}};
  for (const auto& [k, v] : extra.items()) p[k] = v;
  return p;
}

}  // namespace

TEST(RoofBuild, RecordOfAGableRoof) {
  const Value p = params("gable");
  const RF::RoofRecordPtr r = RF::_build(2, p, R, 3000);
  ASSERT_TRUE(r->ok);
  EXPECT_EQ(r->why, "");
  EXPECT_EQ(r->idx, 2);
  EXPECT_EQ(r->kind, "gable");
  EXPECT_EQ(r->ring, R);
  EXPECT_DOUBLE_EQ(r->z_wall, 3000.0);
  EXPECT_DOUBLE_EQ(r->ridge_z, r->fld->ridge_z());
  ASSERT_EQ(r->zs.size(), r->pts.size());
  ASSERT_EQ(r->tris3.size(), r->tris.size());
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(r->pts[k], R[k]);
  for (std::size_t k = 0; k < r->pts.size(); ++k) EXPECT_DOUBLE_EQ(r->zs[k], r->fld->z(r->pts[k]));
  for (std::size_t t = 0; t < r->tris.size(); ++t)
    for (int c = 0; c < 3; ++c) {
      const auto& q = r->pts[r->tris[t][c]];
      EXPECT_EQ(r->tris3[t][c], (RF::P3{q.x, q.y, r->zs[r->tris[t][c]]}));
    }
  for (const char* k : {"purlin", "rafter", "batten", "truss"}) EXPECT_TRUE(r->members.count(k));
}

TEST(RoofBuild, GableStripsAreCutAtTheWallTop) {
  // Each gable end: two pieces of the 6 m profile (peak in the middle); the
  // slab's underside starts 120 mm below the wall top, so each piece is the
  // triangle above the crossing, 120 / tan 30 = 207.8 mm in from the corner.
  const RF::RoofRecordPtr r = RF::_build(0, params("gable"), R, 3000.0);
  ASSERT_EQ(r->walls.size(), 4u);
  const double cut = 120.0 / T30, top = 3000.0 + 3000.0 * T30 - 120.0;
  const auto& w = r->walls[0];  // edge (10000, 0) -> (10000, 6000), first piece
  EXPECT_NEAR(w[0].x, 10000.0, 1e-9);
  EXPECT_NEAR(w[0].y, cut, 1e-6);
  EXPECT_DOUBLE_EQ(w[0].z, 3000.0);
  EXPECT_NEAR(w[1].y, 3000.0, 1e-6);
  EXPECT_DOUBLE_EQ(w[1].z, 3000.0);
  EXPECT_NEAR(w[2].z, top, 1e-6);
  EXPECT_DOUBLE_EQ(w[3].z, 3000.0);  // the tip of the triangle
  EXPECT_EQ(w[3].y, w[0].y);
  EXPECT_EQ(w[4], (RF::P3{1.0, 0.0, 0.0}));
  const auto& w2 = r->walls[1];  // the falling piece ends at the crossing
  EXPECT_NEAR(w2[1].y, 6000.0 - cut, 1e-6);
  EXPECT_DOUBLE_EQ(w2[2].z, 3000.0);
  EXPECT_NEAR(w2[3].z, top, 1e-6);
  EXPECT_EQ(r->walls[2][4], (RF::P3{-1.0, 0.0, 0.0}));
  // A thin slab: the strip is the whole quad down to the wall top.
  const RF::RoofRecordPtr thin = RF::_build(0, params("gable", {{"t", 0.0}}), R, 3000.0);
  ASSERT_EQ(thin->walls.size(), 4u);  // t 0 counts as the default 120
  const RF::RoofRecordPtr low = RF::_build(0, params("gable", {{"t", 40.0}, {"eave", 0.4}}), R, 3000.0);
  EXPECT_NEAR(low->walls[0][0].y, 40.0 / T30, 1e-6);
}

TEST(RoofBuild, StripThreshold) {
  // A shed rising along x with the slab's underside 29 mm above the wall top
  // at x = 0: a rise of 2 mm puts the far end 31 mm up (strips on the two
  // long edges and the high end), a rise of 0.9 mm leaves every end under
  // 30 mm (none).
  for (const auto& [rise, strips] : {std::pair{2.0, 3u}, std::pair{0.9, 0u}}) {
    const double deg = std::atan(rise / 10000.0) * 180.0 / std::numbers::pi;
    const RF::RoofRecordPtr r = RF::_build(0, params("shed", {{"pitch", deg}, {"t", -29.0}}), R, 3000.0);
    EXPECT_EQ(r->walls.size(), strips) << rise;
  }
}

TEST(RoofBuild, ShortEdgesGetNoStrips) {
  // A base edge of 0.5 mm gets no strip; the others still do.
  const Ring tiny{{0, 0}, {10000, 0}, {10000, 6000}, {0.0, 6000}, {0.0, 5999.5}};
  const RF::RoofRecordPtr r = RF::_build(0, params("gable"), tiny, 3000.0);
  ASSERT_TRUE(r->ok);
  for (const auto& w : r->walls) EXPECT_FALSE(std::abs(w[0].y - w[1].y) < 1.0 && std::abs(w[0].x - w[1].x) < 1.0);
}

TEST(RoofBuild, EaveEndCut) {
  // (eave_end, cut): the ring's x extent beyond the gable ends.
  struct Case {
    Value eave_end;
    double x_max;
  } cases[] = {{Value(), 10600.0}, {599.5, 10600.0}, {598.9, 10598.9}, {700.0, 10600.0}, {0.0, 10000.0}};
  for (const auto& c : cases) {
    Value p = params("gable", {{"eave", 600.0}});
    if (!c.eave_end.is_null()) p["eave_end"] = c.eave_end;
    const RF::RoofRecordPtr r = RF::_build(0, p, R, 3000.0);
    ASSERT_TRUE(r->ok);
    double xmax = -1e9, ymax = -1e9;
    for (const auto& q : r->ring) xmax = std::max(xmax, q.x), ymax = std::max(ymax, q.y);
    EXPECT_NEAR(xmax, c.x_max, 1e-6) << c.eave_end.dump();
    EXPECT_NEAR(ymax, 6600.0, 1e-6);
  }
}

TEST(RoofBuild, SubdivisionByKind) {
  // A 9 x 4 m rectangle: flat splits once at 2.6 m, pitched kinds at 1.4 m
  // (three levels: 2 triangles -> 128); a hip's triangles are then cut where
  // its planes meet, the gable's ridge runs along refinement edges.
  struct Case {
    const char* kind;
    std::size_t tris;
  } cases[] = {{"flat", 8}, {"hip", 192}, {"gable", 128}, {"", 192}};
  const Ring r9{{0, 0}, {9000, 0}, {9000, 4000}, {0, 4000}};
  for (const auto& c : cases) {
    const RF::RoofRecordPtr r = RF::_build(0, params(c.kind), r9, 3000.0);
    EXPECT_EQ(r->tris.size(), c.tris) << c.kind;
    if (*c.kind == '\0') {
      EXPECT_EQ(r->kind, "hip");
    }
  }
}

TEST(RoofBuild, Failures) {
  // A sliver that the end cut removes: fewer than three points.
  const RF::RoofRecordPtr none = RF::_build(0, params("gable"), Ring{{0, 0}, {1, 0}}, 3000.0);
  EXPECT_FALSE(none->ok);
  EXPECT_EQ(none->why, "出挑后的檐口线算不出来（试试减小出挑）");
  EXPECT_TRUE(none->walls.empty());
}

TEST(RoofBuild, PropertiesOnGeneratedOutlines) {
  for (const Ring& base : orvu::test::generated_outlines()) {
    const Ring b = RF::_clean(base);
    for (const char* kind : {"hip", "gable", "flat", "shed", "mansard", "half_hip"}) {
      const RF::RoofRecordPtr r = RF::_build(0, params(kind, {{"eave", 500.0}}), b, 3000.0);
      ASSERT_TRUE(r->ok) << kind;
      // The triangles seen from above cover the ring: their areas sum to it.
      double sum = 0.0;
      for (const auto& t : r->tris3) {
        const double a = ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x)) / 2.0;
        EXPECT_GE(a, -1e-6);
        sum += a;
        for (const auto& q : t) EXPECT_DOUBLE_EQ(q.z, r->fld->z({q.x, q.y}));
      }
      EXPECT_NEAR(sum, orvu::geom::polygon_area(r->ring), 1e-6 * sum) << kind;
      // Every gable strip is a face of at least three distinct finite points
      // standing on the wall top, never below it.
      for (const auto& w : r->walls) {
        int distinct = 0;
        for (int k = 0; k < 4; ++k) {
          EXPECT_TRUE(std::isfinite(w[k].x) && std::isfinite(w[k].y) && std::isfinite(w[k].z));
          EXPECT_GE(w[k].z, 3000.0);
          if (!(w[k] == w[(k + 3) % 4])) ++distinct;
        }
        EXPECT_GE(distinct, 3);
        EXPECT_GE(w[2].z, w[1].z);
        EXPECT_GE(w[3].z, w[0].z);
      }
    }
  }
}
