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
#include <limits>
#include <functional>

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

// The numbers of a wall that the end moves read for every wall near an end,
// taken once per position of the wall by the same expressions as the helpers
// above, so that every answer stays the same to the last bit.
struct Geo {
  bool arc = false;
  G::Point n, m0, m1, dir;  // out normal, centre-line ends, unit direction
  double dx = 0.0, dy = 0.0, l2 = 0.0, root = 0.0;  // centre line as _proj_mm takes it
  double len = 0.0, ux = 0.0, uy = 0.0, lu = 0.0;   // length; drawn line as _sin_between takes it
  double x1 = 0.0, y1 = 0.0, thick = 0.0;
};

Geo geo_of(const M::Wall& w) {
  Geo g;
  g.arc = w.is_arc();
  g.x1 = w.x1.value();
  g.y1 = w.y1.value();
  g.thick = w.thick.value();
  g.ux = w.x2.value() - w.x1.value();
  g.uy = w.y2.value() - w.y1.value();
  if (g.arc) {
    g.lu = std::hypot(g.ux, g.uy);
    g.n = G::wall_out_normal(w.p1(), w.p2());
    const auto m = _midline(w);
    g.m0 = m[0];
    g.m1 = m[1];
    g.dir = w.dir();
    g.len = w.length();
  } else {
    // One hypot serves the length, the direction, the normal and the centre line.
    const auto m = _straight_midline(w, g.len);
    g.m0 = m[0];
    g.m1 = m[1];
    g.dir = g.len < 1e-9 ? G::Point{0.0, 0.0} : G::Point{g.ux / g.len, g.uy / g.len};
    g.n = {g.dir.y, -g.dir.x};
    g.lu = g.len;
  }
  g.dx = g.m1.x - g.m0.x;
  g.dy = g.m1.y - g.m0.y;
  g.l2 = g.dx * g.dx + g.dy * g.dy;
  g.root = std::sqrt(g.l2);
  return g;
}

// _proj_mm, _band_hit (at the wall's own length) and _sin_between on the taken numbers.
inline std::optional<double> proj_of(const Geo& g, const G::Point& pt) {
  if (g.arc || g.l2 < 1e-9) return std::nullopt;
  return ((pt.x - g.m0.x) * g.dx + (pt.y - g.m0.y) * g.dy) / g.l2 * g.root;
}

inline bool band_hit_of(const Geo& g, const G::Point& pt) {
  if (g.arc) return false;
  const double off = (pt.x - g.x1) * g.n.x + (pt.y - g.y1) * g.n.y;
  const double t = g.thick;
  if (off < -FACE_GAP || off > t + FACE_GAP) return false;
  const auto s = proj_of(g, pt);
  if (!s) return false;
  return -t * 0.5 - FACE_GAP <= *s && *s <= g.len + t * 0.5 + FACE_GAP;
}

double sin_of(const Geo& b, const Geo& a) {
  if (b.lu < 1e-9 || a.lu < 1e-9) return 0.0;
  return std::fabs(b.ux * a.uy - b.uy * a.ux) / (b.lu * a.lu);
}

// What a moving wall keeps for one round: its normal, half thickness and centre-line start.
struct Mover {
  M::Wall* b;
  G::Point nb;
  double hb;
  G::Point mb1;
};

G::Point end_of(const M::Wall& w, int k) { return k == 0 ? w.p1() : w.p2(); }

// Where end k (0 first, 1 second) of the moving wall would go to meet the
// centre line of `a`: nowhere, nowhere because it is there already, or to a
// new drawn end `to`. `ext` is the change of the wall's length (positive
// lengthens; 0 for an end in place); `body` tells that the crossing lies on
// a's centre line away from its end zones, so a's body goes on past it on
// both sides.
struct Reach {
  enum Kind { Miss, InPlace, Move } kind = Miss;
  G::Point to;
  double ext = 0.0;
  bool body = false;
};

// `piece`: the line carries on past the moving wall's other end, so the wall
// is a piece of a longer line and may lengthen however short it is. `gb`: the
// moving wall's numbers as it stands now.
Reach reach_end(const Mover& mv, const Geo& gb, const Geo& a, int k, double sin_ba, double touch, bool piece) {
  const M::Wall& b = *mv.b;
  const G::Point p = end_of(b, k);
  const G::Point q = p + mv.nb * b.thick.value();
  const double la = a.len;
  if (!band_hit_of(a, p) && !band_hit_of(a, q)) return {};
  const G::Point pm = p + mv.nb * mv.hb;
  const auto x = G::line_isect(mv.mb1, gb.dir, a.m0, a.dir);
  if (!x) return {};
  const auto t = proj_of(a, *x);
  const double ha = a.thick * 0.5;
  if (!t || *t < -ha - touch || *t > la + ha + touch) return {};
  const InnerSpan span = _inner_span(la);
  const bool body = span.lo * la < *t && *t < span.hi * la;
  const double d = G::dist(pm, *x);
  if (d <= touch) return {Reach::InPlace, pm, 0.0, body};
  if (d > a.thick / num::py_max(sin_ba, 0.05) + FACE_GAP) return {};
  const auto s = proj_of(gb, *x);
  if (!s) return {};
  const double len = gb.len;
  const double ext = k == 1 ? *s - len : -*s;
  if (ext < -0.5 * len) return {};
  if (len + ext < 60.0 && !(piece && ext > 0.0)) return {};
  return {Reach::Move, *x - mv.nb * mv.hb, ext, body};
}

// Picks where an end goes among the walls it meets (`rs`, in list order);
// none when it stays. An end stays where it meets a wall's body. Where it
// meets a wall's end (a corner), it stays if its own line carries on in
// another wall (`continues`), the joint being a junction already; otherwise
// it goes out along its line as far as other walls ending on that line reach,
// so that each of them then ends on its body, but never past a wall's body.
// An end that meets no wall yet goes to the nearest body it touches, ahead or
// behind (it may poke into one); with none, out to the farthest corner ahead,
// or back to the nearest one behind. Earlier walls win ties.
const Reach* pick_reach(const std::vector<Reach>& rs, bool continues) {
  bool in_place = false, bodies = false;
  double limit = std::numeric_limits<double>::infinity();  // the first body ahead
  for (const Reach& r : rs) {
    if (r.kind == Reach::InPlace) {
      if (r.body) return nullptr;
      in_place = true;
    }
    if (r.body) {
      bodies = true;
      if (r.ext > 0.0) limit = std::min(limit, r.ext);
    }
  }
  if (in_place && continues) return nullptr;
  const Reach* best = nullptr;
  for (const Reach& r : rs) {
    if (in_place) {
      if (r.ext > 0.0 && r.ext <= limit && (!best || r.ext > best->ext)) best = &r;
    } else if (bodies) {
      if (r.body && (!best || std::fabs(r.ext) < std::fabs(best->ext) ||
                     (std::fabs(r.ext) == std::fabs(best->ext) && r.ext > best->ext)))
        best = &r;
    } else if (!best || r.ext > best->ext) {
      best = &r;  // the farthest ahead, or the nearest behind
    }
  }
  return best && best->kind == Reach::Move ? best : nullptr;
}

// Whether the centre line of a wall carries on past its end in wall `s`, `s`
// not being that wall and lying along its line: `s` runs along the line from
// within `touch` of the end's centre point `pm` (per axis) away from the wall,
// `out` being the direction away from it.
bool carries_on(const G::Point& out, const G::Point& pm, const Geo& s, double touch) {
  const G::Point m[2] = {s.m0, s.m1};
  for (int e = 0; e < 2; ++e) {
    if (std::fabs(m[e].x - pm.x) > touch || std::fabs(m[e].y - pm.y) > touch) continue;
    const G::Point f = m[1 - e] - pm;
    if (f.x * out.x + f.y * out.y > touch) return true;
  }
  return false;
}

// Whether an end of s's centre line lies within `touch` of `pm` (per axis):
// the first test of carries_on, which fails without it.
bool near_end(const Geo& s, const G::Point& pm, double touch) {
  for (const G::Point& m : {s.m0, s.m1})
    if (!(std::fabs(m.x - pm.x) > touch || std::fabs(m.y - pm.y) > touch)) return true;
  return false;
}

// Bounding box of the face band of a straight wall with numbers `g`, with slack for rounding.
Box band_box(const Geo& g) {
  const G::Point p1{g.x1, g.y1};
  const G::Point u = g.dir;
  const G::Point n = g.n;
  const double t = g.thick, len = g.len;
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

// For each place the next place of the same wall, in a ring (itself when listed once).
std::vector<int> twins(const M::WallList& walls) {
  const int n = int(walls.size());
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const auto pa = walls[a].get(), pb = walls[b].get();
    return std::less<const M::Wall*>()(pa, pb) || (pa == pb && a < b);
  });
  std::vector<int> next(n);
  for (int k = 0; k < n;) {
    int e = k;
    while (e + 1 < n && walls[order[e + 1]].get() == walls[order[k]].get()) ++e;
    for (int q = k; q < e; ++q) next[order[q]] = order[q + 1];
    next[order[e]] = order[k];
    k = e + 1;
  }
  return next;
}

}  // namespace

M::WallList _end_to_face(const M::WallList& walls, double touch, const WallTest& is_sub_arc, bool* wrote) {
  if (wrote) *wrote = false;
  M::WallList out = walls;
  const int n = int(out.size());
  // Walls that may move or be moved onto; their lengths stay at 1 mm or more.
  std::vector<char> active(n, 0);
  std::vector<Box> boxes(n);
  std::vector<Box> sized;
  std::vector<Geo> geo(n);
  for (int i = 0; i < n; ++i) {
    const M::Wall& w = *out[i];
    active[i] = !w.is_arc() && !(w.length() < 1.0) && !(is_sub_arc && is_sub_arc(w));
    if (active[i]) {
      geo[i] = geo_of(w);
      boxes[i] = band_box(geo[i]);
      sized.push_back(boxes[i]);
    }
  }
  detail::BoxGrid grid(detail::cell_size_for(sized, 100.0), sized.size());
  for (int i = 0; i < n; ++i)
    if (active[i]) grid.insert(i, boxes[i]);
  // The same wall listed twice moves under both of its places: `twin` links
  // the places of one wall in a ring (found at the first move).
  std::vector<int> twin;

  // Walls whose band may hold end k of the moving wall (its drawn end, its
  // opposite-face point, or its centre point, which lies on a wall carrying
  // the line on), in no order and maybe repeated: only the few that reach it
  // are put in list order.
  auto candidates = [&](const Mover& mv, int k, std::vector<int>& ids) {
    const G::Point p = end_of(*mv.b, k);
    ids.clear();
    const Box pts[3] = {point_box(p), point_box(p + mv.nb * mv.hb), point_box(p + mv.nb * mv.b->thick.value())};
    grid.query_union(pts, 3, ids);
  };

  std::vector<int> cand[2];
  std::vector<char> hits[2];     // the end lies in the band of cand[k][q]
  std::vector<double> sines[2];  // sin_of(gb, geo[cand[k][q]]) as the turn starts
  std::vector<std::pair<int, Reach>> reached;
  std::vector<Reach> rs;
  for (int round = 0; round < 8; ++round) {
    bool moved = false;
    for (int bi = 0; bi < n; ++bi) {
      if (!active[bi]) continue;
      M::Wall& b = *out[bi];
      // geo[bi] holds b's numbers as they stand: it is renewed at every move.
      Geo gb = geo[bi];
      const Mover mv{&b, gb.n, b.thick.value() * 0.5, gb.m0};
      bool b_moved = false;
      // Both ends' walls and whether the line carries on past each end, as the turn starts.
      bool goes_on[2] = {false, false};
      for (int k = 0; k < 2; ++k) {
        candidates(mv, k, cand[k]);
        const G::Point p = end_of(b, k);
        const G::Point pq = p + mv.nb * b.thick.value();
        const G::Point pm = p + mv.nb * mv.hb;
        const G::Point away = k == 1 ? gb.dir : gb.dir * -1.0;
        // Only walls whose band holds the end can take it, and only walls
        // with an end at its centre point can carry its line on: the rest of
        // the grid's offer is dropped before any angle is taken.
        std::size_t kept = 0;
        hits[k].resize(cand[k].size());
        for (std::size_t q = 0; q < cand[k].size(); ++q) {
          const int ai = cand[k][q];
          if (out[ai].get() == &b) continue;
          const Geo& a = geo[ai];
          const bool hit = band_hit_of(a, p) || band_hit_of(a, pq);
          if (!hit && !near_end(a, pm, touch)) continue;
          cand[k][kept] = ai;
          hits[k][kept++] = hit;
        }
        cand[k].resize(kept);
        sines[k].resize(kept);
        for (std::size_t q = 0; q < kept; ++q) {
          const int ai = cand[k][q];
          const double sin_ba = sines[k][q] = sin_of(gb, geo[ai]);
          if (!goes_on[k] && sin_ba < 0.05 && carries_on(away, pm, geo[ai], touch)) goes_on[k] = true;
        }
      }
      for (int k = 0; k < 2; ++k) {
        reached.clear();
        for (std::size_t q = 0; q < cand[k].size(); ++q) {
          if (!hits[k][q]) continue;  // reach_end would miss
          const int ai = cand[k][q];
          // The first end's move turns the wall: the second end's angles are taken anew.
          const double sin_ba = b_moved ? sin_of(gb, geo[ai]) : sines[k][q];
          if (sin_ba < 0.05) continue;
          const Reach r = reach_end(mv, gb, geo[ai], k, sin_ba, touch, goes_on[1 - k]);
          if (r.kind != Reach::Miss) reached.push_back({ai, r});
        }
        // In list order, once each, as pick_reach breaks ties by order.
        std::sort(reached.begin(), reached.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        rs.clear();
        for (std::size_t q = 0; q < reached.size(); ++q)
          if (q == 0 || reached[q].first != reached[q - 1].first) rs.push_back(reached[q].second);
        const Reach* best = pick_reach(rs, goes_on[k]);
        if (!best) continue;
        if (k == 0) {
          b.x1 = best->to.x;
          b.y1 = best->to.y;
        } else {
          b.x2 = best->to.x;
          b.y2 = best->to.y;
        }
        gb = geo_of(b);
        moved = b_moved = true;
        if (wrote) *wrote = true;
      }
      if (b_moved) {
        if (twin.empty()) twin = twins(out);
        const Box moved_box = band_box(gb);
        int i = bi;
        do {
          grid.update(i, moved_box);
          geo[i] = gb;
          i = twin[i];
        } while (i != bi);
      }
    }
    if (!moved) break;
  }
  return out;
}

}  // namespace orvu::conn
