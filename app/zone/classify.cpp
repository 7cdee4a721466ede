// The room function classifier: a fixed order of steps, each taking rooms that
// are still free by thresholds and scores.

#include "zone/analysis.h"

#include "base/num.h"
#include "models/model_base.h"
#include "rooms/flat_index.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <array>
#include <string_view>

namespace orvu::zone {

namespace {

// A sort key of one or two numbers, compared as a list of numbers is: by the
// first, then the second.
struct Key {
  // The comparison reads only the first n entries; in a one-number key v[1] is filler and never
  // decides anything.
  double v[2];
  int n;
};
Key k1(double a) { return Key{{a, 0.0}, 1}; }
Key k2(double a, double b) { return Key{{a, b}, 2}; }
bool greater(const Key& a, const Key& b) {
  // Equal shared numbers fall through to the length check, where the longer key wins. Keys sorted
  // or compared together here have the same length, so equal keys give false both ways and ties
  // are left to list order.
  for (int i = 0; i < a.n && i < b.n; ++i) {
    if (b.v[i] < a.v[i]) return true;
    if (a.v[i] < b.v[i]) return false;
  }
  return b.n < a.n;
}

// Stable sort by the key, largest first.
template <class Keyed>
std::vector<RoomFeatures*> sorted_desc(const std::vector<RoomFeatures*>& list, const Keyed& key) {
  // Each key is computed once, before sorting, so a score that depends on the assignments is
  // frozen here. Rooms taken while the caller walks the result do not reorder it.
  std::vector<std::pair<Key, RoomFeatures*>> keyed;
  keyed.reserve(list.size());
  for (RoomFeatures* f : list) keyed.emplace_back(key(*f), f);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return greater(a.first, b.first); });
  std::vector<RoomFeatures*> out;
  out.reserve(keyed.size());
  for (auto& [k, f] : keyed) out.push_back(f);
  return out;
}

// The first room with the highest key.
template <class Keyed>
RoomFeatures* best_of(const std::vector<RoomFeatures*>& list, const Keyed& key) {
  RoomFeatures* best = nullptr;
  Key bk{};
  for (RoomFeatures* f : list) {
    const Key k = key(*f);
    // The strict comparison keeps the earlier room on a tie. An empty list gives null, so callers
    // check for candidates first.
    if (!best || greater(k, bk)) {
      best = f;
      bk = k;
    }
  }
  return best;
}

}  // namespace

namespace {

int place_in(const AssignMap& m, std::string_view key) {
  // The hash only narrows the search; comparing the key text settles it, so two keys with the same
  // hash are not confused. A negative result means the key is absent.
  return m.index.find(orvu::rooms::detail::text_hash(key),
                      [&](int i) { return m.items[std::size_t(i)].first == key; });
}

}  // namespace

// The pointer leads into `items`, so a later put that makes the vector grow can invalidate it. Use
// it before assigning further rooms.
ZoneAssignment* AssignMap::find(std::string_view key) {
  const int i = place_in(*this, key);
  return i < 0 ? nullptr : &items[std::size_t(i)].second;
}

const ZoneAssignment* AssignMap::find(std::string_view key) const {
  const int i = place_in(*this, key);
  return i < 0 ? nullptr : &items[std::size_t(i)].second;
}

void AssignMap::put(const std::string& key, ZoneAssignment a) {
  // A repeated key replaces the assignment but keeps its old place, so neither the order of
  // `items` nor any place stored elsewhere shifts.
  if (const int i = place_in(*this, key); i >= 0) {
    items[std::size_t(i)].second = std::move(a);
    return;
  }
  // The index is given items.size() before the append, which is exactly the place the new item is
  // about to get. Swapping the two lines would store a place one too high.
  index.insert(orvu::rooms::detail::text_hash(key), int(items.size()));
  items.emplace_back(key, std::move(a));
}

std::vector<std::string> AssignMap::typed(const std::string& t) const {
  std::vector<std::string> out;
  for (const auto& [k, a] : items)
    if (a.type == t) out.push_back(k);
  return out;
}

namespace {

// How many rooms have type `t`, and the first of them: AssignMap::typed without the list.
std::size_t count_typed(const AssignMap& used, std::string_view t) {
  std::size_t n = 0;
  for (const auto& [k, a] : used.items) n += a.type == t;
  return n;
}

const std::string* first_typed(const AssignMap& used, std::string_view t) {
  // First means first assigned, not first in the room list. The pointer leads into `items` and
  // lasts no longer than that storage does.
  for (const auto& [k, a] : used.items)
    if (a.type == t) return &k;
  return nullptr;
}

}  // namespace

// The classifier's lookups by place in the record list instead of by key
// text, for records whose neighbours the walk gave by place (every key once).
// Answers as the lookups by key do.
struct Places {
  // The three references must outlive this object. `item` mirrors `used`, so every put for a
  // listed record has to be followed by mark, or the room goes on looking free.
  const Feats& feats;
  const AssignMap& used;
  const Neighbours& nb;
  orvu::rooms::detail::FlatIndex at;  // records by address
  std::vector<int> item;  // per place: its key's place in used.items, -1 while unassigned

  Places(const Feats& fs, const AssignMap& u, const Neighbours& n)
      : feats(fs), used(u), nb(n), at(fs.size()), item(fs.size(), -1) {
    // A record listed twice keeps its first place. As `item` starts at -1 throughout, the object
    // must be built while `used` is still empty.
    for (std::size_t i = 0; i < fs.size(); ++i)
      if (place_of(*fs[i]) < 0) at.insert(address(*fs[i]), int(i));
  }
  static std::uint64_t address(const RoomFeatures& f) {
    // Records are recognised by identity, not by key text. An equal copy of a record is not found
    // here, and the methods below then fall back to lookups by key.
    return std::uint64_t(reinterpret_cast<std::uintptr_t>(&f));
  }
  int place_of(const RoomFeatures& f) const {
    return at.find(address(f), [&](int i) { return feats[std::size_t(i)].get() == &f; });
  }
  bool is_free(const RoomFeatures& f) const {
    const int i = place_of(f);
    return i >= 0 ? item[std::size_t(i)] < 0 : !used.find(f.key);
  }
  // After used.put(f.key, ...): a key not assigned before was appended.
  void mark(const RoomFeatures& f) {
    // Reads the last item as the one just added, so it must run straight after the put. A place
    // already set is left alone: for presets A, B, A the third put replaces item 0, and without
    // the check A would point at item 1, which is B.
    if (const int i = place_of(f); i >= 0 && item[std::size_t(i)] < 0) item[std::size_t(i)] = int(used.items.size()) - 1;
  }
  // Calls `each` with the assignment of each assigned neighbour of `f` in
  // turn, and with each neighbour record, till it answers true.
  template <class Each>
  bool any_neighbour(const RoomFeatures& f, const FeatMap& fb, const Each& each) const {
    if (const int i = place_of(f); i >= 0) {
      // `start` has one entry more than there are records, so i + 1 is valid for the last record
      // too; _classify checks that size before building this object.
      for (int q = nb.start[std::size_t(i)]; q < nb.start[std::size_t(i) + 1]; ++q) {
        const std::size_t k = std::size_t(nb.at[std::size_t(q)]);
        const int a = item[k];
        // The assignment is null while the neighbour is still free. In the lookup by key below,
        // the record can be null as well, so callbacks test whichever pointer they use.
        if (each(a >= 0 ? &used.items[std::size_t(a)].second : nullptr, feats[k].get())) return true;
      }
      return false;
    }
    for (const std::string& k : f.adj.keys)
      if (each(used.find(k), fb.find(k))) return true;
    return false;
  }
};

namespace {

template <class Each>
bool any_neighbour(const RoomFeatures& f, const AssignMap& used, const FeatMap& fb, const Places* places,
                   const Each& each) {
  if (places) return places->any_neighbour(f, fb, each);
  for (const std::string& k : f.adj.keys)
    if (each(used.find(k), fb.find(k))) return true;
  return false;
}

bool by_corridor(const RoomFeatures& f, const AssignMap& used, const FeatMap& fb, const Places* places) {
  // The answer depends on the steps already run. A room typed 玄关 counts in the kitchen and
  // bathroom steps only if it was preset, because step 10 assigns that type later.
  return any_neighbour(f, used, fb, places, [](const ZoneAssignment* a, const RoomFeatures*) {
    return a && (a->type == "过道" || a->type == "玄关");
  });
}

bool has_neighbour_type(const RoomFeatures& f, const AssignMap& used, const FeatMap& fb, const Places* places,
                        std::string_view t) {
  return any_neighbour(f, used, fb, places, [&](const ZoneAssignment* a, const RoomFeatures*) { return a && a->type == t; });
}

}  // namespace

double Scores::k_score(const RoomFeatures& f) const {
  // Bonuses add up to at most 4.7: a 6㎡ room with an exterior window 1200 wide (1.6 + 0.8 + 1.2),
  // a neighbour of 12㎡ or more (0.6) and a corridor beside it (0.5). Areas between 3.5 and 4 get
  // neither the size bonus nor the penalty.
  double s = 0.0;
  if (f.ext_win != 0) s += 1.6;
  if (f.win_max >= BIG_WIN) s += 0.8;
  if (4.0 <= f.area && f.area <= 10.0) s += 1.2;
  if (f.area <= 3.5) s -= 1.0;
  if (any_neighbour(f, used, fb, places, [](const ZoneAssignment*, const RoomFeatures* n) { return n && n->area >= 12.0; }))
    s += 0.6;
  if (by_corridor(f, used, fb, places)) s += 0.5;
  return s;
}

double Scores::b_score(const RoomFeatures& f) const {
  // A 4.5㎡ room without exterior windows, with an 800 door and one neighbour, scores 2.0 + 1.5 +
  // 1.0 = 4.5, or 5.0 beside a corridor. Windows between 900 and 1200 and areas above 6 up to 8.5
  // change nothing. The door bonus needs a door, as a door_max of 0 would otherwise pass the width
  // test.
  double s = 0.0;
  if (f.ext_win == 0) s += 2.0;
  else if (f.win_max <= 900.0) s += 1.2;
  else if (f.win_max >= BIG_WIN) s -= 1.5;
  if (f.area <= 6.0) s += 1.5;
  else if (f.area > 8.5) s -= 1.0;
  if (f.door_max != 0.0 && f.door_max <= 900.0) s += 1.0;
  if (f.wide_open) s -= 0.8;
  if (f.deg > 2) s -= 2.5;
  if (by_corridor(f, used, fb, places)) s += 0.5;
  return s;
}

std::vector<std::string> Scores::_why_bath(const RoomFeatures& f) const {
  // The door and corridor tests repeat those of b_score; change them together, or the text will
  // cite reasons that earned no points.
  std::vector<std::string> why{"面积 " + f1(f.area) + "㎡ 且方正（" + f1(f.aspect) + " : 1）"};
  if (f.ext_win == 0) why.push_back("无外窗（暗卫，靠排风）");
  else why.push_back("外窗仅 " + f0(f.win_max) + "mm（小窗：私密 + 够通风）");
  if (f.door_max != 0.0 && f.door_max <= 900.0) why.push_back("门宽 " + f0(f.door_max) + "mm（卫生间窄门）");
  if (by_corridor(f, used, fb, places)) why.push_back("靠近走道（公共卫生间）");
  return why;
}

namespace {

// has_neighbour_type for three types, each neighbour looked up once.
std::array<bool, 3> neighbour_types(const RoomFeatures& f, const AssignMap& used, const FeatMap& fb,
                                    const Places* places, const std::array<std::string_view, 3>& types) {
  std::array<bool, 3> out{};
  any_neighbour(f, used, fb, places, [&](const ZoneAssignment* a, const RoomFeatures*) {
    if (a)
      for (std::size_t i = 0; i < types.size(); ++i) out[i] = out[i] || a->type == types[i];
    // Returning false keeps the walk going, since a later neighbour may supply another of the
    // three types.
    return false;
  });
  return out;
}

}  // namespace

double Scores::liv_score(const RoomFeatures& f) const {
  const auto [balcony, hall, kitchen] = neighbour_types(f, used, fb, places, {"阳台", "玄关", "厨房"});
  // The area itself is the base, so each bonus is worth that many square metres. A 20㎡ room with
  // one neighbour, a balcony, plus south_win and ext_win scores 20 + 4 + 2 + 0.6 = 26.6 and beats
  // a plain 26㎡ room.
  double s = f.area;
  if (balcony) s += 4.0;
  if (hall) s += 2.0;
  if (f.south_win) s += 2.0;
  if (f.ext_win != 0) s += 0.6;
  if (f.deg >= 2) s += 1.0;
  if (kitchen) s += 0.8;
  return s;
}

double Scores::bed_score(const RoomFeatures& f) const {
  // In _classify closets are assigned only after the main bedroom is chosen, so there the closet
  // bonus can come only from a preset one.
  const auto [bath, balcony, closet] = neighbour_types(f, used, fb, places, {"卫生间", "阳台", "衣帽间"});
  // A 12㎡ room with south_win and a bathroom beside it scores 12 + 3 + 2.5 = 17.5 and beats a 16㎡
  // room without windows. The south bonus replaces the plain window bonus; they do not add up.
  double s = f.area;
  if (f.south_win) s += 3.0;
  else if (f.ext_win != 0) s += 1.0;
  if (bath) s += 2.5;
  if (balcony) s += 1.0;
  if (closet) s += 0.5;
  if (f.deg >= 3) s -= 2.0;
  // The penalty for lying at most one step from the entrance needs both an entrance and a known
  // distance; a room without a distance is not penalised.
  if (entry && f.dist_entry && *f.dist_entry <= 1) s -= 2.0;
  return s;
}

AssignMap _classify(const Feats& feats, const FeatMap& fb, const std::optional<EntranceRecord>& entry,
                    bool has_open, const Known& known, const Neighbours* nb, bool reasons) {
  // No step ever removes an assignment, so what an early step takes is closed to later ones and
  // the order of the steps is the priority. Later scores also read the types set earlier, so
  // moving a step changes results beyond its own rooms.
  AssignMap used;
  used.items.reserve(feats.size());
  used.index = orvu::rooms::detail::FlatIndex(feats.size());
  std::optional<Places> by_place;
  // Lookups by place need neighbours for exactly these records and no key shared by two of them,
  // which the equal sizes show. Otherwise everything runs by key text.
  if (nb && nb->start.size() == feats.size() + 1 && fb.size() == feats.size())
    by_place.emplace(feats, used, *nb);
  const Places* places = by_place ? &*by_place : nullptr;
  // Holds `used` by reference, so the same room can score differently from step to step as its
  // neighbours are assigned.
  const Scores sc{fb, used, entry, places};
  const std::optional<std::string> ent_key = entry ? std::optional<std::string>(entry->key) : std::nullopt;
  auto is_entry = [&](const RoomFeatures& f) { return ent_key && f.key == *ent_key; };

  // `why` makes the reasons; no step reads them, so they are only made when asked for.
  using Why = std::vector<std::string>;
  // `why` runs while the argument for put is being built, so the reasons describe the state before
  // this room is assigned. An empty name falls back to the type.
  auto take = [&](RoomFeatures& f, const std::string& t, auto&& why, const std::string& name = {}) {
    used.put(f.key, reasons ? ZoneAssignment{t, name.empty() ? t : name, why(), f.facts}
                            : ZoneAssignment{t, name.empty() ? t : name, {}, {}});
    if (by_place) by_place->mark(f);
  };
  auto free = [&] {
    // Each call makes a new list in record order. It is a snapshot: rooms taken afterwards stay in
    // it.
    std::vector<RoomFeatures*> out;
    for (std::size_t i = 0; i < feats.size(); ++i)
      if (by_place ? by_place->item[i] < 0 : !used.find(feats[i]->key)) out.push_back(feats[i].get());
    return out;
  };
  auto is_free = [&](const RoomFeatures& f) { return by_place ? by_place->is_free(f) : !used.find(f.key); };
  auto first_of = [&](std::string_view t) -> RoomFeatures* {
    const std::string* k = first_typed(used, t);
    return k ? fb.find(*k) : nullptr;
  };

  // 1. preset functions
  for (const auto& [key, tn] : known) {
    // Blank types and keys without a record are skipped, so `used` holds only keys of analysed
    // rooms. The type may be any text; the steps below react only to the ones they test for.
    const std::string t = models::strip_text(tn.first);
    const std::string n = models::strip_text(tn.second);
    RoomFeatures* f = fb.find(key);
    if (!f || t.empty()) continue;
    used.put(key, reasons
                      ? ZoneAssignment{t, n.empty() ? t : n, {"沿用已设定的用途（本次分析不重判）"}, f->facts}
                      : ZoneAssignment{t, n.empty() ? t : n, {}, {}});
    if (by_place) by_place->mark(*f);
  }

  // 1b. rooms whose fixtures say what they are: a toilet, shower or bath, a
  // bed, a kitchen run outweigh size, shape and windows.
  {
    // Presets count towards the numbering. Three rooms with beds and no presets become 主卧, 次卧 and
    // 次卧2, largest first; with 主卧 preset, the largest becomes 次卧.
    std::size_t beds = count_typed(used, "次卧") + count_typed(used, "儿童房");
    for (RoomFeatures* f : sorted_desc(free(), [](const RoomFeatures& r) { return k1(r.area); })) {
      // Fixtures give any number of bathrooms here, while the later bathroom steps stop at two.
      // Only one kitchen is taken: a second room with kitchen fixtures stays free for the steps
      // below.
      if (f->fixture == "卫生间") {
        take(*f, "卫生间", [&] { return Why{"放有马桶 / 淋浴 / 浴缸等卫浴洁具"}; });
      } else if (f->fixture == "厨房" && !first_typed(used, "厨房")) {
        take(*f, "厨房", [&] { return Why{"放有厨房台面 / 灶具"}; });
      } else if (f->fixture == "卧室") {
        if (!first_typed(used, "主卧")) {
          take(*f, "主卧", [&] { return Why{"放有床，面积 " + f1(f->area) + "㎡（有床的房间里最大）"}; });
        } else {
          ++beds;
          take(*f, "次卧", [&] { return Why{"放有床（" + f1(f->area) + "㎡）"}; },
               beds > 1 ? "次卧" + std::to_string(beds) : "次卧");
        }
      }
    }
  }

  // 2. corridors in the middle of the plan
  for (RoomFeatures* f : sorted_desc(free(), [](const RoomFeatures& r) { return k2(double(r.deg), r.area); })) {
    // The free check matters when two records share a key: taking the first assigns the key, and
    // so the second record too.
    if (!is_free(*f) || f->ext_win != 0 || is_entry(*f)) continue;
    // A door_deg of 1 or 2 rules the room out whatever its deg; deg alone counts only when
    // door_deg is 0.
    const bool hub = f->door_deg >= 3 || (f->door_deg == 0 && f->deg >= 3);
    // Above 6㎡ the shape must be elongated as well: 8㎡ at 1.5 : 1 is refused, 5㎡ at 1.5 : 1
    // passes.
    if (hub && f->area <= 10.0 && (f->aspect >= 1.8 || f->area <= 6.0))
      take(*f, "过道",
           [&] { return Why{"户型中部、无外窗，连通 " + std::to_string(f->deg) + " 个房间（主动线）"}; });
  }

  // 3. narrow corridors
  for (RoomFeatures* f : sorted_desc(free(), [](const RoomFeatures& r) { return k1(r.aspect); })) {
    if (!is_free(*f) || f->ext_win != 0 || f->door_deg == 1 || is_entry(*f)) continue;
    // A passage of 1200 by 6000 passes with an aspect of 5 and 7.2㎡. Wider or squarer rooms stay
    // free for the steps below.
    if (f->deg >= 2 && f->short_side <= 1600.0 && f->aspect >= 2.4 && f->area <= 20.0)
      take(*f, "过道", [&] {
        return Why{"狭长（" + f1(f->aspect) + " : 1、短边 " + f0(f->short_side) + "mm）、无外窗，为走道"};
      });
  }

  // 4. service-room candidates
  std::vector<RoomFeatures*> svc;
  // The list is fixed before the kitchen and bathroom are chosen, so both are scored against the
  // same state.
  for (RoomFeatures* f : free())
    if (2.0 <= f->area && f->area <= 12.0 && f->aspect <= 2.8 && f->deg >= 1 && !is_entry(*f) && f->ext_doors.empty())
      svc.push_back(f);

  // 5. kitchen and first-bathroom candidates
  RoomFeatures* kit = nullptr;
  RoomFeatures* bath = nullptr;
  if (svc.size() == 1) {
    // A lone candidate must reach 2.5 to be the bathroom, against 1.0 when there are several,
    // because choosing it leaves no candidate for the kitchen.
    if (sc.b_score(*svc[0]) >= 2.5 && !svc[0]->wide_open) bath = svc[0];
    else kit = svc[0];
  } else if (svc.size() >= 2) {
    // The negated area makes the smaller room win a tie: at equal scores 3㎡ beats 5㎡, since -3 is
    // above -5. If even the best stays below 1.0, `bath` remains null and that room competes for
    // the kitchen too.
    RoomFeatures* b = best_of(svc, [&](const RoomFeatures& r) { return k2(sc.b_score(r), -r.area); });
    if (sc.b_score(*b) >= 1.0) bath = b;
    std::vector<RoomFeatures*> rest;
    for (RoomFeatures* f : svc)
      if (f != bath) rest.push_back(f);
    if (!rest.empty())
      kit = best_of(rest, [&](const RoomFeatures& r) { return k2(sc.k_score(r), r.area); });
  }

  // 6. kitchen
  if (kit && !first_typed(used, "厨房")) {
    take(*kit, "厨房", [&] {
      Why why;
      why.push_back(kit->ext_win != 0 ? "有外窗（" + join_dirs(kit->win_dirs) + "向）可通风排烟"
                                      : "无外窗（暗厨，靠机械排烟）");
      why.push_back("面积 " + f1(kit->area) + "㎡、" + f1(kit->aspect) + " : 1（服务房间里最像厨房）");
      if (by_corridor(*kit, used, fb, places)) why.push_back("紧邻走道 / 玄关（进出方便）");
      return why;
    });
  }

  // 7. first bathroom
  if (bath && is_free(*bath) && count_typed(used, "卫生间") < 2)
    take(*bath, "卫生间", [&] { return sc._why_bath(*bath); });

  // 8. further bathrooms
  std::size_t baths = count_typed(used, "卫生间");  // each take below adds a free room
  // The order can be fixed up front because b_score looks only for corridor and hall neighbours,
  // and this loop assigns neither.
  for (RoomFeatures* f : sorted_desc(free(), [&](const RoomFeatures& r) { return k1(sc.b_score(r)); })) {
    if (baths >= 2) break;
    if (!is_free(*f)) continue;
    if (f->area > 8.0 || f->aspect > 3.0 || f->deg == 0 || is_entry(*f) || !f->ext_doors.empty()) continue;
    if (f->ext_win != 0 && f->win_max >= BIG_WIN) continue;
    if (sc.b_score(*f) < 1.0) continue;
    take(*f, "卫生间", [&] { return sc._why_bath(*f); });
    ++baths;
  }

  // 9. balconies
  for (RoomFeatures* f : sorted_desc(free(), [](const RoomFeatures& r) { return k1(r.aspect); })) {
    if (!is_free(*f) || is_entry(*f) || f->area > 12.0 || f->deg == 0 || f->deg > 2) continue;
    // Either test is enough here; without has_open a stricter one follows below.
    if (!(f->short_side < 1700.0 || f->aspect >= 2.2)) continue;
    Why why;
    if (reasons) why.push_back("狭长 " + f1(f->aspect) + " : 1、短边 " + f0(f->short_side) + "mm");
    // With has_open the room's own wide opening and exterior window decide. Without it the
    // evidence is a neighbour of at least 10㎡.
    if (has_open) {
      if (f->ext_win == 0 || !f->wide_open) continue;
      if (reasons) why.push_back("大面宽门窗（阳台封窗常见）");
    } else {
      double big = 0.0;
      bool any = false;
      for (const std::string& k : f->adj.keys)
        if (const RoomFeatures* n = fb.find(k)) {
          // The first neighbour found sets the value outright and later ones are compared with it;
          // `any` keeps "no neighbour record" apart from a real area.
          big = any ? num::py_max(big, n->area) : n->area;
          any = true;
        }
      if (!any || big < 10.0) continue;
      // A room 1500 wide at 2.3 : 1 passed the earlier shape test but stops here, as it is neither
      // under 1400 nor at least 2.4 : 1.
      if (f->aspect < 2.4 && f->short_side >= 1400.0) continue;
      if (reasons) why.push_back("仅与 " + f1(big) + "㎡ 的主房间相邻");
    }
    // Moving the text out is fine because take calls the lambda at most once and `why` is made
    // anew for each room.
    take(*f, "阳台", [&] { return std::move(why); });
  }

  // 10. entry hall
  if (entry)
    if (RoomFeatures* f = fb.find(entry->key); f && is_free(*f))
      if (f->area <= 9.0 && (f->deg >= 2 || f->area <= 5.5))
        take(*f, "玄关", [&] {
          // Reached only for a free entrance room of at most 9㎡ that has two neighbours or is no
          // larger than 5.5㎡. A larger one stays free and can still become the living room.
          return Why{"入户门（" + entry->dir + "向、宽 " + trunc_text(entry->width) + "mm）所在房间，面积 " +
                     f1(f->area) + "㎡，连通 " + std::to_string(f->deg) + " 个房间（进门过渡）"};
        });

  // 11. living room (one: a preset one stands)
  if (!first_typed(used, "客厅") && !first_typed(used, "客餐厅")) {
    std::vector<RoomFeatures*> cands;
    for (RoomFeatures* f : free())
      if (f->aspect <= 2.6) cands.push_back(f);
    // If every free room is longer than 2.6 : 1, the shape limit is dropped so that a living room
    // is still found.
    if (cands.empty()) cands = free();
    if (!cands.empty()) {
      RoomFeatures* f =
          best_of(cands, [&](const RoomFeatures& r) { return k2(sc.liv_score(r), r.area); });
      take(*f, "客厅", [&] {
        double biggest = 0.0;
        // Compares with all rooms, assigned ones included. The 0.05 margin below lets a 20.0㎡ room
        // count as largest beside one of 20.04㎡.
        for (std::size_t i = 0; i < feats.size(); ++i)
          biggest = i ? num::py_max(biggest, feats[i]->area) : feats[i]->area;
        Why why;
        if (f->area >= biggest - 0.05)
          why.push_back("全屋面积最大（" + f1(f->area) + "㎡）");
        else
          why.push_back("面积 " + f1(f->area) + "㎡、连通度最高（" + std::to_string(f->deg) + "）且方正");
        if (has_neighbour_type(*f, used, fb, places, "阳台")) why.push_back("直通阳台（客厅↔阳台是主动线）");
        if (f->south_win) why.push_back("南向采光");
        if (has_neighbour_type(*f, used, fb, places, "厨房")) why.push_back("紧邻厨房（餐厨动线短）");
        if (f->deg >= 2) why.push_back("连通 " + std::to_string(f->deg) + " 个房间（家庭公共区）");
        return why;
      });
    }
  }

  // 12. dining room
  if (RoomFeatures* k = first_of("厨房"); k && !first_typed(used, "餐厅")) {
    RoomFeatures* liv = first_of("客厅");
    // The dining room may not rival the living room: 24㎡ gives a cap of 18㎡, while 30㎡ would give
    // 22.5 and is held at 20. `liv` is null when the living room was preset as 客餐厅; the cap is
    // then 20 and no living room need adjoin.
    const double cap = liv ? num::py_min(20.0, 0.75 * liv->area) : 20.0;
    std::vector<RoomFeatures*> cands;
    for (RoomFeatures* f : free())
      if (f->adj.has(k->key) && (!liv || f->adj.has(liv->key)) && f->deg >= 2 && f->area <= cap && f->aspect <= 2.6)
        cands.push_back(f);
    if (!cands.empty()) {
      RoomFeatures* f = best_of(cands, [](const RoomFeatures& r) { return k1(r.area); });
      take(*f, "餐厅", [&] { return Why{"紧邻厨房与客厅（" + f1(f->area) + "㎡），公共用餐区"}; });
    } else if (liv && reasons) {
      // Only adds a remark; the type stays 客厅 until step 16 decides. The lookup cannot be null, as
      // `liv` was found through its assignment.
      used.find(liv->key)->why.push_back("全屋没有独立餐厅：餐桌椅落在客厅/客餐厅里");
    }
  }

  // 13. master bedroom (one: a preset one, or the one with the bed, stands)
  if (!first_typed(used, "主卧")) {
    std::vector<RoomFeatures*> cands;
    for (RoomFeatures* f : free())
      if (f->area >= BED_MIN_AREA) cands.push_back(f);
    if (!cands.empty()) {
      RoomFeatures* f =
          best_of(cands, [&](const RoomFeatures& r) { return k2(sc.bed_score(r), r.area); });
      take(*f, "主卧", [&] {
        Why why{"面积 " + f1(f->area) + "㎡（剩余房间中最大）"};
        if (f->south_win)
          why.push_back("南向采光");
        else if (f->ext_win != 0)
          why.push_back("有外窗（" + join_dirs(f->win_dirs) + "向）");
        if (has_neighbour_type(*f, used, fb, places, "卫生间")) why.push_back("带独立卫生间（主卫）");
        if (has_neighbour_type(*f, used, fb, places, "阳台")) why.push_back("连通阳台");
        if (f->deg <= 1) why.push_back("仅一条进出动线（私密）");
        return why;
      });
    } else if (auto rest = free(); !rest.empty()) {
      RoomFeatures* f = best_of(rest, [](const RoomFeatures& r) { return k1(r.area); });
      // Every free room is below 7㎡ here, so this admits only those from 6㎡ up: 6.4㎡ becomes 主卧,
      // while 5.5㎡ leaves the home without one.
      if (f->area >= 6.0)
        take(*f, "主卧", [&] { return Why{"小户型：全屋最大可用房间（" + f1(f->area) + "㎡）"}; });
    }
  }

  // 14. walk-in closets
  if (RoomFeatures* mb = first_of("主卧")) {
    // The negated area puts the smallest room first. There is no limit on the number: each free
    // room that passes becomes a closet.
    for (RoomFeatures* f : sorted_desc(free(), [](const RoomFeatures& r) { return k1(-r.area); })) {
      if (!is_free(*f)) continue;
      if (f->area <= 6.0 && f->adj.has(mb->key) && f->ext_win == 0)
        take(*f, "衣帽间", [&] { return Why{"紧邻主卧、无外窗（" + f1(f->area) + "㎡），做衣帽/储物"}; });
    }
  }

  // 15. every remaining room
  {
    int beds = static_cast<int>(count_typed(used, "次卧") + count_typed(used, "儿童房"));
    for (RoomFeatures* f : sorted_desc(free(), [](const RoomFeatures& r) { return k1(r.area); })) {
      if (!is_free(*f)) continue;
      if (f->area >= BED_MIN_AREA) {
        ++beds;
        // Beds already assigned count, children's rooms included. Starting from none, the rooms
        // become 次卧, 次卧2, then 儿童房, which carries no number; after one preset 儿童房 the first room
        // here is already 次卧2.
        const std::string t = beds <= 2 ? "次卧" : "儿童房";
        const std::string n = beds > 1 && t == "次卧" ? "次卧" + std::to_string(beds) : t;
        take(
            *f, t,
            [&] {
              Why why{"面积 " + f1(f->area) + "㎡ 可放床+衣柜"};
              if (f->south_win)
                why.push_back("南向采光");
              else if (f->ext_win != 0)
                why.push_back("有外窗（" + join_dirs(f->win_dirs) + "向）");
              else
                why.push_back("无外窗（次卧偏小 / 内部房间）");
              return why;
            },
            n);
      } else if (f->area >= 4.0) {
        // From 4㎡ up to 7㎡ a window decides between study and storage. With the smaller rooms
        // below going to storage, no room is left unassigned after this loop.
        if (f->ext_win != 0)
          take(*f, "书房", [&] { return Why{"面积 " + f1(f->area) + "㎡、有外窗，适合书房/多功能房"}; });
        else
          take(*f, "储物间", [&] { return Why{"面积 " + f1(f->area) + "㎡、无外窗，做储物/家政间"}; });
      } else {
        take(*f, "储物间", [&] { return Why{"面积仅 " + f1(f->area) + "㎡，做储物/设备间"}; });
      }
    }
  }

  // 16. living room with dining area
  {
    RoomFeatures* liv = first_of("客厅");
    RoomFeatures* k = first_of("厨房");
    if (liv && k && !first_typed(used, "餐厅")) {
      const bool near = liv->adj.has(k->key);
      // A 22㎡ living room becomes 客餐厅 when it adjoins the kitchen, but stays 客厅 when it does not,
      // as 24㎡ is then required.
      const double th = near ? DINING_IN_LIVING : DINING_IN_LIVING_FAR;
      if (liv->area >= th) {
        ZoneAssignment& a = *used.find(liv->key);
        // Edits the item in place, so its position and the place lookups still hold without a
        // mark. A preset 客厅 is changed too, and its own name is overwritten.
        a.type = a.name = "客餐厅";
        if (reasons)
          a.why.push_back("面积 " + f1(liv->area) +
                          "㎡ 且全屋没有独立餐厅：客厅里放得下餐桌椅（客餐厅一体）" +
                          (near ? "" : "；厨房在走道另一侧"));
      }
    }
  }
  return used;
}

}  // namespace orvu::zone
