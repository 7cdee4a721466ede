/*
 * Checks the functions that turn roof tiles, ribs, gutters, bands and fascias into coloured faces,
 * using small inputs whose counts and coordinates can be worked out by hand. The tile builders
 * return a pair, the faces and the units spent, and most checks play the two against a budget
 * passed as an argument. The later tests build a Field from a ring and hand it to the edge-based
 * builders, which lay their pieces on its surface. The last test runs the whole tiled surface for
 * several materials and grades, and bounds the face count rather than fixing it. Lengths are in
 * millimetres.
 */
#include "roof/faces.h"

#include "base/num.h"
#include "data/roofs.h"
#include "tilegen/tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace RF = orvu::roof;
namespace TG = orvu::tilegen;
using orvu::Value;
using RF::P3;
using RF::Point;
using RF::Ring;
using V3 = orvu::mesh::Vec3;

namespace {

const std::vector<QColor> COLS{QColor(100, 60, 40), QColor(120, 70, 50), QColor(90, 50, 35)};
// One tile costs 14 units with this record, so the expected spending below is the tile count times
// 14.
const Value TRIS14{{"tris", 14}};

// Extent along x over the points of the given faces. The sentinels are not replaced when there are
// no points, so an empty list gives -2e18; callers pass at least one face.
double span_x(const std::vector<RF::Face>& faces) {
  double lo = 1e18, hi = -1e18;
  for (const auto& f : faces)
    for (const auto& q : f.pts) lo = std::min(lo, q[0]), hi = std::max(hi, q[0]);
  return hi - lo;
}

}  // namespace

// The row is fitted to its length: a whole number of tiles is chosen and the step stretched or
// shrunk to suit. 1000 mm takes 3 tiles at 333.3, 3000 takes 8 at 375, 5000 takes 14 at 357.1.
TEST(RoofFaceTiles, RidgeTileRows) {
  // (plan length, tiles)
  const std::pair<double, int> rows[] = {{120.0, 1}, {320.0, 2}, {840.0, 2}, {1000.0, 3}, {3000.0, 8}, {5000.0, 14}};
  for (const auto& [L, n] : rows) {
    const auto [faces, spent] = RF::_ridge_tiles({0, 0, 3000}, {L, 0, 3000}, TRIS14, "pingwa", COLS, 10000);
    EXPECT_EQ(spent, n * 14) << L;
    EXPECT_EQ(faces.size(), std::size_t(4 * n)) << L;  // base, rib flank, rib top, lower band
  }
  // 120 mm is the shortest row that gets a tile, as the table's first entry shows; a tenth less
  // gives none.
  EXPECT_TRUE(RF::_ridge_tiles({0, 0, 0}, {119.9, 0, 0}, TRIS14, "pingwa", COLS, 10000).first.empty());
  EXPECT_EQ(RF::_ridge_tiles({0, 0, 0}, {1000, 0, 0}, Value(), "pingwa", COLS, 10000).second, 0);
  EXPECT_EQ(RF::_ridge_tiles({0, 0, 0}, {1000, 0, 0}, TRIS14, "pingwa", COLS, 0).second, 0);
  // The row is all or nothing. Three tiles cost 3 x 14 = 42: a budget of 42 lays them, and 41 lays
  // no shortened row but spends 0.
  EXPECT_EQ(RF::_ridge_tiles({0, 0, 0}, {1000, 0, 0}, TRIS14, "pingwa", COLS, 42).second, 42);
  EXPECT_EQ(RF::_ridge_tiles({0, 0, 0}, {1000, 0, 0}, TRIS14, "pingwa", COLS, 41).second, 0);
  // A tile is charged at least 3 units, so a record that says 2 costs 3 x 3 = 9 here, not 6.
  EXPECT_EQ(RF::_ridge_tiles({0, 0, 0}, {1000, 0, 0}, Value{{"tris", 2}}, "pingwa", COLS, 100).second, 9);
  // A kind the kit lacks: no faces, still charged.
  const auto none = RF::_ridge_tiles({0, 0, 0}, {1000, 0, 0}, TRIS14, "nope", COLS, 100);
  EXPECT_TRUE(none.first.empty());
  EXPECT_EQ(none.second, 42);
  // The level worked row: centres at 166.67, 500, 833.33, z 3017.1; tiles
  // ±160 about them, 396 wide, their ribs 28.5 high; colours lighter,
  // plain, lighter, each face shaded from its tile's colour.
  const auto [lv, _] = RF::_ridge_tiles({0, 0, 3000}, {1000, 0, 3000}, TRIS14, "pingwa", COLS, 100);
  // Faces come tile by tile, four at a time, so index 4k is the base face of tile k: lv[4] belongs
  // to the second tile and lv[8] to the third.
  ASSERT_EQ(lv.size(), 12u);
  // The half length is 0.48 of the step: 0.48 x 333.33 = 160. This leaves a gap of 0.04 step
  // between neighbours and 0.02 step at either end of the row.
  EXPECT_NEAR(lv[0].pts[0][0], 1000.0 / 6 - 160.0, 1e-9);
  EXPECT_NEAR(lv[0].pts[1][0], 1000.0 / 6 + 160.0, 1e-9);
  EXPECT_NEAR(lv[4].pts[0][1], -198.0, 1e-9);
  EXPECT_NEAR(lv[8].pts[0][2], 3000.0 + 0.45 * 38.0, 1e-9);
  EXPECT_NEAR(lv[9].pts[2][2], 3000.0 + 0.45 * 38.0 + 0.75 * 38.0, 1e-9);
  EXPECT_EQ(lv[0].col, COLS[0].lighter(112));
  EXPECT_EQ(lv[1].col, COLS[0].lighter(112).lighter(112));
  EXPECT_EQ(lv[2].col, COLS[0].lighter(112).darker(114));
  EXPECT_EQ(lv[4].col, COLS[0]);
  EXPECT_EQ(lv[0].sub, "ridge");
  EXPECT_EQ(lv[0].layer, RF::ROOF_LAYER_TILE);
  EXPECT_TRUE(lv[0].no_edge);
  // A hip 3000 in plan rising 1000: nine tiles counted along its 3162.3 mm,
  // step 351.4, the row reaching within 0.02 step of the top end.
  const auto [hip, hs] = RF::_ridge_tiles({0, 0, 0}, {3000, 0, 1000}, TRIS14, "pingwa", COLS, 1000);
  EXPECT_EQ(hs, 9 * 14);
  ASSERT_EQ(hip.size(), 9u * 4u);
  const double L3 = std::sqrt(3000.0 * 3000.0 + 1000.0 * 1000.0), step = L3 / 9;
  EXPECT_NEAR(step, 351.4, 0.05);
  // Second point of the ninth tile's base face, at the upper end of the hip.
  const auto& q = hip[8 * 4].pts[1];
  // Projects the point on the hip's unit direction (3000, 0, 1000) / L3, which gives its distance
  // from the foot.
  const double end = (q[0] * 3000.0 + q[2] * 1000.0) / L3;  // along the hip
  // The tile centres are raised straight up by 0.45 x 38 = 17.1 mm, and on a sloping hip part of
  // that, 17.1 x 1000 / 3162.3 = 5.4 mm, counts as distance along it. It has to be taken off
  // before the remaining gap equals 0.02 x 351.4 = 7.0 mm.
  EXPECT_NEAR(L3 - (end - 0.45 * 38.0 * 1000.0 / L3), 0.02 * step, 1e-6);  // less the centres' lift
}

// A stack is beams of five faces with a row of ridge tiles on top, charged together. If the budget
// does not cover both, nothing is built.
TEST(RoofFaceTiles, RidgeStackAndApex) {
  // 1000 mm: 3 x 5 + 3 x 14 = 57 units.
  EXPECT_EQ(RF::_ridge_stack({0, 0, 0}, {1000, 0, 0}, TRIS14, "tongwa", COLS, 56).second, 0);
  const auto [st, spent] = RF::_ridge_stack({0, 0, 0}, {1000, 0, 0}, TRIS14, "tongwa", COLS, 57);
  EXPECT_EQ(spent, 57);
  // Fifteen beam faces come first, then six faces for each of the three tiles, so st[0] and st[10]
  // open the first and third beams and st[15] opens the first tile.
  ASSERT_EQ(st.size(), 15u + 3u * 6u);
  EXPECT_NEAR(span_x({st[0]}), 1000.0, 1e-9);
  EXPECT_NEAR(st[0].pts[0][1], 216.0, 1e-9);  // base beam 432 wide, top face first
  EXPECT_EQ(st[0].col, COLS[0].darker(112));
  EXPECT_EQ(st[10].col, COLS[0].lighter(108));
  // Barrel ridge tiles 342 wide: their rise capped at 110.
  EXPECT_NEAR(st[15].pts[0][2], 144.0 + 0.45 * 34.0, 1e-9);
  EXPECT_NEAR(st[16].pts[2][2], 144.0 + 0.45 * 34.0 + 110.0, 1e-9);
  EXPECT_EQ(RF::_ridge_stack({0, 0, 0}, {119, 0, 0}, TRIS14, "tongwa", COLS, 1000).second, 0);
  EXPECT_EQ(RF::_ridge_stack({0, 0, 0}, {120, 0, 0}, TRIS14, "tongwa", COLS, 1000).second, 15 + 14);
  // With 0 as the last argument only one beam is left under the tiles: 5 units instead of 15, plus
  // the same 42.
  EXPECT_EQ(RF::_ridge_stack({0, 0, 0}, {1000, 0, 0}, TRIS14, "tongwa", COLS, 1000, 0).second, 5 + 42);
  // A hip counts its tiles along its length in space, budget included.
  EXPECT_EQ(RF::_ridge_stack({0, 0, 0}, {3000, 0, 1000}, TRIS14, "tongwa", COLS, 1000).second, 15 + 9 * 14);

  const auto cap = RF::_apex_cap(0, 0, 1000, 360, 342, COLS);
  ASSERT_EQ(cap.size(), 5u);
  // The base is 360 wide about the centre, so its corners lie at 180, and the sides meet 342 above
  // the base level of 1000.
  EXPECT_EQ(cap[0].pts, (std::vector<V3>{{-180, -180, 1000}, {180, -180, 1000}, {0, 0, 1342}}));
  // The fifth face is a small flat square at the tip, reaching 0.45 x 180 = 81 from the centre.
  EXPECT_EQ(cap[4].pts[0], (V3{-81, -81, 1342}));
  EXPECT_EQ(cap[0].col, COLS[0].darker(105));
  EXPECT_EQ(cap[4].col, COLS[0].darker(105).lighter(112));
  for (const auto& f : cap) EXPECT_EQ(f.sub, "apex");
}

TEST(RoofFaceTiles, GutterBandFascia) {
  const auto g = RF::_gutter_faces({0, 0, 3000}, {1000, 0, 2800}, Qt::gray);
  ASSERT_EQ(g.size(), 5u);
  // The ends are given at 3000 and 2800, yet the gutter is level: its bottom sits 120 below the
  // lower end, at 2680, along the whole run. The width of 300 puts the sides 150 off the line.
  EXPECT_EQ(g[0].pts, (std::vector<V3>{{0, 150, 2680}, {0, -150, 2680}, {1000, -150, 2680}, {1000, 150, 2680}}));
  EXPECT_EQ(g[1].pts[2][2], 2800.0);
  EXPECT_EQ(g[0].kind, "gutter");
  const auto out = RF::_band_faces({0, 0}, {1000, 0}, 0, 300, 240, Qt::white, false);
  const auto in = RF::_band_faces({0, 0}, {1000, 0}, 0, 300, 240, Qt::white, true, 2);
  // The flag turns the 240 mm offset to the other side of the line: +y when false, -y when true.
  EXPECT_EQ(out[1].pts[0][1], 240.0);
  EXPECT_EQ(in[1].pts[0][1], -240.0);
  EXPECT_EQ(in[2].layer, 2);
  EXPECT_EQ(out[0].kind, "band");
  const auto fa = RF::_fascia_faces({0, 0}, {1000, 0}, 2800, 2900, 300, 40, Qt::white);
  // The lower edge keeps 300 below the upper one at both ends, 2500 under 2800 and 2600 under
  // 2900, so the board slopes with the eave.
  EXPECT_EQ(fa[0].pts, (std::vector<V3>{{0, 0, 2500}, {1000, 0, 2600}, {1000, 0, 2900}, {0, 0, 2800}}));
  EXPECT_EQ(fa[1].pts[0][1], 40.0);
  EXPECT_FALSE(fa[2].hint);
}

TEST(RoofFaceTiles, RibEdgesAndLines) {
  const Ring r{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
  const auto fld = [&](const char* kind) { return RF::Field(r, Value{{"kind", kind}, {"pitch", 30.0}}, 3000.0); };
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"flat", {}}, {"gable", {0, 2}}, {"shed", {3}}, {"hip", {0, 1, 2, 3}}, {"Flat", {0, 1, 2, 3}}};
  // Kinds are matched by exact spelling. "Flat" with a capital is not the flat roof without ribs
  // but an unknown kind, which gets ribs on all four edges.
  for (const auto& [kind, want] : cases) EXPECT_EQ(RF::_rib_edges(Value{{"kind", kind}}, fld(kind)), want) << kind;
  EXPECT_EQ(RF::_rib_dom(Value{{"kind", "shed"}}, fld("shed"), 2), std::vector<int>{2});
  EXPECT_EQ(RF::_dist_ring(r, {2000, 0}), 0.0);
  // An empty ring also gives 0.0, so a zero distance does not prove that the point lies on an
  // outline.
  EXPECT_EQ(RF::_dist_ring({}, {2000, 0}), 0.0);
  EXPECT_TRUE(RF::_in_ring(r, {1, 1}));
  EXPECT_FALSE(RF::_in_ring(r, {-1, 1}));
  // A gable rib from the middle of the long edge climbs to the ridge.
  const RF::Field g = fld("gable");
  // The gable slopes from edges 0 and 2 meet at y = 1500, half of the 3000 depth. The last point
  // may miss that ridge by 1/128 of the run, 11.7 mm.
  const auto line = RF::_rib_pts(g, r, 0, 2000.0, {0, 2});
  ASSERT_GE(line.size(), 2u);
  EXPECT_NEAR(line.back().y, 1500.0, 1500.0 / 128 + 1e-9);
  for (const auto& q : line) EXPECT_NEAR(q.z, g.z({q.x, q.y}) + RF::RIB_H, 1e-9);
  // A foot beyond the edge's span: only the foot.
  EXPECT_EQ(RF::_rib_pts(g, r, 0, 4100.0, {0, 2}).size(), 1u);
  // Ribs: 2200 mm edge at 500 spacing -> 250, 750, 1250, 1750.
  const Ring r22{{0, 0}, {2200, 0}, {2200, 3000}, {0, 3000}};
  const RF::Field h(r22, Value{{"kind", "hip"}, {"pitch", 30.0}}, 3000.0);
  // The first rib stands half a spacing in, and the next after 1750 would fall at 2250, past the
  // 2200 edge. No tile options are passed, so the ribs cost nothing.
  const auto [ribs, cost] = RF::_ribs_on_edge(Value{{"kind", "hip"}}, h, 0, 500.0, Qt::red, Qt::red, Qt::red);
  EXPECT_EQ(cost, 0);
  std::set<double> feet;
  for (const auto& f : ribs) {
    EXPECT_EQ(f.sub, "rib");
    // A rib's foot shows in faces whose first point lies on the edge y = 0. Points 0 and 3 are its
    // two sides, so their mean is the rib's centre line; the set merges faces that share one.
    if (std::abs(f.pts[0][1] - 0.0) < 1e-9) feet.insert(std::round((f.pts[0][0] + f.pts[3][0]) / 2.0));
  }
  EXPECT_EQ(feet, (std::set<double>{250, 750, 1250, 1750}));
  const Ring r299{{0, 0}, {299, 0}, {299, 3000}, {0, 3000}};
  const RF::Field h299(r299, Value{{"kind", "hip"}, {"pitch", 30.0}}, 3000.0);
  // A 299 mm edge gets no ribs, although the spacing of 50 and the budget of 1000 would leave room
  // for several.
  EXPECT_TRUE(RF::_ribs_on_edge(Value{{"kind", "hip"}}, h299, 0, 50.0, Qt::red, Qt::red, Qt::red,
                                {.ti = TRIS14, .key = "pingwa", .grade = 2, .budget = 1000})
                  .first.empty());
}

TEST(RoofFaceTiles, EaveCourseAndTileCourses) {
  const Ring r{{0, 0}, {3600, 0}, {3600, 2400}, {0, 2400}};
  const Value p{{"kind", "gable"}, {"pitch", 30.0}};
  const RF::Field g(r, p, 3000.0);
  const Value ti{{"tris", 24}, {"dang", true}, {"real", {400.0, 180.0}}};
  // 3600 / 180: 20 tiles, need 480.
  EXPECT_EQ(RF::_eave_course(p, g, r, 0, ti, "pingwa", COLS, true, 479).second, 0);
  const auto [ec, need] = RF::_eave_course(p, g, r, 0, ti, "pingwa", COLS, true, 480);
  EXPECT_EQ(need, 480);
  // The corner tiles' middles lie on the gable ends' side: left out, still
  // claimed.
  ASSERT_EQ(ec.size(), 18u * 4u);
  EXPECT_EQ(ec[0].col, COLS[0].lighter(104));
  EXPECT_EQ(ec[4].col, COLS[0].lighter(115));
  // The drawn width is 0.92 of the step, 165.6 mm for a step of 180, which leaves a joint between
  // neighbours.
  EXPECT_NEAR(span_x({ec[0]}), 180.0 * 0.92, 1e-6);
  // The tile's foot on the eave line, its rib 18 mm (a tenth of the step)
  // off the 30 degree slope.
  EXPECT_NEAR(ec[0].pts[0][1], 0.0, 1e-9);
  // Lifting the rib 18 mm square to a 30 degree slope moves it outward by 18 x sin 30 = 9 mm,
  // which is -9 in y on this edge.
  EXPECT_NEAR(ec[1].pts[3][1], -18.0 * 0.5, 1e-9);
  // An 18 m edge: 36 tiles 500 apart, 460 wide.
  const Ring r18{{0, 0}, {18000, 0}, {18000, 2400}, {0, 2400}};
  // At the tile's own 180 mm this edge would take 100 tiles. The course widens the step to 500
  // instead, and not for want of budget: 36 x 24 = 864 is far below 10000.
  const auto [e18, n18] = RF::_eave_course(p, RF::Field(r18, p, 3000.0), r18, 0, ti, "pingwa", COLS, true, 10000);
  EXPECT_EQ(n18, 36 * 24);
  ASSERT_EQ(e18.size(), 36u * 4u);
  EXPECT_NEAR(span_x({e18[0]}), 460.0, 0.1);
  const Ring shortr{{0, 0}, {350, 0}, {350, 300}, {0, 300}};
  const RF::Field sf(shortr, p, 3000.0);
  EXPECT_EQ(RF::_eave_course(p, sf, shortr, 0, Value{{"tris", 8}, {"real", {400.0, 190.0}}}, "pingwa", COLS, true,
                             1000).second, 0);

  // Tile courses: budgets hold; a two-layer kind lays pans, then caps.
  for (const char* key : {"pingwa", "tongwa", "liuli"}) {
    for (int budget : {200, 1066, 4800}) {
      const auto [faces, spent] =
          RF::_courses_on_edge(p, g, 0, TG::TILES()[key], key, COLS, 200.0, 160.0, budget);
      // The budget may be passed by 14 units at most, so a caller that adds up several edges has
      // to allow for that.
      EXPECT_LE(spent, budget + 14) << key << " " << budget;
      EXPECT_FALSE(faces.empty());
      // Once a cap has been seen, a later pan fails the check, so the whole list must be pans
      // first and caps after.
      bool cap_seen = false;
      for (const auto& f : faces) {
        if (f.sub == "cap") cap_seen = true;
        else EXPECT_FALSE(cap_seen) << "pans come first";
        EXPECT_GE(f.pts.size(), 3u);
        for (const auto& q : f.pts) EXPECT_TRUE(std::isfinite(q[0]) && std::isfinite(q[1]) && std::isfinite(q[2]));
      }
      // Of the three kinds only pingwa has a single layer and so no caps.
      EXPECT_EQ(cap_seen, std::string(key) != "pingwa");
    }
  }
  EXPECT_EQ(RF::_courses_on_edge(p, g, 0, Value(), "pingwa", COLS, 200, 160, 1000).second, 0);
  EXPECT_EQ(RF::_courses_on_edge(p, g, 0, TRIS14, "pingwa", COLS, 200, 160, 0).second, 0);
}

TEST(RoofFaceTiles, TiledSurfaceBudgets) {
  // A house, and a roof a million metres long from a file: the same budgets.
  const Ring r{{0, 0}, {12000, 0}, {12000, 8000}, {0, 8000}};
  const Ring huge{{0, 0}, {1e9, 0}, {1e9, 8000}, {0, 8000}};
  const std::vector<const char*> all{"tile_cn", "tile_glazed", "tile_clay", "tile_asph", "tile_metal", "tile_resin"};
  for (const auto& [ring, mats] : {std::pair{&r, all}, std::pair{&huge, std::vector<const char*>{"tile_cn"}}})
  for (const char* mk : mats) {
    for (int grade : {0, 1, 2}) {
      Value p{{"kind", "hip"}, {"pitch", 30.0}, {"mat_key", mk}, {"tile_grade", grade}};
      const RF::Field f(*ring, p, 3000.0);
      const Value& mat = orvu::data::roof_mat(mk);
      const auto faces = RF::_tile_faces(p, f, mat);
      // Grade 2 has the higher allowance. With the 3200 margin added below, the list may hold
      // 12800 faces at grade 2 and 6400 at the lower grades.
      const std::size_t cap = grade >= 2 ? 9600 : 3200;
      // A material with a rib of 1 or less, or with no rib value (read as 0), gets no separate
      // tiles at all.
      if (orvu::num::float_or(orvu::get(mat, "rib"), 0.0) <= 1.0) {
        EXPECT_TRUE(faces.empty()) << mk;
        continue;
      }
      EXPECT_LE(faces.size(), cap + 3200u) << mk << grade;
      EXPECT_FALSE(faces.empty()) << mk << grade;
      for (const auto& fc : faces) {
        EXPECT_EQ(fc.kind, "tile");
        EXPECT_TRUE(fc.roof);
        // One infinite or NaN coordinate makes the sum non-finite too, so a single test covers the
        // three.
        for (const auto& q : fc.pts) EXPECT_TRUE(std::isfinite(q[0] + q[1] + q[2])) << mk << grade;
      }
    }
  }
  // A rib of exactly 1.0 still counts as no tiles.
  EXPECT_TRUE(RF::_tile_faces(Value{{"kind", "hip"}}, RF::Field(r, Value::object(), 0.0), Value{{"rib", 1.0}}).empty());
}
