#include "geom/pushout.h"

#include "geom/rect.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

}  // namespace

PushResult push_rect_out_of_polys(double cx, double cy, double rot, double w, double d,
                                  const std::vector<Ring>& polys, int iters, double pad) {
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
