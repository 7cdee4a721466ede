#include "conn/cuts.h"

#include "conn/ends_onto_faces.h"
#include "conn/grid.h"
#include "conn/slice.h"
#include "geom/intersect.h"
#include "models/records.h"

#include <algorithm>
#include <cmath>

namespace orvu::conn {

namespace G = orvu::geom;
namespace M = orvu::models;
using detail::Box;

void _add_cut(CutMap& cuts, std::size_t i, double mm) {
  auto it = cuts.find(i);
  if (it == cuts.end()) {
    cuts[i].push_back(mm);
    return;
  }
  for (double p : it->second)
    if (!(std::fabs(p - mm) > 1.5)) return;
  it->second.push_back(mm);
}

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
    std::vector<Box> sized;
    sized.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      const M::Wall& w = *arr[i];
      if (w.is_arc()) continue;
      double L = 0.0;
      const auto m = _straight_midline(w, L);
      if (L < 1.0) continue;
      takes[i] = 1;
      part.push_back(int(i));
      mid[i] = m;
      boxes[i] = line_box(mid[i]);
      len[i] = L;
      const double dx = mid[i][1].x - mid[i][0].x, dy = mid[i][1].y - mid[i][0].y;
      l2[i] = dx * dx + dy * dy;
      root[i] = std::sqrt(l2[i]);
      span[i] = _inner_span(L);
      sized.push_back(boxes[i]);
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

void cross_cuts(const Lines& ln, CutMap& cuts) {
  detail::BoxGrid grid(ln.cell, ln.part.size());
  for (int i : ln.part) grid.insert(i, ln.boxes[i]);
  std::vector<int> near;
  struct Hit {
    int j;
    double pa, pb;
  };
  std::vector<Hit> hits;
  for (int i : ln.part) {
    const Box& ba = ln.boxes[i];
    near.clear();
    grid.query(ba, near);
    hits.clear();
    for (int j : near) {
      if (j <= i) continue;
      const Box& bb = ln.boxes[j];
      if (bb.x1 < ba.x0 || bb.x0 > ba.x1 || bb.y1 < ba.y0 || bb.y0 > ba.y1) continue;
      const auto x = G::segs_intersect(ln.mid[i][0], ln.mid[i][1], ln.mid[j][0], ln.mid[j][1]);
      if (!x) continue;
      const auto pa = ln.proj(i, *x);
      const auto pb = ln.proj(j, *x);
      if (!pa || !pb) continue;
      const InnerSpan si = ln.span[i], sj = ln.span[j];
      const double li = ln.len[i], lj = ln.len[j];
      if (!(si.lo * li < *pa && *pa < si.hi * li)) continue;
      if (!(sj.lo * lj < *pb && *pb < sj.hi * lj)) continue;
      hits.push_back({j, *pa, *pb});
    }
    // Registered pair by pair in list order, once each.
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.j < y.j; });
    for (std::size_t q = 0; q < hits.size(); ++q) {
      if (q > 0 && hits[q].j == hits[q - 1].j) continue;
      _add_cut(cuts, std::size_t(i), hits[q].pa);
      _add_cut(cuts, std::size_t(hits[q].j), hits[q].pb);
    }
  }
}

void contact_cuts(const Lines& ln, CutMap& cuts, double touch) {
  // Centre-line ends of the touching walls, id 2 * index + end. A point takes
  // one cell whatever its size, so cells finer than the lines' only thin out
  // what a wall's box is offered. While coordinates stay below 1e9 no
  // position comes out NaN, every touching end lies in the wall's grown box
  // and any cell size offers them all; beyond, the lines' cells are kept.
  detail::BoxGrid ends(ln.reach < 1e9 ? ln.cell / 4 : ln.cell, ln.part.size() * 2);
  for (int j : ln.part)
    for (int k = 0; k < 2; ++k) {
      const G::Point& m = ln.mid[j][k];
      ends.insert(2 * j + k, {m.x, m.y, m.x, m.y});
    }
  std::vector<int> near;
  std::vector<std::pair<int, double>> hits;
  for (int i : ln.part) {
    // A hit lies within `touch` of a foot on the centre line, so inside its box grown by touch.
    const Box& area = ln.boxes[i];
    const double scale = std::max({std::fabs(area.x0), std::fabs(area.y0), std::fabs(area.x1), std::fabs(area.y1)});
    near.clear();
    ends.query(detail::grown(area, touch + 1e-6 + 1e-9 * scale), near);
    hits.clear();
    for (int id : near) {
      const int j = id / 2;
      if (j == i) continue;
      if (const auto s = ln.point_param(i, ln.mid[j][id % 2], touch)) hits.push_back({id, *s});
    }
    // Registered in list order of the touching ends, once each.
    std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t q = 0; q < hits.size(); ++q)
      if (q == 0 || hits[q].first != hits[q - 1].first) _add_cut(cuts, std::size_t(i), hits[q].second);
  }
}

}  // namespace

void _cross_cuts(const M::WallList& arr, CutMap& cuts) { cross_cuts(Lines(arr), cuts); }

void _contact_cuts(const M::WallList& arr, CutMap& cuts, double touch) { contact_cuts(Lines(arr), cuts, touch); }

CutMap _find_cuts(const M::WallList& arr, double touch) {
  CutMap cuts;
  const Lines ln(arr);
  contact_cuts(ln, cuts, touch);
  cross_cuts(ln, cuts);
  return cuts;
}

CutResult _cut_contacts(const M::WallList& arr, const M::UidFn& uid_fn, double touch) {
  const int n = int(arr.size());
  const CutMap cuts = _find_cuts(arr, touch);
  if (cuts.empty()) return {arr, false};

  CutResult res{.changed = true};
  res.walls.reserve(arr.size() + cuts.size());
  res.from.reserve(arr.size() + cuts.size());
  for (int i = 0; i < n; ++i) {
    auto it = cuts.find(std::size_t(i));
    if (it == cuts.end()) {
      res.walls.push_back(arr[i]);
      res.from.push_back(std::size_t(i));
      continue;
    }
    for (auto& piece : _slice(arr[i], it->second, uid_fn)) {
      res.walls.push_back(std::move(piece));
      res.from.push_back(std::size_t(i));
    }
  }
  return res;
}

}  // namespace orvu::conn
