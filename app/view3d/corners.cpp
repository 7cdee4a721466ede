// The wedge where two walls meet: a vertical face on the wedge's free edge and
// a top face, both following a ramp wall's sloping top.

#include "models/records.h"
#include "view3d/scene_state.h"

#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace G = orvu::geom;

// tri[0] is the corner opposite the free edge, which joins tri[1] and tri[2]. An edge shorter than
// 1 draws nothing.
void Scene::_add_corner_patch(std::vector<Face>& faces, const G::Ring& tri, G::Point dw, const QColor& col,
                              double H, const std::string& uid, const M::Wall* w, double z0) {
  if (tri.size() < 3) return;
  const G::Point P = tri[0], A = tri[1], C = tri[2];
  const double ex = C.x - A.x, ey = C.y - A.y;
  const double L = std::hypot(ex, ey);
  if (!(L >= 1.0)) return;
  double ox = ey / L, oy = -ex / L;
  // Turns the edge's perpendicular away from P, so the vertical face looks out of the wedge.
  if ((P.x - A.x) * ox + (P.y - A.y) * oy > 0.0) ox = -ox, oy = -oy;
  const bool a_first = (A.x - C.x) * dw.x + (A.y - C.y) * dw.y > 0.0;
  const G::Point F = a_first ? A : C, S = a_first ? C : A;

  auto hh = [&](const G::Point& p) {
    if (!w || !w->is_ramp()) return H;
    const double Lw = w->length();
    const double t = (p.x - w->x1) * dw.x + (p.y - w->y1) * dw.y;
    // Patch points may project past the wall's ends, so the position is held within its length. A
    // ramp height of 1 or less falls back to H.
    const double h = w->top_h(std::max(0.0, std::min(Lw, t)));
    return h > 1.0 ? h : H;
  };
  auto face = [&](std::vector<Vec3> pts, Hint hint) {
    Face f;
    f.pts = std::move(pts);
    f.col = col;
    f.hint = hint;
    f.wall = uid;
    faces.push_back(std::move(f));
  };
  face({{F.x, F.y, z0}, {S.x, S.y, z0}, {S.x, S.y, hh(S)}, {F.x, F.y, hh(F)}}, Hint::xy(ox, oy));
  G::Point b = A, c = C;
  const double cr = (A.x - P.x) * (C.y - P.y) - (A.y - P.y) * (C.x - P.x);
  // Gives the top triangle one winding whichever way A and C come: P (0,0), A (100,0), C (0,100)
  // make cr 10000, so they swap.
  if (cr > 0.0) std::swap(b, c);
  face({{P.x, P.y, hh(P)}, {b.x, b.y, hh(b)}, {c.x, c.y, hh(c)}}, Hint::xyz({0.0, 0.0, 1.0}));
}

}  // namespace orvu::view3d
