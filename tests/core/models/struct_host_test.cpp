/*
 * Checks how an item is tied to a wall and follows it. attach_furn_to_wall writes a record under
 * the host key, with the place along the wall, the offset, the rotation and a signature of the
 * wall, and poses the item from it. sync_attached then compares signatures: a changed wall
 * re-poses its item from the record, while under an unchanged wall an item that was moved away
 * loses the record. The static helpers for poses and nearest points are also tested alone.
 */
#include "base/num.h"
#include "models/project.h"
#include "struct_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace M = orvu::models;
using orvu::Value;
using namespace struct_test;

namespace {

// There is no sig here, so a pass takes the wall as changed and poses the item.
Value host(double s, double off, double rot) { return Value{{"wall", "w1"}, {"s", s}, {"off", off}, {"rot", rot}}; }

// Members are initialised in declaration order, so p must stay ahead of w and f, which are added
// to it.
struct Hosted : ::testing::Test {
  M::Project p;
  std::shared_ptr<M::Wall> w = add_wall(p, 0, 0, 4000, 0, "w1", 240.0);
  std::shared_ptr<M::FurnitureItem> f = add_item(p, "sofa", 900, 300, 0, "f1");

  // A failed ASSERT leaves just this helper; the calling test runs on.
  void attach() { ASSERT_TRUE(p.attach_furn_to_wall(f, w, 1000.0, -120.0)); }
};

}  // namespace

TEST_F(Hosted, AttachWritesTheRecordAndSnapsTheItem) {
  f->rot = 0;
  attach();
  EXPECT_EQ(keys_of(f->attrs), "host");
  const Value& h = f->attrs["host"];
  EXPECT_EQ(keys_of(h), "wall s off rot sig");
  EXPECT_EQ(h["wall"], "w1");
  EXPECT_EQ(h["s"], 1000.0);
  EXPECT_EQ(h["off"], -120.0);
  EXPECT_TRUE(h["rot"].is_number_integer());  // a whole rotation stays whole
  // The order is x1, y1, x2, y2, arc, thickness.
  EXPECT_EQ(h["sig"], Value({0.0, 0.0, 4000.0, 0.0, 0.0, 240.0}));
  EXPECT_DOUBLE_EQ(f->cx, 1000.0);
  EXPECT_DOUBLE_EQ(f->cy, -120.0);
  EXPECT_DOUBLE_EQ(f->rot, 0.0);
  EXPECT_EQ(p.sync_attached(), 0);  // posed from its own rounded record: nothing to do
}

// Place and offset are rounded to one decimal, and the item is posed from the rounded values, so
// that record and item agree from the start.
TEST_F(Hosted, AttachWithoutPositionTakesTheItemsOwnAndKeepsOtherKeys) {
  f->attrs = Value{{"a", 1}, {"host", nullptr}, {"span", Value::object()}, {"b", 2}};
  f->cx = 1234.56;
  f->cy = 77.77;
  ASSERT_TRUE(p.attach_furn_to_wall(f, w));
  EXPECT_EQ(keys_of(f->attrs), "a host span b");  // replaced in place, span left alone
  EXPECT_EQ(f->attrs["host"]["s"], 1234.6);
  EXPECT_EQ(f->attrs["host"]["off"], 77.8);
  EXPECT_DOUBLE_EQ(f->cx, 1234.6);
  EXPECT_DOUBLE_EQ(f->cy, 77.8);
  // Only an offset given: a cantilever keeps its place along the wall.
  ASSERT_TRUE(p.attach_furn_to_wall(f, w, std::nullopt, -500.0));
  EXPECT_EQ(f->attrs["host"]["s"], 1234.6);
  EXPECT_DOUBLE_EQ(f->cy, -500.0);
  EXPECT_FALSE(p.attach_furn_to_wall(nullptr, w));
  EXPECT_FALSE(p.attach_furn_to_wall(f, nullptr));
}

TEST_F(Hosted, DetachRemovesOnlyTheHostRecord) {
  EXPECT_FALSE(p.detach_furn(*f));
  f->attrs = Value{{"a", 1}, {"host", nullptr}};
  EXPECT_FALSE(p.detach_furn(*f));
  EXPECT_EQ(keys_of(f->attrs), "a host");
  attach();
  f->attrs["z"] = 3;
  EXPECT_TRUE(p.detach_furn(*f));
  EXPECT_EQ(keys_of(f->attrs), "a z");
  EXPECT_DOUBLE_EQ(f->cx, 1000.0);
}

// The record is relative to the wall, so a pass renews its sig and leaves the rest. With the wall
// turned to +y, s = 1000 becomes cy = 1000, and the offset -120, negative on the body side,
// becomes cx = 120.
TEST_F(Hosted, ItemFollowsItsWall) {
  attach();
  w->x2 = 0;
  w->y2 = 4000;
  EXPECT_EQ(p.sync_attached(), 1);
  EXPECT_DOUBLE_EQ(f->cx, 120.0);
  EXPECT_DOUBLE_EQ(f->cy, 1000.0);
  EXPECT_DOUBLE_EQ(f->rot, 90.0);
  const Value& h = f->attrs["host"];
  EXPECT_EQ(h["s"], 1000.0);
  EXPECT_EQ(h["off"], -120.0);
  EXPECT_EQ(h["rot"], 0);
  EXPECT_EQ(h["sig"], Value({0.0, 0.0, 0.0, 4000.0, 0.0, 240.0}));
  EXPECT_EQ(p.sync_attached(), 0);
}

// The place is limited to the wall's length when the pose is worked out, not in the record. That
// still says 1000, which brings the item back.
TEST_F(Hosted, ShortenedWallPutsTheItemAtItsEndUntilItGrowsBack) {
  attach();
  w->x2 = 600;
  EXPECT_EQ(p.sync_attached(), 1);
  EXPECT_DOUBLE_EQ(f->cx, 600.0);
  w->x2 = 4000;
  EXPECT_EQ(p.sync_attached(), 1);
  EXPECT_DOUBLE_EQ(f->cx, 1000.0);
}

TEST_F(Hosted, ThicknessChangeKeepsTheOffsetFromTheReferenceLine) {
  attach();
  w->thick = 300.0;
  EXPECT_EQ(p.sync_attached(), 1);
  EXPECT_DOUBLE_EQ(f->cx, 1000.0);
  EXPECT_DOUBLE_EQ(f->cy, -120.0);
}

// The count covers re-posed items, so keeping and releasing both give 0. Calling attach() in each
// round restores the pose and the record that the round before may have removed.
TEST_F(Hosted, MovedByTheUserReleasesBeyondOneMillimetreOrDegree) {
  struct Case {
    double dx, drot;
    bool hosted;
  };
  for (const Case c : {Case{0.8, 0, true}, Case{1.0, 0, true}, Case{1.5, 0, false}, Case{0, 1.0, true},
                       Case{0, 2.0, false}}) {
    attach();
    f->cx = 1000.0 + c.dx;
    f->rot = c.drot;
    EXPECT_EQ(p.sync_attached(), 0);
    EXPECT_EQ(f->attrs.contains("host"), c.hosted) << c.dx << " " << c.drot;
    EXPECT_DOUBLE_EQ(f->cx, 1000.0 + c.dx);  // never moved back, never moved when released
  }
}

// The signature is weighed before the item's own position, so the drag to 2500 is undone instead
// of ending the link. The slight tilt of the wall shifts cx by about 0.3, hence the tolerance.
TEST_F(Hosted, ChangedWallWinsOverADrag) {
  attach();
  f->cx = 2500.0;
  w->y1 = 10;
  EXPECT_EQ(p.sync_attached(), 1);
  EXPECT_TRUE(f->attrs.contains("host"));
  EXPECT_NEAR(f->cx, 1000.0, 1.0);
}

TEST_F(Hosted, DeletedWallReleasesWithoutCounting) {
  attach();
  p.walls().clear();
  f->attrs["x"] = 1;
  EXPECT_EQ(p.sync_attached(), 0);
  EXPECT_EQ(keys_of(f->attrs), "x");
  EXPECT_DOUBLE_EQ(f->cx, 1000.0);
}

// One pass covers both storeys, yet a uid is matched within the item's own storey. The wall w1
// upstairs must not keep f hosted.
TEST_F(Hosted, WallsAreLookedUpOnTheItemsOwnStorey) {
  attach();
  p.add_floor();
  p.set_cur(1);
  add_wall(p, 0, 0, 4000, 0, "w1", 240.0);
  auto up = add_item(p, "sofa", 1000, -120);
  up->attrs = Value{{"host", f->attrs["host"]}};
  p.set_cur(0);
  p.walls().clear();
  EXPECT_EQ(p.sync_attached(), 0);
  EXPECT_FALSE(f->attrs.contains("host"));  // its wall is on another storey only
  EXPECT_TRUE(up->attrs.contains("host"));  // same signature, already in place
}

// The result is the wall's angle (along) or that angle plus 90 (across), modulo 360. What decides
// is the recorded rotation minus the wall's angle, modulo 360: 0, 45, 225 and 270 give along,
// while 90, 135, 180 and 224 give across. For the wall at 136 degrees, 0 - 136 is 224, so the item
// turns to 136 + 90 = 226.
TEST(HostPose, RotationPicksAlongOrAcrossTheWall) {
  struct Case {
    double x2, y2, rec_rot, want;
  };
  const double c135 = 4000 * std::cos(135 * std::numbers::pi / 180), s135 = 4000 * std::sin(135 * std::numbers::pi / 180);
  const double c136 = 4000 * std::cos(136 * std::numbers::pi / 180), s136 = 4000 * std::sin(136 * std::numbers::pi / 180);
  for (const Case c : {Case{4000, 0, 45, 0}, Case{4000, 0, 135, 90}, Case{4000, 0, 180, 90}, Case{4000, 0, 270, 0},
                       Case{0, -4000, 270, 270}, Case{0, -4000, 0, 0}, Case{c135, s135, 0, 135},
                       Case{c136, s136, 0, 226}}) {
    M::Wall w;
    w.x2 = c.x2;
    w.y2 = c.y2;
    const M::Pose pose = M::Project::_attached_pose(w, host(0, 0, c.rec_rot));
    EXPECT_NEAR(pose.rot, c.want, 1e-9) << c.x2 << "," << c.y2 << " rot " << c.rec_rot;
  }
}

TEST(HostPose, BadValuesOfARecordReadAsZero) {
  M::Wall w;
  w.x2 = 4000;
  const Value bad{{"wall", "w1"}, {"s", "abc"}, {"off", Value::array()}, {"rot", "nan"}};
  const M::Pose pose = M::Project::_attached_pose(w, bad);
  EXPECT_EQ(pose.cx, 0.0);
  EXPECT_EQ(pose.cy, 0.0);
  EXPECT_EQ(pose.rot, 0.0);
  // Numeric text is read as its number.
  EXPECT_EQ(M::Project::_attached_pose(w, Value{{"s", "1500"}}).cx, 1500.0);
}

TEST(HostPass, OneBadRecordDoesNotStopTheRest) {
  M::Project p;
  auto w = add_wall(p, 0, 0, 4000, 0, "w1");
  auto bad = add_item(p, "sofa", 3000, 3000);
  bad->attrs = Value{{"host", {{"wall", "w1"}, {"s", "abc"}, {"off", "?"}, {"rot", Value::object()}, {"sig", 5}}}};
  auto good = add_item(p, "sofa", 0, 0);
  good->attrs = Value{{"host", host(2000, 100, 0)}};
  // The bad values put the item at the wall's start. Both items now carry a fresh signature, so
  // the next pass counts nothing.
  EXPECT_EQ(p.sync_attached(), 2);  // neither had a usable signature
  EXPECT_DOUBLE_EQ(bad->cx, 0.0);
  EXPECT_DOUBLE_EQ(bad->cy, 0.0);
  EXPECT_EQ(bad->attrs["host"]["s"], "abc");  // the record itself is kept as it was
  EXPECT_DOUBLE_EQ(good->cx, 2000.0);
  EXPECT_DOUBLE_EQ(good->cy, 100.0);
  EXPECT_EQ(p.sync_attached(), 0);
}

TEST(HostPass, NonDictionaryHostIsIgnoredAndEmptyProjectsCountNothing) {
  M::Project p;
  EXPECT_EQ(p.sync_attached(), 0);
  add_wall(p, 0, 0, 4000, 0, "w1");
  auto f = add_item(p, "sofa", 10, 10);
  f->attrs = Value{{"host", "w1"}};
  EXPECT_EQ(p.sync_attached(), 0);
  EXPECT_EQ(f->attrs["host"], "w1");
  f->attrs = Value::array();  // not a dictionary at all
  EXPECT_EQ(p.sync_attached(), 0);
}

// The place along the wall is limited to 0 and the length, while the offset stays the distance
// square to the line: 4500 becomes 4000 with -300 kept. A wall of no length has angle 0 and
// ignores both numbers of the record.
TEST(HostGeometry, PositionsBeyondTheEndsAndOnDegenerateWalls) {
  M::Wall w;
  w.x2 = 4000;
  auto f = make_item("sofa", 4500, -300);
  auto [s, off] = M::Project::_wall_rel_of(*f, w);
  EXPECT_DOUBLE_EQ(s, 4000.0);
  EXPECT_DOUBLE_EQ(off, -300.0);
  f->cx = -200;
  std::tie(s, off) = M::Project::_wall_rel_of(*f, w);
  EXPECT_DOUBLE_EQ(s, 0.0);

  M::Wall dot;
  dot.x1 = dot.x2 = 50;
  dot.y1 = dot.y2 = 60;
  const M::Pose pose = M::Project::_attached_pose(dot, host(300, 80, 100));
  EXPECT_DOUBLE_EQ(pose.cx, 50.0);
  EXPECT_DOUBLE_EQ(pose.cy, 60.0);
  EXPECT_DOUBLE_EQ(pose.rot, 90.0);
}

// On an arc the nearest point is picked from samples at steps of length / 40, not interpolated, so
// the exact comparison below is intended. The samples come from point() even with the axis flag
// set.
TEST(HostGeometry, ArcWallsUseFortyOneSamples) {
  M::Wall w;
  w.x2 = 4000;
  w.arc = 800.0;
  const double L = w.length();
  auto f = make_item("sofa", 1234, 300);
  const double s = M::Project::_wall_rel_of(*f, w).first;
  const double k = s / (L / 40);
  EXPECT_NEAR(k, std::round(k), 1e-9);
  const auto q = M::Project::_nearest_on_wall(w, {1234, 300}, true);
  bool is_sample = false;
  for (int i = 0; i <= 40; ++i) {
    const auto pt = w.point(L * i / 40);
    if (pt.x == q.x && pt.y == q.y) is_sample = true;
  }
  EXPECT_TRUE(is_sample);
  // On a straight wall the axis flag measures on the centre line.
  M::Wall st;
  st.x2 = 4000;
  const auto a = M::Project::_nearest_on_wall(st, {1000, 500}, true);
  EXPECT_DOUBLE_EQ(a.y, -90.0);
  EXPECT_DOUBLE_EQ(M::Project::_nearest_on_wall(st, {1000, 500}).y, 0.0);
}

// The slanted wall and uneven numbers make rounding matter: after saving and loading, the item
// must still lie within the release limit of its recorded pose.
TEST(HostPass, SavedAndReopenedItemsStayHosted) {
  M::Project p;
  auto w = add_wall(p, 0, 0, 3000, 1234.5, "w1");
  auto f = add_item(p, "sofa", 1111.11, 222.22, 17.3);
  ASSERT_TRUE(p.attach_furn_to_wall(f, w));
  auto back = std::make_shared<M::FurnitureItem>(M::FurnitureItem::from_dict(f->to_dict()));
  p.furnitures() = {back};
  EXPECT_EQ(p.sync_attached(), 0);
  EXPECT_TRUE(back->attrs.contains("host"));
}

// A span entry takes the item out of host handling, even in the pass that drops the span because
// its supports are gone. Otherwise the record, which has no sig, would move the item to x = 1000.
TEST(HostPass, SpanningItemsLeaveTheirHostRecordAlone) {
  M::Project p;
  add_wall(p, 0, 0, 4000, 0, "w1");
  auto f = add_item(p, "beam", 10, 10);
  f->attrs = Value{{"host", host(1000, 0, 0)}, {"span", {{"k1", "p"}, {"u1", "gone"}, {"k2", "p"}, {"u2", "gone2"}}}};
  EXPECT_EQ(p.sync_attached(), 0);
  EXPECT_EQ(keys_of(f->attrs), "host");
  EXPECT_DOUBLE_EQ(f->cx, 10.0);  // neither re-posed from the host record nor moved by the span
}
