// Faces of the centre-line graph: nodes shared within NODE_TOL, edges owned by
// the first wall between two nodes, walks that always take the next edge
// counter-clockwise (on screen) of the one they came in by.

#include "rooms/rooms.h"

#include "rooms/flat_index.h"

#include "base/num.h"
#include "base/parallel.h"
#include "geom/polygon.h"
#include "geom/ring.h"
#include "models/records.h"
#include "conn/grid.h"
#include "conn/slice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>
#include <unordered_set>

namespace orvu::rooms {

namespace G = orvu::geom;
using G::Point;
using orvu::rooms::detail::FlatIndex;
using orvu::rooms::detail::mix;

// A junction that the repair leaves uncut near a wall's end must share that end's node here.
static_assert(orvu::conn::END_ZONE_MAX <= NODE_TOL);
using G::Ring;

std::pair<double, double> _key(const Point& p) { return {num::round_to(p.x, 2), num::round_to(p.y, 2)}; }

namespace {

std::uint64_t bits_of(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

// Nodes of one call. The lookup answers exactly what a scan of all nodes in
// number order would (the lowest-numbered node within NODE_TOL wins), but only
// looks at the grid cells that can hold such a node. A key met before gets the
// node it got then.
class NodeIndex {
 public:
  explicit NodeIndex(std::size_t ends) : by_key_(ends), by_cell_(ends) {
    nodes.reserve(ends);
    keys_.reserve(ends);
  }

  // The key of `p` and its hash, which node_id takes with the point.
  struct Keyed {
    std::pair<double, double> k;
    std::uint64_t kh;
  };
  static Keyed keyed(const Point& p) {
    const auto k = _key(p);
    // 0.0 and -0.0 are one key, as they compare equal.
    return {k, key_hash(k)};
  }

  int node_id(const Point& p, const Keyed& kk) {
    const auto& k = kk.k;
    const std::uint64_t kh = kk.kh;
    const int known = by_key_.find(kh, [&](int i) { return keys_[static_cast<std::size_t>(i)].first == k; });
    if (known >= 0) return keys_[static_cast<std::size_t>(known)].second;
    int found = -1;
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y);
    if (finite) {
      const std::int64_t x0 = cell(p.x - NODE_TOL), x1 = cell(p.x + NODE_TOL);
      const std::int64_t y0 = cell(p.y - NODE_TOL), y1 = cell(p.y + NODE_TOL);
      for (std::int64_t cx = x0; cx <= x1; ++cx)
        for (std::int64_t cy = y0; cy <= y1; ++cy) {
          const std::uint64_t ck = cell_key(cx, cy);
          const int c = by_cell_.find(ck, [&](int i) { return cells_[static_cast<std::size_t>(i)].key == ck; });
          if (c < 0) continue;
          // Each cell's nodes ascend.
          for (int n = cells_[static_cast<std::size_t>(c)].head; n >= 0; n = next_[static_cast<std::size_t>(n)]) {
            if (found >= 0 && n >= found) break;
            const Point& q = nodes[static_cast<std::size_t>(n)];
            const double dx = q.x - p.x, dy = q.y - p.y;
            if (dx * dx + dy * dy <= NODE_TOL * NODE_TOL) found = n;
          }
        }
    }
    if (found < 0) {
      found = static_cast<int>(nodes.size());
      nodes.push_back({k.first, k.second});
      next_.push_back(-1);
      const Point& q = nodes.back();
      if (std::isfinite(q.x) && std::isfinite(q.y)) add_to_cell(cell_key(cell(q.x), cell(q.y)), found);
    }
    by_key_.insert(kh, static_cast<int>(keys_.size()));
    keys_.emplace_back(k, found);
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
  static std::uint64_t key_hash(const std::pair<double, double>& k) {
    return bits_of(k.first + 0.0) * 0x9e3779b97f4a7c15ULL ^ bits_of(k.second + 0.0);
  }
  void add_to_cell(std::uint64_t ck, int n) {
    const int c = by_cell_.find(ck, [&](int i) { return cells_[static_cast<std::size_t>(i)].key == ck; });
    if (c < 0) {
      by_cell_.insert(ck, static_cast<int>(cells_.size()));
      cells_.push_back({ck, n, n});
      return;
    }
    Cell& cl = cells_[static_cast<std::size_t>(c)];
    next_[static_cast<std::size_t>(cl.tail)] = n;
    cl.tail = n;
  }

  struct Cell {
    std::uint64_t key;
    int head, tail;
  };
  FlatIndex by_key_, by_cell_;
  std::vector<std::pair<std::pair<double, double>, int>> keys_;
  std::vector<Cell> cells_;
  std::vector<int> next_;  // the next node of the same cell
};

}  // namespace

// std::atan2(dy, dx), without the call along the axes, where its answer is a
// known constant (ties between equal angles included, signed zeros kept).
double _angle(double dy, double dx) {
  constexpr double kPi = 3.141592653589793, kHalfPi = 1.5707963267948966;
  if (dy == 0.0 && dx != 0.0 && !std::isnan(dx)) return dx > 0.0 ? dy : std::copysign(kPi, dy);
  if (dx == 0.0 && dy != 0.0 && !std::isnan(dy)) return dy > 0.0 ? kHalfPi : -kHalfPi;
  return std::atan2(dy, dx);
}

namespace {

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
Ring island_outline(const Ring& poly, const std::vector<double>& dists) {
  const std::size_t n = poly.size();
  Ring rev(poly.rbegin(), poly.rend());
  std::vector<double> d(n);
  // Reversed edge j runs along original edge n - 2 - j (mod n), the other way.
  for (std::size_t j = 0; j < n; ++j) d[j] = dists[(2 * n - 2 - j) % n];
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

std::uint64_t walk_hash(const Ring& poly, const std::vector<double>& dists) {
  std::uint64_t h = poly.size();
  for (const Point& q : poly) h = mix(h ^ bits_of(q.x)) ^ bits_of(q.y);
  for (double d : dists) h = mix(h ^ bits_of(d));
  return mix(h);
}

static_assert(sizeof(Point) == 2 * sizeof(double));

// Outlines worked out from a walk's points and distances. They depend on
// nothing else, so equal inputs (bit for bit) give the same outlines. All
// numbers lie in one block: the walk's points, its distances, then the outlines.
class Outlines {
 public:
  // `first`, `second`: a room face's clear inner and outer outline; an outside walk's footprint and nothing.
  Outlines(const Ring& poly, const std::vector<double>& dists, const Ring& first, const Ring& second)
      : np_(poly.size()), nd_(dists.size()), n1_(first.size()), n2_(second.size()),
        buf_(2 * (np_ + n1_ + n2_) + nd_) {
    double* at = buf_.data();
    for (const auto* part : {&poly, &first}) {
      if (!part->empty()) std::memcpy(at, part->data(), part->size() * sizeof(Point));
      at += 2 * part->size();
      if (part == &poly) {
        if (nd_) std::memcpy(at, dists.data(), nd_ * sizeof(double));
        at += nd_;
      }
    }
    if (n2_) std::memcpy(at, second.data(), n2_ * sizeof(Point));
  }
  // Whether these are the outlines of exactly this walk.
  bool of(const Ring& poly, const std::vector<double>& dists) const {
    return poly.size() == np_ && dists.size() == nd_ &&
           (np_ == 0 || std::memcmp(buf_.data(), poly.data(), np_ * sizeof(Point)) == 0) &&
           (nd_ == 0 || std::memcmp(buf_.data() + 2 * np_, dists.data(), nd_ * sizeof(double)) == 0);
  }
  Ring first() const { return ring_at(2 * np_ + nd_, n1_); }
  Ring second() const { return ring_at(2 * (np_ + n1_) + nd_, n2_); }

 private:
  Ring ring_at(std::size_t off, std::size_t n) const {
    Ring r(n);
    if (n) std::memcpy(static_cast<void*>(r.data()), buf_.data() + off, n * sizeof(Point));
    return r;
  }
  std::size_t np_, nd_, n1_, n2_;
  std::vector<double> buf_;
};

// The outlines of one call, by the walk they came from: the next call takes
// those of walks it makes again. Never changed once handed out.
class OutlineTable {
 public:
  explicit OutlineTable(std::size_t n = 0) : index_(n) { items_.reserve(n); }
  const std::shared_ptr<const Outlines>* find(std::uint64_t h, const Ring& poly, const std::vector<double>& dists) const {
    const int i = index_.find(h, [&](int k) { return items_[static_cast<std::size_t>(k)]->of(poly, dists); });
    return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)];
  }
  void add(std::uint64_t h, std::shared_ptr<const Outlines> o) {
    index_.insert(h, static_cast<int>(items_.size()));
    items_.push_back(std::move(o));
  }

 private:
  FlatIndex index_;
  std::vector<std::shared_ptr<const Outlines>> items_;
};

}  // namespace

struct FaceMemo {
  OutlineTable faces;    // room faces: interior and outer outline
  OutlineTable islands;  // outside walks of groups standing inside a face: footprint
};

namespace {

// Faces per chunk of the side-by-side work: a face takes a few microseconds.
constexpr std::size_t FACE_GRAIN = 16;
// Walls or nodes per chunk: each takes a fraction of a microsecond.
constexpr std::size_t LINE_GRAIN = 512;

// One pass over the graph of `arr`. With `prev`, outlines of walks that it
// holds are taken from it; with `next`, the outlines of this call go there.
std::vector<RoomFace> faces_pass(const PrepList& arr, const FaceMemo* prev, FaceMemo* next) {
  // Undirected edges as added, each with the wall that owns it; half-edge 2k
  // runs along edge k as added, 2k + 1 back.
  NodeIndex idx(2 * arr.size());
  std::vector<int> eu, ev, owner;
  std::vector<double> half;  // half the owner's thickness
  eu.reserve(arr.size());
  ev.reserve(arr.size());
  owner.reserve(arr.size());
  half.reserve(arr.size());
  FlatIndex pairs(arr.size());  // unordered node pairs with an edge
  auto pair_hash = [](int a, int b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::min(a, b))) << 32) |
           static_cast<std::uint32_t>(std::max(a, b));
  };
  // Each wall's centre line and its ends' keys, side by side; the nodes are
  // then numbered in list order.
  struct Line {
    Point a, b;
    NodeIndex::Keyed ka, kb;
    bool edge = false;
  };
  std::vector<Line> lines(arr.size());
  orvu::parallel::for_chunks(arr.size(), LINE_GRAIN, [&](std::size_t lo, std::size_t hi) {
    for (std::size_t wi = lo; wi < hi; ++wi) {
      const models::Wall& w = *arr[wi].w;
      if (w.length() < 1.0) continue;
      const auto [a, b] = orvu::conn::_midline(w);
      // Ends that are no finite numbers make no edge (and no angle to sort by).
      if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) continue;
      lines[wi] = {a, b, NodeIndex::keyed(a), NodeIndex::keyed(b), true};
    }
  });
  for (std::size_t wi = 0; wi < arr.size(); ++wi) {
    const Line& ln = lines[wi];
    if (!ln.edge) continue;
    const models::Wall& w = *arr[wi].w;
    const int u = idx.node_id(ln.a, ln.ka);
    const int v = idx.node_id(ln.b, ln.kb);
    if (u == v) continue;
    const std::uint64_t ph = pair_hash(u, v);
    // The first wall between two nodes owns their edge.
    if (pairs.find(ph, [](int) { return true; }) >= 0) continue;
    pairs.insert(ph, static_cast<int>(eu.size()));
    eu.push_back(u);
    ev.push_back(v);
    owner.push_back(static_cast<int>(wi));
    half.push_back(0.5 * w.thick.value());
  }
  const auto& nodes = idx.nodes;
  const std::size_t nn = nodes.size(), ne = eu.size();
  auto origin = [&](int h) { return (h & 1) ? ev[static_cast<std::size_t>(h >> 1)] : eu[static_cast<std::size_t>(h >> 1)]; };
  auto target = [&](int h) { return (h & 1) ? eu[static_cast<std::size_t>(h >> 1)] : ev[static_cast<std::size_t>(h >> 1)]; };

  // Each node's outgoing half-edges by angle, ascending; equal angles by node
  // number. Before sorting they stand in the order their edges were added.
  std::vector<int> off(nn + 1, 0);
  for (std::size_t k = 0; k < ne; ++k) {
    ++off[static_cast<std::size_t>(eu[k]) + 1];
    ++off[static_cast<std::size_t>(ev[k]) + 1];
  }
  for (std::size_t u = 0; u < nn; ++u) off[u + 1] += off[u];
  std::vector<int> slots(2 * ne), pos(2 * ne);
  {
    std::vector<int> fill(off.begin(), off.end() - 1);
    for (std::size_t k = 0; k < ne; ++k) {
      slots[static_cast<std::size_t>(fill[static_cast<std::size_t>(eu[k])]++)] = static_cast<int>(2 * k);
      slots[static_cast<std::size_t>(fill[static_cast<std::size_t>(ev[k])]++)] = static_cast<int>(2 * k + 1);
    }
    struct Out {
      double ang;
      int to, h;
    };
    // Each node's own slots: the nodes side by side.
    orvu::parallel::for_chunks(nn, LINE_GRAIN, [&](std::size_t lo, std::size_t hi) {
      std::vector<Out> buf;
      for (std::size_t u = lo; u < hi; ++u) {
        const int b = off[u], e = off[u + 1];
        // One or two edges: the walk takes the other one whatever their order.
        if (e - b <= 2) {
          for (int s = b; s < e; ++s)
            pos[static_cast<std::size_t>(slots[static_cast<std::size_t>(s)])] = s - b;
          continue;
        }
        buf.clear();
        for (int s = b; s < e; ++s) {
          const int h = slots[static_cast<std::size_t>(s)];
          const Point& pv = nodes[static_cast<std::size_t>(target(h))];
          buf.push_back({_angle(pv.y - nodes[u].y, pv.x - nodes[u].x), target(h), h});
        }
        std::sort(buf.begin(), buf.end(), [](const Out& x, const Out& y) {
          if (x.ang < y.ang) return true;
          if (y.ang < x.ang) return false;
          return x.to < y.to;
        });
        for (int s = b; s < e; ++s) {
          const int h = buf[static_cast<std::size_t>(s - b)].h;
          slots[static_cast<std::size_t>(s)] = h;
          pos[static_cast<std::size_t>(h)] = s - b;
        }
      }
    });
  }
  // The walk goes on along the edge next clockwise (in these numbers) of the
  // one it came in by, seen from the node it reached.
  auto next_half = [&](int h) {
    const int v = target(h);
    const int b = off[static_cast<std::size_t>(v)], n = off[static_cast<std::size_t>(v) + 1] - b;
    const int i = pos[static_cast<std::size_t>(h ^ 1)];
    return slots[static_cast<std::size_t>(b + (i - 1 + n) % n)];
  };

  // Connected groups, for the islands.
  std::vector<int> parent(nn);
  std::iota(parent.begin(), parent.end(), 0);
  for (std::size_t k = 0; k < ne; ++k) parent[static_cast<std::size_t>(find_root(parent, eu[k]))] = find_root(parent, ev[k]);

  // Every uid of the list, for the absorbed uids (a wall's own is always one),
  // made before the faces are worked out when some wall absorbed one: the
  // faces read it side by side.
  std::unordered_set<std::string> ids;
  for (const auto& pw : arr)
    if (std::any_of(pw.w->absorbed.begin(), pw.w->absorbed.end(), [](const std::string& a) { return !a.empty(); })) {
      for (const auto& q : arr) ids.insert(q.w->uid);
      break;
    }
  auto listed = [&](const std::string& uid) { return ids.count(uid) > 0; };

  std::vector<RoomFace> out;
  out.reserve(ne / 2 + 1);
  std::vector<int> face_comp;
  std::vector<OuterWalk> outside;
  std::vector<char> used(2 * ne, 0);
  std::vector<int> face_ids;
  // The owners and distances of each room face's walk, end to end: face i's
  // are [at[i], at[i + 1]).
  std::vector<int> owners;
  std::vector<double> dists;
  std::vector<std::size_t> at{0};

  auto walk = [&](int h0) {
    face_ids.clear();
    const std::size_t from = owners.size();
    for (int h = h0; !used[static_cast<std::size_t>(h)]; h = next_half(h)) {
      used[static_cast<std::size_t>(h)] = 1;
      face_ids.push_back(origin(h));
      owners.push_back(owner[static_cast<std::size_t>(h >> 1)]);
      dists.push_back(half[static_cast<std::size_t>(h >> 1)]);
    }
    auto drop = [&] {
      owners.resize(from);
      dists.resize(from);
    };
    if (face_ids.size() < 3) return drop();
    Ring poly;
    poly.reserve(face_ids.size());
    for (int n : face_ids) poly.push_back(nodes[static_cast<std::size_t>(n)]);
    double s = 0.0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Point& p = poly[i];
      const Point& q = poly[(i + 1) % poly.size()];
      s += p.x * q.y - q.x * p.y;
    }
    const int comp = find_root(parent, face_ids.front());
    if (s <= 0) {
      if (s < 0) outside.push_back({std::move(poly), std::vector<double>(dists.begin() + std::ptrdiff_t(from), dists.end()), comp});
      return drop();
    }
    RoomFace f;
    f.poly = std::move(poly);
    out.push_back(std::move(f));
    face_comp.push_back(comp);
    at.push_back(owners.size());
  };
  for (std::size_t k = 0; k < ne; ++k) {
    if (!used[2 * k]) walk(static_cast<int>(2 * k));
    if (!used[2 * k + 1]) walk(static_cast<int>(2 * k + 1));
  }

  // Outlines and bounding walls of each face: pure functions of its walk, so
  // the faces are worked out side by side; the outlines go to `next` after, in
  // face order.
  std::vector<std::uint64_t> hashes(next ? out.size() : 0);
  std::vector<std::shared_ptr<const Outlines>> made(next ? out.size() : 0);
  orvu::parallel::for_chunks(out.size(), FACE_GRAIN, [&](std::size_t b, std::size_t e) {
    std::vector<double> d;
    std::unordered_set<std::string> seen_w, seen_r;
    for (std::size_t i = b; i < e; ++i) {
      RoomFace& f = out[i];
      d.assign(dists.begin() + std::ptrdiff_t(at[i]), dists.begin() + std::ptrdiff_t(at[i + 1]));
      const std::uint64_t wh = prev || next ? walk_hash(f.poly, d) : 0;
      const std::shared_ptr<const Outlines>* known = prev ? prev->faces.find(wh, f.poly, d) : nullptr;
      if (known) {
        f.interior = (*known)->first();
        f.outer = (*known)->second();
        if (next) made[i] = *known;
      } else {
        f.interior = interior_outline(f.poly, d);
        f.outer = G::outer_loop(f.poly, d);
        if (next) made[i] = std::make_shared<const Outlines>(f.poly, d, f.interior, f.outer);
      }
      if (next) hashes[i] = wh;
      seen_w.clear();
      seen_r.clear();
      // No more uids than the walk has edges, bar absorbed ones.
      f.edge_walls.reserve(at[i + 1] - at[i]);
      for (std::size_t k = at[i]; k < at[i + 1]; ++k) {
        const PrepWall& pw = arr[static_cast<std::size_t>(owners[k])];
        auto& list = pw.ring ? f.edge_rings : f.edge_walls;
        auto& seen = pw.ring ? seen_r : seen_w;
        // Most faces have few walls: their list itself tells which are in
        // already; a set takes over on a long one.
        auto add = [&](const std::string& uid) {
          constexpr std::size_t SHORT = 16;
          if (list.size() < SHORT) {
            if (std::find(list.begin(), list.end(), uid) == list.end()) list.push_back(uid);
            return;
          }
          if (seen.empty()) seen.insert(list.begin(), list.end());
          if (seen.insert(uid).second) list.push_back(uid);
        };
        if (!pw.w->uid.empty()) add(pw.w->uid);
        for (const auto& a : pw.w->absorbed)
          if (!a.empty() && listed(a)) add(a);
      }
    }
  });
  if (next)
    for (std::size_t i = 0; i < out.size(); ++i) next->faces.add(hashes[i], std::move(made[i]));

  // A group standing free inside a face belongs to the smallest face of
  // another group that holds it.
  if (!outside.empty() && !out.empty()) {
    std::vector<G::Bbox> boxes;
    std::vector<double> sizes;
    boxes.reserve(out.size());
    sizes.reserve(out.size());
    for (const auto& f : out) {
      boxes.push_back(G::polygon_bbox(f.poly));
      sizes.push_back(std::abs(G::polygon_area(f.poly)));
    }
    // Many groups against many faces: the faces whose boxes may hold the
    // probe from a grid, in face order, as the scan takes them.
    std::optional<orvu::conn::detail::BoxGrid> grid;
    std::vector<int> near;
    if (outside.size() > 8 && out.size() > 64) {
      std::vector<orvu::conn::detail::Box> cb;
      cb.reserve(boxes.size());
      for (const auto& b : boxes) cb.push_back({b.min_x, b.min_y, b.max_x, b.max_y});
      grid.emplace(orvu::conn::detail::cell_size_for(cb), cb.size());
      for (std::size_t i = 0; i < cb.size(); ++i) grid->insert(static_cast<int>(i), cb[i]);
    }
    for (const auto& ow : outside) {
      const Point& probe = ow.poly.front();
      int best = -1;
      auto consider = [&](std::size_t i) {
        if (face_comp[i] == ow.comp || !bbox_has(boxes[i], probe)) return;
        if (!G::point_in_poly(probe, out[i].poly)) return;
        if (best < 0 || sizes[i] < sizes[static_cast<std::size_t>(best)]) best = static_cast<int>(i);
      };
      if (grid) {
        grid->query_sorted({probe.x, probe.y, probe.x, probe.y}, near);
        for (int i : near) consider(static_cast<std::size_t>(i));
      } else {
        for (std::size_t i = 0; i < out.size(); ++i) consider(i);
      }
      if (best < 0) continue;
      auto& islands = out[static_cast<std::size_t>(best)].islands;
      const std::uint64_t h = prev || next ? walk_hash(ow.poly, ow.dists) : 0;
      const std::shared_ptr<const Outlines>* known = prev ? prev->islands.find(h, ow.poly, ow.dists) : nullptr;
      if (known) {
        islands.push_back((*known)->first());
        if (next) next->islands.add(h, *known);
      } else {
        islands.push_back(island_outline(ow.poly, ow.dists));
        if (next) next->islands.add(h, std::make_shared<const Outlines>(ow.poly, ow.dists, islands.back(), Ring{}));
      }
    }
  }
  return out;
}

}  // namespace

std::vector<RoomFace> _faces_of(const PrepList& arr, std::shared_ptr<FaceMemo>& memo) {
  // A new memo each call: copies of a storey may share the old one.
  auto next = std::make_shared<FaceMemo>(FaceMemo{OutlineTable(arr.size() / 2), OutlineTable()});
  auto faces = faces_pass(arr, memo.get(), next.get());
  memo = std::move(next);
  return faces;
}

std::vector<RoomFace> _faces_of(const PrepList& arr) { return faces_pass(arr, nullptr, nullptr); }

}  // namespace orvu::rooms
