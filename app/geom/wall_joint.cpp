// Corner joint placement: which wedge around a joint is open, the patch that fills this
// wall's half of it, and the near-joint search for ends that do not meet exactly.

#include "geom/wall_joint.h"

#include "base/num.h"
#include "geom/wall_faces.h"

#include <cmath>

namespace orvu::geom {

double CornerRun::_free_frac(const Point& P, const Point& A, const Point& C, const Point& B,
                             const std::vector<Cover>& covers, int n) {
  int total = 0, free = 0;
  for (int i = 0; i < n; ++i) {
    const double u = (i + 0.5) / n;
    for (int j = 0; j < n; ++j) {
      const double v = (j + 0.5) / n;
      Point s;
      if (u + v <= 1.0) {  // triangle P-A-C
        s = {P.x + (A.x - P.x) * u + (C.x - P.x) * v, P.y + (A.y - P.y) * u + (C.y - P.y) * v};
      } else {  // triangle P-C-B
        s = {P.x + (C.x - P.x) * (1.0 - v) + (B.x - P.x) * (1.0 - u),
             P.y + (C.y - P.y) * (1.0 - v) + (B.y - P.y) * (1.0 - u)};
      }
      ++total;
      if (!_covered(s, covers)) ++free;
    }
  }
  return total ? static_cast<double>(free) / total : 0.0;
}

bool CornerRun::_place(const WallGeom& w, int tag, const WallGeom& o, int otag, const Point& P) {
  const Point dw = w.dir(), dO = o.dir();
  const Point nw = wall_out_normal(w.p1, w.p2), nO = wall_out_normal(o.p1, o.p2);

  // The two walls' own bodies as if both ended at P, then the neighbours near P.
  std::vector<Cover> covers;
  Ring sw = _end_strip(w, tag, P);
  Ring so = _end_strip(o, otag, P);
  const Bbox bw = poly_bbox(sw), bo = poly_bbox(so);
  covers.push_back({std::move(sw), bw});
  covers.push_back({std::move(so), bo});
  const double t_ref = num::py_max(w.thick, o.thick);
  const double rad = MITER_LIMIT * t_ref * 0.5 + 1.0;
  const void* wk = wall_key(w);
  const void* ok = wall_key(o);
  const auto visit = [&](size_t i) {
    const void* xk = _keys[i];
    if (xk == wk || xk == ok || _arcs[i]) return;
    const Bbox& b = bands[i].box;
    if (b.min_x <= P.x + rad && b.max_x >= P.x - rad && b.min_y <= P.y + rad && b.max_y >= P.y - rad) {
      covers.push_back(bands[i]);
    }
  };
  if (_indexed) {
    for (int i : _near_bands(Bbox{P.x - rad, P.y - rad, P.x + rad, P.y + rad})) visit(size_t(i));
  } else {
    for (size_t i = 0; i < walls.size(); ++i) visit(i);
  }

  const double lim = MITER_LIMIT * t_ref * 0.5;
  std::optional<double> held_f;
  Point held_a, held_c;
  for (const double ew : {1.0, -1.0}) {
    const Point A = P + nw * (ew * w.thick * 0.5);
    for (const double eo : {1.0, -1.0}) {
      const Point B = P + nO * (eo * o.thick * 0.5);
      auto C = line_isect(A, dw, B, dO);
      if (!C) continue;
      const double dpc = dist(P, *C);
      if (dpc > lim) {
        // Shorten a long mitre toward P rather than refuse it.
        C = Point{P.x + (C->x - P.x) * lim / dpc, P.y + (C->y - P.y) * lim / dpc};
      }
      const double f = _free_frac(P, A, *C, B, covers);
      if (!held_f || f > *held_f) {
        held_f = f;
        held_a = A;
        held_c = *C;
      }
    }
  }
  if (!held_f) return false;
  if (*held_f < WEDGE_FREE_MIN) return true;
  Ring patch{P, held_a, held_c};
  if (std::abs(polygon_area(patch)) < 1.0) return true;
  res[wk].patch[tag] = std::move(patch);
  return true;
}

std::optional<NearJoint> CornerRun::_joint_near(const WallGeom& w, int tag, const Point& pt,
                                                const Point& sk,
                                                const std::vector<WallGeom>& walls) const {
  if (w.is_arc() || w.length() < 1) return std::nullopt;
  const Point dw = w.dir();
  const Point m = wall_axis(w.p1, w.p2, w.thick)[tag];
  const void* wk = wall_key(w);
  // The run's own list has its keys, arc tests and axis ends at hand.
  const bool own = &walls == &this->walls;
  std::optional<NearJoint> found;
  int count = 0;
  // The run's own list: only walls with an axis end within the largest tolerance.
  std::vector<int> near;
  if (own && _indexed) near = _near_ends(pt, pt, _tol_max);
  const size_t n = own && _indexed ? near.size() : walls.size();
  for (size_t ni = 0; ni < n; ++ni) {
    const size_t oi = own && _indexed ? size_t(near[ni]) : ni;
    const WallGeom& o = walls[oi];
    if ((own ? _keys[oi] : wall_key(o)) == wk) continue;
    if (own ? _arcs[oi] : o.is_arc()) continue;
    const auto oaxis = own ? _axes[oi] : wall_axis(o.p1, o.p2, o.thick);
    const double tmax = num::py_max(w.thick, o.thick);
    const double tol = JOIN_TOL * tmax;
    // Cheap rejection first: neither axis end near this one.
    if (dist(oaxis[0], pt) > tol && dist(oaxis[1], pt) > tol) continue;
    if (o.length() < 1) continue;
    const Point dO = o.dir();
    for (int otag = 0; otag < 2; ++otag) {
      const Point q = oaxis[otag];
      if (dist(q, pt) > tol) continue;
      if (std::abs(dw.x * dO.y - dw.y * dO.x) < JOIN_SIN_MIN) continue;
      const Point r = otag == 0 ? o.p1 : o.p2;
      if (!_band_hit(sk, o) && !_band_hit(r, w)) continue;
      const auto P = line_isect(m, dw, q, dO);
      if (!P) continue;
      const double da = dot(*P - m, dw);
      const double db = dot(*P - q, dO);
      const double stol = JOIN_STRETCH * tmax;
      if (std::abs(da) > stol || std::abs(db) > stol) continue;
      ++count;
      found = NearJoint{&o, otag, *P};
    }
  }
  if (count != 1) return std::nullopt;
  return found;
}

}  // namespace orvu::geom
