// Point snapping of the drawing tools: the underlay's ink or the grid, wall
// ends and faces, the horizontal and vertical locks of drawn and dragged
// walls, the wall tool's whole chain, and the precast-slab partition guides
// that pull partitions onto positions where standard boards need no cutting.

#include "canvas/canvas.h"

#include "base/num.h"
#include "data/rooms_kinds.h"
#include "geom/polygon.h"
#include "geom/wall_faces.h"
#include "models/project.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace SL = orvu::slab;

namespace {

constexpr double DEG = 180.0 / M_PI;

// deg / 90 to the nearest whole number (ties to even), times 90.
double nearest_axis(double deg) { return num::round_to(deg / 90.0, 0) * 90.0; }

// Whether moving `p` by `d` takes it off a wall it was snapped to: off a
// wall's centre-line end, or across one of a wall's lines (centre line or a
// face) that it lies on (within 1 mm). A move along such a line keeps the joint.
bool moves_off_wall(const M::WallList& walls, const G::Point& p, const G::Point& d) {
  if (d == G::Point{}) return false;
  for (const auto& w : walls) {
    if (!w || w->is_arc()) continue;
    for (const G::Point& e : w->axis())
      if (G::dist(e, p) <= 1.0) return true;
    const double th = w->thick.value();
    const double t = std::isfinite(th) ? th : 0.0;
    const G::Point a = w->p1(), b = w->p2();
    const G::Point n = G::wall_out_normal(a, b);
    if (!(std::fabs(G::dot(n, d)) > 1e-6)) continue;  // along the wall
    for (const double o : {t / 2, 0.0, t})
      if (G::dist_point_seg(p, a + n * o, b + n * o) <= 1.0) return true;
  }
  return false;
}

}  // namespace

// ---- point snap and wall snap -----------------------------------------------

G::Point Canvas::_snap(const G::Point& p, bool allow_split) {
  (void)allow_split;  // part of the signature; the answer does not depend on it
  _snap_hit.reset();
  _snap_wall.reset();
  if (const auto e = _bg_edge_snap(p)) {
    _snap_hit = *e;
    return *e;
  }
  return {num::round_to(p.x / SNAP, 0) * SNAP, num::round_to(p.y / SNAP, 0) * SNAP};
}

G::Point Canvas::_snap_keep_axis(const G::Point& fixed, const G::Point& q, bool locked, bool allow_split) {
  G::Point s = _snap(q, allow_split);
  // A fixed point off the grid (a wall's stored line lies half a thickness off
  // it) would have the grid undo the lock; ink answers stand as they are.
  if (locked && !_snap_hit) {
    if (q.y == fixed.y)
      s.y = fixed.y;
    else if (q.x == fixed.x)
      s.x = fixed.x;
  }
  return s;
}

G::Point Canvas::_wall_snap(const std::optional<G::Point>& prev, const G::Point& p) {
  _snap_hit.reset();
  _snap_wall.reset();
  std::optional<G::Point> dvec;
  if (prev && G::dist(*prev, p) > 1.0) dvec = G::norm(p - *prev);
  const double r = std::max(SNAP_PX / k, 60.0);
  const auto& walls = project.walls();

  std::optional<G::Point> best;
  double best_d = std::numeric_limits<double>::infinity();  // nearest so far
  for (const auto& w : walls) {
    if (!w || w->is_arc()) continue;
    for (const G::Point& e : w->axis()) {
      const double d = G::dist(p, e);
      if (!(d <= r) || d >= best_d) continue;  // NaN never pulls
      G::Point q = e;
      if (dvec) {
        const double along = G::dot(e - p, *dvec);
        if (!(std::fabs(along) >= 1.0)) continue;
        q = p + *dvec * along;
        if (!(G::dist(q, e) <= SNAP_DIST_MM)) continue;
      }
      best = q;
      best_d = d;
    }
  }
  if (best) {
    _snap_hit = best;
    return *best;
  }

  best_d = std::numeric_limits<double>::infinity();
  for (const auto& w : walls) {
    if (!w || w->is_arc()) continue;
    const double th = w->thick.value();
    const G::Point a = w->p1(), b = w->p2();
    const G::Point n = G::wall_out_normal(a, b);
    // The centre line first: a click on it stays there (joints lie on centre
    // lines), then the two faces (a tie goes to the centre line).
    const double t = std::isfinite(th) ? th : 0.0;
    for (const double o : {t / 2, 0.0, t}) {
      const G::Point q1 = a + n * o, q2 = b + n * o;
      const G::SegT st = G::point_seg_t(p, q1, q2);
      if (!(st.distance <= SNAP_DIST_MM)) continue;
      const G::Point e = q2 - q1;
      const double f = G::dot(p - q1, e) / G::dot(e, e);
      if (!(f >= -0.02 && f <= 1.02)) continue;  // 2 % beyond either end still pulls
      G::Point proj = G::line_point_from_t(q1, q2, st.t);
      if (dvec) {
        // A line along the drawing direction never stops the wall; a point
        // already on a crossing line stays where it is.
        if (std::fabs(G::dot(G::perp(G::norm(e)), *dvec)) < 0.0175) continue;
        proj = p + *dvec * G::dot(proj - p, *dvec);
        if (st.distance >= 1.0 && G::dist(p, proj) < 1.0) continue;
      }
      if (st.distance < best_d) {
        best = proj;
        best_d = st.distance;
      }
    }
  }
  if (best) {
    _snap_hit = best;
    return *best;
  }
  return p;
}

// ---- direction locks --------------------------------------------------------

double Canvas::_axis_dev_deg(double a_deg, double b_deg) {
  const double d = num::fmod_floor(a_deg - b_deg, 180.0);
  return std::min(d, 180.0 - d);
}

G::Point Canvas::_ortho_snap(const G::Point& start, const G::Point& p) const {
  const double dx = p.x - start.x, dy = p.y - start.y;
  if (std::fabs(dx) < 1e-6 && std::fabs(dy) < 1e-6) return p;
  const double deg = num::fmod_floor(std::atan2(dy, dx) * DEG, 360.0);
  const double q = nearest_axis(deg);
  if (!(_axis_dev_deg(deg, q) <= ORTHO_DEG)) return p;
  if (std::fmod(q, 180.0) == 0.0) return {p.x, start.y};
  return {start.x, p.y};
}

std::pair<G::Point, bool> Canvas::_endpoint_ortho(const M::Wall& w, int which, const G::Point& p) const {
  const G::Point other = which == 0 ? w.p2() : w.p1();
  const double dx = p.x - other.x, dy = p.y - other.y;
  if (!(std::hypot(dx, dy) >= 1e-6)) return {p, false};
  const double deg = num::fmod_floor(std::atan2(dy, dx) * DEG, 180.0);
  const double q = nearest_axis(deg);
  if (!(_axis_dev_deg(deg, q) <= DRAG_ORTHO_DEG)) return {p, false};
  const G::Point out = std::fmod(q, 180.0) == 0.0 ? G::Point{p.x, other.y} : G::Point{other.x, p.y};
  if (!(G::dist(other, out) >= 1.0)) return {p, false};  // the wall would shrink to nothing
  return {out, true};
}

std::tuple<double, double, bool> Canvas::_drag_axis_lock(const M::Wall& w, double dx, double dy) const {
  if (w.is_arc()) return {dx, dy, false};
  const double ex = w.x2.value() - w.x1.value(), ey = w.y2.value() - w.y1.value();
  const double L = std::hypot(ex, ey);
  if (!(L >= 1.0)) return {dx, dy, false};
  const double tilt = std::fabs(ey / L);
  // About 1° either way counts as horizontal or vertical.
  if (tilt <= 0.0175) {
    if (std::fabs(dy) > std::fabs(dx)) return {0.0, dy, true};
    return {dx, dy, false};
  }
  if (tilt >= 0.99985) {
    if (std::fabs(dx) > std::fabs(dy)) return {dx, 0.0, true};
    return {dx, dy, false};
  }
  return {dx, dy, false};
}

// ---- the wall tool's chain --------------------------------------------------

WallChain Canvas::_wall_chain(const std::optional<G::Point>& start, const G::Point& p) {
  if (!start) {
    const G::Point s = _wall_snap(std::nullopt, _snap(p, false));
    return {std::nullopt, _slab_guide_snap_point(p, s), {}};
  }
  const G::Point o = _ortho_snap(*start, p);
  const bool locked = o.y == start->y || o.x == start->x;
  const G::Point s = _wall_snap(start, _snap_keep_axis(*start, o, locked, true));
  auto [a, b, label] = _slab_guide_snap(*start, s);
  return {a, b, label};
}

// ---- partition guides -------------------------------------------------------

SlabSideRefs Canvas::_slab_side_refs(const M::Room& room, const SL::ClearBox& b, bool horizontal) {
  const double low = horizontal ? b.y0 : b.x0, high = horizontal ? b.y1 : b.x1;
  std::array<double, 2> ext{0.0, 0.0};
  std::array<bool, 2> part{false, false};
  const auto rooms = project.rooms();
  const auto behind = [&](const G::Point& q) {
    for (const auto& r : rooms)
      if (r && r.get() != &room && G::point_in_poly(q, r->interior)) return true;
    return false;
  };
  for (const auto& w : project.walls()) {
    if (!w || w->is_arc()) continue;
    const double t = w->thick.value(), ht = t / 2;
    if (!(ht > 0)) continue;
    const auto [A, B] = w->axis();
    const double mx = (A.x + B.x) / 2, my = (A.y + B.y) / 2;
    const double dx = B.x - A.x, dy = B.y - A.y;
    double L = std::hypot(dx, dy);
    if (L == 0.0) L = 1.0;
    const double nx = -dy / L, ny = dx / L;
    const bool along_ok = horizontal ? std::fabs(dy) <= 1.0 && b.x0 - ht <= mx && mx <= b.x1 + ht
                                     : std::fabs(dx) <= 1.0 && b.y0 - ht <= my && my <= b.y1 + ht;
    if (!along_ok) continue;
    const double off = ht + 80.0;
    const bool partition = behind({mx + nx * off, my + ny * off}) || behind({mx - nx * off, my - ny * off});
    const double e = partition ? ht : t;
    const double c = horizontal ? my : mx;
    if (std::fabs(c - (low - ht)) < 5.0) {
      ext[0] = std::max(ext[0], e);
      part[0] = part[0] || partition;
    }
    if (std::fabs(c - (high + ht)) < 5.0) {
      ext[1] = std::max(ext[1], e);
      part[1] = part[1] || partition;
    }
  }
  return {{low - ext[0], high + ext[1]}, {part[0], part[1]}};
}

std::vector<SL::Guide> Canvas::_slab_guides(const M::Room& room, const SL::ClearBox& b, bool horizontal) {
  const SlabSideRefs sr = _slab_side_refs(room, b, horizontal);
  const std::pair<double, double> gap{sr.partition.first ? SL::GAP_AXIS : 0.0,
                                      sr.partition.second ? SL::GAP_AXIS : 0.0};
  return SL::partition_guides(room, horizontal, sr.ref, gap);
}

std::tuple<G::Point, G::Point, QString> Canvas::_slab_guide_snap(const G::Point& a, const G::Point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (std::fabs(dx) > SLAB_GUIDE_SNAP && std::fabs(dy) > SLAB_GUIDE_SNAP) return {a, b, {}};
  const bool hor = std::fabs(dy) <= std::fabs(dx);
  const auto room = _slab_room_at(a.x, a.y);
  if (!room) return {a, b, {}};
  const auto box = SL::clear_box(*room);
  if (!box) return {a, b, {}};
  const auto guides = _slab_guides(*room, *box, hor);
  const double cur = hor ? a.y : a.x;
  const SL::Guide* best = nullptr;
  for (const auto& g : guides)
    if (!best || std::fabs(g.first - cur) < std::fabs(best->first - cur)) best = &g;
  if (!best || !(std::fabs(best->first - cur) <= SLAB_GUIDE_SNAP)) return {a, b, {}};
  const double d = best->first - cur;
  // Ends snapped onto a wall stay joined to it.
  const G::Point shift = hor ? G::Point{0, d} : G::Point{d, 0};
  if (moves_off_wall(project.walls(), a, shift) || moves_off_wall(project.walls(), b, shift)) return {a, b, {}};
  const QString label = QString::fromStdString(best->second);
  if (hor) return {G::Point{a.x, a.y + d}, G::Point{b.x, a.y + d}, label};
  return {G::Point{a.x + d, a.y}, G::Point{a.x + d, b.y}, label};
}

G::Point Canvas::_slab_guide_snap_point(const G::Point& ref, const G::Point& sp) {
  const auto room = _slab_room_at(ref.x, ref.y);
  if (!room || !D::is_indoor_room(*room)) return sp;
  const auto box = SL::clear_box(*room);
  if (!box) return sp;
  std::optional<double> best_d;
  G::Point out = sp;
  for (const bool hor : {true, false})
    for (const auto& [pos, label] : _slab_guides(*room, *box, hor)) {
      const double d = std::fabs(pos - (hor ? sp.y : sp.x));
      if (best_d && d >= *best_d) continue;
      const G::Point q = hor ? G::Point{sp.x, pos} : G::Point{pos, sp.y};
      if (moves_off_wall(project.walls(), sp, q - sp)) continue;  // a joint stays where it was snapped
      best_d = d;
      out = q;
    }
  if (!best_d || !(*best_d <= SLAB_GUIDE_SNAP)) return sp;
  return out;
}

}  // namespace orvu::canvas
