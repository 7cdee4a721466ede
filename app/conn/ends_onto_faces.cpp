#include "conn/ends_onto_faces.h"

#include "base/num.h"
#include "base/parallel.h"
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
  const M::Wall* b;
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

// Where the ends of one wall go in its turn: end k moves to `to[k]` when `move[k]`.
struct Turn {
  bool move[2] = {false, false};
  G::Point to[2];
};

// The cells a wall's turn reads of the grid (its ends' query points), or all
// of them.
struct Reads {
  std::uint64_t keys[6];
  int count = 0;
  bool all = false;
};

// The moves of one round by grid cell: for each cell that a moved band took
// before or after its move, the moves (by number) in a chain.
class CellMoves {
 public:
  void clear() {
    if (count_) std::fill(used_.begin(), used_.end(), 0);
    count_ = 0;
    links_.clear();
  }
  void add(std::uint64_t k, int move) {
    if ((count_ + 1) * 2 > keys_.size()) grow();
    const std::size_t cap = keys_.size();
    std::size_t i = detail::slot_of(k, cap);
    while (used_[i] && keys_[i] != k) i = (i + 1) & (cap - 1);
    if (!used_[i]) {
      used_[i] = 1;
      keys_[i] = k;
      head_[i] = -1;
      ++count_;
    }
    links_.push_back({move, head_[i]});
    head_[i] = int(links_.size()) - 1;
  }
  // f(move) for every move in cell k until f returns false; false then.
  template <class F>
  bool each(std::uint64_t k, F&& f) const {
    const std::size_t cap = keys_.size();
    if (!cap) return true;
    for (std::size_t i = detail::slot_of(k, cap); used_[i]; i = (i + 1) & (cap - 1)) {
      if (keys_[i] != k) continue;
      for (int l = head_[i]; l >= 0; l = links_[l].second)
        if (!f(links_[l].first)) return false;
      return true;
    }
    return true;
  }

 private:
  void grow() {
    std::vector<std::uint64_t> keys = std::move(keys_);
    std::vector<char> used = std::move(used_);
    std::vector<int> head = std::move(head_);
    const std::size_t cap = std::max<std::size_t>(64, keys.size() * 2);
    keys_.assign(cap, 0);
    used_.assign(cap, 0);
    head_.assign(cap, -1);
    for (std::size_t j = 0; j < keys.size(); ++j) {
      if (!used[j]) continue;
      std::size_t i = detail::slot_of(keys[j], cap);
      while (used_[i]) i = (i + 1) & (cap - 1);
      used_[i] = 1;
      keys_[i] = keys[j];
      head_[i] = head[j];
    }
  }
  std::vector<std::uint64_t> keys_;
  std::vector<char> used_;
  std::vector<int> head_;
  std::vector<std::pair<int, int>> links_;  // (move, next link)
  std::size_t count_ = 0;
};

// One call's end moves: the walls, their numbers as they stand and the grid of their bands.
class EndMoves {
 public:
  EndMoves(M::WallList& out, double touch, const WallTest& is_sub_arc) : out_(out), touch_(touch) {
    const int n = int(out_.size());
    active_.assign(n, 0);
    boxes_.resize(n);
    geo_.resize(n);
    auto take = [&](std::size_t i) {
      const M::Wall& w = *out_[i];
      active_[i] = !w.is_arc() && !(w.length() < 1.0) && !(is_sub_arc && is_sub_arc(w));
      if (active_[i]) {
        geo_[i] = geo_of(w);
        boxes_[i] = band_box(geo_[i]);
      }
    };
    // is_sub_arc is the caller's, not known to be safe on several threads.
    if (!is_sub_arc)
      detail::each_index(out_.size(), 256, take);
    else
      for (int i = 0; i < n; ++i) take(std::size_t(i));
    std::vector<Box> sized;
    std::vector<int> ids;
    for (int i = 0; i < n; ++i)
      if (active_[i]) {
        sized.push_back(boxes_[i]);
        ids.push_back(i);
        ++movers_;
      }
    grid_ = detail::BoxGrid(detail::cell_size_for(sized, 100.0), sized.size());
    grid_.insert_all(ids, boxes_);
  }

  // Rounds until one moves nothing, at most 8; true when an end was written.
  bool run() {
    bool wrote = false;
    const bool spread = detail::spread(movers_);
    for (int round = 0; round < 8; ++round) {
      const bool moved = spread ? spread_round() : plain_round();
      wrote = wrote || moved;
      if (!moved) break;
    }
    return wrote;
  }

 private:
  struct Scratch {
    std::vector<int> cand[2];
    std::vector<char> hits[2];     // the end lies in the band of cand[k][q]
    std::vector<double> sines[2];  // sin_of(gb, geo[cand[k][q]]) as the turn starts
    std::vector<std::pair<int, Reach>> reached;
    std::vector<Reach> rs;
  };

  // The points of end k whose cells a turn reads: its drawn end, its centre
  // point and its opposite-face point.
  static void query_points(const Mover& mv, int k, G::Point pts[3]) {
    const G::Point p = end_of(*mv.b, k);
    pts[0] = p;
    pts[1] = p + mv.nb * mv.hb;
    pts[2] = p + mv.nb * mv.b->thick.value();
  }

  // Wall bi's turn on the walls as they stand; writes nothing.
  Turn turn(int bi, Scratch& sc, Reads* reads) const {
    const M::Wall& b = *out_[bi];
    // geo_[bi] holds b's numbers as they stand: it is renewed at every move.
    Geo gb = geo_[bi];
    const Mover mv{&b, gb.n, b.thick.value() * 0.5, gb.m0};
    Turn t;
    // Both ends' walls and whether the line carries on past each end, as the turn starts.
    bool goes_on[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
      // Walls whose band may hold end k (its drawn end, its opposite-face
      // point, or its centre point, which lies on a wall carrying the line
      // on), in no order and maybe repeated: only the few that reach it are
      // put in list order.
      G::Point pts[3];
      query_points(mv, k, pts);
      std::vector<int>& cand = sc.cand[k];
      cand.clear();
      const Box boxes[3] = {point_box(pts[0]), point_box(pts[1]), point_box(pts[2])};
      grid_.query_union(boxes, 3, cand);
      if (reads)
        for (const G::Point& q : pts)
          if (!reads->all && !grid_.point_cell(q.x, q.y, reads->keys[reads->count++])) reads->all = true;
      const G::Point p = pts[0];
      const G::Point pq = pts[2];
      const G::Point pm = pts[1];
      const G::Point away = k == 1 ? gb.dir : gb.dir * -1.0;
      // Only walls whose band holds the end can take it, and only walls
      // with an end at its centre point can carry its line on: the rest of
      // the grid's offer is dropped before any angle is taken.
      std::size_t kept = 0;
      sc.hits[k].resize(cand.size());
      for (std::size_t q = 0; q < cand.size(); ++q) {
        const int ai = cand[q];
        if (out_[ai].get() == &b) continue;
        const Geo& a = geo_[ai];
        const bool hit = band_hit_of(a, p) || band_hit_of(a, pq);
        if (!hit && !near_end(a, pm, touch_)) continue;
        cand[kept] = ai;
        sc.hits[k][kept++] = hit;
      }
      cand.resize(kept);
      sc.sines[k].resize(kept);
      for (std::size_t q = 0; q < kept; ++q) {
        const int ai = cand[q];
        const double sin_ba = sc.sines[k][q] = sin_of(gb, geo_[ai]);
        if (!goes_on[k] && sin_ba < 0.05 && carries_on(away, pm, geo_[ai], touch_)) goes_on[k] = true;
      }
    }
    for (int k = 0; k < 2; ++k) {
      sc.reached.clear();
      for (std::size_t q = 0; q < sc.cand[k].size(); ++q) {
        if (!sc.hits[k][q]) continue;  // reach_end would miss
        const int ai = sc.cand[k][q];
        // The first end's move turns the wall: the second end's angles are taken anew.
        const double sin_ba = t.move[0] ? sin_of(gb, geo_[ai]) : sc.sines[k][q];
        if (sin_ba < 0.05) continue;
        const Reach r = reach_end(mv, gb, geo_[ai], k, sin_ba, touch_, goes_on[1 - k]);
        if (r.kind != Reach::Miss) sc.reached.push_back({ai, r});
      }
      // In list order, once each, as pick_reach breaks ties by order.
      std::sort(sc.reached.begin(), sc.reached.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
      sc.rs.clear();
      for (std::size_t q = 0; q < sc.reached.size(); ++q)
        if (q == 0 || sc.reached[q].first != sc.reached[q - 1].first) sc.rs.push_back(sc.reached[q].second);
      const Reach* best = pick_reach(sc.rs, goes_on[k]);
      if (!best) continue;
      t.move[k] = true;
      t.to[k] = best->to;
      if (k == 0) {
        // The wall as its first end's move leaves it, for the second end.
        thread_local M::Wall turned;
        turned.x1 = best->to.x;
        turned.y1 = best->to.y;
        turned.x2 = b.x2;
        turned.y2 = b.y2;
        turned.thick = b.thick;
        turned.arc = b.arc;
        gb = geo_of(turned);
      }
    }
    return t;
  }

  // Writes the turn's moves; true when an end moved. Every place of the
  // wall (`twin_`) takes its new numbers and band.
  bool apply(int bi, const Turn& t) {
    if (!t.move[0] && !t.move[1]) return false;
    M::Wall& b = *out_[bi];
    if (t.move[0]) {
      b.x1 = t.to[0].x;
      b.y1 = t.to[0].y;
    }
    if (t.move[1]) {
      b.x2 = t.to[1].x;
      b.y2 = t.to[1].y;
    }
    const Geo gb = geo_of(b);
    if (twin_.empty()) twin_ = twins(out_);
    const Box moved_box = band_box(gb);
    int i = bi;
    do {
      grid_.update(i, moved_box);
      geo_[i] = gb;
      boxes_[i] = moved_box;
      i = twin_[i];
    } while (i != bi);
    return true;
  }

  // Each wall's turn in list order, later walls seeing the earlier moves.
  bool plain_round() {
    bool moved = false;
    Scratch& sc = scratch_;
    for (int bi = 0; bi < int(out_.size()); ++bi)
      if (active_[bi] && apply(bi, turn(bi, sc, nullptr))) moved = true;
    return moved;
  }

  // Whether wall i's end k would drop a wall with numbers g from the grid's
  // offer, as the turn's first test does (`pts` as query_points gives them).
  bool passes_over(const Geo& g, const G::Point pts[3]) const {
    return !band_hit_of(g, pts[0]) && !band_hit_of(g, pts[2]) && !near_end(g, pts[1], touch_);
  }

  // Whether no move so far this round changed what the turn of wall bi (not
  // moved itself) read as the round started: every moved wall the grid may
  // have offered it, before or after its move, failed the turn's first test.
  bool unchanged_for(int bi, const Reads& r) const {
    const M::Wall& b = *out_[bi];
    const Mover mv{&b, geo_[bi].n, b.thick.value() * 0.5, geo_[bi].m0};
    for (int k = 0; k < 2; ++k) {
      G::Point pts[3];
      query_points(mv, k, pts);
      for (int q = 3 * k; q < 3 * k + 3; ++q) {
        const bool clear = cell_moves_.each(r.keys[q], [&](int m) {
          return passes_over(moves_[std::size_t(m)].first, pts) && passes_over(moves_[std::size_t(m)].second, pts);
        });
        if (!clear) return false;
      }
    }
    return true;
  }

  // The same round: every turn is first taken on the walls as the round
  // starts, over the cores; then, in list order, a wall keeps its turn when
  // no move before it in the round could have changed what the turn read,
  // else takes it anew. A turn reads the wall's own numbers (changed only by
  // a move of the same wall at another place) and, of the others, only the
  // numbers of the walls the grid offers at its query points' cells that pass
  // its first test: a move changes the offer only in the cells of the wall's
  // band before and after it (everywhere for a band that the grid offers to
  // every query), and the numbers only of that wall.
  bool spread_round() {
    const int n = int(out_.size());
    turns_.resize(std::size_t(n));
    reads_.resize(std::size_t(n));
    parallel::for_chunks(std::size_t(n), 64, [&](std::size_t b, std::size_t e) {
      Scratch sc;
      for (std::size_t i = b; i < e; ++i) {
        if (!active_[i]) continue;
        reads_[i] = Reads{};
        turns_[i] = turn(int(i), sc, &reads_[i]);
      }
    });
    stale_.assign(std::size_t(n), 0);
    cell_moves_.clear();
    moves_.clear();
    bool all_moved = false, moved = false;
    std::vector<std::uint64_t> cells;
    for (int bi = 0; bi < n; ++bi) {
      if (!active_[bi]) continue;
      bool fresh = !stale_[bi];
      if (fresh && moved) {
        const Reads& r = reads_[bi];
        fresh = !all_moved && !r.all && unchanged_for(bi, r);
      }
      const Box before = boxes_[bi];
      const Geo was = geo_[bi];
      if (!apply(bi, fresh ? turns_[bi] : turn(bi, scratch_, nullptr))) continue;
      moved = true;
      for (int i = twin_[bi]; i != bi; i = twin_[i]) stale_[i] = 1;
      const int m = int(moves_.size());
      moves_.push_back({was, geo_[bi]});
      cells.clear();
      if (!grid_.item_cells(before, cells) || !grid_.item_cells(boxes_[bi], cells)) all_moved = true;
      for (std::uint64_t k : cells) cell_moves_.add(k, m);
    }
    return moved;
  }

  M::WallList& out_;
  double touch_;
  std::vector<char> active_;  // may move or be moved onto; lengths stay at 1 mm or more
  std::vector<Box> boxes_;
  std::vector<Geo> geo_;
  std::size_t movers_ = 0;
  detail::BoxGrid grid_{1.0};
  // The same wall listed twice moves under both of its places: `twin_` links
  // the places of one wall in a ring (found at the first move).
  std::vector<int> twin_;
  Scratch scratch_;
  std::vector<Turn> turns_;
  std::vector<Reads> reads_;
  std::vector<char> stale_;  // moved at another place this round
  CellMoves cell_moves_;
  std::vector<std::pair<Geo, Geo>> moves_;  // this round's moved walls: numbers before and after
};

}  // namespace

M::WallList _end_to_face(M::WallList walls, double touch, const WallTest& is_sub_arc, bool* wrote) {
  M::WallList out = std::move(walls);
  const bool any = EndMoves(out, touch, is_sub_arc).run();
  if (wrote) *wrote = any;
  return out;
}

}  // namespace orvu::conn
