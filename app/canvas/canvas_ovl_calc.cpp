/*
 * Works out the plain numbers behind the overlay's drawings and hands them back to the painters,
 * which do all the drawing themselves. Geometry goes in as points, lengths or walls in world
 * millimetres, and segments, angles, spans or ready label texts come out. The functions share no
 * state and need no order of calls. Degenerate input mostly gives a neutral result, such as an
 * empty text, a zero bulge or no hint.
 */
#include "canvas/canvas_ovl_calc.h"

#include "base/num.h"
#include "canvas/canvas_consts.h"
#include "data/tables_structure.h"
#include "geom/wall_faces.h"
#include "models/project.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::canvas::ovlc {

namespace G = orvu::geom;
namespace M = orvu::models;
namespace D = orvu::data;

QString int_text(double x) {
  if (!std::isfinite(x)) return {};
  return QString::fromStdString(num::fixed(x, 0));
}

double new_wall_t(const M::Project& project) {
  const double t = project.def_wall_thick.value();
  return t > 1.0 ? t : WALL_T;
}

// Both points move half the thickness against the outward normal: t = 240 shifts each by 120.
// Near-coincident points return early because they give no usable direction.
std::pair<G::Point, G::Point> axis_face_pts(const G::Point& p0, const G::Point& p1, double t) {
  if (G::dist(p0, p1) < 1e-6) return {p0, p1};
  const G::Point n = G::wall_out_normal(p0, p1);
  return {p0 - n * (t / 2), p1 - n * (t / 2)};
}

// The cross product over the chord length: for the chord (0,0) to (1000,0) and p = (400,250) it is
// 250. The negated test also turns a NaN length into 0.
double bulge_of(const G::Point& p0, const G::Point& p1, const G::Point& p) {
  const double dx = p1.x - p0.x, dy = p1.y - p0.y, L = std::hypot(dx, dy);
  if (!(L >= 1.0)) return 0.0;
  return (dx * (p.y - p0.y) - dy * (p.x - p0.x)) / L;
}

std::vector<Seg> alignment_guides(const std::vector<std::shared_ptr<M::Wall>>& walls, const G::Point& ghost,
                                  double thr) {
  std::vector<Seg> out;
  for (const auto& w : walls) {
    if (!w) continue;
    const G::Point d = G::wall_out_normal(w->p1(), w->p2());
    const double thick = w->thick.value();
    for (const G::Point& ep : {w->p1(), w->p2()}) {
      const double vx = ghost.x - ep.x, vy = ghost.y - ep.y;
      // The offset to the cursor splits into t along the wall's normal and `along` parallel to the
      // wall; only the latter decides whether the end lines up.
      const double t = vx * d.x + vy * d.y;
      const double along = std::fabs(vx * d.y - vy * d.x);
      if (!(along < thr)) continue;
      // The min and max with 0 let the guide run to either side: with thick 100, t = 500 gives
      // -100 to 600 and t = -500 gives -600 to 100.
      const double t0 = std::min(0.0, t) - thick, t1 = std::max(0.0, t) + thick;
      out.push_back({ep + d * t0, ep + d * t1});
    }
  }
  return out;
}

std::optional<AngleHint> angle_hint(const G::Point& a, const G::Point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (!(std::fabs(dx) >= 1e-6) || !(std::fabs(dy) >= 1e-6) || !std::isfinite(dx) || !std::isfinite(dy))
    return std::nullopt;
  const double L = std::hypot(dx, dy);
  const double thw = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
  AngleHint h;
  h.ref = dx >= 0 ? 0.0 : 180.0;
  // Wraps the span into -180 to 180: dx = -100, dy = 100 has angle 135 and ref 180, so the span is
  // -45 and the text 45.0°.
  h.span = num::fmod_floor(thw - h.ref + 180.0, 360.0) - 180.0;
  h.start16 = int(h.ref * 16);
  // The sign flips because drawArc counts positive angles towards negative y, while atan2 counts
  // them towards positive y.
  h.span16 = int(-h.span * 16);
  h.r = std::max(80.0, std::min(320.0, 0.35 * L));
  h.text = QString::fromStdString(num::fixed(std::fabs(h.span), 1)) + QStringLiteral("°");
  return h;
}

double upright_deg(double ux, double uy) {
  double ang = std::atan2(uy, ux) * 180.0 / std::numbers::pi;
  // Exactly 90 and -90 stay as they are; 135 becomes 315, which turns the label like -45.
  if ((ang > 90.0 && ang <= 180.0) || (ang >= -180.0 && ang < -90.0)) ang += 180.0;
  return ang;
}

QColor derived_fill(const QColor& col) {
  const auto light = [](int c) { return int(c + (255 - c) * 0.34); };
  const int a = std::max(30, std::min(120, int(num::round_int(col.alpha() * 1.2))));
  return {light(col.red()), light(col.green()), light(col.blue()), a};
}

std::vector<Leaf> door_leaves(double s, double width, double L, const G::Point& a, const G::Point& b,
                              double a_wall, double sign, const std::string& variant, bool parent_child) {
  if (variant == "door_slide") return {};
  // An opening that starts in the wall's second half is hinged at a, otherwise at b.
  const bool hinge_start = s >= L / 2;
  const double pi = std::numbers::pi;
  if (variant == "door_dbl") {
    double big = parent_child ? 0.62 * width : width / 2;
    // The larger leaf follows the hinge side: at width 1000, a gets 620 or 380 and b the rest. The
    // second leaf is turned by pi with its sign negated, so both swing to the same side.
    if (parent_child && !hinge_start) big = width - big;
    return {{a, a_wall, sign, big}, {b, a_wall + pi, -sign, width - big}};
  }
  if (hinge_start) return {{a, a_wall, sign, width}};
  return {{b, a_wall + pi, -sign, width}};
}

std::vector<std::pair<double, double>> opening_dim_spans(double s, double width, double L) {
  std::vector<std::pair<double, double>> out;
  if (!(L > 1.0) || !(width > 1.0)) return out;
  if (s > 5.0) out.emplace_back(0.0, s);
  out.emplace_back(s, s + width);
  if (L - (s + width) > 5.0) out.emplace_back(s + width, L);
  return out;
}

double gate_span_on(double span_now, double L) {
  // The wall length is applied last, so it wins over the least span on a short wall.
  const double span = num::py_min(span_now, num::py_max(D::GATE_SPAN_MIN, L - 60.0));
  return num::py_min(span, num::py_max(0.0, L));
}

double gate_centre_s(double L, double t, double span) {
  // Keeps half a span clear at both ends: L = 5000, span 3000, t = 0.1 moves the centre from 500
  // to 1500.
  return num::py_max(span / 2, num::py_min(L - span / 2, t * L));
}

QString rect_label(double dx, double dy) {
  return int_text(std::fabs(dx)) + QStringLiteral(" × ") + int_text(std::fabs(dy));
}

}  // namespace orvu::canvas::ovlc
