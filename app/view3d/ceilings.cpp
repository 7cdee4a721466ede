// Ceilings of indoor rooms: the structural ceiling at the room's top and,
// under it, the suspended ceiling of the room's kind, all composed from a few
// primitives that orient every face by the normal it should show.

#include "base/num.h"
#include "data/ceilings.h"
#include "geom/inset.h"
#include "geom/polygon.h"
#include "models/room.h"
#include "view3d/scene_state.h"
#include "view3d/scene_utils.h"
#include "view3d/shade.h"

#include <cmath>
#include <numbers>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;

// Reverses the points when their normal points away from `want`, so callers may pass them in
// either order. A polygon without a normal keeps its order, and one with fewer than three points
// is dropped.
void _ceil_face(std::vector<Face>& faces, std::vector<Vec3> pts3, const QColor& col, const Vec3& want) {
  if (pts3.size() < 3) return;
  auto n = _face_normal(pts3);
  if (n && _dot(*n, want) < 0.0) std::reverse(pts3.begin(), pts3.end());
  Face f;
  f.pts = std::move(pts3);
  f.col = col;
  f.hint = Hint::xyz(want);
  f.ceil = true;
  f.layer = 2;
  faces.push_back(std::move(f));
}

void _ceil_down(std::vector<Face>& faces, const G::Ring& poly2d, double z, const QColor& col) {
  std::vector<Vec3> pts;
  pts.reserve(poly2d.size());
  for (const auto& p : poly2d) pts.push_back({p.x, p.y, z});
  _ceil_face(faces, std::move(pts), col);
}

// Joins corner i of one ring to corner i of the other, one quad per edge. Both rings must
// therefore have the same number of corners in matching order; a different count draws nothing.
void _ceil_ring(std::vector<Face>& faces, const G::Ring& outer, const G::Ring& inner, double z, const QColor& col) {
  const std::size_t n = outer.size();
  if (n < 3 || inner.size() != n) return;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    _ceil_face(faces,
               {{outer[i].x, outer[i].y, z}, {inner[i].x, inner[i].y, z}, {inner[j].x, inner[j].y, z},
                {outer[j].x, outer[j].y, z}},
               col);
  }
}

// Raises one quad per edge between the two heights. `inward` picks the sign of the edge's
// perpendicular, which also depends on the direction the ring runs: reversing the ring turns every
// face round. Heights less than 1 apart draw nothing.
void _ceil_wall(std::vector<Face>& faces, const G::Ring& poly2d, double z0, double z1, const QColor& col,
                bool inward) {
  const std::size_t n = poly2d.size();
  if (n < 3 || !(std::abs(z1 - z0) >= 1.0)) return;
  const double s = inward ? 1.0 : -1.0;
  for (std::size_t i = 0; i < n; ++i) {
    const G::Point a = poly2d[i], b = poly2d[(i + 1) % n];
    const G::Point m = G::perp(G::norm(b - a));
    _ceil_face(faces, {{a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}}, col, {m.x * s, m.y * s, 0.0});
  }
}

// Makes only the underside and the sides; there is no top face.
void _ceil_slab(std::vector<Face>& faces, const G::Ring& poly2d, double z_bot, double z_top, const QColor& col) {
  _ceil_down(faces, poly2d, z_bot, col);
  _ceil_wall(faces, poly2d, z_bot, z_top, col, false);
}

// Takes 92% of the distance to the nearest edge, limited to the larger of 300 and band. With band
// = 400, a distance of 1500 gives 400 and a distance of 250 gives 230.
double _ceil_fit_radius(const G::Ring& poly, G::Point c, double band) {
  double r = 1e9;
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) r = std::min(r, G::dist_point_seg(c, poly[i], poly[(i + 1) % n]));
  return std::max(0.0, std::min(r * 0.92, std::max(300.0, band)));
}

G::Ring _circle(G::Point c, double r, int segs) {
  G::Ring out;
  out.reserve(static_cast<std::size_t>(std::max(0, segs)));
  for (int i = 0; i < segs; ++i) {
    const double a = 2.0 * std::numbers::pi * i / segs;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

namespace {

QColor colour_text(const Value& v, const char* fallback) {
  return QColor(QString::fromStdString(v.is_string() ? v.get<std::string>() : std::string(fallback)));
}

double num_of(const Value& rec, const char* key, double fallback) { return num::float_or(get(rec, key), fallback); }

bool ring_ok(const std::optional<G::Ring>& r) { return r && !r->empty(); }

// A row of parallel bars: the ring cut to strips `bar_` wide, centred every
// `cell_` from lo_ + cell_ / 2 below hi_; capped in count.
void bars(std::vector<Face>& faces, const G::Ring& poly_, int a, double lo_, double hi_, double cell_, double bar_,
          double z_bot, double z_top, const QColor& col_) {
  // The first centre lies half a cell in: from 0 to 3000 with a cell of 600 the centres are 300,
  // 900, 1500, 2100 and 2700.
  double v = lo_ + cell_ * 0.5;
  for (long long k = 0; v < hi_ && k < SCENE_PIECES_MAX; ++k) {
    G::Ring bd = _clip_band(poly_, a, v - bar_ / 2.0, v + bar_ / 2.0);
    if (bd.size() >= 3) _ceil_slab(faces, bd, z_bot, z_top, col_);
    const double nv = v + cell_;
    // At very large coordinates adding the cell may no longer change v; without this the same bar
    // would be repeated up to the cap.
    if (nv == v) break;
    v = nv;
  }
}

}  // namespace

// Draws the structural ceiling at z0 first, then the suspended one by kind. A kind whose inset or
// disc does not fit the room returns early, which leaves just the structural ceiling.
void Scene::_add_ceiling(std::vector<Face>& faces, const M::Room& room) {
  const Value& fi = D::ceiling(room.ceil);
  const Value& kv = get(fi, "kind");
  const std::string kind = kv.is_string() ? kv.get<std::string>() : std::string("none");
  const G::Ring poly = _clean_poly(room.interior);
  if (kind == "none" || poly.size() < 3) return;

  // A stored top of 0 stands for the default wall height.
  const double z0 = room.ceil_top != 0.0 ? room.ceil_top : WALL_H;
  double z1 = room.ceil_h;
  // Keeps at least 30 between the two ceilings: with z0 = 2700, a height of 2690 or of 100 becomes
  // 2670.
  if (z1 > z0 - 30.0 || z1 < 150.0) z1 = z0 - 30.0;
  const Value& colv = get(fi, "color");
  const QColor col = colour_text(colv, "#F8F7F4");
  const Value& accv = get(fi, "accent");
  const QColor acc = accv.is_string() ? colour_text(accv, "#F8F7F4") : col;
  const QColor ceil_col = col.darker(112);
  const double band = num_of(fi, "band", 400), step = num_of(fi, "step", 100);
  // The lower limit on the cell keeps the bar spacing positive, so the rows move forward.
  const double cell = std::max(150.0, num_of(fi, "cell", 600)), bar = std::max(30.0, num_of(fi, "bar", 80));

  _ceil_down(faces, poly, z0, ceil_col);
  const G::Bbox bb = G::polygon_bbox(poly);
  // The axis is the coordinate along which bars are spaced. A room 5000 in x and 3000 in y gives
  // 1, so the bars are spaced in y and run along the longer side.
  const int axis = bb.max_x - bb.min_x >= bb.max_y - bb.min_y ? 1 : 0;
  const double lo = axis == 1 ? bb.min_y : bb.min_x, hi = axis == 1 ? bb.max_y : bb.max_x;
  const double lo2 = axis == 1 ? bb.min_x : bb.min_y, hi2 = axis == 1 ? bb.max_x : bb.max_y;

  if (kind == "flat") {
    _ceil_down(faces, poly, z1, col);
  } else if (kind == "perimeter") {
    auto ip = G::inset_polygon(poly, band);
    if (!ring_ok(ip)) return;
    _ceil_ring(faces, poly, *ip, z1, col);
    _ceil_wall(faces, *ip, z1, z0, acc);
  } else if (kind == "stepped") {
    // The second inset adds at least 80: a band of 400 gives 580. The raised step stays 30 or more
    // below z0.
    auto ip1 = G::inset_polygon(poly, band), ip2 = G::inset_polygon(poly, band + std::max(80.0, band * 0.45));
    const double z2 = std::min(z0 - 30.0, z1 + step);
    if (!ring_ok(ip1) || !ring_ok(ip2)) return;
    _ceil_ring(faces, poly, *ip1, z1, col);
    _ceil_wall(faces, *ip1, z1, z2, acc);
    _ceil_ring(faces, *ip1, *ip2, z2, col);
    _ceil_wall(faces, *ip2, z2, z0, acc);
  } else if (kind == "double") {
    // The levels drop towards the walls. With band 400, step 100 and z1 = 2500, the centre is at
    // 2500, the ring between insets 112 and 212 at 2400 and the outer ring at 2300.
    const double e1 = std::max(40.0, band * 0.28), e2 = e1 + std::max(50.0, step);
    auto ip1 = G::inset_polygon(poly, e1), ip2 = G::inset_polygon(poly, e2);
    if (!ring_ok(ip1) || !ring_ok(ip2)) return;
    _ceil_down(faces, *ip2, z1, col);
    _ceil_ring(faces, poly, *ip1, z1 - 2 * step, col);
    _ceil_ring(faces, *ip1, *ip2, z1 - step, col);
    _ceil_wall(faces, *ip1, z1 - 2 * step, z1 - step, acc);
    _ceil_wall(faces, *ip2, z1 - step, z1, acc);
  } else if (kind == "trough") {
    // The trough is a raised ring just inside the band: a band of 400 puts it between insets 400
    // and 528.
    const double t = std::max(80.0, band * 0.32);
    auto ip1 = G::inset_polygon(poly, band), ip2 = G::inset_polygon(poly, band + t);
    const double zt = std::min(z0 - 30.0, z1 + step);
    if (!ring_ok(ip1) || !ring_ok(ip2)) return;
    _ceil_ring(faces, poly, *ip1, z1, col);
    _ceil_wall(faces, *ip1, z1, zt, acc);
    _ceil_ring(faces, *ip1, *ip2, zt, acc.lighter(108));
    _ceil_wall(faces, *ip2, zt, z0, acc);
  } else if (kind == "float") {
    auto ip = G::inset_polygon(poly, std::max(60.0, num_of(fi, "gap", 120)));
    if (!ring_ok(ip)) return;
    _ceil_down(faces, *ip, z1, col);
    _ceil_wall(faces, *ip, z1, z0, acc, true);
  } else if (kind == "round") {
    const G::Point c = G::polygon_centroid(poly);
    const double r = _ceil_fit_radius(poly, c, band);
    if (!(r > 250.0)) return;
    const G::Ring disc = _circle(c, r);
    const double z2 = std::min(z0 - 30.0, z1 + std::max(60.0, step));
    // The field covers the whole room with no hole for the disc, which hangs below it and hides
    // that part from underneath.
    _ceil_down(faces, poly, z2, col);
    _ceil_down(faces, disc, z1, col.lighter(104));
    _ceil_wall(faces, disc, z1, z2, acc, true);
  } else if (kind == "grid" || kind == "slat") {
    // The bars never reach above the structural ceiling (into the floor above).
    const double hb = std::min(std::max(60.0, std::min(110.0, (z0 - z1) * 0.7)), z0 - z1);
    bars(faces, poly, axis, lo, hi, cell, bar, z1, z1 + hb, col);
    // The cross bars sit 8 higher so that undersides do not share a plane where bars cross, and
    // their tops stop at z0.
    if (kind == "grid") bars(faces, poly, 1 - axis, lo2, hi2, cell, bar, z1 + 8, std::min(z1 + hb + 8, z0), col);
  } else if (kind == "coffer") {
    const double hb = std::max(28.0, std::min(70.0, (z0 - z1) * 0.45));
    const double fr = std::max(0.0, num_of(fi, "frame", 140));
    std::optional<G::Ring> ip;
    if (fr > 1.0) ip = G::inset_polygon(poly, fr);
    // When the frame is too thin or its inset fails, the board covers the whole room and the frame
    // faces further down are skipped.
    const G::Ring& board = ring_ok(ip) ? *ip : poly;
    _ceil_down(faces, board, z1 + hb, col);
    const G::Bbox cb = G::polygon_bbox(board);
    const double cx_lo = axis == 1 ? cb.min_y : cb.min_x, cx_hi = axis == 1 ? cb.max_y : cb.max_x;
    const double cy_lo = axis == 1 ? cb.min_x : cb.min_y, cy_hi = axis == 1 ? cb.max_x : cb.max_y;
    bars(faces, board, axis, cx_lo, cx_hi, cell, bar, z1, z1 + hb, acc);
    bars(faces, board, 1 - axis, cy_lo, cy_hi, cell, bar, z1 + 6, z1 + hb + 6, acc);
    if (ring_ok(ip)) {
      _ceil_ring(faces, poly, *ip, z1 - 2, acc);
      _ceil_wall(faces, *ip, z1 - 2, z1 + hb, acc);
      _ceil_wall(faces, poly, z1 - 2, z1 + hb, acc, false);
    }
  } else if (kind == "exposed") {
    const double bh = std::max(120.0, z0 - z1);
    const double bb_ = std::max(80.0, num_of(fi, "bar", 150));
    // Reads the same keys as above, but with larger defaults and minimums suited to beams.
    const double bs = std::max(600.0, num_of(fi, "cell", 1500));
    const double rs = std::max(150.0, num_of(fi, "raft", 330));
    const double rb = std::max(30.0, num_of(fi, "rbar", 60));
    // Rafters fill the top rh and the beams hang below them. A drop of 200 gives rh = 68: rafters
    // from z0 - 68 to z0, beams from z1 to z0 - 68.
    const double rh = std::max(40.0, bh * 0.34);
    // Half a unit below the structural ceiling already drawn at z0, so this face is the one seen
    // from below.
    _ceil_down(faces, poly, z0 - 0.5, colour_text(colv, "#8A6440").lighter(126));
    bars(faces, poly, axis, lo, hi, rs, rb, z0 - rh, z0, acc);
    bars(faces, poly, 1 - axis, lo2, hi2, bs, bb_, z1, z0 - rh, col);
  }
}

}  // namespace orvu::view3d
