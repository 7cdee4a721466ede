// The checks of the structure check: room outlines, wall topology and opening
// positions, with the small geometric predicates they share.

#include "diag/checks.h"

#include "base/errors.h"
#include "base/num.h"
#include "conn/grid.h"
#include "conn/slice.h"
#include "conn/tnodes.h"
#include "geom/intersect.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <tuple>

namespace orvu::diag {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace C = orvu::conn;

namespace {

Value pt_value(const G::Point& p) { return Value::array({p.x, p.y}); }

Value wall_sel(const std::string& uid) { return Value::object({{"kind", "wall"}, {"uid", uid}}); }

Finding make(std::string code, std::string level, std::string cat, std::string where, std::string what,
             std::string why, std::string how) {
  return Finding{.code = std::move(code),
                 .level = std::move(level),
                 .cat = std::move(cat),
                 .where = std::move(where),
                 .what = std::move(what),
                 .why = std::move(why),
                 .how = std::move(how)};
}

// The straight walls of the storey that the checks can measure: a wall with a
// number that is not finite stays out, as it does of the wall repair.
std::vector<const M::Wall*> straight_walls(M::Project& pr) {
  // The pointers are borrowed from the project, so they are good only while it keeps these walls.
  // Indices from the pair searches below count in this filtered list, not in pr.walls().
  std::vector<const M::Wall*> out;
  for (const auto& w : pr.walls())
    if (w && !w->is_arc() && C::wall_is_finite(*w)) out.push_back(w.get());
  return out;
}

// An empty kind counts as a plain opening. An unknown one gives null, and _check_openings then
// shows the raw kind text instead.
const char* kind_name(const std::string& kind) {
  if (kind == "door") return "门";
  if (kind == "window") return "窗";
  if (kind == "opening" || kind.empty()) return "洞口";
  return nullptr;
}

}  // namespace

double _deg_between(const G::Point& v, const G::Point& w) {
  const double a = std::hypot(v.x, v.y), b = std::hypot(w.x, w.y);
  if (a < 1e-9 || b < 1e-9) return 0.0;
  double c = (v.x * w.x + v.y * w.y) / (a * b);
  // Rounding can push the quotient of parallel vectors just past 1 or -1, where acos would return
  // NaN.
  c = num::py_max(-1.0, num::py_min(1.0, c));
  return std::acos(c) * (180.0 / std::numbers::pi);
}

std::array<G::Point, 2> _midline(const M::Wall& w) { return C::_midline(w); }

double _joint_deg(const M::Wall& w1, const M::Wall& w2, const G::Point&) {
  // The angle depends on which way each wall was drawn: two walls in one line give about 0 when
  // drawn the same way and about 180 when drawn toward each other. Callers have to accept both
  // ends of the range.
  const auto [a1, b1] = _midline(w1);
  const auto [a2, b2] = _midline(w2);
  return _deg_between(b1 - a1, b2 - a2);
}

std::vector<RingProblem> _ring_problems(const G::Ring& pts) {
  std::vector<RingProblem> out;
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The vertex under test is b, with its neighbours taken around the ring. Adding n before the
    // modulo keeps the unsigned index from wrapping below zero at i = 0.
    const G::Point& a = pts[(i + n - 1) % n];
    const G::Point& b = pts[i];
    const G::Point& c = pts[(i + 1) % n];
    const G::Point e1 = b - a, e2 = c - b;
    const double l1 = std::hypot(e1.x, e1.y), l2 = std::hypot(e2.x, e2.y);
    // A short edge is reported at both of its ends, once as the outgoing and once as the incoming
    // edge.
    if (l1 < MICRO_EDGE || l2 < MICRO_EDGE) {
      out.push_back({int(i), "micro_edge", 0.0});
      continue;
    }
    // Short edges say little about direction: a sideways step of 1 over a length of 200 already
    // turns the edge by 0.29 degrees, about the size of KINK_DEG.
    if (l1 < KINK_MIN_LEN || l2 < KINK_MIN_LEN) continue;
    const double d = _deg_between(e1, e2);
    // Folding makes a near reversal count like a near straight line: a turn of 179.8 gives a bend
    // of 0.2 and is a kink. The stored value is the unfolded turn, so readers fold it again. A
    // bend of exactly 0 is no kink.
    const double bend = num::py_min(d, 180.0 - d);
    if (0.0 < bend && bend < KINK_DEG) out.push_back({int(i), "kink", d});
  }
  return out;
}

std::optional<std::pair<int, int>> _self_intersect(const G::Ring& poly) {
  const std::size_t n = poly.size();
  // In a triangle each edge touches both others, so there is no pair left to test.
  if (n < 4) return std::nullopt;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      // Edges next to each other share a vertex and would count as crossing. In a ring of four
      // points only the pairs (0, 2) and (1, 3) remain.
      if ((j + 1) % n == i || (i + 1) % n == j) continue;
      if (G::seg_intersect(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) return std::pair{int(i), int(j)};
    }
  return std::nullopt;
}

bool _same_ring(const G::Ring& a, const G::Ring& b, double tol) {
  // Points are compared at equal positions, so the same outline started at another vertex counts
  // as different. The negated test below also makes a NaN distance a mismatch.
  if (a.size() != b.size() || a.size() < 3) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (!(G::dist(a[k], b[k]) < tol)) return false;
  return true;
}

void _check_rooms(M::Project& pr, std::vector<Finding>& out) {
  const std::string cat = "房间轮廓";
  M::RoomList rooms;
  // A failure to find rooms becomes a finding rather than ending the whole inspection, and the
  // rest of this check is skipped because there are no outlines to measure.
  try {
    rooms = pr.rooms();
  } catch (const std::exception& e) {
    out.push_back(make("room_fail", "error", cat, "整张户型", std::string("房间识别失败：") + e.what(),
                       "墙体网络没能完成面遍历（多为墙未闭合或数据损坏）", "检查墙体是否首尾相接；必要时删掉重画有问题的墙"));
    return;
  }
  // A project without any walls gets no finding here; an empty plan is not an error.
  if (rooms.empty() && !pr.walls().empty())
    out.push_back(make("no_room", "warn", cat, "整张户型", "没有识别到任何闭合房间",
                       "墙没有围成闭合环 ⇒ 2D 不生成房间、3D 没有地板/吊顶",
                       "把墙围成闭合环（矩形墙工具最快），或用「吸色墙」按底图识别"));
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    if (!rooms[i]) throw ValueError("房间 " + std::to_string(i) + " 的记录为空");
    const M::Room& r = *rooms[i];
    const G::Ring& poly = r.polygon;
    const G::Ring& inner = r.interior;
    // Made for a finding only: most rooms have none.
    const auto name = [&] {
      return !r.name.empty()        ? r.name
             : !r.room_type.empty() ? r.room_type
             : !r.uid.empty()       ? r.uid
                                    : "房间" + std::to_string(i);
    };
    const auto sel = [i] { return Value::object({{"kind", "room"}, {"index", static_cast<std::int64_t>(i)}}); };

    // An interior equal to the centre-line ring means the outline was not moved inward by the wall
    // thickness.
    if (_same_ring(poly, inner) && poly.size() >= 3) {
      double worst = 0.0;
      // The kink values are unfolded turns, so they are folded before the largest is taken. If no
      // kink is found, the text blames a degenerate vertex instead.
      for (const RingProblem& p : _ring_problems(poly))
        if (p.kind == "kink") worst = num::py_max(worst, num::py_min(p.value, 180.0 - p.value));
      const std::string detail =
          worst > 0.001 ? "该角上有个 " + num::fixed(worst, 3) + "° 的微折角" : std::string("该角上有退化顶点");
      Finding f = make("room_no_inset", "warn", cat, name(),
                       "内轮廓没能按墙厚内缩（" + std::to_string(poly.size()) + " 点，面积按墙中线算）",
                       "相邻两条围合墙的偏移线在角上求不出合法交点（" + detail +
                           "）。后果：这间房的地板比墙皮大一圈，回字/双眼皮/灯槽这类环形吊顶整圈都画不出来",
                       "优先修墙：把该处的墙拉直、或让相接的两面墙墙厚一致；也可以先点「修复」重跑一次墙端点吸附试试");
      f.point = G::polygon_centroid(poly);
      f.sel = sel();
      Value pv = Value::array();
      for (const G::Point& p : poly) pv.push_back(pt_value(p));
      f.data["poly"] = std::move(pv);
      out.push_back(std::move(f));
    }

    // Both rings are searched, each under its own tag, so one corner can yield two findings for
    // the same room.
    for (const auto& [ring, tag] : {std::pair{&poly, "墙中线环"}, std::pair{&inner, "内轮廓"}}) {
      const std::size_t n = ring->size();
      for (std::size_t k = 0; k < n; ++k) {
        const G::Point& a = (*ring)[(k + n - 1) % n];
        const G::Point& b = (*ring)[k];
        const G::Point& c = (*ring)[(k + 1) % n];
        const double l1 = G::dist(a, b), l2 = G::dist(b, c);
        // Both edges must be longer than SPIKE_MIN_LEN, which leaves small notches out. Written as
        // a negation, the test also skips a vertex whose lengths are NaN.
        if (!(num::py_min(l1, l2) > SPIKE_MIN_LEN)) continue;
        // A turn past 90 degrees needs a negative dot product.
        const G::Point u = b - a, v = c - b;
        if (u.x * v.x + u.y * v.y >= 0.0) continue;
        const double turn = _deg_between(u, v);
        // Going straight on is a turn of 0 and doubling back is 180. An edge of (2000, 0) followed
        // by (-2000, 100) turns by about 177 degrees and is reported; a right-angled corner has
        // already left at the dot product.
        if (turn > SPIKE_DEG) {
          Finding f = make("room_spike", "error", cat, name() + " · " + tag,
                           "针状缺口：顶点 " + std::to_string(k) + " 处折回（两边 " + num::fixed(l1, 0) + " / " +
                               num::fixed(l2, 0) + "mm，夹角 " + num::fixed(turn, 1) + "°）",
                           "一进一退的针尖会把逐边偏移的交点甩到几百万 mm 外 ⇒ 3D 顶视图里户型两侧伸出超长尖刺",
                           "删掉/挪走造成折回的那面墙（多半是多画了一段墙）");
          f.point = b;
          f.sel = sel();
          out.push_back(std::move(f));
        }
      }
    }

    // The interior is tested only when the centre-line ring has no crossing, so a room gets at
    // most one finding of this kind.
    auto x = _self_intersect(poly);
    if (!x) x = _self_intersect(inner);
    if (x) {
      Finding f = make("room_selfx", "error", cat, name(),
                       "轮廓自交（边 " + std::to_string(x->first) + " 与边 " + std::to_string(x->second) + " 交叉）",
                       "自交的轮廓在 3D 里会翻面：地板/吊顶出现裂口或整片黑面",
                       "检查围合墙是否互相穿墙；把交叉处的墙挪开或删掉多余的墙");
      // The edge number may come from the interior, which need not have as many points as poly,
      // hence the range test before indexing.
      if (std::size_t(x->first) < poly.size()) f.point = poly[std::size_t(x->first)];
      f.sel = sel();
      out.push_back(std::move(f));
    }
  }
}

PointCells::PointCells(const std::vector<G::Point>& pts, double cell) : cell_(cell), n_(int(pts.size())) {
  // The capacity is a power of two, so that the mask can replace a modulo, and at least twice the
  // number of points: 100 points get 256 slots. At least half the slots therefore stay free, which
  // the probing loops here and in find need in order to stop.
  std::size_t cap = 16;
  while (cap < 2 * pts.size()) cap *= 2;
  mask_ = cap - 1;
  slots_.resize(cap);
  // The slot of each filed point, counted first, then the points laid out slot by slot in input order.
  std::vector<int> slot_of(pts.size(), -1);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    std::int64_t x0, y0, x1, y1;
    if (!G::CellIndex::cell_range(G::Bbox{pts[i].x, pts[i].y, pts[i].x, pts[i].y}, cell_, x0, y0, x1, y1)) {
      // A point that fits no cell is kept aside and handed to every query, so it is never lost;
      // the caller's own distance test sorts it out.
      wild_.push_back(int(i));
      continue;
    }
    // On a collision the search moves to the next slot until it meets the same cell or a free one.
    // A slot is free while its count is 0, so the count must rise as soon as the cell is written.
    std::size_t h = home(x0, y0);
    while (slots_[h].count && (slots_[h].cx != x0 || slots_[h].cy != y0)) h = (h + 1) & mask_;
    Slot& s = slots_[h];
    s.cx = x0, s.cy = y0;
    ++s.count;
    slot_of[i] = int(h);
  }
  // Running sums turn the counts into start positions: counts of 2, 0 and 3 give starts 0, 2 and
  // 2, with 5 entries in all.
  int at = 0;
  for (Slot& s : slots_) {
    s.start = at;
    at += s.count;
  }
  order_.resize(std::size_t(at));
  // Counts how many points each slot has received so far. Going through the points in input order
  // keeps them ascending within a cell.
  std::vector<int> fill(slots_.size(), 0);
  for (std::size_t i = 0; i < pts.size(); ++i)
    if (const int h = slot_of[i]; h >= 0) order_[std::size_t(slots_[std::size_t(h)].start + fill[std::size_t(h)]++)] = int(i);
}

std::size_t PointCells::home(std::int64_t cx, std::int64_t cy) const {
  // Only the low bits survive the mask, so the cell numbers are mixed first to keep neighbouring
  // cells from crowding into the same slots. Unsigned arithmetic makes negative cells and overflow
  // well defined. A collision costs only extra probes, since the stored cell is compared as well.
  std::uint64_t z = static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(cy);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return std::size_t(z ^ (z >> 31)) & mask_;
}

std::vector<std::pair<std::size_t, std::size_t>> _dup_pairs(const std::vector<const M::Wall*>& walls) {
  // Ends are filed by cell; a pair needs an end of the later wall within
  // DUP_TOL of the earlier wall's first end.
  std::vector<G::Point> ends;
  // Wall k files its ends at 2k and 2k + 1, so halving an end's index gives back its wall.
  ends.reserve(2 * walls.size());
  for (const M::Wall* w : walls) {
    ends.push_back(w->p1());
    ends.push_back(w->p2());
  }
  // A cell is 24 wide and the query box only 6, so a query touches few cells, at most two each
  // way.
  const PointCells cells(ends, 8.0 * DUP_TOL);
  std::vector<std::pair<std::size_t, std::size_t>> out;
  std::vector<int> near;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const M::Wall& w1 = *walls[i];
    const G::Point a1 = w1.p1(), b1 = w1.p2();
    near.clear();
    cells.each(G::Bbox{a1.x - DUP_TOL, a1.y - DUP_TOL, a1.x + DUP_TOL, a1.y + DUP_TOL}, [&](int k) {
      // Only later walls are kept, so each pair is met from its earlier wall alone.
      if (std::size_t(k / 2) > i) near.push_back(k / 2);
    });
    // A short wall can have both ends in the box and would be tested twice. Sorting also gives the
    // promised (i, j) order.
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    for (int jj : near) {
      const std::size_t j = std::size_t(jj);
      const M::Wall& w2 = *walls[j];
      if (w1.uid == w2.uid) continue;
      const G::Point a2 = w2.p1(), b2 = w2.p2();
      // The second half accepts a wall drawn in the opposite direction. The cell query only
      // proposes candidates; these distances decide.
      if ((G::dist(a1, a2) < DUP_TOL && G::dist(b1, b2) < DUP_TOL) ||
          (G::dist(a1, b2) < DUP_TOL && G::dist(b1, a2) < DUP_TOL))
        out.emplace_back(i, j);
    }
  }
  return out;
}

std::vector<Overlap> _overlap_pairs(const std::vector<const M::Wall*>& walls) {
  // Walls by the direction of their centre lines, half-turns folded; a pair
  // on one line differs in direction by no more than 2 * DUP_TOL over the
  // shorter length, and that length is above both thicknesses.
  struct Line {
    G::Point a, u;
    double len, deg;
    std::size_t k;
  };
  std::vector<Line> lines;
  lines.reserve(walls.size());
  for (std::size_t k = 0; k < walls.size(); ++k) {
    const auto [a, b] = _midline(*walls[k]);
    const G::Point d = b - a;
    const double len = std::hypot(d.x, d.y);
    // The shared stretch can be no longer than the shorter wall, so a wall no longer than its own
    // thickness could never pass the test below. NaN and infinite lengths are dropped here too.
    if (!(len > walls[k]->thick.value()) || !std::isfinite(len)) continue;
    double deg = std::atan2(d.y, d.x) * (180.0 / std::numbers::pi);
    deg = num::fmod_floor(deg, 180.0);
    // A tiny negative angle can round up to 180 itself when folded, though it belongs with the
    // directions at 0.
    if (deg >= 180.0) deg = 0.0;
    lines.push_back({a, d * (1.0 / len), len, deg, k});
  }
  std::sort(lines.begin(), lines.end(), [](const Line& x, const Line& y) { return x.deg < y.deg; });
  // Exact duplicates already have their own finding, so they are kept out of the overlaps.
  const std::set<std::pair<std::size_t, std::size_t>> exact = [&] {
    const auto v = _dup_pairs(walls);
    return std::set<std::pair<std::size_t, std::size_t>>(v.begin(), v.end());
  }();
  std::vector<Overlap> out;
  auto test = [&](const Line& p, const Line& q) {
    // The lines are sorted by direction, so the input indices are put back in order here; the set
    // of exact pairs also stores the smaller index first.
    const std::size_t i = std::min(p.k, q.k), j = std::max(p.k, q.k);
    if (walls[i]->uid == walls[j]->uid || exact.count({i, j})) return;
    const Line& l = i == p.k ? p : q;  // measured along the earlier wall
    const Line& m = i == p.k ? q : p;
    const G::Point mb = m.a + m.u * m.len;
    const G::Point n{-l.u.y, l.u.x};
    // Both ends of m have to lie close to the line through l. Testing one end alone would let in a
    // wall that merely starts there and runs off at a slant.
    if (std::fabs(G::dot(m.a - l.a, n)) >= DUP_TOL || std::fabs(G::dot(mb - l.a, n)) >= DUP_TOL) return;
    // Projects m onto l and cuts the result to l's extent. With l 4000 long and m reaching from
    // 3000 to 6000, the shared stretch is 4000 - 3000 = 1000, which counts if both walls are
    // thinner than that. A gap between the walls gives a negative value and fails.
    const double t0 = G::dot(m.a - l.a, l.u), t1 = G::dot(mb - l.a, l.u);
    const double lo = std::min(t0, t1), hi = std::max(t0, t1);
    const double shared = std::min(l.len, hi) - std::max(0.0, lo);
    if (!(shared > std::max(walls[i]->thick.value(), walls[j]->thick.value()))) return;
    // The later wall is tried first, so if each covers the other within the tolerance, the later
    // one counts as covered. In the example of 3000 to 6000 neither does, and the value stays -1.
    long inner = -1;
    if (lo >= -DUP_TOL && hi <= l.len + DUP_TOL) inner = long(j);
    else if (lo <= DUP_TOL && hi >= l.len - DUP_TOL) inner = long(i);
    out.push_back({i, j, shared, inner});
  };
  // A window of directions, across the fold at 0 / 180 degrees too.
  constexpr double WINDOW_DEG = 1.0;
  // Expects a before b in the sorted lines. Directions of 0.2 and 179.9 are really 0.3 apart: the
  // plain difference fails, but 179.9 + 1 - 180 = 0.9 is not below 0.2, so the pair is tested.
  const auto in_window = [&](std::size_t a, std::size_t b) {
    const double da = lines[a].deg, db = lines[b].deg;
    return db - da <= WINDOW_DEG || (da <= WINDOW_DEG && db + WINDOW_DEG - 180.0 >= da);
  };
  // A pair that passes comes within DUP_TOL of each other (or, for a negative
  // thickness, within that much more): only walls whose grown boxes meet are
  // tested. A plan drawn along two directions otherwise tests every pair.
  namespace CD = orvu::conn::detail;
  std::vector<CD::Box> boxes(lines.size());
  for (std::size_t s = 0; s < lines.size(); ++s) {
    const Line& l = lines[s];
    const G::Point b = l.a + l.u * l.len;
    const double scale = std::max({std::fabs(l.a.x), std::fabs(l.a.y), std::fabs(b.x), std::fabs(b.y)});
    // The last term grows with the coordinates, as rounding errors do: a wall near 1,000,000 with
    // a normal thickness gets a pad of 3 + 1 + 1 = 5.
    const double pad = DUP_TOL + std::max(0.0, -walls[l.k]->thick.value()) + 1.0 + 1e-6 * scale;
    boxes[s] = CD::grown({std::min(l.a.x, b.x), std::min(l.a.y, b.y), std::max(l.a.x, b.x), std::max(l.a.y, b.y)}, pad);
  }
  CD::BoxGrid grid(CD::cell_size_for(boxes), lines.size());
  for (std::size_t s = 0; s < lines.size(); ++s) grid.insert(static_cast<int>(s), boxes[s]);
  std::vector<int> near;
  for (std::size_t a = 0; a < lines.size(); ++a) {
    grid.query_sorted(boxes[a], near);
    for (int id : near) {
      const std::size_t b = static_cast<std::size_t>(id);
      // The query also returns the line itself and each pair from both sides; b > a keeps one of
      // them and meets the order in_window needs.
      if (b > a && in_window(a, b)) test(lines[a], lines[b]);
    }
  }
  // Pairs were found in order of direction; sorting brings the findings back to wall order.
  std::sort(out.begin(), out.end(), [](const Overlap& x, const Overlap& y) { return std::tie(x.i, x.j) < std::tie(y.i, y.j); });
  return out;
}

void _check_walls(M::Project& pr, std::vector<Finding>& out) {
  const std::string cat = "墙体拓扑";
  const std::vector<const M::Wall*> walls = straight_walls(pr);

  for (const M::Wall* w : walls) {
    const double len = w->length();
    if (len < MICRO_EDGE) {
      Finding f = make("wall_micro", "error", cat, "墙 " + (w->uid.empty() ? std::string("?") : w->uid),
                       "墙段长度只有 " + num::fixed(len, 3) + "mm（退化边）",
                       "退化边让房间环出现零长边、逐边偏移求交发散 ⇒ 3D 吊顶/地板拉出长刺", "删掉这段墙，或把它并进相邻的那面墙");
      f.point = w->p1();
      f.sel = wall_sel(w->uid);
      f.data["uid"] = w->uid;
      out.push_back(std::move(f));
    }
  }

  std::vector<std::pair<G::Point, const M::Wall*>> items;
  for (const M::Wall* w : walls) {
    // Very short walls add no ends, so they do not raise the count at a node either: two long
    // walls still form a joint there.
    if (w->length() < 40.0) continue;
    const auto [a, b] = _midline(*w);
    items.emplace_back(a, w);
    items.emplace_back(b, w);
  }
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& cl : _cluster_nodes(items)) {
    // Only a node with exactly two wall ends is judged.
    if (cl.items.size() != 2) continue;
    const M::Wall& w1 = *cl.items[0];
    const M::Wall& w2 = *cl.items[1];
    if (w1.uid == w2.uid) continue;
    // Ordering the two uids makes the key the same whichever wall comes first, so walls that meet
    // at both ends are judged once, at the first node.
    const auto key = std::minmax(w1.uid, w2.uid);
    if (!seen.insert({key.first, key.second}).second) continue;
    if (num::py_min(w1.length(), w2.length()) <= KINK_MIN_LEN) continue;
    const double d = _joint_deg(w1, w2, cl.rep);
    // Near 0 and near 180 both mean almost in line, depending on how the walls were drawn. An
    // angle of 179.8 gives a bend of 0.2 and goes on; a bend under 0.001 counts as aligned.
    if (!(d < KINK_DEG || d > 180.0 - KINK_DEG)) continue;
    const double bend = num::py_min(d, 180.0 - d);
    if (bend < 0.001) continue;
    const std::string where = "墙 " + w1.uid + " ∩ 墙 " + w2.uid;
    Finding k = make("joint_kink", "error", cat, where, "两墙在该节点只差 " + num::fixed(bend, 3) + "°（几乎成一条直线却没对齐）",
                     "这就是房间环上微折角的来源：墙本身画歪了零点几度（屏幕上不到 0.1mm，看不出来），3D 里却会让这一圈的环形吊顶被拉成尖刺、乃至房间内轮廓整个算不出来",
                     "把两面墙对齐成一条直线（保留一面为准）");
    k.point = cl.rep;
    k.sel = wall_sel(w2.uid);
    k.data["uid1"] = w1.uid;
    k.data["uid2"] = w2.uid;
    k.data["joint"] = pt_value(cl.rep);
    k.data["bend"] = bend;
    out.push_back(std::move(k));
    // Comes on top of the kink finding for the same joint. Thicknesses of 200 and 220 still pass,
    // while 200 and 240 are reported.
    if (std::fabs(w1.thick.value() - w2.thick.value()) > 20.0) {
      Finding t = make("joint_thick", "warn", cat, where,
                       "两墙几乎共线却墙厚不同（" + num::fixed(w1.thick.value(), 0) + " / " + num::fixed(w2.thick.value(), 0) + "）",
                       "共线但厚度不同的两面墙，内轮廓在接头处必然求不出交点 ⇒ 这一圈房间的环形吊顶会画不出来",
                       "把两面墙的墙厚改成一致，或让它们错开成一个明确的内凹角");
      t.point = cl.rep;
      t.sel = wall_sel(w2.uid);
      t.data["uid1"] = w1.uid;
      t.data["uid2"] = w2.uid;
      out.push_back(std::move(t));
    }
  }

  for (const auto& [i, j] : _dup_pairs(walls)) {
    const M::Wall& w1 = *walls[i];
    const M::Wall& w2 = *walls[j];
    auto carries = [](const M::Wall& w) { return !w.openings.empty() || !w.fence.empty(); };
    // The later wall is kept only if it alone carries openings or a fence. If both or neither do,
    // the earlier one stays.
    const bool keep2 = carries(w2) && !carries(w1);
    Finding f = make("wall_dup", "warn", cat, "墙 " + w1.uid + " / 墙 " + w2.uid,
                     "两面墙完全重合（长 " + num::fixed(w1.length(), 0) + "mm）",
                     "重合的墙会让面遍历出现零面积面：2D 墙线叠色、3D 里共面闪烁", "删掉其中一面（保留有门窗/围墙款式的那面）");
    f.point = w1.p1();
    f.sel = wall_sel(w2.uid);
    f.data["keep"] = keep2 ? w2.uid : w1.uid;
    f.data["drop"] = keep2 ? w1.uid : w2.uid;
    out.push_back(std::move(f));
  }

  // A wall lying partly on another: the same repair takes the covered
  // stretch away (the covered wall whole, else the common stretch of the later one).
  for (const Overlap& o : _overlap_pairs(walls)) {
    const M::Wall& w1 = *walls[o.i];
    const M::Wall& w2 = *walls[o.j];
    // Only a covered earlier wall is named as the one to drop. Otherwise it is the later wall,
    // also when neither covers the other and just the common stretch goes.
    const bool drop1 = o.inner == long(o.i);
    Finding f = make("wall_dup", "warn", cat, "墙 " + w1.uid + " / 墙 " + w2.uid,
                     "两面墙部分重合（重合段长 " + num::fixed(o.shared, 0) + "mm）",
                     "重合的墙会让面遍历出现零面积面：2D 墙线叠色、3D 里共面闪烁",
                     o.inner >= 0 ? "删掉被盖住的那面墙（门窗移到另一面上）" : "把后画的那面墙截去重合的一段（门窗移到另一面上）");
    f.point = (drop1 ? w1 : w2).p1();
    f.sel = wall_sel((drop1 ? w1 : w2).uid);
    f.data["keep"] = drop1 ? w2.uid : w1.uid;
    f.data["drop"] = drop1 ? w1.uid : w2.uid;
    // Tells a partial overlap from an exact duplicate, as both carry the code wall_dup.
    f.data["overlap"] = true;
    out.push_back(std::move(f));
  }
}

void _check_openings(M::Project& pr, std::vector<Finding>& out) {
  for (const auto& wp : pr.walls()) {
    // Arc walls are included here, unlike in the wall checks, since an opening is measured along
    // the wall's length.
    if (!wp || !C::wall_is_finite(*wp)) continue;
    const M::Wall& w = *wp;
    const double L = w.length();
    for (const auto& op : w.openings) {
      if (!op) continue;
      const double s = op->s.value(), width = op->width.value();
      // Each end has a slack of 1. On a wall of 3000, an opening at 2500 with width 600 ends at
      // 3100 and is reported. A width of zero or less is reported wherever it lies.
      if (!(width <= 0.0 || s < -1.0 || s + width > L + 1.0)) continue;
      const char* kn = kind_name(op->kind);
      const std::string kname = kn ? kn : op->kind;
      Finding f = make("op_range", "error", "洞口", "墙 " + w.uid + " 上的" + kname,
                       kname + "宽 " + num::fixed(width, 0) + "mm，落在墙长 " + num::fixed(L, 0) + "mm 的 [" +
                           num::fixed(s, 0) + ", " + num::fixed(s + width, 0) + "] 之外",
                       "洞口超出墙长：2D 门窗符号会画到墙外，3D 会把墙端切掉一截", "把洞口往墙中间挪，或把它改到正确的墙上");
      // The marker sits at the middle of the opening, held within the wall: a middle at 3500 on a
      // wall of 3000 is marked at its end, 3000.
      f.point = w.point(num::py_max(0.0, num::py_min(s + width / 2.0, L)));
      f.sel = Value::object({{"kind", "opening"}, {"wall_uid", w.uid}, {"uid", op->uid}});
      out.push_back(std::move(f));
    }
  }
}

}  // namespace orvu::diag
