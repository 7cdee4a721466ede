/*
 * Exercises what is reported and built from a roof: figures, code-check hints, the plan record,
 * the text report and the walls whose tops are sloped to meet the roof. Cases lay out walls, set a
 * style on the project and call the report functions, often comparing them with the geometry
 * record of the same project. Building saves a wall's own heights in its decor under GABLE_KEY
 * before changing them, and a later build restores them from there, so those cases depend on the
 * order of their calls.
 */
#include "roof/faces.h"
#include "roof/geometry.h"
#include "roof/outline.h"
#include "roof/params.h"
#include "roof/report.h"
#include "roof/roof_service.h"

#include "base/num.h"
#include "core/rooms/room_walls.h"
#include "houses.h"
#include "models/project.h"
#include "models/room.h"

#include <gtest/gtest.h>

#include <cmath>

namespace RF = orvu::roof;
namespace RR = orvu::roof::reports;
namespace M = orvu::models;
using orvu::Value;
using orvu::testing::cwall;

namespace {

// The rest after the last break is kept even when empty, so a text ending in a line break yields
// an empty last line, which the check for empty lines in the Sections test would catch.
std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> out;
  std::size_t a = 0;
  for (std::size_t b; (b = s.find('\n', a)) != std::string::npos; a = b + 1) out.push_back(s.substr(a, b - a));
  out.push_back(s.substr(a));
  return out;
}

// A wall is marked while its decor still holds the heights saved by a build.
bool marked(const M::Wall& w) { return w.decor.is_object() && w.decor.contains(RR::GABLE_KEY); }

}  // namespace

TEST(RoofStats, NoRoofAndKeys) {
  M::Project p("x");
  orvu::testing::roof_box(p);
  EXPECT_FALSE(RR::stats(p).has_value());
  p.roof = Value{{"style", "roof_hip"}};
  const auto st = RR::stats(p);
  ASSERT_TRUE(st);
  std::vector<std::string> keys;
  for (const auto& [k, v] : st->items()) keys.push_back(k);
  const std::vector<std::string> want = {
      "slant",      "flat",       "eave_len",   "ridge_len",  "valley_len", "tile",     "tile_kg",  "concrete",
      "purlin_n",   "purlin_len", "purlin_vol", "rafter_n",   "rafter_len", "rafter_vol", "batten_n", "batten_len",
      "batten_vol", "truss_n",    "truss_len",  "truss_vol",  "dormer",     "vol_n",    "mat_name", "kg_avg"};
  EXPECT_EQ(keys, want);
  EXPECT_EQ((*st)["vol_n"], 1);
  EXPECT_EQ((*st)["mat_name"], RF::params(p)["matx"]["name"]);
  const double slant = (*st)["slant"].get<double>();
  EXPECT_GT(slant, (*st)["flat"].get<double>());
  // Tiles are counted with 5 % on top of the sloped area: 100 m² of slope counts as 105.
  EXPECT_DOUBLE_EQ((*st)["tile"].get<double>(), slant * 1.05);
  EXPECT_NEAR((*st)["kg_avg"].get<double>(), RF::params(p)["matx"]["weight"].get<double>(), 1e-9);
  // A hip roof over a box: the eave ring's sides and its ridge and hips.
  const RF::RoofRecordPtr g = RF::geometry(p);
  // Ring lengths are in millimetres and the figures in metres, hence 1000 here and 1e6 for the
  // area.
  EXPECT_DOUBLE_EQ((*st)["eave_len"].get<double>(), RF::_perim(g->ring) / 1000.0);
  EXPECT_DOUBLE_EQ((*st)["flat"].get<double>(), RF::_area(g->ring) / 1e6);
  EXPECT_GT((*st)["ridge_len"].get<double>(), 4.0);
  // A box has no inner corner, so no two slopes meet in a valley.
  EXPECT_EQ((*st)["valley_len"].get<double>(), 0.0);
}

TEST(RoofStats, VolumesOfOneCoveringReadAsIt) {
  M::Project p("x");
  orvu::testing::roof_l_house(p);
  p.roof = Value{{"style", "roof_cn_xieshan"}};
  const RF::RoofRecordPtr g = RF::geometry(p);
  ASSERT_GE(g->parts.size(), 2u);
  const auto st = RR::stats(p);
  ASSERT_TRUE(st);
  EXPECT_EQ((*st)["vol_n"], static_cast<long long>(g->parts.size()));
  std::set<std::string> mats;
  for (const auto& part : g->parts) mats.insert(part->p["mat_key"].get<std::string>());
  const std::string name = g->p["matx"]["name"].get<std::string>();
  // One shared covering reads as its plain name; with two kinds the name is followed by the count,
  // as in "等 2 种".
  const std::string want = mats.size() == 1 ? name : name + " 等 " + std::to_string(mats.size()) + " 种";
  EXPECT_EQ((*st)["mat_name"], want);
  EXPECT_GT((*st)["valley_len"].get<double>() + (*st)["ridge_len"].get<double>(), 0.0);
}

TEST(RoofCheck, HintsInOrder) {
  M::Project p("x");
  orvu::testing::roof_box(p);
  const Value none = RR::check(p);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0][0], 2);
  EXPECT_EQ(none[0][1], "还没选屋顶款式（右栏「方案」→ 屋顶）");

  const auto texts = [&](const Value& roof) {
    p.roof = roof;
    std::vector<std::pair<int, std::string>> out;
    for (const Value& h : RR::check(p)) out.emplace_back(h[0].get<int>(), h[1].get<std::string>());
    return out;
  };
  // tan 30° is about 0.577, so the slope reads 58 % and passes both the 50 % and the 30 %
  // threshold; the third hint includes 30° itself.
  auto h = texts(Value{{"style", "roof_hip"}, {"pitch", 30.0}, {"mat", "tile_clay"}});
  ASSERT_GE(h.size(), 3u);
  EXPECT_EQ(h[0], std::make_pair(1, std::string("坡度 >50%（58%）：瓦应采取**固定加强**措施（GB 50345-2012 4.8.9）")));
  EXPECT_EQ(h[1], std::make_pair(1, std::string("屋面坡度 >30%：**施工应采取防滑措施**（GB 50345-2012 5.1.6）")));
  EXPECT_EQ(h[2].first, 1);
  EXPECT_EQ(h[2].second.rfind("坡度 30° ≤ 30°", 0), 0u);

  // 60.1 is over the limit but prints as 60, which is why the text reads "60° > 60°".
  h = texts(Value{{"style", "roof_hip"}, {"pitch", 60.1}, {"eave", 801}});
  bool snow = false, eave = false;
  for (const auto& [l, t] : h) {
    snow = snow || (l == 0 && t.rfind("坡度 60° > 60°", 0) == 0);
    eave = eave || t == "挑檐 801 较大：需核对**风荷载（风揭）与挑板配筋**，并做滴水槽";
  }
  EXPECT_TRUE(snow);
  EXPECT_TRUE(eave);

  // A 10 m side of a 120 mm slab: span/35 is well above the slab.
  h = texts(Value{{"style", "roof_flat_eave"}, {"parapet", 0}, {"t", 120}});
  bool rail = false, slab = false;
  for (const auto& [l, t] : h) {
    rail = rail || (l == 1 && t.find("1050") != std::string::npos && t.find("**未设女儿墙**") != std::string::npos);
    // The slab passes only up to a span of 35 * 120 = 4200 mm; longer spans bring the hint.
    slab = slab || (l == 1 && t.rfind("屋面板厚 120 < 板跨/35（", 0) == 0);
  }
  EXPECT_TRUE(rail);
  EXPECT_TRUE(slab);
}

TEST(RoofCheck, MemberCapSaysSo) {
  // A 10 x 6 m house lays every member; a 2 km hall reaches the cap and is told.
  const auto capped = [](double w, double d) {
    M::Project p("x");
    orvu::testing::roof_box(p, w, d);
    p.roof = Value{{"style", "roof_gable"}};
    for (const Value& h : RR::check(p))
      if (h[1].get<std::string>().rfind("屋面过大：每种构件最多排 4000 根", 0) == 0) return true;
    return false;
  };
  EXPECT_FALSE(capped(10000, 6000));
  // 2,000,000 mm shared by 4000 members leaves 500 mm each, so closer spacings run into the cap.
  EXPECT_TRUE(capped(2000000, 30000));
}

TEST(RoofReport, EmphasisMarksAreDropped) {
  // The court's and the skipped rooms' notes carry marks; the plain report shows none.
  M::Project p("x");
  orvu::testing::roof_court_house(p);
  p.roof = Value{{"style", "roof_hip"}};
  const std::string text = RR::report(p);
  EXPECT_NE(text.find("内天井 1 处不盖顶"), std::string::npos);
  // The hints behind the report do contain such marks, as HintsInOrder shows, so they must be
  // stripped on the way out.
  EXPECT_EQ(text.find("**"), std::string::npos);
}

TEST(RoofReport, ElevationsFromTheGround) {
  // A roof on the second of two 3 m storeys: its eave stands at +6.000.
  M::Project p("x");
  orvu::testing::roof_box(p);
  // The box goes onto the current storey, so the new one is made current before the second call.
  p.set_cur(p.add_floor());
  orvu::testing::roof_box(p);
  p.roof = Value{{"style", "roof_hip"}};
  const RF::RoofRecordPtr g = RF::geometry(p);
  ASSERT_TRUE(g->ok);
  ASSERT_EQ(g->idx, 1);
  // The record's heights count from its own storey; adding floor_z(1) gives the height from the
  // ground, 3000 + 3000 = 6000 here.
  const double z = p.floor_z(1) + g->z_wall;
  EXPECT_NE(RR::report(p).find(orvu::num::fixed(z, 0) + "　屋脊标高"), std::string::npos) << RR::report(p);
  // The figures the dialog and the panel show, alike.
  const orvu::Value pl = RR::plan(p);
  EXPECT_DOUBLE_EQ(pl["z_wall"].get<double>(), z);
  EXPECT_DOUBLE_EQ(pl["ridge_z"].get<double>(), p.floor_z(1) + g->ridge_z);
  EXPECT_DOUBLE_EQ(pl["parts"][0]["z_wall"].get<double>(), z);
}

TEST(RoofPlan, FailureAndRows) {
  M::Project p("x");
  orvu::testing::roof_box(p);
  const Value f = RR::plan(p);
  // Whole-record equality: a failed plan carries ok and why and nothing else.
  EXPECT_EQ(f, Value({{"ok", false}, {"why", "还没选屋顶款式（右栏「方案」→ 屋顶）"}}));
  p.roof = Value{{"style", "roof_hip"}};
  const Value s = RR::plan(p);
  ASSERT_TRUE(s["ok"].get<bool>());
  EXPECT_EQ(s["name"], "四坡·庑殿");
  ASSERT_EQ(s["parts"].size(), 1u);
  EXPECT_TRUE(s["parts"][0]["main"].get<bool>());
  EXPECT_DOUBLE_EQ(s["parts"][0]["slant"].get<double>(), s["slant"].get<double>());
  EXPECT_DOUBLE_EQ(s["rise"].get<double>(), s["ridge_z"].get<double>() - s["z_wall"].get<double>());
  EXPECT_EQ(s["skipped"], Value::array());
  EXPECT_TRUE(s.contains("kg_avg"));
}

TEST(RoofReport, Sections) {
  M::Project p("x");
  orvu::testing::roof_box(p);
  EXPECT_EQ(RR::report(p), "屋顶：还没选屋顶款式（右栏「方案」→ 屋顶）");
  p.roof = Value{{"style", "roof_hip"}};
  // Line positions are fixed for one volume: title first, area heading at 3, materials at 6, code
  // checks at 12 after three framing lines.
  const auto one = lines_of(RR::report(p));
  ASSERT_GT(one.size(), 8u);
  EXPECT_EQ(one[0], "屋顶：四坡·庑殿（" + RF::params(p)["matx"]["name"].get<std::string>() + "）");
  EXPECT_EQ(one[3], "—— 面积 ——");
  EXPECT_EQ(one[6], "—— 用料 ——");
  EXPECT_EQ(one[7].find("屋面瓦 "), 0u);
  EXPECT_NE(one[7].find("（含 5% 损耗）"), std::string::npos);
  EXPECT_EQ(one[8].find("现浇屋面板：混凝土 "), 0u);
  // The framing this style switches on: purlins, rafters and battens, one line each.
  EXPECT_EQ(one[9].find("檩条 "), 0u);
  EXPECT_EQ(one[10].find("椽条 "), 0u);
  EXPECT_EQ(one[11].find("挂瓦条 "), 0u);
  EXPECT_EQ(one[12], "—— 规范核对 ——");
  for (std::size_t i = 13; i < one.size(); ++i) EXPECT_TRUE(one[i].rfind("⚠ ", 0) == 0 || one[i].rfind("· ", 0) == 0 || one[i].rfind("✖ ", 0) == 0) << one[i];
  for (const auto& l : one) EXPECT_FALSE(l.empty());

  orvu::testing::roof_l_house(p);
  p.roof = Value{{"style", "roof_cn_xieshan"}};
  const auto two = lines_of(RR::report(p));
  EXPECT_EQ(two[3], "—— 体量与自动设计（按户型）——");
  const auto at = std::find(two.begin(), two.end(), "—— 逐体量 ——");
  // Stops the test before at[1] and at[2] are read from a missing heading.
  ASSERT_NE(at, two.end());
  EXPECT_EQ(at[1].rfind("主屋：", 0), 0u);
  EXPECT_EQ(at[2].rfind("厢房1：", 0), 0u);
}

TEST(RoofBuild, ShedWallsSlopeAndComeBack) {
  M::Project p("x");
  orvu::testing::roof_box(p);
  // One wall starts with a sloped top of its own, so restoring must bring back both end heights,
  // not one shared height.
  p.walls()[0]->h2 = 2900.0;
  std::vector<Value> own;
  for (const auto& w : p.walls()) own.push_back(Value::array({w->height.value(), w->h2.value()}));
  p.roof = Value{{"style", "roof_shed"}, {"wall_gable", true}};
  const auto [n, text] = RR::build(p);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(text.rfind("已按「", 0), 0u);
  EXPECT_NE(text.find("；已把 2 面墙的墙顶改成随屋面的坡墙（取消勾选可原样还原）"), std::string::npos);
  const RF::RoofRecordPtr g = RF::geometry(p);
  for (std::size_t i = 0; i < p.walls().size(); ++i) {
    const auto& w = p.walls()[i];
    const double dx = w->x2.value() - w->x1.value(), dy = w->y2.value() - w->y1.value();
    // With fld->u as a unit vector this is the cosine of the angle between it and the wall; 0.7 is
    // about 45.6°. The absolute value lets a wall run either way. In a box two walls give 1 and
    // are sloped, two give 0 and stay as they are.
    const bool along = std::abs((dx * g->fld->u.x + dy * g->fld->u.y) / std::hypot(dx, dy)) >= 0.7;
    EXPECT_EQ(marked(*w), along) << w->uid;
    if (!along) continue;
    EXPECT_EQ(w->decor[RR::GABLE_KEY], own[i]);
    EXPECT_DOUBLE_EQ(w->height.value(), orvu::num::round_to(g->fld->z(w->p1()), 1));
    EXPECT_DOUBLE_EQ(w->h2.value(), orvu::num::round_to(g->fld->z(w->p2()), 1));
  }
  // Built again: the saved heights stay the user's own.
  std::vector<Value> saved;
  for (const auto& w : p.walls()) saved.push_back(w->decor);
  // A second build must not save the already sloped tops as the user's heights, or the restore
  // below would lose the originals.
  RR::build(p);
  for (std::size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(p.walls()[i]->decor, saved[i]);

  const auto [m, back] = RR::build(p, Value{{"wall_gable", false}});
  EXPECT_EQ(m, 2);
  EXPECT_NE(back.find("；已还原 2 面墙的墙顶"), std::string::npos);
  for (std::size_t i = 0; i < p.walls().size(); ++i) {
    EXPECT_FALSE(marked(*p.walls()[i]));
    EXPECT_EQ(Value::array({p.walls()[i]->height.value(), p.walls()[i]->h2.value()}), own[i]);
  }
  // No override this time, yet nothing is sloped: the false passed before was stored in the
  // project. The text then ends with the length unit, with no clause about walls.
  const auto [k, plain] = RR::build(p);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(plain.substr(plain.size() - 2), " m");
}

TEST(RoofBuild, KindsWithoutSlopedWalls) {
  M::Project p("x");
  orvu::testing::roof_box(p);
  EXPECT_EQ(RR::build(p), std::make_pair(0, std::string("还没选屋顶款式（右栏「方案」→ 屋顶）")));
  p.roof = Value{{"style", "roof_shed"}, {"wall_gable", true}};
  ASSERT_EQ(RR::build(p).first, 2);
  // A gable roof restores the walls marked earlier and explains itself.
  const auto [n, text] = RR::build(p, Value{{"style", "roof_gable"}});
  EXPECT_EQ(n, 0);
  EXPECT_NE(text.find("；双坡山墙是**三角形**"), std::string::npos);
  for (const auto& w : p.walls()) EXPECT_FALSE(marked(*w));
  p.roof = Value{{"style", "roof_hip"}, {"wall_gable", true}};
  EXPECT_EQ(RR::_apply_gable_walls(p, true), std::make_pair(0, std::string("这种屋面没有可改成坡墙的端墙（山墙由屋顶自带）")));
}

TEST(RoofBuild, MarkedWallsOfEveryStoreyComeBack) {
  M::Project p("x");
  orvu::testing::roof_box(p);
  p.roof = Value{{"style", "roof_shed"}, {"wall_gable", true}};
  ASSERT_EQ(RR::build(p).first, 2);
  // A storey added above carries the roof now; the walls below still come back.
  p.add_floor();
  p.set_cur(1);
  orvu::testing::roof_box(p);
  // The lower storey is current here while the roof sits on the upper one, so the marked walls
  // must be found by searching all storeys.
  p.set_cur(0);
  const auto [n, text] = RR::build(p, Value{{"wall_gable", false}});
  EXPECT_EQ(n, 2);
  for (const auto& f : p.floors())
    for (const auto& w : f->walls) EXPECT_FALSE(marked(*w)) << w->uid;
}

TEST(RoofBuild, WallsFollowTheVolumeAbove) {
  M::Project p("x");
  orvu::testing::roof_l_house(p);
  p.roof = Value{{"style", "roof_shed"}, {"wall_gable", true}};
  const RF::RoofRecordPtr g = RF::geometry(p);
  ASSERT_GE(g->parts.size(), 2u);
  RR::build(p);
  int changed = 0;
  for (const auto& w : p.walls()) {
    if (!marked(*w)) continue;
    ++changed;
    // The midpoint decides the volume: a wall's ends lie at corners that neighbouring volumes can
    // share.
    const orvu::geom::Point mid{(w->x1.value() + w->x2.value()) / 2, (w->y1.value() + w->y2.value()) / 2};
    const RF::Field* fld = nullptr;
    for (const auto& part : g->parts)
      if (RF::_in_ring(part->ring, mid)) {
        fld = part->fld.get();
        break;
      }
    // fld is read below, so a marked wall outside every volume must stop the test here.
    ASSERT_TRUE(fld) << w->uid;
    EXPECT_DOUBLE_EQ(w->height.value(), orvu::num::round_to(fld->z(w->p1()), 1)) << w->uid;
    EXPECT_DOUBLE_EQ(w->h2.value(), orvu::num::round_to(fld->z(w->p2()), 1)) << w->uid;
  }
  // Without this the loop would pass when no wall was marked at all.
  EXPECT_GT(changed, 0);
}

TEST(RoofEngine, DefaultAnswersFromTheRoof) {
  M::Project p("x");
  orvu::testing::roof_box(p);
  p.roof = Value{{"style", "roof_hip"}};
  EXPECT_TRUE(RF::engine().plan(p)["ok"].get<bool>());
  EXPECT_EQ(RF::engine().report(p), RR::report(p));
  EXPECT_EQ(RF::engine().build(p).second.rfind("已按「四坡·庑殿」自动生成屋顶：", 0), 0u);
}
