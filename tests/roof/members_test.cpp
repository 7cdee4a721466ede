#include "roof/members.h"

#include "base/num.h"
#include "geom/polygon.h"

#include "data/roofs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace RF = orvu::roof;
using orvu::Value;
using RF::Point;
using RF::Ring;

namespace {

const Ring R{{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}};

Value specs(bool pur, bool bat) {
  return Value{{"pitch", 30.0},
               {"purlin", {{"on", pur}, {"b", 80.0}, {"h", 120.0}, {"pitch", 1200.0}}},
               {"rafter", {{"on", false}}},
               {"batten", {{"on", bat}, {"b", 30.0}, {"h", 40.0}, {"pitch", 300.0}}},
               {"truss", {{"on", false}}}};
}

RF::Field field(const char* kind, const Ring& r = R) {
  Value p = specs(true, false);
  p["kind"] = kind;
  return RF::Field(r, p, 3000.0);
}

}  // namespace

TEST(RoofMembers, DispatchByKind) {
  const RF::Field f = field("hip");
  for (auto [pur, bat] : {std::pair{false, false}, {false, true}, {true, false}}) {
    const RF::Members m = RF::_members(R, f, specs(pur, bat));
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m.at("purlin").empty(), !pur);
    EXPECT_EQ(m.at("batten").empty(), !bat);
    EXPECT_TRUE(m.at("rafter").empty());
  }
  const RF::Members none = RF::_members(Ring{{0, 0}, {1, 0}}, f, specs(true, true));
  for (const auto& [k, v] : none) EXPECT_TRUE(v.empty()) << k;
}

TEST(RoofMembers, BandsInwardAndRuns) {
  const RF::Field g = field("gable"), h = field("hip");
  const auto gb = RF::_bands(g), hb = RF::_bands(h);
  ASSERT_EQ(gb.size(), 2u);
  EXPECT_EQ(gb[0].ix, 0);
  EXPECT_EQ(gb[1].ix, 2);
  ASSERT_EQ(hb.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hb[i].ix, i);
  // The left normal of (0,0)->(10000,0) is (0,1), towards the centroid.
  EXPECT_EQ(RF::_inward(R, {0, 0}, {10000, 0}, h), (Point{0.0, 1.0}));
  EXPECT_EQ(RF::_inward(R, {10000, 0}, {0, 0}, h), (Point{-0.0, 1.0}));
  EXPECT_EQ(RF::_inward(R, {3, 3}, {3, 3}, h), (Point{-0.0, 0.0}));
  EXPECT_TRUE(RF::_runs_on_line(R, h, {100, 500}, {1, 0}, 0.0).empty());
  // Across the hip's slopes at 500 mm from the eave: the end slopes, then
  // the long one, each a run of its own.
  const auto runs = RF::_runs_on_line(R, h, {0, 500}, {1, 0}, 10000.0);
  ASSERT_GE(runs.size(), 1u);
  for (const auto& r : runs) EXPECT_GE(r.t1 - r.t0, 200.0);
  bool on_front = false;
  for (const auto& r : runs) on_front |= r.ix == 0 && r.t0 > 400.0 && r.t1 < 9600.0;
  EXPECT_TRUE(on_front);
  // A line outside the ring has no run.
  EXPECT_TRUE(RF::_runs_on_line(R, h, {0, -100}, {1, 0}, 10000.0).empty());
}

TEST(RoofMembers, PurlinRows) {
  // (kind, spec, rows expected on edge 0, section)
  const RF::Field g = field("gable");
  const auto pur = RF::_purlins(R, g, Value{{"b", 10.0}, {"h", 1000.0}, {"pitch", 0.0}});
  // dmax 3000: rows at 600 and 1800 (3000 + 1 stops before 3000 + 600).
  ASSERT_EQ(pur.size(), 4u);
  for (const auto& m : pur) {
    EXPECT_DOUBLE_EQ(m.w, 30.0);
    EXPECT_DOUBLE_EQ(m.h, 400.0);
    EXPECT_DOUBLE_EQ(m.a.z, g.z({m.a.x, m.a.y}) - 400.0);
    EXPECT_DOUBLE_EQ(m.b.z, g.z({m.b.x, m.b.y}) - 400.0);
  }
  EXPECT_NEAR(pur[0].a.y, 600.0, 1e-9);
  EXPECT_NEAR(pur[1].a.y, 1800.0, 1e-9);
  EXPECT_NEAR(pur[2].a.y, 6000.0 - 600.0, 1e-9);
  for (const char* kind : {"flat", "shed"}) EXPECT_TRUE(RF::_purlins(R, field(kind), Value::object()).empty());
  // Spacing under 200 becomes 200; a 10,000-row ring stops where its row
  // samples run out, under the cap, at the spacing asked.
  const Ring big{{0, 0}, {400000, 0}, {400000, 200000}, {0, 200000}};
  const RF::Field bf = field("gable", big);
  const auto many = RF::_purlins(big, bf, Value{{"pitch", -5.0}});
  EXPECT_GT(many.size(), 400u);
  EXPECT_LE(many.size(), std::size_t(orvu::data::ROOF_MEM_MAX_N));
  EXPECT_NEAR(many[1].a.y - many[0].a.y, 200.0, 1e-6);
}

TEST(RoofMembers, Rafters) {
  const RF::Field g = field("gable");
  // Stations every 2000 mm from 1000: a gable end does not slope, so even
  // the one 1000 mm from it runs up to the ridge, one straight member on the
  // plane of its eave.
  const auto raf = RF::_rafters(R, g, Value{{"b", 10.0}, {"pitch", 2000.0}});
  ASSERT_FALSE(raf.empty());
  std::size_t first = 0;
  while (first < raf.size() && raf[first].a.x == 1000.0) ++first;
  ASSERT_EQ(first, 1u);
  EXPECT_NEAR(raf[0].a.y, 0.0, 1e-9);
  EXPECT_NEAR(raf[0].b.y, 3000.0, 1e-9);
  EXPECT_EQ(raf.size(), 10u);
  for (const auto& m : raf) {
    EXPECT_DOUBLE_EQ(m.w, 20.0);
    EXPECT_DOUBLE_EQ(m.h, 80.0);
    EXPECT_NEAR(std::hypot(m.b.x - m.a.x, m.b.y - m.a.y), 3000.0, 150.0);  // to the ridge, within a step
    EXPECT_DOUBLE_EQ(m.b.z, g.z({m.b.x, m.b.y}) - 80.0);
    EXPECT_TRUE(m.a.y < 3000.0 + 1e-9 || m.a.y > 3000.0 - 1e-9);
  }
  // (spec, width, depth, spacing between the first two stations)
  const std::tuple<Value, double, double, double> sizes[] = {
      {Value::object(), 50.0, 80.0, 350.0},
      {Value{{"b", 500.0}, {"h", 1000.0}, {"pitch", 100.0}}, 200.0, 300.0, 200.0},
      {Value{{"pitch", -5.0}}, 50.0, 80.0, 200.0}};
  const Ring small{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
  const RF::Field sg = field("gable", small);
  for (const auto& [spec, w, h, gap] : sizes) {
    const auto r = RF::_rafters(small, sg, spec);
    ASSERT_FALSE(r.empty());
    EXPECT_DOUBLE_EQ(r[0].w, w);
    EXPECT_DOUBLE_EQ(r[0].h, h);
    EXPECT_DOUBLE_EQ(r[0].a.x, gap / 2);
  }
  // Only the long eaves carry rafters on a gable; flat parts get them too.
  for (const auto& m : raf) EXPECT_TRUE(m.a.x > 0.0 && m.a.x < 10000.0);
  EXPECT_FALSE(RF::_rafters(R, field("flat"), Value::object()).empty());
  // The cap: a big ring stops at it, never past it.
  const Ring big{{0, 0}, {400000, 0}, {400000, 200000}, {0, 200000}};
  EXPECT_LE(RF::_rafters(big, field("gable", big), Value{{"pitch", 200.0}}).size(),
            std::size_t(orvu::data::ROOF_MEM_MAX_N));
}

TEST(RoofMembers, Trusses) {
  const Ring r12{{0, 0}, {12000, 0}, {12000, 8000}, {0, 8000}};
  const Value gp{{"kind", "gable"}};
  const RF::Field g = field("gable", r12);
  for (const char* kind : {"hip", "flat", "shed", ""})
    EXPECT_TRUE(RF::_trusses(r12, g, Value::object(), Value{{"kind", kind}}).empty()) << kind;
  // (width, w, d)
  const std::tuple<Value, double, double> sizes[] = {
      {Value(), 120.0, 96.0}, {50.0, 60.0, 80.0}, {100.0, 100.0, 80.0}, {250.0, 250.0, 200.0}, {1000.0, 300.0, 240.0},
      {"x", 60.0, 80.0}};
  for (const auto& [width, w, d] : sizes) {
    Value tru = Value::object();
    if (!width.is_null()) tru["width"] = width;
    const auto t = RF::_trusses(r12, g, tru, gp);
    ASSERT_FALSE(t.empty());
    EXPECT_DOUBLE_EQ(t[0].w, w);
    EXPECT_DOUBLE_EQ(t[0].h, d);
  }
  // Stations at 1800, 5400 and 9000: one truss from eave to eave on each.
  const auto t = RF::_trusses(r12, g, Value::object(), gp);
  EXPECT_EQ(t.size(), 12u);
  for (std::size_t k = 0; k < t.size(); k += 4) {
    EXPECT_EQ(t[k].a.z, 3000.0);
    EXPECT_EQ(t[k + 3].a.x, t[k + 3].b.x);  // the post stands upright
    EXPECT_GE(t[k + 3].b.z, t[k + 3].a.z);
  }
  // A 2 degree roof: over the middle of each eave-to-ridge run the surface
  // lies less than the member depth above the eave, so those trusses (whose
  // posts would hang below the chord) are left out; the ones across the
  // ridge stay.
  Value low{{"kind", "gable"}, {"pitch", 2.0}};
  const RF::Field lf(r12, low, 3000.0);
  const auto lt = RF::_trusses(r12, lf, Value::object(), low);
  EXPECT_EQ(lt.size() % 4, 0u);
  EXPECT_LT(lt.size(), 32u);
  for (std::size_t k = 0; k < lt.size(); k += 4) EXPECT_GE(lt[k + 3].b.z, lt[k + 3].a.z);
}
