// The symbol dispatch: which table row draws a record, the rounded box around
// ordinary kinds, and the fallback when a model's symbol fails.

#include "models/records.h"
#include "paint_helpers.h"
#include "render/symbol_tables.h"
#include "render/symbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace R = orvu::render;
namespace M = orvu::models;
using orvu::Value;
using namespace paint_test;

namespace {

// A 400 x 200 mm record drawn at 1 px/mm about the middle of a 500 x 300 image.
QImage detail(const Value& fi, const R::KeyTable<R::BoundPainter>& symbols = R::_PLAN_SYMBOL()) {
  QImage img = blank(500, 300);
  QPainter p(&img);
  p.translate(250, 150);
  R::_top_detail(p, fi, 400, 200, nullptr, symbols);
  p.end();
  return img;
}

Value record(Value extra) {
  Value fi{{"color", "#D03020"}, {"accent", "#2040C0"}};
  for (const auto& [k, v] : extra.items()) fi[k] = v;
  return fi;
}

void fill_green(QPainter& p, double x0, double y0, double x1, double y1, double, double, const QColor&,
                const QColor&, const Value&, const M::FurnitureItem*) {
  p.fillRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)), QColor(0, 200, 0));
}

void fails(QPainter&, double, double, double, double, double, double, const QColor&, const QColor&, const Value&,
           const M::FurnitureItem*) {
  throw std::runtime_error("no symbol");
}

}  // namespace

TEST(SymbolDispatch, OrdinaryKindsGetTheFilledBoxAndOutline) {
  const QColor main(0xD0, 0x30, 0x20);
  // No kind reads "cabinet": no painter of its own, just the box.
  const QImage cab = detail(record(Value::object()));
  EXPECT_TRUE(near(cab.pixel(250, 150), main));
  EXPECT_TRUE(near(cab.pixel(100, 150), main));
  EXPECT_TRUE(QRect(49, 49, 402, 202).contains(ink_bounds(cab)));
  // A slab board: the box, then its marks over it.
  const QImage slab = detail(record({{"kind", "slab_pc"}}));
  EXPECT_TRUE(near(slab.pixel(250, 150), main));
  EXPECT_NE(slab, cab);
  // Kinds that draw their whole body get no box under them (between the
  // railing's band and its rail line, inside the box).
  const QImage rail = detail(record({{"kind", "rail_wood"}}));
  EXPECT_EQ(rail.pixel(250, 75), qRgb(255, 255, 255));
  EXPECT_GT(ink(rail), 0);
}

TEST(SymbolDispatch, ModelsByPlanKeyAndTheirFallback) {
  R::KeyTable<R::BoundPainter> symbols;
  const R::SymbolPainter green{"green", fill_green};
  const R::SymbolPainter boom{"boom", fails};
  symbols.put("green", R::_bind(green, Value::object()));
  symbols.put("boom", R::_bind(boom, Value::object()));

  const QImage plain = detail(record({{"kind", "model"}, {"plan", ""}}), symbols);
  EXPECT_GT(ink(plain), 0);
  EXPECT_EQ(plain.pixel(250, 150), qRgb(255, 255, 255));  // the plain model box has no fill
  EXPECT_EQ(detail(record({{"kind", "model"}}), symbols), plain);
  EXPECT_EQ(detail(record({{"kind", "model"}, {"plan", "no_such_plan"}}), symbols), plain);
  // A symbol that raises is dropped and the model drawn as if it had none.
  EXPECT_EQ(detail(record({{"kind", "model"}, {"plan", "boom"}}), symbols), plain);
  // A symbol that draws is all there is: no box around it.
  const QImage drawn = detail(record({{"kind", "model"}, {"plan", "green"}}), symbols);
  EXPECT_TRUE(near(drawn.pixel(250, 150), QColor(0, 200, 0)));
  EXPECT_EQ(ink_bounds(drawn), QRect(50, 50, 400, 200));
}

TEST(SymbolDispatch, LampCategoriesDrawTheirLampSymbol) {
  const QColor main(0xD0, 0x30, 0x20), glow(0xFF, 0xE7, 0xBE);
  const QImage round = detail(record({{"kind", "round"}, {"cat", "吸顶灯"}}));
  const QImage strip = detail(record({{"kind", "strip"}, {"cat", "灯带"}}));
  // A round lamp is a disc of half its smaller side with the glow inside;
  // a strip lamp fills its box, its lit face inset 0.16 of the smaller side.
  EXPECT_EQ(round.pixel(140, 150), qRgb(255, 255, 255));
  EXPECT_TRUE(near(round.pixel(170, 150), main));
  EXPECT_TRUE(near(round.pixel(250, 150), glow));
  EXPECT_TRUE(near(strip.pixel(55, 150), main));
  EXPECT_TRUE(near(strip.pixel(90, 150), glow));
  // No base box and no box outline around a lamp.
  EXPECT_EQ(round.pixel(52, 52), qRgb(255, 255, 255));
}

TEST(SymbolDispatch, ModelsGetTheGlowOnlyWithoutAPlanSymbol) {
  R::KeyTable<R::BoundPainter> symbols;
  const R::SymbolPainter green{"green", fill_green};
  symbols.put("green", R::_bind(green, Value::object()));
  const Value lamp_model = record({{"kind", "model"}, {"cat", "吊灯"}, {"glow", "#0000FF"}});
  const QImage boxed = detail(lamp_model, symbols);
  EXPECT_LT(qRed(boxed.pixel(250, 150)), 200);  // the blue glow over the fallback box
  Value drawn_lamp = lamp_model;
  drawn_lamp["plan"] = "green";
  EXPECT_TRUE(near(detail(drawn_lamp, symbols).pixel(250, 150), QColor(0, 200, 0)));
}

TEST(SymbolDispatch, DoorOutlineKeepsTheLeafVisible) {
  // The door painter leaves its knob brush set; the box outline must not fill with it.
  const QImage door = detail(record({{"kind", "door"}}));
  EXPECT_TRUE(near(door.pixel(250, 150), QColor(0xD0, 0x30, 0x20)));
  EXPECT_TRUE(near(door.pixel(50 + 18, 50 + 18), QColor(0x20, 0x40, 0xC0)));  // the knob
}

namespace {

QImage paint_item(const M::FurnitureItem& f) {
  return paint_plan_image(400, 400, 0.1, 0, 0, [&](QPainter& p) { R::_paint_furniture(p, f); });
}

M::FurnitureItem item_at(const std::string& key, double cx, double cy) {
  M::FurnitureItem f;
  f.key = key;
  f.cx = cx;
  f.cy = cy;
  return f;
}

// The shadow's grey (alpha 34 over white) at pixel (x, y).
bool shadow_at(const QImage& img, int x, int y) { return near(img.pixel(x, y), QColor(221, 221, 221), 4); }

}  // namespace

TEST(SymbolDispatch, PlacedItemsAtTheirPlaceAndUndrawableOnesLeftOut) {
  M::FurnitureItem f = item_at("no_such_key", 2000.0, 2000.0);  // the default record: 600 x 600
  const QImage img = paint_item(f);
  const QRect b = ink_bounds(img);
  // The box about (200, 200) px, its shadow 0.5 px right and 0.7 px down.
  EXPECT_NEAR(b.left(), 170, 1);
  EXPECT_NEAR(b.top(), 170, 1);
  EXPECT_NEAR(b.right(), 230, 2);
  EXPECT_NEAR(b.bottom(), 230, 2);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  M::FurnitureItem bad = f;
  bad.cx = nan;
  EXPECT_EQ(ink(paint_item(bad)), 0);
  bad = f;
  bad.w = M::Num(nan);
  EXPECT_EQ(ink(paint_item(bad)), 0);
  bad = f;
  bad.rot = nan;
  EXPECT_EQ(ink(paint_item(bad)), 0);
  bad = f;
  bad.w = M::Num(-1e300);
  EXPECT_NO_THROW(paint_item(bad));
}

TEST(SymbolDispatch, ShadowsTurnWithTheItemAndFollowItsShape) {
  // A 240 mm square pillar at 1 px/mm: the shadow peeks out 5 px right and 7 px down.
  auto at_1mm = [](const M::FurnitureItem& f) {
    return paint_plan_image(400, 400, 1.0, 0, 0, [&](QPainter& p) { R::_paint_furniture(p, f); });
  };
  M::FurnitureItem pillar = item_at("pillar", 200.0, 200.0);
  const QImage plain = at_1mm(pillar);
  EXPECT_TRUE(shadow_at(plain, 200, 324));
  EXPECT_TRUE(shadow_at(plain, 322, 200));
  EXPECT_FALSE(shadow_at(plain, 200, 77));
  pillar.rot = 90.0;  // (5, 7) in the item's frame is (-7, 5) on the plan
  const QImage turned = at_1mm(pillar);
  EXPECT_TRUE(shadow_at(turned, 76, 200));
  EXPECT_TRUE(shadow_at(turned, 200, 322));
  EXPECT_FALSE(shadow_at(turned, 322, 200));
  // A round pillar of 300 casts a disc of 141 that peeks out as a crescent
  // toward +x, +y; its box corners stay clear.
  const QImage disc = at_1mm(item_at("pillar_round", 200.0, 200.0));
  EXPECT_EQ(disc.pixel(345, 345), qRgb(255, 255, 255));
  EXPECT_EQ(disc.pixel(200 + 140, 200 + 140), qRgb(255, 255, 255));
  EXPECT_TRUE(shadow_at(disc, 284, 318));
  EXPECT_FALSE(shadow_at(disc, 116, 82));
}

TEST(SymbolDispatch, LAndUStairsFillOnlyTheirOwnShape) {
  // At 0.1 px/mm about (200, 200) px: the notch of a 2400 x 2400 L (the quadrant
  // away from its landing) and the well of a 2400 x 4200 U show the page, and
  // their shadow only peeks out beside the stair's own edges.
  const QColor main(0xC0, 0xBF, 0xB9);
  const QImage l = paint_item(item_at("stair_l", 2000.0, 2000.0));
  for (const QPoint px : {QPoint(260, 140), QPoint(225, 175), QPoint(300, 100), QPoint(310, 190)})
    EXPECT_EQ(l.pixel(px), qRgb(255, 255, 255)) << px.x() << "," << px.y();
  EXPECT_TRUE(near(l.pixel(140, 140), main));  // the first leg
  EXPECT_TRUE(near(l.pixel(260, 260), main));  // the second leg
  const QImage u = paint_item(item_at("stair_u", 2000.0, 2000.0));
  EXPECT_EQ(u.pixel(210, 100), qRgb(255, 255, 255));  // the well, right of its line
  EXPECT_EQ(u.pixel(205, 20), qRgb(255, 255, 255));
  EXPECT_TRUE(near(u.pixel(100, 100), main));
}
