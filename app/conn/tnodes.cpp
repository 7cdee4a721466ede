#include "conn/tnodes.h"

#include "base/num.h"
#include "base/retire.h"
#include "conn/bay.h"
#include "conn/cuts.h"
#include "conn/ends_onto_faces.h"
#include "conn/grid.h"
#include "conn/merge.h"
#include "conn/slice.h"
#include "conn/snap.h"
#include "models/exact.h"
#include "models/records.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace orvu::conn {

namespace G = orvu::geom;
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

struct WallKeyHash {
  std::size_t operator()(const WallKey& k) const {
    std::uint64_t h = 0x243f6a8885a308d3ULL;
    for (std::int64_t v : {k.a[0], k.a[1], k.b[0], k.b[1], k.thick, k.bulge}) {
      h ^= static_cast<std::uint64_t>(v);
      h *= 0x9e3779b97f4a7c15ULL;
      h ^= h >> 32;
    }
    return static_cast<std::size_t>(h);
  }
};

using WallPtr = std::shared_ptr<M::Wall>;
// Hears of a duplicate dropped in favour of the wall kept.
using DropFn = std::function<void(const WallPtr& kept, const WallPtr& dropped)>;

// Keys seen so far and the place in the output of the wall holding each: an
// open-addressed table of indices into the keys, sized once for every wall of
// the call (at most half full).
class SeenKeys {
 public:
  explicit SeenKeys(std::size_t walls) : slots_(detail::half_full_cap(walls), -1) {
    keys_.reserve(walls);
    places_.reserve(walls);
  }
  // The place held for `k`, or `place` stored for it when new (then `fresh`).
  std::size_t claim(const WallKey& k, std::size_t place, bool& fresh) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = WallKeyHash()(k) & mask;; i = (i + 1) & mask) {
      const int at = slots_[i];
      if (at < 0) {
        slots_[i] = int(keys_.size());
        keys_.push_back(k);
        places_.push_back(place);
        fresh = true;
        return place;
      }
      if (keys_[std::size_t(at)] == k) {
        fresh = false;
        return places_[std::size_t(at)];
      }
    }
  }

 private:
  std::vector<int> slots_;  // -1: free
  std::vector<WallKey> keys_;
  std::vector<std::size_t> places_;
};

// Drops the walls that `by` gives another wall for (-1: none, kept); that
// wall takes their openings.
M::WallList drop_covered(const M::WallList& walls, const std::vector<int>& by, const DropFn& on_drop) {
  M::WallList out;
  out.reserve(walls.size());
  for (std::size_t i = 0; i < walls.size(); ++i) {
    if (by[i] < 0) {
      out.push_back(walls[i]);
      continue;
    }
    const WallPtr& kept = walls[std::size_t(by[i])];
    take_openings(*kept, *walls[i]);
    if (on_drop) on_drop(kept, walls[i]);
  }
  return out;
}

// Drops the stretches of straight wall that an arc bowing out of the
// building stands in for (`_bay_cover`).
M::WallList drop_bay_stretches(M::WallList walls, const DropFn& on_drop) {
  const std::vector<int> by = _bay_cover(walls, END_ZONE_MAX);
  if (std::all_of(by.begin(), by.end(), [](int b) { return b < 0; })) return walls;
  return drop_covered(walls, by, on_drop);
}

// One wall per key, the openings of dropped ones moved; with `drop_short` also
// without walls shorter than 1 mm.
M::WallList dedupe(M::WallList walls, bool drop_short, const DropFn& on_drop = {}) {
  const std::size_t n = walls.size();
  // The keys first, side by side: what follows moves only openings, which no
  // key or length reads.
  std::vector<WallKey> keys(n);
  std::vector<char> gone(n, 0);
  const auto key_of = [&](std::size_t i) {
    const M::Wall& w = *walls[i];
    if (drop_short && w.length() < 1.0) gone[i] = 1;
    else keys[i] = _wall_key(w);
  };
  detail::each_index(n, 256, key_of);
  M::WallList out;
  out.reserve(n);
  SeenKeys seen(n);
  for (std::size_t i = 0; i < n; ++i) {
    auto& w = walls[i];
    if (gone[i]) continue;
    const WallKey& k = keys[i];
    if (!k.finite) {
      out.push_back(std::move(w));
      continue;
    }
    bool fresh = false;
    const std::size_t at = seen.claim(k, out.size(), fresh);
    if (fresh) {
      out.push_back(std::move(w));
      continue;
    }
    auto& kept = out[at];
    if (kept == w) continue;  // the same wall listed twice
    if (w->openings.size() > kept->openings.size()) {
      take_openings(*w, *kept);
      if (on_drop) on_drop(w, kept);
      kept = std::move(w);
    } else {
      take_openings(*kept, *w);
      if (on_drop) on_drop(kept, w);
    }
  }
  return drop_bay_stretches(std::move(out), on_drop);
}

// For each wall, the place of a longer (or as long and earlier) straight wall
// on the same line that its centre line lies along within `touch` (per axis)
// from end to end, a stretch that wall already stands on; -1 for none. A wall
// found covered covers no other.
std::vector<int> covered_by(const M::WallList& walls, double touch) {
  const std::size_t n = walls.size();
  std::vector<int> by(n, -1);
  std::vector<std::array<G::Point, 2>> mid(n);
  std::vector<double> len(n, 0.0);
  std::vector<char> takes(n, 0);
  std::vector<detail::Box> boxes(n), sized;
  sized.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const M::Wall& w = *walls[i];
    if (w.is_arc()) continue;
    mid[i] = _straight_midline(w, len[i]);
    if (!(len[i] >= 1.0)) continue;
    takes[i] = 1;
    const auto& m = mid[i];
    boxes[i] = detail::grown({std::min(m[0].x, m[1].x), std::min(m[0].y, m[1].y), std::max(m[0].x, m[1].x),
                              std::max(m[0].y, m[1].y)},
                             touch);
    sized.push_back(boxes[i]);
  }
  if (sized.size() < 2) return by;
  detail::BoxGrid grid(detail::cell_size_for(sized, 100.0), sized.size());
  for (std::size_t i = 0; i < n; ++i)
    if (takes[i]) grid.insert(int(i), boxes[i]);
  // Whether `p` lies within `touch` (per axis) of its foot on j's centre line, between its ends.
  auto on = [&](std::size_t j, const G::Point& p) {
    const auto& m = mid[j];
    const double dx = m[1].x - m[0].x, dy = m[1].y - m[0].y;
    const double t = ((p.x - m[0].x) * dx + (p.y - m[0].y) * dy) / (dx * dx + dy * dy);
    if (!(t >= 0.0 && t <= 1.0)) return false;
    return std::fabs(p.x - (m[0].x + t * dx)) <= touch && std::fabs(p.y - (m[0].y + t * dy)) <= touch;
  };
  std::vector<int> near;
  for (std::size_t i = 0; i < n; ++i) {
    if (!takes[i]) continue;
    near.clear();
    grid.query_sorted(boxes[i], near);
    for (int jj : near) {
      const std::size_t j = std::size_t(jj);
      if (j == i || by[j] >= 0 || walls[j] == walls[i]) continue;
      if (len[j] < len[i] || (len[j] == len[i] && j > i)) continue;
      if (!_same_line(*walls[i], *walls[j]) || !on(j, mid[i][0]) || !on(j, mid[i][1])) continue;
      by[i] = jj;
      break;
    }
  }
  return by;
}

// What `dedupe` with `drop_short` gives on a list without copies.
M::WallList drop_short(M::WallList walls) {
  std::erase_if(walls, [](const auto& w) { return w->length() < 1.0; });
  return walls;
}

}  // namespace

M::WallList _dedupe_zero(const M::WallList& walls) { return dedupe(walls, true); }

M::WallList _drop_copies(const M::WallList& walls) { return dedupe(walls, false); }

const M::WallList& _prune_absorbed(const M::WallList& walls) {
  if (std::all_of(walls.begin(), walls.end(), [](const auto& w) { return w->absorbed.empty(); })) return walls;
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

// The numbers the end moves, the snaps and the cuts read of a wall.
using StepNums = std::array<M::Num, 6>;
StepNums step_nums(const M::Wall& w) { return {w.x1, w.y1, w.x2, w.y2, w.thick, w.arc}; }

// The last fixpoint the repair returned on this thread. The addresses are only
// compared: what makes the list a fixpoint is its numbers in their order and
// the records being distinct, which the comparison checks whoever holds them.
struct Settled {
  double touch = 0.0;
  std::vector<const M::Wall*> at;
  std::vector<StepNums> nums;
};

Settled& last_settled() {
  thread_local Settled s;
  return s;
}

// A slot for a record's address in an open-addressed table of `mask` + 1 slots.
std::size_t address_slot(const M::Wall* w, std::size_t mask) {
  std::uint64_t h = reinterpret_cast<std::uintptr_t>(w);
  h ^= h >> 29;
  h *= 0x9e3779b97f4a7c15ULL;
  return static_cast<std::size_t>(h ^ (h >> 32)) & mask;
}

// Whether some record stands at two places of the list.
bool any_listed_twice(const M::WallList& walls) {
  std::vector<const M::Wall*> slots(detail::half_full_cap(walls.size()), nullptr);
  const std::size_t mask = slots.size() - 1;
  for (const auto& w : walls) {
    if (!w) continue;
    for (std::size_t i = address_slot(w.get(), mask);; i = (i + 1) & mask) {
      if (!slots[i]) {
        slots[i] = w.get();
        break;
      }
      if (slots[i] == w.get()) return true;
    }
  }
  return false;
}

void remember_settled(const M::WallList& walls, double touch) {
  Settled& s = last_settled();
  s.at.clear();
  s.nums.clear();
  // A record listed twice moves under both places, its copies would not.
  if (any_listed_twice(walls)) return;
  s.touch = touch;
  s.at.reserve(walls.size());
  s.nums.reserve(walls.size());
  for (const auto& w : walls) {
    s.at.push_back(w.get());
    s.nums.push_back(step_nums(*w));
  }
}

}  // namespace

bool _settled(const std::vector<const M::Wall*>& walls, double touch) {
  const Settled& s = last_settled();
  if (s.at.empty() || walls.size() != s.at.size() || !(s.touch == touch)) return false;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    if (walls[i] != s.at[i]) return false;
    const StepNums now = step_nums(*walls[i]);
    for (std::size_t c = 0; c < now.size(); ++c)
      if (!M::same_bits(now[c], s.nums[i][c])) return false;
  }
  return true;
}

void _forget_settled() {
  Settled& s = last_settled();
  s.at.clear();
  s.nums.clear();
}

namespace {

// Which given walls (by place in the input) each wall of the repair stands
// for. Keyed by the wall objects, which it keeps alive, so an address is never
// reused for another wall while the repair runs.
class Provenance {
 public:
  explicit Provenance(const M::WallList& walls) {
    entries_.reserve(walls.size() * 3);
    rehash(walls.size() * 3);
    // Places come in rising order, so every list starts sorted.
    for (std::size_t i = 0; i < walls.size(); ++i) entries_[entry(walls[i])].at.push_back(i);
  }
  // `to` takes in everything `from` stood for.
  void take(const WallPtr& to, const WallPtr& from) {
    if (to == from) return;
    const int f = find(from.get());
    if (f < 0) return;
    const int t = entry(to);  // may move the entries
    const std::vector<std::size_t>& add = entries_[f].at;
    std::vector<std::size_t>& dst = entries_[t].at;
    if (dst.empty()) {
      dst = add;
      return;
    }
    std::vector<std::size_t> both;
    both.reserve(dst.size() + add.size());
    std::set_union(dst.begin(), dst.end(), add.begin(), add.end(), std::back_inserter(both));
    dst = std::move(both);
  }
  // The pieces take in what the walls they were cut from stood for.
  void cut(const CutResult& res) {
    for (std::size_t k = 0; k < res.walls.size() && k < res.from.size(); ++k)
      if (res.from[k] < res.sliced.size())
        if (const WallPtr& src = res.sliced[res.from[k]]) take(res.walls[k], src);
  }
  // Hands its places over: the entries are left without them.
  TakenAt take_places(const M::WallList& out) {
    TakenAt res;
    res.reserve(out.size());
    std::vector<int> first(entries_.size(), -1);  // where an entry's places went
    for (const auto& w : out) {
      const int e = find(w.get());
      if (e < 0) {
        res.emplace_back();
      } else if (first[std::size_t(e)] >= 0) {
        res.push_back(res[std::size_t(first[std::size_t(e)])]);  // a wall listed twice
      } else {
        first[std::size_t(e)] = int(res.size());
        res.push_back(std::move(entries_[e].at));
      }
    }
    return res;
  }
  TakenIn report(const M::WallList& out, const M::WallList& input) const {
    TakenIn res;
    res.reserve(out.size());
    for (const auto& w : out) {
      std::vector<std::string>& uids = res.emplace_back();
      const int e = find(w.get());
      if (e < 0) continue;
      const std::vector<std::size_t>& at = entries_[e].at;
      uids.reserve(at.size());
      for (std::size_t i : at) uids.push_back(input[i]->uid);
      std::sort(uids.begin(), uids.end());
      uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    }
    return res;
  }

 private:
  // The entry of `w`, made (empty) when it has none.
  int entry(const WallPtr& w) {
    if (const int e = find(w.get()); e >= 0) return e;
    if ((entries_.size() + 1) * 2 > slots_.size()) rehash(entries_.size() + 1);
    const int e = int(entries_.size());
    entries_.push_back({w, {}});
    place(w.get(), e);
    return e;
  }
  int find(const M::Wall* w) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = address_slot(w, mask);; i = (i + 1) & mask) {
      if (slots_[i].entry < 0) return -1;
      if (slots_[i].w == w) return slots_[i].entry;
    }
  }
  void place(const M::Wall* w, int e) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = address_slot(w, mask);
    while (slots_[i].entry >= 0) i = (i + 1) & mask;
    slots_[i] = {w, e};
  }
  // Room for `n` entries at most half full.
  void rehash(std::size_t n) {
    std::size_t cap = detail::half_full_cap(n);
    if (cap <= slots_.size()) cap = slots_.size() * 2;
    slots_.assign(cap, Slot{});
    for (std::size_t e = 0; e < entries_.size(); ++e) place(entries_[e].w.get(), int(e));
  }

  struct Entry {
    WallPtr w;
    std::vector<std::size_t> at;  // sorted places in the input, once each
  };
  struct Slot {
    const M::Wall* w = nullptr;
    int entry = -1;
  };
  std::vector<Entry> entries_;
  std::vector<Slot> slots_;
};

// What the passes change in place on the given walls: their ends and, on a
// wall that outlives a copy, its openings. Kept so that the passes can run
// again from the walls as given.
class GivenState {
 public:
  explicit GivenState(const M::WallList& walls) {
    saved_.reserve(walls.size());
    for (const auto& w : walls) saved_.push_back({w.get(), w->x1, w->y1, w->x2, w->y2, w->openings});
  }
  void restore() const {
    for (const Saved& s : saved_) {
      s.w->x1 = s.x1;
      s.w->y1 = s.y1;
      s.w->x2 = s.x2;
      s.w->y2 = s.y2;
      s.w->openings = s.openings;
    }
  }

 private:
  struct Saved {
    M::Wall* w;
    M::Num x1, y1, x2, y2;
    std::vector<std::shared_ptr<M::Opening>> openings;
  };
  std::vector<Saved> saved_;
};

// Steps known to change nothing on the list as it stands (see run_passes).
struct Still {
  bool snap = false;
  bool merge = false;
};

// How the repair passes ended.
struct Passes {
  M::WallList walls;
  bool settled = false;  // the last pass joined, cut and moved nothing
  bool still = false;    // nor wrote an end
  bool copy_free = false;  // no two walls share a key and no record is listed twice
  bool grew = false;     // given up: the list grew past its budget
};

// The repair passes on `cur`. Overlapping collinear walls are cut at each
// other's ends so that their shared stretch comes out as copies, which go at
// once. Where pieces only lie within `touch` of each other no copy comes out,
// the joins can undo the cuts and the end moves send the leftovers out
// again, so that pieces multiply pass after pass: a list growing to more
// than twice its size after the first cutting pass gives up. With
// `resolve`, pieces lying along a longer wall of their line go like copies.
//
// What is known of the list as it stands saves steps whose outcome it fixes:
// `still.snap`, a snap would move nothing (the last one moved nothing and no
// number or place changed since); `still.merge`, a join pass would join
// nothing (the last one stopped with no pair left, and the same holds).
Passes run_passes(M::WallList cur, const M::UidFn& uid_fn, double touch, Provenance* prov, const JoinFn& on_join,
                  const DropFn& on_drop, bool resolve, Still still) {
  Passes res;
  std::size_t budget = 0;
  // Each step takes the list over: copying thousands of shared records would
  // cost two atomic counts apiece.
  for (int pass = 0; pass < 8; ++pass) {
    bool wrote = false;
    cur = _end_to_face(std::move(cur), touch, {}, &wrote);
    if (wrote) still = {};
    const bool snapped = !still.snap && _snap_moved(cur, touch);
    still.snap = !snapped;
    still.merge = still.merge && !snapped;
    CutResult cut = _cut_contacts(std::move(cur), uid_fn, touch);
    if (prov && cut.changed) prov->cut(cut);
    if (cut.changed) still = {};
    M::WallList cand;
    bool joined = false;
    if (still.merge) {
      cand = std::move(cut.walls);
    } else {
      // A join takes two walls out and puts one in; with none the list comes back as it was.
      const std::size_t had = cut.walls.size();
      cand = _merge_collinear_degree2(std::move(cut.walls), on_join, still.merge);
      joined = cand.size() != had;
      if (joined) still.snap = false;
    }
    const bool moved = !still.snap && _snap_moved(cand, touch);
    still.snap = !moved;
    still.merge = still.merge && !moved;
    if (cut.changed) {
      const std::size_t before = cand.size();
      cand = dedupe(std::move(cand), false, on_drop);
      if (resolve) cand = drop_covered(cand, covered_by(cand, touch), on_drop);
      // Both only drop walls (a later copy taking an earlier one's place drops one too).
      if (cand.size() != before) still = {};
      if (!budget) {
        budget = 2 * cand.size() + 16;
      } else if (cand.size() > budget) {
        res.walls = std::move(cand);
        res.grew = true;
        return res;
      }
    }
    // Quiet when nothing was cut and every place holds the very same wall.
    const bool quiet = !cut.changed && !joined;
    res.settled = quiet && !moved;
    res.still = res.settled && !wrote && !snapped;
    // The copies went after the cut; a pass that changed nothing keeps it so.
    res.copy_free = cut.changed || (res.copy_free && res.still);
    cur = std::move(cand);
    if (quiet) break;
  }
  res.walls = std::move(cur);
  return res;
}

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
  std::vector<const M::Wall*> at;
  at.reserve(sound.size());
  for (const auto& w : sound) at.push_back(w.get());
  const bool was_settled = _settled(at, touch);
  const GivenState given(sound);
  Still known;
  M::WallList cur = _merge_collinear_degree2(sound, on_join, known.merge);
  // The last fixpoint again, and its settings still join no walls: every pass
  // would leave it as it is (the end moves, snaps, cuts and copies read only
  // the numbers the fixpoint check compares), so only the closing steps run.
  if (was_settled && cur == sound) {
    _prune_absorbed(cur);
    cur.insert(cur.end(), broken.begin(), broken.end());
    return cur;
  }
  auto snap_first = [&] {
    known.snap = !_snap_moved(cur, touch);
    known.merge = known.merge && known.snap;
  };
  snap_first();
  Passes done = run_passes(std::move(cur), uid_fn, touch, prov, on_join, on_drop, false, known);
  if (done.grew) {
    // Once more from the walls as given, overlaps resolved; should the list
    // still outgrow its budget, the passes stop there.
    given.restore();
    if (prov) *prov = Provenance(walls);
    cur = _merge_collinear_degree2(sound, on_join, known.merge);
    snap_first();
    done = run_passes(std::move(cur), uid_fn, touch, prov, on_join, on_drop, true, known);
  }
  cur = std::move(done.walls);
  // The walls stand as a join pass that joined nothing, and a snap that moved
  // nothing, left them: both would do the same again.
  bool still = done.still;
  // Both only drop walls: the same size is the same list.
  const std::size_t had = cur.size();
  cur = done.copy_free ? drop_short(std::move(cur)) : dedupe(std::move(cur), true, on_drop);
  if (!(done.settled && cur.size() == had)) {
    cur = _merge_collinear_degree2(std::move(cur), on_join);
    _snap_endpoints(cur, touch);
    still = false;
  }
  _prune_absorbed(cur);
  if (still) remember_settled(cur, touch);
  cur.insert(cur.end(), broken.begin(), broken.end());
  return cur;
}

}  // namespace

M::WallList ensure_t_nodes(const M::WallList& walls, const M::UidFn& uid_fn, double touch) {
  return repair(walls, uid_fn, touch, nullptr);
}

M::WallList ensure_t_nodes(const M::WallList& walls, const M::UidFn& uid_fn, TakenIn& taken_in, double touch) {
  auto prov = std::make_shared<Provenance>(walls);
  M::WallList out = repair(walls, uid_fn, touch, prov.get());
  taken_in = prov->report(out, walls);
  parallel::retire(std::move(prov));
  return out;
}

M::WallList ensure_t_nodes(const M::WallList& walls, const M::UidFn& uid_fn, TakenAt& taken_at, double touch) {
  auto prov = std::make_shared<Provenance>(walls);
  M::WallList out = repair(walls, uid_fn, touch, prov.get());
  taken_at = prov->take_places(out);
  // The walls the passes made and let go again are held by it alone: thousands
  // of records after a large edit, freed off the caller's thread.
  parallel::retire(std::move(prov));
  return out;
}

}  // namespace orvu::conn
