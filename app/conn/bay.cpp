#include "conn/bay.h"

#include "conn/slice.h"
#include "conn/tnodes.h"
#include "models/records.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace orvu::conn {

namespace G = orvu::geom;
namespace M = orvu::models;

namespace {

double cross(const G::Point& a, const G::Point& b) { return a.x * b.y - a.y * b.x; }

// A whole cell number for a coordinate, held far inside the integer range so
// that the neighbouring cells' numbers exist too.
long long cell_no(double v) { return std::llround(std::clamp(v, -1e15, 1e15)); }

// The centre lines of a storey as a plane graph: ends within 1 mm are one node.
class Network {
 public:
  int node(const G::Point& p) {
    const long long kx = cell_no(p.x), ky = cell_no(p.y);
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto it = cells_.find({kx + dx, ky + dy});
        if (it == cells_.end()) continue;
        for (int n : it->second)
          if (std::fabs(pts_[std::size_t(n)].x - p.x) <= 1.0 && std::fabs(pts_[std::size_t(n)].y - p.y) <= 1.0) return n;
      }
    pts_.push_back(p);
    out_.emplace_back();
    cells_[{kx, ky}].push_back(int(pts_.size() - 1));
    return int(pts_.size() - 1);
  }

  void line(const G::Point& a, const G::Point& b) {
    const int u = node(a), v = node(b);
    if (u == v) return;
    edges_.push_back({u, v});
  }

  // Whether `q` lies in a closed face: the face beside the first line that a
  // ray from `q` along `dir` meets, walked round with `q` on the left, turns
  // anticlockwise. A walk the other way round is the outline of a group of
  // walls that `q` lies outside of; the ray is cast again past that group.
  bool encloses(const G::Point& q, const G::Point& dir) {
    sort_out();
    std::vector<char> off(edges_.size(), 0);
    for (std::size_t round = 0; round <= edges_.size(); ++round) {
      int hit = -1;
      double best = 0.0;
      for (std::size_t e = 0; e < edges_.size(); ++e) {
        if (off[e]) continue;
        const G::Point a = pts_[std::size_t(edges_[e].u)], b = pts_[std::size_t(edges_[e].v)];
        const G::Point ab = b - a, aq = q - a;
        const double den = cross(dir, ab);
        if (std::fabs(den) < 1e-12) continue;
        const double t = cross(aq, ab) / den * -1.0;  // along the ray
        const double s = cross(aq, dir) / den * -1.0;  // along the line
        if (!(t > 0.0) || s < 0.0 || s > 1.0) continue;
        if (hit < 0 || t < best) hit = int(e), best = t;
      }
      if (hit < 0) return false;
      const Edge& e = edges_[std::size_t(hit)];
      const G::Point a = pts_[std::size_t(e.u)], b = pts_[std::size_t(e.v)];
      const bool fwd = cross(b - a, q - a) > 0.0;
      if (walk_area(hit, fwd) > 0.0) return true;
      // Past the whole group the line belongs to.
      for (int k : group_of(e.u)) off[std::size_t(k)] = 1;
    }
    return false;
  }

 private:
  struct Edge {
    int u, v;
  };
  struct Out {
    double angle;
    int edge;
    int to;
  };

  void sort_out() {
    for (auto& o : out_) o.clear();
    for (std::size_t k = 0; k < edges_.size(); ++k) {
      const auto [u, v] = edges_[k];
      const G::Point d = pts_[std::size_t(v)] - pts_[std::size_t(u)];
      out_[std::size_t(u)].push_back({std::atan2(d.y, d.x), int(k), v});
      out_[std::size_t(v)].push_back({std::atan2(-d.y, -d.x), int(k), u});
    }
    for (auto& o : out_) std::sort(o.begin(), o.end(), [](const Out& x, const Out& y) { return x.angle < y.angle; });
  }

  // Twice the signed area of the face on the left of edge `e` (from u to v
  // when `fwd`), keeping that face on the left at every node.
  double walk_area(int e0, bool fwd) const {
    int e = e0, from = fwd ? edges_[std::size_t(e0)].u : edges_[std::size_t(e0)].v;
    double area = 0.0;
    for (std::size_t step = 0; step < 2 * edges_.size() + 2; ++step) {
      const int to = edges_[std::size_t(e)].u == from ? edges_[std::size_t(e)].v : edges_[std::size_t(e)].u;
      area += cross(pts_[std::size_t(from)], pts_[std::size_t(to)]);
      // At `to`, the line next clockwise from the way back.
      const auto& o = out_[std::size_t(to)];
      std::size_t back = 0;
      while (back < o.size() && o[back].edge != e) ++back;
      const Out& next = o[(back + o.size() - 1) % o.size()];
      from = to;
      e = next.edge;
      if (e == e0 && from == (fwd ? edges_[std::size_t(e0)].u : edges_[std::size_t(e0)].v)) break;
    }
    return area;
  }

  std::vector<int> group_of(int n0) const {
    std::vector<char> seen(pts_.size(), 0);
    std::vector<int> stack{n0}, lines;
    seen[std::size_t(n0)] = 1;
    while (!stack.empty()) {
      const int n = stack.back();
      stack.pop_back();
      for (const Out& o : out_[std::size_t(n)]) {
        if (edges_[std::size_t(o.edge)].u == n) lines.push_back(o.edge);
        if (!seen[std::size_t(o.to)]) {
          seen[std::size_t(o.to)] = 1;
          stack.push_back(o.to);
        }
      }
    }
    return lines;
  }

  std::vector<G::Point> pts_;
  std::vector<std::vector<Out>> out_;
  std::vector<Edge> edges_;
  std::map<std::pair<long long, long long>, std::vector<int>> cells_;
};

bool near(const G::Point& a, const G::Point& b, double touch) {
  return std::fabs(a.x - b.x) <= touch && std::fabs(a.y - b.y) <= touch;
}

bool takes_part(const M::Wall& w) { return wall_is_finite(w) && w.length() >= 1.0; }

}  // namespace

std::vector<int> _bay_cover(const M::WallList& walls, double touch) {
  std::vector<int> cover(walls.size(), -1);
  std::vector<std::size_t> arcs;
  for (std::size_t i = 0; i < walls.size(); ++i)
    if (walls[i]->is_arc() && takes_part(*walls[i])) arcs.push_back(i);
  if (arcs.empty()) return cover;
  // The arcs by the cell of their first end, cells of twice the tolerance:
  // an end within it lies in one of the 3 x 3 cells round a point.
  const double cell = 2.0 * touch + 1e-9;
  auto cell_of = [cell](const G::Point& p) {
    return std::pair<long long, long long>{cell_no(p.x / cell), cell_no(p.y / cell)};
  };
  std::map<std::pair<long long, long long>, std::vector<std::size_t>> by_end;
  for (std::size_t a : arcs) by_end[cell_of(walls[a]->p1())].push_back(a);
  std::vector<std::size_t> near_arcs;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const M::Wall& s = *walls[i];
    if (s.is_arc() || !takes_part(s)) continue;
    double len = 0.0;
    const auto m = _straight_midline(s, len);
    near_arcs.clear();
    for (const G::Point& e : m) {
      const auto [cx, cy] = cell_of(e);
      for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy)
          if (const auto it = by_end.find({cx + dx, cy + dy}); it != by_end.end())
            near_arcs.insert(near_arcs.end(), it->second.begin(), it->second.end());
    }
    std::sort(near_arcs.begin(), near_arcs.end());
    near_arcs.erase(std::unique(near_arcs.begin(), near_arcs.end()), near_arcs.end());
    for (std::size_t a : near_arcs) {
      const M::Wall& arc = *walls[a];
      const G::Point p1 = arc.p1(), p2 = arc.p2();
      if (!((near(p1, m[0], touch) && near(p2, m[1], touch)) || (near(p1, m[1], touch) && near(p2, m[0], touch))))
        continue;
      // Just off the stretch's middle, on the side the arc bows to; the arc
      // itself is left out of the network so that it encloses nothing.
      const G::Point apex = arc.point(arc.length() / 2.0), mid = (m[0] + m[1]) * 0.5;
      const G::Point u = (m[1] - m[0]) * (1.0 / len);
      G::Point n{-u.y, u.x};
      if (cross(u, apex - m[0]) < 0.0) n = n * -1.0;
      Network net;
      for (std::size_t k = 0; k < walls.size(); ++k) {
        const M::Wall& w = *walls[k];
        if (k == a || !takes_part(w)) continue;
        if (!w.is_arc()) {
          double l = 0.0;
          const auto c = _straight_midline(w, l);
          net.line(c[0], c[1]);
          continue;
        }
        const auto pts = w.sample(17);
        for (std::size_t q = 0; q + 1 < pts.size(); ++q) net.line(pts[q], pts[q + 1]);
      }
      // A ray a hair off the normal passes no node exactly.
      const double tilt = 1e-4;
      const G::Point dir{n.x - tilt * n.y, n.y + tilt * n.x};
      if (!net.encloses(mid + n, dir)) {
        cover[i] = int(a);
        break;
      }
    }
  }
  return cover;
}

}  // namespace orvu::conn
