#include "conn/tnodes.h"

#include "base/num.h"
#include "conn/cuts.h"
#include "conn/ends_onto_faces.h"
#include "conn/merge.h"
#include "conn/slice.h"
#include "conn/snap.h"
#include "models/records.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

namespace orvu::conn {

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

// One wall per key, the openings of dropped ones moved; with `drop_short` also
// without walls shorter than 1 mm.
M::WallList dedupe(const M::WallList& walls, bool drop_short) {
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
      kept = w;
    } else {
      take_openings(*kept, *w);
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

M::WallList ensure_t_nodes(const M::WallList& walls, const M::UidFn& uid_fn, double touch) {
  // A wall with a non-finite number stays out of the repair and comes back
  // unchanged after the repaired walls.
  M::WallList sound, broken;
  for (const auto& w : walls) (wall_is_finite(*w) ? sound : broken).push_back(w);
  M::WallList cur = _merge_collinear_degree2(sound);
  _snap_endpoints(cur, touch);
  for (int pass = 0; pass < 8; ++pass) {
    cur = _end_to_face(cur, touch);
    _snap_endpoints(cur, touch);
    CutResult cut = _cut_contacts(cur, uid_fn, touch);
    M::WallList cand = _merge_collinear_degree2(cut.walls);
    _snap_endpoints(cand, touch);
    // Pieces whose ends were moved onto a neighbouring junction can overlap
    // their siblings; cutting the overlaps again pass after pass would
    // multiply identical pieces, so copies go at once.
    if (cut.changed) cand = _drop_copies(cand);
    // Quiet when nothing was cut and every place holds the very same wall.
    const bool quiet = !cut.changed && cand == cut.walls;
    cur = std::move(cand);
    if (quiet) break;
  }
  cur = _dedupe_zero(cur);
  cur = _merge_collinear_degree2(cur);
  _snap_endpoints(cur, touch);
  _prune_absorbed(cur);
  cur.insert(cur.end(), broken.begin(), broken.end());
  return cur;
}

}  // namespace orvu::conn
