/*
 * Measures positions along a wall in millimetres and uses them to find contacts, cut walls and
 * carry openings over. A contact point becomes a position through the centre line and the end
 * zones, and a list of such positions drives the cutting, which builds new wall records and leaves
 * the source wall as it was. Openings travel either by position, when a wall is cut, or by a plan
 * point, when they move to a different wall. Only the re-basing step writes to a wall it is given.
 */
#include "conn/slice.h"

#include "base/num.h"
#include "geom/wall_arc.h"
#include "geom/wall_faces.h"
#include "models/records.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvu::conn {

namespace G = orvu::geom;
namespace M = orvu::models;
using num::py_max;
using num::py_min;

std::array<G::Point, 2> _midline(const M::Wall& w) {
  if (w.is_arc()) return {w.p1(), w.p2()};
  double len = 0.0;
  return _straight_midline(w, len);
}

std::array<G::Point, 2> _straight_midline(const M::Wall& w, double& len) {
  // hypot ignores the signs of the differences, so the length, the unit
  // direction and the normal all rest on this one value.
  const double ux = w.x2.value() - w.x1.value(), uy = w.y2.value() - w.y1.value();
  len = std::hypot(ux, uy);
  const G::Point d = len < 1e-9 ? G::Point{0.0, 0.0} : G::Point{ux / len, uy / len};
  // The normal is the direction turned so that a wall from (0, 0) to (1000, 0) with thickness 100
  // gets its centre line at y = -50. A wall without length has a zero normal and so keeps its
  // drawn ends.
  const G::Point n{d.y, -d.x};
  const double h = w.thick.value() * 0.5;
  return {G::Point{w.x1.value() + n.x * h, w.y1.value() + n.y * h},
          G::Point{w.x2.value() + n.x * h, w.y2.value() + n.y * h}};
}

InnerSpan _inner_span(double len) {
  // The 2 mm cap takes over from 2 % above a length of 100: a 1000 mm wall gives 0.002 to 0.998, a
  // 50 mm wall 0.02 to 0.98.
  const double cap = END_ZONE_MAX / len;
  return {py_min(0.02, cap), py_max(0.98, 1.0 - cap)};
}

std::optional<double> _point_param(const M::Wall& w, const G::Point& pt, double touch) {
  const double len = w.length();
  // Keeps the divisions by the length and by its square below away from zero.
  if (len < 1e-06) return std::nullopt;
  const InnerSpan span = _inner_span(len);
  if (w.is_arc()) {
    const G::ArcNear near = G::dist_point_arc(pt, w.p1(), w.p2(), w.arc.value());
    const double t = near.s / len;
    if (span.lo < t && t < span.hi && near.distance <= touch) return near.s;
    return std::nullopt;
  }
  const auto [a, b] = _midline(w);
  const G::Point d = b - a;
  const double t = ((pt.x - a.x) * d.x + (pt.y - a.y) * d.y) / (d.x * d.x + d.y * d.y);
  if (t < span.lo || t > span.hi) return std::nullopt;
  const G::Point q{a.x + t * d.x, a.y + t * d.y};
  // Testing each axis apart makes the reach depend on direction: with touch 1, a point 1.4 mm off
  // a 45 degree wall passes (0.99 per axis), but one 1.4 mm off a horizontal wall does not.
  if (std::fabs(pt.x - q.x) > touch || std::fabs(pt.y - q.y) > touch) return std::nullopt;
  // The centre line is the drawn line moved sideways, so the same fraction gives the position on
  // both.
  return t * len;
}

namespace {

// A copy of `o` starting at `s`; the stored number keeps its kind when it is unchanged.
std::shared_ptr<M::Opening> shifted_copy(const M::Opening& o, double s) {
  // Openings are held by shared pointer, so changing `s` without a copy would also move the
  // opening on the source wall.
  auto c = std::make_shared<M::Opening>(o);
  if (s != o.s.value()) c->s = s;
  return c;
}

}  // namespace

M::WallList _slice(const std::shared_ptr<M::Wall>& wp, const std::vector<double>& mm_list, const M::UidFn& uid_fn) {
  const M::Wall& w = *wp;
  const double len = w.length();
  std::vector<double> bounds;
  bounds.reserve(mm_list.size() + 2);
  bounds.push_back(0.0);
  std::vector<double> sorted = mm_list;
  std::sort(sorted.begin(), sorted.end());
  bounds.insert(bounds.end(), sorted.begin(), sorted.end());
  bounds.push_back(len);

  struct Span {
    double a, b;
  };
  // Runs parallel to `pieces`: spans[k] is the stretch pieces[k] was cut from. Skipped stretches
  // must enter neither, or openings would be measured from the wrong start.
  std::vector<Span> spans;
  spans.reserve(bounds.size());
  M::WallList pieces;
  pieces.reserve(bounds.size());
  // What every piece keeps of w, built once and copied (the user's trim
  // settings stay with every piece: a wall drawn against this one must not
  // wipe them).
  M::Wall common;
  common.thick = w.thick;
  common.mat = w.mat;
  common.decor = w.decor;
  common.absorbed = w.absorbed;
  common.fence = w.fence;
  common.fence_seg = w.fence_seg;
  // An arc's pieces lie on its circle: each bows by the sagitta of its own span.
  const auto circle = w.arc_geom();
  const double side = w.arc.value() < 0 ? -1.0 : 1.0;
  for (size_t k = 0; k + 1 < bounds.size(); ++k) {
    const double a = bounds[k], b = bounds[k + 1];
    // Repeated cut positions, or a cut right at an end, leave a stretch with no length, which
    // makes no piece.
    if (b - a < 0.0001) continue;
    auto p = std::make_shared<M::Wall>(common);
    if (k == 0) {
      p->uid = w.uid;
      p->split_from = w.split_from;
    } else {
      p->uid = uid_fn("w");
      // Passing on an existing split_from keeps the chain flat: a piece cut again still names the
      // root, not the piece in between.
      p->split_from = w.split_from.empty() ? w.uid : w.split_from;
    }
    const G::Point pa = w.point(a), pb = w.point(b);
    p->x1 = pa.x;
    p->y1 = pa.y;
    p->x2 = pb.x;
    p->y2 = pb.y;
    const double ha = w.top_h(a), hb = w.top_h(b);
    p->height = ha == w.height.value() ? w.height : M::Num(ha);
    // A top that differs by 1 mm or less between the piece's ends is stored as h2 = 0: 2400 and
    // 2400.8 give 0, 2400 and 2402 give 2402.
    p->h2 = std::fabs(hb - ha) > 1.0 ? M::Num(hb) : M::Num(0.0);
    // Half the piece's angle is its length / r / 2: with r = 1000 and a 1000 mm piece that is 0.5
    // rad, a bow of about 122.4 mm, signed like the source arc.
    if (circle) p->arc = side * circle->r * (1.0 - std::cos((b - a) / circle->r / 2.0));
    pieces.push_back(std::move(p));
    spans.push_back({a, b});
  }
  if (pieces.empty()) return {wp};

  for (const auto& op : w.openings) {
    const M::Opening& o = *op;
    const double s = o.s.value();
    const double c = s + o.width.value() / 2;
    bool placed = false;
    for (size_t k = 0; k < pieces.size(); ++k) {
      const auto [a, b] = spans[k];
      // The loop goes on after a hit, so an opening centred on a cut lands on both sides. With a
      // cut at 1000, one at s = 600 and 800 wide gets s = 600 on the first piece and 0 on the
      // second.
      if (a - 0.5 <= c && c <= b + 0.5) {
        pieces[k]->openings.push_back(shifted_copy(o, py_max(0.0, s - a)));
        placed = true;
      }
    }
    if (placed) continue;
    // Centre beyond the wall's ends: the nearest piece keeps the opening, inside it.
    size_t best = 0;
    double best_gap = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < pieces.size(); ++k) {
      const double gap = c < spans[k].a ? spans[k].a - c : c - spans[k].b;
      if (gap < best_gap) {
        best_gap = gap;
        best = k;
      }
    }
    const auto [a, b] = spans[best];
    const double room = py_max(0.0, (b - a) - o.width.value());
    // For a piece from 2000 to 3000 and a 400 wide opening at 2900, room is 600 and s becomes 600
    // instead of 900. An opening wider than the piece has room 0 and starts at 0.
    pieces[best]->openings.push_back(shifted_copy(o, py_min(room, py_max(0.0, s - a))));
  }
  return pieces;
}

G::Point _opening_center(const M::Wall& w, const M::Opening& o) {
  return w.point(o.s.value() + o.width.value() / 2);
}

// Taking the centre as a plan point, as _opening_center gives it, keeps the opening in place even
// when the two walls run in opposite directions, where copying `s` would mirror it.
void _rebase_opening(M::Wall& w, const M::Opening& o, const G::Point& center) {
  const double len = w.length();
  if (len < 1e-09) return;
  double sc = 0.0;
  if (w.is_arc()) {
    sc = G::dist_point_arc(center, w.p1(), w.p2(), w.arc.value()).s;
  } else {
    const G::Point d = w.p2() - w.p1();
    const double t = ((center.x - w.x1.value()) * d.x + (center.y - w.y1.value()) * d.y) / (d.x * d.x + d.y * d.y);
    sc = t * len;
  }
  const double width = o.width.value();
  auto c = std::make_shared<M::Opening>(o);
  // The lower bound is applied last, so it wins when len - width is negative. On a 3000 mm wall, a
  // 900 wide opening centred at 2800 is pulled back from 2350 to 2100.
  c->s = py_max(0.0, py_min(len - width, sc - width / 2));
  w.openings.push_back(std::move(c));
}

}  // namespace orvu::conn
