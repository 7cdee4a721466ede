/*
 * Checks the planting holes: recognising their keys, reading border, rotation and size, building
 * the outer and inner outlines, and finding the hole at a point. The border separates the outer
 * outline from the inner one, which bounds the soil. hole_at relies on both outlines, so an error
 * in size or border also shows up as a wrong hit. Unknown keys fall back to a default shape or
 * record.
 */
#include "data/holes.h"
#include "data/model_library.h"
#include "data/plants.h"

#include "base/errors.h"
#include "geom/polygon.h"
#include "lookup_fakes.h"

#include <gtest/gtest.h>

namespace D = orvu::data;
namespace G = orvu::geom;
using lookup_test::item;
using lookup_test::Item;
using lookup_test::Project;
using orvu::Value;

namespace {

struct Box {
  double x0, y0, x1, y1;
};

// Returns the axis-aligned extent of a ring. The box starts inverted, with its minimum above its
// maximum, so the first point replaces the four limits; an empty ring would return that inverted
// box.
Box bounds(const G::Ring& r) {
  Box b{1e300, 1e300, -1e300, -1e300};
  for (const auto& p : r) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

}  // namespace

// Being a hole and having a shape are separate questions: pillar and floor_hole are no holes, yet
// their shape reads as circle, so callers must test is_hole first.
TEST(LookupHoles, KindsAndShapes) {
  for (const char* k : {"hole_circle", "hole_triangle", "hole_hexagon", "hole_square", "hole_rect"})
    EXPECT_TRUE(D::is_hole(k)) << k;
  for (const char* k : {"floor_hole", "niche", "pillar", "lib_gen_door_single", ""}) EXPECT_FALSE(D::is_hole(k)) << k;
  EXPECT_EQ(D::hole_shape_of("hole_rect"), "rect");
  EXPECT_EQ(D::hole_shape_of("pillar"), "circle");
  EXPECT_EQ(D::hole_shape_of("nope"), "circle");
  EXPECT_EQ(D::hole_shape_kind(Value()), "circle");
  EXPECT_EQ(D::hole_shape_kind(""), "circle");
  EXPECT_EQ(D::hole_shape_kind("floor_hole"), "circle");
  EXPECT_EQ(D::hole_shape_kind("hole_square"), "square");
  for (const char* k : {"hole_triangle", "hole_hexagon", "hole_square"}) EXPECT_TRUE(D::hole_one_axis(k)) << k;
  for (const char* k : {"hole_circle", "hole_rect", "nope"}) EXPECT_FALSE(D::hole_one_axis(k)) << k;
}

// Zero, negative, null and empty borders become 80, and numeric text is read. There is no upper
// limit here: 700 is returned as it stands, although hole_circle is only 600 wide. Other text
// throws.
TEST(LookupHoles, BorderAndRotation) {
  const std::pair<Value, double> cases[] = {{0, 80.0},       {-30, 80.0},    {Value(), 80.0},
                                            {"120", 120.0},  {700, 700.0},   {"", 80.0}};
  for (const auto& [b, want] : cases) EXPECT_DOUBLE_EQ(D::hole_border(*item("hole_circle", 0, 0, Value{{"border", b}})), want) << b.dump();
  EXPECT_DOUBLE_EQ(D::hole_border(Value{{"key", "hole_circle"}}), 80.0);  // no attrs
  EXPECT_THROW(D::hole_border(*item("hole_circle", 0, 0, Value{{"border", "wide"}})), orvu::ValueError);
  Item it = *item("hole_rect");
  EXPECT_DOUBLE_EQ(D::hole_rot(it), 0.0);
  it.rot = 30.0;
  EXPECT_DOUBLE_EQ(D::hole_rot(it), 30.0);
  EXPECT_DOUBLE_EQ(D::hole_rot(Value{{"rot", "15"}}), 15.0);
}

// Width and depth are taken separately, each from the item if set and otherwise from the
// catalogue's 900 x 600. A depth of 0 counts as set and is kept.
TEST(LookupHoles, DimsComeFromItemElseCatalogue) {
  Item it = *item("hole_rect");
  EXPECT_EQ(D::_furn_dims(it), (std::pair<double, double>{900.0, 600.0}));
  it.w = 1200.0;
  EXPECT_EQ(D::_furn_dims(it), (std::pair<double, double>{1200.0, 600.0}));
  it.d = 0.0;
  EXPECT_EQ(D::_furn_dims(it), (std::pair<double, double>{1200.0, 0.0}));
}

// The border is taken off on both sides: 600 - 2 * 80 = 440 for the circle. Sizes are compared
// with a small tolerance because the points are computed in floating point.
TEST(LookupHoles, OutlinesAboutTheItemCentre) {
  const Item circle = *item("hole_circle", 1000.0, 2000.0);
  const Box o = bounds(D::hole_outer(circle)), in = bounds(D::hole_inner(circle));
  EXPECT_NEAR(o.x1 - o.x0, 600.0, 1e-6);
  EXPECT_NEAR(o.y1 - o.y0, 600.0, 1e-6);
  EXPECT_NEAR(in.x1 - in.x0, 440.0, 1e-6);
  EXPECT_NEAR(in.y1 - in.y0, 440.0, 1e-6);
  EXPECT_NEAR((in.x0 + in.x1) / 2, 1000.0, 1e-6);
  EXPECT_NEAR((o.y0 + o.y1) / 2, 2000.0, 1e-6);

  Item rect = *item("hole_rect", 0.0, 0.0, Value{{"border", 100}});
  rect.w = 1200.0;
  rect.d = 800.0;
  rect.rot = 90.0;
  const Box r = bounds(D::hole_inner(rect));
  EXPECT_NEAR(r.x1 - r.x0, 600.0, 1e-6);  // 1000 x 600, turned a quarter
  EXPECT_NEAR(r.y1 - r.y0, 1000.0, 1e-6);
  // Sizes passed in replace the item's own 1200 x 800 but are still rotated, so the given width of
  // 2000 appears along y.
  const Box given = bounds(D::hole_outer(rect, 2000.0, 500.0));
  EXPECT_NEAR(given.y1 - given.y0, 2000.0, 1e-6);

  // A border of 300 on both sides uses up the full 600, and the inner outline is then kept at 1
  // wide so that it does not collapse.
  Item square = *item("hole_square", 0.0, 0.0, Value{{"border", 300}});
  square.w = 600.0;
  const Box s = bounds(D::hole_inner(square));
  EXPECT_NEAR(s.x1 - s.x0, 1.0, 1e-6);
}

// The circle has an outer radius of 300 and an inner radius of 220. A point at 100 is in the soil
// and gives true; one at 250 is on the rim and gives the hole with false. The sofa at the same
// centre is ignored.
TEST(LookupHoles, HoleAtPrefersSoilThenNearestCentre) {
  Project p;
  EXPECT_EQ(D::hole_at(p, 0.0, 0.0), (std::pair<lookup_test::ItemPtr, bool>{nullptr, false}));
  p.items = {item("sofa", 0.0, 0.0), item("hole_circle", 0.0, 0.0)};
  const auto hole = p.items[1];
  EXPECT_EQ(D::hole_at(p, 100.0, 0.0), std::make_pair(hole, true));
  EXPECT_EQ(D::hole_at(p, 0.0, 250.0), std::make_pair(hole, false));  // on the rim
  EXPECT_EQ(D::hole_at(p, 400.0, 0.0).first, nullptr);
  // The point lies 100 outside the rim and is missed by default; the last argument widens the
  // reach, and such a hit reports false for soil.
  EXPECT_EQ(D::hole_at(p, 400.0, 0.0, 400.0), std::make_pair(hole, false));
  EXPECT_EQ(D::plant_holes(p), std::vector<lookup_test::ItemPtr>{hole});
}

TEST(LookupHoles, HoleAtTieBreaksAndSkipsBrokenHoles) {
  Project p;
  const Value border{{"border", 150}};
  // A border of 150 leaves a soil radius of 150, so the origin, 200 from both centres, is on both
  // rims and in neither soil.
  p.items = {item("hole_circle", -200.0, 0.0, border), item("hole_circle", 200.0, 0.0, border)};
  EXPECT_EQ(D::hole_at(p, 0.0, 0.0), std::make_pair(p.items[1], false));  // equal distance: the later one
  // A hole holding the point wins over an earlier, nearer-centred one...
  p.items = {item("hole_circle", 0.0, 0.0, Value{{"border", 290}}), item("hole_rect", 300.0, 0.0)};
  EXPECT_EQ(D::hole_at(p, 50.0, 0.0), std::make_pair(p.items[1], true));
  // ...and the first such hole in list order wins over a later one with a nearer centre.
  p.items = {item("hole_rect", 300.0, 0.0), item("hole_circle", 0.0, 0.0)};
  EXPECT_EQ(D::hole_at(p, 50.0, 0.0), std::make_pair(p.items[0], true));
  // Unreadable numbers leave the hole out; the others are still found.
  p.items = {item("hole_circle", 0.0, 0.0, Value{{"border", "abc"}}), item("hole_square", 1000.0, 0.0)};
  EXPECT_EQ(D::hole_at(p, 0.0, 0.0).first, nullptr);
  EXPECT_EQ(D::hole_at(p, 1000.0, 0.0), std::make_pair(p.items[1], true));
}

TEST(LookupHoles, Labels) {
  EXPECT_EQ(D::hole_label(*item("hole_hexagon")), "六边形地孔");
  EXPECT_EQ(D::hole_label(Value{{"key", "hole_rect"}}), "长方形地孔");
}

// An unknown key still yields a usable label and a 600 x 600 size, so neither call throws.
TEST(LookupHoles, LabelOfUnknownKeyIsTheDefaultRecordsName) {
  EXPECT_EQ(D::hole_label(*item("no_such_part")), "未知模型");
  EXPECT_EQ(D::_furn_dims(*item("no_such_part")), (std::pair<double, double>{600.0, 600.0}));
}
