/*
 * Checks the kit that turns a tile's length, width and height into a handful of shaded polygons.
 * The helpers are tested first: the rise rule, the cross-section arc, the band drawn along x and
 * the cap that closes an end. The tile builders follow, with exact points and counts, then the
 * catalogue and the lookups from material to kind. x runs from the eave end at 0 to the upper end,
 * y across the width and z up; a face is its points plus a shade.
 */
#include "tilegen/tiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TG = orvu::tilegen;
using orvu::Value;
using V3 = orvu::mesh::Vec3;
using Faces = std::vector<TG::TileFace>;

namespace {

// In the catalogue's order, which CatalogueRows compares entry by entry.
const char* const KINDS[] = {"tongwa", "liuli", "banwa", "taowa", "pingwa", "lqwa", "jsb", "resin"};

int triangles(const Faces& faces) {
  int n = 0;
  // A polygon of n points splits into n - 2 triangles: a quad gives 2, a nine-point fan 7.
  for (const auto& f : faces) n += static_cast<int>(f.first.size()) - 2;
  return n;
}

void expect_section(const TG::Section& got, const TG::Section& want, double tol = 1e-4) {
  // ASSERT leaves only this helper, not the calling test; it keeps the loop from reading past the
  // shorter section.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, tol) << i;
    EXPECT_NEAR(got[i].second, want[i].second, tol) << i;
  }
}

// The (y, z) of a face lying in one plane x, in its stored order.
TG::Section yz(const TG::TileFace& f) {
  TG::Section s;
  for (const auto& q : f.first) s.emplace_back(q[1], q[2]);
  return s;
}

// Largest distance of a face's points from the plane of its first three.
double off_plane(const std::vector<V3>& p) {
  const V3 a{p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
  double worst = 0.0;
  for (std::size_t k = 2; k < p.size(); ++k) {
    const V3 b{p[k][0] - p[0][0], p[k][1] - p[0][1], p[k][2] - p[0][2]};
    const V3 n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // The first three points may lie on one line and give no normal; the next point is tried then.
    // If none gives one, the result is 0.
    if (nl < 1e-9) continue;
    for (const auto& q : p) {
      const double d = ((q[0] - p[0][0]) * n[0] + (q[1] - p[0][1]) * n[1] + (q[2] - p[0][2]) * n[2]) / nl;
      worst = std::max(worst, std::abs(d));
    }
    break;
  }
  return worst;
}

}  // namespace

TEST(TileKit, RiseRuleAndFaceRecord) {
  struct Case {
    const char* key;
    double W, H, rise;
  };
  const Case cases[] = {{"tongwa", 160, 0, 80},   {"tongwa", 300, 0, 110}, {"tongwa", 160, 100, 100},
                        {"tongwa", 160, 150, 110}, {"banwa", 200, 0, 44},  {"resin", 660, 0, 66},
                        {"liuli", 160, 0, 0},      {"liuli", 160, 30, 30}, {"jsb", 400, 0, 0}};
  // A zero height picks the kind's own rise: tongwa takes half the width, 160 / 2 = 80, capped at
  // 110 for 300; banwa takes 0.22 * 200 = 44 and resin 0.1 * 660 = 66. A height given for tongwa
  // is used instead, under the same cap, so 150 gives 110.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TG::_rise(c.key, c.W, c.H), c.rise) << c.key << " " << c.W << " " << c.H;
  EXPECT_DOUBLE_EQ(TG::_rise("banwa", 200), 44.0);  // H left out
  EXPECT_EQ(TG::RISE().size(), 7u);
  EXPECT_EQ(TG::RISE().begin().key(), "tongwa");

  const auto dark = TG::_f({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, TG::SH_DARK);
  ASSERT_EQ(dark.size(), 1u);
  EXPECT_EQ(dark[0].second, 2);
  EXPECT_EQ(dark[0].first.size(), 3u);
  EXPECT_EQ(TG::_f({{0, 0, 0}}).at(0).second, TG::SH_MAIN);
}

TEST(TileKit, ArcSections) {
  const double s3 = 40.0 * std::sqrt(3.0);
  // Chord 160 and rise 80 make a half circle of radius 80; at y = 40 its height is sqrt(6400 -
  // 1600) = 40√3. With rise 100 the radius is (80² + 100²) / 200 = 82 and the centre sits at 18,
  // so the ends are at 18 + 18 = 36.
  expect_section(TG::_arc_pts(160, 80), {{-80, 0}, {-40, s3}, {0, 80}, {40, s3}, {80, 0}});
  // Rise above half the chord: only the upper root is taken, so the ends rise.
  expect_section(TG::_arc_pts(160, 100), {{-80, 36}, {-40, 89.5821}, {0, 100}, {40, 89.5821}, {80, 36}});
  // Three segments give four points. With `up` false the arc hangs: its ends are at the rise, and
  // its low point of 0 falls between the two middle samples.
  expect_section(TG::_arc_pts(200, 44, 3, false), {{-100, 44}, {-100.0 / 3, 4.1597}, {100.0 / 3, 4.1597}, {100, 44}});
  expect_section(TG::_arc_pts(160, 80, 4, true, 50), {{-80, 50}, {-40, 50 + s3}, {0, 130}, {40, 50 + s3}, {80, 50}});
  // The flat fallback ignores `up`.
  for (const auto& flat : {TG::_arc_pts(300, 0, 4, false, 7), TG::_arc_pts(300, 1e-06, 4, false, 7),
                           TG::_arc_pts(300, 50, 0, false, 7)})
    expect_section(flat, {{-150, 7}, {150, 7}}, 0.0);
}

TEST(TileKit, StripAndCap) {
  const TG::Section sec{{-1, 0}, {0, 2}, {1, 0}};
  const Faces band = TG::_strip_x(sec, 10, 5);
  ASSERT_EQ(band.size(), 2u);
  EXPECT_EQ(band[0].first, (std::vector<V3>{{5, -1, 0}, {15, -1, 0}, {15, 0, 2}, {5, 0, 2}}));
  EXPECT_EQ(band[1].second, TG::SH_MAIN);
  EXPECT_TRUE(TG::_strip_x({{0, 0}}, 10).empty());
  EXPECT_EQ(TG::_strip_x({{-1, 0}, {1, 0}}, 10).size(), 1u);

  // The flag reverses the point order, so the cap faces the other way.
  const Faces fwd = TG::_cap_x(sec, 3), back = TG::_cap_x(sec, 3, true, TG::SH_LIT);
  ASSERT_EQ(fwd.size(), 1u);
  EXPECT_EQ(fwd[0].first, (std::vector<V3>{{3, -1, 0}, {3, 0, 2}, {3, 1, 0}}));
  EXPECT_EQ(fwd[0].second, TG::SH_DARK);
  EXPECT_EQ(back[0].first, (std::vector<V3>{{3, 1, 0}, {3, 0, 2}, {3, -1, 0}}));
  EXPECT_EQ(back[0].second, TG::SH_LIT);
  EXPECT_TRUE(TG::_cap_x({{-1, 0}, {1, 0}}, 0).empty());
}

// Face and triangle counts of every kind, the catalogue's triangle charge
// (jsb is charged 14 for 10), and the shape of each face: at most nine
// points, finite, in one plane (the eave fans are shallow cones).
TEST(TileKit, CountsAndFaceShapes) {
  struct Case {
    const char* key;
    bool dang;
    std::size_t faces;
    int tris;
  };
  const Case cases[] = {{"tongwa", false, 6, 14}, {"tongwa", true, 7, 21}, {"liuli", false, 6, 14},
                        {"liuli", true, 9, 29},   {"banwa", false, 5, 10}, {"banwa", true, 5, 10},
                        {"taowa", false, 6, 14},  {"pingwa", false, 4, 8}, {"lqwa", false, 4, 8},
                        {"jsb", false, 5, 10},    {"resin", false, 6, 12}, {"resin", true, 6, 12}};
  for (const auto& c : cases) {
    for (const double W : {100.0, 250.0, 660.0}) {
      // tongwa's 14 triangles are four quads (8) and two five-point ends (3 each); the eave disc
      // adds 7, and liuli's further fan and triangle bring it to 29. The widths go past the rise
      // cap, which must not change the counts.
      const Faces faces = TG::build(c.key, 400, W, 0, c.dang);
      EXPECT_EQ(faces.size(), c.faces) << c.key << " " << W;
      EXPECT_EQ(triangles(faces), c.tris) << c.key << " " << W;
      for (std::size_t i = 0; i < faces.size(); ++i) {
        const auto& [pts, shade] = faces[i];
        EXPECT_GE(pts.size(), 3u);
        EXPECT_LE(pts.size(), 9u);
        // One infinite or not-a-number coordinate makes the sum non-finite, so a single test
        // covers all three.
        for (const auto& q : pts) EXPECT_TRUE(std::isfinite(q[0] + q[1] + q[2]));
        EXPECT_TRUE(shade == TG::SH_MAIN || shade == TG::SH_LIT || shade == TG::SH_DARK);
        if (pts.size() != 9) {
          EXPECT_LT(off_plane(pts), 1e-6) << c.key << " face " << i;
        }
      }
    }
    // The catalogue's charge is for a tile without eave parts, so only those rows are compared.
    if (!c.dang) {
      const int charged = TG::TILES()[c.key]["tris"].get<int>();
      EXPECT_EQ(charged, std::string(c.key) == "jsb" ? 14 : c.tris) << c.key;
    }
  }
}

TEST(TileKit, BarrelTiles) {
  const Faces t = TG::tongwa(200, 160, 0);
  ASSERT_EQ(t.size(), 6u);
  const double s3 = 40.0 * std::sqrt(3.0);
  const TG::Section half{{-80, 0}, {-40, s3}, {0, 80}, {40, s3}, {80, 0}};
  EXPECT_EQ(t[0].first[0], (V3{0, -80, 0}));
  EXPECT_EQ(t[0].first[1], (V3{200, -80, 0}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t[i].second, TG::SH_MAIN);
  // The eave end lists the section reversed, the upper end in order.
  EXPECT_EQ(t[4].first[0][0], 0.0);
  // Opposite point orders make the two end caps face away from each other.
  expect_section(yz(t[4]), TG::Section(half.rbegin(), half.rend()));
  EXPECT_EQ(t[5].first[0][0], 200.0);
  expect_section(yz(t[5]), half);
  EXPECT_EQ(t[4].second, TG::SH_DARK);
  EXPECT_NEAR(TG::tongwa(200, 160, 100)[1].first[2][2], 100.0, 1e-9);  // crown at H

  // The disc: a full circle of its own 110 mm cap about z = 0, apex 3 mm past the end.
  const Faces wide = TG::tongwa(200, 300, 0, true);
  ASSERT_EQ(wide.size(), 7u);
  EXPECT_NEAR(wide[1].first[2][2], 110.0, 1e-9);  // rise capped
  const auto& disc = wide[6];
  EXPECT_EQ(disc.second, TG::SH_LIT);
  ASSERT_EQ(disc.first.size(), 9u);
  EXPECT_EQ(disc.first[0], (V3{-3, 0, 0}));
  EXPECT_NEAR(disc.first[1][0], 1.5, 1e-12);
  EXPECT_NEAR(disc.first[1][1], 110.0, 1e-9);
  // After the apex come eight rim points 45° apart: index 1 lies at 0°, 3 at 90° and 7 at 270°.
  EXPECT_NEAR(disc.first[3][1], 0.0, 1e-9);
  EXPECT_NEAR(disc.first[3][2], 110.0, 1e-9);
  EXPECT_NEAR(disc.first[7][2], -110.0, 1e-9);

  // Without eave parts the glazed tile is the barrel tile.
  EXPECT_EQ(TG::liuli(333, 160, 40), TG::tongwa(333, 160, 40));
  const Faces g = TG::liuli(200, 160, 0, true);
  ASSERT_EQ(g.size(), 9u);
  EXPECT_EQ(g[6], TG::tongwa(200, 160, 0, true)[6]);
  const auto& navel = g[7];
  EXPECT_EQ(navel.second, TG::SH_MAIN);
  ASSERT_EQ(navel.first.size(), 9u);
  EXPECT_EQ(navel.first[0], (V3{-2, 0, 0}));
  EXPECT_NEAR(navel.first[1][0], 2.2, 1e-12);
  EXPECT_NEAR(navel.first[1][1], 24.0, 1e-9);
  EXPECT_EQ(g[8].second, TG::SH_LIT);
  // The drip hangs from the disc's lowest point at -80: its half width is 0.8 * 80 = 64 and its
  // depth 0.35 * 160 = 56.
  EXPECT_EQ(g[8].first, (std::vector<V3>{{1, -64, -80}, {1, 64, -80}, {1, 0, -136}}));
  const Faces dripped = TG::liuli(200, 400, 0, true);
  const auto& drip = dripped[8].first;
  // 0.35 * 400 would be 140, but the depth stops at 80; the top at -110 follows the capped rise.
  EXPECT_DOUBLE_EQ(drip[0][2] - drip[2][2], 80.0);
  EXPECT_DOUBLE_EQ(drip[0][2], -110.0);
}

TEST(TileKit, TroughSAndWaveSections) {
  const Faces b = TG::banwa(200, 200, 0);
  ASSERT_EQ(b.size(), 5u);
  EXPECT_EQ(b[3].first.size(), 4u);
  EXPECT_EQ(b[4].first.size(), 4u);
  expect_section(yz(b[4]), TG::_arc_pts(200, 44, 3, false), 0.0);

  const Faces s = TG::taowa(400, 250, 0);
  ASSERT_EQ(s.size(), 6u);
  // The S starts half way up, dips to 0 and peaks at 0.35 * 250 = 87.5, so both edges end at the
  // same height, 43.75.
  expect_section(yz(s[5]), {{-125, 43.75}, {-62.5, 0}, {0, 43.75}, {62.5, 87.5}, {125, 43.75}}, 1e-9);
  EXPECT_EQ(s[4].first.front()[1], 125.0);  // the eave end reversed

  const Faces r = TG::resin(1000, 660, 0);
  ASSERT_EQ(r.size(), 6u);
  TG::Section got;
  // Bands share edges, so the first point of each plus the far corner of the last rebuilds the
  // section: six steps of 110 forming three waves.
  for (const auto& f : r) got.emplace_back(f.first[0][1], f.first[0][2]);
  got.emplace_back(r.back().first[2][1], r.back().first[2][2]);
  expect_section(got, {{-330, 0}, {-220, 66}, {-110, 0}, {0, 66}, {110, 0}, {220, 66}, {330, 0}}, 1e-9);
  for (const auto& f : r) EXPECT_EQ(f.second, TG::SH_MAIN);
}

TEST(TileKit, FlatShingleAndSheet) {
  const Faces p = TG::pingwa(400, 250, 0);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].first, (std::vector<V3>{{0, -125, 0}, {400, -125, 0}, {400, 125, 0}, {0, 125, 0}}));
  // The raised edge starts at 125 - 40 = 85 and is 5 high by default.
  EXPECT_EQ(p[1].first, (std::vector<V3>{{0, 85, 0}, {400, 85, 0}, {400, 85, 5}, {0, 85, 5}}));
  EXPECT_EQ(p[2].first, (std::vector<V3>{{0, 85, 5}, {400, 85, 5}, {400, 125, 0}, {0, 125, 0}}));
  EXPECT_EQ(p[3].first[0], (V3{0, -125, 0}));
  EXPECT_DOUBLE_EQ(p[3].first[1][0], 56.0);
  EXPECT_DOUBLE_EQ(p[3].first[2][0], 56.0);
  EXPECT_EQ(p[3].first[3], (V3{0, 125, 0}));
  EXPECT_EQ((std::vector<int>{p[0].second, p[1].second, p[2].second, p[3].second}),
            (std::vector<int>{TG::SH_MAIN, TG::SH_LIT, TG::SH_DARK, TG::SH_DARK}));
  // On a 100 wide tile the raised edge takes 0.18 * 100 = 18, so it starts at 50 - 18 = 32; at 250
  // the same share would be 45 and is held to 40.
  EXPECT_DOUBLE_EQ(TG::pingwa(400, 100, 0)[1].first[0][1], 32.0);
  EXPECT_DOUBLE_EQ(TG::pingwa(400, 250, 30)[2].first[0][2], 30.0);
  // A negative height counts as not given and leaves the default 5.
  EXPECT_DOUBLE_EQ(TG::pingwa(400, 250, -8)[1].first[2][2], 5.0);

  const Faces l = TG::lqwa(1000, 330, 0);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].first[2], (V3{320, 165, 0}));
  // The base stops at 0.32 * 1000 = 320, where three tabs start. Each is 92.4 wide with 13.2
  // between them, and rises from z 1 to 2, just clear of the base's plane at 0.
  const double tabs[3][2] = {{-151.8, -59.4}, {-46.2, 46.2}, {59.4, 151.8}};
  for (int i = 0; i < 3; ++i) {
    const auto& q = l[i + 1].first;
    EXPECT_NEAR(q[0][1], tabs[i][0], 1e-9);
    EXPECT_NEAR(q[2][1], tabs[i][1], 1e-9);
    EXPECT_DOUBLE_EQ(q[0][0], 320.0);
    EXPECT_DOUBLE_EQ(q[0][2], 1.0);
    EXPECT_DOUBLE_EQ(q[1][0], 1000.0);
    EXPECT_DOUBLE_EQ(q[1][2], 2.0);
    EXPECT_EQ(l[i + 1].second, i == 1 ? TG::SH_LIT : TG::SH_MAIN);
  }

  const Faces j = TG::jsb(1000, 400, 0);
  ASSERT_EQ(j.size(), 5u);
  EXPECT_EQ(j[1].first, (std::vector<V3>{{0, -200, 0}, {1000, -200, 0}, {1000, -200, 6}, {0, -200, 6}}));
  // The lip leans out by 0.55 and drops to 0.35 of the seam height: for 6 that is 3.3 and 2.1, for
  // 40 it is 22 and 14.
  EXPECT_NEAR(j[2].first[2][1], -203.3, 1e-9);
  EXPECT_NEAR(j[4].first[2][1], 203.3, 1e-9);
  EXPECT_NEAR(j[4].first[2][2], 2.1, 1e-9);
  EXPECT_EQ(j[3].second, TG::SH_LIT);
  EXPECT_EQ(j[4].second, TG::SH_DARK);
  const Faces sheet = TG::jsb(1000, 400, 40);
  const auto& tall = sheet[4].first;
  EXPECT_DOUBLE_EQ(tall[0][2], 40.0);
  EXPECT_NEAR(tall[2][1], 222.0, 1e-9);
  EXPECT_NEAR(tall[2][2], 14.0, 1e-9);
}

TEST(TileKit, CatalogueRows) {
  const Value& t = TG::TILES();
  ASSERT_EQ(t.size(), 8u);
  std::size_t i = 0;
  for (const auto& [key, row] : t.items()) {
    EXPECT_EQ(key, KINDS[i++]);
    std::vector<std::string> fields;
    for (const auto& [f, _] : row.items()) fields.push_back(f);
    EXPECT_EQ(fields, (std::vector<std::string>{"name", "fn", "dang", "lap", "tris", "real", "note"}));
    EXPECT_EQ(row["fn"], key);
    EXPECT_NE(TG::builder(row["fn"].get<std::string>()), nullptr);
    EXPECT_TRUE(row["tris"].is_number_integer());
    EXPECT_TRUE(row["lap"].is_number_float());
    EXPECT_TRUE(row["real"][0].is_number_float());
  }
  EXPECT_EQ(t["tongwa"]["name"], "中式筒瓦（半圆筒，带瓦当）");
  EXPECT_EQ(t["liuli"]["note"], "金黄/绿琉璃的盖瓦：筒瓦 + 勾头（凸脐）+ 滴水");
  EXPECT_EQ(t["lqwa"]["name"], "沥青瓦（玻纤瓦联片，3 舌片）");
  EXPECT_EQ(t["resin"]["note"], "横向波形、沿坡通长");
  EXPECT_EQ(t["taowa"]["real"], (Value{400.0, 250.0}));
  EXPECT_EQ(t["jsb"]["lap"], 0.1);
  EXPECT_EQ(t["banwa"]["dang"], false);
  EXPECT_EQ(t["liuli"]["dang"], true);
  EXPECT_EQ(TG::builder("nope"), nullptr);

  const Value& m = TG::MAT_TILE();
  EXPECT_EQ(m.dump(), R"({"tile_cn":"tongwa","tile_glazed":"liuli","tile_clay":"taowa","tile_asph":"lqwa",)"
                      R"("tile_metal":"jsb","tile_resin":"resin","waterproof":"pingwa"})");
}

TEST(TileKit, LookupsAndEntries) {
  EXPECT_EQ(TG::tile_of("tile_cn"), TG::TILES()["tongwa"]);
  EXPECT_EQ(TG::tile_of("waterproof"), TG::TILES()["pingwa"]);
  // Lookups take material keys only; tile kinds such as "banwa" are unknown here, and no material
  // maps to that one.
  for (const char* none : {"", "gold", "banwa", "tongwa"}) EXPECT_TRUE(TG::tile_of(none).is_null()) << none;

  // The eave flag reaches the barrel kinds only.
  EXPECT_EQ(TG::build("banwa", 200, 200, 0, true), TG::banwa(200, 200, 0));
  EXPECT_EQ(TG::build("tongwa", 200, 160, 0), TG::tongwa(200, 160, 0));
  EXPECT_EQ(TG::build("tongwa", 200, 160, 0, true), TG::tongwa(200, 160, 0, true));
  EXPECT_EQ(TG::build("liuli", 200, 160, 0, true).size(), 9u);
  // build takes kind names, with case mattering; a material key or an unknown name gives no faces.
  for (const char* bad : {"", "nope", "tile_cn", "Tongwa"}) EXPECT_TRUE(TG::build(bad, 1, 1, 1).empty()) << bad;

  const auto [metal, key] = TG::build_mat("tile_metal", 1000, 400, 0);
  EXPECT_EQ(key, "jsb");
  EXPECT_EQ(metal, TG::jsb(1000, 400, 0));
  EXPECT_EQ(TG::build_mat("tile_glazed", 200, 160, 0, true).first.size(), 9u);
  // A material without a tile gives no faces and an empty kind name, not an error.
  const auto [none, nokey] = TG::build_mat("concrete", 1000, 400, 0);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(nokey, "");
}

// Sizes from a file may be huge: every kind still makes its fixed handful of
// faces and its points stay finite.
TEST(TileKit, HugeSizesKeepFixedCounts) {
  for (const char* key : KINDS) {
    const Faces small = TG::build(key, 400, 250, 0, true);
    const Faces huge = TG::build(key, 1e9, 1e9, 1e9, true);
    EXPECT_EQ(huge.size(), small.size()) << key;
    for (const auto& f : huge)
      for (const auto& q : f.first) EXPECT_TRUE(std::isfinite(q[0] + q[1] + q[2])) << key;
  }
}
