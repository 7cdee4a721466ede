/*
 * Checks what becomes of a diagnostic finding: its rounded uid, its dictionary form and the marks
 * drawn for it on the plan, along with the text stamp of a plan's walls. Most findings are built
 * by hand through finding() and passed to marks_for with a small project, so the mark tests do not
 * depend on inspect, which runs once, on a closed room. In the table of codes, describe() turns
 * marks into short texts that compare as plain strings. Each test builds its own data, so they can
 * run in any order.
 */
#include "diag/diag.h"

#include "base/num.h"
#include "models/project.h"
#include "models/room.h"

#include "../rooms/room_walls.h"
#include "diag_records.h"
#include "support/mark_on_body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace Dg = orvu::diag;
using orvu::Value;
using orvu::test::opening;
using orvu::test::wall;
using orvu::testing::rect_walls;

namespace {


// A null sel leaves the field at its own default, and floor is not set here, which is why uids
// built from this helper start with "@0" unless a test changes it.
Dg::Finding finding(const std::string& code, Value sel = nullptr, Value data = Value::object(),
                    std::optional<G::Point> point = std::nullopt) {
  Dg::Finding f{.code = code, .level = "error", .cat = "墙体拓扑", .where = "w", .what = "x"};
  if (!sel.is_null()) f.sel = std::move(sel);
  f.data = std::move(data);
  f.point = point;
  return f;
}

// Marks as short texts: "wall a-b t", "span a-b t", "room n", "dot p".
std::string txt(const G::Point& p) {
  // %g keeps six significant digits, so 2800 prints without decimals and tiny floating-point noise
  // disappears, but a coordinate of a million or more would switch to exponent form.
  char b[64];
  std::snprintf(b, sizeof b, "%g,%g", p.x, p.y);
  return b;
}
// Wall and span marks must carry p1, p2 and thick, and whatever is neither a band nor a room must
// carry p, because the optionals are read unchecked. Thickness is cut to a whole number, and a
// room shows only its vertex count.
std::vector<std::string> describe(const std::vector<Dg::DiagMark>& ms) {
  std::vector<std::string> out;
  for (const auto& m : ms) {
    if (m.kind == "wall" || m.kind == "span")
      out.push_back(m.kind + " " + txt(*m.p1) + "-" + txt(*m.p2) + " " + std::to_string(int(*m.thick)));
    else if (m.kind == "room")
      out.push_back("room " + std::to_string(m.poly.size()));
    else
      out.push_back("dot " + txt(*m.p));
  }
  return out;
}

}  // namespace

// Coordinates are divided by ten, rounded and scaled back: 1234.5 becomes 1230 and -77 becomes
// -80. A finding without a point counts as 0,0.
TEST(DiagFinding, UidRoundsToTenMillimetresHalfEvenWithoutNegativeZero) {
  auto f = finding("joint_kink", nullptr, Value::object(), G::Point{1234.5, -77.0});
  EXPECT_EQ(f.uid(), "joint_kink@0:1230,-80");
  EXPECT_EQ(finding("room_fail").uid(), "room_fail@0:0,0");
  // Both values are ties, 12.5 and 13.5 tens, and go to the even neighbour: 120 and 140. Rounding
  // halves away from zero would give 130 for the first.
  f.point = G::Point{125.0, 135.0};
  EXPECT_EQ(f.uid(), "joint_kink@0:120,140");
  // -15 is the tie -1.5 and goes to -20, while -4 rounds to a negative zero that has to print as
  // "0".
  f.point = G::Point{-15.0, -4.0};
  f.floor = 2;
  EXPECT_EQ(f.uid(), "joint_kink@2:-20,0");
}

// The finding does carry data, yet no "data" key may appear. Keys are compared in sequence and are
// not alphabetical, so the dictionary has to keep insertion order.
TEST(DiagFinding, ToDictKeysFixableAndNoData) {
  auto f = finding("wall_dup", nullptr, Value{{"keep", "a"}});
  const Value d = f.to_dict();
  std::vector<std::string> keys;
  for (auto it = d.begin(); it != d.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"code", "level", "cat", "where", "what", "why", "how", "fixable", "point",
                                            "sel", "floor", "uid"}));
  EXPECT_TRUE(d["sel"].is_null());
  EXPECT_TRUE(d["point"].is_null());
  EXPECT_TRUE(d["fixable"].get<bool>());
  // These findings have nothing but a code, so the answer has to come from the code alone.
  for (const char* c : {"joint_kink", "joint_thick", "wall_dup", "room_no_inset"}) EXPECT_TRUE(finding(c).fixable());
  for (const char* c : {"no_room", "room_fail", "op_range", "wall_micro", "room_spike", "check_fail"})
    EXPECT_FALSE(finding(c).fixable()) << c;
}

TEST(DiagInspect, ClosedRoomHasNoFindings) {
  M::Project p;
  for (const auto& w : rect_walls(0, 0, 4000, 3000, "w")) p.walls().push_back(w);
  EXPECT_TRUE(Dg::inspect(p).empty());
}

// One plan for every code: a 3000 mm wall "a" (thick 40, a door from 2800 to
// 3700 and one from -50), walls "b" (240) and "c" (180), a room.
TEST(DiagMarks, ByCode) {
  M::Project p;
  // A wall's body lies to the right of its drawing direction, so this one spans y 0 to -40 and its
  // band runs along y -20. The band is drawn 60 thick instead of 40, but the shift still uses half
  // the real thickness.
  auto a = wall(0, 0, 3000, 0, "a", 40);
  a->openings = {opening("o1", 2800, 900), opening("o2", -50, 600)};
  // Both run upwards, so their bodies lie towards larger x: "b" is centred on x 120 and "c" on
  // 5090.
  p.walls() = {a, wall(0, 1000, 0, 4000, "b", 240), wall(5000, 0, 5000, 3000, "c", 180)};
  for (const auto& w : rect_walls(10000, 0, 14000, 3000, "r")) p.walls().push_back(w);
  const G::Point pt{7, 9};
  const Value four = Value::array({Value::array({0, 0}), Value::array({1, 0}), Value::array({1, 1}),
                                   Value::array({0, 1})});
  // Expected marks follow a fallback order. Walls that are found give bands, and a missing one is
  // skipped. An unknown opening falls back to its whole wall. With nothing to draw, the finding's
  // point becomes a dot, and without a point the list is empty. For wall_dup the dropped wall
  // comes before the kept one. A polygon in the data beats the room index, so index 5 does no harm
  // there. Openings are clipped to the wall: 2800 to 3700 ends at 3000, and -50 to 550 starts at
  // 0.
  struct Case {
    const char* name;
    Dg::Finding f;
    std::vector<std::string> want;
  } cases[] = {
      {"kink both", finding("joint_kink", nullptr, Value{{"uid1", "b"}, {"uid2", "a"}}, pt),
       {"wall 120,1000-120,4000 240", "wall 0,-20-3000,-20 60"}},
      {"kink one gone", finding("joint_thick", nullptr, Value{{"uid1", "a"}, {"uid2", "zz"}}, pt),
       {"wall 0,-20-3000,-20 60"}},
      {"kink none left: dot", finding("joint_kink", nullptr, Value{{"uid1", "x"}, {"uid2", "y"}}, pt), {"dot 7,9"}},
      {"dup drop first", finding("wall_dup", nullptr, Value{{"keep", "b"}, {"drop", "c"}}, pt),
       {"wall 5090,0-5090,3000 180", "wall 120,1000-120,4000 240"}},
      {"micro", finding("wall_micro", Value{{"kind", "wall"}, {"uid", "c"}}, Value::object(), pt),
       {"wall 5090,0-5090,3000 180"}},
      {"room_fail bare", finding("room_fail"), {}},
      {"no_room bare", finding("no_room"), {}},
      {"op clamped to wall end", finding("op_range", Value{{"kind", "opening"}, {"wall_uid", "a"}, {"uid", "o1"}}),
       {"span 2800,-20-3000,-20 60"}},
      {"op before wall start", finding("op_range", Value{{"kind", "opening"}, {"wall_uid", "a"}, {"uid", "o2"}}),
       {"span 0,-20-550,-20 60"}},
      {"op gone", finding("op_range", Value{{"kind", "opening"}, {"wall_uid", "a"}, {"uid", "o9"}}, {}, pt),
       {"wall 0,-20-3000,-20 60"}},
      {"op wall gone", finding("op_range", Value{{"kind", "opening"}, {"wall_uid", "q"}, {"uid", "o1"}}, {}, pt),
       {"dot 7,9"}},
      {"room poly wins", finding("room_no_inset", Value{{"kind", "room"}, {"index", 5}}, Value{{"poly", four}}, pt),
       {"room 4"}},
      {"room from list", finding("room_spike", Value{{"kind", "room"}, {"index", 0}}, Value::object(), pt),
       {"room 4"}},
      {"room index past end", finding("room_selfx", Value{{"kind", "room"}, {"index", 3}}, Value::object(), pt),
       {"dot 7,9"}},
  };
  for (auto& c : cases) EXPECT_EQ(describe(Dg::marks_for(p, c.f)), c.want) << c.name;
}

// The red band of a wall or of an opening's stretch lies on the wall's body,
// whichever way the wall was drawn and however thick it is.
TEST(DiagMarks, BandsLieOnTheWallBody) {
  // Pairs drawn in opposite directions put the body on opposite sides, and the slanted walls are
  // 5000 long. The shortest wall is 2000, so the opening from 300 to 1200 fits on all of them and
  // clipping plays no part.
  struct Case {
    double x1, y1, x2, y2, thick;
  } cases[] = {{0, 0, 4000, 0, 240}, {4000, 0, 0, 0, 240}, {0, 0, 0, 3000, 120},  {0, 3000, 0, 0, 370},
               {0, 0, 3000, 4000, 180}, {500, 900, -2500, -3100, 200}, {0, 0, 2000, 0, 40}};
  for (const auto& c : cases) {
    M::Project p;
    auto w = wall(c.x1, c.y1, c.x2, c.y2, "w", c.thick);
    w->openings = {opening("o", 300, 900)};
    p.walls() = {w};
    const auto walls = Dg::marks_for(p, finding("wall_micro", Value{{"kind", "wall"}, {"uid", "w"}}));
    const auto spans =
        Dg::marks_for(p, finding("op_range", Value{{"kind", "opening"}, {"wall_uid", "w"}, {"uid", "o"}}));
    // Fatal checks, since the loop below takes element 0 of both lists.
    ASSERT_EQ(walls.size(), 1u);
    ASSERT_EQ(spans.size(), 1u);
    for (const auto* m : {&walls[0], &spans[0]}) {
      // A span is drawn 60 mm wider on each side than a wall band.
      const double half = *m->thick / 2 + (m->kind == "span" ? 60.0 : 0.0);
      const orvu::test::BandLine band{m->p1->x, m->p1->y, m->p2->x, m->p2->y, half};
      EXPECT_EQ(orvu::test::band_off_body(c.x1, c.y1, c.x2, c.y2, c.thick, band), "")
          << m->kind << " " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
  }
}

// The span's start is compared with the wall's own point and normal at station 1000, which on a
// curved wall differ from those of the straight chord.
TEST(DiagMarks, ArcWallSpanFollowsTheArc) {
  M::Project p;
  auto a = wall(0, 0, 4000, 0, "a", 200);
  a->arc = 1000.0;
  a->openings = {opening("o", 1000, 800)};
  p.walls() = {a};
  const auto ms = Dg::marks_for(p, finding("op_range", Value{{"kind", "opening"}, {"wall_uid", "a"}, {"uid", "o"}}));
  ASSERT_EQ(ms.size(), 1u);
  // Across from the opening's near edge, half the thickness into the body.
  const G::Point q = a->point(1000), n = a->normal(1000);
  EXPECT_NEAR(ms[0].p1->x, q.x - n.x * 100, 1e-9);
  EXPECT_NEAR(ms[0].p1->y, q.y - n.y * 100, 1e-9);
  // Guards the test itself: were the wall straight, the checks above would also pass for a span
  // laid on the chord.
  EXPECT_GT(std::fabs(q.y), 1.0);  // off the chord
}

// An entry is the uid, then the four coordinates and the thickness to one decimal, then each
// opening as kind:s:width. Openings are joined by ";" and walls by "|". A wall without openings
// ends in a bare colon, and an empty kind still keeps its separator.
TEST(DiagStamp, OrderRoundingAndOpenings) {
  M::Project p;
  auto a = wall(0, 0, 1000, 0, "a", 180);
  auto b = wall(1000, 0, 1000, 2000, "b", 200);
  a->openings = {opening("o1", 100, 800, "door"), opening("o2", 950, 50, "")};
  p.walls() = {a, b};
  const std::string s0 = Dg::diag_stamp(p);
  EXPECT_EQ(s0, "a:0.0,0.0,1000.0,0.0,180.0:door:100.0:800.0;:950.0:50.0|b:1000.0,0.0,1000.0,2000.0,200.0:");
  p.walls() = {b, a};
  EXPECT_EQ(Dg::diag_stamp(p), s0);
  // The project shares this record, so the edit reaches the stamp. 1000.04 still prints as 1000.0,
  // while 1000.06 becomes 1000.1.
  a->x2 = 1000.04;
  EXPECT_EQ(Dg::diag_stamp(p), s0);
  a->x2 = 1000.06;
  EXPECT_NE(Dg::diag_stamp(p), s0);
  a->x2 = 1000.0;
  // Unlike walls, openings keep their stored order in the stamp, so swapping them changes it.
  std::swap(a->openings[0], a->openings[1]);
  EXPECT_NE(Dg::diag_stamp(p), s0);

  // Entries in the order of their texts, whichever bytes first tell them apart:
  // uids sharing eight bytes or more, prefixes of others, bytes above 0x7f.
  M::Project many;
  // Sorting by uid alone would fail here: the entry "w10:" comes before "w1:" because '0' is a
  // smaller byte than the colon.
  for (const char* uid : {"wallwall10", "w1", "wallwall1", "", "w10", "wallwall", "w\xe5\xa2\x99", "wallwal", "W"})
    many.walls().push_back(wall(0, 0, 1000, 0, uid, 180));
  const std::string joined = Dg::diag_stamp(many);
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    // On the last entry bar is npos, and substr cuts the oversized count at the end of the string,
    // so the piece is stored before the loop stops.
    const std::size_t bar = joined.find('|', at);
    parts.push_back(joined.substr(at, bar - at));
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  ASSERT_EQ(parts.size(), 9u);
  // std::string compares bytes as unsigned, so the sort behind the stamp must place bytes above
  // 0x7f after ASCII too.
  EXPECT_TRUE(std::is_sorted(parts.begin(), parts.end())) << joined;
  std::reverse(many.walls().begin(), many.walls().end());
  EXPECT_EQ(Dg::diag_stamp(many), joined);

  M::Project empty;
  EXPECT_EQ(Dg::diag_stamp(empty), "");
  // Values a file can carry: huge and not finite.
  a->x1 = 1e300;
  a->y1 = std::numeric_limits<double>::quiet_NaN();
  // p still holds "a", so its stamp now carries both extremes. 1e300 must be written out in full,
  // 301 digits before the point, with the following fields intact.
  const std::string s = Dg::diag_stamp(p);
  EXPECT_NE(s.find("nan"), std::string::npos);
  EXPECT_NE(s.find("a:" + orvu::num::fixed(1e300, 1) + ",nan,"), std::string::npos);
}
