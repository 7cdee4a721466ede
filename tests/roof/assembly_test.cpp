/*
 * Checks how a roof's geometry is turned into the list of faces to draw: covering, underside,
 * gables, edge bands, dormers and timber members. Some tests go from a box house through the
 * geometry to the whole list; others hand a single roof part, copied or built by hand, straight to
 * the part-level function so that one parameter can be varied. The order of faces counts, since
 * several tests find a face by its index.
 */
#include "roof/assembly.h"
#include "roof/geometry.h"
#include "roof/outline.h"
#include "roof/params.h"

#include "core/rooms/room_walls.h"
#include "houses.h"
#include "data/roofs.h"
#include "models/project.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace RF = orvu::roof;
namespace M = orvu::models;
using orvu::Value;
using orvu::testing::cwall;

namespace {

// Counts faces by "kind/sub", or by the bare kind where there is no sub, so the two tile variants
// stay apart.
std::map<std::string, int> kinds_of(const std::vector<RF::Face>& fs) {
  std::map<std::string, int> out;
  for (const auto& f : fs) out[f.kind + (f.sub.empty() ? "" : "/" + f.sub)] += 1;
  return out;
}

int count_kind(const std::vector<RF::Face>& fs, const std::string& k) {
  int n = 0;
  for (const auto& f : fs) n += f.kind == k;
  return n;
}

// Shoelace sum over x and y only, so a sloping face yields its footprint. The sign follows the
// winding.
double plan_area(const RF::Face& f) {
  double a = 0.0;
  for (std::size_t i = 0; i < f.pts.size(); ++i) {
    const auto& p = f.pts[i];
    const auto& q = f.pts[(i + 1) % f.pts.size()];
    a += p[0] * q[1] - q[0] * p[1];
  }
  return a / 2.0;
}

// A flat square part of side `s` with the parameters of `style` over `over`.
RF::RoofRecord square_part(double s, const char* style, Value over = Value::object()) {
  // Bypasses the geometry step. Tiles and lines are switched off first, and `over` is applied last
  // so that a test can override any of the defaults.
  RF::RoofRecord r;
  r.ok = true;
  r.p = orvu::data::roof_style(style);
  r.p["matx"] = orvu::data::roof_mat(r.p["mat"].get<std::string>());
  r.p["mat_key"] = r.p["mat"];
  r.p["tile"] = false;
  r.p["line"] = false;
  for (const auto& [k, v] : over.items()) r.p[k] = v;
  r.ring = {{0, 0}, {s, 0}, {s, s}, {0, s}};
  // The field is built from the ring and the parameters, so both must be complete by now.
  r.fld = std::make_shared<RF::Field>(r.ring, r.p, 3000.0);
  r.z_wall = r.ridge_z = 3000.0;
  return r;
}

}  // namespace

TEST(RoofAssembly, NoRoofNoFaces) {
  M::Project p("x");
  orvu::testing::roof_box(p);
  EXPECT_TRUE(RF::faces(p).empty());
}

TEST(RoofAssembly, GroupsInOrderAndSurfaceCoversTheRing) {
  M::Project p("x");
  orvu::testing::roof_box(p);
  p.roof = Value{{"style", "roof_gable"}};
  const RF::RoofRecordPtr g = RF::geometry(p);
  ASSERT_TRUE(g->ok);
  const auto fs = RF::faces(p);
  const std::size_t nt = g->tris3.size();
  // The covering and the underside take one face per triangle each; more must follow, as index 2 *
  // nt is read below.
  ASSERT_GT(fs.size(), 2 * nt);
  double cover = 0.0;
  for (std::size_t i = 0; i < nt; ++i) {
    EXPECT_EQ(fs[i].kind, "roof");
    EXPECT_TRUE(fs[i].cull_back && fs[i].no_edge && fs[i].roof);
    EXPECT_EQ(fs[nt + i].kind, "under");
    // The underside: the same triangle reversed and lowered by the slab.
    EXPECT_DOUBLE_EQ(fs[nt + i].pts[0][2], fs[i].pts[2][2] - RF::params(p)["t"].get<double>());
    cover += plan_area(fs[i]);
  }
  // Signed areas are added, so a triangle wound the wrong way would subtract and show up as a
  // shortfall.
  EXPECT_NEAR(std::abs(cover), RF::_area(g->ring), RF::_area(g->ring) * 1e-6);
  EXPECT_GT(count_kind(fs, "gable"), 0);
  EXPECT_EQ(fs[2 * nt].kind, "gable");
  for (const auto& f : fs) {
    ASSERT_TRUE(f.roof);
    ASSERT_GE(f.pts.size(), 3u) << f.kind;
    for (const auto& q : f.pts) ASSERT_TRUE(std::isfinite(q[0]) && std::isfinite(q[1]) && std::isfinite(q[2])) << f.kind;
  }
}

TEST(RoofAssembly, StructureSwapsCoveringForSkeleton) {
  M::Project p("x");
  orvu::testing::roof_box(p);
  p.roof = Value{{"style", "roof_gable"}};
  // A copy, so that the changed parameters do not reach the record returned by the geometry call.
  RF::RoofRecord r = *RF::geometry(p);
  r.p["structure"] = true;
  r.p["show_mem"] = false;
  const auto k = kinds_of(RF::_part_faces(r, p));
  EXPECT_FALSE(k.count("roof") || k.count("under") || k.count("tile/real") || k.count("tile/rib"));
  // Members must appear although show_mem is off, because structure mode alone calls for them.
  EXPECT_GT(k.count("mem") ? k.at("mem") : 0, 0);
}

TEST(RoofAssembly, FasciaPiecesAndParapet) {
  M::Project p("x");
  const auto band = [&](double side, Value over) {
    return count_kind(RF::_part_faces(square_part(side, "roof_flat_eave", std::move(over)), p), "band");
  };
  // Measuring how many faces one piece has keeps the expected totals right if the shape of a piece
  // changes.
  const int per = int(RF::_fascia_faces({0, 0}, {100, 0}, 0, 0, 260, 40, QColor(), false).size());
  ASSERT_GT(per, 0);
  // The counts fit one piece per full 500 of edge: 999 gives 1, while 1000 and 1499 give 2. The
  // huge side proves the upper cap. The factor 4 below is the square's edges.
  for (const auto& [side, pieces] : {std::pair{999.0, 1}, {1000.0, 2}, {1499.0, 2}, {1e9, RF::FASCIA_MAX_N}})
    EXPECT_EQ(band(side, Value{{"gable", true}, {"parapet", 0}}), 4 * pieces * per) << side;
  EXPECT_EQ(band(999.0, Value{{"gable", false}, {"parapet", 0}}), 0);
  const int bands = int(RF::_band_faces({0, 0}, {100, 0}, 0, 1, 240, QColor()).size());
  // A parapet of 10 still yields nothing; from 11 each edge gets its band.
  EXPECT_EQ(band(999.0, Value{{"gable", false}, {"parapet", 10}}), 0);
  EXPECT_EQ(band(999.0, Value{{"gable", false}, {"parapet", 11}}), 4 * bands);
}

TEST(RoofAssembly, DormersStandOnTheSlope) {
  M::Project p("x");
  orvu::testing::roof_box(p, 8000, 6000);
  p.roof = Value{{"style", "roof_gable"}, {"dormer", 2}};
  const RF::RoofRecordPtr g = RF::geometry(p);
  ASSERT_TRUE(g->ok);
  const auto ds = RF::_dormer_faces(*g, QColor(1, 2, 3), QColor(4, 5, 6));
  // Four walls, the window's frame and glass, four roof faces.
  ASSERT_EQ(ds.size(), 10u * 2 * g->fld->long_e.size());
  // Ten faces per dormer in a fixed order: 0 to 3 walls, 4 frame, 5 glass, 6 to 9 roof. Here there
  // are two dormers on each long edge.
  for (std::size_t i = 0; i < ds.size(); ++i) {
    const auto& f = ds[i];
    EXPECT_EQ(f.kind, "dormer");
    if (i % 10 < 4) EXPECT_EQ(f.col, QColor(1, 2, 3));
    if (i % 10 >= 6) EXPECT_EQ(f.col, QColor(4, 5, 6));
    if (i % 10 >= 4) continue;
    // No gap under a wall: its bottom corners lie on or below the slope.
    for (int k : {0, 1}) EXPECT_LE(f.pts[k][2], g->fld->z({f.pts[k][0], f.pts[k][1]}) + 1e-6);
  }
  // The glass stands in front of the wall facing the eave, within it.
  const auto& wall = ds[2];
  const auto& glass = ds[5];
  EXPECT_NE(glass.col, ds[4].col);
  for (const auto& q : glass.pts) {
    EXPECT_GT(q[2], std::min(wall.pts[0][2], wall.pts[1][2]));
    EXPECT_LT(q[2], wall.pts[2][2]);
  }
  // The full assembly must pass on the same dormers, neither dropped nor doubled.
  EXPECT_EQ(count_kind(RF::faces(p), "dormer"), int(ds.size()));
  // A hip roof offers dormers too.
  p.roof = Value{{"style", "roof_hip"}, {"dormer", 2}};
  // The number of dormers is left open here, so only whole sets of ten are required. An empty list
  // would pass that too, hence the second check.
  EXPECT_EQ(RF::_dormer_faces(*RF::geometry(p), QColor(), QColor()).size() % 10, 0u);
  EXPECT_FALSE(RF::_dormer_faces(*RF::geometry(p), QColor(), QColor()).empty());
}
