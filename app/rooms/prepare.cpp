// Preparing walls for room finding: arcs become chords, junctions become
// shared end points, all on copies.

#include "rooms/rooms.h"

#include "rooms/prepare_run.h"

#include "base/parallel.h"
#include "conn/cuts.h"
#include "conn/ends_onto_faces.h"
#include "conn/slice.h"
#include "conn/snap.h"
#include "conn/tnodes.h"
#include "models/exact.h"
#include "models/records.h"
#include "models/wall_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <cmath>
#include <unordered_set>

namespace orvu::rooms {

namespace M = orvu::models;
namespace {

namespace C = orvu::conn;

M::WallList records_of(const PrepList& arr) {
  M::WallList out;
  out.reserve(arr.size());
  for (const auto& pw : arr) out.push_back(pw.w);
  return out;
}

}  // namespace

PrepList _expand_arcs(const PrepList& walls, int segs) {
  PrepList out;
  out.reserve(walls.size());
  for (const auto& pw : walls) {
    if (!pw.w->is_arc()) {
      out.push_back(pw);
      continue;
    }
    const auto pts = pw.w->sample(segs);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      auto c = std::make_shared<M::Wall>();
      c->x1 = pts[i].x;
      c->y1 = pts[i].y;
      c->x2 = pts[i + 1].x;
      c->y2 = pts[i + 1].y;
      c->uid = pw.w->uid;
      c->thick = 0.0;
      c->height = pw.w->height;
      c->mat = pw.w->mat;
      out.push_back({std::move(c), pw.ring, true});
    }
  }
  return out;
}

namespace detail {

bool repairable(const M::Wall& w) { return C::wall_is_finite(w) && !w.is_arc() && w.length() >= 1.0; }

std::shared_ptr<M::Wall> deep_copy(const M::Wall& w) { return std::make_shared<M::Wall>(M::detached(w)); }

std::vector<std::shared_ptr<M::Wall>> deep_copies(const PrepList& walls) {
  // One block holds every copy; each is made in its own slot, side by side.
  auto block = std::make_shared<std::vector<std::optional<M::Wall>>>(walls.size());
  std::vector<std::shared_ptr<M::Wall>> out(walls.size());
  parallel::for_chunks(walls.size(), 256, [&](std::size_t b, std::size_t e) {
    for (std::size_t i = b; i < e; ++i) {
      M::Wall& c = (*block)[i].emplace(M::detached(*walls[i].w));
      out[i] = std::shared_ptr<M::Wall>(block, &c);
    }
  });
  return out;
}

Box line_box(const M::Wall& w) {
  const double x1 = w.x1.value(), y1 = w.y1.value(), x2 = w.x2.value(), y2 = w.y2.value();
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

Box joined(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

namespace {

// The number field as its bytes lie: the value, the whole number and its flag.
struct NumBits {
  double v;
  std::int64_t i;
  bool is_int;
};

bool num_layout_ok() {
  if constexpr (sizeof(NumBits) != sizeof(M::Num) || !std::is_trivially_copyable_v<M::Num>) {
    return false;
  } else {
    const auto a = std::bit_cast<NumBits>(M::Num(std::int64_t(-7)));
    const auto b = std::bit_cast<NumBits>(M::Num(2.5));
    if (!(a.v == -7.0 && a.i == -7 && a.is_int && b.v == 2.5 && b.i == 0 && !b.is_int)) return false;
    NumBits t = b;
    t.i = 12345;
    const auto m = std::bit_cast<M::Num>(t);
    return m.value() == 2.5 && !m.is_int() && m.int_value() == 12345;
  }
}

using Ends = std::array<M::Num, 4>;
Ends ends_of(const M::Wall& w) { return {w.x1, w.y1, w.x2, w.y2}; }

Box widened(const Box& b, double d) { return {b.x0 - d, b.y0 - d, b.x1 + d, b.y1 + d}; }

// Per step: the ends of every entry before it, to see what it changed.
struct Watch {
  RunTrace* t;
  std::vector<Ends> before;
  std::vector<char> touched, cut;     // per entry, this pass
  std::vector<std::uint32_t> origin;  // per entry, its place as the pass began

  void take(const PrepList& arr) {
    before.resize(arr.size());
    for (std::size_t k = 0; k < arr.size(); ++k) before[k] = ends_of(*arr[k].w);
  }
  void changed(std::uint32_t s, const M::Wall& w) {
    t->quiet[s] = 0;
    t->env[s] = joined(t->env[s], line_box(w));
  }
  // After a step that only moves ends (the snaps).
  void compare(const PrepList& arr, const std::vector<std::uint32_t>& src) {
    for (std::size_t k = 0; k < arr.size(); ++k) {
      const Ends now = ends_of(*arr[k].w);
      for (int c = 0; c < 4; ++c)
        if (!same_bits(now[c], before[k][c])) {
          changed(src[k], *arr[k].w);
          touched[k] = 1;
          break;
        }
    }
  }
  // Before the end moves: each end number gets a mark of its own that any
  // write replaces (a whole number turns into a float when written), so a
  // wall moved away and back again is seen too.
  void mark(PrepList& arr) {
    take(arr);
    angles.clear();
    t_max = 0.0;
    for (std::size_t k = 0; k < arr.size(); ++k) {
      M::Wall& w = *arr[k].w;
      t_max = std::max(t_max, std::fabs(w.thick.value()));
      angles.push_back(angle_of(w));
      M::Num* f[4] = {&w.x1, &w.y1, &w.x2, &w.y2};
      for (int c = 0; c < 4; ++c) {
        if (f[c]->is_int()) continue;
        *f[c] = marked(*f[c], k, c);
      }
    }
    std::sort(angles.begin(), angles.end());
  }
  // After them: unwritten numbers get their own bits back. An end moves at
  // most once a round, 8 rounds, each time by at most thick / sin + FACE_GAP
  // against the wall it meets (sin at least 0.05, of the angle between the
  // two drawn lines): a written wall may have been anywhere that far round
  // where it stood.
  void unmark(PrepList& arr, const std::vector<std::uint32_t>& src) {
    for (std::size_t k = 0; k < arr.size(); ++k) {
      M::Wall& w = *arr[k].w;
      M::Num* f[4] = {&w.x1, &w.y1, &w.x2, &w.y2};
      bool wrote = false;
      for (int c = 0; c < 4; ++c) {
        const M::Num orig = before[k][c];
        if (same_bits(*f[c], orig.is_int() ? orig : marked(orig, k, c))) {
          *f[c] = orig;
        } else {
          wrote = true;
          if (!f[c]->is_int() && f[c]->int_value() != 0) t->leaked = true;
        }
      }
      if (!wrote) continue;
      const Box from = {std::min(before[k][0].value(), before[k][2].value()),
                        std::min(before[k][1].value(), before[k][3].value()),
                        std::max(before[k][0].value(), before[k][2].value()),
                        std::max(before[k][1].value(), before[k][3].value())};
      const double hop = t_max / least_sin(before_angle(k)) + C::FACE_GAP + 1.0;
      changed(src[k], w);
      touched[k] = 1;
      t->env[src[k]] = joined(t->env[src[k]], widened(from, 8.0 * hop + 1.0));
    }
  }

  static M::Num marked(M::Num n, std::size_t k, int c) {
    NumBits b = std::bit_cast<NumBits>(n);
    b.i = std::int64_t(0x4000000000000000LL) | std::int64_t(4 * k + std::size_t(c) + 1);
    return std::bit_cast<M::Num>(b);
  }
  // Direction of the drawn line, in [0, pi).
  static double angle_of(const M::Wall& w) {
    double a = std::atan2(w.y2.value() - w.y1.value(), w.x2.value() - w.x1.value());
    if (a < 0.0) a += PI;
    if (a >= PI) a -= PI;
    return a;
  }
  double before_angle(std::size_t k) const {
    double a = std::atan2(before[k][3].value() - before[k][1].value(), before[k][2].value() - before[k][0].value());
    if (a < 0.0) a += PI;
    if (a >= PI) a -= PI;
    return a;
  }
  // The least sine, 0.05 or more, between a line of direction `a` and a
  // wall of the list, rounded down. Directions round the circle of length pi:
  // the nearest at least asin(0.05) ahead and behind `a` give it (slack
  // takes in rounding; finding none at all takes the least 0.05).
  double least_sin(double a) const {
    if (angles.empty()) return 0.0499;
    static const double d0 = std::asin(0.05) - 2e-6;
    const std::size_t n = angles.size();
    double best = PI;
    auto consider = [&](std::size_t i) {
      double o = angles[i] - a;
      if (o < 0.0) o += PI;
      if (o >= d0 && o <= PI - d0) best = std::min(best, std::min(o, PI - o));
    };
    double ahead = a + d0;
    if (ahead >= PI) ahead -= PI;
    std::size_t i = std::size_t(std::lower_bound(angles.begin(), angles.end(), ahead) - angles.begin());
    consider(i == n ? 0 : i);
    double behind = a - d0;
    if (behind < 0.0) behind += PI;
    i = std::size_t(std::upper_bound(angles.begin(), angles.end(), behind) - angles.begin());
    consider(i == 0 ? n - 1 : i - 1);
    if (best > PI / 2) return 0.0499;
    return std::max(std::sin(best) - 1e-6, 0.0499);
  }

  static constexpr double PI = 3.14159265358979323846;
  std::vector<double> angles;
  double t_max = 0.0;
};

}  // namespace

bool settled_input(const PrepList& walls, double touch, std::vector<char>* rep) {
  if (rep) {
    rep->resize(walls.size());
    for (std::size_t i = 0; i < walls.size(); ++i) (*rep)[i] = repairable(*walls[i].w);
  }
  std::vector<const M::Wall*> in;
  in.reserve(walls.size());
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const PrepWall& pw = walls[i];
    if (!(rep ? bool((*rep)[i]) : repairable(*pw.w))) continue;
    if (pw.sub_arc) return false;
    in.push_back(pw.w.get());
  }
  return C::_settled(in, touch);
}

std::size_t& settled_runs() {
  thread_local std::size_t n = 0;
  return n;
}

bool can_trace() {
  static const bool ok = num_layout_ok();
  return ok;
}

void repair_passes(PrepList& arr, std::vector<std::uint32_t>& src, double touch, std::size_t budget, RunTrace* trace,
                   bool settled) {
  std::optional<Watch> watch;
  if (trace) {
    std::uint32_t top = 0;
    for (auto s : src) top = std::max(top, s + 1);
    trace->quiet.assign(top, 1);
    trace->env.assign(top, Box{});
    std::vector<char> seen(top, 0);
    for (std::size_t k = 0; k < arr.size(); ++k) {
      const Box b = line_box(*arr[k].w);
      trace->env[src[k]] = seen[src[k]] ? joined(trace->env[src[k]], b) : b;
      seen[src[k]] = 1;
    }
    trace->sizes.clear();
    trace->budget_hit = false;
    trace->leaked = false;
    trace->odd = false;
    watch.emplace(Watch{trace, {}});
  }
  const bool marks = watch && can_trace();

  // A list the network repair returned as a fixpoint, at the same touch, on
  // straight walls only (no chord, so no wall is kept out of the end moves):
  // the first pass snaps nothing, its end moves write no end (so no mark is
  // replaced and no wall counts as written), it finds no cut, its second snap
  // moves nothing, and the passes stop there as still. The same numbers in
  // the same order give the same steps, whoever holds the records. What stays
  // of the run is its one size and the budget check after it.
  if (settled && (!watch || marks)) {
    ++settled_runs();
    if (trace) trace->sizes.push_back(arr.size());
    if (arr.size() > budget && trace) trace->budget_hit = true;
    return;
  }

  for (int pass = 0; pass < 4; ++pass) {
    std::vector<std::array<double, 4>> before;
    before.reserve(arr.size());
    for (const auto& pw : arr) before.push_back({pw.w->x1.value(), pw.w->y1.value(), pw.w->x2.value(), pw.w->y2.value()});

    // Both steps keep the records and their order, so the marks stay in line.
    std::unordered_set<const M::Wall*> chords;
    for (const auto& pw : arr)
      if (pw.sub_arc) chords.insert(pw.w.get());
    if (watch) {
      watch->take(arr);
      watch->touched.assign(arr.size(), 0);
      watch->cut.assign(arr.size(), 0);
      watch->origin.resize(arr.size());
      for (std::size_t k = 0; k < arr.size(); ++k) watch->origin[k] = std::uint32_t(k);
    }
    C::_snap_endpoints(records_of(arr), touch);
    if (watch) watch->compare(arr, src);
    if (marks) {
      watch->mark(arr);
    } else if (watch) {
      watch->take(arr);
    }
    C::_end_to_face(records_of(arr), touch, [&chords](const M::Wall& w) { return chords.count(&w) > 0; });
    if (marks) {
      watch->unmark(arr, src);
    } else if (watch) {
      // Without marks every wall counts as written.
      for (std::size_t k = 0; k < arr.size(); ++k) {
        watch->changed(src[k], *arr[k].w);
        watch->touched[k] = 1;
        trace->env[src[k]] = joined(trace->env[src[k]], widened(line_box(*arr[k].w), 1e300));
      }
    }

    // T and X junctions, found as the repair driver finds them.
    const C::CutMap cuts = C::_find_cuts(records_of(arr), touch);
    const bool any_cut = !cuts.empty();

    if (any_cut) {
      PrepList next;
      next.reserve(arr.size() * 2);
      std::vector<std::uint32_t> next_src, next_origin;
      std::vector<char> next_touched, next_cut;
      next_src.reserve(arr.size() * 2);
      for (std::size_t i = 0; i < arr.size(); ++i) {
        auto ci = cuts.find(i);
        if (ci == cuts.end() || ci->second.empty()) {
          next.push_back(arr[i]);
          next_src.push_back(src[i]);
          if (watch) {
            next_touched.push_back(watch->touched[i]);
            next_cut.push_back(0);
            next_origin.push_back(watch->origin[i]);
          }
          continue;
        }
        // Pieces keep the uid and the marks of the wall they are cut from.
        const std::string uid = arr[i].w->uid;
        auto pieces = C::_slice(arr[i].w, ci->second, [&uid](const std::string&) { return uid; });
        for (auto& pc : pieces) {
          if (watch) watch->changed(src[i], *pc);
          next.push_back({std::move(pc), arr[i].ring, arr[i].sub_arc});
          next_src.push_back(src[i]);
          if (watch) {
            next_touched.push_back(1);
            next_cut.push_back(1);
            next_origin.push_back(watch->origin[i]);
          }
        }
      }
      arr = std::move(next);
      src = std::move(next_src);
      if (watch) {
        watch->touched = std::move(next_touched);
        watch->cut = std::move(next_cut);
        watch->origin = std::move(next_origin);
      }
    }
    if (watch) watch->take(arr);
    C::_snap_endpoints(records_of(arr), touch);
    if (watch) {
      watch->compare(arr, src);
      trace->sizes.push_back(arr.size());
      // A wall written in a pass that ends where it began, uncut, would let a
      // pass count as still that changed its numbers' kinds or signs.
      for (std::size_t k = 0; k < arr.size(); ++k) {
        const auto& w = *arr[k].w;
        if (watch->touched[k] && !watch->cut[k] &&
            before[watch->origin[k]] == std::array<double, 4>{w.x1.value(), w.y1.value(), w.x2.value(), w.y2.value()})
          trace->odd = true;
      }
    }
    if (arr.size() > budget) {
      if (trace) trace->budget_hit = true;
      break;
    }
    if (!any_cut && arr.size() == before.size()) {
      bool same = true;
      for (std::size_t i = 0; i < arr.size() && same; ++i) {
        const auto& w = *arr[i].w;
        same = before[i] == std::array<double, 4>{w.x1.value(), w.y1.value(), w.x2.value(), w.y2.value()};
      }
      if (same) break;
    }
  }
}

}  // namespace detail

PrepList _with_t_nodes(const PrepList& walls, double touch) {
  if (walls.size() < 2) return walls;
  std::vector<char> rep;
  const bool settled = detail::settled_input(walls, touch, &rep);
  PrepList arr, aside;
  std::vector<std::uint32_t> src;
  auto copies = detail::deep_copies(walls);
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const PrepWall& pw = walls[i];
    PrepWall copy{std::move(copies[i]), pw.ring, pw.sub_arc};
    if (rep[i]) {
      src.push_back(std::uint32_t(arr.size()));
      arr.push_back(std::move(copy));
    } else {
      aside.push_back(std::move(copy));
    }
  }
  if (arr.size() < 2) {
    // Every copy, in input order.
    PrepList all;
    std::size_t ia = 0, is = 0;
    for (std::size_t i = 0; i < walls.size(); ++i) all.push_back(rep[i] ? arr[ia++] : aside[is++]);
    return all;
  }
  detail::repair_passes(arr, src, touch, 8 * arr.size() + 200, nullptr, settled);
  arr.insert(arr.end(), aside.begin(), aside.end());
  return arr;
}

std::vector<RoomFace> find_room_polygons(const WallPtrs& walls, const WallPtrs& rings) {
  PrepList all;
  all.reserve(walls.size() + rings.size());
  for (const auto& w : walls) all.push_back({w, false, false});
  for (const auto& w : rings) all.push_back({w, true, false});
  return _faces_of(_with_t_nodes(_expand_arcs(all)));
}

std::vector<RoomFace> find_room_polygons(const WallPtrs& walls, const WallPtrs& rings, FindMemo& memo) {
  PrepList all;
  all.reserve(walls.size() + rings.size());
  for (const auto& w : walls) all.push_back({w, false, false});
  for (const auto& w : rings) all.push_back({w, true, false});
  return _faces_of(_with_t_nodes(_expand_arcs(all), 1.0, memo.prep), memo.faces);
}

}  // namespace orvu::rooms
