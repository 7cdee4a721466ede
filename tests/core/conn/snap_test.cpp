#include "conn/snap.h"

#include "conn_fixtures.h"

#include <gtest/gtest.h>

using namespace conn_test;
namespace C = orvu::conn;
using orvu::geom::Point;

namespace {

// One zero-length wall per point, so ends are met in the given order.
std::vector<Point> snapped(const std::vector<Point>& pts, double touch = 1.0) {
  M::WallList ws;
  for (const Point& p : pts) ws.push_back(wall(p.x, p.y, p.x, p.y));
  C::_snap_endpoints(ws, touch);
  std::vector<Point> out;
  for (const auto& w : ws) out.push_back(w->p1());
  return out;
}

}  // namespace

TEST(ConnSnap, EndsTakeTheFirstRegisteredPointInTheSquareWindow) {
  M::WallList ws{wall(0, 0, 1000, 0), wall(1000.8, -0.9, 1000.5, 1000)};
  const auto& same = C::_snap_endpoints(ws, 1.0);
  EXPECT_EQ(&same, &ws);
  EXPECT_EQ(ws[1]->p1(), (Point{1000, 0}));
  EXPECT_EQ(ws[1]->p2(), (Point{1000.5, 1000}));

  EXPECT_EQ(snapped({{0, 0}, {0.9, 0.9}}), (std::vector<Point>{{0, 0}, {0, 0}}));
  EXPECT_EQ(snapped({{0, 0}, {0, 1.2}}), (std::vector<Point>{{0, 0}, {0, 1.2}}));
  EXPECT_EQ(snapped({{0, 0}, {1.0, 0}}), (std::vector<Point>{{0, 0}, {0, 0}}));
  // Earliest wins over nearest.
  EXPECT_EQ(snapped({{0, 0}, {1.5, 0}, {0.8, 0}}), (std::vector<Point>{{0, 0}, {1.5, 0}, {0, 0}}));
  // Not transitive, and order decides.
  EXPECT_EQ(snapped({{0, 0}, {0.9, 0}, {1.8, 0}}), (std::vector<Point>{{0, 0}, {0, 0}, {1.8, 0}}));
  EXPECT_EQ(snapped({{1.8, 0}, {0.9, 0}, {0, 0}}), (std::vector<Point>{{1.8, 0}, {1.8, 0}, {0, 0}}));
  EXPECT_EQ(snapped({{0, 0}, {0.4, 0}}, 0.0), (std::vector<Point>{{0, 0}, {0.4, 0}}));
}

TEST(ConnSnap, ShortWallCollapsesAndStays) {
  M::WallList ws{wall(0, 0, 0.5, 0.5)};
  C::_snap_endpoints(ws);
  ASSERT_EQ(ws.size(), 1u);
  EXPECT_EQ(ws[0]->p2(), (Point{0, 0}));
  M::WallList none;
  EXPECT_TRUE(C::_snap_endpoints(none).empty());
}

TEST(ConnSnap, KeepsWholeNumbersAndOddValuesMeetNothing) {
  auto a = std::make_shared<M::Wall>();
  a->x1 = 0;
  a->y1 = 0;
  a->x2 = 1000;
  a->y2 = 0;
  auto b = wall(999.6, 0.2, 999.6, 800);
  auto c = wall(std::nan(""), 0, 1e300, 0);
  auto d = wall(1e300, 0.5, 5, 5);
  M::WallList ws{a, b, c, d};
  C::_snap_endpoints(ws);
  EXPECT_TRUE(b->x1.is_int());
  EXPECT_EQ(b->p1(), (Point{1000, 0}));
  EXPECT_TRUE(std::isnan(c->x1.value()));
  EXPECT_EQ(d->p1(), (Point{1e300, 0}));  // a huge coordinate still meets its twin
}

TEST(ConnSnap, WallsMeetingFaceToFaceKeepTheirEnds) {
  // Two partitions end on the same wall from either side, their centre lines 121 mm apart
  // (y 3234 and 3113): their facing drawn lines, 1 mm apart, are two faces, not one line.
  auto left = wall(6598, 3174, 0, 3174, 120);        // body toward +y
  auto right = wall(6598, 3173, 11000, 3173, 120);   // body toward -y
  M::WallList ws{left, right};
  C::_snap_endpoints(ws);
  EXPECT_EQ(right->p1(), (Point{6598, 3173}));
  // The same line drawn the other way round has its body on the same side: one line, joined.
  auto back = wall(11000, 3173, 6598, 3173, 120);
  ws = {left, back};
  C::_snap_endpoints(ws);
  EXPECT_EQ(back->p2(), (Point{6598, 3174}));
}
