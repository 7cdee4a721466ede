/*
 * The corner solution's extensions move the ends of a straight wall first, then each end patch is
 * read as a tip and spliced into the four-cornered band. The patch order P, A, C from the corner
 * solver is relied on throughout. Arc walls bypass both steps and take their outline straight from
 * the arc strip.
 */
#include "geom/wall_solid.h"

#include "geom/wall_arc.h"
#include "geom/wall_faces.h"

#include <cmath>

namespace orvu::geom {

namespace {

// The tip of one end: C sticks out beyond the end, D is its mirror through P (absent when
// too shallow or deeper than half the wall), on_out tells whether it belongs to the out face.
struct Tip {
  std::optional<Point> C, D;
  bool on_out = true;
  Point P;
};

Tip _tips(const std::optional<Ring>& half, const Point& e, const Point& u, const Point& out_corner,
          const Point& ref_corner, const Point& d, double L) {
  Tip tip;
  if (!half || half->size() < 3) return tip;
  const Point P = (*half)[0], A = (*half)[1], C = (*half)[2];
  // C must pass the end by more than 0.5 mm, measured outward, or the end stays square.
  if (dot(C - e, u) <= 0.5) return tip;
  tip.C = C;
  tip.P = P;
  // For a wall toward +x, 100 thick, P = (0, -50) and C = (-50, -100) give D = (50, 0), the inner
  // point of the mitre on the reference face.
  const Point D{2 * P.x - C.x, 2 * P.y - C.y};
  const double depth = std::abs(dot(D - P, d));
  if (!(depth > L * 0.5 || depth < 0.5)) tip.D = D;
  tip.on_out = dist(A, out_corner) <= dist(A, ref_corner);
  return tip;
}

}  // namespace

Ring wall_solid_poly(const Point& p1, const Point& p2, double t, const std::optional<Ring>& half0,
                     const std::optional<Ring>& half1) {
  const Point n = wall_out_normal(p1, p2);
  const Point P1a = p1, P1b = p1 + n * t, P2a = p2, P2b = p2 + n * t;
  const Point d = norm(p2 - p1);
  const double L = std::hypot(p2.x - p1.x, p2.y - p1.y);
  const Tip t1 = _tips(half0, p1, d * -1.0, P1b, P1a, d, L);
  const Tip t2 = _tips(half1, p2, d, P2b, P2a, d, L);

  // a0 and a1 bound the reference side. end2 runs from reference to out side and end1 runs back,
  // so the ring keeps one direction.
  Point a0 = P1a, a1 = P2a;
  Ring end1{P1b}, end2{P2b};
  if (t1.C) {
    if (t1.on_out) {
      if (t1.D) {
        a0 = *t1.D;
        end1 = {P1b, *t1.C};
      } else {
        // Without D the outline returns through P, leaving the other half of the end square.
        end1 = {P1b, *t1.C, t1.P};
      }
    } else {
      a0 = *t1.C;
      if (t1.D) end1 = {*t1.D};
      else end1 = {P1b, t1.P};
    }
  }
  if (t2.C) {
    if (t2.on_out) {
      if (t2.D) {
        a1 = *t2.D;
        end2 = {*t2.C};
      } else {
        end2 = {t2.P, *t2.C, P2b};
      }
    } else {
      a1 = *t2.C;
      if (t2.D) end2 = {*t2.D};
      else end2 = {t2.P, P2b};
    }
  }
  Ring out{a0, a1};
  out.insert(out.end(), end2.begin(), end2.end());
  out.insert(out.end(), end1.begin(), end1.end());
  return out;
}

Ring wall_solid(const WallGeom& w, const CornerSolution& solve) {
  static const CornerEntry fresh;
  const auto it = solve.find(wall_key(w));
  const CornerEntry& info = it != solve.end() ? it->second : fresh;
  if (w.is_arc()) return arc_strip_poly(w.p1, w.p2, w.arc, w.thick, 0.0);
  const double e0 = info.ext[0], e1 = info.ext[1];
  const Point d = w.dir();
  // Positive extensions lengthen both ends: e0 = 50 moves a start at x = 0 to -50 on a wall toward
  // +x.
  const Point p1{w.p1.x - d.x * e0, w.p1.y - d.y * e0};
  const Point p2{w.p2.x + d.x * e1, w.p2.y + d.y * e1};
  return wall_solid_poly(p1, p2, w.thick, info.patch[0], info.patch[1]);
}

}  // namespace orvu::geom
