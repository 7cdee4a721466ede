// The junction repair of room finding, redone during an edit only where the
// edit can reach. What it gives is exactly what the full repair gives.
//
// Why a partial run is exact. Within one step of a pass (end snaps, end moves
// onto faces, cuts) a wall reads only walls whose reach boxes meet its own: its
// drawn line grown by |thick| + FACE_GAP + touch (+ slack). The snaps join ends
// within touch, the end moves read the face bands of the walls a point within
// |thick| of an end falls in, the cuts read ends within touch of a centre line
// and centre lines that cross. Over a whole run a wall's pieces stay inside its
// envelope: the union of its boxes after every step, grown for each end-move
// step that wrote it by how far the end moves could have taken it (see
// prepare.cpp: at most 8 moves per end, each bounded by the thickness, the
// angles of the list and FACE_GAP). A wall is quiet in a run when no
// step ever wrote it, not even to put back what was there (the marks of
// prepare.cpp see those writes), and nothing cut it.
//
// Let K hold the new and changed walls (and any wall moved in below; the
// walls gone leave their areas to K, the others keep their order), L1 the other
// walls whose areas (reach boxes of the envelopes of the last run and of this
// one) meet K's, L2 the rest that meet L1's, R = K + L1 + L2 in list order and
// Out the others. When every L1 and L2 wall is quiet in the last run and in
// the run of R alone, the full run is the run of R on R and the last run on
// Out, step for step and in every round of the end moves: K reads only K and
// L1 walls, so as in the run of R; L1 and L2 stay where they are in both runs,
// so what L1 sees is what it sees in the run of R and what L2 and Out see is
// what they saw in the last run (L2 reads no K wall, Out no K or L1 wall, in
// either run; which end a snap registered first, the one state no number
// shows, cannot cross either: no chain of near ends runs from L1 to Out).
// A part that stops changing, with unchanged neighbours, stays still in the
// further rounds and passes the other part may need (a pass that
// left a wall's values as they were left every bit of it: runs where a wall
// was written and still ended a pass at its old values are not used), so the
// pass and round limits and the stop rules of both runs hold in the joint run.
// The size budget is kept by running R with what the full budget leaves over
// the pieces Out had at the end. Where any of this cannot be shown (sizes,
// the budget, too much changed), the full repair runs.

#include "rooms/flat_index.h"
#include "rooms/prepare_run.h"
#include "rooms/rooms.h"

#include "conn/ends_onto_faces.h"
#include "models/exact.h"
#include "models/records.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orvu::rooms {

namespace M = orvu::models;
using detail::Box;
using detail::joined;
using M::same_bits;

namespace {

using Ends = std::array<std::uint64_t, 4>;
Ends ends_of(const M::Wall& w) {
  return {std::bit_cast<std::uint64_t>(w.x1.value()), std::bit_cast<std::uint64_t>(w.y1.value()),
          std::bit_cast<std::uint64_t>(w.x2.value()), std::bit_cast<std::uint64_t>(w.y2.value())};
}

}  // namespace

struct PrepMemo {
  double touch = 1.0;
  // When most walls change in every run no partial run can be shown exact:
  // this many calls then run the plain repair before the next try.
  int skip = 0;
  std::vector<std::shared_ptr<const M::Wall>> in;  // the inputs as they were, copied
  std::vector<const M::Wall*> ptr;                 // and where they lay (only compared, never read)
  std::vector<Ends> ends;                          // the inputs' end values, bit for bit, to tell most apart
  std::vector<char> ring, sub, rep;
  std::vector<char> quiet;
  std::vector<Box> env;  // envelopes of the repaired walls
  PrepList result;
  // Wall i's pieces (or its copy, when not repaired) are result[begin[i], begin[i] + len[i]).
  std::vector<std::uint32_t> begin, len;
};

namespace {

bool meet(const Box& a, const Box& b) { return !(a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0); }

// The area a wall with this envelope reads in any step, or is read from.
Box area_of(const Box& env, double thick, double touch) {
  const double scale = std::max({std::fabs(env.x0), std::fabs(env.y0), std::fabs(env.x1), std::fabs(env.y1)});
  const double d = std::fabs(thick) + conn::FACE_GAP + touch + 1.0 + 1e-6 * (1.0 + scale);
  return {env.x0 - d, env.y0 - d, env.x1 + d, env.y1 + d};
}

// A run of the full repair on copies of `walls`, with its memo (none when
// the run cannot be the base of a later one).
PrepList full_run(const PrepList& walls, double touch, std::shared_ptr<PrepMemo>& memo) {
  ++detail::memo_counts().full;
  memo.reset();
  const std::size_t n = walls.size();
  if (n < 2 || !detail::can_trace() || !(touch >= 0.0 && std::isfinite(touch))) return _with_t_nodes(walls, touch);
  auto m = std::make_shared<PrepMemo>();
  m->touch = touch;
  // The copies read as their records do.
  const bool settled = detail::settled_input(walls, touch, &m->rep);
  PrepList arr, aside;
  std::vector<std::uint32_t> src, aside_src;
  auto copies = detail::deep_copies(walls);
  for (std::size_t i = 0; i < n; ++i) {
    PrepWall copy{std::move(copies[i]), walls[i].ring, walls[i].sub_arc};
    if (m->rep[i]) {
      src.push_back(std::uint32_t(i));
      arr.push_back(std::move(copy));
    } else {
      aside_src.push_back(std::uint32_t(i));
      aside.push_back(std::move(copy));
    }
  }
  if (arr.size() < 2) return _with_t_nodes(walls, touch);
  detail::RunTrace trace;
  detail::repair_passes(arr, src, touch, 8 * arr.size() + 200, &trace, settled);
  if (trace.leaked) return _with_t_nodes(walls, touch);

  std::size_t moving = 0, repaired = 0;
  for (std::size_t i = 0; i < n; ++i) {
    repaired += m->rep[i];
    moving += m->rep[i] && !(i < trace.quiet.size() && trace.quiet[i]);
  }
  if (2 * moving > repaired) {
    m->skip = 32;
    arr.insert(arr.end(), aside.begin(), aside.end());
    memo = std::move(m);
    return arr;
  }
  m->quiet = std::move(trace.quiet);
  m->env = std::move(trace.env);
  m->quiet.resize(n, 0);
  m->env.resize(n);
  m->begin.assign(n, 0);
  m->len.assign(n, 0);
  for (std::size_t k = 0; k < arr.size(); ++k) {
    if (m->len[src[k]]++ == 0) m->begin[src[k]] = std::uint32_t(k);
  }
  for (std::size_t k = 0; k < aside.size(); ++k) {
    m->begin[aside_src[k]] = std::uint32_t(arr.size() + k);
    m->len[aside_src[k]] = 1;
  }
  arr.insert(arr.end(), aside.begin(), aside.end());
  if (!trace.budget_hit && !trace.odd) {
    m->in.reserve(n);
    m->ptr.reserve(n);
    m->ends.reserve(n);
    m->ring.resize(n);
    m->sub.resize(n);
    std::vector<std::shared_ptr<M::Wall>> again;
    if (!settled) again = detail::deep_copies(walls);
    for (std::size_t i = 0; i < n; ++i) {
      // A settled run wrote nothing: each input's copy in the answer is the
      // input as it was (no one changes the records of an answer).
      m->in.push_back(settled ? arr[m->begin[i]].w : std::move(again[i]));
      m->ptr.push_back(walls[i].w.get());
      m->ends.push_back(ends_of(*walls[i].w));
      m->ring[i] = walls[i].ring;
      m->sub[i] = walls[i].sub_arc;
    }
    m->result = arr;
    memo = std::move(m);
  }
  return arr;
}

}  // namespace

detail::MemoCounts& detail::memo_counts() {
  thread_local MemoCounts counts;
  return counts;
}

PrepList _with_t_nodes(const PrepList& walls, double touch, std::shared_ptr<PrepMemo>& memo) {
  const std::shared_ptr<const PrepMemo> last = memo;
  const std::size_t n = walls.size();
  if (!last || last->touch != touch || n < 2) return full_run(walls, touch, memo);
  if (last->skip > 0) {
    ++detail::memo_counts().full;
    if (last->skip == 1) {
      memo.reset();
    } else {
      auto m = std::make_shared<PrepMemo>();
      m->touch = touch;
      m->skip = last->skip - 1;
      memo = std::move(m);
    }
    return _with_t_nodes(walls, touch);
  }
  const std::size_t n_old = last->in.size();
  const std::size_t cap = std::min(n, n_old) / 8 + 8;
  // At least this many walls were added or taken out.
  if ((n > n_old ? n - n_old : n_old - n) > cap) return full_run(walls, touch, memo);

  // Which input stayed as it was (the same record or an equal one, its order
  // among the others kept): old_of[i] is its place in the last list, -1 for
  // a new or changed wall.
  std::vector<std::int64_t> old_of(n, -1);
  auto same_at = [&](std::size_t i, std::size_t j) {
    return walls[i].ring == bool(last->ring[j]) && walls[i].sub_arc == bool(last->sub[j]) &&
           ends_of(*walls[i].w) == last->ends[j] && same_wall(*walls[i].w, *last->in[j]);
  };
  std::size_t kept = 0;
  if (n == n_old) {
    for (std::size_t i = 0; i < n; ++i)
      if (same_at(i, i)) {
        old_of[i] = std::int64_t(i);
        ++kept;
      }
  }
  if (n - kept > cap) {
    // Walls added or taken out: match the records themselves, in order.
    std::fill(old_of.begin(), old_of.end(), -1);
    kept = 0;
    // The first place of each record in the last list.
    detail::FlatIndex at(n_old);
    const auto place = [&](const M::Wall* p) {
      return at.find(detail::mix(std::uint64_t(reinterpret_cast<std::uintptr_t>(p))),
                     [&](int j) { return last->ptr[std::size_t(j)] == p; });
    };
    for (std::size_t j = 0; j < n_old; ++j)
      if (place(last->ptr[j]) < 0) at.insert(detail::mix(std::uint64_t(reinterpret_cast<std::uintptr_t>(last->ptr[j]))), int(j));
    std::int64_t prev = -1;
    for (std::size_t i = 0; i < n; ++i) {
      const int j = place(walls[i].w.get());
      if (j < 0 || std::int64_t(j) <= prev || !same_at(i, std::size_t(j))) continue;
      old_of[i] = prev = std::int64_t(j);
      ++kept;
    }
  }
  const std::size_t added = n - kept, removed = n_old - kept;
  if (added == 0 && removed == 0) {
    ++detail::memo_counts().same;
    return last->result;
  }
  if (added + removed > cap) return full_run(walls, touch, memo);

  // The new state of the list.
  std::vector<char> rep(n), in_k(n, 0), quiet_old(n, 0);
  std::size_t n_arr = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (old_of[i] >= 0) {
      rep[i] = last->rep[std::size_t(old_of[i])];
      quiet_old[i] = last->quiet[std::size_t(old_of[i])];
    } else {
      rep[i] = detail::repairable(*walls[i].w);
      in_k[i] = 1;
    }
    n_arr += rep[i];
  }
  if (n_arr < 2) return full_run(walls, touch, memo);

  // Areas: the last run's envelopes, the new walls' lines, later this run's
  // envelopes; the walls gone leave theirs as part of K's.
  std::vector<Box> area(n), gone;
  std::vector<char> has(n, 0);
  auto add_area = [&](std::size_t i, const Box& env, double thick) {
    const Box a = area_of(env, thick, touch);
    area[i] = has[i] ? joined(area[i], a) : a;
    has[i] = 1;
  };
  std::vector<char> matched(n_old, 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (old_of[i] >= 0) {
      const std::size_t j = std::size_t(old_of[i]);
      matched[j] = 1;
      if (last->rep[j]) add_area(i, last->env[j], last->in[j]->thick.value());
    } else if (rep[i]) {
      add_area(i, detail::line_box(*walls[i].w), walls[i].w->thick.value());
    }
  }
  for (std::size_t j = 0; j < n_old; ++j)
    if (!matched[j] && last->rep[j]) gone.push_back(area_of(last->env[j], last->in[j]->thick.value(), touch));

  std::vector<char> layer(n, 0);
  for (int round = 0; round < 8; ++round) {
    if (std::size_t(std::count(in_k.begin(), in_k.end(), char(1))) > cap) break;
    // Layers round K; a layer wall that was not quiet joins K.
    std::fill(layer.begin(), layer.end(), 0);
    std::vector<Box> ks = gone;
    for (std::size_t i = 0; i < n; ++i)
      if (in_k[i] && has[i]) ks.push_back(area[i]);
    std::vector<Box> l1;
    auto ring_round = [&](const std::vector<Box>& inner, char mark, std::vector<Box>* found) {
      if (inner.empty()) return;
      Box u = inner[0];
      for (const Box& b : inner) u = joined(u, b);
      for (std::size_t j = 0; j < n; ++j) {
        if (in_k[j] || layer[j] || !has[j] || !meet(area[j], u)) continue;
        for (const Box& b : inner)
          if (meet(area[j], b)) {
            layer[j] = mark;
            if (found) found->push_back(area[j]);
            break;
          }
      }
    };
    ring_round(ks, 1, &l1);
    ring_round(l1, 2, nullptr);
    bool grew = false;
    for (std::size_t j = 0; j < n; ++j)
      if (layer[j] && !quiet_old[j]) {
        in_k[j] = 1;
        grew = true;
      }
    if (grew) continue;
    // Which end a snap registers first is state no number shows: it may pass
    // along a chain of ends each within touch of the next. The ends of L1 and
    // L2 stay put; an L2 end chained to an L1 end must have no Out wall within
    // reach, else its wall joins K.
    {
      struct End {
        double x, y;
        std::uint32_t wall;
      };
      std::vector<End> ends;
      for (std::size_t j = 0; j < n; ++j)
        if (layer[j]) {
          const M::Wall& w = *walls[j].w;
          ends.push_back({w.x1.value(), w.y1.value(), std::uint32_t(j)});
          ends.push_back({w.x2.value(), w.y2.value(), std::uint32_t(j)});
        }
      auto near = [touch](const End& a, const End& b) {
        const double pad = touch + 1e-6 * (1.0 + std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)}));
        return std::fabs(a.x - b.x) <= pad && std::fabs(a.y - b.y) <= pad;
      };
      std::vector<char> seen(ends.size(), 0);
      std::vector<std::size_t> todo;
      for (std::size_t e = 0; e < ends.size(); ++e)
        if (layer[ends[e].wall] == 1) {
          seen[e] = 1;
          todo.push_back(e);
        }
      std::vector<std::size_t> reached;
      while (!todo.empty()) {
        const std::size_t e = todo.back();
        todo.pop_back();
        for (std::size_t f = 0; f < ends.size(); ++f)
          if (!seen[f] && near(ends[e], ends[f])) {
            seen[f] = 1;
            todo.push_back(f);
            if (layer[ends[f].wall] == 2) reached.push_back(f);
          }
      }
      for (std::size_t f : reached) {
        const End& g = ends[f];
        const double pad = touch + 1.0 + 1e-6 * (1.0 + std::max(std::fabs(g.x), std::fabs(g.y)));
        const Box pt{g.x - pad, g.y - pad, g.x + pad, g.y + pad};
        for (std::size_t j = 0; j < n && !in_k[g.wall]; ++j)
          if (has[j] && !in_k[j] && !layer[j] && meet(area[j], pt)) {
            in_k[g.wall] = 1;
            grew = true;
          }
      }
      if (grew) continue;
    }

    // The run of R alone, with what the budget leaves over Out's pieces.
    std::vector<std::uint32_t> rs;
    std::size_t out_pieces = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!rep[i]) continue;
      if (in_k[i] || layer[i]) {
        rs.push_back(std::uint32_t(i));
      } else {
        out_pieces += last->len[std::size_t(old_of[i])];
      }
    }
    if (rs.size() > n / 2) break;
    const std::size_t budget = 8 * n_arr + 200;
    if (out_pieces >= budget) break;
    PrepList arr;
    arr.reserve(rs.size());
    for (std::uint32_t i : rs) arr.push_back({detail::deep_copy(*walls[i].w), walls[i].ring, walls[i].sub_arc});
    std::vector<std::uint32_t> src = rs;
    detail::RunTrace trace;
    detail::repair_passes(arr, src, touch, budget - out_pieces, &trace);
    if (trace.leaked || trace.budget_hit || trace.odd) break;

    for (std::size_t j = 0; j < n; ++j)
      if (layer[j] && !trace.quiet[j]) {
        in_k[j] = 1;
        grew = true;
      }
    for (std::uint32_t i : rs)
      if (in_k[i]) add_area(i, trace.env[i], walls[i].w->thick.value());
    if (grew) continue;
    // The layers again with this run's envelopes: the same layers, or once more.
    bool same = true;
    for (std::uint32_t k : rs) {
      if (!in_k[k]) continue;
      for (std::size_t j = 0; j < n && same; ++j)
        if (has[j] && !in_k[j] && layer[j] != 1 && meet(area[j], area[k])) same = false;
      if (!same) break;
    }
    if (!same) continue;

    // Splice: R's pieces from this run, the others' from the last.
    auto m = std::make_shared<PrepMemo>();
    m->touch = touch;
    m->in.resize(n);
    m->ptr.resize(n);
    m->ends.resize(n);
    m->ring.resize(n);
    m->sub.resize(n);
    m->quiet.resize(n);
    m->env.resize(n);
    m->rep = rep;
    m->begin.assign(n, 0);
    m->len.assign(n, 0);
    PrepList& out = m->result;
    out.reserve(last->result.size() + arr.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = old_of[i] >= 0 ? std::size_t(old_of[i]) : 0;
      m->in[i] = old_of[i] >= 0 ? last->in[j] : detail::deep_copy(*walls[i].w);
      m->ptr[i] = walls[i].w.get();
      m->ends[i] = old_of[i] >= 0 ? last->ends[j] : ends_of(*walls[i].w);
      m->ring[i] = walls[i].ring;
      m->sub[i] = walls[i].sub_arc;
      if (!rep[i]) continue;
      m->begin[i] = std::uint32_t(out.size());
      if (in_k[i] || layer[i]) {
        m->quiet[i] = trace.quiet[i];
        m->env[i] = trace.env[i];
        for (; k < arr.size() && src[k] == i; ++k) out.push_back(arr[k]);
      } else {
        m->quiet[i] = last->quiet[j];
        m->env[i] = last->env[j];
        const auto b = last->result.begin() + last->begin[j];
        out.insert(out.end(), b, b + last->len[j]);
      }
      m->len[i] = std::uint32_t(out.size() - m->begin[i]);
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (rep[i]) continue;
      m->begin[i] = std::uint32_t(out.size());
      m->len[i] = 1;
      if (old_of[i] < 0) {
        out.push_back({detail::deep_copy(*walls[i].w), walls[i].ring, walls[i].sub_arc});
      } else {
        out.push_back(last->result[last->begin[std::size_t(old_of[i])]]);
      }
    }
    memo = m;
    ++detail::memo_counts().partial;
    return m->result;
  }
  return full_run(walls, touch, memo);
}

}  // namespace orvu::rooms
