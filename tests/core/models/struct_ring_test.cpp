#include "models/project.h"
#include "struct_fixture.h"

#include <gtest/gtest.h>

namespace M = orvu::models;
using orvu::Value;
using namespace struct_test;

namespace {

int count_tag(M::Project& p, const std::string& tag) {
  int n = 0;
  for (const auto& f : p.furnitures())
    if (f->attrs.value("ring", "") == tag) ++n;
  return n;
}

}  // namespace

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
  p.floor().h = 250;  // a beam deeper than the storey sits on its floor
  p.gen_ring_beam("top");
  EXPECT_DOUBLE_EQ(*p.furnitures()[0]->z, 0.0);
}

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
