#include "conn/cuts.h"

#include "conn_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace conn_test;
namespace C = orvu::conn;
using orvu::geom::Point;

TEST(ConnAddCut, FirstPositionWinsWithinOneAndAHalfMillimetres) {
  C::CutMap cuts;
  C::_add_cut(cuts, 3, 1000.0);
  C::_add_cut(cuts, 3, 1001.5);
  C::_add_cut(cuts, 3, 998.4);
  C::_add_cut(cuts, 3, 500.0);
  C::_add_cut(cuts, 4, 1000.0);
  EXPECT_EQ(cuts[3], (std::vector<double>{1000.0, 998.4, 500.0}));
  EXPECT_EQ(cuts[4], (std::vector<double>{1000.0}));
}

TEST(ConnCuts, TJunctionCutsTheTouchedWall) {
  // Thickness 0: centre lines are the drawn lines.
  auto a = wall(0, 0, 4000, 0, 0, "a");
  auto b = wall(1500, 2000, 1500, 0.5, 0, "b");
  Uids uids;
  auto res = C::_cut_contacts({a, b}, uids.fn(), 1.0);
  EXPECT_TRUE(res.changed);
  ASSERT_EQ(res.walls.size(), 3u);
  EXPECT_EQ(uids_of(res.walls), (std::vector<std::string>{"a", "w101", "b"}));
  EXPECT_EQ(res.walls[0]->p2(), (Point{1500, 0}));
  EXPECT_EQ(res.walls[1]->split_from, "a");
  EXPECT_EQ(res.walls[2], b);
}

TEST(ConnCuts, NoCutNearOrAtTheEnds) {
  // End zones: 2 % of the length, at most 2 mm.
  struct Case {
    double len, x;
    bool cut;
  };
  for (const Case& c : {Case{4000, 0, false}, Case{4000, 1.5, false}, Case{4000, 4000, false},
                        Case{4000, 3998.5, false}, Case{4000, 2.5, true}, Case{4000, 40, true}, Case{60, 1, false},
                        Case{60, 1.5, true}, Case{40000, 780, true}}) {
    auto a = wall(0, 0, c.len, 0, 0);
    auto b = wall(c.x, 2000, c.x, 0, 0);
    M::WallList ws{a, b};
    Uids uids;
    auto res = C::_cut_contacts(ws, uids.fn());
    EXPECT_EQ(res.changed, c.cut) << c.len << " " << c.x;
    if (c.cut) {
      EXPECT_EQ(res.walls[0]->p2(), (Point{c.x, 0})) << c.len << " " << c.x;
    } else {
      EXPECT_EQ(res.walls, ws);
      EXPECT_TRUE(uids.tags.empty());
    }
  }
}

TEST(ConnCuts, NearbyPositionsCollapse) {
  auto a = wall(0, 0, 4000, 0, 0);
  struct Case {
    double gap;
    size_t pieces;
  };
  for (const Case& c : {Case{1.0, 2}, Case{1.5, 2}, Case{1.6, 3}}) {
    auto b1 = wall(2000, 1000, 2000, 0, 0);
    auto b2 = wall(2000 + c.gap, -1000, 2000 + c.gap, 0, 0);
    Uids uids;
    auto res = C::_cut_contacts({a, b1, b2}, uids.fn());
    EXPECT_EQ(res.walls.size(), c.pieces + 2) << c.gap;
    EXPECT_EQ(res.walls[0]->p2(), (Point{2000, 0}));
  }
}

TEST(ConnCuts, ContactBeatsANearbyCrossingOnTheSameWall) {
  auto a = wall(0, 0, 4000, 0, 0, "a");
  auto t = wall(2000, 1000, 2000, 0, 0, "t");       // touches a at 2000
  auto x = wall(2001, -1000, 2001, 1000, 0, "x");  // crosses a at 2001, 1 mm away
  Uids uids;
  auto res = C::_cut_contacts({a, t, x}, uids.fn());
  // a is cut once, at the contact; x is still cut at its own crossing.
  EXPECT_EQ(uids_of(res.walls), (std::vector<std::string>{"a", "w101", "t", "x", "w102"}));
  EXPECT_EQ(res.walls[0]->p2(), (Point{2000, 0}));
  EXPECT_EQ(res.walls[3]->p2(), (Point{2001, 0}));
}

TEST(ConnCuts, CrossingsInTheMiddleOnlyAndNeverParallel) {
  Uids uids;
  auto mid = C::_cut_contacts({wall(0, 0, 2000, 0, 0), wall(1000, -1000, 1000, 1000, 0)}, uids.fn());
  ASSERT_EQ(mid.walls.size(), 4u);
  for (const auto& w : mid.walls) EXPECT_TRUE(w->p1() == (Point{1000, 0}) || w->p2() == (Point{1000, 0}));
  // In an end zone of the first wall (1.5 mm of 2 m; 1.3 mm of 80 mm, where 2 % is 1.6 mm): no
  // crossing cut. 20 mm from the end of a 2 m wall is a junction.
  EXPECT_FALSE(C::_cut_contacts({wall(0, 0, 2000, 0, 0), wall(1.5, -1000, 1.5, 1000, 0)}, uids.fn()).changed);
  EXPECT_FALSE(C::_cut_contacts({wall(0, 0, 80, 0, 0), wall(1.3, -1000, 1.3, 1000, 0)}, uids.fn()).changed);
  EXPECT_EQ(C::_cut_contacts({wall(0, 0, 2000, 0, 0), wall(20, -1000, 20, 1000, 0)}, uids.fn()).walls.size(), 4u);
  EXPECT_FALSE(C::_cut_contacts({wall(0, 0, 2000, 0, 0), wall(0, 0.5, 2000, 0.5, 0)}, uids.fn()).changed);
}

TEST(ConnCuts, ArcWallsCutAndAreCutWhereTheyMeetAWall) {
  // The arc bows to (1000, 400); its pieces stay on its circle.
  auto arc = wall(0, 0, 2000, 0, 0);
  arc->arc = 400.0;
  const auto circle = *arc->arc_geom();
  auto on_circle = [&](const M::Wall& w) {
    for (const auto& p : {w.p1(), w.p2(), w.point(w.length() / 2)})
      EXPECT_NEAR(std::hypot(p.x - circle.cx, p.y - circle.cy), circle.r, 1e-6);
  };
  Uids uids;
  // Crossed by a straight wall: both cut at the apex.
  auto crossed = C::_cut_contacts({arc, wall(1000, -1000, 1000, 1000, 0)}, uids.fn()).walls;
  ASSERT_EQ(crossed.size(), 4u);
  EXPECT_NEAR(crossed[0]->p2().x, 1000.0, 1e-9);
  EXPECT_NEAR(crossed[0]->p2().y, 400.0, 1e-9);
  EXPECT_NEAR(crossed[2]->p2().y, 400.0, 1e-9);
  for (int k : {0, 1}) on_circle(*crossed[std::size_t(k)]);
  EXPECT_NEAR(crossed[0]->length() + crossed[1]->length(), arc->length(), 1e-6);
  // Touched by a straight wall's end: the arc alone is cut.
  auto touched = C::_cut_contacts({arc, wall(1000, 1000, 1000, 400, 0)}, uids.fn()).walls;
  ASSERT_EQ(touched.size(), 3u);
  EXPECT_TRUE(touched[0]->is_arc() && touched[1]->is_arc());
  for (int k : {0, 1}) on_circle(*touched[std::size_t(k)]);
  // Its ends on a straight wall's body cut that wall; at the wall's own ends nothing.
  auto small = wall(500, 0, 1500, 0, 0);
  small->arc = 300.0;
  EXPECT_EQ(C::_cut_contacts({wall(0, 0, 2000, 0, 0), small}, uids.fn()).walls.size(), 4u);
  EXPECT_FALSE(C::_cut_contacts({wall(0, 0, 2000, 0, 0), arc}, uids.fn()).changed);
}

TEST(ConnCuts, TinyWallsTakeNoPart) {
  Uids uids;
  EXPECT_FALSE(C::_cut_contacts({wall(1000, 0, 1000, 0.5, 0), wall(0, 0.2, 2000, 0.2, 0)}, uids.fn()).changed);
  EXPECT_FALSE(C::_cut_contacts({wall(1000, -0.25, 1000, 0.25, 0), wall(0, 0, 2000, 0, 0)}, uids.fn()).changed);
  EXPECT_TRUE(uids.tags.empty());
}
