#pragma once
// The checks of the structure check and their geometric predicates, and the
// repairs behind the four fixable codes. Declared for the tests; callers use
// diag.h.

#include "diag/diag.h"
#include "geom/cell_index.h"
#include "geom/vec.h"

#include <array>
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

// Greedy grouping in input order: an item joins the earliest opened cluster
// whose first point lies within `tol` (inclusive), else opens one. A cell
// index finds the reachable clusters; the answer is the linear scan's.
template <class T>
std::vector<Cluster<T>> _cluster_nodes(const std::vector<std::pair<geom::Point, T>>& items, double tol = NODE_TOL) {
  std::vector<Cluster<T>> out;
  geom::CellIndex index(tol > 1.0 ? tol : 1.0);
  std::vector<int> near;
  for (const auto& [p, x] : items) {
    near.clear();
    index.query(geom::Bbox{p.x - tol, p.y - tol, p.x + tol, p.y + tol}, near);
    int best = -1;
    for (int c : near) {
      const geom::Point& r = out[std::size_t(c)].rep;
      const double dx = r.x - p.x, dy = r.y - p.y;
      if (dx * dx + dy * dy <= tol * tol && (best < 0 || c < best)) best = c;
    }
    if (best >= 0) {
      out[std::size_t(best)].items.push_back(x);
    } else {
      index.add_point(static_cast<int>(out.size()), p);
      out.push_back(Cluster<T>{p, {x}});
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
