/*
 * Checks members that span two supports, each a pillar or a wall. attach_furn_span poses the item
 * between them, sets its length and automatic height, and stores the supports with their
 * signatures under the span key. sync_attached later looks the supports up by kind and uid: a
 * changed signature re-poses the member, while a missing support or a member moved by hand ends
 * the link. auto_beam_h and _sup_lookup are also called directly.
 */
#include "models/project.h"
#include "struct_fixture.h"

#include <gtest/gtest.h>

namespace M = orvu::models;
using orvu::Value;
using namespace struct_test;

namespace {

// Pillar a is added first and so is the first item in the list, which the test that erases a
// support relies on. The beam starts off the line with a rotation of 30, so that posing it has a
// visible effect.
struct Span : ::testing::Test {
  M::Project p;
  std::shared_ptr<M::FurnitureItem> a = add_item(p, "pillar", 0, 0, 0, "p1");
  std::shared_ptr<M::FurnitureItem> b = add_item(p, "pillar", 4000, 0, 0, "p2");
  std::shared_ptr<M::FurnitureItem> beam = add_item(p, "beam", 1500, 700, 30, "b1");

  M::Support sa() const { return M::Support::of(a); }
  M::Support sb() const { return M::Support::of(b); }
  void attach() { ASSERT_TRUE(p.attach_furn_span(beam, sa(), sb())); }
};

}  // namespace

// A span replaces a host record and leaves other keys alone. The length runs from centre to
// centre, 4000, and the height from 4000 / 12 = 333 to the nearest 50. A pillar's signature holds
// x, y, width, depth and rotation.
TEST_F(Span, AttachBetweenTwoPillars) {
  beam->attrs = Value{{"host", {{"wall", "w9"}}}, {"a", 1}};
  attach();
  EXPECT_DOUBLE_EQ(beam->cx, 2000.0);
  EXPECT_DOUBLE_EQ(beam->cy, 0.0);
  EXPECT_DOUBLE_EQ(beam->rot, 0.0);
  EXPECT_DOUBLE_EQ(*beam->w, 4000.0);
  EXPECT_DOUBLE_EQ(*beam->h, 350.0);
  EXPECT_EQ(keys_of(beam->attrs), "a span auto_h");
  EXPECT_EQ(beam->attrs["auto_h"], 350.0);
  const Value& sp = beam->attrs["span"];
  EXPECT_EQ(keys_of(sp), "k1 u1 k2 u2 inset1 inset2 sig1 sig2");
  EXPECT_EQ(sp["k1"], "p");
  EXPECT_EQ(sp["u2"], "p2");
  EXPECT_EQ(sp["inset1"], 0.0);
  EXPECT_EQ(sp["sig2"], Value({4000.0, 0.0, 240.0, 240.0, 0.0}));
  EXPECT_EQ(p.sync_attached(), 0);
  EXPECT_TRUE(beam->attrs.contains("span"));
}

TEST_F(Span, DirectionFollowsTheSupportOrder) {
  ASSERT_TRUE(p.attach_furn_span(beam, sb(), sa()));
  EXPECT_DOUBLE_EQ(beam->rot, 180.0);
  b->cx = 0;
  b->cy = 3000;
  attach();
  EXPECT_DOUBLE_EQ(beam->rot, 90.0);
  EXPECT_DOUBLE_EQ(beam->cy, 1500.0);
}

// A positive inset carries the member past its support: 4000 + 100 + 100 = 4200 with the centre
// unmoved. Insets of 0 and 200 shift the centre by half their difference.
TEST_F(Span, Insets) {
  ASSERT_TRUE(p.attach_furn_span(beam, sa(), sb(), 100.0));
  EXPECT_DOUBLE_EQ(*beam->w, 4200.0);
  EXPECT_DOUBLE_EQ(beam->cx, 2000.0);
  EXPECT_EQ(beam->attrs["span"]["inset2"], 100.0);
  EXPECT_DOUBLE_EQ(*beam->h, 350.0);  // from the span between the supports, not the length
  const auto pose = M::Project::_span_pose(sa(), sb(), 0.0, 200.0);
  ASSERT_TRUE(pose);
  EXPECT_DOUBLE_EQ(pose->length, 4200.0);
  EXPECT_DOUBLE_EQ(pose->cx, 2100.0);
}

// A refusal must come before anything is written: the item, with its old host record, stays equal
// to the copy. Supports 0.6 apart count as one place, and insets of -2000 leave 4000 - 4000 = 0.
TEST_F(Span, RefusedWithoutTwoDistinctSupports) {
  beam->attrs = Value{{"host", {{"wall", "w9"}}}};
  const M::FurnitureItem before = *beam;
  EXPECT_FALSE(p.attach_furn_span(beam, sa(), sa()));
  EXPECT_FALSE(p.attach_furn_span(beam, sa(), std::nullopt));
  EXPECT_FALSE(p.attach_furn_span(nullptr, sa(), sb()));
  b->cx = 0.6;
  EXPECT_FALSE(p.attach_furn_span(beam, sa(), sb()));
  // Insets that leave no length would make a member of zero or negative width.
  b->cx = 4000;
  EXPECT_FALSE(p.attach_furn_span(beam, sa(), sb(), -2000.0));
  EXPECT_FALSE(p.attach_furn_span(beam, sa(), sb(), -2500.0));
  EXPECT_EQ(*beam, before);
}

// The span starts at the wall's centre line, so it is 4000 - 90 = 3910 long. At a thickness of 240
// the line moves to x = 120 and the length to 3880.
TEST_F(Span, WallSupportsCountOnTheirCentreLine) {
  auto w = add_wall(p, 0, 0, 0, 4000, "w1");  // body towards +x: centre line x = 90
  b->cy = 2000;
  ASSERT_TRUE(p.attach_furn_span(beam, M::Support::of(w), sb()));
  EXPECT_EQ(beam->attrs["span"]["k1"], "w");
  EXPECT_DOUBLE_EQ(beam->cx, 2045.0);
  EXPECT_DOUBLE_EQ(beam->cy, 2000.0);
  EXPECT_DOUBLE_EQ(*beam->w, 3910.0);
  w->thick = 240.0;
  EXPECT_EQ(p.sync_attached(), 1);
  EXPECT_DOUBLE_EQ(beam->cx, 2060.0);
  EXPECT_DOUBLE_EQ(*beam->w, 3880.0);
}

// The height counts as automatic while it matches auto_h. After 500 is set by hand, auto_h staying
// at 400 is the telling check, since 6000 / 12 would give 500 as well.
TEST_F(Span, MovedSupportReposesAndRecomputesAnAutomaticHeight) {
  attach();
  b->cx = 4800;
  EXPECT_EQ(p.sync_attached(), 1);
  EXPECT_DOUBLE_EQ(beam->cx, 2400.0);
  EXPECT_DOUBLE_EQ(*beam->w, 4800.0);
  EXPECT_DOUBLE_EQ(*beam->h, 400.0);
  EXPECT_EQ(beam->attrs["auto_h"], 400.0);
  EXPECT_EQ(beam->attrs["span"]["sig2"], Value({4800.0, 0.0, 240.0, 240.0, 0.0}));
  beam->h = M::Num(500.0);  // set by hand: kept from now on
  b->cx = 6000;
  EXPECT_EQ(p.sync_attached(), 1);
  EXPECT_DOUBLE_EQ(*beam->h, 500.0);
  EXPECT_EQ(beam->attrs["auto_h"], 400.0);
}

// The rotation is part of the signature, so a turn counts although the pose is the same. The place
// is compared at one decimal, where 4000.04 is still 4000.0.
TEST_F(Span, SignatureDecidesWhetherASupportMoved) {
  attach();
  b->rot = 45;  // turned in place: same pose, but re-posed
  EXPECT_EQ(p.sync_attached(), 1);
  b->cx = 4000.04;  // below the signature's resolution
  EXPECT_EQ(p.sync_attached(), 0);
  EXPECT_DOUBLE_EQ(beam->cx, 2000.0);
  EXPECT_TRUE(beam->attrs.contains("span"));
}

TEST_F(Span, LinkEndsWhenASupportIsGone) {
  attach();
  p.furnitures().erase(p.furnitures().begin());
  EXPECT_EQ(p.sync_attached(), 0);
  EXPECT_EQ(keys_of(beam->attrs), "auto_h");
  EXPECT_DOUBLE_EQ(beam->cx, 2000.0);
  EXPECT_DOUBLE_EQ(*beam->w, 4000.0);
}

// The limits are 1 for place and rotation and 2 for length, all inclusive. Rotation is compared
// around the circle: 359.2 is 0.8 from 0, and 358.9 is 1.1. A member without a length is released
// as well.
TEST_F(Span, ItemMovedOffItsPoseIsReleased) {
  struct Case {
    double dx, rot, dw;
    bool linked;
  };
  for (const Case c : {Case{1.0, 0, 0, true}, Case{1.01, 0, 0, false}, Case{0, 359.2, 0, true},
                       Case{0, 358.9, 0, false}, Case{0, 0, 2.0, true}, Case{0, 0, 2.5, false}}) {
    attach();
    beam->cx = 2000.0 + c.dx;
    beam->rot = c.rot;
    beam->w = M::Num(4000.0 + c.dw);
    EXPECT_EQ(p.sync_attached(), 0);
    EXPECT_EQ(beam->attrs.contains("span"), c.linked) << c.dx << " " << c.rot << " " << c.dw;
  }
  attach();
  beam->w.reset();
  p.sync_attached();
  EXPECT_FALSE(beam->attrs.contains("span"));
}

// Records with w1 and w2 name two walls and share one inset for both ends: 4910 - 90 + 2 * 50 =
// 4920. A pass adds the signatures but keeps the old keys. Kind codes are read without regard to
// case.
TEST_F(Span, OlderRecordsAndKindCodes) {
  auto w1 = add_wall(p, 0, 0, 0, 4000, "w1");
  auto w2 = add_wall(p, 5000, 4000, 5000, 0, "w2");  // body towards -x: centre line x = 4910
  beam->attrs = Value{{"span", {{"w1", "w1"}, {"w2", "w2"}, {"inset", 50}}}};
  EXPECT_EQ(p.sync_attached(), 1);
  const Value& sp = beam->attrs["span"];
  EXPECT_EQ(keys_of(sp), "w1 w2 inset sig1 sig2");
  EXPECT_DOUBLE_EQ(*beam->w, 4820.0 + 100.0);
  EXPECT_EQ(p.sync_attached(), 0);

  beam->attrs = Value{{"span", {{"k1", "P"}, {"u1", "p1"}, {"k2", "p"}, {"u2", "p2"}}}};
  EXPECT_EQ(p.sync_attached(), 1);
  EXPECT_DOUBLE_EQ(beam->cx, 2000.0);
  EXPECT_DOUBLE_EQ(*beam->w, 4000.0);
}

// An inset of -2500 at both ends would leave 4000 - 5000, below zero.
TEST_F(Span, BadInsetsReadAsZeroAndNeverGiveANonPositiveWidth) {
  beam->attrs = Value{{"span", {{"k1", "p"}, {"u1", "p1"}, {"k2", "p"}, {"u2", "p2"}, {"inset", "x"},
                                {"inset1", "abc"}, {"inset2", Value::array()}}}};
  EXPECT_EQ(p.sync_attached(), 1);
  EXPECT_DOUBLE_EQ(*beam->w, 4000.0);
  // Insets that swallow the span end the link; the item stays as it was.
  beam->attrs = Value{{"span", {{"k1", "p"}, {"u1", "p1"}, {"k2", "p"}, {"u2", "p2"}, {"inset", -2500}}}};
  EXPECT_EQ(p.sync_attached(), 0);
  EXPECT_FALSE(beam->attrs.contains("span"));
  EXPECT_DOUBLE_EQ(*beam->w, 4000.0);
}

// Only beams get a height, limited to 200 and 800. A cantilever uses span / 6, so 1500 gives 250,
// and otherwise it is span / 12. An existing height is replaced when it lies within 1 of auto_h;
// if auto_h is no number, the height counts as set by hand and nothing is returned.
TEST(AutoBeamH, FollowsTheSpanUnlessSetByHand) {
  auto sofa = make_item("sofa", 0, 0);
  EXPECT_FALSE(M::Project::auto_beam_h(*sofa, 4000));
  EXPECT_FALSE(sofa->h);
  EXPECT_TRUE(sofa->attrs.empty());
  struct Case {
    double span;
    bool cantilever;
    double h;
  };
  for (const Case c : {Case{20000, false, 800}, Case{0, false, 200}, Case{1500, true, 250}, Case{3900, false, 300}}) {
    auto b = make_item("beam", 0, 0);
    EXPECT_EQ(M::Project::auto_beam_h(*b, c.span, c.cantilever), c.h);
    EXPECT_DOUBLE_EQ(*b->h, c.h);
    EXPECT_EQ(b->attrs["auto_h"], c.h);
  }
  auto b = make_item("beam", 0, 0);
  b->h = M::Num(350.5);
  b->attrs = Value{{"auto_h", 350.0}};
  EXPECT_EQ(M::Project::auto_beam_h(*b, 20000), 800.0);  // within 1 mm of the last automatic height
  b->attrs["auto_h"] = "abc";
  EXPECT_FALSE(M::Project::auto_beam_h(*b, 4000));
  EXPECT_DOUBLE_EQ(*b->h, 800.0);
}

// Wall and pillar share the uid x1, so the kind alone decides which is found. A null kind means a
// wall, and an empty, null or unknown uid finds nothing.
TEST(SupportLookup, ByKindAndUidOnAStorey) {
  M::Project p;
  auto w = add_wall(p, 0, 0, 100, 0, "x1");
  auto f = add_item(p, "pillar", 0, 0, 0, "x1");
  EXPECT_EQ(p._sup_lookup(Value("w"), Value("x1"))->wall, w);
  EXPECT_EQ(p._sup_lookup(Value(), Value("x1"))->wall, w);
  EXPECT_EQ(p._sup_lookup(Value("P"), Value("x1"))->item, f);
  EXPECT_FALSE(p._sup_lookup(Value("p"), Value("")));
  EXPECT_FALSE(p._sup_lookup(Value("p"), Value()));
  EXPECT_FALSE(p._sup_lookup(Value("w"), Value("nope")));
  EXPECT_TRUE(M::Project::_sup_is_pillar(M::Support::of(f)));
  EXPECT_FALSE(M::Project::_sup_is_pillar(M::Support::of(w)));
  EXPECT_EQ(M::Project::_sup_sig(M::Support::of(w)), M::Sig({0, 0, 100, 0, 0, 180}));
}
