// Faces of the centre-line graph: nodes shared within NODE_TOL, edges owned by
// the first wall between two nodes, walks that always take the next edge
// counter-clockwise (on screen) of the one they came in by.

#include "rooms/rooms.h"

#include "base/num.h"
#include "geom/polygon.h"
#include "geom/ring.h"
#include "models/records.h"
#include "conn/slice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace orvu::rooms {

namespace G = orvu::geom;
using G::Point;

// A junction that the repair leaves uncut near a wall's end must share that end's node here.
static_assert(orvu::conn::END_ZONE_MAX <= NODE_TOL);
using G::Ring;

std::pair<double, double> _key(const Point& p) { return {num::round_to(p.x, 2), num::round_to(p.y, 2)}; }

namespace {

struct PairHash {
  std::size_t operator()(const std::pair<double, double>& k) const {
    std::size_t a = std::hash<double>{}(k.first), b = std::hash<double>{}(k.second);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
  }
};

// Nodes of one call. The lookup answers exactly what a scan of all nodes in
// number order would (the lowest-numbered node within NODE_TOL wins), but only
// looks at the grid cells that can hold such a node.
class NodeIndex {
 public:
  int node_id(const Point& p) {
    auto k = _key(p);
    if (auto it = node_of_.find(k); it != node_of_.end()) return it->second;
    int found = -1;
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y);
    if (finite) {
      const std::int64_t x0 = cell(p.x - NODE_TOL), x1 = cell(p.x + NODE_TOL);
      const std::int64_t y0 = cell(p.y - NODE_TOL), y1 = cell(p.y + NODE_TOL);
      for (std::int64_t cx = x0; cx <= x1; ++cx)
        for (std::int64_t cy = y0; cy <= y1; ++cy) {
          auto it = grid_.find(cell_key(cx, cy));
          if (it == grid_.end()) continue;
          for (int n : it->second) {
            if (found >= 0 && n >= found) break;  // cell lists ascend
            const Point& q = nodes[static_cast<std::size_t>(n)];
            const double dx = q.x - p.x, dy = q.y - p.y;
            if (dx * dx + dy * dy <= NODE_TOL * NODE_TOL) found = n;
          }
        }
    }
    if (found < 0) {
      found = static_cast<int>(nodes.size());
      nodes.push_back({k.first, k.second});
      const Point& q = nodes.back();
      if (std::isfinite(q.x) && std::isfinite(q.y)) grid_[cell_key(cell(q.x), cell(q.y))].push_back(found);
    }
    node_of_.emplace(k, found);
    return found;
  }

  std::vector<Point> nodes;

 private:
  static constexpr double CELL = 2.0 * NODE_TOL;
  static std::int64_t cell(double v) {
    double c = std::floor(v / CELL);
    return static_cast<std::int64_t>(std::clamp(c, -4.0e15, 4.0e15));
  }
  static std::uint64_t cell_key(std::int64_t cx, std::int64_t cy) {
    return static_cast<std::uint64_t>(cx) * 0x9e3779b97f4a7c15ULL ^ static_cast<std::uint64_t>(cy);
  }
  std::unordered_map<std::pair<double, double>, int, PairHash> node_of_;
  std::unordered_map<std::uint64_t, std::vector<int>> grid_;
};

std::uint64_t edge_id(int u, int v) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(u)) << 32) | static_cast<std::uint32_t>(v);
}

int find_root(std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i) {
    int& p = parent[static_cast<std::size_t>(i)];
    p = parent[static_cast<std::size_t>(p)];
    i = p;
  }
  return i;
}

// A walk around the outside of a connected group: its points and distances,
// for the group's footprint.
struct OuterWalk {
  Ring poly;
  std::vector<double> dists;
  int comp = 0;
};

// The footprint of a group from its outside walk: the walk turned to run
// clockwise, moved outward edge by edge.
Ring island_outline(const OuterWalk& w) {
  const std::size_t n = w.poly.size();
  Ring rev(w.poly.rbegin(), w.poly.rend());
  std::vector<double> d(n);
  // Reversed edge j runs along original edge n - 2 - j (mod n), the other way.
  for (std::size_t j = 0; j < n; ++j) d[j] = w.dists[(2 * n - 2 - j) % n];
  return G::outer_loop(rev, d);
}

bool bbox_has(const G::Bbox& b, const Point& p) {
  return p.x >= b.min_x && p.x <= b.max_x && p.y >= b.min_y && p.y <= b.max_y;
}

// The clear inner outline of a face: each edge moved inward by its distance.
// A folded outline gives way to one without the swallowed edges; the face's own
// points stand in when no outline can be built.
Ring interior_outline(const Ring& poly, const std::vector<double>& dists) {
  auto in = G::offset_loop_edges(poly, dists);
  if (in && !in->empty() && G::ring_is_simple(*in)) return std::move(*in);
  if (auto unfolded = G::offset_loop_unfolded(poly, dists)) return std::move(*unfolded);
  return (in && !in->empty()) ? std::move(*in) : poly;
}

}  // namespace

struct FaceMemo {};

std::vector<RoomFace> _faces_of(const PrepList& arr, std::shared_ptr<FaceMemo>& memo) {
  (void)memo;
  return _faces_of(arr);
}

std::vector<RoomFace> _faces_of(const PrepList& arr) {
  NodeIndex idx;
  std::vector<std::vector<int>> adj;
  std::vector<std::pair<int, int>> undirected;
  std::unordered_map<std::uint64_t, int> edge_owner;  // (u, v) as added -> index in arr

  for (std::size_t wi = 0; wi < arr.size(); ++wi) {
    const models::Wall& w = *arr[wi].w;
    if (w.length() < 1.0) continue;
    const auto [a, b] = orvu::conn::_midline(w);
    // Ends that are no finite numbers make no edge (and no angle to sort by).
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) continue;
    const int u = idx.node_id(a);
    const int v = idx.node_id(b);
    if (u == v) continue;
    if (adj.size() < idx.nodes.size()) adj.resize(idx.nodes.size());
    auto& nu = adj[static_cast<std::size_t>(u)];
    if (std::find(nu.begin(), nu.end(), v) != nu.end()) continue;
    nu.push_back(v);
    adj[static_cast<std::size_t>(v)].push_back(u);
    undirected.emplace_back(u, v);
    edge_owner.emplace(edge_id(u, v), static_cast<int>(wi));
  }
  adj.resize(idx.nodes.size());
  const auto& nodes = idx.nodes;

  // Neighbours by angle, ascending; equal angles by node number.
  std::vector<std::vector<int>> angs(nodes.size());
  for (std::size_t u = 0; u < nodes.size(); ++u) {
    std::vector<std::pair<double, int>> pairs;
    pairs.reserve(adj[u].size());
    for (int v : adj[u]) {
      const Point& pv = nodes[static_cast<std::size_t>(v)];
      pairs.emplace_back(std::atan2(pv.y - nodes[u].y, pv.x - nodes[u].x), v);
    }
    std::sort(pairs.begin(), pairs.end());
    for (const auto& pr : pairs) angs[u].push_back(pr.second);
  }
  auto pick_next = [&](int v, int prev) {
    const auto& lst = angs[static_cast<std::size_t>(v)];
    const auto i = std::find(lst.begin(), lst.end(), prev) - lst.begin();
    const auto n = static_cast<std::ptrdiff_t>(lst.size());
    return lst[static_cast<std::size_t>(((i - 1) % n + n) % n)];
  };

  // Connected groups, for the islands.
  std::vector<int> parent(nodes.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (const auto& [u, v] : undirected) parent[static_cast<std::size_t>(find_root(parent, u))] = find_root(parent, v);

  // Every uid of the list, for the absorbed uids (a wall's own is always one);
  // made at the first absorbed uid.
  std::unordered_set<std::string> ids;
  auto listed = [&](const std::string& uid) {
    if (ids.empty())
      for (const auto& pw : arr) ids.insert(pw.w->uid);
    return ids.count(uid) > 0;
  };

  std::vector<RoomFace> out;
  std::vector<int> face_comp;
  std::vector<OuterWalk> outside;
  std::unordered_set<std::uint64_t> used;
  used.reserve(undirected.size() * 2);

  auto walk = [&](int su, int sv) {
    std::vector<int> face_ids;
    std::vector<int> owners;
    int cu = su, cv = sv;
    while (used.insert(edge_id(cu, cv)).second) {
      face_ids.push_back(cu);
      auto it = edge_owner.find(edge_id(cu, cv));
      if (it == edge_owner.end()) it = edge_owner.find(edge_id(cv, cu));
      owners.push_back(it->second);
      const int nx = pick_next(cv, cu);
      cu = cv;
      cv = nx;
    }
    if (face_ids.size() < 3) return;
    Ring poly;
    poly.reserve(face_ids.size());
    for (int n : face_ids) poly.push_back(nodes[static_cast<std::size_t>(n)]);
    double s = 0.0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Point& p = poly[i];
      const Point& q = poly[(i + 1) % poly.size()];
      s += p.x * q.y - q.x * p.y;
    }
    std::vector<double> dists;
    dists.reserve(owners.size());
    for (int o : owners) dists.push_back(0.5 * arr[static_cast<std::size_t>(o)].w->thick.value());
    const int comp = find_root(parent, face_ids.front());
    if (s <= 0) {
      if (s < 0) outside.push_back({std::move(poly), std::move(dists), comp});
      return;
    }
    RoomFace f;
    f.interior = interior_outline(poly, dists);
    f.outer = G::outer_loop(poly, dists);
    std::unordered_set<std::string> seen_w, seen_r;
    for (int o : owners) {
      const PrepWall& pw = arr[static_cast<std::size_t>(o)];
      auto& target = pw.ring ? f.edge_rings : f.edge_walls;
      auto& seen = pw.ring ? seen_r : seen_w;
      // Most faces have few walls: their list itself tells which are in
      // already; a set takes over on a long one.
      auto add = [&](const std::string& uid) {
        constexpr std::size_t SHORT = 16;
        if (target.size() < SHORT) {
          if (std::find(target.begin(), target.end(), uid) == target.end()) target.push_back(uid);
          return;
        }
        if (seen.empty()) seen.insert(target.begin(), target.end());
        if (seen.insert(uid).second) target.push_back(uid);
      };
      if (!pw.w->uid.empty()) add(pw.w->uid);
      for (const auto& a : pw.w->absorbed)
        if (!a.empty() && listed(a)) add(a);
    }
    f.poly = std::move(poly);
    out.push_back(std::move(f));
    face_comp.push_back(comp);
  };
  for (const auto& [a, b] : undirected) {
    if (!used.count(edge_id(a, b))) walk(a, b);
    if (!used.count(edge_id(b, a))) walk(b, a);
  }

  // A group standing free inside a face belongs to the smallest face of
  // another group that holds it.
  if (!outside.empty() && !out.empty()) {
    std::vector<G::Bbox> boxes;
    std::vector<double> sizes;
    boxes.reserve(out.size());
    for (const auto& f : out) {
      boxes.push_back(G::polygon_bbox(f.poly));
      sizes.push_back(std::abs(G::polygon_area(f.poly)));
    }
    for (const auto& ow : outside) {
      const Point& probe = ow.poly.front();
      int best = -1;
      for (std::size_t i = 0; i < out.size(); ++i) {
        if (face_comp[i] == ow.comp || !bbox_has(boxes[i], probe)) continue;
        if (!G::point_in_poly(probe, out[i].poly)) continue;
        if (best < 0 || sizes[i] < sizes[static_cast<std::size_t>(best)]) best = static_cast<int>(i);
      }
      if (best >= 0) out[static_cast<std::size_t>(best)].islands.push_back(island_outline(ow));
    }
  }
  return out;
}

}  // namespace orvu::rooms
