#pragma once
// The checks of the structure check and their geometric predicates, and the
// repairs behind the four fixable codes. Declared for the tests; callers use
// diag.h.

#include "diag/diag.h"
#include "geom/cell_index.h"
#include "geom/vec.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace orvu::models {
struct Wall;
}

namespace orvu::diag {

inline constexpr double NODE_TOL = 2.0;
inline constexpr double MICRO_EDGE = 1.0;
inline constexpr double KINK_DEG = 0.3;
inline constexpr double KINK_MIN_LEN = 200.0;
inline constexpr double DUP_TOL = 3.0;
inline constexpr double SPIKE_DEG = 170.0;
inline constexpr double SPIKE_MIN_LEN = 1000.0;

// ---- predicates
// Unsigned angle between two vectors in degrees; 0.0 when either is shorter than 1e-9.
double _deg_between(const geom::Point& v, const geom::Point& w);
// The wall's axis as the wall network has it.
std::array<geom::Point, 2> _midline(const models::Wall& w);

template <class T>
struct Cluster {
  geom::Point rep;
  std::vector<T> items;
};

// Points filed once by square cells of side `cell`, in one flat table: a box
// query meets the points geom::CellIndex would answer for the same points and
// cell (those in the cells the box meets and those not in any cell; all of
// them for a box that is not in cells), each once.
class PointCells {
 public:
  PointCells(const std::vector<geom::Point>& pts, double cell);
  template <class Fn>
  void each(const geom::Bbox& b, Fn&& fn) const {
    std::int64_t x0, y0, x1, y1;
    if (!geom::CellIndex::cell_range(b, cell_, x0, y0, x1, y1)) {
      for (int i = 0; i < n_; ++i) fn(i);
      return;
    }
    for (std::int64_t cx = x0; cx <= x1; ++cx)
      for (std::int64_t cy = y0; cy <= y1; ++cy)
        if (const Slot* s = find(cx, cy))
          for (int k = s->start; k < s->start + s->count; ++k) fn(order_[std::size_t(k)]);
    for (int i : wild_) fn(i);
  }

 private:
  struct Slot {
    std::int64_t cx = 0, cy = 0;
    int start = 0, count = 0;  // count 0: a free slot
  };
  std::size_t home(std::int64_t cx, std::int64_t cy) const;
  const Slot* find(std::int64_t cx, std::int64_t cy) const {
    for (std::size_t h = home(cx, cy);; h = (h + 1) & mask_) {
      const Slot& s = slots_[h];
      if (!s.count) return nullptr;
      if (s.cx == cx && s.cy == cy) return &s;
    }
  }
  double cell_;
  int n_ = 0;
  std::size_t mask_ = 0;
  std::vector<Slot> slots_;
  std::vector<int> order_, wild_;
};

// Greedy grouping in input order: an item joins the earliest opened cluster
// whose first point lies within `tol` (inclusive), else opens one. The
// points are filed by cell to find the reachable clusters; the answer is the
// linear scan's.
template <class T>
std::vector<Cluster<T>> _cluster_nodes(const std::vector<std::pair<geom::Point, T>>& items, double tol = NODE_TOL) {
  std::vector<Cluster<T>> out;
  std::vector<geom::Point> pts;
  pts.reserve(items.size());
  for (const auto& it : items) pts.push_back(it.first);
  const PointCells cells(pts, tol > 1.0 ? tol : 1.0);
  // The cluster each item opened, -1 for none (yet).
  std::vector<int> opened(items.size(), -1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Named references, not a structured binding: the lambda below reads the point.
    const geom::Point& p = items[i].first;
    const auto& x = items[i].second;
    int best = -1;
    cells.each(geom::Bbox{p.x - tol, p.y - tol, p.x + tol, p.y + tol}, [&](int j) {
      const int c = opened[std::size_t(j)];
      if (c < 0) return;
      const geom::Point& r = out[std::size_t(c)].rep;
      const double dx = r.x - p.x, dy = r.y - p.y;
      if (dx * dx + dy * dy <= tol * tol && (best < 0 || c < best)) best = c;
    });
    if (best >= 0) {
      out[std::size_t(best)].items.push_back(x);
    } else {
      opened[i] = static_cast<int>(out.size());
      Cluster<T>& c = out.emplace_back(Cluster<T>{p, {}});
      c.items.reserve(2);  // a joint of two walls, mostly
      c.items.push_back(x);
    }
  }
  return out;
}

double _joint_deg(const models::Wall& w1, const models::Wall& w2, const geom::Point& p = {});

struct RingProblem {
  int index;
  std::string kind;  // "micro_edge" or "kink"
  double value;      // the turn in degrees for a kink
};
std::vector<RingProblem> _ring_problems(const geom::Ring& pts);
std::optional<std::pair<int, int>> _self_intersect(const geom::Ring& poly);
bool _same_ring(const geom::Ring& a, const geom::Ring& b, double tol = 0.05);

// inspect without its memo: the checks run every time.
std::vector<Finding> _inspect_uncached(models::Project& project, bool keep_ignored = false);

// ---- checks: each appends its findings
void _check_rooms(models::Project& pr, std::vector<Finding>& out);
void _check_walls(models::Project& pr, std::vector<Finding>& out);
void _check_openings(models::Project& pr, std::vector<Finding>& out);

// Index pairs (i, j), i < j, of walls whose ends match within DUP_TOL, in
// (i, j) order.
std::vector<std::pair<std::size_t, std::size_t>> _dup_pairs(const std::vector<const models::Wall*>& walls);

// Walls lying partly on each other: centre lines on one line (within DUP_TOL)
// that share a stretch longer than the thicker wall is thick, and are no
// exact pair of _dup_pairs. `inner` is the index of a wall the other covers
// whole (-1 when neither does); `shared` the length of the common stretch.
struct Overlap {
  std::size_t i, j;
  double shared;
  long inner;
};
std::vector<Overlap> _overlap_pairs(const std::vector<const models::Wall*>& walls);

// ---- repairs
using FixResult = std::pair<int, std::string>;
FixResult _straighten_joint(models::Project& pr, const std::optional<std::string>& uid1,
                            const std::optional<std::string>& uid2, const geom::Point& joint);
// Every fixer takes the topology callback; only _fix_no_inset calls it.
FixResult _fix_joint_kink(models::Project& pr, const Finding& f, const Topology& topology);
FixResult _fix_joint_thick(models::Project& pr, const Finding& f, const Topology& topology);
FixResult _fix_wall_dup(models::Project& pr, const Finding& f, const Topology& topology);
FixResult _fix_no_inset(models::Project& pr, const Finding& f, const Topology& topology);

// The fixable codes and their fixers, in this order.
struct Fixer {
  const char* code;
  FixResult (*fn)(models::Project&, const Finding&, const Topology&);
};
const std::array<Fixer, 4>& _FIXERS();

}  // namespace orvu::diag
