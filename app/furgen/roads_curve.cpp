// Quarter-ring road bends: annular-sector blocks, the bend geometry, curbs,
// bands, joints, lane marks and the four bend generators.

#include "base/num.h"
#include "furgen/dining_groups.h"
#include "furgen/openings.h"
#include "furgen/roads.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
constexpr double PI = std::numbers::pi;

// t_i of an arc in seg steps, the product formed before the division.
double step_angle(double a0, double a1, int i, int seg) { return a0 + (a1 - a0) * double(i) / double(seg); }

// The edge strips of the cement and cobble bends: width e flush with each
// road edge, from h - 6 to h + top.
Faces bend_edges(const CurveGeom& g, double e, double top) {
  // The strips are laid out around the ring centre, where radii and angles apply, and are shifted
  // only once both are built. The shift must use the same cx and cy as the body or the edges would
  // leave the road.
  Faces out = _strip(g.r_in, g.r_in + e, g.a0, g.a1, g.h - 6.0, g.h + top, _CURVE_SEG);
  extend(out, _strip(g.r_out - e, g.r_out, g.a0, g.a1, g.h - 6.0, g.h + top, _CURVE_SEG));
  return _curve_shift(out, g.cx, g.cy);
}

// A cement or cobble bend: surface, joints, edge strips, all with one preset.
Groups jointed_bend(const char* kind, double w, double l, double h, double e, double top,
                    const char* preset) {
  const RoadKind& sp = _road_spec(kind);
  // The geometry comes first and the body second here, the reverse of _road_base.
  auto [g, body] = _curve_geom(w, l, h);
  Faces joint = _curve_joints(g, sp.joint);
  Faces edge = bend_edges(g, e, top);
  return finish_groups(
      {{sp.col, &body, preset}, {C_ROAD_JOINT, &joint, preset}, {C_ROAD_EDGE, &edge, preset}});
}
}  // namespace

// The outline runs along the r0 arc from a0 to a1 and returns along the r1 arc, giving 2 * seg + 2
// points, or 30 for seg 14. With r0 < r1 and a0 < a1 it is clockwise seen from above.
Face _ring_face(double r0, double r1, double a0, double a1, double z, int seg) {
  Face pts;
  if (seg < 1) return pts;
  pts.reserve(2 * std::size_t(seg) + 2);
  for (int i = 0; i <= seg; ++i) {
    const double t = step_angle(a0, a1, i, seg);
    pts.push_back({r0 * std::cos(t), r0 * std::sin(t), z});
  }
  // The second arc is walked backwards so that the outline closes without crossing itself.
  for (int i = seg; i >= 0; --i) {
    const double t = step_angle(a0, a1, i, seg);
    pts.push_back({r1 * std::cos(t), r1 * std::sin(t), z});
  }
  return pts;
}

Faces _ring_wall(double r, double a0, double a1, double z0, double z1, int seg, bool outward) {
  Faces out;
  for (int i = 0; i < seg; ++i) {
    // Both angles come from the same formula as the points in _ring_face, so neighbouring quads
    // and the top and bottom rims meet at matching coordinates.
    const double aa = step_angle(a0, a1, i, seg), ab = step_angle(a0, a1, i + 1, seg);
    const double pax = r * std::cos(aa), pay = r * std::sin(aa), pbx = r * std::cos(ab),
                 pby = r * std::sin(ab);
    // Swapping the z order reverses the winding: the first form faces away from the ring centre,
    // the second towards it.
    if (outward)
      out.push_back({{pax, pay, z0}, {pbx, pby, z0}, {pbx, pby, z1}, {pax, pay, z1}});
    else
      out.push_back({{pax, pay, z1}, {pbx, pby, z1}, {pbx, pby, z0}, {pax, pay, z0}});
  }
  return out;
}

Faces _strip(double r0, double r1, double a0, double a1, double z0, double z1, int seg) {
  Faces out;
  if (seg < 1) return out;
  out.reserve(2 * std::size_t(seg) + 4);
  out.push_back(_ring_face(r0, r1, a0, a1, z1, seg));
  // The bottom has the same outline as the top at z0; reversing the points turns it to face the
  // opposite way.
  Face bottom = _ring_face(r0, r1, a0, a1, z0, seg);
  out.emplace_back(bottom.rbegin(), bottom.rend());
  // The r0 wall faces the ring centre and the r1 wall away from it, which points out of the block
  // only while r0 < r1.
  extend(out, _ring_wall(r0, a0, a1, z0, z1, seg, false));
  extend(out, _ring_wall(r1, a0, a1, z0, z1, seg, true));
  // The sign picks the winding of the two end caps. They need opposite orders because the block
  // lies on opposite sides of them.
  for (const auto& [a, sgn] : {std::pair{a0, -1.0}, std::pair{a1, 1.0}}) {
    const double p0x = r0 * std::cos(a), p0y = r0 * std::sin(a), p1x = r1 * std::cos(a),
                 p1y = r1 * std::sin(a);
    if (sgn < 0)
      out.push_back({{p0x, p0y, z1}, {p1x, p1y, z1}, {p1x, p1y, z0}, {p0x, p0y, z0}});
    else
      out.push_back({{p0x, p0y, z0}, {p1x, p1y, z0}, {p1x, p1y, z1}, {p0x, p0y, z1}});
  }
  return out;
}

std::pair<CurveGeom, Faces> _curve_geom(double w, double, double h) {
  // The floor of 5 keeps the road at least 2 wide.
  w = py_max(2.0 * (_CURVE_R_IN + 1.0), w);
  const double road_w = w / (_CURVE_R_IN + 1.0);
  // The outer radius works out equal to w. For w 10000 the road is 4000 wide, with r_in 6000,
  // r_out 10000 and a centre line at 8000.
  const double r_in = _CURVE_R_IN * road_w, r_out = r_in + road_w;
  const double a0 = -PI / 2.0, a1 = 0.0;
  Faces body = _strip(r_in, r_out, a0, a1, 0.0, h, _CURVE_SEG);
  const double inf = std::numeric_limits<double>::infinity();
  double x_min = inf, x_max = -inf, y_min = inf, y_max = -inf;
  // The bounds are taken from the built points, in the frame of the ring centre. For w 10000 they
  // run from about 0 to 10000 in x and -10000 to 0 in y, so the centre is about (5000, -5000).
  for (const Face& f : body)
    for (const Pt3& p : f) {
      x_min = std::min(x_min, p[0]), x_max = std::max(x_max, p[0]);
      y_min = std::min(y_min, p[1]), y_max = std::max(y_max, p[1]);
    }
  const double cx = (x_min + x_max) / 2.0, cy = (y_min + y_max) / 2.0;
  // The field l receives the road width, not the caller's l. cx and cy are kept so that the other
  // bend builders can apply the same shift as the body.
  const CurveGeom g{r_in, r_out, (r_in + r_out) / 2.0, a0, a1, cx, cy, h, road_w};
  return {g, _curve_shift(body, cx, cy)};
}

Faces _curve_shift(const Faces& faces, double cx, double cy) {
  Faces out;
  out.reserve(faces.size());
  for (const Face& f : faces) {
    Face moved;
    moved.reserve(f.size());
    for (const Pt3& p : f) moved.push_back({p[0] - cx, p[1] - cy, p[2]});
    out.push_back(std::move(moved));
  }
  return out;
}

Faces _curve_curbs(const CurveGeom& g, double cw, double ch, int seg) {
  if (seg == 0) seg = _CURVE_SEG;
  // Both curbs grow from the road edge into the road. With radii 6000 and 10000 and cw 150 they
  // cover 6000 to 6150 and 9850 to 10000.
  Faces fs = _strip(g.r_in, g.r_in + cw, g.a0, g.a1, g.h - 4.0, g.h + ch, seg);
  extend(fs, _strip(g.r_out - cw, g.r_out, g.a0, g.a1, g.h - 4.0, g.h + ch, seg));
  return _curve_shift(fs, g.cx, g.cy);
}

Faces _curve_band(const CurveGeom& g, double bw, double bh) {
  // This is a share of the full road width, whereas _road_band takes the same factor of the
  // half-width. A road 4000 wide puts the band centres 1360 either side of the centre line.
  const double off = g.l * 0.34;
  Faces fs;
  for (const double s : {-1.0, 1.0}) {
    const double rc = g.rm + s * off;
    extend(fs, _strip(rc - bw / 2.0, rc + bw / 2.0, g.a0, g.a1, g.h - 3.0, g.h + bh, _CURVE_SEG));
  }
  return _curve_shift(fs, g.cx, g.cy);
}

Faces _curve_joints(const CurveGeom& g, double step) {
  if (step <= 1.0) return {};
  // Panels are counted along the centre line. With rm 8000 the arc is about 12566, so step 4000
  // gives 3 panels and joints at -60 and -30 degrees.
  const double arc = g.rm * (g.a1 - g.a0);
  const std::int64_t n = py_max<std::int64_t>(1, num::round_int(arc / step));
  // Dividing by the radius turns the half-width into an angle, so a joint is about 22 wide on the
  // centre line, narrower inside and wider outside.
  const double half = 11.0 / py_max(g.rm, 1.0);
  const double r0 = g.r_in + 20.0, r1 = g.r_out - 20.0;
  Faces fs;
  // A _strip of 2 segments has 2 * 2 + 4 = 8 faces.
  if (n > 1) reserve_solids(fs, std::uint64_t(n - 1), 8);
  for (std::int64_t i = 1; i < n; ++i) {
    const double a = g.a0 + (g.a1 - g.a0) * double(i) / double(n);
    extend(fs, _strip(r0, r1, a - half, a + half, g.h - 9.0, g.h - 1.0, 2));
  }
  return _curve_shift(fs, g.cx, g.cy);
}

Faces _curve_lane(const CurveGeom& g, double cw) {
  // A negative curb width counts as none; the 190 matches the side line spacing of _road_lane.
  const double inset = py_max(cw, 0.0) + 190.0;
  Faces fs;
  for (const double r : {g.r_in + inset, g.r_out - inset})
    extend(fs, _strip(r - 55.0, r + 55.0, g.a0, g.a1, g.h, g.h + 1.5, _CURVE_SEG));
  const double arc = g.rm * (g.a1 - g.a0), dash = 2000.0, gap = 1500.0, nine = 9.0 * PI / 180.0;
  double s = 0.0;
  // No dash starts within the last 200 of the arc, which avoids a stub at the end. An arc of 12566
  // gets dashes from 0, 3500, 7000 and 10500.
  while (s < arc - 200.0) {
    const double e = py_min(arc, s + dash);
    // Distances along the centre line become angles by their share of the arc.
    const double b0 = g.a0 + (g.a1 - g.a0) * (s / arc), b1 = g.a0 + (g.a1 - g.a0) * (e / arc);
    // One segment is used for each started 9 degrees. A 2000 dash on an arc of 12566 spans about
    // 14.3 degrees and gets 2.
    const int seg = int(py_max<std::int64_t>(1, trunc_count(std::ceil((b1 - b0) / nine))));
    extend(fs, _strip(g.rm - 55.0, g.rm + 55.0, b0, b1, g.h, g.h + 1.5, seg));
    const double next = e + gap;
    if (!(next > s)) break;  // the step no longer moves s
    s = next;
  }
  return _curve_shift(fs, g.cx, g.cy);
}

Groups road_curve_asphalt(double w, double l, double h) {
  const RoadKind& sp = _road_spec("asphalt");
  auto [g, body] = _curve_geom(w, l, h);
  const auto [cw, ch] = sp.curb;
  Faces curb = _curve_curbs(g, cw, ch);
  Faces lane = _curve_lane(g, cw);
  return finish_groups(
      {{sp.col, &body, "concrete"}, {C_ROAD_CURB, &curb, "stone"}, {C_ROAD_MARK, &lane, "concrete"}});
}

Groups road_curve_sidewalk(double w, double l, double h) {
  const RoadKind& sp = _road_spec("sidewalk");
  auto [g, body] = _curve_geom(w, l, h);
  const auto [cw, ch] = sp.curb;
  Faces curb = _curve_curbs(g, cw, ch);
  // The rise of 8 equals that of road_sidewalk, so bands on straight and bent pieces are level;
  // change the two together.
  Faces band = _curve_band(g, sp.band, 8.0);
  return finish_groups(
      {{sp.col, &body, "concrete"}, {C_ROAD_CURB, &curb, "stone"}, {C_ROAD_EDGE, &band, "stone"}});
}

Groups road_curve_cement(double w, double l, double h) {
  // Edge width and rise repeat those of road_cement, and bend_edges uses the same sink of 6, so
  // the strips keep one profile from straight to bend.
  return jointed_bend("cement", w, l, h, 90.0, 1.5, "concrete");
}

Groups road_curve_cobble(double w, double l, double h) {
  return jointed_bend("cobble", w, l, h, 110.0, 2.0, "stone");
}

}  // namespace orvu::furgen
