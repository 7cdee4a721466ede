// Building-part symbols: railings, ground holes, wall niches, and fence marks
// on fence items and on plan walls.

#include "models/records.h"
#include "render/painter_consts.h"
#include "render/sym_fences.h"
#include "render/symbols.h"
#include "sym1_helpers.h"

#include <gtest/gtest.h>

#include <QPaintDevice>
#include <QPaintEngine>

namespace R = orvu::render;
namespace M = orvu::models;
using orvu::Value;
using namespace sym_test;

namespace {

const QColor MAIN(0xB9, 0xBD, 0xC2), ACC(0x2A, 0x60, 0xC0);

using Painter = R::PlanSymbolPainter;

// A painter drawn in a w x d box about the canvas's origin.
QImage draw(const Canvas& c, Painter* fn, double w, double d, const Value& opt = Value::object(),
            const M::FurnitureItem* item = nullptr, QColor main = MAIN, QColor acc = ACC) {
  return c.paint([&](QPainter& p) { fn(p, -w / 2, -d / 2, w / 2, d / 2, w, d, main, acc, opt, item); });
}

}  // namespace

TEST(SymRails, GlassRailingBandPanelAndPosts) {
  const Canvas c{800, 200, 0.5};
  const QImage img = draw(c, R::_top_rail_glass, 1500, 90);
  // Posts in main.darker(135) at both ends and the middle, 72 deep.
  for (double x : {-700.0, 0.0, 700.0}) EXPECT_TRUE(same_rgb(c.at(img, x, 30), MAIN.darker(135))) << x;
  // Between posts, outside the band (15.3) but inside the post height: background.
  EXPECT_TRUE(same_rgb(c.at(img, -350, 30), c.bg));
  // The see-through panel over the band, edged in main.darker(140) at y = -13.5.
  EXPECT_FALSE(same_rgb(c.at(img, -350, 0), c.bg));
  EXPECT_FALSE(same_rgb(c.at(img, -350, 0), MAIN));
  EXPECT_TRUE(c.has(img, -350, -13.5, MAIN.darker(140)));
  // The symbol spans the railing's length and the posts' depth only.
  const QRectF b = c.ink_mm(img);
  EXPECT_NEAR(b.left(), -750, 3);
  EXPECT_NEAR(b.right(), 750, 3);
  EXPECT_NEAR(b.top(), -36, 3);
  EXPECT_NEAR(b.bottom(), 36, 3);
}

TEST(SymRails, BarsDiscsAndRailLines) {
  const Canvas c{800, 200, 0.5};
  // Vertical bars reach 0.32 d = 25.6 about the middle; posts 68.8 deep at the ends.
  const QImage vert = draw(c, R::_top_rail_vert, 1500, 80);
  EXPECT_TRUE(c.has(vert, -107.143, -22, ACC.lighter(115)));
  EXPECT_TRUE(same_rgb(c.at(vert, -57.143, -22), c.bg));
  // Iron: discs of radius 21 in accent between bars, no posts.
  const QImage iron = draw(c, R::_top_rail_iron, 1500, 70);
  EXPECT_TRUE(same_rgb(c.at(iron, -300, -15), ACC));
  EXPECT_TRUE(same_rgb(c.at(iron, -225, -15), c.bg));
  EXPECT_NEAR(c.ink_mm(iron).left(), -750, 3);
  EXPECT_NEAR(c.ink_mm(iron).top(), -21, 3);
  // Wood: rail lines at y = ±28.6, from x = -705 to 705, outside the 44-thick band.
  const QImage wood = draw(c, R::_top_rail_wood, 1500, 110);
  EXPECT_TRUE(c.has(wood, -400, 28.6, ACC.darker(115)));
  EXPECT_TRUE(same_rgb(c.at(wood, -400, 40), c.bg));
  EXPECT_TRUE(same_rgb(c.at(wood, -400, 0), MAIN));
}

namespace {

// A paint device that draws nothing and counts the primitives it is given.
class CountingEngine : public QPaintEngine {
 public:
  CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++count; }
  void drawRects(const QRectF*, int n) override { count += n; }
  void drawLines(const QLineF*, int n) override { count += n; }
  void drawEllipse(const QRectF&) override { ++count; }
  void drawPath(const QPainterPath&) override { ++count; }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++count; }
  void drawPoints(const QPointF*, int n) override { count += n; }
  void drawTextItem(const QPointF&, const QTextItem&) override { ++count; }
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { ++count; }
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++count; }
  long count = 0;
};

class CountingDevice : public QPaintDevice {
 public:
  CountingDevice(int w, int h) : w_(w), h_(h) {}
  QPaintEngine* paintEngine() const override { return &engine; }
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return w_;
      case PdmHeight: return h_;
      case PdmDepth: return 32;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
      default: return 1;
    }
  }
  mutable CountingEngine engine;

 private:
  int w_, h_;
};

// The primitives one painter call hands an 800 x 600 device, the item's
// centre at `at` (device pixels), k px per mm.
long primitives(Painter* fn, double w, double d, double k, QPointF at = {400, 300}) {
  CountingDevice dev(800, 600);
  QPainter p(&dev);
  p.translate(at);
  p.scale(k, k);
  fn(p, -w / 2, -d / 2, w / 2, d / 2, w, d, MAIN, ACC, Value::object(), nullptr);
  p.end();
  return dev.engine.count;
}

}  // namespace

// A railing of 1e9 x 1e9 mm (10,000 bays of discs 3e8 mm across as drawn
// before) hands the device only what it can show, at any zoom.
TEST(SymRails, HugeIronRailingDrawsWhatCanBeSeen) {
  EXPECT_EQ(primitives(R::_top_rail_iron, 1500, 70, 0.5), 1 + 6 + 5);  // band, six bars, five discs
  for (double k : {8e-7, 1e-4, 0.01, 1.0}) {
    const long n = primitives(R::_top_rail_iron, 1e9, 1e9, k);
    EXPECT_GE(n, 2) << k;
    EXPECT_LE(n, 2 * 800 + 8) << k;
  }
  // A corner of the railing in sight, the rest far off the device.
  EXPECT_LE(primitives(R::_top_rail_iron, 1e9, 1e9, 1.0, {5e8, 300}), 2 * 800 / 300 + 8);
  // The discs of a deep railing stay within their bays.
  const Canvas c{800, 200, 0.5};
  const QImage deep = draw(c, R::_top_rail_iron, 1500, 1000);
  EXPECT_TRUE(same_rgb(c.at(deep, -600, 0), ACC));
  EXPECT_FALSE(same_rgb(c.at(deep, -600, 160), ACC));
}

TEST(SymHoles, ShapesBorderAndOpening) {
  const Canvas c{300, 300, 0.125};
  const QColor soil(52, 47, 41);
  M::FurnitureItem item;
  item.key = "hole_circle";
  struct Case {
    const char* kind;
    double w, d;
    Value border;        // null: the item has none
    double ring_at;      // x on the +x axis inside the ring (main)
    double soil_at;      // x inside the opening
  } cases[] = {
      {"hole_circle", 1000, 600, nullptr, 460, 380},
      {"hole_square", 600, 900, nullptr, 260, 200},    // square of side w
      {"hole_rect", 2000, 800, 100, 950, 850},
      {"hole_hexagon", 900, 900, nullptr, 420, 330},
      {"hole_blob", 1000, 600, nullptr, 460, 380},     // unknown kinds are circles
      {"hole_circle", 1000, 600, -5, 460, 380},        // not above 0: the default
      {"hole_circle", 1000, 600, "abc", 460, 380},     // no number: the default, no failure
      {"hole_circle", 1000, 600, "100", 460, 340},     // numeric text reads as a number
  };
  for (const Case& k : cases) {
    item.attrs = k.border.is_null() ? Value::object() : Value{{"border", k.border}};
    const QImage img = draw(c, R::_top_ground_hole, k.w, k.d, Value{{"kind", k.kind}}, &item);
    EXPECT_TRUE(same_rgb(c.at(img, k.ring_at, 0), MAIN)) << k.kind << " " << k.border;
    EXPECT_TRUE(same_rgb(c.at(img, k.soil_at, 0), soil)) << k.kind << " " << k.border;
  }
  // No item: the default border; a border eating the hole leaves only the outer shape.
  const QImage plain = draw(c, R::_top_ground_hole, 1000, 600, Value{{"kind", "hole_circle"}});
  EXPECT_TRUE(same_rgb(c.at(plain, 380, 0), soil));
  const QImage solid = draw(c, R::_top_ground_hole, 150, 150, Value{{"kind", "hole_square"}});
  EXPECT_TRUE(same_rgb(c.at(solid, 0, 0), MAIN));
  // The outlines are closed: the square's side at -x (its last edge) is stroked too.
  const Canvas fine{400, 400, 1.0};
  const QImage big = draw(fine, R::_top_ground_hole, 150, 150, Value{{"kind", "hole_square"}});
  EXPECT_TRUE(fine.has(big, -75, 0, ACC));
  EXPECT_TRUE(fine.has(big, 75, 0, ACC));
  // The square's drawing uses the width alone.
  EXPECT_EQ(draw(c, R::_top_ground_hole, 600, 300, Value{{"kind", "hole_square"}}),
            draw(c, R::_top_ground_hole, 600, 900, Value{{"kind", "hole_square"}}));
}

TEST(SymNiche, RecessMarksAndDiscs) {
  const Canvas c{400, 200, 0.5};
  const QImage img = draw(c, R::_top_niche, 600, 300);
  EXPECT_TRUE(same_rgb(c.at(img, 100, 60), MAIN));               // recess fill
  EXPECT_TRUE(same_rgb(c.at(img, 0, 0), QColor(196, 208, 214)));  // grey-blue disc at the centre
  EXPECT_TRUE(same_rgb(c.at(img, -168, -84), ACC));               // accent disc
  EXPECT_TRUE(same_rgb(c.at(img, -296, 0), c.bg));                // outside the recess (the dispatch fills it)
  // The accent disc keeps its 24 mm radius in a small niche and passes its edge.
  const Canvas small{200, 200, 1.0};
  const QImage tiny = draw(small, R::_top_niche, 100, 100);
  EXPECT_TRUE(same_rgb(small.at(tiny, -51, -28), ACC));
}

TEST(SymFences, FenceItemTicksAndDashes) {
  const Canvas c{800, 200, 0.25};
  const QImage img = draw(c, R::_top_fence, 3000, 140, Value{{"fence", "fence_wood"}});
  // Open ticks across the line reach 47.6 each side, the first on the item's end.
  EXPECT_GT(c.ink_at(img, -1500, -40, 1), 0);
  EXPECT_GT(c.ink_at(img, -1500 + 3000.0 / 27, 40, 1), 0);
  const QRectF b = c.ink_mm(img);
  EXPECT_NEAR(b.top(), -47.6, 6);
  EXPECT_NEAR(b.bottom(), 47.6, 6);
  // A solid kind slants its ticks instead.
  const QImage brick = draw(c, R::_top_fence, 3000, 140, Value{{"fence", "fence_brick"}});
  EXPECT_NE(brick, img);
  EXPECT_EQ(brick, draw(c, R::_top_fence, 3000, 140, Value{{"fence", 7}}));
  EXPECT_EQ(brick, draw(c, R::_top_fence, 3000, 140, Value{{"fence", ""}}));
}

TEST(SymFences, MarksColoursFollowTheFenceColour) {
  const Canvas c{800, 200, 0.25};
  const QColor dark(46, 47, 50), light(158, 94, 72), at120(120, 120, 120);
  // The dash at the start of the line (the ticks are elsewhere) picks the accent variant.
  auto dash_in = [&](QColor main, QColor want) {
    const QImage img = draw(c, R::_top_fence, 3000, 140, Value{{"fence", "fence_wood"}}, nullptr, main);
    return c.has(img, -1500 + 60, 0, want) && c.has(img, -1500, 40, main.value() < 120 ? ACC.lighter(120) : ACC.darker(108));
  };
  EXPECT_TRUE(dash_in(dark, ACC.lighter(125)));
  EXPECT_TRUE(dash_in(light, ACC.darker(130)));
  EXPECT_TRUE(dash_in(at120, ACC.darker(130)));
}

TEST(SymFences, WallMarksLieOnTheBodyCentreLineWithJoints) {
  // A wall drawn towards +x has its body towards -y: the centre line is y = -120.
  const auto wall = paint_test::wall(0, 0, 3000, 0, "w1", 240);
  const Canvas c{800, 400, 0.25};
  auto marks = [&](std::optional<double> bay) {
    return c.paint([&](QPainter& p) {
      p.translate(-1500, 0);
      R::_fence_marks(p, *wall, QColor(158, 94, 72), ACC, "fence_brick", bay);
    });
  };
  const QImage plain = marks(3000.0);
  const QRectF b = c.ink_mm(plain);
  EXPECT_NEAR(b.top() , -120 - 100.8, 6);
  EXPECT_NEAR(b.bottom(), -120 + 100.8, 6);
  EXPECT_EQ(plain, marks(std::nullopt));  // one bay: no joint
  // Bay length 1000: joints at 1000 and 2000 reaching 173.8 to each side.
  const QImage joints = marks(1000.0);
  EXPECT_NEAR(c.ink_mm(joints).top(), -120 - 173.8, 6);
  EXPECT_TRUE(c.has(joints, -500, -120 - 160, ACC.darker(175)));
  EXPECT_TRUE(c.has(joints, 500, -120 + 160, ACC.darker(175)));
  EXPECT_FALSE(c.has(joints, 0, -120 - 160, ACC.darker(175)));
  // The marks save and restore themselves; a wall of 1 mm or less is not touched.
  QImage img = blank(10, 10);
  QPainter p(&img);
  const State before = State::of(p);
  R::_fence_marks(p, *wall, QColor(158, 94, 72), ACC, "fence_brick", 1000.0);
  EXPECT_TRUE(State::of(p) == before);
  const auto stub = paint_test::wall(0, 0, 1, 0, "w2", 240);
  R::_fence_marks(p, *stub, QColor(158, 94, 72), ACC, "fence_brick");
  p.end();
  EXPECT_EQ(paint_test::ink(img), 0);
}
