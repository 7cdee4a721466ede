// Text notes: size, rotation, colour, columns and the skip collection.

#include "paint_helpers.h"
#include "render/overlays.h"

#include <gtest/gtest.h>

#include <cmath>

namespace R = orvu::render;
using namespace paint_test;

namespace {

constexpr double K = 0.1;  // px per mm

// The default size of 300 mm gives 30 px glyphs at scale K, since 300 * 0.1 = 30.
std::shared_ptr<M::TextNote> note(const std::string& text, double size = 300.0, const std::string& uid = "t1") {
  auto t = std::make_shared<M::TextNote>();
  t->text = text;
  t->cx = 2000.0;
  t->cy = 2000.0;
  t->size = size;
  t->uid = uid;
  return t;
}

// The note painted with its anchor at the middle of a 400 x 400 image.
QImage paint_note(const M::TextNote& t, double k = K) {
  // The origin is chosen so that (2000 - x0) * k = 200 at any k; with K it works out at plan (0,
  // 0).
  return paint_plan_image(400, 400, k, 2000 - 200 / k, 2000 - 200 / k,
                          [&](QPainter& p) { R::_paint_text_note(p, t, k); });
}

}  // namespace

TEST(TextNotes, PixelSize) {
  // (size mm, scale, px): half-way sizes go to the even pixel; never below 8.
  const struct {
    // 125 * 0.1 = 12.5 goes to 12 and 135 * 0.1 = 13.5 to 14. A size of 0 gives the same 30 px as
    // 300 mm, and a scale of 0 acts like 1. The last row overflows to infinity when multiplied,
    // yet still ends at the 4096 cap.
    double size, k;
    int px;
  } cases[] = {{300, 0.1, 30}, {0, 0.1, 30}, {125, 0.1, 12}, {135, 0.1, 14}, {300, 0.01, 8},
               {-50, 1.0, 8},  {300, 0.0, 300}, {1e300, 10.0, 4096}, {1e300, 1e300, 4096}};
  for (const auto& c : cases) EXPECT_EQ(R::_text_note_px(*note("x", c.size), c.k), c.px) << c.size << " " << c.k;
  // A size that is itself not finite yields no pixel size, unlike a finite one whose product
  // overflows.
  EXPECT_FALSE(R::_text_note_px(*note("x", std::nan("")), 1.0));
  EXPECT_FALSE(R::_text_note_px(*note("x", HUGE_VAL), 1.0));
}

TEST(TextNotes, LineIsCentredAndTurnsWithTheNote) {
  auto t = note("标注文字ABC");
  const QRect line = ink_bounds(paint_note(*t));
  EXPECT_GT(line.width(), 3 * line.height());
  EXPECT_NEAR(line.center().x(), 200, 3);
  // The tolerance is wider across the line than along it, as glyph ink need not sit midway in the
  // line's height. After the quarter turn the wider tolerance moves to x.
  EXPECT_NEAR(line.center().y(), 200, 5);
  // A quarter turn clockwise: the line reads from top to bottom.
  t->rot = 90;
  const QRect turned = ink_bounds(paint_note(*t));
  EXPECT_GT(turned.height(), 3 * turned.width());
  EXPECT_NEAR(turned.center().y(), 200, 3);
  EXPECT_NEAR(turned.center().x(), 200, 5);
  EXPECT_NEAR(turned.height(), line.width(), 2);
}

TEST(TextNotes, VerticalColumns) {
  auto one = note("中");
  one->vertical = true;
  const QRect c1 = ink_bounds(paint_note(*one));
  EXPECT_NEAR(c1.center().x(), 200, 3);
  EXPECT_NEAR(c1.center().y(), 200, 4);
  // Two characters: the anchor falls between their slots.
  auto two = note("中中");
  two->vertical = true;
  const QRect c2 = ink_bounds(paint_note(*two));
  EXPECT_NEAR(c2.center().y(), 200, 4);
  EXPECT_NEAR(c2.center().x(), 200, 3);
  // The product is taken before the integer division, so this asks for 1.8 times the height; a
  // lone 9 / 5 would be 1.
  EXPECT_GT(c2.height(), c1.height() * 9 / 5);
  // The last character lies outside the 16-bit range and takes two QChars, so these six characters
  // are seven UTF-16 units.
  auto col = note("中文ABC𠀋");
  col->vertical = true;
  const QRect c = ink_bounds(paint_note(*col));
  EXPECT_GT(c.height(), 4 * c.width());
  EXPECT_NEAR(c.center().y(), 200, 6);
}

TEST(TextNotes, ColourAndStyle) {
  auto t = note("红色");
  t->color = "#ff0000";
  int red = 0, dark = 0;
  const QImage img = paint_note(*t);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) {
      const QRgb c = img.pixel(x, y);
      // The limits leave out the antialiased edge pixels, which blend towards white.
      red += qRed(c) > 200 && qGreen(c) < 60;
    }
  EXPECT_GT(red, 20);
  t->color.clear();
  const QImage plain = paint_note(*t);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) dark += near(plain.pixel(x, y), QColor(57, 59, 64), 6);  // at alpha 235 over white
  EXPECT_GT(dark, 20);
  t->bold = true;
  EXPECT_GT(ink(paint_note(*t)), ink(plain));
}

TEST(TextNotes, NothingToDrawAndBadNumbers) {
  QImage img = blank(50, 50);
  QPainter p(&img);
  // An unusual pen, so that a call leaving its own pen behind shows up in the comparison below.
  const QPen pen(Qt::green, 3);
  p.setPen(pen);
  R::_paint_text_note(p, *note(""), K);
  auto nan_size = note("x", std::nan(""));
  auto nan_at = note("x");
  nan_at->cx = std::nan("");
  R::_paint_text_note(p, *nan_size, K);
  R::_paint_text_note(p, *nan_at, K);
  EXPECT_EQ(p.pen(), pen);
  p.end();
  EXPECT_EQ(ink(img), 0);
  // A huge size is drawn at the largest font size, and returns.
  paint_note(*note("巨", 1e300));
}

TEST(TextNotes, SkipCollection) {
  M::Project prj;
  prj.texts() = {note("甲", 300, "t1"), note("乙", 300, "t2")};
  // At K the anchors fall on pixels (200, 200) and (260, 200), so the 40-pixel squares centred on
  // them below do not overlap.
  prj.texts()[1]->cx = 2600.0;
  auto paint = [&](const R::UidSet* skip) {
    return paint_plan_image(400, 400, K, 0, 0, [&](QPainter& p) { R::_paint_texts(p, prj, K, skip); });
  };
  const QImage all = paint(nullptr);
  const R::UidSet none, stranger{"t9"}, first{"t1"};
  // An empty set and a set naming no note here must both match the null pointer, pixel for pixel.
  EXPECT_EQ(paint(&none), all);
  EXPECT_EQ(paint(&stranger), all);
  const QImage some = paint(&first);
  EXPECT_EQ(ink(some, QRect(180, 180, 40, 40)), 0);
  EXPECT_GT(ink(some, QRect(240, 180, 40, 40)), 0);
  EXPECT_GT(ink(all, QRect(180, 180, 40, 40)), 0);
}
