#include "render/walls_union.h"

#include "geom/wall_corner.h"
#include "geom/wall_solid.h"
#include "paint_helpers.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <cmath>
#include <string_view>

namespace R = orvu::render;
namespace G = orvu::geom;
using namespace paint_test;

namespace {

// Subpaths of a stroke path as (start, end) pairs.
std::vector<std::pair<QPointF, QPointF>> pieces(const QPainterPath& p) {
  std::vector<std::pair<QPointF, QPointF>> out;
  for (int i = 0; i + 1 < p.elementCount(); i += 2) out.push_back({p.elementAt(i), p.elementAt(i + 1)});
  return out;
}

const G::Ring SQUARE = rect_ring(0, 0, 100, 100);
std::vector<G::Ring> polys_of(std::initializer_list<G::Ring> r) { return r; }
std::vector<G::Bbox> boxes_of(const std::vector<G::Ring>& polys) {
  std::vector<G::Bbox> b;
  for (const auto& p : polys) b.push_back(G::polygon_bbox(p));
  return b;
}

// Walls along the lines of a cols x rows grid of dx x dy cells, rows first;
// the columns' walls `v_thick` thick.
R::WallPtrs grid_walls(int cols, int rows, double dx, double dy, double v_thick = 200.0) {
  R::WallPtrs walls;
  int n = 0;
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c < cols; ++c)
      walls.push_back(wall(c * dx, r * dy, (c + 1) * dx, r * dy, "h" + std::to_string(n++)));
  for (int c = 0; c <= cols; ++c)
    for (int r = 0; r < rows; ++r)
      walls.push_back(wall(c * dx, r * dy, c * dx, (r + 1) * dy, "v" + std::to_string(n++), v_thick));
  return walls;
}

}  // namespace

TEST(WallUnion, EmptyListAndPathOf) {
  EXPECT_TRUE(R::_wall_union_path({}).isEmpty());
  EXPECT_TRUE(R::_wall_union_stroke({}).isEmpty());
  EXPECT_TRUE(R::_path_of({}).isEmpty());
  const QPainterPath tri = R::_path_of({{0, 0}, {100, 0}, {0, 100}});
  EXPECT_TRUE(tri.contains(QPointF(20, 20)));
  EXPECT_FALSE(tri.contains(QPointF(80, 80)));
  EXPECT_EQ(tri.boundingRect(), QRectF(0, 0, 100, 100));
}

TEST(WallUnion, SingleWallStrokesItsWholeOutline) {
  // A 3000 mm wall along +x: its body lies on the -y side, 180 thick.
  const R::WallPtrs walls{wall(0, 0, 3000, 0, "w1")};
  const QPainterPath fill = R::_wall_union_path(walls);
  EXPECT_EQ(fill.fillRule(), Qt::WindingFill);
  EXPECT_EQ(fill.boundingRect(), QRectF(0, -180, 3000, 180));
  const auto ps = pieces(R::_wall_union_stroke(walls));
  ASSERT_EQ(ps.size(), 4u);
  double total = 0;
  for (const auto& [a, b] : ps) total += QLineF(a, b).length();
  EXPECT_DOUBLE_EQ(total, 2 * 3000 + 2 * 180);
}

TEST(WallUnion, JointsAreFilledWithoutSeams) {
  // An L and a T: inside the mass no outline shows, the outer boundary does.
  const R::WallPtrs walls{wall(0, 0, 3000, 0, "a"), wall(3000, 0, 3000, 3000, "b"),
                          wall(1500, 0, 1500, 2000, "c", 120)};
  const QImage img = paint_plan_image(400, 400, 0.1, -500, -500, [&](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(R::_wall_union_path(walls), QColor(200, 200, 200));
    p.setPen(QPen(Qt::black, 0));
    p.drawPath(R::_wall_union_stroke(walls));
  });
  // Every stroked piece lies on the union's boundary: no black pixel deep inside a wall body.
  for (const auto& [a, b] : pieces(R::_wall_union_stroke(walls))) {
    const QPointF mid = (a + b) / 2;
    const QPainterPath fill = R::_wall_union_path(walls);
    // 5 mm to either side of a stroked piece, one side is inside and the other outside the union.
    const QLineF l(a, b);
    const QPointF n(-l.dy() / l.length() * 5, l.dx() / l.length() * 5);
    EXPECT_NE(fill.contains(mid + n), fill.contains(mid - n)) << mid.x() << "," << mid.y();
  }
  // The corner of the L is solid fill (no seam along the faces that touch).
  const auto px = [&](double x, double y) { return img.pixel(int((x + 500) * 0.1), int((y + 500) * 0.1)); };
  EXPECT_EQ(px(3060, -60), qRgb(200, 200, 200));
  EXPECT_EQ(px(1440, -60), qRgb(200, 200, 200));
  EXPECT_EQ(px(1000, 1000), qRgb(255, 255, 255));
}

TEST(WallUnion, SegmentInConvexRing) {
  EXPECT_EQ(R::_seg_in_convex(-50, 50, 150, 50, SQUARE), R::Span(0.25, 0.75));
  EXPECT_EQ(R::_seg_in_convex(-50, 150, 150, 150, SQUARE), R::Span(0.0, 0.0));  // parallel, outside
  EXPECT_EQ(R::_seg_in_convex(150, 50, 250, 50, SQUARE), R::Span(0.0, 0.0));    // miss
  EXPECT_EQ(R::_seg_in_convex(25, 50, 75, 50, SQUARE), R::Span(0.0, 1.0));      // wholly inside
  // Either turning sense; a repeated point constrains nothing.
  const G::Ring rev{{0, 100}, {100, 100}, {100, 100}, {100, 0}, {0, 0}};
  EXPECT_EQ(R::_seg_in_convex(-50, 50, 150, 50, rev), R::Span(0.25, 0.75));
}

TEST(WallUnion, ConvexityWithTolerance) {
  EXPECT_TRUE(R::_is_convex(SQUARE));
  EXPECT_TRUE(R::_is_convex({{0, 0}, {50, 0.1}, {100, 0}, {100, 100}, {0, 100}}));  // nearly straight
  EXPECT_FALSE(R::_is_convex({{0, 0}, {50, 30}, {100, 0}, {100, 100}, {0, 100}}));  // notch
  EXPECT_TRUE(R::_is_convex({{0, 0}, {50, 0}, {100, 0}}));                          // all straight
}

TEST(WallUnion, OpenSpansOfAnEdge) {
  // Edge along y = 0 of a ring below it; outward normal (0, -1). A neighbour above covers part.
  const G::Point a{0, 0}, b{1000, 0}, n{0, -1};
  auto spans = [&](const G::Ring& other) {
    const auto polys = polys_of({rect_ring(0, 0, 1000, 100), other});
    return R::_edge_open_spans(a, b, n, polys, boxes_of(polys), 0);
  };
  EXPECT_EQ(spans(rect_ring(400, -200, 600, 0)), (std::vector<R::Span>{{0.0, 0.4}, {0.6, 1.0}}));
  // Covered but for an end piece of 3 mm: nothing open; of 4 mm: that piece is open.
  EXPECT_TRUE(spans(rect_ring(3, -200, 1200, 0)).empty());
  EXPECT_EQ(spans(rect_ring(4, -200, 1200, 0)).size(), 1u);
  // A neighbour 1 mm away hides the edge; 2 mm away it does not.
  EXPECT_TRUE(spans(rect_ring(-10, -200, 1200, -1)).empty());
  EXPECT_EQ(spans(rect_ring(-10, -200, 1200, -2)), (std::vector<R::Span>{{0.0, 1.0}}));
  // A neighbour that is not convex hides nothing.
  EXPECT_EQ(spans({{-10, -200}, {500, -100}, {1200, -200}, {1200, 0}, {-10, 0}}),
            (std::vector<R::Span>{{0.0, 1.0}}));
  // Two touching neighbours merge: no open piece between them.
  const auto polys =
      polys_of({rect_ring(0, 0, 1000, 100), rect_ring(100, -200, 500, 0), rect_ring(500, -200, 900, 0)});
  EXPECT_EQ(R::_edge_open_spans(a, b, n, polys, boxes_of(polys), 0),
            (std::vector<R::Span>{{0.0, 0.1}, {0.9, 1.0}}));
}

TEST(WallUnion, ReversedOutlineStrokesTheSamePieces) {
  const auto forward = polys_of({rect_ring(0, 0, 1000, 100), rect_ring(400, -200, 600, 0)});
  G::Ring r = forward[0];
  std::reverse(r.begin(), r.end());
  // Same edge, walked the other way, with the same outward normal.
  const auto back = polys_of({r, forward[1]});
  const auto s1 = R::_edge_open_spans({0, 0}, {1000, 0}, {0, -1}, forward, boxes_of(forward), 0);
  const auto s2 = R::_edge_open_spans({1000, 0}, {0, 0}, {0, -1}, back, boxes_of(back), 0);
  ASSERT_EQ(s1.size(), s2.size());
  for (std::size_t i = 0; i < s1.size(); ++i) {
    EXPECT_NEAR(s1[i].first, 1.0 - s2[s2.size() - 1 - i].second, 1e-12);
    EXPECT_NEAR(s1[i].second, 1.0 - s2[s2.size() - 1 - i].first, 1e-12);
  }
}

TEST(WallUnion, TiledFillMatchesTheWholePathFill) {
  // Walls crossing the 256 px tile edges at many places, pieces abutting end to end.
  R::WallPtrs walls = grid_walls(6, 4, 1333.3, 1711.1);
  walls.push_back(wall(100, 100, 7000, 6000, "diag", 240));
  const QColor col(201, 183, 155);
  auto draw = [&](bool tiled, bool clip) {
    return paint_plan_image(700, 600, 0.0917, -300, -300, [&](QPainter& p) {
      p.setRenderHint(QPainter::Antialiasing, true);
      if (clip) p.setClipRect(QRectF(0, 0, 4000, 4000));
      if (tiled)
        R::_fill_wall_union(p, walls, col);
      else
        p.fillPath(R::_wall_union_path(walls), col);
    });
  };
  for (bool clip : {false, true}) {
    const QImage a = draw(false, clip), b = draw(true, clip);
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
        worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
      }
    EXPECT_LE(worst, 2) << "clip " << clip;
    EXPECT_GT(ink(b), 1000);
  }
}

TEST(WallUnion, StrokeOfAWholeStoreyMatchesEdgeByEdgeSpans) {
  // The stroke finds neighbours through a grid; every edge must still get the
  // spans that a test against every other outline gives.
  R::WallPtrs walls = grid_walls(8, 5, 1210.0, 1530.0, 120.0);
  walls.push_back(wall(300, 200, 9000, 7000, "diag", 240));
  auto arc = wall(0, 9000, 6000, 9000, "arc");
  arc->arc = 900.0;
  walls.push_back(arc);

  const auto solve = orvu::geom::corner_solve(walls);
  std::vector<G::Ring> polys;
  for (const auto& w : walls) polys.push_back(orvu::geom::wall_solid(w, solve));
  const auto boxes = boxes_of(polys);
  QPainterPath expect;
  for (std::size_t i = 0; i < polys.size(); ++i) {
    const G::Ring& ring = polys[i];
    const bool outward = G::polygon_area(ring) > 0;
    for (std::size_t j = 0; j < ring.size(); ++j) {
      const G::Point a = ring[j], b = ring[(j + 1) % ring.size()];
      const double ex = b.x - a.x, ey = b.y - a.y, L = std::hypot(ex, ey);
      if (L < 1e-6) continue;
      const G::Point nrm = outward ? G::Point{ey / L, -ex / L} : G::Point{-ey / L, ex / L};
      for (const auto& [t0, t1] : R::_edge_open_spans(a, b, nrm, polys, boxes, i)) {
        expect.moveTo(a.x + ex * t0, a.y + ey * t0);
        expect.lineTo(a.x + ex * t1, a.y + ey * t1);
      }
    }
  }
  const QPainterPath got = R::_wall_union_stroke(walls);
  ASSERT_EQ(got.elementCount(), expect.elementCount());
  ASSERT_GT(got.elementCount(), 100);
  for (int i = 0; i < got.elementCount(); ++i) {
    EXPECT_EQ(QPointF(got.elementAt(i)), QPointF(expect.elementAt(i))) << i;
    EXPECT_EQ(got.elementAt(i).type, expect.elementAt(i).type) << i;
  }
}

// A zoomed-in repaint strokes only the outlines near the page, to the same pixels.
TEST(WallUnion, StrokeOfTheAreaPaintsTheSamePixels) {
  R::WallPtrs walls = grid_walls(6, 6, 3000.0, 3000.0);
  // Pieces near the page's edges: one just inside the right edge, one a fraction of a pixel beyond the left.
  walls.push_back(wall(6394, 6100, 6600, 6100, "edge_in"));
  walls.push_back(wall(5600, 6300, 5799.6, 6300, "edge_out"));
  // A page of 300 x 200 px at 0.5 px/mm over the corner at (6000, 6000), walls crossing its edges.
  std::optional<QRectF> area;
  QPainterPath part;
  auto draw = [&](bool cut) {
    return paint_plan_image(300, 200, 0.5, 5800, 5850, [&](QPainter& p) {
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(QPen(QColor(0, 0, 0), 0));
      if (cut) {
        area = R::_stroke_area(p);
        part = R::_wall_union_stroke(walls, area);
      }
      p.drawPath(cut ? part : R::_wall_union_stroke(walls));
    });
  };
  const QImage whole = draw(false), cut = draw(true);
  ASSERT_TRUE(area);
  EXPECT_EQ(cut, whole);
  EXPECT_GT(ink(cut), 100);
  EXPECT_LT(part.elementCount(), R::_wall_union_stroke(walls).elementCount() / 4);
}

// A page of a large storey solves and paints only the walls near it: every
// outline that reaches the page is among them, with the very points that a
// solve of the whole storey gives, also the mitre tips of sharp corners whose
// walls stand off the page.
TEST(WallUnion, APageOfALargeStoreyNeedsOnlyTheWallsNearItWithTheirWholeStoreyOutlines) {
  R::WallPtrs walls = grid_walls(12, 9, 3000.0, 3000.0);
  walls.push_back(wall(9000, 9000, 14000, 10500, "s1", 240));
  walls.push_back(wall(14000, 10500, 9300, 12000, "s2", 240));
  walls.push_back(wall(21000, 3000, 24500, 5200, "s3", 300));
  const auto all = G::corner_solve(walls);
  // Pages beside the sharp corner at (14000, 10500), over T junctions, over open grid, and one far off.
  for (const QRectF page : {QRectF(14060, 9000, 6400, 4800), QRectF(7600, 9600, 6400, 4800),
                            QRectF(12000, 10620, 6400, 4800), QRectF(21000, 1600, 6400, 4800),
                            QRectF(90000, 90000, 100, 100)}) {
    const R::WallsNear near = R::_walls_near(walls, page);
    EXPECT_LT(near.solve.size(), walls.size() / 2);
    EXPECT_LE(near.paint.size(), near.solve.size());
    const auto part = G::corner_solve(near.solve);
    for (const auto& w : walls) {
      const G::Ring ring = G::wall_solid(w, all);
      const G::Bbox b = G::polygon_bbox(ring);
      const bool reaches = b.max_x >= page.left() && b.min_x <= page.right() && b.max_y >= page.top() &&
                           b.min_y <= page.bottom();
      const bool painted = std::find(near.paint.begin(), near.paint.end(), w) != near.paint.end();
      if (reaches) EXPECT_TRUE(painted) << w->uid;
      if (painted) EXPECT_EQ(G::wall_solid(w, part), ring) << w->uid;
    }
  }
  EXPECT_EQ(R::_walls_near(walls, std::nullopt).paint.size(), walls.size());
}

// The outlines solved once for a page's fill and stroke paint what the whole
// storey's outlines paint, pixel for pixel, whatever the view: zoomed out and
// in, turned, panned so that walls cross every edge, at two device pixels per
// pixel, with walls that are arcs, of no length, not finite, lying on each
// other or given twice.
TEST(WallUnion, OutlinesSolvedForThePagePaintTheWholeStoreysPixels) {
  R::WallPtrs walls = grid_walls(8, 6, 3000.0, 3000.0);
  walls.push_back(wall(150, 150, 23000, 17000, "diag", 240));
  auto arc = wall(3000, 9000, 9000, 9000, "arc", 150);
  arc->arc = 1200.0;
  walls.push_back(arc);
  walls.push_back(wall(6000, 6000, 6000, 6000, "dot"));
  walls.push_back(wall(NAN, 100, 3000, 100, "nan"));
  walls.push_back(wall(9000, 3000, 12000, 3000, "on_top", 300));
  walls.push_back(walls[5]);
  walls.push_back(wall(11999.6, 5000, 14000, 5000, "near_end"));
  struct View {
    const char* what;
    double k, x0, y0, rot, ratio;
  };
  const View views[] = {
      {"whole storey", 0.02, -500, -500, 0, 1},
      {"a room at 0.1", 0.1, 4500, 4400, 0, 1},
      {"a corner at 0.5", 0.5, 8800, 8700, 0, 1},
      {"an end at 1", 1.0, 11900, 4900, 0, 1},
      {"turned", 0.1, 4500, 4400, 30, 1},
      {"turned, zoomed in", 0.5, 8800, 8700, -75, 1},
      {"two device pixels", 0.1, 4500, 4400, 0, 2},
      {"off the storey", 0.1, -9000, -9000, 0, 1},
  };
  const QColor fill(201, 183, 155), edge(60, 50, 40);
  for (const View& v : views) {
    auto draw = [&](bool page) {
      QImage img = blank(int(400 * v.ratio), int(300 * v.ratio));
      img.setDevicePixelRatio(v.ratio);
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing, true);
      p.translate(200, 150);
      p.rotate(v.rot);
      p.translate(-200, -150);
      p.scale(v.k, v.k);
      p.translate(-v.x0, -v.y0);
      const auto area = page ? R::_stroke_area(p) : std::nullopt;
      const R::WallMass mass = R::_wall_mass(walls, area);
      R::_fill_wall_union(p, mass, fill);
      p.setPen(QPen(edge, 0));
      p.drawPath(R::_wall_union_stroke(mass, area));
      p.end();
      return img;
    };
    const QImage part = draw(true), whole = draw(false);
    EXPECT_EQ(part, whole) << v.what;
    if (std::string_view(v.what) != "off the storey") EXPECT_GT(ink(part), 200) << v.what;
  }
  // A page's outlines are those of its walls and their neighbours, not the
  // storey's (a page the long diagonal passes near takes the walls at its far
  // ends too).
  QImage img = blank(400, 300);
  QPainter p(&img);
  p.translate(-20900, -1900);
  const R::WallMass mass = R::_wall_mass(walls, R::_stroke_area(p));
  EXPECT_LT(mass.rings.size(), walls.size() / 2);
  EXPECT_EQ(mass.rings.size(), mass.painted.size());
}
