#include "pattern/tufts.h"
#include "render/yard_road.h"

#include "paint_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace R = orvu::render;
namespace PAT = orvu::pattern;
using namespace paint_test;

TEST(YardTufts, ScatterShape) {
  EXPECT_TRUE(PAT::yard_tufts("grass", 0, 0, 0, 1000, 1.0).empty());
  EXPECT_TRUE(PAT::yard_tufts("grass", 0, 0, 1000, -5, 1.0).empty());
  const auto g = PAT::yard_tufts("grass", 0, 0, 2600, 2600, 1.0);
  // Grid lines on the far edges add their row and column: 11 x 11 cells.
  EXPECT_EQ(g.size(), 121u);                                                 // 260 mm cells
  EXPECT_EQ(PAT::yard_tufts("gravel", 0, 0, 1500, 1500, 1.0).size(), 121u);  // 150 mm cells
  for (const auto& t : g) {
    EXPECT_GE(t.angle, -std::numbers::pi / 2 - 0.75);
    EXPECT_LE(t.angle, -std::numbers::pi / 2 + 0.75 - 1.5 / 61 + 1e-12);
    EXPECT_GE(t.length, 0.22 * 260 - 1e-9);
    EXPECT_LE(t.length, (0.22 + 0.3 * 36 / 37) * 260 + 1e-9);
    EXPECT_TRUE(t.variant >= 0 && t.variant <= 2);
  }
  // Rows from the top.
  for (std::size_t i = 1; i < g.size(); ++i)
    EXPECT_LE(std::floor(g[i - 1].y / 260), std::floor(g[i].y / 260));
  // Far out the cells grow to 7 px; the list stops at 6000.
  EXPECT_EQ(PAT::yard_tufts("grass", 0, 0, 2600, 2600, 0.007).size(), 9u);  // 1000 mm cells
  EXPECT_EQ(PAT::yard_tufts("grass", 0, 0, 1e6, 1e6, 1.0).size(), 6000u);
  // Cells belong to the plan: two abutting rectangles give the tufts of their union.
  auto key = [](const PAT::Tuft& t) { return std::make_pair(t.x, t.y); };
  std::set<std::pair<double, double>> joined, whole;
  for (const auto& t : PAT::yard_tufts("grass", 0, 0, 1300, 2600, 1.0)) joined.insert(key(t));
  for (const auto& t : PAT::yard_tufts("grass", 1300, 0, 2600, 2600, 1.0)) joined.insert(key(t));
  for (const auto& t : g) whole.insert(key(t));
  EXPECT_EQ(joined, whole);
}

TEST(YardPatterns, DeterministicMarksAndRoadTracks) {
  auto img = [](void (*fn)(QPainter&, double, double, double, double, double), double x1) {
    return paint_plan_image(
        200, 200, 0.1, 0, 0, [&](QPainter& p) { fn(p, 0, 0, x1, 2000, 0.1); }, QColor(126, 155, 84));
  };
  const QRgb base = qRgb(126, 155, 84);
  for (auto fn : {R::_paint_grass, R::_paint_gravel, R::_paint_road}) {
    const QImage a = img(fn, 2000);
    EXPECT_GT(ink(a, base), 0);
    EXPECT_EQ(a, img(fn, 2000));
  }
  // Road wheel tracks: darker bands centred 0.26 of the height above and below the middle.
  const QImage tracks = paint_plan_image(
      100, 100, 0.1, 0, 0, [](QPainter& p) { R::_paint_road(p, 0, 0, 1000, 1000, 0.1); }, QColor(84, 86, 90));
  const QColor track_col = QColor::fromRgba(qRgb(84, 86, 90));
  int in_band = 0, off_band = 0;
  for (int x = 0; x < 100; ++x) {
    in_band += tracks.pixel(x, 24) != track_col.rgb();   // 240 mm: band 160..320
    off_band += tracks.pixel(x, 50) != track_col.rgb();  // the middle
  }
  EXPECT_EQ(in_band, 100);
  EXPECT_LT(off_band, 100);
  const QImage road = paint_plan_image(200, 200, 0.1, 0, 0, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    R::_paint_road(p, 0, 0, 2000, 0, 0.1);  // no height: no grains, tracks of no height
  });
  EXPECT_EQ(ink(road), 0);
}
