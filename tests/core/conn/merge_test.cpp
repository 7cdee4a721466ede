/*
 * Runs the merge of collinear walls on small hand-made plans and checks which pairs are joined and
 * what the joined wall carries. Most cases follow one pattern: build two or more walls, call
 * _merge_collinear_degree2 once, then look at the size, ends, uid, records and openings of the
 * result. Where no join is expected, lists are compared by pointer, so the very same wall objects
 * must come back in the same order. The wall listed first is usually the one examined and lends
 * its uid, while the start and end of the result follow the direction of the line.
 */
#include "conn/merge.h"

#include "conn_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace conn_test;
namespace C = orvu::conn;
using orvu::geom::Point;

TEST(ConnSameLine, ThicknessAndAngle) {
  auto a = wall(0, 0, 1000, 0, 180);
  EXPECT_TRUE(C::_same_line(*a, *wall(5000, 3000, 2000, 3000, 180)));  // opposite and far apart
  EXPECT_FALSE(C::_same_line(*a, *wall(0, 0, 1000, 0, 240)));
  // A thickness difference of half a millionth of a millimetre counts as equal, so rounding noise
  // does not keep walls apart.
  EXPECT_TRUE(C::_same_line(*a, *wall(0, 0, 1000, 0, 180.0000005)));
  auto at = [](double deg) {
    const double r = deg * M_PI / 180.0;
    return wall(0, 0, 1000 * std::cos(r), 1000 * std::sin(r), 180);
  };
  // These two angles enclose the limit: 1.0 degree has a sine of about 0.0175 and still passes,
  // 1.2 degrees has about 0.0209 and does not.
  EXPECT_TRUE(C::_same_line(*a, *at(1.0)));
  EXPECT_FALSE(C::_same_line(*a, *at(1.2)));
  auto arc = wall(0, 0, 1000, 0, 180);
  arc->arc = 100.0;
  EXPECT_FALSE(C::_same_line(*a, *arc));
  // A wall without length has no direction to compare, so the answer is no.
  EXPECT_FALSE(C::_same_line(*a, *wall(3, 3, 3, 3, 180)));
}

TEST(ConnMerge, JoinsEndToStart) {
  auto a = wall(0, 0, 2000, 0, 180, "a");
  auto b = wall(2000, 0, 5000, 0, 180, "b");
  M::WallList ws{a, b};
  auto out = C::_merge_collinear_degree2(ws);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->uid, "a");
  EXPECT_EQ(out[0]->p1(), (Point{0, 0}));
  EXPECT_EQ(out[0]->p2(), (Point{5000, 0}));
  EXPECT_EQ(out[0]->absorbed, std::vector<std::string>{"b"});
  EXPECT_EQ(out[0]->h2.value(), 0.0);
  // The merge must build a new wall: the given list still holds both pointers, and a still ends at
  // 2000.
  EXPECT_EQ(ws, (M::WallList{a, b}));
  EXPECT_EQ(a->p2(), (Point{2000, 0}));
}

TEST(ConnMerge, PartnerFirstShiftsTheExaminedWallsOpenings) {
  auto a = wall(0, 0, 2000, 0, 180, "a");
  auto b = wall(2000, 0, 5000, 0, 180, "b");
  a->openings.push_back(opening(500, 900, "oa"));
  b->openings.push_back(opening(500, 900, "ob"));
  // b is listed first, so it is examined and keeps its uid although a begins the line. Its opening
  // moves on by a's 2000 mm, from 500 to 2500, and is listed ahead of a's.
  auto out = C::_merge_collinear_degree2({b, a});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->uid, "b");
  EXPECT_EQ(out[0]->p1(), (Point{0, 0}));
  EXPECT_EQ(out[0]->p2(), (Point{5000, 0}));
  ASSERT_EQ(out[0]->openings.size(), 2u);
  EXPECT_EQ(out[0]->openings[0]->uid, "ob");
  EXPECT_EQ(out[0]->openings[0]->s.value(), 2500.0);
  EXPECT_EQ(out[0]->openings[1]->uid, "oa");
  EXPECT_EQ(out[0]->openings[1]->s.value(), 500.0);
  EXPECT_EQ(b->openings[0]->s.value(), 500.0);  // the given wall keeps its measures
}

TEST(ConnMerge, ThirdEndOrOtherThicknessPrevents) {
  auto run = [](M::WallList ws) { return C::_merge_collinear_degree2(ws).size(); };
  // The 180 mm walls drawn at y = 0 have their centre lines at y = -90. The third wall has no
  // thickness, so its drawn start at (2000, -90) is a third end at that node.
  EXPECT_EQ(run({wall(0, 0, 2000, 0, 180), wall(2000, 0, 5000, 0, 180), wall(2000, -90, 2000, 3000, 0)}), 3u);
  EXPECT_EQ(run({wall(0, 0, 2000, 0, 180), wall(2000, 0, 5000, 0, 180), wall(2000, -90, 6000, -90, 0)}), 3u);
  // An arc cannot be joined itself, yet its end at the node still counts and blocks the other two.
  auto arc = wall(2000, -90, 3000, 1000, 0);
  arc->arc = 200.0;
  EXPECT_EQ(run({wall(0, 0, 2000, 0, 180), wall(2000, 0, 5000, 0, 180), arc}), 3u);
  // Drawn at 30 with 240 of thickness, the second centre line lies at 30 - 120 = -90, so the ends
  // do meet and the thickness alone prevents the join.
  EXPECT_EQ(run({wall(0, 0, 2000, 0, 180), wall(2000, 30, 5000, 30, 240)}), 2u);
}

TEST(ConnMerge, JoinedRecordsAndSharedSettings) {
  auto a = wall(0, 0, 2000, 0, 180, "a");
  auto b = wall(2000, 0, 5000, 0, 180, "b");
  for (auto* w : {&a, &b}) {
    (*w)->height = 2800.0;
    (*w)->fence = "fence_brick";
    (*w)->fence_seg = 1200.0;
    (*w)->mat = "paint";
  }
  a->decor = {{"skirt_h", 120.0}, {"cornice", true}};
  b->decor = {{"cornice", true}, {"skirt_h", 120}};  // the same settings in another order
  a->absorbed = {"x"};
  b->absorbed = {"x", "y"};
  b->split_from = "root";
  auto out = C::_merge_collinear_degree2({a, b});
  ASSERT_EQ(out.size(), 1u);
  const auto& m = out[0];
  EXPECT_EQ(m->height.value(), 2800.0);
  EXPECT_EQ(m->h2.value(), 0.0);
  EXPECT_EQ(m->fence, "fence_brick");
  EXPECT_EQ(m->fence_seg.value(), 1200.0);
  // The examined wall's records come first, then the partner's uid, then the partner's records
  // without the x already there.
  EXPECT_EQ(m->absorbed, (std::vector<std::string>{"x", "b", "y"}));
  // a has no split_from of its own, so the one from b is carried over.
  EXPECT_EQ(m->split_from, "root");
  EXPECT_EQ(m->mat, "paint");
  EXPECT_EQ(m->decor, a->decor);
}

TEST(ConnMerge, JoinsOnlyWhatTheUserSetAlike) {
  // a (0..2000) ends where b (2000..5000) starts; `set` changes them apart.
  struct Case {
    const char* what;
    std::function<void(M::Wall& a, M::Wall& b)> set;
    bool joined;
  };
  const std::vector<Case> cases = {
      {"nothing set", [](M::Wall&, M::Wall&) {}, true},
      {"flat tops 3000 and 2800", [](M::Wall&, M::Wall& b) { b.height = 2800.0; }, false},
      {"tops within 1 mm", [](M::Wall&, M::Wall& b) { b.height = 3000.8; }, true},
      {"a ramp 3000 to 2500 then a flat 2500",
       [](M::Wall& a, M::Wall& b) {
         // The tops meet at 2500, but one straight top from 3000 to 2500 over 5000 mm would stand
         // at 2800 at the joint, so joining would change the shape.
         a.h2 = 2500.0;
         b.height = 2500.0;
       },
       false},
      {"two pieces of one ramp 3000 to 2500",
       [](M::Wall& a, M::Wall& b) {
         // Both pieces fall by 0.1 per mm, 200 over 2000 and 300 over 3000, so a single slope
         // describes them.
         a.h2 = 2800.0;
         b.height = 2800.0;
         b.h2 = 2500.0;
       },
       true},
      {"a ridge: up, then down",
       [](M::Wall& a, M::Wall& b) {
         // The tops agree at the joint, but the slope turns from rising to falling, which one
         // start height and one end height cannot hold.
         a.h2 = 3200.0;
         b.height = 3200.0;
         b.h2 = 3000.0;
       },
       false},
      {"finish", [](M::Wall& a, M::Wall&) { a.mat = "paint"; }, false},
      {"trims", [](M::Wall& a, M::Wall&) { a.decor = {{"skirt_h", 120.0}}; }, false},
      {"fence kind", [](M::Wall& a, M::Wall&) { a.fence = "fence_brick"; }, false},
      {"fence bays",
       [](M::Wall& a, M::Wall& b) {
         a.fence = b.fence = "fence_brick";
         a.fence_seg = 1500.0;
       },
       false},
      {"openings do not count", [](M::Wall& a, M::Wall&) { a.openings.push_back(opening(100, 900)); }, true},
      {"nor the repair's records",
       [](M::Wall& a, M::Wall& b) {
         a.split_from = "s";
         b.absorbed = {"z"};
       },
       true},
  };
  for (const auto& c : cases) {
    // Each case runs with either wall examined first, since the answer must not depend on list
    // order.
    for (bool a_first : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (a_first ? "" : ", listed b first"));
      auto a = wall(0, 0, 2000, 0, 180, "a");
      auto b = wall(2000, 0, 5000, 0, 180, "b");
      c.set(*a, *b);
      const M::WallList ws = a_first ? M::WallList{a, b} : M::WallList{b, a};
      const auto out = C::_merge_collinear_degree2(ws);
      if (!c.joined) {
        EXPECT_EQ(out, ws);
        continue;
      }
      ASSERT_EQ(out.size(), 1u);
      EXPECT_EQ(out[0]->top_h(0.0), a->top_h(0.0));
      // The far end lies 3000 along b and 5000 along the joined wall. The 1 mm of tolerance covers
      // the case of 3000 and 3000.8, which is stored as flat.
      EXPECT_NEAR(out[0]->top_h(5000.0), b->top_h(3000.0), 1.0);
    }
  }
}

TEST(ConnMerge, ChainOfFiveBecomesOneWall) {
  M::WallList ws;
  // A shuffled order makes joined walls take part in later joins, so records have to be passed on
  // through several steps.
  const std::vector<int> order{2, 0, 4, 1, 3};
  for (int k : order) ws.push_back(wall(k * 1000.0, 0, (k + 1) * 1000.0, 0, 180, "p" + std::to_string(k)));
  auto out = C::_merge_collinear_degree2(ws);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->p1(), (Point{0, 0}));
  EXPECT_EQ(out[0]->p2(), (Point{5000, 0}));
  // p2 takes p1; p0 then takes that wall; p4 takes p3; p0's wall takes p4's.
  EXPECT_EQ(out[0]->uid, "p0");
  EXPECT_EQ(out[0]->absorbed, (std::vector<std::string>{"p2", "p1", "p4", "p3"}));
  EXPECT_EQ(out[0]->absorbed.size(), 4u);
}

TEST(ConnMerge, PartnerOpeningsStayInsideTheJoinedWall) {
  auto a = wall(0, 0, 2000, 0, 180, "a");
  auto b = wall(2000, 0, 3000, 0, 180, "b");
  b->openings.push_back(opening(600, 900, "sticks_out"));  // 600..1500 on a 1000 wall
  b->openings.push_back(opening(0, 3500, "too_wide"));
  auto m = C::_merge_collinear_degree2({a, b})[0];
  ASSERT_EQ(m->openings.size(), 2u);
  // The opening would start at 2000 + 600 = 2600 and end at 3500, so it is moved back to 3000 -
  // 900 = 2100.
  EXPECT_EQ(m->openings[0]->s.value(), 2100.0);  // ends at the joined wall's end
  // At 3500 it is wider than the whole 3000 mm wall, so it starts at 0 and still sticks out.
  EXPECT_EQ(m->openings[1]->s.value(), 0.0);
}

TEST(ConnMerge, HeadToHeadPairsStayAsTheyAre) {
  // Drawn from opposite faces: the centre lines meet end to end at (2000, -90).
  auto a = wall(0, 0, 2000, 0, 180, "a");
  // Drawn leftwards at y = -180, this wall has its body on the upper side, which puts its centre
  // line at -90 like that of a. Both walls have their end, not their start, at the shared node.
  auto b = wall(5000, -180, 2000, -180, 180, "b");
  a->openings.push_back(opening(100, 900, "oa"));
  b->openings.push_back(opening(100, 900, "ob"));
  auto out = C::_merge_collinear_degree2({a, b});
  EXPECT_EQ(out, (M::WallList{a, b}));
  EXPECT_EQ(a->openings.size(), 1u);
  EXPECT_EQ(b->openings.size(), 1u);
  // Both starting at one node (overlapping along the line).
  auto c = wall(0, 0, 2000, 0, 180, "c");
  auto d = wall(0, 0, 5000, 0, 180, "d");
  EXPECT_EQ(C::_merge_collinear_degree2({c, d}), (M::WallList{c, d}));
}

TEST(ConnMerge, NothingToJoinGivesTheSameWalls) {
  M::WallList ws{wall(0, 0, 1000, 0), wall(0, 500, 0, 3000), wall(3000, 3000, 4000, 4000)};
  // Pointer equality also shows that untouched walls are not replaced by copies.
  EXPECT_EQ(C::_merge_collinear_degree2(ws), ws);
}
