#include "roof/outline.h"

#include "data/rooms_kinds.h"
#include "geom/polygon.h"
#include "geom/ring.h"
#include "models/room.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace D = orvu::data;
namespace G = orvu::geom;

namespace orvu::roof {

namespace {

QPolygonF qpoly(const Ring& r) {
  QPolygonF q;
  q.reserve(static_cast<qsizetype>(r.size()));
  for (const Point& p : r) q << QPointF(p.x, p.y);
  return q;
}

Ring ring_of(const QPolygonF& q) {
  Ring r;
  r.reserve(static_cast<std::size_t>(q.size()));
  for (const QPointF& p : q) r.push_back({p.x(), p.y()});
  return r;
}

QPainterPath closed_path(const Ring& r) {
  QPainterPath path;
  path.addPolygon(qpoly(r));
  path.closeSubpath();
  return path;
}

// The largest cleaned fill polygon of `path` (the first among equals); empty
// when none has a positive area.
Ring largest_piece(const QPainterPath& path) {
  Ring best;
  double best_a = 0.0;
  for (const QPolygonF& q : path.simplified().toFillPolygons()) {
    Ring r = _clean(ring_of(q));
    const double a = _area(r);
    if (a > best_a) {
      best_a = a;
      best = std::move(r);
    }
  }
  return best;
}

}  // namespace

Ring _clean(const Ring& poly) {
  if (poly.size() < 3) return {};
  Ring pts = poly;
  G::CleanRing c = G::clean_ring(pts);
  if (c.points.size() >= 3) pts = std::move(c.points);
  if (G::polygon_area(pts) < 0.0) std::reverse(pts.begin(), pts.end());
  return pts;
}

double _area(const Ring& poly) { return poly.size() < 3 ? 0.0 : std::abs(G::polygon_area(poly)); }

double _perim(const Ring& poly) {
  double s = 0.0;
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point& a = poly[i];
    const Point& b = poly[(i + 1) % n];
    s += std::hypot(b.x - a.x, b.y - a.y);
  }
  return s;
}

std::vector<Ring> _union_polys(const std::vector<Ring>& polys) {
  std::vector<Ring> kept;
  for (const Ring& r : polys)
    if (r.size() >= 3) kept.push_back(_clean(r));
  if (kept.size() <= 1) return kept;
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  for (const Ring& r : kept) path.addPolygon(qpoly(r));
  // One ring per boundary: a fill polygon would join a court's boundary to
  // the outline around it and hide the court.
  std::vector<Ring> out;
  for (const QPolygonF& q : path.simplified().toSubpathPolygons()) {
    Ring r = _clean(ring_of(q));
    if (!r.empty()) out.push_back(std::move(r));
  }
  return out.empty() ? kept : out;
}

std::vector<Ring> _union_rings(const std::vector<std::shared_ptr<models::Room>>& rooms) {
  std::vector<Ring> rings;
  for (const auto& room : rooms) {
    if (!room || !D::is_indoor_room(*room)) continue;
    Ring r = _clean(!room->outer.empty() ? room->outer : room->polygon);
    if (r.size() >= 3) rings.push_back(std::move(r));
  }
  return _union_polys(rings);
}

const Ring* _main_ring(const std::vector<Ring>& rings) {
  const Ring* best = nullptr;
  double best_a = 0.0;
  for (const Ring& r : rings) {
    const double a = _area(r);
    if (a > best_a) {
      best_a = a;
      best = &r;
    }
  }
  return best;
}

namespace {

// The band within d of the ring's outline, corners mitred.
QPainterPath mitred_band(const QPainterPath& path, double d) {
  QPainterPathStroker stroker;
  stroker.setWidth(2.0 * d);
  stroker.setJoinStyle(Qt::MiterJoin);
  stroker.setMiterLimit(6.0);
  return stroker.createStroke(path);
}

}  // namespace

Ring _offset_out(const Ring& poly, double d) {
  Ring ring = _clean(poly);
  if (ring.size() < 3 || !(d > 0.5)) return ring;
  const QPainterPath path = closed_path(ring);
  Ring grown = largest_piece(path.united(mitred_band(path, d)));
  return grown.empty() ? ring : grown;
}

Ring _offset_in(const Ring& poly, double d) {
  Ring ring = _clean(poly);
  if (ring.size() < 3 || !(d > 0.5)) return ring;
  const QPainterPath path = closed_path(ring);
  return largest_piece(path.subtracted(mitred_band(path, d)));
}

Point _edge_out_normal(const Ring& ring, long i, const Point& centroid) {
  const long n = static_cast<long>(ring.size());
  const long k = ((i % n) + n) % n;
  const Point& a = ring[static_cast<std::size_t>(k)];
  const Point& b = ring[static_cast<std::size_t>((k + 1) % n)];
  const double dx = b.x - a.x, dy = b.y - a.y;
  double L = std::hypot(dx, dy);
  if (L == 0.0) L = 1.0;
  Point nv{-dy / L, dx / L};
  const Point m{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
  if ((m.x - centroid.x) * nv.x + (m.y - centroid.y) * nv.y < 0.0) nv = {-nv.x, -nv.y};
  return nv;
}

Ring _clip_keep(const Ring& poly, const Point& p0, const Point& n_in) {
  Ring ring = _clean(poly);
  if (ring.size() < 3) return ring;
  const double ux = n_in.x, uy = n_in.y, px = -uy, py = ux;
  const auto pt = [&](double t, double s) { return Point{p0.x + ux * t + px * s, p0.y + uy * t + py * s}; };
  // The kept side as a box reaching past the ring on every side. A box far
  // larger than the ring makes Qt's clipper lose nearly collinear vertices and
  // hand back the box's own corners, a piece kilometres wide.
  const QRectF bounds = closed_path(ring).boundingRect();
  const double reach = 2.0 * std::hypot(bounds.width(), bounds.height()) +
                       std::hypot(p0.x - bounds.center().x(), p0.y - bounds.center().y()) + 1000.0;
  const QPainterPath box = closed_path({pt(0.0, -reach), pt(0.0, reach), pt(reach, reach), pt(reach, -reach)});
  Ring piece = largest_piece(closed_path(ring).intersected(box));
  // A piece of the ring lies within the ring's bounds; anything else is the
  // clipper failing, and the ring stays uncut.
  const QRectF slack = bounds.adjusted(-1.0, -1.0, 1.0, 1.0);
  for (const Point& q : piece)
    if (!slack.contains(QPointF(q.x, q.y))) return ring;
  return piece.empty() ? ring : piece;
}

}  // namespace orvu::roof
