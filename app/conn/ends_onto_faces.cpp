#include "conn/ends_onto_faces.h"

#include "base/num.h"
#include "conn/grid.h"
#include "conn/slice.h"
#include "geom/intersect.h"
#include "geom/wall_corner.h"
#include "geom/wall_faces.h"
#include "models/records.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace orvu::conn {

namespace G = orvu::geom;
namespace M = orvu::models;
using detail::Box;

const double FACE_GAP = G::FACE_GAP;

std::optional<double> _proj_mm(const M::Wall& w, const G::Point& pt) {
  if (w.is_arc()) return std::nullopt;
  const auto [a, b] = _midline(w);
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  if (l2 < 1e-9) return std::nullopt;
  return ((pt.x - a.x) * dx + (pt.y - a.y) * dy) / l2 * std::sqrt(l2);
}

std::optional<double> _band_offset(const M::Wall& w, const G::Point& pt) {
  if (w.is_arc()) return std::nullopt;
  const G::Point n = G::wall_out_normal(w.p1(), w.p2());
  return (pt.x - w.x1.value()) * n.x + (pt.y - w.y1.value()) * n.y;
}

bool _band_hit(const M::Wall& w, const G::Point& pt, std::optional<double> L) {
  const auto off = _band_offset(w, pt);
  const double t = w.thick.value();
  if (!off || *off < -FACE_GAP || *off > t + FACE_GAP) return false;
  const auto s = _proj_mm(w, pt);
  if (!s) return false;
  const double len = L ? *L : w.length();
  return -t * 0.5 - FACE_GAP <= *s && *s <= len + t * 0.5 + FACE_GAP;
}

double _sin_between(const M::Wall& b, const M::Wall& a) {
  const double ux = b.x2.value() - b.x1.value(), uy = b.y2.value() - b.y1.value();
  const double vx = a.x2.value() - a.x1.value(), vy = a.y2.value() - a.y1.value();
  const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
  if (lu < 1e-9 || lv < 1e-9) return 0.0;
  return std::fabs(ux * vy - uy * vx) / (lu * lv);
}

namespace {

// What a moving wall keeps for one round: its normal, half thickness and centre-line start.
struct Mover {
  M::Wall* b;
  G::Point nb;
  double hb;
  G::Point mb1;
};

G::Point end_of(const M::Wall& w, int k) { return k == 0 ? w.p1() : w.p2(); }

// Tries to bring end k (0 first, 1 second) of the moving wall onto the centre
// line of `a`; true when the end moved.
bool move_end(const Mover& mv, const M::Wall& a, int k, const G::Point& ma1, double la, double sin_ba, double touch) {
  M::Wall& b = *mv.b;
  const G::Point p = end_of(b, k);
  const G::Point q = p + mv.nb * b.thick.value();
  if (!_band_hit(a, p, la) && !_band_hit(a, q, la)) return false;
  const G::Point pm = p + mv.nb * mv.hb;
  const auto x = G::line_isect(mv.mb1, b.dir(), ma1, a.dir());
  if (!x) return false;
  const auto t = _proj_mm(a, *x);
  const double ha = a.thick.value() * 0.5;
  if (!t || *t < -ha - touch || *t > la + ha + touch) return false;
  const double d = G::dist(pm, *x);
  if (d <= touch) return false;
  if (d > a.thick.value() / num::py_max(sin_ba, 0.05) + FACE_GAP) return false;
  const G::Point ne = *x - mv.nb * mv.hb;
  const auto s = _proj_mm(b, *x);
  if (!s) return false;
  const double len = b.length();
  const double ext = k == 1 ? *s - len : -*s;
  if (ext < -0.5 * len) return false;
  if (len + ext < 60.0) return false;
  if (k == 0) {
    b.x1 = ne.x;
    b.y1 = ne.y;
  } else {
    b.x2 = ne.x;
    b.y2 = ne.y;
  }
  return true;
}

// Bounding box of w's face band, with slack for rounding.
Box band_box(const M::Wall& w) {
  const G::Point p1 = w.p1();
  const G::Point u = G::norm(w.p2() - p1);
  const G::Point n = G::wall_out_normal(p1, w.p2());
  const double t = w.thick.value(), len = w.length();
  const double s0 = -t * 0.5 - FACE_GAP, s1 = len + t * 0.5 + FACE_GAP;
  const double o0 = -FACE_GAP, o1 = t + FACE_GAP;
  Box b{p1.x, p1.y, p1.x, p1.y};
  bool first = true;
  for (double s : {s0, s1})
    for (double o : {o0, o1}) {
      const G::Point c = p1 + u * s + n * o;
      if (first) {
        b = {c.x, c.y, c.x, c.y};
        first = false;
      }
      b = {std::min(b.x0, c.x), std::min(b.y0, c.y), std::max(b.x1, c.x), std::max(b.y1, c.y)};
    }
  const double scale = std::max({std::fabs(b.x0), std::fabs(b.y0), std::fabs(b.x1), std::fabs(b.y1), len, std::fabs(t)});
  return detail::grown(b, 1e-3 + 1e-9 * scale);
}

Box point_box(const G::Point& p) { return {p.x, p.y, p.x, p.y}; }

}  // namespace

M::WallList _end_to_face(const M::WallList& walls, double touch, const WallTest& is_sub_arc) {
  M::WallList out = walls;
  const int n = int(out.size());
  // Walls that may move or be moved onto; their lengths stay at 1 mm or more.
  std::vector<char> active(n, 0);
  std::vector<Box> boxes(n);
  std::vector<Box> sized;
  for (int i = 0; i < n; ++i) {
    const M::Wall& w = *out[i];
    active[i] = !w.is_arc() && !(w.length() < 1.0) && !(is_sub_arc && is_sub_arc(w));
    if (active[i]) {
      boxes[i] = band_box(w);
      sized.push_back(boxes[i]);
    }
  }
  detail::BoxGrid grid(detail::cell_size_for(sized, 100.0), sized.size());
  for (int i = 0; i < n; ++i)
    if (active[i]) grid.insert(i, boxes[i]);
  // The same wall listed twice moves under both of its places.
  std::unordered_map<const M::Wall*, std::vector<int>> places;
  for (int i = 0; i < n; ++i) places[out[i].get()].push_back(i);

  // Walls whose band may hold end k of the moving wall, after position `after`.
  auto candidates = [&](const Mover& mv, int k, int after) {
    const G::Point p = end_of(*mv.b, k);
    const G::Point q = p + mv.nb * mv.b->thick.value();
    std::vector<int> ids;
    grid.query(point_box(p), ids);
    grid.query(point_box(q), ids);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    ids.erase(ids.begin(), std::upper_bound(ids.begin(), ids.end(), after));
    return ids;
  };

  for (int round = 0; round < 8; ++round) {
    bool moved = false;
    for (int bi = 0; bi < n; ++bi) {
      if (!active[bi]) continue;
      M::Wall& b = *out[bi];
      const Mover mv{&b, G::wall_out_normal(b.p1(), b.p2()), b.thick.value() * 0.5, _midline(b)[0]};
      // Walls touched go in list order, both ends of the mover for each, as
      // a scan of every pair would meet them; a moved end looks again from there.
      std::vector<int> cand[2] = {candidates(mv, 0, -1), candidates(mv, 1, -1)};
      std::size_t at[2] = {0, 0};
      bool b_moved = false;
      while (at[0] < cand[0].size() || at[1] < cand[1].size()) {
        int ai = n;
        for (int k = 0; k < 2; ++k)
          if (at[k] < cand[k].size()) ai = std::min(ai, cand[k][at[k]]);
        const M::Wall& a = *out[ai];
        bool want[2];
        for (int k = 0; k < 2; ++k) {
          want[k] = at[k] < cand[k].size() && cand[k][at[k]] == ai;
          if (want[k]) ++at[k];
        }
        if (&a == &b) continue;
        const double sin_ba = _sin_between(b, a);
        if (sin_ba < 0.05) continue;
        const G::Point ma1 = _midline(a)[0];
        const double la = a.length();
        for (int k = 0; k < 2; ++k) {
          if (!want[k] || !move_end(mv, a, k, ma1, la, sin_ba, touch)) continue;
          moved = b_moved = true;
          cand[k] = candidates(mv, k, ai);
          at[k] = 0;
        }
      }
      if (b_moved)
        for (int i : places[&b]) grid.update(i, band_box(b));
    }
    if (!moved) break;
  }
  return out;
}

}  // namespace orvu::conn
