/*
 * Checks how a project relates beams, pillars and stairs to the walls and storeys around them:
 * what holds a beam at each end, which walls it lies on, how it snaps onto one, and which holes
 * stairs cut in the storey above. Most cases place an item, ask the project, then move the item or
 * wall by a small step across a limit and ask again. Wall positions need care, because a wall's
 * given line is not its centre line: a wall drawn along y = 0 with thickness 200 has its centre at
 * y = -100.
 */
#include "models/project.h"
#include "struct_fixture.h"

#include <gtest/gtest.h>

namespace M = orvu::models;
using orvu::Value;
using namespace struct_test;

namespace {

// A straight wall 2000 long at right angles to the x axis, centred on it.
std::shared_ptr<M::Wall> cross_x(M::Project& p, double x, std::string uid) {
  return add_wall(p, x, -1000, x, 1000, std::move(uid));
}

std::string uid_of(const std::optional<M::Support>& s) { return s ? s->uid() : "-"; }

// The support on the negative side of the beam's axis comes first, the positive side second, and
// "-" marks a side without one.
std::string pair_uids(const std::pair<std::optional<M::Support>, std::optional<M::Support>>& r) {
  return uid_of(r.first) + " " + uid_of(r.second);
}

}  // namespace

TEST(BeamSupports, NearestOnEachSide) {
  M::Project p;
  auto beam = make_item("beam", 0, 0);
  EXPECT_EQ(pair_uids(p.beam_supports_of(*beam)), "- -");
  cross_x(p, -4000, "a");
  // Nearer than the wall at -4000, so it takes the negative side although it was added later.
  cross_x(p, -2000, "b");
  cross_x(p, 3000, "c");
  EXPECT_EQ(pair_uids(p.beam_supports_of(*beam)), "b c");
  // A pillar on the axis holds its side, even beyond a nearer wall.
  auto pil = add_item(p, "pillar", 6000, 100, 0, "P");
  auto r = p.beam_supports_of(*beam);
  EXPECT_EQ(pair_uids(r), "b P");
  EXPECT_EQ(r.second->item, pil);
  pil->cy = 171;  // beyond half the diagonal plus 1 mm
  EXPECT_EQ(pair_uids(p.beam_supports_of(*beam)), "b c");
}

TEST(BeamSupports, WallsCountUpToFivePercentBeyondTheirEnds) {
  M::Project p;
  auto beam = make_item("beam", 0, 0);
  cross_x(p, 3000, "far");
  // The wall starts 50 short of the axis and is 1000 long, so the axis misses it by exactly 5
  // percent and it still counts. At 51 it drops out and the wall at 3000 takes over.
  auto near = add_wall(p, 1000, 50, 1000, 1050, "near");
  EXPECT_EQ(pair_uids(p.beam_supports_of(*beam)), "- near");
  near->y1 = 51;
  near->y2 = 1051;
  EXPECT_EQ(pair_uids(p.beam_supports_of(*beam)), "- far");
  cross_x(p, 0, "here");  // through the centre: the positive side
  EXPECT_EQ(pair_uids(p.beam_supports_of(*beam)), "- here");
  // A wall parallel to the axis never crosses it, so it does not support the beam even though it
  // runs close alongside.
  add_wall(p, -3000, 10, 3000, 10, "parallel");
  EXPECT_EQ(pair_uids(p.beam_supports_of(*beam)), "- here");
}

TEST(BeamSupports, TurnedBeamAndPillarNeverItsOwnSupport) {
  M::Project p;
  add_wall(p, -1000, 2000, 1000, 2000, "down");
  add_wall(p, -1000, -3000, 1000, -3000, "up");
  // Turned by 90, the pillar's axis runs along y, so the wall at y = -3000 is the first support
  // and the one at 2000 the second. The pillar is itself in the project at distance zero and must
  // be skipped.
  auto self = add_item(p, "pillar", 0, 0, 90, "self");
  EXPECT_EQ(pair_uids(p.beam_supports_of(*self)), "up down");
  auto [n, q] = p.span_walls_of(*self);
  EXPECT_EQ(n->uid, "up");
  EXPECT_EQ(q->uid, "down");
}

TEST(SpanWalls, WallsOnlyOnTheirCentreLines) {
  M::Project p;
  auto beam = make_item("beam", 0, 0);
  // The pillar is nearer than the wall at 3000 but must not appear, since span_walls_of returns
  // walls alone.
  add_item(p, "pillar", 1000, 0, 0, "P");
  auto c = cross_x(p, 3000, "c");
  auto [n, q] = p.span_walls_of(*beam);
  EXPECT_FALSE(n);
  EXPECT_EQ(q, c);
  // A slanted wall: its reference line misses the axis within reach, its centre line does not.
  M::Project s;
  // The reference line would meet the axis 10 percent of its length before its start, beyond the 5
  // percent allowed. Half the thickness, 300, shifts the centre line by about 212 in x and -212 in
  // y, so that line starts at y = -112 and crosses the axis.
  auto slant = add_wall(s, 1000, 100, 2000, 1100, "s", 600.0);
  EXPECT_EQ(pair_uids(s.beam_supports_of(*beam)), "- -");
  EXPECT_EQ(s.span_walls_of(*beam).second, slant);
}

TEST(BeamRideWalls, ParallelCloseAndOverlapping) {
  M::Project p;
  auto w = add_wall(p, 0, 0, 4000, 0, "w", 200.0);  // centre line y = -100
  auto beam = make_item("beam", 3900, -100);
  beam->w = M::Num(3000.0);
  beam->d = M::Num(240.0);
  struct Case {
    double x, y, rot;
    bool rides;
  };
  // At x = 5300 the 3000 long beam starts at 3800 and shares 200 with the wall; at 5301 it shares
  // 199 and no longer rides. Sideways the limit is 100 + 120 + 1 = 221 from the centre line,
  // reached at y = 121. The angle may differ by up to 5 degrees, in either direction of the wall.
  for (const Case c : {Case{3900, -100, 0, true}, Case{5300, -100, 0, true}, Case{5301, -100, 0, false},
                       Case{2000, 121, 0, true}, Case{2000, 122, 0, false}, Case{2000, -100, 5.0, true},
                       Case{2000, -100, 180, true}, Case{2000, -100, 5.1, false}}) {
    beam->cx = c.x;
    beam->cy = c.y;
    beam->rot = c.rot;
    EXPECT_EQ(p.beam_ride_walls(*beam).size(), c.rides ? 1u : 0u) << c.x << " " << c.y << " " << c.rot;
    EXPECT_EQ(p.beam_below(*beam), c.rides ? "wall" : "none");
  }
  beam->cx = 5300;
  beam->cy = -100;
  beam->rot = 0;
  // The second argument raises the overlap required, and the 200 shared here falls just short of
  // 200.1.
  EXPECT_TRUE(p.beam_ride_walls(*beam, 200.1).empty());
  w->arc = 600.0;
  // Back to the middle of the wall, so that the curve is the sole reason for the empty result.
  beam->cx = 2000;
  EXPECT_TRUE(p.beam_ride_walls(*beam).empty());
}

TEST(BeamBelow, StoredChoiceWins) {
  M::Project p;
  add_wall(p, 0, 0, 4000, 0, "w");
  auto beam = make_item("beam", 2000, -90);
  EXPECT_EQ(p.beam_below(*beam), "wall");
  // Letter case in the stored choice is ignored. "auto" hands the decision back to the geometry,
  // while "Wall" holds even with the beam moved far from any wall.
  beam->attrs = Value{{"below", "NONE"}};
  EXPECT_EQ(p.beam_below(*beam), "none");
  beam->attrs = Value{{"below", "auto"}};
  EXPECT_EQ(p.beam_below(*beam), "wall");
  beam->cy = 3000;
  beam->attrs = Value{{"below", "Wall"}};
  EXPECT_EQ(p.beam_below(*beam), "wall");
  beam->attrs = Value{{"below", ""}};
  EXPECT_EQ(p.beam_below(*beam), "none");
}

TEST(Footprint, BoundingBoxOfTheTurnedRectangle) {
  auto f = make_item("sofa", 0, 0);
  f->w = M::Num(2000.0);
  f->d = M::Num(1000.0);
  struct Case {
    double rot, hx, hy;
  };
  // Half extents are |w/2 cos| + |d/2 sin| in x and the swapped sum in y. At 30 degrees that is
  // 866.03 + 250 = 1116.03 and 500 + 433.01 = 933.01. The result is ordered min x, min y, max x,
  // max y.
  for (const Case c : {Case{0, 1000, 500}, Case{90, 500, 1000}, Case{45, 1060.66, 1060.66}, Case{30, 1116.03, 933.01}}) {
    f->rot = c.rot;
    const auto r = M::Project::furn_footprint(*f);
    EXPECT_NEAR(r[0], -c.hx, 0.01) << c.rot;
    EXPECT_NEAR(r[1], -c.hy, 0.01) << c.rot;
    EXPECT_NEAR(r[2], c.hx, 0.01) << c.rot;
    EXPECT_NEAR(r[3], c.hy, 0.01) << c.rot;
  }
  // Unknown keys take the catalogue's fallback size.
  const auto r = M::Project::furn_footprint(*make_item("no_such_key", 0, 0));
  EXPECT_DOUBLE_EQ(r[2], 300.0);
}

TEST(RideOnWall, SnapsOntoTheNearestParallelCentreLine) {
  M::Project p;
  auto w = add_wall(p, 0, 0, 4000, 0, "w");
  struct Case {
    double rot;
    bool rides;
    double want;
  };
  // The beam turns to whichever direction of the wall is nearer, so 178 becomes 180 and not 0. At
  // 6 degrees no wall is taken and the beam must be left exactly as it was.
  for (const Case c : {Case{0, true, 0}, Case{3, true, 0}, Case{178, true, 180}, Case{6, false, 6}}) {
    auto beam = make_item("beam", 1000, 500, c.rot);
    EXPECT_EQ(p.ride_on_wall(*beam) == w, c.rides) << c.rot;
    EXPECT_DOUBLE_EQ(beam->rot, c.want);
    EXPECT_DOUBLE_EQ(beam->cx, 1000.0);
    EXPECT_DOUBLE_EQ(beam->cy, c.rides ? -90.0 : 500.0);
    EXPECT_FALSE(beam->w);
    EXPECT_TRUE(beam->attrs.empty());
  }
  // Beyond the wall's end: onto that end of the centre line.
  auto beam = make_item("beam", 5000, 300);
  // A null wall means search for one, and true also sets the beam's width to the wall's length,
  // 4000. Without that flag the width stays unset, as checked in the loop.
  EXPECT_EQ(p.ride_on_wall(*beam, nullptr, true), w);
  EXPECT_DOUBLE_EQ(beam->cx, 4000.0);
  EXPECT_DOUBLE_EQ(*beam->w, 4000.0);
}

TEST(RideOnWall, WallDirectionsAndGivenWalls) {
  M::Project p;
  auto up = add_wall(p, 0, 0, 0, -4000, "up");
  for (auto [rot, want] : {std::pair{88.0, 90.0}, std::pair{268.0, 270.0}}) {
    auto beam = make_item("beam", 300, -1000, rot);
    EXPECT_EQ(p.ride_on_wall(*beam), up);
    EXPECT_DOUBLE_EQ(beam->rot, want);
    EXPECT_NEAR(beam->cx, -90.0, 1e-9);
    EXPECT_NEAR(beam->cy, -1000.0, 1e-9);
  }
  // A wall given at right angles is taken all the same; the tie keeps the wall's direction.
  auto down = std::make_shared<M::Wall>();
  down->x1 = 2000;
  down->y2 = 3600;
  down->x2 = 2000;
  auto beam = make_item("beam", 0, 1000, 0);
  EXPECT_EQ(p.ride_on_wall(*beam, down, true), down);
  EXPECT_DOUBLE_EQ(beam->rot, 90.0);
  EXPECT_DOUBLE_EQ(*beam->w, 3600.0);
  EXPECT_DOUBLE_EQ(beam->cy, 1000.0);  // the foot point, not the wall's middle
  auto arc = std::make_shared<M::Wall>(*down);
  arc->arc = 500.0;
  // A curved wall is refused even when it is passed in directly.
  EXPECT_FALSE(p.ride_on_wall(*beam, arc));
}

TEST(RideOnWall, EqualDistancesTakeTheEarlierWall) {
  M::Project p;
  auto a = add_wall(p, 0, 500, 4000, 500, "a");
  add_wall(p, 0, -500, 4000, -500, "b");
  auto beam = make_item("beam", 1000, 0);
  EXPECT_EQ(p.ride_on_wall(*beam), a);
  M::Project empty;
  EXPECT_FALSE(empty.ride_on_wall(*beam));
}

TEST(StairHoles, UpStairsOfTheStoreyBelow) {
  M::Project p;
  p.add_floor();
  // Items go to the current storey, so the lowest must be selected before the stairs are added.
  p.set_cur(0);
  auto stair = add_item(p, "stair", 5000, 3000);
  add_item(p, "steps", 0, 0);
  // Storeys with no stairs beneath them, including the index -1, give an empty list and not an
  // error.
  EXPECT_TRUE(p.stair_holes_of(0).empty());
  EXPECT_TRUE(p.stair_holes_of(2).empty());
  EXPECT_TRUE(p.stair_holes_of(-1).empty());
  EXPECT_TRUE(p.stair_holes_of().empty());  // the current storey is the lowest
  auto holes = p.stair_holes_of(1);
  ASSERT_EQ(holes.size(), 1u);
  // The hole is the stair's bounding box, 1200 by 4200 around (5000, 3000). Turned by 90 it
  // reaches 2100 to the left and 600 in y, giving 2900 and 3600; at 45 the half width is (600 +
  // 2100) x 0.7071 = 1909.2. The steps item adds no hole.
  EXPECT_EQ(holes[0], (M::Footprint{4400, 900, 5600, 5100}));
  stair->rot = 90;
  holes = p.stair_holes_of(1);
  EXPECT_NEAR(holes[0][0], 2900, 1e-9);
  EXPECT_NEAR(holes[0][3], 3600, 1e-9);
  stair->rot = 45;
  EXPECT_NEAR(p.stair_holes_of(1)[0][2] - 5000, 1909.2, 0.05);
  add_item(p, "stair_u", 0, 0);
  // With storey 1 current, the call without an argument now looks at the stairs below it and
  // returns both in the order they were added.
  p.set_cur(1);
  holes = p.stair_holes_of();
  ASSERT_EQ(holes.size(), 2u);
  EXPECT_DOUBLE_EQ(holes[1][2], 1200.0);
  p._floors[0]->furnitures.clear();
  add_item(p, "stair", 0, 0);  // on storey 1: cuts nothing in storey 1
  EXPECT_TRUE(p.stair_holes_of(1).empty());
}
