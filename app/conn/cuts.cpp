#include "conn/cuts.h"

#include "base/parallel.h"
#include "conn/ends_onto_faces.h"
#include "conn/grid.h"
#include "conn/slice.h"
#include "geom/intersect.h"
#include "geom/wall_arc.h"
#include "models/records.h"

#include <algorithm>
#include <cmath>

namespace orvu::conn {

namespace G = orvu::geom;
namespace M = orvu::models;
using detail::Box;

namespace {

// _add_cut on one wall's positions.
void add_cut(std::vector<double>& at, double mm) {
  for (double p : at)
    if (!(std::fabs(p - mm) > 1.5)) return;
  at.push_back(mm);
}

}  // namespace

void _add_cut(CutMap& cuts, std::size_t i, double mm) { add_cut(cuts[i], mm); }

namespace {

Box line_box(const std::array<G::Point, 2>& m) {
  return {std::min(m[0].x, m[1].x), std::min(m[0].y, m[1].y), std::max(m[0].x, m[1].x), std::max(m[0].y, m[1].y)};
}

// The centre lines of the walls that cut or are cut (straight and at least
// 1 mm long), with the numbers _point_param and _proj_mm read, taken once by
// the same expressions so that every answer stays the same to the last bit.
struct Lines {
  std::vector<int> part;  // indices of the walls taking part, in list order
  std::vector<char> takes;
  std::vector<std::array<G::Point, 2>> mid;
  std::vector<Box> boxes;
  std::vector<double> len, l2, root;
  std::vector<InnerSpan> span;
  double cell = 100.0;
  double reach = 0.0;  // the largest |coordinate| of a centre-line end taking part

  explicit Lines(const M::WallList& arr) {
    const std::size_t n = arr.size();
    takes.assign(n, 0);
    mid.resize(n);
    boxes.resize(n);
    len.resize(n);
    l2.resize(n);
    root.resize(n);
    span.resize(n);
    part.reserve(n);
    // Each wall's numbers on their own, side by side; then the list of those taking part.
    const auto take = [&](std::size_t i) {
      const M::Wall& w = *arr[i];
      if (w.is_arc()) return;
      double L = 0.0;
      const auto m = _straight_midline(w, L);
      if (L < 1.0) return;
      takes[i] = 1;
      mid[i] = m;
      boxes[i] = line_box(mid[i]);
      len[i] = L;
      const double dx = mid[i][1].x - mid[i][0].x, dy = mid[i][1].y - mid[i][0].y;
      l2[i] = dx * dx + dy * dy;
      root[i] = std::sqrt(l2[i]);
      span[i] = _inner_span(L);
    };
    detail::each_index(n, 256, take);
    std::vector<Box> sized;
    sized.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      if (!takes[i]) continue;
      part.push_back(int(i));
      sized.push_back(boxes[i]);
      const auto& m = mid[i];
      reach = std::max({reach, std::fabs(m[0].x), std::fabs(m[0].y), std::fabs(m[1].x), std::fabs(m[1].y)});
    }
    cell = detail::cell_size_for(sized, 100.0);
  }

  // _point_param on wall i (straight, at least 1 mm).
  std::optional<double> point_param(int i, const G::Point& pt, double touch) const {
    const G::Point& a = mid[i][0];
    const G::Point d = mid[i][1] - a;
    const double t = ((pt.x - a.x) * d.x + (pt.y - a.y) * d.y) / (d.x * d.x + d.y * d.y);
    if (t < span[i].lo || t > span[i].hi) return std::nullopt;
    const G::Point q{a.x + t * d.x, a.y + t * d.y};
    if (std::fabs(pt.x - q.x) > touch || std::fabs(pt.y - q.y) > touch) return std::nullopt;
    return t * len[i];
  }

  // _proj_mm on wall i.
  std::optional<double> proj(int i, const G::Point& pt) const {
    if (l2[i] < 1e-9) return std::nullopt;
    const G::Point& a = mid[i][0];
    const double dx = mid[i][1].x - a.x, dy = mid[i][1].y - a.y;
    return ((pt.x - a.x) * dx + (pt.y - a.y) * dy) / l2[i] * root[i];
  }
};

// A crossing of wall i's centre line with wall j's, strictly outside the end
// zones of both: the positions along i and along j.
struct Crossing {
  int j;
  double on_i, on_j;
};

detail::BoxGrid line_grid(const Lines& ln) {
  detail::BoxGrid grid(ln.cell, ln.part.size());
  grid.insert_all(ln.part, ln.boxes);
  return grid;
}

// The crossings of wall i with the walls after it, or with all others (`both`
// ways), in list order of the other wall, once each. A pair's crossing is
// always taken with the earlier wall first, so that both walls of a pair find
// it to the same bit: boxes that meet offer each other.
void crossings(const Lines& ln, const detail::BoxGrid& grid, int i, bool both, std::vector<int>& near,
               std::vector<Crossing>& hits) {
  const Box& ba = ln.boxes[i];
  near.clear();
  grid.query(ba, near);
  hits.clear();
  for (int j : near) {
    if (j == i || (!both && j < i)) continue;
    const Box& bb = ln.boxes[j];
    if (bb.x1 < ba.x0 || bb.x0 > ba.x1 || bb.y1 < ba.y0 || bb.y0 > ba.y1) continue;
    const int lo = std::min(i, j), hi = std::max(i, j);
    const auto x = G::segs_intersect(ln.mid[lo][0], ln.mid[lo][1], ln.mid[hi][0], ln.mid[hi][1]);
    if (!x) continue;
    const auto pa = ln.proj(lo, *x);
    const auto pb = ln.proj(hi, *x);
    if (!pa || !pb) continue;
    const InnerSpan si = ln.span[lo], sj = ln.span[hi];
    const double li = ln.len[lo], lj = ln.len[hi];
    if (!(si.lo * li < *pa && *pa < si.hi * li)) continue;
    if (!(sj.lo * lj < *pb && *pb < sj.hi * lj)) continue;
    hits.push_back(lo == i ? Crossing{j, *pa, *pb} : Crossing{j, *pb, *pa});
  }
  std::sort(hits.begin(), hits.end(), [](const Crossing& x, const Crossing& y) { return x.j < y.j; });
  hits.erase(std::unique(hits.begin(), hits.end(), [](const Crossing& x, const Crossing& y) { return x.j == y.j; }),
             hits.end());
}

void cross_cuts(const Lines& ln, CutMap& cuts) {
  const detail::BoxGrid grid = line_grid(ln);
  std::vector<int> near;
  std::vector<Crossing> hits;
  for (int i : ln.part) {
    crossings(ln, grid, i, false, near, hits);
    // Registered pair by pair in list order.
    for (const Crossing& h : hits) {
      _add_cut(cuts, std::size_t(i), h.on_i);
      _add_cut(cuts, std::size_t(h.j), h.on_j);
    }
  }
}

// Centre-line ends of the touching walls, id 2 * index + end. A point takes
// one cell whatever its size, so cells finer than the lines' only thin out
// what a wall's box is offered. While coordinates stay below 1e9 no position
// comes out NaN, every touching end lies in the wall's grown box and any cell
// size offers them all; beyond, the lines' cells are kept.
detail::BoxGrid end_grid(const Lines& ln) {
  detail::BoxGrid ends(ln.reach < 1e9 ? ln.cell / 4 : ln.cell, ln.part.size() * 2);
  for (int j : ln.part)
    for (int k = 0; k < 2; ++k) {
      const G::Point& m = ln.mid[j][k];
      ends.insert(2 * j + k, {m.x, m.y, m.x, m.y});
    }
  return ends;
}

// A hit lies within `touch` of a foot on the centre line, so inside its box grown by touch.
Box contact_area(const Lines& ln, int i, double touch) {
  const Box& area = ln.boxes[i];
  const double scale = std::max({std::fabs(area.x0), std::fabs(area.y0), std::fabs(area.x1), std::fabs(area.y1)});
  return detail::grown(area, touch + 1e-6 + 1e-9 * scale);
}

// Where centre-line ends of other walls lie on wall i, in list order of the
// touching ends, once each. `ends` offers ends (ids 2 * wall + end) or, with
// `by_line`, walls whose line boxes meet the area (an end is a corner of its
// line's box, so such a grid offers every end that one of the same cells
// would, and below 1e9 every touching end lies in the area anyway).
void contacts(const Lines& ln, const detail::BoxGrid& ends, bool by_line, int i, double touch, std::vector<int>& near,
              std::vector<std::pair<int, double>>& hits) {
  near.clear();
  ends.query(contact_area(ln, i, touch), near);
  hits.clear();
  auto test = [&](int id) {
    const int j = id / 2;
    if (j == i) return;
    if (const auto s = ln.point_param(i, ln.mid[j][id % 2], touch)) hits.push_back({id, *s});
  };
  for (int id : near) {
    if (!by_line) {
      test(id);
    } else {
      test(2 * id);
      test(2 * id + 1);
    }
  }
  std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  hits.erase(std::unique(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
             hits.end());
}

void contact_cuts(const Lines& ln, CutMap& cuts, double touch) {
  const detail::BoxGrid ends = end_grid(ln);
  std::vector<int> near;
  std::vector<std::pair<int, double>> hits;
  for (int i : ln.part) {
    contacts(ln, ends, false, i, touch, near, hits);
    for (const auto& h : hits) _add_cut(cuts, std::size_t(i), h.second);
  }
}

// _find_cuts wall by wall over the cores. A wall's positions come in the
// order the list-wide scans register them: its contacts, then its crossings
// in list order of the other wall (those with earlier walls are registered
// as the scan reaches the earlier wall, before its own).
CutMap spread_cuts(const Lines& ln, double touch) {
  const detail::BoxGrid grid = line_grid(ln);
  // The line grid serves the contacts too while coordinates stay below 1e9.
  const bool by_line = ln.reach < 1e9;
  const detail::BoxGrid ends = by_line ? detail::BoxGrid(1.0) : end_grid(ln);
  const detail::BoxGrid& offer = by_line ? grid : ends;
  std::vector<std::vector<double>> at(ln.part.size());
  parallel::for_chunks(ln.part.size(), 64, [&](std::size_t b, std::size_t e) {
    std::vector<int> near;
    std::vector<std::pair<int, double>> touching;
    std::vector<Crossing> crossing;
    for (std::size_t q = b; q < e; ++q) {
      const int i = ln.part[q];
      contacts(ln, offer, by_line, i, touch, near, touching);
      for (const auto& h : touching) add_cut(at[q], h.second);
      crossings(ln, grid, i, true, near, crossing);
      for (const Crossing& h : crossing) add_cut(at[q], h.on_i);
    }
  });
  CutMap cuts;
  for (std::size_t q = 0; q < at.size(); ++q)
    if (!at[q].empty()) cuts.emplace_hint(cuts.end(), std::size_t(ln.part[q]), std::move(at[q]));
  return cuts;
}

// An arc wall taking part in the cuts: its circle, its length and the box
// that holds its curve.
struct ArcLine {
  int i;
  G::ArcGeom g;
  double len;
  InnerSpan span;
  Box box;
};

std::vector<ArcLine> arc_lines(const M::WallList& arr) {
  std::vector<ArcLine> out;
  for (std::size_t i = 0; i < arr.size(); ++i) {
    const M::Wall& w = *arr[i];
    if (!w.is_arc()) continue;
    const auto g = w.arc_geom();
    const double len = w.length();
    if (!g || !(len >= 1.0)) continue;
    // The chords of 32 steps lie within r (1 - cos(step / 2)) of the curve.
    Box b{w.x1.value(), w.y1.value(), w.x1.value(), w.y1.value()};
    for (const auto& p : w.sample(33)) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    const double sag = g->r * (1.0 - std::cos(std::fabs(g->sweep) / 64.0));
    out.push_back({int(i), *g, len, _inner_span(len), detail::grown(b, sag + 1e-6)});
  }
  return out;
}

bool meets(const Box& a, const Box& b) { return !(b.x1 < a.x0 || b.x0 > a.x1 || b.y1 < a.y0 || b.y0 > a.y1); }

// Position along the arc of a point of its circle at angle `th`, or absent
// beyond its ends.
std::optional<double> arc_pos(const G::ArcGeom& g, double th) {
  constexpr double TWO_PI = 6.283185307179586;
  double off = (th - g.a1) * (g.sweep < 0 ? -1.0 : 1.0);
  off = std::fmod(off, TWO_PI);
  if (off < 0) off += TWO_PI;
  if (off > std::fabs(g.sweep)) return std::nullopt;
  return g.r * off;
}

// Junctions with arc walls: an arc's end on a straight wall or on another
// arc, a straight wall's centre-line end on an arc, and a straight centre
// line crossing an arc, each away from the end zones of the wall it cuts.
// Registered after the junctions of straight walls, arc by arc in list order.
void arc_cuts(const M::WallList& arr, const Lines& ln, CutMap& cuts, double touch) {
  const std::vector<ArcLine> arcs = arc_lines(arr);
  if (arcs.empty()) return;
  const detail::BoxGrid grid = line_grid(ln);
  std::vector<int> near;
  for (const ArcLine& a : arcs) {
    const M::Wall& aw = *arr[std::size_t(a.i)];
    near.clear();
    grid.query(detail::grown(a.box, touch + 1e-6), near);
    detail::sort_unique(near);
    for (const G::Point& e : {aw.p1(), aw.p2()})
      for (int j : near)
        if (const auto s = ln.point_param(j, e, touch)) _add_cut(cuts, std::size_t(j), *s);
    for (int j : near)
      for (const G::Point& e : ln.mid[j])
        if (const auto s = _point_param(aw, e, touch)) _add_cut(cuts, std::size_t(a.i), *s);
    for (const ArcLine& b : arcs) {
      if (b.i == a.i || !meets(detail::grown(a.box, touch), b.box)) continue;
      const M::Wall& bw = *arr[std::size_t(b.i)];
      for (const G::Point& e : {bw.p1(), bw.p2()})
        if (const auto s = _point_param(aw, e, touch)) _add_cut(cuts, std::size_t(a.i), *s);
    }
    // Crossings of straight centre lines with the curve.
    for (int j : near) {
      if (!meets(a.box, ln.boxes[j])) continue;
      for (const auto& [on_j, on_a] : _arc_crossings(*arr[std::size_t(j)], aw)) {
        _add_cut(cuts, std::size_t(j), on_j);
        _add_cut(cuts, std::size_t(a.i), on_a);
      }
    }
  }
}

}  // namespace

std::vector<std::pair<double, double>> _arc_crossings(const M::Wall& straight, const M::Wall& arc) {
  std::vector<std::pair<double, double>> out;
  const auto g = arc.arc_geom();
  const double alen = arc.length();
  double len = 0.0;
  if (straight.is_arc() || !g || !(alen >= 1.0)) return out;
  const auto m = _straight_midline(straight, len);
  if (!(len >= 1.0)) return out;
  const InnerSpan ss = _inner_span(len), sa = _inner_span(alen);
  const G::Point p = m[0], d = m[1] - m[0];
  const double fx = p.x - g->cx, fy = p.y - g->cy;
  const double qa = d.x * d.x + d.y * d.y, qb = 2.0 * (fx * d.x + fy * d.y), qc = fx * fx + fy * fy - g->r * g->r;
  const double disc = qb * qb - 4.0 * qa * qc;
  if (!(disc > 0.0) || !(qa > 0.0)) return out;
  const double root = std::sqrt(disc);
  for (const double t : {(-qb - root) / (2.0 * qa), (-qb + root) / (2.0 * qa)}) {
    if (!(ss.lo < t && t < ss.hi)) continue;
    const G::Point x{p.x + t * d.x, p.y + t * d.y};
    const auto s = arc_pos(*g, std::atan2(x.y - g->cy, x.x - g->cx));
    if (!s || !(sa.lo * alen < *s && *s < sa.hi * alen)) continue;
    out.push_back({t * len, *s});
  }
  return out;
}

void _cross_cuts(const M::WallList& arr, CutMap& cuts) { cross_cuts(Lines(arr), cuts); }

void _contact_cuts(const M::WallList& arr, CutMap& cuts, double touch) { contact_cuts(Lines(arr), cuts, touch); }

CutMap _find_cuts(const M::WallList& arr, double touch) {
  const Lines ln(arr);
  CutMap cuts;
  if (detail::spread(ln.part.size())) {
    cuts = spread_cuts(ln, touch);
  } else {
    contact_cuts(ln, cuts, touch);
    cross_cuts(ln, cuts);
  }
  arc_cuts(arr, ln, cuts, touch);
  return cuts;
}

CutResult _cut_contacts(M::WallList arr, const M::UidFn& uid_fn, double touch) {
  const int n = int(arr.size());
  const CutMap cuts = _find_cuts(arr, touch);
  if (cuts.empty()) return {std::move(arr), false};

  // With many walls cut, the walls are sliced over the cores and the pieces
  // that ask for a uid get theirs afterwards, in the order slicing in turn
  // would have asked: a wall's further pieces follow its first.
  std::vector<M::WallList> sliced;
  std::vector<std::vector<std::string>> asked;  // the tags each wall's slicing asked uids for
  if (detail::spread(cuts.size())) {
    std::vector<std::pair<std::size_t, const std::vector<double>*>> todo;
    todo.reserve(cuts.size());
    for (const auto& [i, at] : cuts) todo.push_back({i, &at});
    sliced.resize(todo.size());
    asked.resize(todo.size());
    parallel::for_each_index(todo.size(), 16, [&](std::size_t q) {
      std::vector<std::string>& tags = asked[q];
      const M::UidFn later = [&tags](const std::string& tag) {
        tags.push_back(tag);
        return std::string();
      };
      sliced[q] = _slice(arr[todo[q].first], *todo[q].second, later);
    });
  }

  CutResult res{.changed = true};
  res.walls.reserve(arr.size() + cuts.size());
  res.from.reserve(arr.size() + cuts.size());
  res.sliced.resize(arr.size());
  std::size_t q = 0;
  // The cut walls in index order, as the list comes.
  auto next_cut = cuts.begin();
  for (int i = 0; i < n; ++i) {
    if (next_cut == cuts.end() || next_cut->first != std::size_t(i)) {
      res.walls.push_back(std::move(arr[i]));
      res.from.push_back(std::size_t(i));
      continue;
    }
    const auto it = next_cut++;
    M::WallList pieces;
    if (sliced.empty()) {
      pieces = _slice(arr[i], it->second, uid_fn);
    } else {
      // The pieces after the first ask, in order: the last ones are those that asked.
      pieces = std::move(sliced[q]);
      const std::vector<std::string>& tags = asked[q];
      for (std::size_t t = 0, k = pieces.size() - tags.size(); t < tags.size(); ++t, ++k) pieces[k]->uid = uid_fn(tags[t]);
      ++q;
    }
    for (auto& piece : pieces) {
      res.walls.push_back(std::move(piece));
      res.from.push_back(std::size_t(i));
    }
    res.sliced[std::size_t(i)] = std::move(arr[i]);
  }
  return res;
}

}  // namespace orvu::conn
