/*
 * Tests the geometry behind cutting a wall: finding its centre line, turning a plan point into a
 * distance along it, cutting at such distances, and carrying openings over to another wall. A
 * straight wall is drawn along one face, so hits are measured from the centre line, while cuts and
 * opening starts are distances from the first end. New uids come from a callback that records each
 * request, so a needless one shows up as an extra tag. Comparing wall or opening pointers tests
 * identity; comparing what they point to tests values.
 */
#include "conn/slice.h"

#include "conn_fixtures.h"

#include <gtest/gtest.h>

#include <optional>

using namespace conn_test;
namespace C = orvu::conn;
using orvu::geom::Point;

TEST(ConnMidline, ShiftsTheDrawnLineHalfTheThicknessTowardsTheBody) {
  auto a = wall(0, 0, 1000, 0, 200);
  EXPECT_EQ(C::_midline(*a), (std::array<Point, 2>{Point{0, -100}, Point{1000, -100}}));
  // With no length there is no direction to shift in, so the ends come back as drawn, whatever the
  // thickness.
  auto z = wall(5, 5, 5, 5, 200);
  EXPECT_EQ(C::_midline(*z), (std::array<Point, 2>{Point{5, 5}, Point{5, 5}}));
  auto arc = wall(0, 0, 1000, 0, 200);
  // An arc's ends are not shifted: a straight wall of this thickness would give y = -100.
  arc->arc = 200.0;
  EXPECT_EQ(C::_midline(*arc), (std::array<Point, 2>{Point{0, 0}, Point{1000, 0}}));
}

TEST(ConnPointParam, StraightWallWindowAndEndZones) {
  struct Case {
    double len;
    Point pt;
    std::optional<double> want;
  };
  // Centre lines at y = -100. The end zone is 2 % of the length, at most 2 mm; its edge counts as inside.
  for (const Case& c : {Case{1000, {500, -100.9}, 500.0}, Case{1000, {500, 0}, std::nullopt},
                        Case{1000, {500, -101.1}, std::nullopt}, Case{1000, {1.9, -100}, std::nullopt},
                        Case{1000, {2, -100}, 2.0}, Case{1000, {10, -100}, 10.0}, Case{1000, {998, -100}, 998.0},
                        Case{1000, {998.1, -100}, std::nullopt}, Case{50, {0.9, -100}, std::nullopt},
                        Case{50, {1, -100}, 1.0}, Case{50, {49, -100}, 49.0}, Case{50, {49.1, -100}, std::nullopt}}) {
    // The wall is 200 thick, so {500, 0} is on the drawn line yet 100 mm off the centre line and
    // misses. With the tolerance of 1.0, y = -100.9 is 0.9 off and hits, y = -101.1 is 1.1 off and
    // misses.
    auto got = C::_point_param(*wall(0, 0, c.len, 0, 200), c.pt, 1.0);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.len << ": " << c.pt.x << "," << c.pt.y;
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.want);
    }
  }
  // A square window around the foot, not a circle: 1.13 mm off the line still hits.
  auto diag = wall(0, 0, 1000, 1000, 0);
  // The foot is (500, 500), 0.8 away on each axis and so within 1.0 on both; its distance along
  // the wall is 500 * sqrt(2) = 707.1068.
  auto s = C::_point_param(*diag, {500.8, 499.2}, 1.0);
  ASSERT_TRUE(s);
  EXPECT_NEAR(*s, 707.1068, 1e-3);
  // The point is the exact middle, clear of both end zones, so it is the tiny length itself that
  // gives no result.
  EXPECT_FALSE(C::_point_param(*wall(0, 0, 5e-7, 0, 0), {2.5e-7, 0}, 1.0));
}

TEST(ConnPointParam, ArcWallEndZonesAreStrict) {
  auto a = wall(0, 0, 2000, 0, 200);
  a->arc = 500.0;
  const double len = a->length();
  EXPECT_FALSE(C::_point_param(*a, a->point(1.5), 1.0));
  EXPECT_FALSE(C::_point_param(*a, a->point(len - 1.5), 1.0));
  EXPECT_TRUE(C::_point_param(*a, a->point(2.5), 1.0));
  EXPECT_TRUE(C::_point_param(*a, a->point(len - 2.5), 1.0));
  auto mid = C::_point_param(*a, a->point(0.5 * len), 1.0);
  ASSERT_TRUE(mid);
  EXPECT_NEAR(*mid, 0.5 * len, 1e-6);
  // On a short arc the end zone is 2 % of its length.
  auto s = wall(0, 0, 80, 0, 0);
  s->arc = 10.0;
  const double ls = s->length();
  EXPECT_FALSE(C::_point_param(*s, s->point(0.015 * ls), 1.0));
  EXPECT_TRUE(C::_point_param(*s, s->point(0.025 * ls), 1.0));
}

TEST(ConnSlice, NoCutsGivesOneEqualCopy) {
  auto w = wall(0, 0, 4000, 0, 180, "w1");
  w->openings.push_back(opening(500, 900, "o1"));
  w->decor = orvu::Value{{"skirt", true}};
  Uids uids;
  auto out = C::_slice(w, {}, uids.fn());
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0], w);
  EXPECT_EQ(out[0]->uid, "w1");
  EXPECT_EQ(out[0]->p2(), w->p2());
  ASSERT_EQ(out[0]->openings.size(), 1u);
  EXPECT_NE(out[0]->openings[0], w->openings[0]);
  EXPECT_EQ(*out[0]->openings[0], *w->openings[0]);
  EXPECT_TRUE(uids.tags.empty());
}

TEST(ConnSlice, PiecesInOrderWithFreshUidsAndRootSplitFrom) {
  auto w = wall(0, 0, 4000, 0, 180, "w1");
  w->mat = "brick";
  w->fence = "fence_brick";
  w->fence_seg = 1500.0;
  w->absorbed = {"w7"};
  w->decor = {{"skirting", false}};
  Uids uids;
  // Cuts may come unsorted: these give 0-1000, 1000-3000 and 3000-4000. The first piece keeps the
  // wall's uid, and only the later two ask for new ones.
  auto out = C::_slice(w, {3000, 1000}, uids.fn());
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(uids_of(out), (std::vector<std::string>{"w1", "w101", "w102"}));
  EXPECT_EQ(uids.tags, (std::vector<std::string>{"w", "w"}));
  EXPECT_EQ(out[0]->p2(), (Point{1000, 0}));
  EXPECT_EQ(out[1]->p1(), (Point{1000, 0}));
  EXPECT_EQ(out[1]->p2(), (Point{3000, 0}));
  EXPECT_EQ(out[2]->p2(), (Point{4000, 0}));
  EXPECT_EQ(out[0]->split_from, "");
  EXPECT_EQ(out[1]->split_from, "w1");
  EXPECT_EQ(out[2]->split_from, "w1");
  for (const auto& p : out) {
    EXPECT_EQ(p->thick.value(), 180.0);
    EXPECT_EQ(p->mat, "brick");
    EXPECT_EQ(p->fence, "fence_brick");
    EXPECT_EQ(p->fence_seg.value(), 1500.0);
    EXPECT_EQ(p->absorbed, std::vector<std::string>{"w7"});
    EXPECT_EQ(p->decor, w->decor);
  }
  // A piece of an already cut wall names the root.
  auto piece = wall(0, 0, 2000, 0, 180, "w5");
  piece->split_from = "w1";
  auto again = C::_slice(piece, {1000}, uids.fn());
  // Even the first piece, which keeps uid w5, still names w1, so repeated cutting never builds a
  // chain of parents.
  EXPECT_EQ(again[0]->split_from, "w1");
  EXPECT_EQ(again[1]->split_from, "w1");
}

TEST(ConnSlice, DuplicateCutMakesNoEmptyPiece) {
  auto w = wall(0, 0, 4000, 0, 180, "w1");
  Uids uids;
  // The second 2000 would make a piece from 2000 to 2000; it is skipped before a uid is requested
  // for it.
  auto out = C::_slice(w, {2000, 2000}, uids.fn());
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(uids_of(out), (std::vector<std::string>{"w1", "w101"}));
  EXPECT_EQ(uids.tags.size(), 1u);
}

TEST(ConnSlice, RampHeights) {
  auto w = wall(0, 0, 4000, 0, 180, "w1");
  w->height = 3000.0;
  w->h2 = 2000.0;
  Uids uids;
  // Heights are interpolated along the wall: halfway from 3000 down to 2000 is 2500, which ends
  // one piece and starts the next.
  auto out = C::_slice(w, {2000}, uids.fn());
  EXPECT_EQ(out[0]->height.value(), 3000.0);
  EXPECT_EQ(out[0]->h2.value(), 2500.0);
  EXPECT_EQ(out[1]->height.value(), 2500.0);
  EXPECT_EQ(out[1]->h2.value(), 2000.0);
  // A piece whose ends differ by 1 mm or less is flat at its start height.
  auto tiny = C::_slice(w, {3999.5, 3000}, uids.fn());
  EXPECT_EQ(tiny[2]->h2.value(), 0.0);
  EXPECT_NEAR(tiny[2]->height.value(), 2000.125, 1e-9);
  // An h2 of 0 means a level wall, not a slope down to zero; otherwise the second piece would
  // start at 1500.
  auto flat = C::_slice(wall(0, 0, 4000, 0), {2000}, uids.fn());
  EXPECT_EQ(flat[0]->h2.value(), 0.0);
  EXPECT_EQ(flat[1]->h2.value(), 0.0);
  EXPECT_EQ(flat[1]->height.value(), 3000.0);
}

TEST(ConnSlice, OpeningsFollowTheirCentres) {
  auto w = wall(0, 0, 4000, 0, 180, "w1");
  w->openings = {opening(550, 900, "at_cut"),      // centre 1000: both pieces
                 opening(100.3, 1800, "near_cut"),  // centre 1000.3: both pieces
                 opening(800, 900, "later"),        // centre 1250, straddles: starts at 0 of piece 2
                 opening(200, 1000, "earlier"),     // centre 700, runs past piece 1's end
                 opening(3000, 600, "last")};
  Uids uids;
  auto out = C::_slice(w, {1000}, uids.fn());
  auto ids = [](const M::Wall& p) {
    std::vector<std::string> v;
    // The cast drops the fraction, so near_cut at 100.3 reads as 100.
    for (const auto& o : p.openings) v.push_back(o->uid + "@" + std::to_string(int(o->s.value())));
    return v;
  };
  // An opening chosen by its centre is not pulled back from the piece's end: earlier spans 200 to
  // 1200 on a piece 1000 long.
  EXPECT_EQ(ids(*out[0]), (std::vector<std::string>{"at_cut@550", "near_cut@100", "earlier@200"}));
  // Starts are reduced by the cut at 1000 and held at 0 or more: at_cut would be at -450, last
  // moves from 3000 to 2000.
  EXPECT_EQ(ids(*out[1]), (std::vector<std::string>{"at_cut@0", "near_cut@0", "later@0", "last@2000"}));
}

TEST(ConnSlice, OpeningBeyondTheEndsGoesToTheNearestPieceInsideIt) {
  // Centres before p1 and past the end fall in no piece by the half-millimetre rule.
  auto w = wall(0, 0, 4000, 0, 180, "w1");
  w->openings = {opening(-700, 900, "before"), opening(3900, 900, "after"), opening(3800, 3000, "wide")};
  Uids uids;
  auto out = C::_slice(w, {1000, 2000}, uids.fn());
  ASSERT_EQ(out.size(), 3u);
  ASSERT_EQ(out[0]->openings.size(), 1u);
  EXPECT_EQ(out[0]->openings[0]->uid, "before");
  EXPECT_EQ(out[0]->openings[0]->s.value(), 0.0);
  ASSERT_EQ(out[2]->openings.size(), 2u);
  EXPECT_EQ(out[2]->openings[0]->uid, "after");
  // The last piece runs from 2000 to 4000, so the start would be 1900; it is pulled back to 2000 -
  // 900 = 1100.
  EXPECT_EQ(out[2]->openings[0]->s.value(), 1100.0);  // ends at the piece's end
  EXPECT_EQ(out[2]->openings[1]->uid, "wide");
  EXPECT_EQ(out[2]->openings[1]->s.value(), 0.0);  // wider than the piece
  EXPECT_TRUE(out[1]->openings.empty());
}

TEST(ConnSlice, TooShortWallComesBackItself) {
  auto w = wall(0, 0, 0.00005, 0);
  Uids uids;
  auto out = C::_slice(w, {}, uids.fn());
  ASSERT_EQ(out.size(), 1u);
  // Here the result is the input wall itself, not a copy, so changing one changes the other.
  EXPECT_EQ(out[0], w);
}

TEST(ConnRebase, KeepsTheCentreAndStaysInsideTheWall) {
  auto w = wall(0, 0, 5000, 0, 200);
  auto o = opening(0, 900, "d1");
  o->decor = orvu::Value{{"frame", "oak"}};
  for (auto [centre, want] : std::vector<std::pair<double, double>>{{300, 0}, {4800, 4100}, {2500, 2050}}) {
    w->openings.clear();
    // The new start is the centre's distance along the wall minus half the width, held between 0
    // and length minus width. For 4800 that is 4350, limited to 5000 - 900 = 4100. The 37 mm
    // sideways offset has no effect.
    C::_rebase_opening(*w, *o, {centre, 37});
    ASSERT_EQ(w->openings.size(), 1u);
    EXPECT_EQ(w->openings[0]->s.value(), want) << centre;
    EXPECT_EQ(w->openings[0]->uid, "d1");
    EXPECT_EQ(w->openings[0]->decor, o->decor);
    EXPECT_NE(w->openings[0], o);
  }
  w->openings.clear();
  C::_rebase_opening(*w, *opening(0, 6000), {2500, 0});
  EXPECT_EQ(w->openings[0]->s.value(), 0.0);
  auto z = wall(1, 1, 1, 1);
  // A wall without length has no place for the opening, so nothing is added.
  C::_rebase_opening(*z, *o, {1, 1});
  EXPECT_TRUE(z->openings.empty());
}

TEST(ConnRebase, OpeningCentreAndArcWalls) {
  auto w = wall(0, 0, 2000, 0, 200);
  w->arc = 400.0;
  auto o = opening(600, 800);
  const Point c = C::_opening_center(*w, *o);
  EXPECT_EQ(c, w->point(1000));
  auto target = wall(0, 0, 2000, 0, 200);
  target->arc = 400.0;
  // Going through the plan point and back must return the same start: 600 + 400 puts the centre at
  // 1000 along the arc, and taking off half the width gives 600 again.
  C::_rebase_opening(*target, *o, c);
  EXPECT_NEAR(target->openings[0]->s.value(), 600.0, 1e-6);
}
