#include "render/floor_patterns.h"
#include "render/rugs.h"

#include "paint_helpers.h"

#include <gtest/gtest.h>

namespace R = orvu::render;
using namespace paint_test;
using orvu::Value;

namespace {

QImage wood(std::uint32_t seed, double k, double x0, double y0, double x1, double y1, int w = 300,
            int h = 200, double ox = 0, double oy = 0) {
  return paint_plan_image(w, h, k, ox, oy, [&](QPainter& p) { R::_paint_wood(p, seed, x0, y0, x1, y1, k); });
}

}  // namespace

TEST(PatternSeeds, FinishSeedAndPatternHash) {
  EXPECT_EQ(R::_mat_seed("abc"), 440920331u);
  // Code points, not UTF-8 bytes: "地" (U+5730) goes in as one value.
  std::uint32_t bytes = 2166136261u;
  for (unsigned char c : std::string("地")) bytes = (bytes ^ c) * 16777619u;
  EXPECT_NE(R::_mat_seed("地"), bytes & 0x7FFFFFFFu);
  EXPECT_EQ(R::_mat_seed("地"), ((2166136261u ^ 0x5730u) * 16777619u) & 0x7FFFFFFFu);
  EXPECT_EQ(R::_hash24({1, 2, 3}), 14126607u);
  EXPECT_EQ(R::_hash24({-1}), 24201u);
  EXPECT_EQ(R::_hash24({-1}), R::_hash24({0xFFFFFFFFLL}));
  EXPECT_EQ(R::_next24(0), 12345u);
}

TEST(WoodPattern, ScaleThresholdsAndRowLimit) {
  const std::uint32_t seed = R::_mat_seed("wood_light");
  // 1.35 px planks: nothing at all.
  EXPECT_EQ(ink(wood(seed, 0.009, 0, 0, 30000, 20000)), 0);
  // 1.5 px planks: seams without grain, so two seeds look the same.
  const QImage s1 = wood(seed, 0.01, 0, 0, 30000, 20000), s2 = wood(seed + 1, 0.01, 0, 0, 30000, 20000);
  EXPECT_GT(ink(s1), 0);
  EXPECT_EQ(s1, s2);
  EXPECT_EQ(wood(seed, 0.0399, 0, 0, 7000, 5000), wood(seed + 1, 0.0399, 0, 0, 7000, 5000));
  // From 6 px planks the grain differs between finishes.
  EXPECT_NE(wood(seed, 0.04, 0, 0, 7000, 5000), wood(seed + 1, 0.04, 0, 0, 7000, 5000));

  // 601 rows are too many: the painter is not even touched; 600 rows are drawn.
  QImage img = blank(50, 50);
  QPainter p(&img);
  p.setPen(QPen(Qt::red, 3));
  R::_paint_wood(p, seed, 0, 0, 100, 601 * 150.0, 1.0);
  EXPECT_EQ(p.pen().color(), QColor(Qt::red));
  p.end();
  EXPECT_EQ(ink(img), 0);
  EXPECT_GT(ink(wood(seed, 1.0, 0, 0, 100, 600 * 150.0, 50, 50)), 0);
}

TEST(WoodPattern, BoardsPerFloorAreCapped) {
  // Row 0 holds planks 0 and 1 over 0..1000 mm; row 1, staggered by half a plank, three.
  EXPECT_EQ(R::wood_boards(0, 0, 1000, 300), 5.0);
  EXPECT_EQ(R::wood_boards(0, -150, 1000, 0), 3.0);  // row -1 is staggered too
  EXPECT_EQ(R::wood_boards(0, 300, 1000, 300), 0.0);
  // A 30 x 20 m hall keeps its planks; a 200 x 50 m deck and a 1 km x 80 m one
  // (within the row limit) have too many to draw.
  EXPECT_LE(R::wood_boards(0, 0, 30000, 20000), R::WOOD_BOARDS_MAX);
  EXPECT_GT(R::wood_boards(0, 0, 200000, 50000), R::WOOD_BOARDS_MAX);
  EXPECT_GT(R::wood_boards(0, 0, 1000000, 80000), R::WOOD_BOARDS_MAX);
  // Too many boards: like too many rows, nothing is drawn and the painter is untouched.
  const std::uint32_t seed = R::_mat_seed("yard_deck");
  QImage img = blank(100, 100);
  QPainter p(&img);
  p.scale(0.05, 0.05);
  p.setPen(QPen(Qt::red, 3));
  R::_paint_wood(p, seed, 0, 0, 200000, 50000, 0.05);
  EXPECT_EQ(p.pen().color(), QColor(Qt::red));
  p.end();
  EXPECT_EQ(ink(img), 0);
  EXPECT_GT(ink(wood(seed, 0.05, 0, 0, 30000, 20000, 100, 100)), 0);
}

TEST(WoodPattern, PlanksBelongToThePlanNotTheRoom) {
  const std::uint32_t seed = R::_mat_seed("wood_med");
  // Two different rectangles agree wherever both are drawn.
  const QImage a = wood(seed, 0.1, 0, 0, 4000, 2000, 400, 200);
  const QImage b = wood(seed, 0.1, 1000, 300, 5000, 2500, 400, 200);
  for (int y = 40; y < 190; ++y)
    for (int x = 110; x < 390; ++x) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
  // Identical input, identical picture.
  EXPECT_EQ(a, wood(seed, 0.1, 0, 0, 4000, 2000, 400, 200));
  // A row seam lies on y = 150 (px 15); the seam's centre is darker than mid-plank.
  EXPECT_LT(qGray(a.pixel(5, 15)), 255);
  // No seam along the bottom edge when it lies on a row boundary.
  const QImage c = wood(seed, 0.1, 0, 0, 4000, 1500, 400, 200);
  EXPECT_EQ(ink(c, QRect(0, 151, 400, 49)), 0);
}

TEST(TilePattern, GridLinesOnMultiplesOfTheStep) {
  const QImage img = paint_plan_image(200, 100, 0.1, -100, -100,
                                      [](QPainter& p) { R::_paint_tile(p, 0, 0, 1200, 600, 600); });
  // Lines at x = 0, 600, 1200 and y = 0, 600 (px 10, 70, 130 and 10, 70).
  for (int x : {10, 70, 130}) EXPECT_GT(ink(img, QRect(x, 30, 1, 1)), 0) << x;
  for (int y : {10, 70}) EXPECT_GT(ink(img, QRect(40, y, 1, 1)), 0) << y;
  EXPECT_EQ(ink(img, QRect(40, 30, 1, 1)), 0);
  EXPECT_EQ(ink(img, QRect(150, 0, 50, 100)), 0);  // nothing past x1
}

TEST(TextContrast, LumaThreshold) {
  const QColor dark(30, 28, 26), light(245, 245, 243);
  EXPECT_EQ(R::text_contrast(Value::array({150, 150, 150})), light);
  EXPECT_EQ(R::text_contrast(Value::array({151, 151, 151})), dark);
  EXPECT_EQ(R::text_contrast(Value("#8B8B88")), light);
  EXPECT_EQ(R::text_contrast(Value::array({255, 255, 255, 0})), dark);
}

TEST(RugPattern, KindsAndEdges) {
  const std::uint32_t seed = R::_mat_seed("carpet");
  auto rug = [&](std::string_view kind, double x0, double y0, double x1, double y1, std::uint32_t s) {
    return paint_plan_image(200, 200, 0.2, 0, 0,
                            [&](QPainter& p) { R::_paint_rug(p, s, x0, y0, x1, y1, 0.2, kind, 500.0); });
  };
  EXPECT_EQ(ink(rug("cut", 0, 0, 0, 500, seed)), 0);  // empty box: nothing
  const QImage cut = rug("cut", 0, 0, 1000, 1000, seed);
  EXPECT_GT(ink(cut), 0);
  EXPECT_EQ(cut, rug("cut", 0, 0, 1000, 1000, seed));
  EXPECT_NE(cut, rug("cut", 0, 0, 1000, 1000, seed + 1));
  EXPECT_EQ(cut, rug("something", 0, 0, 1000, 1000, seed));
  EXPECT_NE(cut, rug("shag", 0, 0, 1000, 1000, seed));
  // Loop pile ignores the seed; its rows lie on multiples of 24 mm.
  EXPECT_EQ(rug("loop", 0, 0, 1000, 1000, seed), rug("loop", 0, 0, 1000, 1000, seed + 5));

  // Tile seams: only on the inner multiples of the step, never on the box's own edges.
  const QImage seams = paint_plan_image(120, 120, 0.1, -100, -100, [](QPainter& p) {
    R::_paint_rug_tile_seams(p, 0, 0, 1000, 1000, 0.1, 500);
  });
  EXPECT_GT(ink(seams, QRect(59, 30, 2, 1)), 0);   // x = 500
  EXPECT_GT(ink(seams, QRect(30, 59, 1, 2)), 0);   // y = 500
  EXPECT_EQ(ink(seams, QRect(5, 30, 8, 1)), 0);    // x = 0 edge
  EXPECT_EQ(ink(seams, QRect(107, 30, 8, 1)), 0);  // x = 1000 edge
}
