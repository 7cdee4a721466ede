// Gates and roads: colours at known places, the straight road's surfaces and
// the curved road's ring, whose width matches its road.

#include "models/records.h"
#include "render/symbols.h"
#include "sym1_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace R = orvu::render;
namespace M = orvu::models;
using orvu::Value;
using namespace sym_test;

namespace {

const QColor MAIN(150, 120, 90), ACC(40, 60, 140);

QImage draw(const Canvas& c, R::PlanSymbolPainter* fn, double w, double d, const M::FurnitureItem* item = nullptr) {
  return c.paint([&](QPainter& p) { fn(p, -w / 2, -d / 2, w / 2, d / 2, w, d, MAIN, ACC, Value::object(), item); });
}

M::FurnitureItem road(const char* key) {
  M::FurnitureItem f;
  f.key = key;
  return f;
}

}  // namespace

TEST(SymGates, PostsTrackLeavesAndSwings) {
  const Canvas c{800, 800, 0.2};
  const QImage img = draw(c, R::_plan_gate_double, 3000, 240);
  EXPECT_TRUE(same_rgb(c.at(img, -1300, 110), MAIN));                       // post, past the box's side
  EXPECT_TRUE(same_rgb(c.at(img, 0, 30), MAIN.darker(112)));                // track
  EXPECT_TRUE(same_rgb(c.at(img, -500, -180), MAIN.darker(130)));           // left leaf
  EXPECT_FALSE(same_rgb(c.at(img, 0, -180), MAIN.darker(130)));            // the leaves' meeting gap
  EXPECT_TRUE(c.has(img, -1065, -1199, ACC.darker(140), 2));                // swing arcs rise a leaf above the hinge
  EXPECT_TRUE(c.has(img, 1065, -1199, ACC.darker(140), 2));
  const double a = std::numbers::pi / 4;  // halfway along the left arc
  EXPECT_TRUE(c.has(img, -1065 + 1065 * std::cos(a), -134.4 - 1065 * std::sin(a), ACC.darker(140), 2));
  EXPECT_EQ(img, draw(c, R::_plan_gate_modern, 3000, 240));
  // The arched gate adds only its centre line.
  const QImage arch = draw(c, R::_plan_gate_arch, 3000, 240);
  EXPECT_TRUE(c.has(arch, -500, 0, ACC.darker(135)));
  EXPECT_FALSE(c.has(img, -500, 0, ACC.darker(135)));
  // A gate so long that its arc square leaves the int range still draws its posts.
  const Canvas far{200, 200, 1e-8};
  EXPECT_GT(ink(draw(far, R::_plan_gate_arch, 1e10, 240), far.bg.rgb()), 0);
}

TEST(SymRoads, StraightSurfaces) {
  const Canvas c{600, 600, 0.12};
  const M::FurnitureItem asphalt = road("road_asphalt");
  const QImage img = draw(c, R::_plan_road, 3000, 4000, &asphalt);
  EXPECT_TRUE(same_rgb(c.at(img, 300, -1000), QColor(84, 86, 90)));      // surface
  EXPECT_TRUE(same_rgb(c.at(img, 300, -1930), QColor(198, 196, 190)));   // curb, 150 wide
  EXPECT_TRUE(same_rgb(c.at(img, 300, -1660), QColor(238, 236, 228)));   // side lane line
  EXPECT_TRUE(same_rgb(c.at(img, 0, 0), QColor(238, 236, 228)));         // centre dash
  EXPECT_TRUE(same_rgb(c.at(img, 1000, 0), QColor(84, 86, 90)));         // past the one dash
  EXPECT_TRUE(c.has(img, 300, -1850, QColor(150, 148, 142)));            // curb outline
  EXPECT_TRUE(c.has(img, 300, -2000, QColor(84, 86, 90).darker(126)));   // side edge
  // No item (a catalogue icon): plain cement with joints every 4000.
  const Canvas wide{1300, 300, 0.12};
  const QImage icon = draw(wide, R::_plan_road, 10000, 2000);
  const QColor cement(154, 151, 142);
  EXPECT_TRUE(same_rgb(wide.at(icon, 1000, 0), cement));
  EXPECT_FALSE(same_rgb(wide.at(icon, 0, 0), cement));  // the joint at the middle
  EXPECT_TRUE(same_rgb(wide.at(icon, 0, -950), cement));  // joints stop 0.06 d short of the sides
  const M::FurnitureItem deck = road("gen_road_deck");
  const QImage planks = draw(wide, R::_plan_road, 3000, 2000, &deck);
  EXPECT_TRUE(same_rgb(wide.at(planks, -1500 + 3000.0 / 21 / 2, 0), QColor(168, 130, 86)));
  EXPECT_FALSE(same_rgb(wide.at(planks, -1500 + 3000.0 / 21, 0), QColor(168, 130, 86)));
}

TEST(SymRoads, CurvedRingMeetsAStraightRoadOfItsWidth) {
  const Canvas c{700, 700, 0.06};
  const M::FurnitureItem asphalt = road("road_curve_asphalt");
  const QImage img = draw(c, R::_plan_road_curve, 10000, 10000, &asphalt);
  // Centre (-5000, 5000); the ring runs from radius 6000 to 10000.
  auto pt = [](double r, double deg) {
    const double a = deg * std::numbers::pi / 180;
    return QPointF(-5000 + r * std::cos(a), 5000 - r * std::sin(a));
  };
  auto at = [&](const QImage& im, double r, double deg) { return c.at(im, pt(r, deg).x(), pt(r, deg).y()); };
  const QColor asph(84, 86, 90), curb(198, 196, 190), cement(154, 151, 142);
  EXPECT_TRUE(same_rgb(at(img, 8000, 50), asph, 12));   // surface between two centre dashes
  EXPECT_TRUE(same_rgb(at(img, 6075, 50), curb, 12));   // inner curb
  EXPECT_TRUE(same_rgb(at(img, 9925, 50), curb, 12));   // outer curb
  EXPECT_TRUE(same_rgb(at(img, 5500, 45), c.bg));       // inside the ring: nothing
  EXPECT_TRUE(c.has(img, pt(8000, 45).x(), pt(8000, 45).y(), QColor(238, 236, 228), 1, 60));  // a centre dash
  // Its ends are as wide as the straight road of the catalogue's width (w / 2.5).
  EXPECT_TRUE(same_rgb(c.at(img, 1000 + 300, 4800), asph, 12));
  EXPECT_TRUE(same_rgb(c.at(img, 1000 - 300, 4800), c.bg));
  // Without an item: cement, with radial joints at 30 and 60 degrees and none between.
  const QImage icon = draw(c, R::_plan_road_curve, 10000, 10000);
  EXPECT_TRUE(same_rgb(at(icon, 8000, 45), cement, 12));
  const QPoint j = c.px(pt(8000, 30).x(), pt(8000, 30).y());
  EXPECT_GT(ink(icon, QRect(j.x() - 1, j.y() - 1, 3, 3), cement.rgb()), 0);
  const QPoint none = c.px(pt(8000, 45).x(), pt(8000, 45).y());
  EXPECT_EQ(ink(icon, QRect(none.x() - 1, none.y() - 1, 3, 3), cement.rgb()), 0);
}
