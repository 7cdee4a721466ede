#include "autogen/layout.h"

#include "autogen/groups.h"
#include "autogen/heights.h"
#include "autogen/kitchen_kit.h"
#include "autogen/priority.h"
#include "autogen/trace.h"
#include "geom/polygon.h"

#include <algorithm>
#include <set>
#include <cmath>
#include <cstdio>
#include <functional>
#include <tuple>

namespace orvu::autogen {

namespace G = orvu::geom;

namespace {

constexpr double MIN_AREA_M2 = 4.0;

struct Raster {
  double cell = _WALK_CELL, x0 = 0, y0 = 0;
  long long nx = 0, ny = 0;
  std::vector<char> room;   // flat, index j * nx + i
  std::vector<char> clear;  // room cells half a passage from the walls
  long long idx(long long i, long long j) const { return j * nx + i; }
};

struct Measure {
  std::vector<std::vector<long long>> comps;
  std::vector<char> main;  // per component
  double ratio = 1.0;
  bool doors_cut = false;  // a door's threshold lies apart from the main walkway
  std::vector<char> door;  // per component: a door opens on it
  std::vector<G::Point> shut;  // thresholds of doors no one can stand in
  std::vector<RectP> unreached;  // pieces one has to walk up to that the walkway does not reach
  // What the repair mends: doors cut off or shut, pieces out of reach.
  int faults() const { return (doors_cut ? 1 : 0) + int(shut.size() + unreached.size()); }
};

// How far from a piece's outline one may stand and still use it.
constexpr double REACH = 450.0;

// Pieces one has to walk up to: beds, sofas, the kitchen's counter, the bathroom's fittings.
bool needs_reach(const Rect& r) {
  if (r.flat || _walk_under(r) || r.z.value_or(0.0) > 1.0) return false;
  const auto& cs = _KITCHEN_COUNTERS();
  if (std::find(cs.begin(), cs.end(), r.key) != cs.end()) return true;
  if (in_keys(_SHOWER_KEYS, r.key)) return false;
  const std::string cat = _meta_of(r.key).first;
  return cat == "床" || (cat == "沙发" && furn_prio(r.key) == 1) || cat == "卫浴";
}

bool finite_room(const G::Ring& poly) {
  for (const auto& p : poly)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// Cell index toward zero, held to the raster.
long long cell_of(double v, double o, double cell) { return (long long)std::trunc((v - o) / cell); }

// The room's cells where a walker's middle keeps half a passage from the
// walls, measured to the outline itself: a distance counted in cells would let
// a walker through a gap up to a cell narrower.
std::vector<char> clear_of_walls(const Raster& R, const G::Ring& poly) {
  const long long n = R.nx * R.ny;
  std::vector<char> out(std::size_t(n), 0);
  const double need = PASS_MIN / 2.0;
  for (long long j = 0; j < R.ny; ++j)
    for (long long i = 0; i < R.nx; ++i) {
      if (!R.room[std::size_t(R.idx(i, j))]) continue;
      const G::Point c{R.x0 + (double(i) + 0.5) * R.cell, R.y0 + (double(j) + 0.5) * R.cell};
      bool ok = true;
      for (std::size_t k = 0, l = poly.size() - 1; ok && k < poly.size(); l = k++)
        ok = G::dist_point_seg(c, poly[l], poly[k]) >= need;
      out[std::size_t(R.idx(i, j))] = ok;
    }
  return out;
}

std::optional<Measure> measure(const Raster& R, const LayoutCtx& ctx) {
  const long long n = R.nx * R.ny;
  const double c = R.cell, rad = PASS_MIN / 2.0;
  // A walker stands where its middle keeps half a passage from every piece's outline.
  std::vector<char> stand = R.clear;
  for (const auto& p : ctx.placed) {
    if (p->flat || _walk_under(*p)) continue;
    std::vector<RunBox> boxes;
    if (auto kb = _kit_world_boxes(*p); kb && !kb->empty()) boxes = *kb;
    if (boxes.empty()) boxes.push_back({p->cx - p->hx, p->cy - p->hy, p->cx + p->hx, p->cy + p->hy});
    for (const auto& b : boxes) {
      const double x0 = b.x0 - rad, y0 = b.y0 - rad, x1 = b.x1 + rad, y1 = b.y1 + rad;
      const long long i0 = std::max(0LL, cell_of(x0, R.x0, c)), i1 = std::min(R.nx - 1, cell_of(x1, R.x0, c));
      const long long j0 = std::max(0LL, cell_of(y0, R.y0, c)), j1 = std::min(R.ny - 1, cell_of(y1, R.y0, c));
      for (long long j = j0; j <= j1; ++j)
        for (long long i = i0; i <= i1; ++i) {
          const double x = R.x0 + (double(i) + 0.5) * c, y = R.y0 + (double(j) + 0.5) * c;
          if (x > x0 && x < x1 && y > y0 && y < y1) stand[std::size_t(R.idx(i, j))] = 0;
        }
    }
  }
  std::vector<long long> of(std::size_t(n), -2);  // -2: not standing, -1: standing, unseen
  bool any = false;
  for (long long k = 0; k < n; ++k)
    if (stand[std::size_t(k)]) of[std::size_t(k)] = -1, any = true;
  if (!any) return std::nullopt;
  Measure m;
  const auto cells_in = [&](double x0, double y0, double x1, double y1, auto&& each) {
    const long long i0 = std::max(0LL, cell_of(x0, R.x0, c)), i1 = std::min(R.nx - 1, cell_of(x1, R.x0, c));
    const long long j0 = std::max(0LL, cell_of(y0, R.y0, c)), j1 = std::min(R.ny - 1, cell_of(y1, R.y0, c));
    for (long long j = j0; j <= j1; ++j)
      for (long long i = i0; i <= i1; ++i) each(of[std::size_t(R.idx(i, j))]);
  };
  std::vector<long long> stack;
  for (long long k = 0; k < n; ++k) {  // row by row: the numbering decides ties
    if (of[std::size_t(k)] != -1) continue;
    const long long id = (long long)m.comps.size();
    m.comps.emplace_back();
    stack = {k};
    of[std::size_t(k)] = id;
    while (!stack.empty()) {
      const long long q = stack.back();
      stack.pop_back();
      m.comps.back().push_back(q);
      const long long i = q % R.nx, j = q / R.nx;
      for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const long long a = i + di, b = j + dj;
        if (a < 0 || b < 0 || a >= R.nx || b >= R.ny) continue;
        const auto t = std::size_t(R.idx(a, b));
        if (of[t] == -1) of[t] = id, stack.push_back(R.idx(a, b));
      }
    }
  }
  m.main.assign(m.comps.size(), 0);
  std::vector<char> at_door(m.comps.size(), 0);
  bool seeded = false;
  // A door opens on the walkway where one can stand in front of the doorway itself
  // (its core, not the slack beside it).
  for (const auto& dz : ctx.doors) {
    const Rect& core = _door_core(dz);
    bool stands = false;
    cells_in(core.cx - core.hx, core.cy - core.hy, core.cx + core.hx, core.cy + core.hy, [&](long long id) {
      if (id >= 0) at_door[std::size_t(id)] = 1, seeded = stands = true;
    });
    if (!stands) m.shut.push_back({core.cx, core.cy});
  }
  // The walkway is the largest one a door opens on; every other door must open on it too.
  if (seeded) {
    std::size_t best = m.comps.size();
    for (std::size_t k = 0; k < m.comps.size(); ++k)
      if (at_door[k] && (best == m.comps.size() || m.comps[k].size() > m.comps[best].size())) best = k;
    m.main[best] = 1;
    for (std::size_t k = 0; k < m.comps.size(); ++k) m.doors_cut = m.doors_cut || (at_door[k] && k != best);
  }
  m.door = std::move(at_door);
  const auto largest = [&](auto pred) {
    long long best = -1;
    for (std::size_t k = 0; k < m.comps.size(); ++k)
      if (pred(k) && (best < 0 || m.comps[k].size() > m.comps[std::size_t(best)].size())) best = (long long)k;
    return best;
  };
  if (!seeded) m.main[std::size_t(largest([](std::size_t) { return true; }))] = 1;
  double tot = 0, in = 0;
  for (std::size_t k = 0; k < m.comps.size(); ++k) {
    tot += double(m.comps[k].size());
    if (m.main[k]) in += double(m.comps[k].size());
  }
  m.ratio = in / tot;
  for (const auto& p : ctx.placed) {
    if (std::find(ctx.kept.begin(), ctx.kept.end(), p) != ctx.kept.end() || !needs_reach(*p)) continue;
    bool reached = false;
    cells_in(p->cx - p->hx - REACH, p->cy - p->hy - REACH, p->cx + p->hx + REACH, p->cy + p->hy + REACH,
             [&](long long id) { reached = reached || (id >= 0 && m.main[std::size_t(id)]); });
    if (!reached) m.unreached.push_back(p);
  }
  return m;
}

// Kitchen runs and showers: fixed to their walls and plumbing.
bool is_fixed(const std::string& key) {
  const auto& cs = _KITCHEN_COUNTERS();
  const auto& ws = _KITCHEN_WALLCABS();
  return std::find(cs.begin(), cs.end(), key) != cs.end() || std::find(ws.begin(), ws.end(), key) != ws.end() ||
         in_keys(_SHOWER_KEYS, key);
}

bool is_core_furn(const std::string& key) {
  if (is_fixed(key) || furn_prio(key) == 1) return true;
  return in_keys(_WALK_KEEP_CAT, _meta_of(key).first);
}

// p and every footprint standing on it, directly or in turn.
std::vector<RectP> with_dependents(const LayoutCtx& ctx, const RectP& p) {
  auto out = _on_dependents(ctx, p);
  out.insert(out.begin(), p);
  return out;
}

// p, what stands on it and the pieces of its set (the chairs at a table).
std::vector<RectP> unit_of(const LayoutCtx& ctx, const RectP& p) {
  auto out = with_dependents(ctx, p);
  if (!p->grp.empty())
    for (const auto& q : ctx.placed)
      if (q->grp == p->grp && std::find(out.begin(), out.end(), q) == out.end()) out.push_back(q);
  return out;
}

// A chair placed around its table: it moves with the table, never alone.
bool chair_of_set(const std::vector<PlaceRec>& recs, const RectP& p) {
  for (const auto& r : recs)
    if (r.r.get() == p.get()) return text_of(get(*r.sp, "mode")).starts_with("around:");
  return false;
}

// A piece placed to face another (the TV console across from the sofa).
bool faces_other(const std::vector<PlaceRec>& recs, const RectP& p) {
  for (const auto& r : recs)
    if (r.r.get() == p.get()) return !text_of(get(*r.sp, "opp")).empty();
  return false;
}

// Spots a relocation tries before the item stays where it was.
constexpr int RELOCATE_TRIES = 6;

// The item of old placed again without its wall and position; false when it
// stays. With `better`, at the best spot it accepts (judged with the item
// standing there), the spots it turns down passed over.
bool relocate(LayoutCtx& ctx, std::vector<PlaceRec>& recs, const RectP& old,
              const std::function<bool()>* better = nullptr) {
  PlaceRec* rec = nullptr;
  for (auto& r : recs)
    if (r.r.get() == old.get()) {
      rec = &r;
      break;
    }
  if (!rec || _pin_is_by_design(*rec->sp)) return false;
  Value sp = *rec->sp;
  if (sp.is_object()) sp.erase("wall"), sp.erase("pos_t");
  const std::size_t avoid0 = ctx.avoid.size();
  const bool done = _replace_rec(ctx, recs, *rec, std::move(sp), [&](Value& s) -> std::vector<RectP> {
    for (int k = 0; k < RELOCATE_TRIES; ++k) {
      Value tr = s;
      auto got = _place_spec(tr, ctx);
      if (got.empty()) return {};
      // the same spot again is no move
      const bool same = got[0]->cx == old->cx && got[0]->cy == old->cy && got[0]->rot == old->rot;
      if (!better && same) return {};
      if (!better || (!same && (*better)())) {
        s = std::move(tr);
        return got;
      }
      std::erase_if(ctx.placed, [&](const RectP& p) {
        return std::any_of(got.begin(), got.end(), [&](const RectP& g) { return g.get() == p.get(); });
      });
      _rebuild_anchors(ctx);
      ctx.avoid.push_back(*got[0]);
    }
    return {};
  });
  ctx.avoid.erase(ctx.avoid.begin() + std::ptrdiff_t(avoid0), ctx.avoid.end());
  return done;
}

}  // namespace

bool _is_core_furn(const std::string& key) { return is_core_furn(key); }

void _walk_fix(LayoutCtx& ctx, std::vector<PlaceRec>& recs, const std::string&, int max_pass) {
  const G::Ring& poly = ctx.poly;
  if (poly.size() < 3 || ctx.placed.size() < 3 || !finite_room(poly)) return;
  Raster R;
  double x1 = poly[0].x, y1 = poly[0].y;
  R.x0 = x1, R.y0 = y1;
  for (const auto& p : poly) {
    R.x0 = std::min(R.x0, p.x), R.y0 = std::min(R.y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // A huge room from a project file gets a coarser cell instead of millions of cells.
  const double box = (x1 - R.x0) * (y1 - R.y0);
  if (box / (R.cell * R.cell) > double(WALK_CELLS_MAX)) R.cell = std::sqrt(box / double(WALK_CELLS_MAX));
  R.nx = (long long)std::trunc((x1 - R.x0) / R.cell) + 2;
  R.ny = (long long)std::trunc((y1 - R.y0) / R.cell) + 2;
  R.room.assign(std::size_t(R.nx * R.ny), 0);
  long long inside = 0;
  for (long long j = 0; j < R.ny; ++j)
    for (long long i = 0; i < R.nx; ++i)
      if (G::point_in_poly({R.x0 + (double(i) + 0.5) * R.cell, R.y0 + (double(j) + 0.5) * R.cell}, poly))
        R.room[std::size_t(R.idx(i, j))] = 1, ++inside;
  if (double(inside) * R.cell * R.cell / 1e6 < MIN_AREA_M2) return;
  R.clear = clear_of_walls(R, poly);

  struct Gone {
    RectP q;
    std::optional<PlaceRec> rec;
  };
  const auto drop = [&](const RectP& p) {
    std::vector<Gone> gone;
    for (const auto& q : with_dependents(ctx, p)) {
      if (auto it = std::find(ctx.placed.begin(), ctx.placed.end(), q); it != ctx.placed.end()) ctx.placed.erase(it);
      if (auto it = std::find(ctx.out.begin(), ctx.out.end(), q); it != ctx.out.end()) ctx.out.erase(it);
      Gone g{q, std::nullopt};
      for (auto it = recs.rbegin(); it != recs.rend(); ++it)
        if (it->r.get() == q.get()) {
          g.rec = *it;
          recs.erase(std::next(it).base());
          break;
        }
      gone.push_back(std::move(g));
    }
    return gone;
  };
  // What was dropped comes back, but for a piece that something moved since
  // now stands on (and what stood on it): that one stays dropped.
  const auto restore = [&](const std::vector<Gone>& saved) {
    std::vector<Rect> standing;
    for (const auto& p : ctx.placed) standing.push_back(*p);
    std::set<const Rect*> lost;
    for (const auto& g : saved)
      if ((g.q->host && lost.contains(g.q->host.get())) || _pass_blocked(*g.q, standing)) lost.insert(g.q.get());
    for (const auto& g : saved) {
      if (lost.contains(g.q.get())) continue;
      if (std::find(ctx.placed.begin(), ctx.placed.end(), g.q) == ctx.placed.end()) ctx.placed.push_back(g.q);
      if (std::find(ctx.out.begin(), ctx.out.end(), g.q) == ctx.out.end()) ctx.out.push_back(g.q);
      if (g.rec) recs.push_back(*g.rec);
    }
    _rebuild_anchors(ctx);
  };
  const auto mid = [&](const std::vector<long long>& comp) {
    double si = 0, sj = 0;
    for (const long long q : comp) si += double(q % R.nx), sj += double(q / R.nx);
    const double n = double(comp.size());
    return G::Point{R.x0 + (si / n + 0.5) * R.cell, R.y0 + (sj / n + 0.5) * R.cell};
  };
  const auto trace_line = [&](const char* what, const std::string& key, double ratio) {
    if (!_WALK_TRACE) return;
    char buf[160];
    std::snprintf(buf, sizeof buf, "[walk] %s %-22s n=%d ratio=%.3f%s", what, key.c_str(), int(ctx.out.size()), ratio,
                  is_core_furn(key) ? " core" : "");
    trace::line(buf);
  };

  struct Prev {
    double ratio;
    int faults;
    const void* target;
    std::vector<Gone> gone;
  };
  std::optional<Prev> prev;
  std::vector<const void*> moved, stuck;
  // One measurement more than passes, so that the last pass's removal is judged too.
  for (int pass = 0; pass <= max_pass; ++pass) {
    const auto m = measure(R, ctx);
    if (!m) return;
    // A removal that left less walkway and mended nothing is undone; with faults
    // left the next pass looks past that piece. It is judged once, right after it:
    // undone after a later move, it would come back beside a piece that has left
    // (a bench beside a bed moved away from it).
    if (prev) {
      if (m->ratio < prev->ratio && m->faults() >= prev->faults) {
        restore(prev->gone);
        if (prev->faults == 0) return;
        stuck.push_back(prev->target);
        prev.reset();
        continue;
      }
      prev.reset();
    }
    const bool open = m->ratio >= _WALK_OK && !m->doors_cut;
    if ((open && m->faults() == 0) || pass == max_pass) return;
    // What to open up, each as a point the main walkway should reach: cut-off floor
    // (a door's first), doors no one can stand in, pieces out of reach.
    std::vector<G::Point> goals;
    const std::size_t nc = m->comps.size();
    std::size_t mk = nc;
    for (std::size_t k = 0; k < nc; ++k)
      if (m->main[k] && (mk == nc || m->comps[k].size() > m->comps[mk].size())) mk = k;
    if (!open && nc > 1) {
      const auto area = [&](std::size_t k) { return double(m->comps[k].size()) * R.cell * R.cell / 1e6; };
      std::vector<std::size_t> bad;
      // A door cut off from the others is mended first, however little floor it opens on.
      for (std::size_t k = 0; k < nc; ++k)
        if (!m->main[k] && (area(k) >= _WALK_DEAD || (k < m->door.size() && m->door[k]))) bad.push_back(k);
      if (bad.empty()) {
        std::size_t best = nc;
        for (std::size_t k = 0; k < nc; ++k)
          if (!m->main[k] && (best == nc || m->comps[k].size() > m->comps[best].size())) best = k;
        if (best < nc) bad.push_back(best);
      }
      std::stable_sort(bad.begin(), bad.end(),
                       [&](std::size_t a, std::size_t b) { return m->comps[a].size() > m->comps[b].size(); });
      for (const std::size_t k : bad) goals.push_back(mid(m->comps[k]));
    }
    goals.insert(goals.end(), m->shut.begin(), m->shut.end());
    for (const RectP& p : m->unreached) goals.push_back({p->cx, p->cy});
    if (mk == nc || goals.empty()) return;
    const G::Point A = mid(m->comps[mk]);
    RectP target;
    // With doors cut or pieces out of reach, the piece whose going mends most of
    // it (the least needed first) is the one to move.
    if (m->faults() > 0) {
      // Of the pieces whose going mends some of it or opens floor to the walkway:
      // the one that mends most (a door cut off by two pieces gets there in two
      // moves), a piece one walks up to (a bed, a sofa) or one facing another
      // (its TV) only when nothing else mends as much, then the one that opens most.
      std::optional<std::tuple<int, int, double, int, double>> best;
      for (const auto& p : std::vector<RectP>(ctx.placed)) {
        if (p->flat || std::find(ctx.kept.begin(), ctx.kept.end(), p) != ctx.kept.end() ||
            std::find(stuck.begin(), stuck.end(), p.get()) != stuck.end() || chair_of_set(recs, p))
          continue;
        const auto unit = unit_of(ctx, p);
        const auto keep = ctx.placed;
        std::erase_if(ctx.placed, [&](const RectP& q) { return std::find(unit.begin(), unit.end(), q) != unit.end(); });
        const auto without = measure(R, ctx);
        ctx.placed = keep;
        if (!without || !(without->faults() < m->faults() || without->ratio > m->ratio + 0.02)) continue;
        const int needed = needs_reach(*p) || faces_other(recs, p) ? 1 : 0;
        const std::tuple<int, int, double, int, double> key{without->faults(), needed, -without->ratio,
                                                            -furn_prio(p->key), p->hx * p->hy};
        if (!best || key < *best) best = key, target = p;
      }
    }
    for (const G::Point& B : goals) {
      if (target) break;
      struct Cand {
        int np, light, reach;
        double area, d;
        RectP p;
      };
      std::vector<Cand> cands;
      for (const auto& p : ctx.placed) {
        if (p->flat || std::find(ctx.kept.begin(), ctx.kept.end(), p) != ctx.kept.end() ||
            std::find(stuck.begin(), stuck.end(), p.get()) != stuck.end())
          continue;
        const double d = G::dist_point_seg({p->cx, p->cy}, A, B) - std::max(p->hx, p->hy);
        cands.push_back({-furn_prio(p->key), _pass_light(p->key) ? 1 : 0, d <= 0.0 ? 0 : 1, p->hx * p->hy, d, p});
      }
      std::stable_sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) {
        return std::tie(a.np, a.light, a.reach, a.area) < std::tie(b.np, b.light, b.reach, b.area);
      });
      for (const auto& c : cands)
        if (c.d <= PASS_MIN) {
          target = c.p;
          break;
        }
      if (target) break;
    }
    if (!target) return;
    const auto snapshot_before = ctx.placed;
    // An item is moved once a call: what a relocation placed is remembered by its new footprint.
    // With doors cut or pieces out of reach, a new spot counts only when it mends some of that.
    const int faults = m->faults();
    const double ratio = m->ratio;
    // The old set mates leave with it (they are placed again round the new spot).
    std::vector<RectP> mates;
    if (!target->grp.empty())
      for (const auto& q : ctx.placed)
        if (q != target && q->grp == target->grp) mates.push_back(q);
    const std::function<bool()> better = [&] {
      const auto keep = ctx.placed;
      std::erase_if(ctx.placed, [&](const RectP& q) { return std::find(mates.begin(), mates.end(), q) != mates.end(); });
      const auto after = measure(R, ctx);
      ctx.placed = keep;
      return after && (after->faults() < faults || (after->faults() == faults && after->ratio > ratio));
    };
    if (std::find(moved.begin(), moved.end(), target.get()) == moved.end() &&
        relocate(ctx, recs, target, faults > 0 ? &better : nullptr)) {
      for (const auto& r : recs)
        if (std::find(ctx.placed.begin(), ctx.placed.end(), r.r) != ctx.placed.end() &&
            std::find(snapshot_before.begin(), snapshot_before.end(), r.r) == snapshot_before.end())
          moved.push_back(r.r.get());
      // A piece meant for its front (the bench at the bed's foot) that finds no place
      // there goes, rather than stand beside it.
      std::vector<RectP> behind;
      _walk_remate(ctx, recs, target->key, &behind);
      for (const auto& q : behind)
        if (std::find(ctx.placed.begin(), ctx.placed.end(), q) != ctx.placed.end()) drop(q);
      // Set mates that found no place round the new spot do not stay behind alone.
      for (const auto& q : mates)
        if (std::find(ctx.placed.begin(), ctx.placed.end(), q) != ctx.placed.end()) drop(q);
      _rebuild_anchors(ctx);
      trace_line("relocate", target->key, m->ratio);
      continue;
    }
    trace_line("drop    ", target->key, m->ratio);
    // The room cannot do without it: the next pass looks at what stands beside it.
    // A door cut off weighs more than a piece the room could do without (a dining
    // table, a TV wall): only what one must walk up to, and fixed fittings, stay.
    const bool keep_it = faults > 0 ? needs_reach(*target) || is_fixed(target->key) : is_core_furn(target->key);
    if (keep_it) {
      stuck.push_back(target.get());
      continue;
    }
    std::vector<Gone> saved;
    const auto snap = ctx.placed;
    for (const auto& p : snap) {
      if (p.get() == target.get() || !(p->z.value_or(0.0) > 0.0) || !_overlap(*p, *target, 0.0)) continue;
      // what hangs over the target stays when the room cannot do without it or people walk under it
      if (is_core_furn(p->key) || _walk_under(*p)) continue;
      if (std::find(ctx.placed.begin(), ctx.placed.end(), p) == ctx.placed.end()) continue;
      for (auto& g : drop(p)) saved.push_back(std::move(g));
    }
    // Chairs go with their table.
    for (const auto& q : unit_of(ctx, target))
      if (std::find(ctx.placed.begin(), ctx.placed.end(), q) != ctx.placed.end())
        for (auto& g : drop(q)) saved.push_back(std::move(g));
    prev = Prev{m->ratio, faults, target.get(), std::move(saved)};
    _rebuild_anchors(ctx);
  }
}

}  // namespace orvu::autogen
