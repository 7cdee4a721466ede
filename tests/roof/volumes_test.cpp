/*
 * Checks how roof outlines become volumes and how each volume gets its roof parameters. Rings in
 * millimetres go through `_vol_bases`, which pairs each piece with a meta record in metres and
 * square metres, largest area first, the first one marked main. `_auto_style` and `_part_params`
 * then read main, aspect and area from such a record, which the tests build by hand so that each
 * rule can be pinned alone. Worked outlines give exact figures, while the last test checks
 * generated outlines only for overlap and total area.
 */
#include "roof/part_params.h"
#include "roof/volumes.h"

#include "data/roofs.h"
#include "models/room.h"
#include "support/roof_outlines.h"

#include <QPainterPath>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace RF = orvu::roof;
namespace D = orvu::data;
using orvu::Value;
using RF::Point;
using RF::Ring;

namespace {

Ring rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

const Value ON{{"auto", true}, {"avoid", true}};

// Puts six fields in a fixed order so that an expected record can be written as a plain list.
// Further keys in the meta would go unnoticed here; the single rectangle below is compared as a
// whole object instead.
Value meta_of(const Value& v) { return Value{v["area"], v["w"], v["l"], v["ar"], v["main"], v["drop"]}; }

}  // namespace

TEST(RoofVolumes, CoverRooms) {
  // (type, name, covered with avoid on)
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"生活阳台", "", false}, {"", "南露台", false}, {"卧室", "阳台", true}, {"院内", "", false},
      {"地基", "", false},     {"", "　主卧　", true}, {"设备平台", "x", false}};
  // The room type outranks the name: a 卧室 named 阳台 is still covered. With avoid off, each of these
  // rooms is covered.
  for (const auto& [type, name, want] : cases) {
    orvu::models::Room r;
    r.room_type = type;
    r.name = name;
    EXPECT_EQ(RF::is_cover_room(r, ON), want) << type << name;
    EXPECT_TRUE(RF::is_cover_room(r, Value{{"avoid", false}})) << type << name;
  }
  orvu::models::Room r;
  r.name = "　主卧　";
  // The name is wrapped in full-width spaces (U+3000), which a trim of ASCII whitespace would
  // leave in place.
  EXPECT_EQ(RF::_room_kind(r), "主卧");
}

TEST(RoofVolumes, DimsAndReflexCorners) {
  const Ring L{{0, 0}, {10000, 0}, {10000, 4000}, {4000, 4000}, {4000, 10000}, {0, 10000}};
  EXPECT_EQ(RF::_reflex_ix(L), std::vector<int>{3});
  // Reversing six points moves index 3 to 5 - 3 = 2, the same corner (4000, 4000), so the result
  // must not depend on winding.
  EXPECT_EQ(RF::_reflex_ix(Ring(L.rbegin(), L.rend())), std::vector<int>{2});
  EXPECT_TRUE(RF::_reflex_ix({{0, 0}, {1, 0}, {0, 1}}).empty());

  // Turned by 30 degrees, the rectangle has an upright bounding box of about 10660 by 8464, so the
  // 4000 by 10000 below can only come from measuring along its own edges.
  Ring turned;
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  for (const Point& p : rect(0, 0, 10000, 4000)) turned.push_back({p.x * c - p.y * s, p.x * s + p.y * c});
  const RF::PolyDims d = RF::_poly_dims(turned);
  EXPECT_NEAR(d.width, 4000, 1e-6);
  EXPECT_NEAR(d.length, 10000, 1e-6);
  EXPECT_NEAR(d.aspect, 2.5, 1e-9);
  // The longest edge is about 0.71 mm. Such a ring yields zero width and a neutral aspect of 1
  // rather than a division by zero.
  const RF::PolyDims none = RF::_poly_dims({{0, 0}, {0.5, 0}, {0.5, 0.5}});
  EXPECT_EQ(none.aspect, 1.0);
  EXPECT_EQ(none.width, 0.0);
}

TEST(RoofVolumes, SplitsWorkedOutlines) {
  const auto one = RF::_vol_bases({rect(0, 0, 10000, 4000)}, ON);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].second, (Value{{"area", 40.0}, {"w", 4.0}, {"l", 10.0}, {"ar", 2.5}, {"main", true}, {"drop", 0.0}}));

  const Ring L{{0, 0}, {10000, 0}, {10000, 4000}, {4000, 4000}, {4000, 10000}, {0, 10000}};
  const auto l = RF::_vol_bases({L}, ON);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_NEAR(RF::_area(l[0].first), 40e6, 1e-3);
  EXPECT_NEAR(RF::_poly_dims(l[0].first).length, 10000, 1e-6);  // the bar along y = 0..4000
  EXPECT_EQ(meta_of(l[0].second), (Value{40.0, 4.0, 10.0, 2.5, true, 0.0}));
  // What is left of the L is 4000 by 6000, hence 24 m² and aspect 1.5. The wing carries a drop of
  // 300 where the main volume has 0.
  EXPECT_EQ(meta_of(l[1].second), (Value{24.0, 4.0, 6.0, 1.5, false, 300.0}));

  const Ring U{{0, 0},         {12000, 0},   {12000, 10000}, {8000, 10000},
               {8000, 4000},   {4000, 4000}, {4000, 10000},  {0, 10000}};
  const auto u = RF::_vol_bases({U}, ON);
  // The areas add up to the whole U: 40 + 32 + 24 = 96 m². A bar along the bottom would have been
  // 48 m², so the cut does not simply take the largest rectangle.
  ASSERT_EQ(u.size(), 3u);
  EXPECT_EQ(u[0].second["area"], 40.0);
  EXPECT_EQ(u[1].second["area"], 32.0);
  EXPECT_EQ(u[2].second["area"], 24.0);
  // Both columns of the U measure 4000 by 10000, so the area cannot tell which one was cut; the
  // smallest x can.
  double min_x = 1e9;
  for (const Point& p : u[0].first) min_x = std::min(min_x, p.x);
  EXPECT_NEAR(min_x, 8000, 1e-6);  // the column right of x = 8000 is the main house

  // Too small or too narrow to cut.
  EXPECT_EQ(RF::_split_volumes({{0, 0}, {4000, 0}, {4000, 2000}, {2000, 2000}, {2000, 4000}, {0, 4000}}).size(), 1u);
  const Ring thin{{0, 0}, {10000, 0}, {10000, 1500}, {1500, 1500}, {1500, 10000}, {0, 10000}};
  const auto t = RF::_vol_bases({thin}, ON);
  ASSERT_EQ(t.size(), 1u);
  // Area is that of the real ring, 15 + 12.75 = 27.75 m² rounded to 27.8, whereas width and length
  // span the full 10 by 10 m extent.
  EXPECT_EQ(meta_of(t[0].second), (Value{27.8, 10.0, 10.0, 1.0, true, 0.0}));

  // Negative scores still cut: the column, then the bar; as volumes the bar leads.
  const Ring lean{{0, 0}, {20000, 0}, {20000, 2000}, {2000, 2000}, {2000, 9000}, {0, 9000}};
  const auto pieces = RF::_split_volumes(lean);
  ASSERT_EQ(pieces.size(), 2u);
  // The column keeps the shared corner, 2000 by 9000, so the bar starts at x = 2000 and is 18000
  // by 2000.
  EXPECT_NEAR(RF::_area(pieces[0]), 18e6, 1e-3);
  EXPECT_NEAR(RF::_area(pieces[1]), 36e6, 1e-3);
  EXPECT_EQ(RF::_vol_bases({lean}, ON)[0].second["area"], 36.0);

  // auto off: rings kept whole, sorted, capped at four.
  const Value off{{"auto", false}};
  EXPECT_EQ(RF::_vol_bases({L}, off).size(), 1u);
  // The areas are 1, 3, 2, 5 and 4 m². Sorting must come before the cap: cutting the list first
  // would lose the 4 and keep the 1.
  const auto many = RF::_vol_bases({rect(0, 0, 1000, 1000), rect(0, 0, 3000, 1000), rect(0, 0, 2000, 1000),
                                    rect(0, 0, 5000, 1000), rect(0, 0, 4000, 1000)},
                                   off);
  ASSERT_EQ(many.size(), 4u);
  EXPECT_EQ(many[0].second["area"], 5.0);
  EXPECT_EQ(many[3].second["area"], 2.0);
  EXPECT_EQ(many[0].second["main"], true);
  EXPECT_EQ(many[1].second["main"], false);
}

TEST(RoofPartParams, WingStyles) {
  const Value p{{"style", "roof_cn_xieshan"}, {"auto", true}};
  const auto wing = [](double ar, double area) { return Value{{"main", false}, {"ar", ar}, {"area", area}}; };
  // The main volume keeps the chosen style, whatever its proportions.
  EXPECT_EQ(RF::_auto_style(p, Value{{"main", true}, {"ar", 3.0}, {"area", 5.0}}), "roof_cn_xieshan");
  // The last cases sit on the limits: a pavilion needs an aspect below 1.15 and also an area below
  // 25 m², so missing either one gives a hip.
  const std::tuple<double, double, const char*> cases[] = {
      {2.0, 40, "roof_cn_gable"}, {1.3, 40, "roof_cn_hip"},   {1.1, 18, "roof_cn_pavilion"}, {1.1, 40, "roof_cn_hip"},
      {1.6, 10, "roof_cn_gable"}, {1.15, 10, "roof_cn_hip"},  {1.14, 25.0, "roof_cn_hip"},   {1.14, 24.9, "roof_cn_pavilion"}};
  for (const auto& [ar, area, want] : cases) EXPECT_EQ(RF::_auto_style(p, wing(ar, area)), want) << ar << " " << area;
  // The wing style stays in the family of the chosen one, so a small square Japanese wing gets a
  // hip, not a pavilion. These values have no auto key, which counts as on.
  EXPECT_EQ(RF::_auto_style(Value{{"style", "roof_jp_deep"}}, wing(1.0, 10)), "roof_jp_hip");
  EXPECT_EQ(RF::_auto_style(Value{{"style", "roof_flat_eave"}}, wing(2.0, 10)), "roof_gable");
  EXPECT_EQ(RF::_auto_style(Value{{"style", "roof_flat_para"}}, wing(1.0, 10)), "roof_pyramid");
  EXPECT_EQ(RF::_auto_style(Value{{"style", "roof_cn_hip"}, {"auto", false}}, wing(2.0, 10)), "roof_cn_hip");
  EXPECT_EQ(RF::_auto_style(Value{{"style", ""}}, wing(2.0, 10)), "");
}

TEST(RoofPartParams, StoredValuesAndOverrides) {
  const Value meta{{"main", false}, {"ar", 2.0}, {"area", 30.0}};
  Value p = D::roof_style("roof_cn_xieshan");
  p["style"] = "roof_cn_xieshan";
  p["pitch"] = 33.0;
  p["mat"] = "gold";
  p["parts"] = Value{Value::object(), Value{{"style", "roof_eu_hip"}, {"t", 999}, {"eave_end", 7}, {"typo", 1}},
                     Value{{"pitch", 90}, {"eave", 2500}, {"style", ""}}, Value{{"pitch", "x"}}};
  // Holds just what the user stored. `p` also carries the style's defaults, so only this record
  // can tell a chosen pitch from a default one.
  const Value raw{{"style", "roof_cn_xieshan"}, {"pitch", 33.0}, {"mat", "gold"}};

  const Value q0 = RF::_part_params(p, raw, meta, 0);
  EXPECT_EQ(q0["style"], "roof_cn_gable");
  EXPECT_EQ(q0["kind"], "gable");
  EXPECT_EQ(q0["pitch"], 33.0);  // stored by the user: every wing keeps it
  EXPECT_EQ(q0["eave"], 600.0);  // not stored: the wing style's value
  EXPECT_EQ(q0["eave_end"], 0.0);
  EXPECT_EQ(q0["mat"], "gold");
  EXPECT_EQ(q0["mat_key"], "tile_cn");
  EXPECT_EQ(q0["matx"], D::roof_mat("tile_cn"));

  // An override may change the style and its kind without reloading that style's other values.
  // Unknown keys are dropped.
  const Value q1 = RF::_part_params(p, raw, meta, 1);
  EXPECT_EQ(q1["style"], "roof_eu_hip");
  EXPECT_EQ(q1["kind"], "hip");
  EXPECT_EQ(q1["eave"], 600.0);  // the automatic style's value stays
  EXPECT_EQ(q1["t"], 999);
  EXPECT_EQ(q1["eave_end"], 7);
  EXPECT_FALSE(q1.contains("typo"));

  const Value q2 = RF::_part_params(p, raw, meta, 2);
  EXPECT_EQ(q2["style"], "");
  EXPECT_EQ(q2["kind"], "gable");
  // Overrides are clamped: pitch 90 becomes 75 and eave 2500 becomes 2000.
  EXPECT_EQ(q2["pitch"], 75.0);
  EXPECT_EQ(q2["eave"], 2000.0);
  // A pitch that is not a number ends at 1, not at the stored 33.
  EXPECT_EQ(RF::_part_params(p, raw, meta, 3)["pitch"], 1.0);
  // Index 9 lies past the four entries, so the wing gets its automatic style.
  EXPECT_EQ(RF::_part_params(p, raw, meta, 9)["style"], "roof_cn_gable");

  Value none = D::roof_style("");
  none["style"] = "";
  none["kind"] = "";
  const Value qn = RF::_part_params(none, Value::object(), meta, 0);
  EXPECT_EQ(qn["style"], "");
  EXPECT_EQ(qn["kind"], "hip");
}

namespace {

double overlap_area(const Ring& a, const Ring& b) {
  const auto path = [](const Ring& r) {
    QPolygonF q;
    for (const Point& p : r) q << QPointF(p.x, p.y);
    QPainterPath pp;
    pp.addPolygon(q);
    pp.closeSubpath();
    return pp;
  };
  double s = 0.0;
  for (const QPolygonF& q : path(a).intersected(path(b)).toFillPolygons()) {
    Ring r;
    // Fill polygons come back closed; the repeated first point adds no area.
    for (const QPointF& p : q) r.push_back({p.x(), p.y()});
    s += RF::_area(r);
  }
  return s;
}

}  // namespace

TEST(RoofVolumes, VolumesNeitherOverlapNorOvershoot) {
  const auto outlines = orvu::test::generated_outlines();
  // The exact-cover check goes by position, so the generator must keep the rectangle, the L and
  // the U as its first three outlines.
  for (std::size_t n = 0; n < outlines.size(); ++n) {
    const Ring& poly = outlines[n];
    const auto vols = RF::_vol_bases({poly}, ON);
    ASSERT_FALSE(vols.empty());
    double sum = 0.0;
    // Sum and overlap are needed together, since an overlap could hide a gap of equal size in the
    // sum. Pieces may share an edge, hence a tolerance of 1 mm² instead of zero.
    for (std::size_t i = 0; i < vols.size(); ++i) {
      sum += RF::_area(vols[i].first);
      for (std::size_t j = i + 1; j < vols.size(); ++j)
        EXPECT_LT(overlap_area(vols[i].first, vols[j].first), 1.0) << n << ": " << i << " " << j;
    }
    // The rectangle, the L and the U are covered exactly; elsewhere a cut may drop a loose arm.
    if (n < 3)
      EXPECT_NEAR(sum, RF::_area(poly), 1e-3) << n;
    else
      EXPECT_LE(sum, RF::_area(poly) + 1e-3) << n;
  }
}
