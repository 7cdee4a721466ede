/*
 * Builds gutters, upright bands and sloping fascia boards as loose polygons. Each builder works
 * out corner points from the two ends of an edge and passes them to _roof_face, which stamps on
 * colour, layer and kind and marks the face as roof. Gutters get a bottom and four walls but no
 * top; bands and fascias get two long sides and a top, without underside or end caps.
 */
#include "roof/faces.h"

#include <algorithm>
#include <cmath>

namespace orvu::roof {

Face _roof_face(std::vector<mesh::Vec3> pts, const QColor& col, int layer, const char* kind) {
  Face f;
  f.pts = std::move(pts);
  f.col = col;
  f.layer = layer;
  f.roof = true;
  f.kind = kind;
  return f;
}

namespace {

using mesh::Vec3;

// The plan offset `thick` to the left of a -> b, or to the right when `inward`.
Point side_offset(const Point& a, const Point& b, double thick, bool inward) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double L = std::hypot(dx, dy);
  // A zero-length edge yields a zero offset rather than a division by zero.
  if (L == 0.0) L = 1.0;
  const double s = inward ? -1.0 : 1.0;
  return {-dy / L * thick * s, dx / L * thick * s};
}

}  // namespace

std::vector<Face> _gutter_faces(const P3& a3, const P3& b3, const QColor& col) {
  const double dx = b3.x - a3.x, dy = b3.y - a3.y;
  double Lh = std::hypot(dx, dy);
  if (Lh == 0.0) Lh = 1.0;
  const double px = -dy / Lh * (GUTTER_W() / 2.0), py = dx / Lh * (GUTTER_W() / 2.0);
  // The trough hangs level from the lower end: ends at 3000 and 2900 both get a rim at 2900.
  const double z = std::min(a3.z, b3.z) - GUTTER_H(), zt = z + GUTTER_H();
  const Vec3 lo[4] = {{a3.x + px, a3.y + py, z}, {a3.x - px, a3.y - py, z}, {b3.x - px, b3.y - py, z},
                      {b3.x + px, b3.y + py, z}};
  const auto up = [&](const Vec3& q) { return Vec3{q[0], q[1], zt}; };
  std::vector<Face> out{_roof_face({lo[0], lo[1], lo[2], lo[3]}, col, ROOF_LAYER_OUT, "gutter")};
  // lo runs round the bottom, so the wrap at m = 3 closes the last wall.
  for (int m = 0; m < 4; ++m) {
    const int j = (m + 1) % 4;
    out.push_back(_roof_face({lo[m], lo[j], up(lo[j]), up(lo[m])}, col, ROOF_LAYER_OUT, "gutter"));
  }
  return out;
}

std::vector<Face> _band_faces(const Point& a2, const Point& b2, double z0, double z1, double thick,
                              const QColor& col, bool inward, int layer) {
  const Point o = side_offset(a2, b2, thick, inward);
  const Point q0 = a2 + o, q1 = b2 + o;
  return {_roof_face({{a2.x, a2.y, z0}, {b2.x, b2.y, z0}, {b2.x, b2.y, z1}, {a2.x, a2.y, z1}}, col, layer, "band"),
          _roof_face({{q0.x, q0.y, z0}, {q1.x, q1.y, z0}, {q1.x, q1.y, z1}, {q0.x, q0.y, z1}}, col, layer, "band"),
          _roof_face({{a2.x, a2.y, z1}, {b2.x, b2.y, z1}, {q1.x, q1.y, z1}, {q0.x, q0.y, z1}}, col, layer, "band")};
}

// The top follows the slope from za to zb, and drop is taken straight down: 3000 and 3500 with
// drop 200 give a lower edge from 2800 to 3300.
std::vector<Face> _fascia_faces(const Point& a2, const Point& b2, double za, double zb, double drop, double thick,
                                const QColor& col, bool inward, int layer) {
  const Point o = side_offset(a2, b2, thick, inward);
  const Vec3 a_out{a2.x, a2.y, za}, b_out{b2.x, b2.y, zb}, a_ob{a2.x, a2.y, za - drop}, b_ob{b2.x, b2.y, zb - drop};
  const Vec3 a_in{a2.x + o.x, a2.y + o.y, za}, b_in{b2.x + o.x, b2.y + o.y, zb};
  const Vec3 a_ib{a_in[0], a_in[1], za - drop}, b_ib{b_in[0], b_in[1], zb - drop};
  return {_roof_face({a_ob, b_ob, b_out, a_out}, col, layer, "band"),
          _roof_face({a_ib, b_ib, b_in, a_in}, col, layer, "band"),
          _roof_face({a_out, b_out, b_in, a_in}, col, layer, "band")};
}

}  // namespace orvu::roof
