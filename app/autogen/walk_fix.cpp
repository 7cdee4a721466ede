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
#include <tuple>

namespace orvu::autogen {

namespace G = orvu::geom;

namespace {

constexpr double FAR = 1e18;
constexpr double MIN_AREA_M2 = 4.0;

struct Raster {
  double cell = _WALK_CELL, x0 = 0, y0 = 0;
  long long nx = 0, ny = 0;
  std::vector<char> room;  // flat, index j * nx + i
  long long idx(long long i, long long j) const { return j * nx + i; }
};

struct Measure {
  std::vector<std::vector<long long>> comps;
  std::vector<char> main;  // per component
  double ratio = 1.0;
  bool doors_cut = false;  // a door's threshold lies apart from the main walkway
  std::vector<char> door;  // per component: a door opens on it
};

bool finite_room(const G::Ring& poly) {
  for (const auto& p : poly)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// Cell index toward zero, held to the raster.
long long cell_of(double v, double o, double cell) { return (long long)std::trunc((v - o) / cell); }

std::optional<Measure> measure(const Raster& R, const LayoutCtx& ctx) {
  const long long n = R.nx * R.ny;
  std::vector<char> free = R.room;
  for (const auto& p : ctx.placed) {
    if (p->flat || _walk_under(*p)) continue;
    std::vector<RunBox> boxes;
    if (auto kb = _kit_world_boxes(*p); kb && !kb->empty()) boxes = *kb;
    if (boxes.empty()) boxes.push_back({p->cx - p->hx, p->cy - p->hy, p->cx + p->hx, p->cy + p->hy});
    for (const auto& b : boxes) {
      const long long i0 = std::max(0LL, cell_of(b.x0, R.x0, R.cell)), i1 = std::min(R.nx - 1, cell_of(b.x1, R.x0, R.cell));
      const long long j0 = std::max(0LL, cell_of(b.y0, R.y0, R.cell)), j1 = std::min(R.ny - 1, cell_of(b.y1, R.y0, R.cell));
      for (long long j = j0; j <= j1; ++j)
        for (long long i = i0; i <= i1; ++i) free[std::size_t(R.idx(i, j))] = 0;
    }
  }
  std::vector<double> dd(std::size_t(n), -1.0);  // -1: no value yet
  const auto val = [&](long long i, long long j) {
    if (i < 0 || j < 0 || i >= R.nx || j >= R.ny || !free[std::size_t(R.idx(i, j))]) return 0.0;
    const double v = dd[std::size_t(R.idx(i, j))];
    return v < 0 ? FAR : v;
  };
  const double c = R.cell;
  for (long long j = 0; j < R.ny; ++j)
    for (long long i = 0; i < R.nx; ++i) {
      if (!free[std::size_t(R.idx(i, j))]) continue;
      double best = FAR;
      for (const auto& [di, dj, wt] : {std::tuple{-1, -1, 1.4142}, {-1, 0, 1.0}, {-1, 1, 1.4142}, {0, -1, 1.0}})
        best = std::min(best, val(i + di, j + dj) + wt * c);
      dd[std::size_t(R.idx(i, j))] = best;
    }
  for (long long j = R.ny - 1; j >= 0; --j)
    for (long long i = R.nx - 1; i >= 0; --i) {
      if (!free[std::size_t(R.idx(i, j))]) continue;
      double& me = dd[std::size_t(R.idx(i, j))];
      for (const auto& [di, dj, wt] : {std::tuple{0, 1, 1.0}, {1, -1, 1.4142}, {1, 0, 1.0}, {1, 1, 1.4142}})
        me = std::min(me, val(i + di, j + dj) + wt * c);
    }
  const double rad = PASS_MIN / 2.0;
  std::vector<long long> of(std::size_t(n), -2);  // -2: not standing, -1: standing, unseen
  bool any = false;
  for (long long k = 0; k < n; ++k)
    if (free[std::size_t(k)] && dd[std::size_t(k)] >= rad) of[std::size_t(k)] = -1, any = true;
  if (!any) return std::nullopt;
  Measure m;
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
  if (m.comps.size() < 2) return std::nullopt;
  m.main.assign(m.comps.size(), 0);
  std::vector<char> at_door(m.comps.size(), 0);
  bool seeded = false;
  for (const auto& dz : ctx.doors) {
    const long long i0 = std::max(0LL, cell_of(dz.cx - dz.hx, R.x0, c)), i1 = std::min(R.nx - 1, cell_of(dz.cx + dz.hx, R.x0, c));
    const long long j0 = std::max(0LL, cell_of(dz.cy - dz.hy, R.y0, c)), j1 = std::min(R.ny - 1, cell_of(dz.cy + dz.hy, R.y0, c));
    for (long long j = j0; j <= j1; ++j)
      for (long long i = i0; i <= i1; ++i)
        if (const long long id = of[std::size_t(R.idx(i, j))]; id >= 0) at_door[std::size_t(id)] = 1, seeded = true;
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
  return m;
}

bool is_core_furn(const std::string& key) {
  const auto& cs = _KITCHEN_COUNTERS();
  const auto& ws = _KITCHEN_WALLCABS();
  if (std::find(cs.begin(), cs.end(), key) != cs.end() || std::find(ws.begin(), ws.end(), key) != ws.end())
    return true;
  if (in_keys(_SHOWER_KEYS, key) || furn_prio(key) == 1) return true;
  return in_keys(_WALK_KEEP_CAT, _meta_of(key).first);
}

// p and every footprint standing on it, directly or in turn.
std::vector<RectP> with_dependents(const LayoutCtx& ctx, const RectP& p) {
  auto out = _on_dependents(ctx, p);
  out.insert(out.begin(), p);
  return out;
}

// The item of old placed again without its wall and position; false when it stays.
bool relocate(LayoutCtx& ctx, std::vector<PlaceRec>& recs, const RectP& old) {
  PlaceRec* rec = nullptr;
  for (auto& r : recs)
    if (r.r.get() == old.get()) {
      rec = &r;
      break;
    }
  if (!rec || _pin_is_by_design(*rec->sp)) return false;
  Value sp = *rec->sp;
  if (sp.is_object()) sp.erase("wall"), sp.erase("pos_t");
  return _replace_rec(ctx, recs, *rec, std::move(sp), [&](Value& s) -> std::vector<RectP> {
    auto got = _place_spec(s, ctx);
    // the same spot again is no move
    if (!got.empty() && got[0]->cx == old->cx && got[0]->cy == old->cy && got[0]->rot == old->rot) return {};
    return got;
  });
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

  std::optional<std::pair<double, std::vector<Gone>>> prev;
  std::vector<const void*> moved;
  // One measurement more than passes, so that the last pass's removal is judged too.
  for (int pass = 0; pass <= max_pass; ++pass) {
    const auto m = measure(R, ctx);
    if (!m) return;
    if (prev && m->ratio < prev->first) {
      restore(prev->second);
      return;
    }
    if ((m->ratio >= _WALK_OK && !m->doors_cut) || pass == max_pass) return;
    const std::size_t nc = m->comps.size();
    const auto area = [&](std::size_t k) { return double(m->comps[k].size()) * R.cell * R.cell / 1e6; };
    std::vector<std::size_t> bad;
    // A door cut off from the others is mended first, however little floor it opens on.
    for (std::size_t k = 0; k < nc; ++k)
      if (!m->main[k] && (area(k) >= _WALK_DEAD || (k < m->door.size() && m->door[k]))) bad.push_back(k);
    if (bad.empty()) {
      std::size_t best = nc;
      for (std::size_t k = 0; k < nc; ++k)
        if (!m->main[k] && (best == nc || m->comps[k].size() > m->comps[best].size())) best = k;
      bad.push_back(best);
    }
    std::size_t mk = nc;
    for (std::size_t k = 0; k < nc; ++k)
      if (m->main[k] && (mk == nc || m->comps[k].size() > m->comps[mk].size())) mk = k;
    const G::Point A = mid(m->comps[mk]);
    std::stable_sort(bad.begin(), bad.end(),
                     [&](std::size_t a, std::size_t b) { return m->comps[a].size() > m->comps[b].size(); });
    RectP target;
    for (const std::size_t k : bad) {
      const G::Point B = mid(m->comps[k]);
      struct Cand {
        int np, light, reach;
        double area, d;
        RectP p;
      };
      std::vector<Cand> cands;
      for (const auto& p : ctx.placed) {
        if (p->flat || std::find(ctx.kept.begin(), ctx.kept.end(), p) != ctx.kept.end()) continue;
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
    if (std::find(moved.begin(), moved.end(), target.get()) == moved.end() && relocate(ctx, recs, target)) {
      for (const auto& r : recs)
        if (std::find(ctx.placed.begin(), ctx.placed.end(), r.r) != ctx.placed.end() &&
            std::find(snapshot_before.begin(), snapshot_before.end(), r.r) == snapshot_before.end())
          moved.push_back(r.r.get());
      _walk_remate(ctx, recs, target->key);
      _rebuild_anchors(ctx);
      trace_line("relocate", target->key, m->ratio);
      continue;
    }
    trace_line("drop    ", target->key, m->ratio);
    if (is_core_furn(target->key)) return;
    std::vector<Gone> saved;
    const auto snap = ctx.placed;
    for (const auto& p : snap) {
      if (p.get() == target.get() || !(p->z.value_or(0.0) > 0.0) || !_overlap(*p, *target, 0.0)) continue;
      // what hangs over the target stays when the room cannot do without it or people walk under it
      if (is_core_furn(p->key) || _walk_under(*p)) continue;
      if (std::find(ctx.placed.begin(), ctx.placed.end(), p) == ctx.placed.end()) continue;
      for (auto& g : drop(p)) saved.push_back(std::move(g));
    }
    for (auto& g : drop(target)) saved.push_back(std::move(g));
    prev = std::make_pair(m->ratio, std::move(saved));
    _rebuild_anchors(ctx);
  }
}

}  // namespace orvu::autogen
