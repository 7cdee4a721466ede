/*
 * Checks two generators on small plans: gen_pillars puts pillars at wall ends and joints, and
 * gen_walls_between_pillars fills walls between neighbouring pillars. Both read and extend the
 * lists of the current storey and return how many pieces they added. The pillars or walls already
 * in those lists decide what a further run still adds.
 */
#include "models/project.h"
#include "struct_fixture.h"

#include <gtest/gtest.h>

namespace M = orvu::models;
using orvu::Value;
using namespace struct_test;

namespace {

std::vector<std::pair<double, double>> centres(M::Project& p) {
  std::vector<std::pair<double, double>> out;
  for (const auto& f : p.furnitures()) out.emplace_back(f->cx.value(), f->cy.value());
  return out;
}

using Pts = std::vector<std::pair<double, double>>;

}  // namespace

// A wall's body lies to one side of its reference line, so the centre line is half the thickness
// away: y = -90 for A and x = 4090 for B. The corner pillar goes where they cross, while a free
// end keeps the wall's end point. The second run uses up no sequence number.
TEST(Pillars, AtCornersOnTheCentreLineCrossing) {
  M::Project p;
  add_wall(p, 0, 0, 4000, 0, "A");
  add_wall(p, 4000, 0, 4000, 3000, "B");
  EXPECT_EQ(p.gen_pillars(), 3);
  EXPECT_EQ(centres(p), (Pts{{0, 0}, {4090, -90}, {4000, 3000}}));
  const auto& f = *p.furnitures()[1];
  EXPECT_EQ(f.key, "pillar");
  EXPECT_EQ(f.uid, "f1002");
  EXPECT_DOUBLE_EQ(f.rot, 0.0);
  EXPECT_FALSE(f.w || f.d || f.h || f.z);
  EXPECT_TRUE(f.attrs.empty());
  EXPECT_EQ(p.gen_pillars(), 0);
  EXPECT_EQ(p._seq, 1003);
}

TEST(Pillars, StraightJointsAndGathering) {
  M::Project line;
  add_wall(line, 0, 0, 3000, 0, "a");
  add_wall(line, 3000, 0, 6000, 0, "b");
  EXPECT_EQ(line.gen_pillars(), 3);
  EXPECT_EQ(centres(line)[1], (std::pair<double, double>{3000, 0}));

  // Ends are tested against a group's first end only.
  M::Project rows;
  for (double x : {0.0, 200.0, 400.0}) add_wall(rows, x, 0, x, 3000, "w");
  // The ends at 0 and 200 form one group, placed at their mean 100. The end at 400 is 200 from the
  // second wall but 400 from the group's first end, so it stands alone.
  EXPECT_EQ(rows.gen_pillars(), 4);
  EXPECT_EQ(centres(rows), (Pts{{100, 0}, {100, 3000}, {400, 0}, {400, 3000}}));

  // An end exactly `tol` away starts a group of its own.
  M::Project edge;
  add_wall(edge, 0, 0, 0, 3000, "a", 10.0);
  add_wall(edge, 300, 0, 300, 3000, "b", 10.0);
  EXPECT_EQ(edge.gen_pillars({}, 300.0), 4);
  M::Project inside;
  add_wall(inside, 0, 0, 0, 3000, "a", 10.0);
  add_wall(inside, 299.9, 0, 299.9, 3000, "b", 10.0);
  EXPECT_EQ(inside.gen_pillars({}, 300.0), 2);
}

// The ends (3000, 0) and (3000, 450) join because the thick wall raises the tolerance for the thin
// one too. Their centre lines y = -200 and x = 3005 cross at the pillar. A wall of no length has
// both ends in one group.
TEST(Pillars, ToleranceGrowsWithTheThickestWall) {
  M::Project p;
  add_wall(p, 0, 0, 3000, 0, "thick", 400.0);  // tol 500 for every joint
  add_wall(p, 3000, 450, 3000, 3000, "thin", 10.0);
  EXPECT_EQ(p.gen_pillars(), 3);
  EXPECT_EQ(centres(p)[1], (std::pair<double, double>{3005, -200}));
  M::Project empty;
  EXPECT_EQ(empty.gen_pillars(), 0);
  M::Project dot;
  add_wall(dot, 500, 500, 500, 500, "dot");
  EXPECT_EQ(dot.gen_pillars(), 1);
  EXPECT_EQ(centres(dot), (Pts{{500, 500}}));
}

TEST(Pillars, ExistingPillarsAndKeys) {
  M::Project p;
  add_wall(p, 0, 0, 4000, 0, "A");
  add_wall(p, 4000, 0, 4000, 3000, "B");
  // This pillar stands about 14 from the corner at (4090, -90), so just the two free ends are
  // filled, whatever pillar key is asked for.
  add_item(p, "pillar_round", 4100, -80);
  EXPECT_EQ(p.gen_pillars("pillar_oct"), 2);
  EXPECT_EQ(p.furnitures().back()->key, "pillar_oct");
  // Items of a key that is no pillar do not stop a later run.
  M::Project q;
  add_wall(q, 0, 0, 4000, 0, "A");
  EXPECT_EQ(q.gen_pillars("sofa"), 2);
  EXPECT_EQ(q.gen_pillars("sofa"), 2);
}

TEST(InfillWalls, DistanceLimits) {
  struct Case {
    double dist;
    int walls;
  };
  for (const Case c : {Case{599.9, 0}, Case{600, 1}, Case{12000, 1}, Case{12000.1, 0}}) {
    M::Project p;
    add_item(p, "pillar", 0, 0);
    add_item(p, "pillar", c.dist, 0);
    EXPECT_EQ(p.gen_walls_between_pillars(), c.walls) << c.dist;
  }
  M::Project one;
  add_item(one, "pillar", 0, 0);
  EXPECT_EQ(one.gen_walls_between_pillars(), 0);
}

// In the row, the middle pillar rules out a wall from 0 to 6000. The rectangle gets its sides but
// not its diagonals, although 5000 is within the distance limits.
TEST(InfillWalls, NeighboursOnly) {
  M::Project row;
  for (double x : {0.0, 3000.0, 6000.0}) add_item(row, "pillar", x, 0);
  EXPECT_EQ(row.gen_walls_between_pillars(), 2);

  M::Project rect;
  for (auto [x, y] : Pts{{0, 0}, {3000, 0}, {3000, 4000}, {0, 4000}}) add_item(rect, "pillar", x, y);
  EXPECT_EQ(rect.gen_walls_between_pillars(), 4);
  for (const auto& w : rect.walls()) EXPECT_NEAR(w->length(), w->x1 == w->x2 ? 4000.0 : 3000.0, 1e-9);
  EXPECT_EQ(rect.gen_walls_between_pillars(), 0);  // each wall now covers its own pair

  M::Project twin;
  add_item(twin, "pillar", 0, 0);
  add_item(twin, "pillar", 0, 0);
  add_item(twin, "pillar", 3000, 0);
  EXPECT_EQ(twin.gen_walls_between_pillars(), 0);
}

TEST(InfillWalls, ExistingWallsCover) {
  struct Case {
    double x1, y1, x2, y2, arc;
    int walls;
  };
  for (const Case c : {Case{0, 0, 3000, 0, 0, 0}, Case{3000, 0, 0, 0, 0, 0}, Case{0, 0, 2000, 0, 0, 1},
                       Case{0, 0, 2100, 0, 0, 0}, Case{0, 0, 3000, 0, 400, 1}, Case{-500, 220, 3500, 220, 0, 1},
                       Case{-500, 200, 3500, 200, 0, 0}}) {
    M::Project p;
    add_item(p, "pillar", 0, 0);
    add_item(p, "pillar", 3000, 0);
    add_wall(p, c.x1, c.y1, c.x2, c.y2, "old", 180.0, c.arc);
    EXPECT_EQ(p.gen_walls_between_pillars(), c.walls) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

// Without a usable thickness the wall takes the wider pillar's width, 400 against the catalogue's
// 240. A given 250 wins, and -5 counts as not given.
TEST(InfillWalls, NewWallFields) {
  M::Project p;
  p.def_wall_h = 2800.0;
  auto wide = add_item(p, "pillar", 0, 0);
  wide->w = M::Num(400.0);
  add_item(p, "pillar", 3000, 0);
  EXPECT_EQ(p.gen_walls_between_pillars(), 1);
  const auto& w = *p.walls()[0];
  EXPECT_EQ(w.uid, "w1001");
  EXPECT_DOUBLE_EQ(w.thick, 400.0);
  EXPECT_DOUBLE_EQ(w.height, 2800.0);  // the project's storey height
  EXPECT_DOUBLE_EQ(w.x2, 3000.0);
  EXPECT_FALSE(w.is_arc());
  EXPECT_TRUE(w.openings.empty());

  M::Project q;
  add_item(q, "pillar", 0, 0);
  add_item(q, "pillar", 3000, 0);
  EXPECT_EQ(q.gen_walls_between_pillars(250.0), 1);
  EXPECT_DOUBLE_EQ(q.walls()[0]->thick, 250.0);
  EXPECT_DOUBLE_EQ(q.walls()[0]->height, 3000.0);
  M::Project r;
  add_item(r, "pillar", 0, 0);
  add_item(r, "pillar", 3000, 0);
  EXPECT_EQ(r.gen_walls_between_pillars(-5.0), 1);
  EXPECT_DOUBLE_EQ(r.walls()[0]->thick, 240.0);  // the catalogue pillar's width
}
