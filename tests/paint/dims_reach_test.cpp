// The dimension layer leaves out rows, sides and walls that cannot reach the
// painted area: every pixel must be the one painting everything gives, at any
// zoom, offset and turn of the view, inside a DeviceReach and at the edges.

#include "dims_helpers.h"
#include "render/dims.h"
#include "render/floors.h"
#include "render/wall_meta.h"
#include "support/generated_house.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <functional>
#include <string>

namespace {

namespace M = orvu::models;
namespace R = orvu::render;
using dims_test::by_axis;
using paint_test::door;
using paint_test::ink;

// A view: plan point (cx, cy) at the image's centre, k px/mm, turned by deg.
struct View {
  double k, cx, cy, deg;
};

QTransform view_transform(const View& v, int w, int h) {
  QTransform t;
  t.translate(w / 2.0, h / 2.0);
  t.rotate(v.deg);
  t.scale(v.k, v.k);
  t.translate(-v.cx, -v.cy);
  return t;
}

// w × h logical pixels, on an image of `dpr` device pixels to each.
QImage paint_view(int w, int h, const View& v, const std::function<void(QPainter&)>& fn, double dpr = 1.0) {
  QImage img = paint_test::blank(int(w * dpr), int(h * dpr));
  img.setDevicePixelRatio(dpr);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setTransform(view_transform(v, w, h));
  fn(p);
  p.end();
  return img;
}

// The image with the layer's skipping, and the one painting every row.
std::pair<QImage, QImage> both(int w, int h, const View& v, const std::function<void(QPainter&)>& fn) {
  QImage culled = paint_view(w, h, v, fn);
  const R::_DimsPaintAll all;
  return {std::move(culled), paint_view(w, h, v, fn)};
}

std::string describe(const View& v) {
  return "k " + std::to_string(v.k) + " at (" + std::to_string(v.cx) + ", " + std::to_string(v.cy) +
         ") turned " + std::to_string(v.deg);
}

// A generated house of n walls (3 m rooms, doors and windows, arc walls) with
// a triangular bay of slanted walls on its left, a free-standing slanted wall
// with a door, and a free-standing wall that reaches into the building, so
// that partitions cross its line and it gets a junction chain.
void make_plan(M::Project& p, int n) {
  orvu::test::make_house(p, n, 1);
  auto& ws = p.walls();
  ws.push_back(by_axis(0, 0, -2500, 1500, "bay1"));
  ws.push_back(by_axis(-2500, 1500, 0, 3000, "bay2"));
  auto slant = by_axis(-9000, -2000, -5200, -6100, "slant", 120);
  slant->openings = {door(800, 900)};
  ws.push_back(slant);
  ws.push_back(by_axis(4500, -14000, 4500, 4200, "into", 100));
  p.invalidate_rooms();
}

}  // namespace

TEST(DimsReach, LayerMatchesPaintingEverything) {
  int inked = 0, views = 0;
  for (int n : {40, 180}) {
    M::Project p;
    make_plan(p, n);
    const auto& rooms = p.rooms();
    ASSERT_GT(rooms.size(), 4u);
    const double span = std::sqrt(n / 2.0) * 3000.0;
    // Corners, edges, the middle and beyond the plan, at zooms from a whole
    // storey on the image to a small part of a room.
    const std::pair<double, double> centres[] = {{0, 0},        {span / 2, span / 2}, {span, span / 3},
                                                 {-3000, 1500}, {span / 3, -1200},    {span + 2500, -2500}};
    int i = 0;
    for (double k : {0.02, 0.08, 0.3, 1.0})
      for (double deg : {0.0, 30.0, 90.0, 200.0})
        for (const auto& [cx, cy] : centres) {
          const View v{k, cx, cy, deg};
          const double dk = i % 3 == 2 ? 1.7 : 1.0;
          const bool inner = i++ % 2 == 1;
          const auto [culled, all] =
              both(320, 240, v, [&](QPainter& pr) { R::_paint_wall_meta(pr, p, rooms, k, dk, inner); });
          ASSERT_TRUE(culled == all) << n << " walls, " << describe(v);
          ++views;
          if (ink(culled) > 0) ++inked;
        }
  }
  // Most views show some dimensions: the comparisons are not of blank images.
  EXPECT_GT(inked, views / 2);
}

TEST(DimsReach, InsideADeviceReachAsAWholeRepaint) {
  M::Project p;
  make_plan(p, 180);
  const auto& rooms = p.rooms();
  const QRect parts[] = {QRect(40, 30, 90, 70), QRect(0, 0, 320, 20), QRect(300, 100, 20, 140),
                         QRect(150, 238, 60, 2)};
  // The reach is in logical pixels; a high-density screen's image has more device pixels.
  for (const double dpr : {1.0, 2.0})
    for (const View& v : {View{0.08, 4500, 3000, 0}, View{0.3, 0, 0, 30}, View{0.02, 9000, 9000, 90},
                          View{1.0, 3000, 100, 200}}) {
      const auto layer = [&](QPainter& pr) { R::_paint_wall_meta(pr, p, rooms, v.k, 1.0, true); };
      QImage whole;
      {
        const R::_DimsPaintAll all;
        whole = paint_view(320, 240, v, layer, dpr);
      }
      for (const QRect& part : parts) {
        QImage culled;
        {
          const R::DeviceReach reach(part);
          culled = paint_view(320, 240, v, layer, dpr);
        }
        const QRect px(QPoint(int(part.x() * dpr), int(part.y() * dpr)), part.size() * dpr);
        EXPECT_TRUE(culled.copy(px) == whole.copy(px))
            << describe(v) << " in " << part.x() << "," << part.y() << " at device pixel ratio " << dpr;
      }
    }
}

TEST(DimsReach, EdgesSweptAcrossEveryPart) {
  // Free-standing walls: a straight one with a door (two rows), one pointing
  // left and slanted (its labels turned upright), and an arc. A small image
  // slides across them a fraction of a pixel at a time, so that each edge
  // passes through every extension line, arrowhead and label.
  M::Project p;
  auto straight = by_axis(0, 0, 3000, 0, "s");
  straight->openings = {door(700, 900)};
  auto arc = by_axis(0, 2500, 3000, 2500, "a");
  arc->arc = 600.0;
  p.walls() = {straight, by_axis(2800, 1900, 200, 600, "l", 120), arc};
  const R::Rooms none;
  const double k = 0.1;
  int compared = 0, inked = 0;
  for (double deg : {0.0, 90.0, 180.0, 270.0, 33.0})
    for (double s = -1500.0; s <= 4500.0; s += 7.3) {
      const View v{k, s, s * 0.8 - 300.0, deg};
      const auto [culled, all] =
          both(64, 48, v, [&](QPainter& pr) { R::_paint_wall_meta(pr, p, none, k, 1.0); });
      ASSERT_TRUE(culled == all) << describe(v);
      ++compared;
      if (ink(culled) > 0) ++inked;
    }
  EXPECT_GT(inked, compared / 4);
}

TEST(DimsReach, LabelReachingInFromADimJustOutside) {
  // The wall's row lies below the image, further out than its extension
  // lines' overshoot (3 px); its ends are off to the sides. Only the tops of
  // its label's digits reach in.
  M::Project p;
  p.walls() = {by_axis(0, 0, 3000, 0, "s")};
  const double k = 0.1, inv = 1.0 / k;
  const double line = R::dim_stack(*p.walls()[0], inv, 0).line;  // the row's line, below the wall
  const int w = 200, h = 40;
  double farthest = 0.0;
  for (double d = 3.25; d <= 9.0; d += 0.25) {
    // The image's bottom edge d px above the line.
    const View v{k, 1500.0, line - (d + h / 2.0) * inv, 0.0};
    const auto [culled, all] = both(w, h, v, [&](QPainter& pr) { R::_paint_wall_meta(pr, p, {}, k, 1.0); });
    ASSERT_TRUE(culled == all) << d;
    if (ink(all) == 0) continue;
    farthest = d;
    EXPECT_EQ(ink(all, QRect(0, 0, w, h - 8)), 0);
    EXPECT_EQ(ink(all, QRect(0, 0, w / 2 - 30, h)), 0);
  }
  EXPECT_GE(farthest, 3.5);
}

TEST(DimsReach, SelectedWallAndSingleRowsToo) {
  // The selected wall's rows and a lone row handed to the row painter follow the same rule.
  M::Project p;
  make_plan(p, 40);
  const auto& rooms = p.rooms();
  for (const View& v : {View{0.3, 1500, -200, 0}, View{0.3, 5000, 5000, 45}, View{1.0, -2500, 1500, 120}})
    for (const auto& w : p.walls()) {
      const auto [culled, all] = both(
          160, 120, v, [&](QPainter& pr) { R::paint_wall_dims(pr, p, w.get(), v.k, 1.0, &rooms.vec()); });
      ASSERT_TRUE(culled == all) << w->uid << " " << describe(v);
    }
  const std::vector<R::DimSegment> segs{dims_test::seg(0, 1200, 1200), dims_test::seg(1200, 2000, 800)};
  for (double y = -400.0; y <= 400.0; y += 9.0) {
    const View v{0.25, 1000, y, 15};
    const auto [culled, all] = both(120, 30, v, [&](QPainter& pr) {
      R::_paint_dim_row(pr, {0, 0}, {1, 0}, {0, 1}, 90, {0, 1200, 2000}, segs, 150, 150, 4.0);
      R::_paint_dim_row(pr, {0, 0}, {0.6, 0.8}, {0.8, -0.6}, 90, {0, 2000}, {segs[0]}, 150, 150, 4.0,
                        orvu::geom::Point{300, 300});
    });
    ASSERT_TRUE(culled == all) << y;
  }
}

TEST(DimsReach, JunctionChainRunningPastItsWallsEnd) {
  // A free-standing wall reaching into a room and stopping 50 mm short of
  // the partition: its chain snaps to the partition's centre line, so its
  // row runs beyond the wall's own end, where the view's edge passes.
  M::Project p;
  p.walls() = {by_axis(0, 0, 6000, 0, "t"),       by_axis(6000, 0, 6000, 3000, "r"),
               by_axis(6000, 3000, 0, 3000, "b"), by_axis(0, 3000, 0, 0, "l"),
               by_axis(3000, 0, 3000, 3000, "p"), by_axis(-6000, 1500, 2950, 1500, "w", 100)};
  const R::Rooms rooms{paint_test::room(paint_test::rect_ring(90, 90, 2910, 2910), "a"),
                       paint_test::room(paint_test::rect_ring(3090, 90, 5910, 2910), "b")};
  const auto chain =
      R::_wall_dim_chain(*p.walls()[5], p, rooms, 1.0, R::_wall_dim_info(*p.walls()[5], rooms, 1.0));
  ASSERT_TRUE(chain && !chain->empty());
  ASSERT_GT(chain->back().t1, 8950.0 + 40.0);  // past the wall's end
  for (double k : {1.0, 0.5})
    for (double x = 2900.0; x <= 3200.0; x += 2.7) {
      const View v{k, x + 30.0 / k, 1500.0, 0.0};
      const auto [culled, all] =
          both(60, 400, v, [&](QPainter& pr) { R::_paint_wall_meta(pr, p, rooms, k, 1.0); });
      ASSERT_TRUE(culled == all) << describe(v);
    }
}
