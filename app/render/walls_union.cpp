#include "render/walls_union.h"

#include "geom/wall_corner.h"
#include "geom/wall_faces.h"
#include "geom/wall_solid.h"
#include "models/records.h"
#include "render/floors.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>

namespace G = orvu::geom;

namespace orvu::render {

namespace {

// Rings that enclose nothing, or that Qt's path code cannot take (a point that
// is not finite, from a damaged file), are left out of both builders.
bool usable(const G::Ring& ring) {
  if (ring.size() < 3) return false;
  return std::all_of(ring.begin(), ring.end(),
                     [](const G::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

QPolygonF to_polygon(const G::Ring& ring) {
  QPolygonF poly;
  poly.reserve(qsizetype(ring.size()));
  for (const G::Point& p : ring) poly << QPointF(p.x, p.y);
  return poly;
}

// The box grown by `pad` meets the area (inclusive: a line of a box counts).
bool meets(const G::Bbox& b, double pad, const QRectF& area) {
  return b.max_x + pad >= area.left() && b.min_x - pad <= area.right() && b.max_y + pad >= area.top() &&
         b.min_y - pad <= area.bottom();
}

// The wall's reference line comes within its thickness and bulge plus `pad`
// of the area: a slanted wall's box holds far more than its strip.
bool line_meets(const models::Wall& w, double pad, const QRectF& area) {
  const double r = std::abs(double(w.thick)) + std::abs(double(w.arc)) + pad;
  const double x0 = area.left() - r, x1 = area.right() + r, y0 = area.top() - r, y1 = area.bottom() + r;
  // Liang-Barsky: the part of the line inside the grown area, if any.
  const double ax = w.x1, ay = w.y1, dx = double(w.x2) - ax, dy = double(w.y2) - ay;
  double t0 = 0.0, t1 = 1.0;
  for (const auto& [p, q] :
       {std::pair{-dx, ax - x0}, std::pair{dx, x1 - ax}, std::pair{-dy, ay - y0}, std::pair{dy, y1 - ay}}) {
    if (p == 0.0) {
      if (q < 0.0) return false;
    } else {
      const double t = q / p;
      if (p < 0.0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
      if (t0 > t1) return false;
    }
  }
  return true;
}

// The usable outlines of the painted walls, each turned to positive
// orientation, in wall order.
std::vector<QPolygonF> union_rings(const WallMass& mass) {
  std::vector<QPolygonF> out;
  out.reserve(mass.rings.size());
  for (std::size_t i = 0; i < mass.rings.size(); ++i) {
    if (!mass.painted[i]) continue;
    G::Ring ring = mass.rings[i];
    if (G::polygon_area(ring) < 0) std::reverse(ring.begin(), ring.end());
    out.push_back(to_polygon(ring));
  }
  return out;
}

// Buckets of ring indices on a uniform grid over their boxes, for finding the
// rings near an edge without testing every box of the storey.
class RingGrid {
 public:
  explicit RingGrid(const std::vector<G::Bbox>& boxes) {
    if (boxes.empty()) return;
    G::Bbox all = boxes.front();
    for (const auto& b : boxes) {
      all.min_x = std::min(all.min_x, b.min_x);
      all.min_y = std::min(all.min_y, b.min_y);
      all.max_x = std::max(all.max_x, b.max_x);
      all.max_y = std::max(all.max_y, b.max_y);
    }
    x0_ = all.min_x;
    y0_ = all.min_y;
    const double side = std::max(all.max_x - all.min_x, all.max_y - all.min_y);
    const double cells = std::ceil(std::sqrt(double(boxes.size()))) * 2.0;
    cell_ = std::max(side / std::min(cells, 512.0), 1.0);
    nx_ = cell_of(all.max_x - x0_, 513) + 1;
    ny_ = cell_of(all.max_y - y0_, 513) + 1;
    cells_.resize(std::size_t(nx_) * std::size_t(ny_));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const auto [cx0, cy0, cx1, cy1] = range(boxes[i].min_x, boxes[i].min_y, boxes[i].max_x, boxes[i].max_y);
      for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx)
          cells_[std::size_t(cy) * std::size_t(nx_) + std::size_t(cx)].push_back(i);
    }
    seen_.assign(boxes.size(), 0);
  }

  // Indices of the rings filed in the cells that the box touches, ascending.
  std::vector<std::size_t> near(double x0, double y0, double x1, double y1) const {
    std::vector<std::size_t> out;
    if (cells_.empty()) return out;
    ++stamp_;
    const auto [cx0, cy0, cx1, cy1] = range(x0, y0, x1, y1);
    for (int cy = cy0; cy <= cy1; ++cy)
      for (int cx = cx0; cx <= cx1; ++cx)
        for (std::size_t i : cells_[std::size_t(cy) * std::size_t(nx_) + std::size_t(cx)])
          if (seen_[i] != stamp_) {
            seen_[i] = stamp_;
            out.push_back(i);
          }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  // The cell holding an offset from the grid's corner, held to 0 .. n - 1. The
  // offset may overflow to infinity for outlines at the ends of the double range.
  int cell_of(double offset, int n) const {
    const double c = std::floor(offset / cell_);
    return c >= 0 ? (c < n ? int(c) : n - 1) : 0;
  }

  std::array<int, 4> range(double x0, double y0, double x1, double y1) const {
    return {cell_of(x0 - x0_, nx_), cell_of(y0 - y0_, ny_), cell_of(x1 - x0_, nx_), cell_of(y1 - y0_, ny_)};
  }

  double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0;
  int nx_ = 0, ny_ = 0;
  std::vector<std::vector<std::size_t>> cells_;
  mutable std::vector<unsigned> seen_;
  mutable unsigned stamp_ = 0;
};

std::vector<Span> open_spans(const G::Point& a, const G::Point& b, const G::Point& n_out,
                             const std::vector<G::Ring>& polys, const std::vector<G::Bbox>& boxes,
                             std::size_t self_i, const RingGrid* grid);

}  // namespace

double _outline_reach(const WallPtrs& walls) {
  double t = 0.0;
  for (const auto& w : walls)
    if (w && std::isfinite(double(w->thick))) t = std::max(t, std::abs(double(w->thick)));
  return (G::JOIN_STRETCH + G::MITER_LIMIT + G::JOIN_TOL + 2.0) * t + G::FACE_GAP + 10.0;
}

bool _slanted(const models::Wall& w) {
  return w.is_arc() || (w.x1.value() != w.x2.value() && w.y1.value() != w.y2.value());
}

std::optional<G::Bbox> _strip_box(const models::Wall& w) {
  const double x1 = w.x1, y1 = w.y1, x2 = w.x2, y2 = w.y2;
  const double r = std::abs(double(w.thick)) + std::abs(double(w.arc));
  if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2) && std::isfinite(r)))
    return std::nullopt;
  return G::Bbox{std::min(x1, x2) - r, std::min(y1, y2) - r, std::max(x1, x2) + r, std::max(y1, y2) + r};
}

WallsNear _walls_near(const WallPtrs& walls, const std::optional<QRectF>& area) {
  if (!area) return {walls, walls};
  const double reach = _outline_reach(walls);
  const QRectF near_area = area->adjusted(-reach, -reach, reach, reach);
  // 1: painted (and solved), 2: solved only.
  std::vector<char> use(walls.size(), 0);
  // A painted wall's outline edges run from one end's solution to the
  // other's, and Qt's antialiasing of a slanted edge follows both of its
  // points all along it: the walls near a painted slanted wall's far end are
  // solved too, not only those near the area (an edge along an axis covers
  // the same pixels wherever it ends).
  std::vector<G::Point> far_ends;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const auto& w = walls[i];
    if (!w) continue;
    const auto box = _strip_box(*w);
    if (!box || (meets(*box, reach, *area) && line_meets(*w, reach, *area))) {
      use[i] = 1;
      if (!box || !_slanted(*w)) continue;
      for (const G::Point& p : {w->p1(), w->p2()})
        if (!near_area.contains(QPointF(p.x, p.y))) far_ends.push_back(p);
    } else if (meets(*box, 2.0 * reach, *area)) {
      use[i] = 2;
    }
  }
  const double r = 2.0 * reach;
  for (std::size_t i = 0; i < walls.size() && !far_ends.empty(); ++i) {
    if (use[i] || !walls[i]) continue;
    const auto box = _strip_box(*walls[i]);
    for (const G::Point& p : far_ends)
      if (meets(*box, r, QRectF(p.x, p.y, 0.0, 0.0))) {
        use[i] = 2;
        break;
      }
  }
  WallsNear out;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    if (!use[i]) continue;
    out.solve.push_back(walls[i]);
    if (use[i] == 1) out.paint.push_back(walls[i]);
  }
  return out;
}

QPainterPath _path_of(const G::Ring& pts) {
  QPainterPath path;
  path.addPolygon(to_polygon(pts));
  return path;
}

WallMass _wall_mass(const WallPtrs& walls, const std::optional<QRectF>& area) {
  const WallsNear near = _walls_near(walls, area);
  const G::CornerSolution solve = G::corner_solve(near.solve);
  WallMass out;
  out.rings.reserve(near.solve.size());
  out.painted.reserve(near.solve.size());
  // Both lists are in wall order and `paint` is part of `solve`.
  std::size_t next = 0;
  for (const auto& w : near.solve) {
    const bool painted = next < near.paint.size() && near.paint[next] == w;
    if (painted) ++next;
    G::Ring ring = G::wall_solid(w, solve);
    if (!usable(ring)) continue;
    out.rings.push_back(std::move(ring));
    out.painted.push_back(painted);
  }
  return out;
}

QPainterPath _wall_union_path(const WallPtrs& walls) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  for (const QPolygonF& poly : union_rings(_wall_mass(walls, std::nullopt))) {
    path.addPolygon(poly);
    path.closeSubpath();
  }
  return path;
}

void _fill_wall_union(QPainter& painter, const WallPtrs& walls, const QColor& colour) {
  _fill_wall_union(painter, _wall_mass(walls, _stroke_area(painter)), colour);
}

void _fill_wall_union(QPainter& painter, const WallMass& mass, const QColor& colour) {
  const QTransform t = painter.deviceTransform();
  const QPaintDevice* dev = painter.device();
  if (!dev || t.type() > QTransform::TxScale || dev->devicePixelRatio() != 1.0) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QPolygonF& poly : union_rings(mass)) {
      path.addPolygon(poly);
      path.closeSubpath();
    }
    painter.fillPath(path, colour);
    return;
  }
  const QRect page(0, 0, dev->width(), dev->height());
  // Only the page matters: an outline's reach is cut to it before it becomes
  // whole pixels, so a far outline never overflows the conversion.
  const QRectF near_page = QRectF(page).adjusted(-4, -4, 4, 4);
  std::vector<QPolygonF> rings;
  std::vector<QRect> reach;  // device pixels each outline may touch
  for (QPolygonF& poly : union_rings(mass)) {
    const QRectF r = t.mapRect(poly.boundingRect());
    if (!std::isfinite(r.left()) || !std::isfinite(r.right()) || !std::isfinite(r.top()) ||
        !std::isfinite(r.bottom()))
      continue;
    const QRectF on_page = r & near_page;
    if (on_page.isEmpty()) continue;
    rings.push_back(std::move(poly));
    reach.push_back(on_page.toAlignedRect().adjusted(-2, -2, 2, 2));
  }
  if (rings.empty()) return;
  constexpr int TILE = 256;
  QRect all;
  for (const QRect& r : reach) all |= r;
  all &= page;
  if (all.isEmpty()) return;
  const int tx0 = all.left() / TILE, tx1 = all.right() / TILE, ty0 = all.top() / TILE,
            ty1 = all.bottom() / TILE;
  const int nx = tx1 - tx0 + 1;
  std::vector<std::vector<std::size_t>> tiles(std::size_t(nx) * std::size_t(ty1 - ty0 + 1));
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const QRect r = reach[i] & all;
    if (r.isEmpty()) continue;
    for (int ty = r.top() / TILE; ty <= r.bottom() / TILE; ++ty)
      for (int tx = r.left() / TILE; tx <= r.right() / TILE; ++tx)
        tiles[std::size_t(ty - ty0) * std::size_t(nx) + std::size_t(tx - tx0)].push_back(i);
  }
  const bool clipped = painter.hasClipping();
  for (int ty = ty0; ty <= ty1; ++ty) {
    for (int tx = tx0; tx <= tx1; ++tx) {
      const auto& ids = tiles[std::size_t(ty - ty0) * std::size_t(nx) + std::size_t(tx - tx0)];
      if (ids.empty()) continue;
      QPainterPath path;
      path.setFillRule(Qt::WindingFill);
      for (std::size_t i : ids) {
        path.addPolygon(rings[i]);
        path.closeSubpath();
      }
      painter.save();
      const QTransform world = painter.worldTransform();
      // The tile's rectangle in whole device pixels, as a clip in device space.
      painter.setWorldTransform(t.inverted() * world);
      painter.setClipRect(QRect(tx * TILE, ty * TILE, TILE, TILE),
                          clipped ? Qt::IntersectClip : Qt::ReplaceClip);
      painter.setWorldTransform(world);
      painter.fillPath(path, colour);
      painter.restore();
    }
  }
}

std::optional<QRectF> _stroke_area(const QPainter& painter, double px) {
  const QPaintDevice* dev = painter.device();
  if (!dev || dev->width() <= 0 || dev->height() <= 0) return std::nullopt;
  bool invertible = false;
  const QTransform inv = painter.combinedTransform().inverted(&invertible);
  if (!invertible) return std::nullopt;
  const QRectF area = inv.mapRect(_device_reach(*dev).adjusted(-px, -px, px, px));
  if (!std::isfinite(area.left()) || !std::isfinite(area.top()) || !std::isfinite(area.right()) ||
      !std::isfinite(area.bottom()))
    return std::nullopt;
  return area;
}

QPainterPath _wall_union_stroke(const WallPtrs& walls, const std::optional<QRectF>& area) {
  return _wall_union_stroke(_wall_mass(walls, area), area);
}

QPainterPath _wall_union_stroke(const WallMass& mass, const std::optional<QRectF>& area) {
  // Outlines that may cover an edge on the area are near it too: the solve
  // list holds every one of them.
  const std::vector<G::Ring>& polys = mass.rings;
  std::vector<G::Bbox> boxes;
  boxes.reserve(polys.size());
  for (const auto& r : polys) boxes.push_back(G::poly_bbox(r));
  const RingGrid grid(boxes);

  QPainterPath path;
  for (std::size_t i = 0; i < polys.size(); ++i) {
    const G::Ring& ring = polys[i];
    if (area) {
      const G::Bbox& b = boxes[i];
      if (b.max_x < area->left() || b.min_x > area->right() || b.max_y < area->top() ||
          b.min_y > area->bottom())
        continue;
    }
    const std::size_t n = ring.size();
    const bool outward = G::polygon_area(ring) > 0;
    for (std::size_t j = 0; j < n; ++j) {
      const G::Point a = ring[j], b = ring[(j + 1) % n];
      const double ex = b.x - a.x, ey = b.y - a.y;
      const double L = std::hypot(ex, ey);
      if (L < 1e-6) continue;
      const G::Point normal = outward ? G::Point{ey / L, -ex / L} : G::Point{-ey / L, ex / L};
      for (const auto& [t0, t1] : open_spans(a, b, normal, polys, boxes, i, &grid)) {
        path.moveTo(a.x + ex * t0, a.y + ey * t0);
        path.lineTo(a.x + ex * t1, a.y + ey * t1);
      }
    }
  }
  return path;
}

std::vector<Span> _edge_open_spans(const G::Point& a, const G::Point& b, const G::Point& n_out,
                                   const std::vector<G::Ring>& polys, const std::vector<G::Bbox>& boxes,
                                   std::size_t self_i) {
  return open_spans(a, b, n_out, polys, boxes, self_i, nullptr);
}

namespace {

std::vector<Span> open_spans(const G::Point& a, const G::Point& b, const G::Point& n_out,
                             const std::vector<G::Ring>& polys, const std::vector<G::Bbox>& boxes,
                             std::size_t self_i, const RingGrid* grid) {
  const double Ax = a.x + n_out.x * _OUT_EPS, Ay = a.y + n_out.y * _OUT_EPS;
  const double Bx = b.x + n_out.x * _OUT_EPS, By = b.y + n_out.y * _OUT_EPS;
  const double L = std::hypot(b.x - a.x, b.y - a.y);
  const double x0 = std::min(Ax, Bx), x1 = std::max(Ax, Bx);
  const double y0 = std::min(Ay, By), y1 = std::max(Ay, By);

  std::vector<Span> covered;
  // The covered spans are sorted below, so the rings may be visited in any
  // order: the grid only leaves out rings whose boxes cannot meet the probe's.
  const std::vector<std::size_t> near = grid ? grid->near(x0, y0, x1, y1) : std::vector<std::size_t>();
  const std::size_t count = grid ? near.size() : polys.size();
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t k = grid ? near[n] : n;
    if (k == self_i) continue;
    const G::Bbox& bb = boxes[k];
    if (bb.max_x < x0 || bb.min_x > x1 || bb.max_y < y0 || bb.min_y > y1) continue;
    if (!_is_convex(polys[k])) continue;
    const Span s = _seg_in_convex(Ax, Ay, Bx, By, polys[k]);
    if (s.second > s.first) covered.push_back(s);
  }
  if (covered.empty()) return {{0.0, 1.0}};
  std::sort(covered.begin(), covered.end());
  std::vector<Span> merged{covered.front()};
  for (std::size_t i = 1; i < covered.size(); ++i) {
    const auto [s0, s1] = covered[i];
    if (s0 <= merged.back().second)
      merged.back().second = std::max(merged.back().second, s1);
    else
      merged.push_back({s0, s1});
  }
  std::vector<Span> open;
  double cur = 0.0;
  for (const auto& [s0, s1] : merged) {
    if (s0 - cur > _OUT_MIN / L) open.push_back({cur, s0});
    cur = std::max(cur, s1);
  }
  if (1.0 - cur > _OUT_MIN / L) open.push_back({cur, 1.0});
  return open;
}

}  // namespace

Span _seg_in_convex(double ax, double ay, double bx, double by, const G::Ring& poly) {
  double t0 = 0.0, t1 = 1.0;
  const std::size_t n = poly.size();
  if (n == 0) return {t0, t1};
  double cx = 0.0, cy = 0.0;
  for (const auto& p : poly) {
    cx += p.x;
    cy += p.y;
  }
  cx /= double(n);
  cy /= double(n);
  for (std::size_t i = 0; i < n; ++i) {
    const G::Point p = poly[i], q = poly[(i + 1) % n];
    const double ex = q.x - p.x, ey = q.y - p.y;
    double mx = -ey, my = ex;
    if ((cx - p.x) * mx + (cy - p.y) * my < 0) {
      mx = -mx;
      my = -my;
    }
    const double fa = mx * (ax - p.x) + my * (ay - p.y);
    const double fb = mx * (bx - p.x) + my * (by - p.y);
    if (std::abs(fb - fa) < 1e-9) {
      if (fa < 0) return {0.0, 0.0};
      continue;
    }
    const double t = -fa / (fb - fa);
    if (fb > fa)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return {0.0, 0.0};
  }
  return {t0, t1};
}

bool _is_convex(const G::Ring& poly, double tol) {
  int sign = 0;
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const G::Point p1 = poly[i], p2 = poly[(i + 1) % n], p3 = poly[(i + 2) % n];
    const double cr = (p2.x - p1.x) * (p3.y - p2.y) - (p2.y - p1.y) * (p3.x - p2.x);
    if (std::abs(cr) <= tol * (std::hypot(p2.x - p1.x, p2.y - p1.y) + std::hypot(p3.x - p2.x, p3.y - p2.y)))
      continue;
    const int s = cr > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

}  // namespace orvu::render
