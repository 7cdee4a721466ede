#include "diag/checks.h"

#include "base/num.h"
#include "conn/slice.h"
#include "models/project.h"
#include "models/room.h"

#include "../rooms/room_walls.h"
#include "diag_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace Dg = orvu::diag;
using orvu::Value;
using orvu::test::opening;
using orvu::test::wall;
using orvu::testing::cwall;

namespace {


// Rooms as the detection would hand them out, for outlines it rarely makes.
std::shared_ptr<M::Room> room(G::Ring poly, G::Ring interior, std::string name = {}) {
  auto r = std::make_shared<M::Room>();
  r->polygon = std::move(poly);
  r->interior = std::move(interior);
  r->name = std::move(name);
  return r;
}
void fake_rooms(M::Project& p, std::vector<std::shared_ptr<M::Room>> rs) {
  p._rooms() = M::RoomList(std::move(rs));
  p._rooms_dirty() = false;
}

const G::Ring SQUARE{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
const G::Ring INNER{{100, 100}, {3900, 100}, {3900, 2900}, {100, 2900}};

std::vector<std::string> codes(const std::vector<Dg::Finding>& fs) {
  std::vector<std::string> out;
  for (const auto& f : fs) out.push_back(f.code);
  return out;
}

std::vector<Dg::Finding> run(void (*check)(M::Project&, std::vector<Dg::Finding>&), M::Project& p) {
  std::vector<Dg::Finding> out;
  check(p, out);
  return out;
}

std::size_t line_count(const std::string& s) { return std::count(s.begin(), s.end(), '\n') + 1; }

}  // namespace

TEST(DiagPredicates, AnglesRingsAndCrossings) {
  EXPECT_EQ(Dg::_deg_between({0, 0}, {5, 5}), 0.0);
  EXPECT_EQ(Dg::_deg_between({1e-10, 0}, {5, 5}), 0.0);
  EXPECT_EQ(Dg::_deg_between({1, 0}, {-3, 0}), 180.0);
  EXPECT_EQ(Dg::_deg_between({1, 0}, {0, 5}), 90.0);
  EXPECT_EQ(Dg::_deg_between({1, 0}, {0, -5}), 90.0);

  EXPECT_TRUE(Dg::_ring_problems({}).empty());
  ASSERT_EQ(Dg::_ring_problems({{1, 1}}).size(), 1u);
  EXPECT_EQ(Dg::_ring_problems({{1, 1}})[0].kind, "micro_edge");
  G::Ring sq{{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  EXPECT_TRUE(Dg::_ring_problems(sq).empty());  // straight on is no kink
  const double d = std::tan(0.2 * std::numbers::pi / 180.0) * 500.0;
  sq[2] = {1000, d};
  auto ps = Dg::_ring_problems(sq);
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_EQ(ps[0].index, 1);
  EXPECT_NEAR(ps[0].value, 0.2, 1e-9);
  // Edge lengths: 0.5 mm is a micro edge; 250 / 199.9 skips the kink test.
  auto micro = Dg::_ring_problems({{0, 0}, {0.5, 0}, {1000, 0}, {1000, 1000}});
  ASSERT_GE(micro.size(), 2u);
  EXPECT_EQ(micro[0].index, 0);
  EXPECT_EQ(micro[1].index, 1);
  EXPECT_TRUE(Dg::_ring_problems({{0, 0}, {250, 0}, {449.9, 0.3}, {449.9, 1000}, {0, 1000}}).empty());
  // A repeated first point: micro edges at 0 and n - 1.
  const auto rep = Dg::_ring_problems({{0, 0}, {1000, 0}, {1000, 1000}, {0, 0}});
  EXPECT_EQ(rep.front().index, 0);
  EXPECT_EQ(rep.back().index, 3);

  EXPECT_FALSE(Dg::_self_intersect({{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_FALSE(Dg::_self_intersect({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_EQ(Dg::_self_intersect({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), std::make_pair(0, 2));

  EXPECT_FALSE(Dg::_same_ring({}, {}));
  EXPECT_FALSE(Dg::_same_ring({{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}));
  EXPECT_TRUE(Dg::_same_ring(SQUARE, SQUARE));
  G::Ring off = SQUARE;
  off[2].x += 0.05;
  EXPECT_FALSE(Dg::_same_ring(SQUARE, off));
  off[2].x -= 0.01;
  EXPECT_TRUE(Dg::_same_ring(SQUARE, off));
  G::Ring turned(SQUARE.begin() + 1, SQUARE.end());
  turned.push_back(SQUARE[0]);
  EXPECT_FALSE(Dg::_same_ring(SQUARE, turned));
}

TEST(DiagPredicates, ClusterNodesGreedyInInputOrder) {
  using Items = std::vector<std::pair<G::Point, int>>;
  EXPECT_TRUE(Dg::_cluster_nodes(Items{}).empty());
  auto a = Dg::_cluster_nodes(Items{{{0, 0}, 1}, {{2, 0}, 2}, {{4, 0}, 3}});
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].items, (std::vector<int>{1, 2}));  // exactly tol joins
  EXPECT_EQ(a[1].rep, (G::Point{4, 0}));
  auto b = Dg::_cluster_nodes(Items{{{0, 0}, 1}, {{3, 0}, 2}, {{1.5, 0}, 3}});
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].items, (std::vector<int>{1, 3}));  // the earliest opened within reach

  // The cell index answers as the linear scan does.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 60);
  Items items;
  for (int i = 0; i < 3000; ++i) items.push_back({{std::round(u(rng) * 4) / 4, std::round(u(rng) * 4) / 4}, i});
  // Points outside every cell: not finite, or too far out.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (const G::Point p : {G::Point{nan, 0}, G::Point{1e300, 5}, G::Point{inf, inf}, G::Point{1e300, 6}, G::Point{1e300, 5},
                           G::Point{-3e9, 0}, G::Point{-3e9, 1.5}})
    items.insert(items.begin() + std::ptrdiff_t(rng() % items.size()), {p, int(items.size())});
  std::vector<Dg::Cluster<int>> want;
  for (const auto& [p, x] : items) {
    auto it = std::find_if(want.begin(), want.end(), [&](const auto& c) {
      return (c.rep.x - p.x) * (c.rep.x - p.x) + (c.rep.y - p.y) * (c.rep.y - p.y) <= 4.0;
    });
    if (it == want.end()) want.push_back({p, {x}});
    else it->items.push_back(x);
  }
  const auto got = Dg::_cluster_nodes(items);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].items, want[i].items) << i;
}

TEST(DiagPredicates, DuplicatePairsMatchAllPairs) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> c(0, 5);
  std::uniform_real_distribution<double> jitter(-3.5, 3.5);
  std::vector<std::shared_ptr<M::Wall>> keep;
  std::vector<const M::Wall*> ws;
  for (int i = 0; i < 600; ++i) {
    const double x1 = c(rng) * 1000 + jitter(rng), y1 = c(rng) * 1000, x2 = c(rng) * 1000, y2 = c(rng) * 1000 + jitter(rng);
    keep.push_back(i % 3 ? wall(x1, y1, x2, y2, "w" + std::to_string(i)) : wall(x2, y2, x1, y1, "w" + std::to_string(i)));
    ws.push_back(keep.back().get());
  }
  // Ends too far out for cells, lying on each other.
  for (int i = 0; i < 3; ++i) {
    keep.push_back(wall(1e300, 0, 1e300, 4000, "far" + std::to_string(i)));
    ws.insert(ws.begin() + std::ptrdiff_t(rng() % ws.size()), keep.back().get());
  }
  std::vector<std::pair<std::size_t, std::size_t>> want;
  for (std::size_t i = 0; i < ws.size(); ++i)
    for (std::size_t j = i + 1; j < ws.size(); ++j) {
      const auto &a = *ws[i], &b = *ws[j];
      if (a.uid == b.uid) continue;
      if ((G::dist(a.p1(), b.p1()) < 3.0 && G::dist(a.p2(), b.p2()) < 3.0) ||
          (G::dist(a.p1(), b.p2()) < 3.0 && G::dist(a.p2(), b.p1()) < 3.0))
        want.emplace_back(i, j);
    }
  EXPECT_GT(want.size(), 10u);
  EXPECT_EQ(Dg::_dup_pairs(ws), want);
}

TEST(DiagWalls, ThresholdsOfTheThreePasses) {
  M::Project p;
  // Lengths 1.0 and 0.999: only the shorter is degenerate.
  p.walls() = {wall(0, 0, 1.0, 0, "ok"), wall(0, 5000, 0.999, 5000, "")};
  auto fs = run(Dg::_check_walls, p);
  ASSERT_EQ(codes(fs), std::vector<std::string>{"wall_micro"});
  EXPECT_EQ(fs[0].where, "墙 ?");
  EXPECT_EQ(fs[0].what, "墙段长度只有 0.999mm（退化边）");
  EXPECT_EQ(fs[0].sel->at("uid"), "");

  // Near-straight joints: thickness 180 / 201 adds joint_thick, 180 / 200 does not.
  const double dy = std::tan(0.2 * std::numbers::pi / 180.0) * 3000.0;
  for (auto [t2, want] : {std::pair{201.0, 2u}, std::pair{200.0, 1u}}) {
    p.walls() = {cwall(0, 0, 3000, 0, "a", 180), cwall(3000, 0, 6000, dy, "b", t2)};
    fs = run(Dg::_check_walls, p);
    ASSERT_EQ(fs.size(), want) << t2;
    EXPECT_EQ(fs[0].code, "joint_kink");
    EXPECT_EQ(fs[0].where, "墙 a ∩ 墙 b");
    EXPECT_EQ(fs[0].what, "两墙在该节点只差 0.200°（几乎成一条直线却没对齐）");
    EXPECT_EQ(fs[0].sel->at("uid"), "b");
    if (want == 2u) {
      EXPECT_EQ(fs[1].what, "两墙几乎共线却墙厚不同（180 / 201）");
    }
  }
  // Walls of 200 mm or less, exactly straight joints and three ends at a joint give nothing.
  p.walls() = {wall(0, 0, 200, 0, "a"), wall(200, 0, 3000, dy, "b")};
  EXPECT_TRUE(run(Dg::_check_walls, p).empty());
  p.walls() = {cwall(0, 0, 3000, 0, "a", 120), cwall(3000, 0, 6000, 0, "b", 240)};
  EXPECT_TRUE(run(Dg::_check_walls, p).empty());
  p.walls() = {cwall(0, 0, 3000, 0, "a"), cwall(3000, 0, 6000, dy, "b"), cwall(3000, 0, 3000, 3000, "c")};
  EXPECT_TRUE(run(Dg::_check_walls, p).empty());

  // Duplicates: an end 3.0 mm off is no exact match, but that wall lies on
  // the other all the same; the wall with openings is kept.
  p.walls() = {wall(0, 0, 4000, 0, "a"), wall(4000, 0, 0, 2.999, "b"), wall(-3.0, 0, 4000, 0, "c")};
  fs = run(Dg::_check_walls, p);
  ASSERT_EQ(codes(fs), (std::vector<std::string>{"wall_dup", "wall_dup"}));
  EXPECT_EQ(fs[0].where, "墙 a / 墙 b");
  EXPECT_EQ(fs[0].what, "两面墙完全重合（长 4000mm）");
  EXPECT_EQ(fs[1].where, "墙 a / 墙 c");
  EXPECT_EQ(fs[1].what, "两面墙部分重合（重合段长 4000mm）");
  EXPECT_EQ(fs[0].data.at("keep"), "a");
  p.walls()[1]->openings = {opening("d", 100, 800)};
  EXPECT_EQ(run(Dg::_check_walls, p)[0].data.at("keep"), "b");
  p.walls()[0]->fence = "picket";
  EXPECT_EQ(run(Dg::_check_walls, p)[0].data.at("keep"), "a");  // both carry something
  // A wall with a number that is not finite stays out.
  p.walls() = {wall(0, 0, std::numeric_limits<double>::infinity(), 0, "a"), wall(0, 0, 0.5, 0, "b")};
  EXPECT_EQ(codes(run(Dg::_check_walls, p)), std::vector<std::string>{"wall_micro"});
}

TEST(DiagOpenings, RangeBoundsAndKindNames) {
  M::Project p;
  struct {
    double s, width;
    std::string kind;
    bool reported;
  } cases[] = {{-1.0, 900, "door", false}, {-1.5, 900, "door", true},   {2000, 1001, "window", false},
               {2000, 1001.5, "window", true}, {500, 0, "", true},       {3500, 400, "arch", true}};
  for (const auto& c : cases) {
    auto w = wall(0, 0, 3000, 0, "a");
    w->openings = {opening("o", c.s, c.width, c.kind)};
    p.walls() = {w};
    const auto fs = run(Dg::_check_openings, p);
    ASSERT_EQ(fs.size(), c.reported ? 1u : 0u) << c.s << " " << c.width;
    if (!c.reported) continue;
    EXPECT_EQ(fs[0].sel, (Value{{"kind", "opening"}, {"wall_uid", "a"}, {"uid", "o"}}));
    if (c.width == 0) {
      EXPECT_EQ(fs[0].what, "洞口宽 0mm，落在墙长 3000mm 的 [500, 500] 之外");
    }
    if (c.kind == "arch") {
      EXPECT_EQ(fs[0].where, "墙 a 上的arch");
      EXPECT_EQ(*fs[0].point, (G::Point{3000, 0}));  // wholly past the end: anchored there
    }
    if (c.s == -1.5) {
      EXPECT_EQ(fs[0].where, "墙 a 上的门");
    }
  }
  // Not a number: never reaches a conversion, and out of range is not claimed.
  auto w = wall(0, 0, 3000, 0, "a");
  w->openings = {opening("o", std::numeric_limits<double>::quiet_NaN(), 900)};
  p.walls() = {w};
  EXPECT_TRUE(run(Dg::_check_openings, p).empty());
}

TEST(DiagRooms, OutlineFaultsOnFakeRooms) {
  M::Project p;
  p.walls() = {wall(0, 0, 10, 0, "x")};
  fake_rooms(p, {});
  auto fs = run(Dg::_check_rooms, p);
  ASSERT_EQ(codes(fs), std::vector<std::string>{"no_room"});
  EXPECT_FALSE(fs[0].point.has_value());
  p.walls().clear();
  EXPECT_TRUE(run(Dg::_check_rooms, p).empty());

  // Failed inset: detail from the worst kink, or a degenerate vertex.
  G::Ring kinked{{0, 0}, {2000, 0}, {4000, std::tan(0.2 * std::numbers::pi / 180.0) * 2000.0}, {4000, 3000}, {0, 3000}};
  fake_rooms(p, {room(SQUARE, SQUARE), room(kinked, kinked, "厨房")});
  fs = run(Dg::_check_rooms, p);
  ASSERT_EQ(codes(fs), (std::vector<std::string>{"room_no_inset", "room_no_inset"}));
  EXPECT_EQ(fs[0].where, "房间0");
  EXPECT_EQ(fs[0].what, "内轮廓没能按墙厚内缩（4 点，面积按墙中线算）");
  EXPECT_NE(fs[0].why.find("（该角上有退化顶点）"), std::string::npos);
  EXPECT_EQ(*fs[0].point, (G::Point{2000, 1500}));
  EXPECT_EQ(fs[0].data.at("poly").size(), 4u);
  EXPECT_NE(fs[1].why.find("（该角上有个 0.200° 的微折角）"), std::string::npos);
  EXPECT_EQ(fs[1].sel, (Value{{"kind", "room"}, {"index", 1}}));

  // A needle on the centre-line ring; a crossing only in the inner outline.
  G::Ring needle{{0, 0}, {4000, 0}, {4000, 3000}, {2050, 3000}, {2025, 5000}, {2000, 3000}, {0, 3000}};
  G::Ring crossed{{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}};
  fake_rooms(p, {room(needle, INNER, "甲"), room(SQUARE, crossed, "乙")});
  fs = run(Dg::_check_rooms, p);
  ASSERT_EQ(codes(fs), (std::vector<std::string>{"room_spike", "room_selfx"}));
  EXPECT_EQ(fs[0].where, "甲 · 墙中线环");
  EXPECT_EQ(*fs[0].point, (G::Point{2025, 5000}));
  EXPECT_EQ(fs[0].what.rfind("针状缺口：顶点 4 处折回（两边 2000 / 2000mm，夹角 178.6°）", 0), 0u) << fs[0].what;
  EXPECT_EQ(fs[1].what, "轮廓自交（边 0 与边 2 交叉）");
  EXPECT_EQ(*fs[1].point, SQUARE[0]);
}

TEST(DiagRooms, DetectionFailureIsOneFinding) {
  M::Project p;
  for (const auto& w : {wall(0, 0, 4000, 0, "A"), wall(4000, 0, 4000, 3000, "B"), wall(4000, 3000, 0, 3000, "C"),
                        wall(0, 3000, 0, 0, "D")})
    p.walls().push_back(w);
  p.invalidate_rooms();
  const auto rooms = p.rooms();
  ASSERT_EQ(rooms.size(), 1u);
  p.room_data()[rooms[0]->key] = Value{{"ceil_h", "abc"}};
  p.invalidate_rooms();
  const auto fs = run(Dg::_check_rooms, p);
  ASSERT_EQ(codes(fs), std::vector<std::string>{"room_fail"});
  EXPECT_EQ(fs[0].what.rfind("房间识别失败：", 0), 0u);
  EXPECT_EQ(fs[0].uid(), "room_fail@0:0,0");
}

TEST(DiagInspect, SortsIgnoresAndStampsTheStorey) {
  M::Project p;
  auto a = wall(0, 0, 3000, 0, "a");
  a->openings = {opening("o", 2900, 900)};
  p.walls() = {a, wall(10000, 0, 14000, 0, "d1"), wall(10000, 0, 14000, 0, "d2"), wall(0, 9000, 0.5, 9000, "m")};
  fake_rooms(p, {room(SQUARE, SQUARE, "房间2"), room(SQUARE, SQUARE, "房间10")});
  auto fs = Dg::inspect(p);
  // Errors first; among one level 墙体拓扑 < 房间轮廓 < 洞口 by code point; 房间10 before 房间2.
  std::vector<std::string> order;
  for (const auto& f : fs) order.push_back(f.level + " " + f.cat + " " + f.where);
  EXPECT_EQ(order, (std::vector<std::string>{"error 墙体拓扑 墙 m", "error 洞口 墙 a 上的门", "warn 墙体拓扑 墙 d1 / 墙 d2",
                                             "warn 房间轮廓 房间10", "warn 房间轮廓 房间2"}));
  EXPECT_EQ(Dg::count(p), std::make_pair(2, 3));

  p.diag_ignore(fs[0].uid(), "note");
  EXPECT_EQ(Dg::inspect(p).size(), 4u);
  EXPECT_EQ(Dg::inspect(p, true).size(), 5u);
  EXPECT_EQ(Dg::count(p), std::make_pair(1, 3));

  // The same fault on another storey is its own finding there.
  p.add_floor(true);
  ASSERT_EQ(p.cur, 1);
  fake_rooms(p, {});
  fs = Dg::inspect(p);
  ASSERT_FALSE(fs.empty());
  EXPECT_EQ(fs[0].floor, 1);
  EXPECT_EQ(fs[0].uid().rfind(fs[0].code + "@1:", 0), 0u);
  EXPECT_EQ(fs[0].code, "wall_micro");  // not hidden by the ground floor's keep
}

TEST(DiagInspect, AFailingCheckGroupCostsOnlyItsOwnFindings) {
  M::Project p;
  p.walls() = {wall(0, 9000, 0.5, 9000, "m")};
  fake_rooms(p, {room(SQUARE, SQUARE, "甲"), nullptr, room(SQUARE, SQUARE, "乙")});
  const auto fs = Dg::inspect(p);
  std::vector<std::string> got;
  for (const auto& f : fs) got.push_back(f.code + " " + f.what);
  EXPECT_EQ(got, (std::vector<std::string>{"wall_micro 墙段长度只有 0.500mm（退化边）",
                                           "check_fail 房间轮廓检查异常：房间 1 的记录为空",
                                           "room_no_inset 内轮廓没能按墙厚内缩（4 点，面积按墙中线算）"}));
  EXPECT_EQ(fs[1].cat, "房间轮廓");
  EXPECT_EQ(fs[1].how, "请把这份方案发给开发者；其余检查继续");
  EXPECT_FALSE(fs[1].point.has_value());
}

TEST(DiagReport, HeadLinesNumbersAndFixTag) {
  EXPECT_EQ(Dg::report({}, "结构体检", 3),
            "结构体检：没有发现结构问题 ✓（另有 3 条已按你的选择保留）\n\n（墙围合、房间轮廓、洞口位置都正常）");
  Dg::Finding w{.code = "wall_dup", .level = "warn", .cat = "墙体拓扑", .where = "墙 a / 墙 b", .what = "重合"};
  const std::string one = Dg::report({w}, "这条问题");
  EXPECT_EQ(line_count(one), 8u);
  EXPECT_EQ(w.text(), "<Finding warn 墙体拓扑 墙 a / 墙 b wall_dup>");
  w.point = G::Point{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  EXPECT_EQ(w.uid(), "wall_dup@0:inf,nan");  // no integer conversion on the way
  std::istringstream in(one);
  std::string l1, l2, l3;
  std::getline(in, l1);
  std::getline(in, l2);
  std::getline(in, l3);
  EXPECT_EQ(l1, "这条问题：发现 1 条问题（错误 0 · 可疑 1）");
  EXPECT_EQ(l2, "");
  EXPECT_EQ(l3, " 1. [可疑] 墙 a / 墙 b —— 重合");  // no how: no fix tag
  w.how = "删掉";
  w.why = "闪烁";
  std::vector<Dg::Finding> many(10, w);
  many[9].level = "odd";
  const std::string ten = Dg::report(many, "选中的问题", 2);
  EXPECT_NE(ten.find("选中的问题：发现 10 条问题（错误 0 · 可疑 9）；另有 2 条已保留\n"), std::string::npos);
  EXPECT_NE(ten.find("\n      原因：闪烁\n      处理：删掉　【可自动修复】\n"), std::string::npos);
  EXPECT_NE(ten.find("\n10. [odd] "), std::string::npos);
  const std::string tail = "此后不再提示（随方案保存）。";
  EXPECT_EQ(ten.substr(ten.size() - tail.size()), tail);
}

TEST(DiagFix, DispatchRefusalsAndCallback) {
  M::Project p;
  Dg::Finding spike{.code = "room_spike", .level = "error", .cat = "房间轮廓", .where = "r", .what = "x"};
  bool called = false;
  EXPECT_EQ(Dg::fix(p, spike, [&] { return called = true, 1; }),
            std::make_pair(0, std::string("这条问题不能自动修复，请按「处理」里的步骤手工改")));
  EXPECT_FALSE(called);

  fake_rooms(p, {room(SQUARE, INNER)});
  Dg::Finding inset{.code = "room_no_inset", .level = "warn", .cat = "房间轮廓", .where = "r", .what = "x"};
  inset.data["poly"] = Value::array({Value::array({0, 0}), Value::array({1, 0}), Value::array({1, 1})});
  EXPECT_EQ(Dg::fix(p, inset).second.rfind("这条要重跑一次墙的端点吸附", 0), 0u);
  EXPECT_EQ(Dg::fix(p, inset, [] { return 0; }).second.rfind("墙的端点本来就是对齐的", 0), 0u);
  EXPECT_EQ(Dg::fix(p, inset, [] { return 3; }),
            std::make_pair(3, std::string("已重跑墙端点吸附（3 处改动），房间轮廓已能正常内缩")));
  fake_rooms(p, {room(SQUARE, SQUARE)});
  EXPECT_EQ(Dg::fix(p, inset, [] { return 2; }).second.rfind("已重跑墙端点吸附（2 处改动），但仍有房间", 0), 0u);
  EXPECT_EQ(Dg::fix(p, inset, []() -> int { throw std::runtime_error("坏了"); }),
            std::make_pair(0, std::string("重跑墙端点吸附失败：坏了")));
  EXPECT_FALSE(inset.data.contains("_topology"));
  inset.data["poly"] = Value::array();
  EXPECT_EQ(Dg::fix(p, inset, [] { return 1; }).second, "拿不到这间房的中线环，请手工检查围合墙");

  // An error inside a fixer becomes its message.
  Dg::Finding kink{.code = "joint_kink", .level = "error", .cat = "墙体拓扑", .where = "w", .what = "x"};
  kink.data["joint"] = Value::array({"a", "b"});
  EXPECT_EQ(Dg::fix(p, kink).second.rfind("修复失败：", 0), 0u);
  kink.data.erase("joint");
  EXPECT_EQ(Dg::fix(p, kink).second, "找不到这两面墙");
}

TEST(DiagFix, ThicknessAndDuplicates) {
  M::Project p;
  p.walls() = {wall(0, 0, 3000, 0, "b", 120), wall(3000, 0, 6000, 0, "a", 240)};
  Dg::Finding t{.code = "joint_thick", .level = "warn", .cat = "墙体拓扑", .where = "w", .what = "x"};
  t.data = Value{{"uid1", "a"}, {"uid2", "b"}};
  EXPECT_EQ(Dg::fix(p, t), std::make_pair(1, std::string("已把墙 a / b 的墙厚统一成 240mm（原 120 / 240）")));
  EXPECT_EQ(p.walls()[0]->thick.value(), 240.0);
  p.walls()[0]->thick = 180.0;
  p.walls()[1]->thick = 180.005;
  EXPECT_EQ(Dg::fix(p, t), std::make_pair(0, std::string("两墙墙厚本来就一致")));

  // Both copies carry openings: the later one goes, its door onto the kept wall.
  auto keep = wall(0, 0, 4000, 0, "k"), drop = wall(4000, 0, 0, 0, "d");
  keep->openings = {opening("win", 500, 1200, "window")};
  drop->openings = {opening("door", 1000, 900)};  // centre 1450 from the drop's first end
  p.walls() = {keep, drop};
  auto fs = run(Dg::_check_walls, p);
  ASSERT_EQ(codes(fs), std::vector<std::string>{"wall_dup"});
  EXPECT_EQ(Dg::fix(p, fs[0]), std::make_pair(1, std::string("已删掉重复墙 d（保留 k）")));
  ASSERT_EQ(p.walls().size(), 1u);
  ASSERT_EQ(keep->openings.size(), 2u);
  EXPECT_EQ(keep->openings[1]->uid, "door");
  EXPECT_NEAR(keep->openings[1]->s.value() + 450.0, 4000.0 - 1450.0, 1e-9);
  EXPECT_EQ(Dg::fix(p, fs[0]), std::make_pair(0, std::string("找不到要删的墙 d")));
  fs[0].data["drop"] = "k";
  fs[0].data["keep"] = "k";
  EXPECT_EQ(Dg::fix(p, fs[0]).second, "保留与删除是同一面墙");
}

TEST(DiagFix, StraighteningCarriesTheWallsJoinedThere) {
  M::Project p;
  const double dy = std::tan(0.25 * std::numbers::pi / 180.0) * 10000.0;
  // b continues a at 0.25 degrees; c meets a's far end, e meets b's far end.
  p.walls() = {wall(0, 0, 5000, 0, "a"), wall(5000.4, 0, 15000, dy, "b"), wall(0, 3000, 0, 0.5, "c"),
               wall(15000, dy, 15000, 4000, "e")};
  auto fs = run(Dg::_check_walls, p);
  ASSERT_FALSE(fs.empty());
  ASSERT_EQ(fs[0].code, "joint_kink");
  const auto [n, msg] = Dg::fix(p, fs[0]);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(msg.rfind("已把墙 a 与 b 拉成一条直线（接点差 0.400mm、折角 0.250°，端点共移动 ", 0), 0u) << msg;
  const auto& w = p.walls();
  EXPECT_LT(Dg::_joint_deg(*w[0], *w[1]), 1e-9);
  EXPECT_EQ(w[0]->p2(), w[1]->p1());
  // b kept its direction (a needed the smaller correction); a's far end moved, c went with it.
  EXPECT_NEAR(w[1]->p2().x, 15000, 1e-6);
  EXPECT_NEAR(w[1]->p2().y, dy, 1e-6);
  EXPECT_EQ(w[2]->p2(), w[0]->p1());
  EXPECT_NE(w[0]->p1(), (G::Point{0, 0}));
  EXPECT_EQ(w[3]->p1(), w[1]->p2());

  // Refusals change nothing.
  p.walls() = {wall(0, 0, 5000, 0, "a"), wall(5000, 0, 10000, 500, "b")};
  EXPECT_EQ(Dg::_straighten_joint(p, "a", "b", {}).second,
            "这两面墙是 5.7° 的折角（看着就是有意的设计），不能自动拉直；若确实想要一条直线，请手工调墙。");
  EXPECT_EQ(p.walls()[1]->p2(), (G::Point{10000, 500}));
  p.walls()[1]->arc = 100.0;
  EXPECT_EQ(Dg::_straighten_joint(p, "a", "b", {}).second, "弧墙不能这样对齐，请手工处理");
  EXPECT_EQ(Dg::_straighten_joint(p, std::nullopt, "b", {}).second, "找不到这两面墙");
}

namespace {

// Two rooms under a north wall in two pieces, 240 and 120 thick, that meet
// 0.2° off straight at x = 4500; the east room is named 「大房间」.
void two_rooms_thin_joint(M::Project& p) {
  const double dy = std::tan(0.2 * std::numbers::pi / 180.0) * 4500.0;
  p.walls() = {cwall(0, 0, 4500, 0, "n1", 240),    cwall(4500, 0, 9000, dy, "n2", 120),
               cwall(9000, dy, 9000, 5000, "e"),   cwall(9000, 5000, 0, 5000, "s"),
               cwall(0, 5000, 0, 0, "w"),          cwall(3000, 0, 3000, 5000, "m")};
  const auto rooms = p.rooms();
  ASSERT_EQ(rooms.size(), 2u);
  M::Room* big = rooms[0]->area > rooms[1]->area ? rooms[0].get() : rooms[1].get();
  p.set_room_prop(*big, M::RoomProps{.name = Value("大房间")});
}

std::vector<std::string> room_names(M::Project& p) {
  std::vector<std::string> out;
  for (const auto& r : p.rooms()) out.push_back(r->name);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// One thickness at a joint keeps each wall's centre line, on which the joint
// lies: the rooms and their names stay.
TEST(DiagFix, ThicknessKeepsTheCentreLinesAndTheRooms) {
  M::Project p;
  two_rooms_thin_joint(p);
  const auto names = room_names(p);
  ASSERT_NE(std::find(names.begin(), names.end(), "大房间"), names.end());
  const auto axis_n1 = p.walls()[0]->axis(), axis_n2 = p.walls()[1]->axis();
  const auto fs = Dg::inspect(p);
  auto it = std::find_if(fs.begin(), fs.end(), [](const Dg::Finding& f) { return f.code == "joint_thick"; });
  ASSERT_NE(it, fs.end());
  EXPECT_EQ(Dg::fix(p, *it).first, 1);
  EXPECT_EQ(p.walls()[0]->thick.value(), 240.0);
  EXPECT_EQ(p.walls()[1]->thick.value(), 240.0);
  for (int e = 0; e < 2; ++e) {
    EXPECT_NEAR(G::dist(p.walls()[0]->axis()[e], axis_n1[e]), 0.0, 1e-9);
    EXPECT_NEAR(G::dist(p.walls()[1]->axis()[e], axis_n2[e]), 0.0, 1e-9);
  }
  EXPECT_EQ(room_names(p), names);
}

// A repair after which a room, or a room's name, would be gone is taken back
// and refused with the reason; the plan stays as it was.
TEST(DiagFix, RepairThatLosesARoomIsRefused) {
  M::Project p;
  two_rooms_thin_joint(p);
  const auto names = room_names(p);
  std::vector<M::Wall> before;
  for (const auto& w : p.walls()) before.push_back(*w);
  Dg::Finding inset{.code = "room_no_inset", .level = "warn", .cat = "房间轮廓", .where = "r", .what = "x"};
  inset.data["poly"] = Value::array({Value::array({0, 0}), Value::array({1, 0}), Value::array({1, 1})});
  const struct {
    const char* what;
    std::function<int()> topology;
  } cases[] = {
      // As the wall repair does, each edit marks the rooms for finding again.
      {"partition dropped", [&] { p.walls().pop_back(); p.invalidate_rooms(); return 1; }},
      {"a wall moved away", [&] { p.walls()[2]->x1 = 20000.0; p.walls()[2]->x2 = 20000.0; p.invalidate_rooms(); return 1; }},
  };
  for (const auto& c : cases) {
    const auto res = Dg::fix(p, inset, c.topology);
    EXPECT_EQ(res.first, 0) << c.what;
    EXPECT_EQ(res.second.rfind("没有修复：修复后", 0), 0u) << c.what << ": " << res.second;
    ASSERT_EQ(p.walls().size(), before.size()) << c.what;
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(*p.walls()[i] == before[i]) << c.what << " " << i;
    EXPECT_EQ(room_names(p), names) << c.what;
  }
}

namespace {

// The stretches of the x axis that the centre lines of walls along it cover, joined.
std::vector<std::pair<double, double>> covered_x(M::Project& p) {
  std::vector<std::pair<double, double>> spans, out;
  for (const auto& w : p.walls()) {
    const auto ax = w->axis();
    spans.emplace_back(std::min(ax[0].x, ax[1].x), std::max(ax[0].x, ax[1].x));
  }
  std::sort(spans.begin(), spans.end());
  for (const auto& s : spans)
    if (!out.empty() && s.first <= out.back().second + 0.5) out.back().second = std::max(out.back().second, s.second);
    else out.push_back(s);
  return out;
}

// Plan x of each opening's middle, by uid, from the wall's own numbers.
std::map<std::string, double> opening_x(M::Project& p) {
  std::map<std::string, double> out;
  for (const auto& w : p.walls()) {
    const double dx = (w->x2.value() - w->x1.value()) / w->length();
    for (const auto& o : w->openings) out[o->uid] = w->x1.value() + dx * (o->s.value() + o->width.value() / 2);
  }
  return out;
}

}  // namespace

// A wall lying partly on another is a duplicate: the repair takes the common
// stretch away (the covered wall whole), never a stretch only one of them
// covers, and every door stays where it is on the plan.
TEST(DiagWalls, PartlyOverlappingWallsAreDuplicates) {
  struct Case {
    const char* what;
    double a0, a1, b0, b1;
    const char* found;  // the finding's text, "" for none
    const char* drop;
    std::size_t walls_left;
  } cases[] = {
      {"staggered", 0, 6000, 4000, 9000, "两面墙部分重合（重合段长 2000mm）", "b", 2},
      {"staggered, drawn back", 0, 6000, 9000, 4000, "两面墙部分重合（重合段长 2000mm）", "b", 2},
      {"later inside", 0, 6000, 1000, 3000, "两面墙部分重合（重合段长 2000mm）", "b", 1},
      {"earlier inside", 1000, 3000, 0, 6000, "两面墙部分重合（重合段长 2000mm）", "a", 1},
      {"shared end stretch", 0, 6000, 0, 2500, "两面墙部分重合（重合段长 2500mm）", "b", 1},
      {"overlap of 150 under the thickness", 0, 4000, 3850, 8000, "", "", 2},
      {"head to head", 0, 4000, 4000, 8000, "", "", 2},
  };
  for (const auto& c : cases) {
    M::Project p;
    auto a = cwall(c.a0, 0, c.a1, 0, "a", 200), b = cwall(c.b0, 0, c.b1, 0, "b", 200);
    // A door in the common stretch and one on b's own stretch, when b has one.
    const double lo = std::max(std::min(c.a0, c.a1), std::min(c.b0, c.b1));
    auto along_b = [&](double x) { return std::fabs(x - c.b0) - 400; };  // near edge of an 800 door centred at x
    b->openings = {opening("common", along_b(lo + 700), 800)};
    const double b_far = std::max(c.b0, c.b1);
    if (b_far > std::max(c.a0, c.a1) + 1500) b->openings.push_back(opening("own", along_b(b_far - 700), 800));
    p.walls() = {a, b};
    auto fs = run(Dg::_check_walls, p);
    std::erase_if(fs, [](const Dg::Finding& f) { return f.code != "wall_dup"; });
    if (!*c.found) {
      EXPECT_TRUE(fs.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(fs.size(), 1u) << c.what;
    EXPECT_EQ(fs[0].what, c.found) << c.what;
    EXPECT_EQ(fs[0].data.at("drop"), c.drop) << c.what;
    const auto cover = covered_x(p);
    const auto doors = opening_x(p);
    const auto res = Dg::fix(p, fs[0]);
    EXPECT_EQ(res.first, 1) << c.what << ": " << res.second;
    EXPECT_EQ(p.walls().size(), c.walls_left) << c.what;
    EXPECT_EQ(covered_x(p), cover) << c.what;
    const auto after = opening_x(p);
    ASSERT_EQ(after.size(), doors.size()) << c.what;
    for (const auto& [uid, x] : doors) EXPECT_NEAR(after.at(uid), x, 1e-6) << c.what << " " << uid;
    fs = run(Dg::_check_walls, p);
    EXPECT_TRUE(std::none_of(fs.begin(), fs.end(), [](const Dg::Finding& f) { return f.code == "wall_dup"; })) << c.what;
  }
  // Overlaps in every direction are found among walls of other directions,
  // and across the half-turn.
  for (const double rot : {0.0, 30.0, 90.0, 135.0, 179.95}) {
    M::Project q;
    const double r = rot * std::numbers::pi / 180.0, c = std::cos(r), s = std::sin(r);
    q.walls() = {cwall(-9000, 0, -9000, 4000, "v"), cwall(-9000, 5000, -5000, 5000, "h"),
                 cwall(0, 0, 6000 * c, 6000 * s, "a"), cwall(9000 * c, 9000 * s, 4000 * c, 4000 * s, "b")};
    auto fs = run(Dg::_check_walls, q);
    EXPECT_TRUE(std::any_of(fs.begin(), fs.end(), [](const Dg::Finding& f) { return f.code == "wall_dup"; })) << rot;
  }
  // A wall at 179.97° and one at 0° on one line.
  {
    M::Project q;
    const double r = 179.97 * std::numbers::pi / 180.0;
    q.walls() = {cwall(-9000, 0, -9000, 4000, "v"), cwall(0, 0, 6000, 0, "a"),
                 cwall(9000, 0, 9000 + 5000 * std::cos(r), 5000 * std::sin(r), "b")};
    auto fs = run(Dg::_check_walls, q);
    EXPECT_TRUE(std::any_of(fs.begin(), fs.end(), [](const Dg::Finding& f) { return f.code == "wall_dup"; }));
  }
  // Parallel walls side by side are no duplicates.
  M::Project p;
  p.walls() = {cwall(0, 0, 6000, 0, "a", 200), cwall(2000, 200, 8000, 200, "b", 200)};
  EXPECT_TRUE(run(Dg::_check_walls, p).empty());
}

// Overlapping pairs among many walls of few directions, against every pair
// tested by the rule itself: on one line within DUP_TOL, in directions within
// a degree (across the half-turn too), sharing more than both thicknesses.
TEST(DiagWalls, OverlapPairsAmongManyWallsAreEveryPairThatOverlaps) {
  std::mt19937 rng(82);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<std::shared_ptr<M::Wall>> recs;
  for (int k = 0; k < 400; ++k) {
    // Lines 1 m apart, some nudged off by up to 5 mm; spans along them overlap often.
    const double line = 1000.0 * pick(0, 9) + (pick(0, 3) == 0 ? pick(-5, 5) : 0);
    const double a = 500.0 * pick(0, 16), b = a + 300.0 * pick(1, 12);
    const double thick = pick(0, 9) == 0 ? -400.0 : 100.0 * pick(1, 3);
    const bool flip = pick(0, 1) == 1;
    const double tilt = pick(0, 7) == 0 ? 0.5 : 0.0;  // a hair off the axis, across the half-turn when flipped
    auto w = pick(0, 1) ? cwall(flip ? b : a, line, flip ? a : b, line + tilt, "w" + std::to_string(k), thick)
                        : cwall(line, flip ? b : a, line + tilt, flip ? a : b, "w" + std::to_string(k), thick);
    recs.push_back(w);
  }
  std::vector<const M::Wall*> walls;
  for (const auto& w : recs) walls.push_back(w.get());
  std::set<std::pair<std::size_t, std::size_t>> got;
  for (const auto& o : Dg::_overlap_pairs(walls)) got.insert({o.i, o.j});
  const auto dups = Dg::_dup_pairs(walls);
  const std::set<std::pair<std::size_t, std::size_t>> exact(dups.begin(), dups.end());
  std::set<std::pair<std::size_t, std::size_t>> want;
  for (std::size_t i = 0; i < walls.size(); ++i)
    for (std::size_t j = i + 1; j < walls.size(); ++j) {
      const auto [a0, a1] = orvu::conn::_midline(*walls[i]);
      const auto [b0, b1] = orvu::conn::_midline(*walls[j]);
      const double la = std::hypot(a1.x - a0.x, a1.y - a0.y), lb = std::hypot(b1.x - b0.x, b1.y - b0.y);
      if (!(la > walls[i]->thick.value()) || !(lb > walls[j]->thick.value()) || exact.count({i, j})) continue;
      const double ux = (a1.x - a0.x) / la, uy = (a1.y - a0.y) / la;
      const double turn = std::fabs(ux * (b1.y - b0.y) / lb - uy * (b1.x - b0.x) / lb);  // sine of the angle
      if (turn > std::sin(std::numbers::pi / 180.0)) continue;
      const auto off = [&](const G::Point& q) { return std::fabs((q.x - a0.x) * -uy + (q.y - a0.y) * ux); };
      if (off(b0) >= Dg::DUP_TOL || off(b1) >= Dg::DUP_TOL) continue;
      const double t0 = (b0.x - a0.x) * ux + (b0.y - a0.y) * uy, t1 = (b1.x - a0.x) * ux + (b1.y - a0.y) * uy;
      const double shared = std::min(la, std::max(t0, t1)) - std::max(0.0, std::min(t0, t1));
      if (shared > std::max(walls[i]->thick.value(), walls[j]->thick.value())) want.insert({i, j});
    }
  EXPECT_GT(want.size(), 50u);
  EXPECT_EQ(got, want);
}
