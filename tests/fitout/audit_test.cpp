// The placement audit on hand-made records: partner distances at their
// limits, door and window blocking, overlaps and their window, the bed facing
// the bathroom door and the sofa turned from the TV.

#include "fitout_fixture.h"
#include "place_reason/audit.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace A = orvu::autogen;
namespace P = orvu::place_reason;
namespace G = orvu::geom;
using orvu::Value;

namespace {

class FitAudit : public ::testing::Test {
 protected:
  std::vector<A::PlaceRec> recs;
  void SetUp() override {
    orvu::test::empty_model_registry();
    P::forget();
    for (const auto& [k, name, cat] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"k_sofa", "沙发", "沙发"}, {"k_coffee", "茶几", "桌子"}, {"k_ns", "床头柜", "柜类"},
             {"k_bed", "双人床", "床"},  {"k_chair", "餐椅", "椅子"}, {"k_table", "餐桌", "桌子"},
             {"k_rug", "地毯", "地毯"},  {"k_tv", "电视", "电器"},   {"k_cab", "储物柜", "柜类"}})
      orvu::data::_store_model(k, Value{{"name", name}, {"cat", cat}, {"w", 600}, {"d", 600}, {"h", 700},
                                        {"kind", "model"}, {"path", ""}, {"builtin", true}});
  }
  void TearDown() override { P::forget(); }
  A::RectP put(const std::string& key, double cx, double cy, double h = 100, G::Point face = {0, 1},
               const std::string& mode = "wall") {
    auto r = std::make_shared<A::Rect>(A::Rect{key, cx, cy, h, h, 0.0, face});
    recs.push_back({std::make_shared<Value>(Value{{"key", key}, {"mode", mode}}), r});
    return r;
  }
  std::vector<std::string> codes(const std::vector<A::Rect>& doors = {}, const std::vector<P::WinBand>& wb = {}) {
    std::vector<std::string> out;
    for (const auto& i : P::audit(recs, wb, doors)) out.push_back(i.rec->r->key + ":" + i.code);
    return out;
  }
};

const double CIRC = std::sqrt(2.0) * 100.0;  // half diagonal of a 200 mm box

}  // namespace

TEST_F(FitAudit, PartnersAtTheirLimits) {
  EXPECT_TRUE(P::audit({}).empty());
  struct Row {
    const char* item;
    const char* partner;
    double lim;
    const char* code;
  };
  for (const auto& r : {Row{"k_coffee", "k_sofa", 1300, "coffee_far"}, Row{"k_ns", "k_bed", 800, "nightstand_far"},
                        Row{"k_chair", "k_table", 700, "chair_far"}}) {
    for (const double extra : {0.0, 0.5}) {
      recs.clear();
      put(r.partner, 0, 0);
      put(r.item, r.lim + 2 * CIRC + extra, 0);
      const auto c = codes();
      EXPECT_EQ(c.size(), extra > 0 ? 1u : 0u) << r.code << " " << extra;
      if (!c.empty()) EXPECT_EQ(c[0], std::string(r.item) + ":" + r.code);
    }
  }
  recs.clear();
  put("k_sofa", 0, 0);
  const auto rug = put("k_rug", 900 + 2 * CIRC + 0.5, 0);
  rug->flat = true;
  const auto issues = P::audit(recs);
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].code, "rug_far");
  EXPECT_EQ(issues[0].anchor.get(), recs[0].r.get());
  EXPECT_EQ(issues[0].patch, (Value{{"near", "k_sofa"}}));
  EXPECT_EQ(issues[0].rec, &recs[1]);
}

TEST_F(FitAudit, DoorsWindowsAndOverlaps) {
  const std::vector<A::Rect> doors{orvu::test::rect("d", 0, 0, 300, 300), orvu::test::rect("d", 50, 0, 300, 300)};
  put("k_cab", 0, 0);                                             // in both door zones: one issue
  put("k_cab", 150, 0);                                           // overlaps the first cabinet
  put("k_cab", 0, 50, 100, {0, 1}, "on:#餐桌");                    // stands on a host: never an issue
  const auto high = put("k_cab", 0, 0);
  high->z = 2.0;                                                  // hung: neither door nor overlap
  const auto c = codes(doors);
  EXPECT_EQ(c, (std::vector<std::string>{"k_cab:block_door", "k_cab:block_door", "k_cab:overlap"}));
  // Boxes interpenetrating by exactly 20 mm do not overlap.
  recs.clear();
  put("k_cab", 0, 0);
  put("k_cab", 180, 0);
  EXPECT_TRUE(codes().empty());
  // A cabinet under a window band and over its zone.
  recs.clear();
  put("k_cab", 0, 0);
  const auto wb = std::vector<P::WinBand>{{orvu::test::rect("w", 0, 150, 300, 100), 600, 2100}};
  EXPECT_EQ(codes({}, wb), (std::vector<std::string>{"k_cab:block_win"}));
}

TEST_F(FitAudit, FacingTests) {
  // A bed facing a bathroom door 5999 mm ahead; 6000 mm is out of reach; a kitchen door never counts.
  for (const auto& [dist, tag, hit] : std::vector<std::tuple<double, const char*, bool>>{
           {5999, "卫生间", true}, {6000, "卫生间", false}, {3000, "厨房", false}}) {
    recs.clear();
    put("k_bed", 0, 0);
    const auto c = codes({orvu::test::rect("d", 0, dist, 300, 300, std::nullopt, tag)});
    EXPECT_EQ(std::count(c.begin(), c.end(), "k_bed:bed_face_bath"), hit ? 1 : 0) << dist << tag;
  }
  // The TV 60 degrees off the sofa's facing: an issue at 2000 mm, none at 1500 mm.
  for (const auto& [dist, hit] : std::vector<std::pair<double, bool>>{{2000, true}, {1500, false}}) {
    recs.clear();
    put("k_sofa", 0, 0);
    const double a = 30.0 * M_PI / 180.0;  // 60 degrees from +y
    put("k_tv", dist * std::cos(a), dist * std::sin(a), 100, {0, -1});
    const auto c = codes();
    EXPECT_EQ(std::count(c.begin(), c.end(), "k_sofa:sofa_off_axis"), hit ? 1 : 0) << dist;
  }
  // A TV looking the same way as the sofa close by.
  recs.clear();
  put("k_sofa", 0, 0);
  put("k_tv", 0, 2000);
  EXPECT_EQ(codes(), (std::vector<std::string>{"k_tv:tv_same_side"}));
}
