#include "geom/pushout.h"

#include "geom/polygon.h"
#include "geom/rect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace orvu::geom {

namespace {

const Point PUSH_DIRS[8] = {
    {1.0, 0.0},
    {-1.0, 0.0},
    {0.0, 1.0},
    {0.0, -1.0},
    {0.7071067811865476, 0.7071067811865476},
    {-0.7071067811865476, 0.7071067811865476},
    {0.7071067811865476, -0.7071067811865476},
    {-0.7071067811865476, -0.7071067811865476},
};

// The line of centres n . p = c, n a unit vector.
struct Line {
  double nx, ny, c;
};

// The centre nearest to (cx, cy) inside `keep` at which the rectangle is no hit on any obstacle.
// The centres free with `pad` to spare are bounded by lines: along each axis the hit test tries
// (the rectangle's own and each obstacle's edge normals), the rectangle stands `pad` beyond the
// obstacle's extent. The nearest such centre is the foot of the perpendicular on one line or the
// crossing of two, so those are the candidates, tried nearest first.
std::optional<Point> nearest_free_centre(double cx, double cy, double rot, double w, double d,
                                         const std::vector<Ring>& polys, const PushRegion& keep, double pad) {
  if (keep.area.size() < 3) return std::nullopt;
  const double a = radians(rot);
  const Point ex{std::cos(a), std::sin(a)}, ey{-std::sin(a), std::cos(a)};
  const double hw = w / 2, hd = d / 2;

  // Obstacles that a rectangle centred in the area can reach along both of its own axes.
  struct Near {
    const Ring* ring;
    std::pair<double, double> x, y;  // extents along ex and ey
  };
  const auto [ax0, ax1] = _proj_axis(keep.area, ex.x, ex.y);
  const auto [ay0, ay1] = _proj_axis(keep.area, ey.x, ey.y);
  std::vector<Near> near;
  for (const Ring& p : polys) {
    if (p.empty()) continue;
    const Near o{&p, _proj_axis(p, ex.x, ex.y), _proj_axis(p, ey.x, ey.y)};
    if (o.x.second < ax0 - hw - 1.0 || o.x.first > ax1 + hw + 1.0) continue;
    if (o.y.second < ay0 - hd - 1.0 || o.y.first > ay1 + hd + 1.0) continue;
    near.push_back(o);
  }

  std::vector<Line> lines;
  for (const Near& o : near) {
    const Ring& p = *o.ring;
    std::vector<Point> axes{ex, ey};
    for (size_t i = 0; i < p.size(); ++i) {
      const Point e = p[(i + 1) % p.size()] - p[i];
      const double len = std::sqrt(e.x * e.x + e.y * e.y);
      if (len < 1e-9) continue;
      const Point n{e.y / len, -e.x / len};
      if (std::none_of(axes.begin(), axes.end(), [&](const Point& m) { return std::abs(n.x * m.y - n.y * m.x) < 1e-12; }))
        axes.push_back(n);
    }
    for (Point n : axes) {
      if (n.x < 0 || (n.x == 0 && n.y < 0)) n = n * -1.0;
      const auto [b0, b1] = _proj_axis(p, n.x, n.y);
      const double reach = std::abs(dot(n, ex)) * hw + std::abs(dot(n, ey)) * hd + pad;
      lines.push_back({n.x, n.y, b1 + reach});
      lines.push_back({n.x, n.y, b0 - reach});
    }
  }
  // Walls that share a face give the same line once.
  std::sort(lines.begin(), lines.end(), [](const Line& l, const Line& m) {
    return std::tie(l.nx, l.ny, l.c) < std::tie(m.nx, m.ny, m.c);
  });
  lines.erase(std::unique(lines.begin(), lines.end(),
                          [](const Line& l, const Line& m) {
                            return std::abs(l.nx - m.nx) < 1e-12 && std::abs(l.ny - m.ny) < 1e-12 &&
                                   std::abs(l.c - m.c) < 1e-9;
                          }),
              lines.end());

  auto free_at = [&](const Point& q) {
    if (!point_in_poly(q, keep.area)) return false;
    const double e = dot(q, ex), f = dot(q, ey);
    Ring corners;
    for (const Near& o : near) {
      // The rectangle's own axes first, as the hit test tries them.
      if (std::min(o.x.second, e + hw) - std::max(o.x.first, e - hw) <= pad - 1e-9) continue;
      if (std::min(o.y.second, f + hd) - std::max(o.y.first, f - hd) <= pad - 1e-9) continue;
      if (corners.empty()) corners = rect_corners(q.x, q.y, rot, w, d);
      if (poly_overlap_area(corners, *o.ring, pad)) return false;
    }
    return std::none_of(keep.holes.begin(), keep.holes.end(),
                        [&](const Ring& h) { return h.size() >= 3 && point_in_poly(q, h); });
  };

  const Bbox box = polygon_bbox(keep.area);
  std::vector<std::pair<double, Point>> cands;
  double bound = std::numeric_limits<double>::infinity();
  auto consider = [&](double x, double y) {
    if (!(x >= box.min_x && x <= box.max_x && y >= box.min_y && y <= box.max_y)) return;  // NaN too
    const double dd = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    if (dd < bound) cands.push_back({dd, Point{x, y}});
  };
  // The nearest free candidate of a batch, which bounds the next batch.
  std::optional<Point> best;
  auto settle = [&] {
    std::sort(cands.begin(), cands.end(), [](const auto& l, const auto& m) {
      return std::tie(l.first, l.second.x, l.second.y) < std::tie(m.first, m.second.x, m.second.y);
    });
    for (const auto& [dd, q] : cands) {
      if (dd >= bound) break;
      if (!free_at(q)) continue;
      bound = dd;
      best = q;
      break;
    }
    cands.clear();
  };
  for (const Line& l : lines) {
    const double t = l.c - (l.nx * cx + l.ny * cy);
    consider(cx + l.nx * t, cy + l.ny * t);
  }
  settle();
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j) {
      const Line &l = lines[i], &m = lines[j];
      const double det = l.nx * m.ny - l.ny * m.nx;
      if (std::abs(det) < 1e-9) continue;
      consider((l.c * m.ny - m.c * l.ny) / det, (l.nx * m.c - m.nx * l.c) / det);
    }
  settle();
  return best;
}

}  // namespace

PushResult push_rect_out_of_polys(double cx, double cy, double rot, double w, double d,
                                  const std::vector<Ring>& polys, int iters, double pad, const PushRegion* keep_in) {
  w = std::max(1.0, w);
  d = std::max(1.0, d);

  auto corners_at = [&](double px, double py) { return rect_corners(px, py, rot, w, d); };
  auto hits_corners = [&](const Ring& corners, const Ring& poly) {
    return poly_overlap_area(corners, poly, pad);
  };
  auto _hits = [&](double px, double py) {
    const Ring corners = corners_at(px, py);
    return std::any_of(polys.begin(), polys.end(), [&](const Ring& p) { return hits_corners(corners, p); });
  };

  if (!_hits(cx, cy)) return {cx, cy, false, true};
  if (keep_in) {
    if (const auto p = nearest_free_centre(cx, cy, rot, w, d, polys, *keep_in, pad)) return {p->x, p->y, true, true};
    return {cx, cy, false, false};
  }

  // Stage 1: one straight push per direction, computed from the start; the shortest free one wins.
  const Ring start = corners_at(cx, cy);
  std::optional<Point> best;
  double best_need = 0.0;
  for (const Point& u : PUSH_DIRS) {
    double need = 0.0;
    for (const Ring& p : polys) {
      if (!hits_corners(start, p)) continue;
      const double a0 = _proj_axis(start, u.x, u.y).first;
      const double b1 = _proj_axis(p, u.x, u.y).second;
      need = std::max(need, b1 - a0 + pad);
    }
    const double nx = cx + u.x * need, ny = cy + u.y * need;
    if (_hits(nx, ny)) continue;
    if (!best || need < best_need) {
      best = Point{nx, ny};
      best_need = need;
    }
  }
  if (best) return {best->x, best->y, true, true};

  // Stage 2: local pushes against the first obstacle still touched.
  double x = cx, y = cy;
  bool moved = false;
  for (int pass = 0; pass < iters; ++pass) {
    const Ring corners = corners_at(x, y);
    const Ring* hit = nullptr;
    for (const Ring& p : polys) {
      if (poly_overlap(corners, p)) {
        hit = &p;
        break;
      }
    }
    if (!hit) break;
    const Ring q = ccw_poly(*hit);
    const size_t n = q.size();
    std::optional<double> push_len;
    double push_x = 0.0, push_y = 0.0;
    for (size_t i = 0; i < n; ++i) {
      const Point& a = q[i];
      const Point& b = q[(i + 1) % n];
      const double ex = b.x - a.x, ey = b.y - a.y;
      const double len = std::sqrt(ex * ex + ey * ey);
      if (len < 1e-9) continue;
      const double nx = -ey / len, ny = ex / len;  // points into the obstacle
      double m = 0.0;
      for (size_t k = 0; k < corners.size(); ++k) {
        const double v = (corners[k].x - a.x) * nx + (corners[k].y - a.y) * ny;
        if (k == 0 || v < m) m = v;
      }
      if (m < 0) {
        const double offer = -m + pad;
        if (!push_len || offer < *push_len) {
          push_len = offer;
          push_x = -nx;
          push_y = -ny;
        }
      }
    }
    if (!push_len) {
      // Wholly inside: push away from the obstacle's mean vertex (+x when on it).
      double sx = 0.0, sy = 0.0;
      for (const Point& p : q) {
        sx += p.x;
        sy += p.y;
      }
      const double mx = sx / double(n), my = sy / double(n);
      double dx = x - mx, dy = y - my;
      double len = std::sqrt(dx * dx + dy * dy);
      if (len < 1e-9) {
        dx = 1.0;
        dy = 0.0;
        len = 1.0;
      }
      push_len = std::max(w, d) / 2 + 1.0;
      push_x = dx / len;
      push_y = dy / len;
    }
    x += push_x * *push_len;
    y += push_y * *push_len;
    moved = true;
  }
  return {x, y, moved, !_hits(x, y)};
}

}  // namespace orvu::geom
