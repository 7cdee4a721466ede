// The wall network repair as it stood before its speed work: the reference of
// repair_diff_test. Do not change it.
#include "tnodes.h"

#include "base/num.h"
#include "cuts.h"
#include "ends_onto_faces.h"
#include "merge.h"
#include "slice.h"
#include "snap.h"
#include "models/records.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace orvu::conn_ref {

namespace M = orvu::models;

bool wall_is_finite(const M::Wall& w) {
  return std::isfinite(w.x1.value()) && std::isfinite(w.y1.value()) && std::isfinite(w.x2.value()) &&
         std::isfinite(w.y2.value()) && std::isfinite(w.thick.value()) && std::isfinite(w.arc.value());
}

WallKey _wall_key(const M::Wall& w) {
  WallKey k;
  if (!wall_is_finite(w)) {
    k.finite = false;
    return k;
  }
  const double vals[] = {w.x1.value(), w.y1.value(), w.x2.value(), w.y2.value(), w.thick.value(), w.arc.value()};
  // Beyond the 64-bit range no whole number holds the rounded value either.
  for (double v : vals)
    if (!(std::fabs(v) < 0x1p63)) {
      k.finite = false;
      return k;
    }
  k.a = {num::round_int(vals[0]), num::round_int(vals[1])};
  k.b = {num::round_int(vals[2]), num::round_int(vals[3])};
  k.thick = num::round_int(vals[4]);
  // The same arc given from its other end bulges the other way.
  const std::int64_t bulge = w.is_arc() ? num::round_int(vals[5]) : 0;
  k.bulge = bulge;
  if (k.b < k.a) {
    std::swap(k.a, k.b);
    k.bulge = -bulge;
  }
  return k;
}

namespace {

bool has_opening(const M::Wall& w, const std::string& uid) {
  if (uid.empty()) return false;
  return std::any_of(w.openings.begin(), w.openings.end(), [&](const auto& o) { return o->uid == uid; });
}

// Moves the openings of a dropped duplicate onto the wall that stays.
void take_openings(M::Wall& kept, const M::Wall& dropped) {
  for (const auto& o : dropped.openings)
    if (!has_opening(kept, o->uid)) _rebase_opening(kept, *o, _opening_center(dropped, *o));
}

using WallPtr = std::shared_ptr<M::Wall>;
// Hears of a duplicate dropped in favour of the wall kept.
using DropFn = std::function<void(const WallPtr& kept, const WallPtr& dropped)>;

// One wall per key, the openings of dropped ones moved; with `drop_short` also
// without walls shorter than 1 mm.
M::WallList dedupe(const M::WallList& walls, bool drop_short, const DropFn& on_drop = {}) {
  M::WallList out;
  out.reserve(walls.size());
  std::map<WallKey, std::size_t> seen;  // key -> place in out
  for (const auto& w : walls) {
    if (drop_short && w->length() < 1.0) continue;
    const WallKey k = _wall_key(*w);
    if (!k.finite) {
      out.push_back(w);
      continue;
    }
    auto [it, fresh] = seen.try_emplace(k, out.size());
    if (fresh) {
      out.push_back(w);
      continue;
    }
    auto& kept = out[it->second];
    if (kept == w) continue;  // the same wall listed twice
    if (w->openings.size() > kept->openings.size()) {
      take_openings(*w, *kept);
      if (on_drop) on_drop(w, kept);
      kept = w;
    } else {
      take_openings(*kept, *w);
      if (on_drop) on_drop(kept, w);
    }
  }
  return out;
}

}  // namespace

M::WallList _dedupe_zero(const M::WallList& walls) { return dedupe(walls, true); }

M::WallList _drop_copies(const M::WallList& walls) { return dedupe(walls, false); }

const M::WallList& _prune_absorbed(const M::WallList& walls) {
  std::unordered_set<std::string> live;
  live.reserve(walls.size());
  for (const auto& w : walls) live.insert(w->uid);
  for (const auto& w : walls) {
    if (w->absorbed.empty()) continue;
    std::vector<std::string> clean;
    for (const auto& u : w->absorbed)
      if (u != w->uid && live.count(u) && std::find(clean.begin(), clean.end(), u) == clean.end())
        clean.push_back(u);
    if (clean != w->absorbed) w->absorbed = std::move(clean);
  }
  return walls;
}

namespace {

// Which given walls (by place in the input) each wall of the repair stands
// for. Keyed by the wall objects, which it keeps alive, so an address is never
// reused for another wall while the repair runs.
class Provenance {
 public:
  explicit Provenance(const M::WallList& walls) {
    for (std::size_t i = 0; i < walls.size(); ++i) of_[walls[i]].insert(i);
  }
  // `to` takes in everything `from` stood for.
  void take(const WallPtr& to, const WallPtr& from) {
    if (to == from) return;
    auto it = of_.find(from);
    if (it == of_.end()) return;
    const std::set<std::size_t> add = it->second;
    of_[to].insert(add.begin(), add.end());
  }
  void cut(const CutResult& res, const M::WallList& before) {
    for (std::size_t k = 0; k < res.walls.size() && k < res.from.size(); ++k) take(res.walls[k], before[res.from[k]]);
  }
  TakenIn report(const M::WallList& out, const M::WallList& input) const {
    TakenIn res;
    res.reserve(out.size());
    for (const auto& w : out) {
      std::set<std::string> uids;
      if (auto it = of_.find(w); it != of_.end())
        for (std::size_t i : it->second) uids.insert(input[i]->uid);
      res.emplace_back(uids.begin(), uids.end());
    }
    return res;
  }

 private:
  std::unordered_map<WallPtr, std::set<std::size_t>> of_;
};

M::WallList repair(const M::WallList& walls, const M::UidFn& uid_fn, double touch, Provenance* prov) {
  JoinFn on_join;
  DropFn on_drop;
  if (prov) {
    on_join = [prov](const WallPtr& m, const WallPtr& w, const WallPtr& p) {
      prov->take(m, w);
      prov->take(m, p);
    };
    on_drop = [prov](const WallPtr& kept, const WallPtr& dropped) { prov->take(kept, dropped); };
  }
  // A wall with a non-finite number stays out of the repair and comes back
  // unchanged after the repaired walls.
  M::WallList sound, broken;
  for (const auto& w : walls) (wall_is_finite(*w) ? sound : broken).push_back(w);
  M::WallList cur = _merge_collinear_degree2(sound, on_join);
  _snap_endpoints(cur, touch);
  for (int pass = 0; pass < 8; ++pass) {
    cur = _end_to_face(cur, touch);
    _snap_endpoints(cur, touch);
    CutResult cut = _cut_contacts(cur, uid_fn, touch);
    if (prov && cut.changed) prov->cut(cut, cur);
    M::WallList cand = _merge_collinear_degree2(cut.walls, on_join);
    _snap_endpoints(cand, touch);
    // Pieces whose ends were moved onto a neighbouring junction can overlap
    // their siblings; cutting the overlaps again pass after pass would
    // multiply identical pieces, so copies go at once.
    if (cut.changed) cand = dedupe(cand, false, on_drop);
    // Quiet when nothing was cut and every place holds the very same wall.
    const bool quiet = !cut.changed && cand == cut.walls;
    cur = std::move(cand);
    if (quiet) break;
  }
  cur = dedupe(cur, true, on_drop);
  cur = _merge_collinear_degree2(cur, on_join);
  _snap_endpoints(cur, touch);
  _prune_absorbed(cur);
  cur.insert(cur.end(), broken.begin(), broken.end());
  return cur;
}

}  // namespace

M::WallList ensure_t_nodes(const M::WallList& walls, const M::UidFn& uid_fn, double touch) {
  return repair(walls, uid_fn, touch, nullptr);
}

M::WallList ensure_t_nodes(const M::WallList& walls, const M::UidFn& uid_fn, TakenIn& taken_in, double touch) {
  Provenance prov(walls);
  M::WallList out = repair(walls, uid_fn, touch, &prov);
  taken_in = prov.report(out, walls);
  return out;
}

}  // namespace orvu::conn_ref
