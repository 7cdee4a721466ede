#include "conn/tnodes.h"

#include "conn/slice.h"
#include "conn_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace conn_test;
namespace C = orvu::conn;
using orvu::geom::Point;

namespace {

bool near(const Point& a, const Point& b, double tol = 1e-6) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// Every wall end of the list that lies at `p` (centre lines).
int ends_at(const M::WallList& ws, const Point& p) {
  int n = 0;
  for (const auto& w : ws) {
    const auto m = C::_midline(*w);
    n += near(m[0], p, 1e-6) + near(m[1], p, 1e-6);
  }
  return n;
}

}  // namespace

TEST(ConnRepair, EmptySingleAndTooShort) {
  Uids uids;
  EXPECT_TRUE(C::ensure_t_nodes({}, uids.fn()).empty());
  auto w = wall(0, 0, 1000, 0, 200, "w1");
  M::WallList in{w};
  auto out = C::ensure_t_nodes(in, uids.fn());
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], w);
  EXPECT_EQ(w->p2(), (Point{1000, 0}));
  EXPECT_TRUE(C::ensure_t_nodes({wall(0, 0, 0.9, 0)}, uids.fn()).empty());
  EXPECT_TRUE(uids.tags.empty());
}

TEST(ConnWallKey, RoundsHalfToEvenAndOrdersTheEnds) {
  auto k = C::_wall_key(*wall(100.4, 0.5, 99.6, 1.5, 180.5));
  EXPECT_EQ(k.a, (std::array<std::int64_t, 2>{100, 0}));
  EXPECT_EQ(k.b, (std::array<std::int64_t, 2>{100, 2}));
  EXPECT_EQ(k.thick, 180);
  EXPECT_EQ(C::_wall_key(*wall(0, 0, 1000, 0)), C::_wall_key(*wall(1000, 0, 0.4, 0)));
  // An arc keeps its bulge in the key, signed for the end order; the same arc given backwards matches.
  auto arc = wall(0, 0, 1000, 0);
  arc->arc = 300.0;
  auto back = wall(1000, 0, 0, 0);
  back->arc = -300.0;
  EXPECT_NE(C::_wall_key(*arc), C::_wall_key(*wall(0, 0, 1000, 0)));
  EXPECT_EQ(C::_wall_key(*arc), C::_wall_key(*back));
  EXPECT_FALSE(C::_wall_key(*wall(std::nan(""), 0, 1, 1)).finite);
  EXPECT_FALSE(C::_wall_key(*wall(1e19, 0, 1, 1)).finite);
}

TEST(ConnDedupe, FirstStaysUnlessALaterHasMoreOpeningsAndNoOpeningIsLost) {
  auto a = wall(0, 0, 3000, 0, 200, "a");
  auto b = wall(3000, 0, 0, 0, 200, "b");
  auto other = wall(0, 5000, 3000, 5000, 200, "o");
  b->openings.push_back(opening(1000, 800, "ob"));
  auto out = C::_dedupe_zero({a, other, b});
  // b has more openings: it takes a's place.
  EXPECT_EQ(out, (M::WallList{b, other}));
  a->openings = {opening(100, 800, "oa")};
  auto c = wall(0.4, 0, 2999.6, 0, 200, "c");
  c->openings = {opening(2000, 900, "oc"), opening(100, 800, "oa")};
  auto d = wall(0, 0, 3000, 0, 200, "d");
  d->openings = {opening(1500, 600, "od")};
  out = C::_dedupe_zero({a, c, d, wall(0, 0, 0.9, 0)});
  ASSERT_EQ(out, (M::WallList{c}));
  // a's opening is already on c (same uid); d's lands at its plan position.
  ASSERT_EQ(c->openings.size(), 3u);
  EXPECT_EQ(c->openings[2]->uid, "od");
  EXPECT_NEAR(c->openings[2]->s.value(), 1499.6, 1e-9);
}

TEST(ConnDedupe, StraightAndArcBetweenTheSameEndsAreBothKept) {
  auto s = wall(0, 0, 3000, 0, 200, "s");
  auto a = wall(0, 0, 3000, 0, 200, "a");
  a->arc = 600.0;
  a->openings.push_back(opening(1000, 900, "oa"));
  Uids uids;
  auto out = C::ensure_t_nodes({s, a}, uids.fn());
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1], a);
  EXPECT_EQ(a->openings.size(), 1u);
}

TEST(ConnPrune, KeepsLiveOtherUidsOnce) {
  auto w = wall(0, 0, 1000, 0, 200, "w1");
  auto v = wall(0, 1000, 1000, 1000, 200, "w2");
  w->absorbed = {"w2", "w2", "w1", "gone"};
  v->absorbed = {"w1"};
  M::WallList ws{w, v};
  const auto* before = v->absorbed.data();
  EXPECT_EQ(&C::_prune_absorbed(ws), &ws);
  EXPECT_EQ(w->absorbed, std::vector<std::string>{"w2"});
  EXPECT_EQ(v->absorbed.data(), before);
}

TEST(ConnRepair, TJunction) {
  // b's drawn line ends on a's face; its centre line end is moved onto a's centre line and a is cut there.
  auto a = wall(0, 0, 4000, 0, 200, "a");
  auto b = wall(2000, 2000, 2000, 0, 200, "b");
  Uids uids;
  auto out = C::ensure_t_nodes({a, b}, uids.fn());
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(uids_of(out), (std::vector<std::string>{"a", "w101", "b"}));
  EXPECT_EQ(uids.tags, std::vector<std::string>{"w"});
  EXPECT_EQ(out[1]->split_from, "a");
  EXPECT_EQ(out[2], b);
  EXPECT_TRUE(near(b->p2(), {2000, -100}));
  EXPECT_EQ(ends_at(out, {1900, -100}), 3);
}

TEST(ConnRepair, XJunction) {
  auto a = wall(0, 0, 4000, 0, 0, "a");
  auto b = wall(2000, -2000, 2000, 2000, 0, "b");
  Uids uids;
  auto out = C::ensure_t_nodes({a, b}, uids.fn());
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(ends_at(out, {2000, 0}), 4);
  EXPECT_EQ(uids_of(out), (std::vector<std::string>{"a", "w101", "b", "w102"}));
}

TEST(ConnRepair, LJunctionMeetsOnTheCentreLines) {
  auto a = wall(0, 0, 1000, 0, 200, "a");
  auto b = wall(1000, 0, 1000, 1000, 200, "b");
  Uids uids;
  auto out = C::ensure_t_nodes({a, b}, uids.fn());
  EXPECT_EQ(out, (M::WallList{a, b}));
  EXPECT_EQ(ends_at(out, {1100, -100}), 2);
  EXPECT_TRUE(uids.tags.empty());
}

TEST(ConnRepair, ShortGapIsClosedAndTheRoomWallCut) {
  // A new wall drawn outside a room ends 30 mm short of the room's wall (whose body lies inside).
  auto room_wall = wall(0, 0, 4000, 0, 200, "w1");
  auto drawn = wall(1500, 3000, 1500, 30, 120, "w9");
  Uids uids;
  uids.seq = 9;
  auto out = C::ensure_t_nodes({room_wall, drawn}, uids.fn());
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(uids_of(out), (std::vector<std::string>{"w1", "w10", "w9"}));
  EXPECT_EQ(out[1]->split_from, "w1");
  EXPECT_EQ(out[2], drawn);
  EXPECT_TRUE(near(drawn->p2(), {1500, -100}));
  EXPECT_EQ(ends_at(out, {1440, -100}), 3);
}

TEST(ConnRepair, ArcJunctionsShareEndsAndACrossedArcIsCutOnItsCircle) {
  auto arc = wall(0, 0, 3000, 0, 200, "arc");
  arc->arc = 500.0;
  const double len = arc->length();
  auto s = wall(3000.6, 0.4, 3000, 2000, 200, "s");  // starts at the arc's end
  auto t = wall(1500, -2000, 1500, 600, 200, "t");   // crosses the arc
  Uids uids;
  auto out = C::ensure_t_nodes({arc, s, t}, uids.fn());
  EXPECT_EQ(s->p1(), (Point{3000, 0}));
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(uids.tags.size(), 2u);
  double arcs = 0.0;
  std::vector<Point> arc_ends, t_ends;
  for (const auto& w : out) {
    if (w->is_arc()) {
      arcs += w->length();
      arc_ends.insert(arc_ends.end(), {w->p1(), w->p2()});
    } else if (w->uid != "s") {
      const auto m = C::_midline(*w);
      t_ends.insert(t_ends.end(), m.begin(), m.end());
    }
  }
  EXPECT_NEAR(arcs, len, 1e-6);
  // The crossing is an end of both arc pieces and of both pieces of t.
  ASSERT_EQ(arc_ends.size(), 4u);
  ASSERT_EQ(t_ends.size(), 4u);
  std::vector<Point> inner;
  for (const Point& e : arc_ends)
    if (std::fabs(e.x) > 1e-6 && std::fabs(e.x - 3000) > 1e-6) inner.push_back(e);
  ASSERT_EQ(inner.size(), 2u);
  EXPECT_EQ(inner[0], inner[1]);
  EXPECT_NEAR(inner[0].x, 1600.0, 1e-6);  // t's centre line
  for (const Point& e : t_ends) {
    const bool at_cross = std::hypot(e.x - inner[0].x, e.y - inner[0].y) < 1e-6;
    const bool at_end = std::fabs(e.y + 2000) < 1e-6 || std::fabs(e.y - 600) < 1e-6;
    EXPECT_TRUE(at_cross || at_end) << e.x << "," << e.y;
  }
}

TEST(ConnRepair, CollinearWallsJoinWithTheirOpenings) {
  auto a = wall(0, 0, 2000, 0, 180, "a");
  auto b = wall(2000, 0, 5000, 0, 180, "b");
  a->openings.push_back(opening(500, 900, "oa"));
  b->openings.push_back(opening(1000, 900, "ob"));
  Uids uids;
  auto out = C::ensure_t_nodes({a, b}, uids.fn());
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->uid, "a");
  EXPECT_TRUE(out[0]->absorbed.empty());
  ASSERT_EQ(out[0]->openings.size(), 2u);
  EXPECT_EQ(out[0]->openings[0]->s.value(), 500.0);
  EXPECT_NEAR(out[0]->openings[1]->s.value(), 3000.0, 1e-9);
}

TEST(ConnRepair, CollinearHeadToHeadLosesNothing) {
  // Meeting end to end, drawn from opposite faces: both walls stay with their openings.
  auto a = wall(0, 0, 2000, 0, 180, "a");
  auto b = wall(5000, -180, 2000, -180, 180, "b");
  a->openings.push_back(opening(100, 900, "oa"));
  b->openings.push_back(opening(100, 900, "ob"));
  Uids uids;
  auto out = C::ensure_t_nodes({a, b}, uids.fn());
  EXPECT_EQ(out, (M::WallList{a, b}));
  EXPECT_EQ(a->openings.size() + b->openings.size(), 2u);

  // Overlapping from one node: the overlap is cut, the copy dropped with its openings moved, and the rest joined.
  auto c = wall(0, 0, 2000, 0, 180, "c");
  auto d = wall(0, 0, 5000, 0, 180, "d");
  c->openings.push_back(opening(100, 900, "oc"));
  d->openings.push_back(opening(600, 900, "od1"));
  d->openings.push_back(opening(3000, 900, "od2"));
  out = C::ensure_t_nodes({c, d}, uids.fn());
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->p1(), (Point{0, 0}));
  EXPECT_TRUE(near(out[0]->p2(), {5000, 0}));
  std::vector<std::pair<std::string, double>> got;
  for (const auto& o : out[0]->openings) got.emplace_back(o->uid, std::round(o->s.value()));
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::pair<std::string, double>>{{"oc", 100}, {"od1", 600}, {"od2", 3000}}));
  EXPECT_TRUE(out[0]->absorbed.empty());
}

TEST(ConnRepair, DuplicateOpeningsSurvive) {
  auto a = wall(0, 0, 3000, 0, 200, "a");
  auto b = wall(3000, 0, 0, 0, 200, "b");
  a->openings.push_back(opening(500, 900, "oa"));
  b->openings.push_back(opening(500, 900, "ob"));
  Uids uids;
  auto out = C::ensure_t_nodes({a, b}, uids.fn());
  ASSERT_EQ(out, (M::WallList{a}));
  ASSERT_EQ(a->openings.size(), 2u);
  EXPECT_EQ(a->openings[1]->uid, "ob");
  EXPECT_NEAR(a->openings[1]->s.value(), 1600.0, 1e-9);  // same plan place from a's first end
}

TEST(ConnRepair, RoomWithCrossWallIsStable) {
  // A closed room whose walls meet on their drawn corners, with a dividing wall drawn face to face.
  M::WallList ws{wall(0, 0, 6000, 0, 200, "n"), wall(6000, 0, 6000, 4000, 200, "e"),
                 wall(6000, 4000, 0, 4000, 200, "s"), wall(0, 4000, 0, 0, 200, "w"),
                 wall(3000, 0, 3000, 4000, 100, "mid")};
  Uids uids;
  auto once = C::ensure_t_nodes(ws, uids.fn());
  const auto tags = uids.tags.size();
  EXPECT_EQ(tags, 2u);  // the north and south walls are each cut once
  auto twice = C::ensure_t_nodes(once, uids.fn());
  EXPECT_EQ(twice, once);
  EXPECT_EQ(uids.tags.size(), tags);
  // Every centre-line end meets at least one other.
  for (const auto& w : twice) {
    const auto m = C::_midline(*w);
    EXPECT_GE(ends_at(twice, m[0]), 2) << w->uid;
    EXPECT_GE(ends_at(twice, m[1]), 2) << w->uid;
  }
}

TEST(ConnRepair, OverlappingPiecesDoNotMultiply) {
  // Three walls crossing within a wall's thickness of each other, beside a wall drawn twice in
  // opposite directions: pieces moved onto the neighbouring junctions overlap their siblings.
  // Copies are dropped after every pass, so the plan stays small (it once grew past 5,000 walls).
  auto arc = wall(3501, 4400, 3500, 4400, 200, "r7");
  arc->arc = -400.0;
  M::WallList ws{wall(2600, 4500, 7500, 4500.5, 240, "r4"), wall(1001, 5955, 8000.3, 1400, 200, "r5"), arc,
                 wall(3500, 4400, 3499, 4400, 200, "c7"), wall(3520, 4500, 6501, 6400, 120, "r10"),
                 wall(7560, 5499.2, 20, 6020, 200, "r11"), wall(20, 6020, 7560, 5499.2, 200, "d11")};
  Uids uids;
  auto out = C::ensure_t_nodes(ws, uids.fn());
  EXPECT_LT(out.size(), 30u);
  for (size_t i = 0; i < out.size(); ++i)
    for (size_t j = i + 1; j < out.size(); ++j) EXPECT_FALSE(C::_wall_key(*out[i]) == C::_wall_key(*out[j]));
}

TEST(ConnRepair, AWallWithNonFiniteNumbersLeavesTheOthersSound) {
  // A project file can carry Infinity or NaN: such a wall must not spread into the network.
  const double inf = std::numeric_limits<double>::infinity();
  Uids uids;
  M::WallList walls = {wall(0, 0, 4000, 0, 200, "a"), wall(4000, 0, 4000, 3000, 200, "b"),
                       wall(4000, 3000, 0, 3000, 200, "c"), wall(0, 3000, 0, 0, 200, "d"),
                       wall(1000, 1000, inf, 1000, 200, "bad"), wall(2000, 500, 2000, std::nan(""), 200, "nan")};
  auto out = C::ensure_t_nodes(walls, uids.fn());
  size_t sound = 0;
  for (const auto& w : out) {
    const bool finite = std::isfinite(w->x1.value()) && std::isfinite(w->y1.value()) &&
                        std::isfinite(w->x2.value()) && std::isfinite(w->y2.value());
    if (w->uid == "bad" || w->uid == "nan") continue;
    EXPECT_TRUE(finite) << w->uid;
    ++sound;
  }
  EXPECT_EQ(sound, 4u);
}
