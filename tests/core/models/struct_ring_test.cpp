/*
 * Checks ring beams, which gen_ring_beam lays along the straight walls of the current storey, and
 * the segments that ring_room_segments gives for beams left without a wall. Beams are ordinary
 * items marked by a ring tag in attrs, and the tag lets a later run find and replace those of its
 * own level. _beam_rides_wall decides whether a wall still carries a beam. The last part feeds
 * numbers that are not finite to these functions and to the pillar and infill wall generators.
 */
#include "models/project.h"
#include "struct_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>

namespace M = orvu::models;
using orvu::Value;
using namespace struct_test;

namespace {

// Items without a ring entry read as an empty tag, so ordinary beams are not counted.
int count_tag(M::Project& p, const std::string& tag) {
  int n = 0;
  for (const auto& f : p.furnitures())
    if (f->attrs.value("ring", "") == tag) ++n;
  return n;
}

}  // namespace

// The arc gets no beam. A beam is as long as its wall and centred on the centre line, y = -90 for
// the first. With z as the underside, -302 + 300 puts its top at -2.
TEST(RingBeam, OneBeamPerStraightWallOnItsCentreLine) {
  M::Project p;
  add_wall(p, 0, 0, 4000, 0, "a");
  add_wall(p, 4000, 0, 4000, 3000, "b");
  add_wall(p, 0, 0, 0, 3000, "arc", 180.0, 600.0);
  EXPECT_EQ(p.ring_walls().size(), 2u);
  EXPECT_EQ(p.gen_ring_beam(), 2);
  ASSERT_EQ(p.furnitures().size(), 2u);
  const auto& f = *p.furnitures()[0];
  EXPECT_EQ(f.key, "beam");
  EXPECT_DOUBLE_EQ(f.cx, 2000.0);
  EXPECT_DOUBLE_EQ(f.cy, -90.0);
  EXPECT_DOUBLE_EQ(f.rot, 0.0);
  EXPECT_EQ(f.uid, "f1001");
  EXPECT_DOUBLE_EQ(*f.w, 4000.0);
  EXPECT_DOUBLE_EQ(*f.d, 240.0);
  EXPECT_DOUBLE_EQ(*f.h, 300.0);
  EXPECT_DOUBLE_EQ(*f.z, -302.0);
  EXPECT_EQ(f.attrs, (Value{{"ring", "ring_ground"}, {"ring_mode", "sunk"}, {"no_base", true}}));
  EXPECT_EQ(keys_of(f.attrs), "ring ring_mode no_base");
  EXPECT_DOUBLE_EQ(p.furnitures()[1]->rot, 90.0);
  EXPECT_DOUBLE_EQ(p.furnitures()[1]->cx, 4090.0);
}

// Walls shorter than 100 are skipped, and 100 itself is enough. The mode is read without regard to
// case and falls back to sunk when unknown. The level is matched exactly: "Top" is not "top", so
// that run replaces the ground beams.
TEST(RingBeam, DirectionsLengthsAndModes) {
  M::Project p;
  add_wall(p, 4000, 0, 0, 0, "west");
  add_wall(p, 0, 3000, 0, 0, "north");
  add_wall(p, 0, 5000, 99.9, 5000, "short");
  add_wall(p, 0, 6000, 100, 6000, "min");
  EXPECT_EQ(p.gen_ring_beam("ground", "UP"), 3);
  const auto& fs = p.furnitures();
  EXPECT_DOUBLE_EQ(fs[0]->rot, 180.0);
  EXPECT_DOUBLE_EQ(fs[1]->rot, 270.0);
  EXPECT_DOUBLE_EQ(*fs[2]->w, 100.0);
  EXPECT_DOUBLE_EQ(*fs[0]->z, -1.0);
  EXPECT_EQ(fs[0]->attrs["ring_mode"], "up");
  for (std::string_view mode : {"", "sideways"}) {
    p.gen_ring_beam("ground", mode);
    EXPECT_EQ(p.furnitures()[0]->attrs["ring_mode"], "sunk");
  }
  p.gen_ring_beam("Top");
  EXPECT_EQ(count_tag(p, "ring_ground"), 3);
  EXPECT_EQ(count_tag(p, "ring_top"), 0);
}

// With the default third argument a run first removes the beams tagged with its level, whatever
// their mode, and leaves the other level and untagged beams. Passing false skips the removal, so
// the top beams add up to 2.
TEST(RingBeam, KeepReplacesOnlyTheSameLevel) {
  M::Project p;
  add_wall(p, 0, 0, 4000, 0, "a");
  auto other = add_item(p, "beam", 0, 0);  // an ordinary beam stays
  other->attrs = Value{{"x", 1}};
  p.gen_ring_beam("ground", "up");
  p.gen_ring_beam("ground", "up");
  EXPECT_EQ(count_tag(p, "ring_ground"), 1);
  p.gen_ring_beam("ground", "sunk");
  EXPECT_EQ(count_tag(p, "ring_ground"), 1);
  EXPECT_EQ(p.furnitures().back()->attrs["ring_mode"], "sunk");
  p.gen_ring_beam("top");
  EXPECT_EQ(count_tag(p, "ring_ground"), 1);
  EXPECT_EQ(count_tag(p, "ring_top"), 1);
  p.gen_ring_beam("top", "sunk", false);
  EXPECT_EQ(count_tag(p, "ring_top"), 2);
  EXPECT_EQ(p.furnitures().front(), other);
  // No wall to carry a beam: the level's earlier beams go all the same.
  p.walls().clear();
  EXPECT_EQ(p.gen_ring_beam("top"), 0);
  EXPECT_EQ(count_tag(p, "ring_top"), 0);
}

// The depths fit length / 12 rounded to the nearest 50, ties to the even multiple, within 300 and
// 800. So 3900 / 12 = 325 is 6.5 steps and goes down to 300, 4500 / 12 = 375 is 7.5 steps and goes
// up to 400, and 3901 is just past the tie. The underside is the storey height less the depth.
TEST(RingBeam, StoreyBeamDepthFollowsTheSpan) {
  struct Case {
    double len, h;
  };
  for (const Case c : {Case{3000, 300}, Case{3900, 300}, Case{3901, 350}, Case{4200, 350}, Case{4500, 400},
                       Case{9300, 800}, Case{12000, 800}}) {
    M::Project p;
    add_wall(p, 0, 0, c.len, 0, "a");
    ASSERT_EQ(p.gen_ring_beam("top"), 1);
    const auto& f = *p.furnitures()[0];
    EXPECT_DOUBLE_EQ(*f.h, c.h) << c.len;
    EXPECT_DOUBLE_EQ(*f.z, 3000.0 - c.h) << c.len;
    EXPECT_EQ(f.attrs["ring_mode"], "top");
  }
  M::Project p;
  p.floor().h = 3000;
  add_wall(p, 0, 0, 4800, 0, "a");
  p.gen_ring_beam("top");
  EXPECT_DOUBLE_EQ(*p.furnitures()[0]->h, 400.0);
  EXPECT_DOUBLE_EQ(*p.furnitures()[0]->z, 2600.0);
  // Here 250 - 400 would be negative, so z stops at 0.
  p.floor().h = 250;  // a beam deeper than the storey sits on its floor
  p.gen_ring_beam("top");
  EXPECT_DOUBLE_EQ(*p.furnitures()[0]->z, 0.0);
}

// While its wall stands, a beam gives no segment. Once the wall is gone the beam stands in for it:
// the segment takes the beam's uid and width, has no height, and its axis runs along the beam's
// own middle line. A missing depth d falls back to 240, but a missing length w gives no segment.
TEST(RingSegments, OnlyForRingBeamsThatNoWallCarries) {
  M::Project p;
  auto w = add_wall(p, 0, 0, 4000, 0, "a");
  p.gen_ring_beam();
  EXPECT_TRUE(p.ring_room_segments().empty());
  p.walls().clear();
  auto segs = p.ring_room_segments();
  ASSERT_EQ(segs.size(), 1u);
  const auto& s = *segs[0];
  EXPECT_EQ(s.uid, "f1001");
  EXPECT_DOUBLE_EQ(s.thick, 240.0);
  EXPECT_DOUBLE_EQ(s.height, 0.0);
  const auto ax = s.axis();
  EXPECT_NEAR(ax[0].x, 0.0, 1e-9);
  EXPECT_NEAR(ax[0].y, -90.0, 1e-9);
  EXPECT_NEAR(ax[1].x, 4000.0, 1e-9);
  EXPECT_NEAR(ax[1].y, -90.0, 1e-9);
  // Items that are no ring beam, or too short, give nothing.
  auto& beam = *p.furnitures()[0];
  beam.w = M::Num(99.9);
  EXPECT_TRUE(p.ring_room_segments().empty());
  beam.w.reset();
  EXPECT_TRUE(p.ring_room_segments().empty());
  beam.w = M::Num(4000.0);
  beam.d.reset();
  EXPECT_DOUBLE_EQ(p.ring_room_segments()[0]->thick, 240.0);
  beam.attrs["ring"] = "";
  EXPECT_TRUE(p.ring_room_segments().empty());
  beam.attrs["ring"] = "ring_top";
  beam.key = "pillar";
  EXPECT_TRUE(p.ring_room_segments().empty());
}

// The sideways limit is half the wall's thickness plus 20: 90 + 20 = 110, and 600 + 20 = 620 for
// the thick wall. There both beams reach 615 past the end, inside the limit, so the margin along
// the wall decides: 0.6 of the length 1000 allows a start up to 1600, which 1595 meets and 1605
// misses.
TEST(RingSegments, RideTest) {
  M::Project p;
  add_wall(p, 0, 0, 4000, 0, "a");  // centre line y = -90, limit 110
  EXPECT_FALSE(p._beam_rides_wall({500, 60}, {3500, 60}));     // 150 off the centre line
  EXPECT_TRUE(p._beam_rides_wall({500, 10}, {3500, 10}));      // 100 off
  EXPECT_FALSE(p._beam_rides_wall({-200, -90}, {3000, -90}));  // reaches 200 past the end
  EXPECT_FALSE(p._beam_rides_wall({2000, -1000}, {2000, 1000}));
  M::Project thick;
  add_wall(thick, 0, 0, 1000, 0, "t", 1200.0);  // centre line y = -600, limit 620, margin 0.6
  EXPECT_FALSE(thick._beam_rides_wall({1605, -600}, {1615, -600}));
  EXPECT_TRUE(thick._beam_rides_wall({1595, -600}, {1615, -600}));
}

// The walls near a beam are found through a box grid; the rooms must see the
// same ring segments as a test of every wall would give.
TEST(RingSegments, SameAsTestingEveryWall) {
  // The seed is fixed and numbers are drawn by modulo, because the standard fixes the output of
  // mt19937 but not that of its distributions. A failing plan therefore comes back on each
  // platform. Both bounds of between are inclusive.
  std::mt19937 rng(20261217);
  auto between = [&](int a, int b) { return a + static_cast<int>(rng() % static_cast<std::uint32_t>(b - a + 1)); };
  for (int plan = 0; plan < 40; ++plan) {
    M::Project p;
    const int walls = between(1, 60);
    for (int i = 0; i < walls; ++i) {
      const double x = between(0, 20000), y = between(0, 20000);
      const bool diagonal = between(0, 4) == 0;
      // The short lengths fall on both sides of the 100 a beam needs. The factors 0.6 and 0.8
      // below keep a diagonal wall at the same length.
      const double len = between(0, 10) == 0 ? between(0, 120) : between(100, 8000);
      const double dx = diagonal ? len * 0.6 : (i % 2 ? len : 0.0), dy = diagonal ? len * 0.8 : (i % 2 ? 0.0 : len);
      const double arc = between(0, 9) == 0 ? 400.0 : 0.0;
      add_wall(p, x, y, x + dx, y + dy, "w" + std::to_string(i), between(0, 6) == 0 ? 1200.0 : between(60, 300), arc);
    }
    p.gen_ring_beam(between(0, 1) ? "top" : "ground");
    // Some beams stay on their walls, some move off them a little or far.
    for (const auto& f : p.furnitures()) {
      if (between(0, 2) == 0) continue;
      f->cx = f->cx.value() + between(-400, 400);
      f->cy = f->cy.value() + between(-400, 400);
      if (between(0, 3) == 0) f->rot = between(0, 359);
    }
    // Removing walls after the beams exist leaves some beams without a carrier.
    for (int i = between(0, 6); i > 0 && !p.walls().empty(); --i) p.walls().erase(p.walls().begin() + between(0, static_cast<int>(p.walls().size()) - 1));

    // The expected list is built from the ends of each beam, centre plus and minus half its length
    // along its rotation. It follows the item order, and the comparison needs the segments in that
    // order too.
    std::vector<std::string> want;
    for (const auto& f : p.furnitures()) {
      const double a = f->rot.value() * std::numbers::pi / 180.0, half = f->w->value() / 2.0;
      const orvu::geom::Point d{std::cos(a) * half, std::sin(a) * half};
      const orvu::geom::Point c{f->cx.value(), f->cy.value()};
      if (!p._beam_rides_wall({c.x - d.x, c.y - d.y}, {c.x + d.x, c.y + d.y})) want.push_back(f->uid);
    }
    std::vector<std::string> got;
    for (const auto& s : p.ring_room_segments()) got.push_back(s->uid);
    EXPECT_EQ(got, want) << "plan " << plan;
  }
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One good wall and one wall with a bad number in the given field.
M::Project with_bad_wall(const char* field, double bad) {
  // The good wall comes first, which the infill case relies on when it erases the first wall.
  M::Project p;
  add_wall(p, 0, 0, 4000, 0, "good");
  auto w = add_wall(p, 0, 3000, 4000, 3000, "bad");
  if (!std::strcmp(field, "x1")) w->x1 = bad;
  if (!std::strcmp(field, "y1")) w->y1 = bad;
  if (!std::strcmp(field, "x2")) w->x2 = bad;
  if (!std::strcmp(field, "y2")) w->y2 = bad;
  if (!std::strcmp(field, "thick")) w->thick = bad;
  if (!std::strcmp(field, "arc")) w->arc = bad;
  return p;
}

// The wall named bad is passed over because the test itself put the number there. A missing width
// counts as 0.
bool all_finite(M::Project& p) {
  for (const auto& f : p.furnitures())
    for (double v : {f->cx.value(), f->cy.value(), f->rot.value(), f->w ? f->w->value() : 0.0})
      if (!std::isfinite(v)) return false;
  for (const auto& w : p.walls())
    if (w->uid != "bad")
      for (double v : {w->x1.value(), w->y1.value(), w->x2.value(), w->y2.value(), w->thick.value()})
        if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

// Walls and pillars with numbers that are not finite (a project file can
// carry NaN and Infinity) make no ring beams, pillars or infill walls.
TEST(StructureGenerators, SkipNumbersThatAreNotFinite) {
  for (const char* field : {"x1", "y1", "x2", "y2", "thick", "arc"})
    for (double bad : {kNaN, kInf, -kInf}) {
      SCOPED_TRACE(std::string(field) + " = " + std::to_string(bad));
      auto ring = with_bad_wall(field, bad);
      EXPECT_EQ(ring.gen_ring_beam(), 1);
      EXPECT_TRUE(all_finite(ring));
      EXPECT_TRUE(ring.ring_room_segments().empty());  // the good wall carries its beam

      // The 2 pillars are those of the good wall. One bad number is enough to leave out both ends
      // of the other.
      auto pillars = with_bad_wall(field, bad);
      EXPECT_EQ(pillars.gen_pillars(), 2);
      EXPECT_TRUE(all_finite(pillars));

      // The bad wall neither covers a pair of pillars nor hides one.
      auto infill = with_bad_wall(field, bad);
      infill.walls().erase(infill.walls().begin());
      add_item(infill, "pillar", 0, 6000);
      add_item(infill, "pillar", 4000, 6000);
      EXPECT_EQ(infill.gen_walls_between_pillars(), 1);
      EXPECT_TRUE(all_finite(infill));
    }

  // Pillars with a bad place are no pillars; a bad width or thickness is none.
  for (double bad : {kNaN, kInf, -kInf}) {
    // Two sound pillars remain, so one wall is built. The second run adds none because that wall
    // covers the pair, not because its thickness is bad.
    M::Project p;
    add_item(p, "pillar", 0, 0);
    add_item(p, "pillar", 3000, 0);
    add_item(p, "pillar", bad, 0);
    add_item(p, "pillar", 1500, bad);
    EXPECT_EQ(p.gen_walls_between_pillars(), 1);
    EXPECT_EQ(p.gen_walls_between_pillars(bad), 0);
    EXPECT_EQ(p.walls().size(), 1u);
    EXPECT_DOUBLE_EQ(p.walls().front()->thick, 240.0);
    // A width that is not finite gives the wall 180, not the 240 of the other pillar.
    M::Project q;
    add_item(q, "pillar", 0, 0)->w = M::Num(bad);
    add_item(q, "pillar", 3000, 0);
    EXPECT_EQ(q.gen_walls_between_pillars(bad), 1);
    EXPECT_DOUBLE_EQ(q.walls()[0]->thick, 180.0);
  }

  // Ring beams with a bad place, length, width or turn close no room.
  for (double bad : {kNaN, kInf, -kInf})
    for (int field = 0; field < 5; ++field) {
      M::Project p;
      add_wall(p, 0, 0, 4000, 0, "a");
      p.gen_ring_beam();
      p.walls().clear();
      auto& f = *p.furnitures()[0];
      if (field == 0) f.cx = bad;
      if (field == 1) f.cy = bad;
      if (field == 2) f.w = M::Num(bad);
      if (field == 3) f.d = M::Num(bad);
      if (field == 4) f.rot = bad;
      EXPECT_TRUE(p.ring_room_segments().empty()) << "field " << field << " = " << bad;
    }
}
