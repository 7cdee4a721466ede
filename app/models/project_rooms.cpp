// Room operations of the project: the per-storey room cache, the rebuild that
// turns the faces of the wall network into rooms and carries the user's
// per-room choices over to them, the per-room setters and the clean-up of
// room data. Rooms are derived: only room_data is ever stored.

#include "models/project.h"

#include "base/errors.h"
#include "base/json_text.h"
#include "base/num.h"
#include "base/parallel.h"
#include "base/retire.h"
#include "base/text_form.h"
#include "conn/grid.h"
#include "data/ceilings.h"
#include "data/depth_rules.h"
#include "data/rooms_kinds.h"
#include "data/styles.h"
#include "data/tables_floor.h"
#include "data/tables_structure.h"
#include "data/timber.h"
#include "geom/polygon.h"
#include "geom/room_guess.h"
#include "models/exact.h"
#include "models/room.h"
#include "models/wall_list.h"
#include "zone/zone.h"
#include "rooms/flat_index.h"
#include "rooms/rooms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace orvu::models {

namespace G = orvu::geom;
namespace D = orvu::data;
using Rooms = std::vector<std::shared_ptr<Room>>;
using orvu::rooms::detail::FlatIndex;
using orvu::rooms::detail::text_hash;

// Faces (rooms) per chunk of the work done side by side in a rebuild.
constexpr std::size_t ROOM_GRAIN = 16;
// Walls per chunk when the held copies of a rebuild's inputs are brought up to date.
constexpr std::size_t COPY_GRAIN = 128;

namespace {

// A set of texts that others hold, for the length of one rebuild.
class TextSet {
 public:
  explicit TextSet(std::size_t n) : index_(n) { texts_.reserve(n); }
  bool count(std::string_view s) const { return find(text_hash(s), s) >= 0; }
  // The place of `s` in insertion order; -1 when it is not in.
  int index_of(std::string_view s) const { return find(text_hash(s), s); }
  // False when `s` was in already.
  bool insert(std::string_view s) { return insert(text_hash(s), s); }
  // The same with the text's hash at hand.
  bool insert(std::uint64_t h, std::string_view s) {
    if (find(h, s) >= 0) return false;
    index_.insert(h, static_cast<int>(texts_.size()));
    texts_.push_back(s);
    return true;
  }

 private:
  int find(std::uint64_t h, std::string_view s) const {
    return index_.find(h, [&](int i) { return texts_[static_cast<std::size_t>(i)] == s; });
  }
  FlatIndex index_;
  std::vector<std::string_view> texts_;
};

const Value& at_or_null(const Value& d, const char* key) {
  static const Value kNull;
  if (!d.is_object()) return kNull;
  auto it = d.find(key);
  return it == d.end() ? kNull : *it;
}

// The settings a room reads of its entry, found in one scan of it (an
// object's keys are unique: the first match is the one a lookup finds).
struct Settings {
  enum Field { name, type, solid_h, base_h, slab_h, wf_on, wf_kind, wf_h, wf_pitch, wf_opt, ceil, ceil_h, count };
  explicit Settings(const Value& d) {
    static constexpr std::array<std::string_view, count> kNames = {
        "name", "type", "solid_h", "base_h", "slab_h", "wf_on", "wf_kind", "wf_h", "wf_pitch", "wf_opt", "ceil", "ceil_h"};
    if (!d.is_object()) return;
    for (auto it = d.begin(); it != d.end(); ++it) {
      const std::string& k = it.key();
      for (std::size_t f = 0; f < count; ++f)
        if (k == kNames[f]) {
          if (!at_[f]) at_[f] = &*it;
          break;
        }
    }
  }
  const Value& operator[](Field f) const {
    static const Value kNull;
    return at_[f] ? *at_[f] : kNull;
  }

 private:
  std::array<const Value*, count> at_{};
};

// The text of a stored value: texts as they are, numbers in their shortest
// form, null and false as the empty text.
// Room settings read a false value as no text.
std::string text_of(const Value& v) { return v.is_boolean() && !v.get<bool>() ? std::string() : text_form(v); }

double float_of(const Value& v, const char* what) {
  if (auto f = num::to_float(v)) return *f;
  throw ValueError(std::string("房间设置“") + what + "”不是数字");
}

double ceiling_drop(const std::string& ceil) {
  const Value& rec = D::ceiling(ceil);
  const Value& drop = at_or_null(rec, "drop");
  if (drop.is_null()) return 0.0;
  return float_of(drop, "drop");
}

// Restores the project's current storey when the scope ends, also on failure.
struct CurGuard {
  Project& p;
  int saved;
  explicit CurGuard(Project& pr) : p(pr), saved(pr.cur) {}
  ~CurGuard() { p.cur = saved; }
};

// Timber-floor options kept as numbers: items whose value is a number.
Value numeric_options(const Value& opts) {
  Value out = Value::object();
  auto put = [&](const std::string& k, const Value& v) {
    if (v.is_number()) out[k] = v.get<double>();
  };
  if (opts.is_object()) {
    for (auto it = opts.begin(); it != opts.end(); ++it) put(it.key(), *it);
  } else if (opts.is_array()) {
    for (const auto& pr : opts)
      if (pr.is_array() && pr.size() == 2) put(text_of(pr[0]), pr[1]);
  }
  return out;
}

// A storey's room_data as a table with hashed keys: rebuilds and clean-ups
// look entries up once per room, and the ordered map underneath would make
// every lookup a scan. Order and the rules of the ordered map are kept:
// assigning keeps an entry's place, a new key goes to the end.
class Entries {
 public:
  explicit Entries(Value& rd) : rd_(rd), pos_(rd.is_object() ? rd.size() : 0) {
    if (!rd.is_object()) return;
    for (auto& [k, v] : rd.items()) {
      items_.emplace_back(k, std::move(v));
      alive_.push_back(true);
      pos_.insert(text_hash(k), static_cast<int>(items_.size() - 1));
    }
  }
  Value* find(std::string_view k) { return find(text_hash(k), k); }
  // The same with the key's hash at hand.
  Value* find(std::uint64_t h, std::string_view k) {
    const int i = index_of(h, k);
    return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)].second;
  }
  const Value& at_or_null(std::string_view k) { return at_or_null(text_hash(k), k); }
  const Value& at_or_null(std::uint64_t h, std::string_view k) {
    static const Value kNull;
    const Value* v = find(h, k);
    return v ? *v : kNull;
  }
  Value& operator[](std::string_view k) { return slot(text_hash(k), k); }
  // operator[] with the key's hash at hand.
  Value& slot(std::uint64_t h, std::string_view k) {
    if (Value* v = find(h, k)) return *v;
    items_.emplace_back(std::string(k), Value());
    alive_.push_back(true);
    pos_.insert(h, static_cast<int>(items_.size() - 1));
    return items_.back().second;
  }
  Value take(std::string_view k) {
    const int i = index_of(k);
    if (i < 0) return Value();
    alive_[static_cast<std::size_t>(i)] = false;
    return std::move(items_[static_cast<std::size_t>(i)].second);
  }
  template <class F>
  void each(F&& f) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (alive_[i]) f(items_[i].first, items_[i].second);
  }
  // Puts the entries back into the storey's map, in order.
  void write_back() {
    Value out = Value::object();
    auto& vec = members(out);
    vec.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (alive_[i]) vec.emplace_back(std::move(items_[i].first), std::move(items_[i].second));
    rd_ = std::move(out);
    items_.clear();
    alive_.clear();
    pos_ = FlatIndex(0);
  }

 private:
  // The live entry under `k`; taken ones stay in the index, passed over.
  int index_of(std::string_view k) const { return index_of(text_hash(k), k); }
  int index_of(std::uint64_t h, std::string_view k) const {
    return pos_.find(h, [&](int i) {
      return alive_[static_cast<std::size_t>(i)] && items_[static_cast<std::size_t>(i)].first == k;
    });
  }

  Value& rd_;
  // A deque: entries keep their place in memory as others are added, so
  // callers may hold on to their keys and values.
  std::deque<std::pair<std::string, Value>> items_;
  std::vector<bool> alive_;
  FlatIndex pos_;
};

// The numbers of a footprint key: centroid in cm, area in hundredths of m².
struct FpNums {
  std::int64_t x, y, a;
};

std::optional<FpNums> fp_nums(const std::string& fp) {
  std::int64_t v[3];
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t end = i < 2 ? fp.find('_', start) : fp.size();
    if (end == std::string::npos) return std::nullopt;
    const auto n = num::parse_int(std::string_view(fp).substr(start, end - start));
    if (!n) return std::nullopt;
    v[i] = *n;
    start = end + 1;
  }
  return FpNums{v[0], v[1], v[2]};
}

// The footprints the stored entries record: each text owned by the first entry,
// in storage order, that records it, and every entry's centroid on a grid for
// the nearest match.
class Footprints {
 public:
  // Refers to the entries' keys: they must stay while this is used.
  explicit Footprints(const Entries& entries) : own_index_(64), grid_(FP_NEAR_SHIFT_MM) {
    entries.each([&](const std::string& k, const Value& e) {
      if (!e.is_object()) return;
      std::string fp = text_of(at_or_null(e, "fp"));
      if (fp.empty()) return;
      if (const auto n = fp_nums(fp); n && n->a > 0) {
        grid_.insert(static_cast<int>(near_.size()), point_box(*n));
        near_.push_back({*n, &k});
      }
      const std::uint64_t h = text_hash(fp);
      if (find_own(h, fp) >= 0) return;
      own_index_.insert(h, static_cast<int>(own_.size()));
      own_.emplace_back(std::move(fp), &k);
    });
  }

  // The key of the first entry that records exactly `fp`; null when none does.
  const std::string* exact(const std::string& fp) const {
    if (fp.empty()) return nullptr;
    const int i = find_own(text_hash(fp), fp);
    if (i < 0) return nullptr;
    const std::string* k = own_[static_cast<std::size_t>(i)].second;
    return k->empty() ? nullptr : k;
  }

  // Pairs rooms (by index, with their footprints) with the nearest recorded
  // footprints within the tolerance, closest pairs first, each room and each
  // entry once; entries for which `usable` is false are left alone.
  template <class Usable>
  std::unordered_map<std::size_t, std::string> nearest(const std::vector<std::pair<std::size_t, std::string>>& rooms,
                                                       Usable&& usable) const {
    struct Pair {
      double score;
      std::size_t room;
      int entry;
    };
    std::vector<Pair> pairs;
    for (const auto& [i, fp] : rooms) {
      const auto n = fp_nums(fp);
      if (!n) continue;
      for (int e : grid_.query_sorted(conn::detail::grown(point_box(*n), FP_NEAR_SHIFT_MM))) {
        const FpNums& m = near_[static_cast<std::size_t>(e)].nums;
        const double shift = std::hypot(double(n->x) - double(m.x), double(n->y) - double(m.y)) * 10.0;
        const double grown = std::fabs(double(n->a) - double(m.a));
        const double allowed = FP_NEAR_AREA_SHARE * double(m.a);
        if (!(shift <= FP_NEAR_SHIFT_MM && grown <= allowed)) continue;
        if (!usable(*near_[static_cast<std::size_t>(e)].key)) continue;
        pairs.push_back({shift / FP_NEAR_SHIFT_MM + grown / allowed, i, e});
      }
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
      if (a.score != b.score) return a.score < b.score;
      return a.entry < b.entry;
    });
    std::unordered_map<std::size_t, std::string> out;
    std::unordered_set<int> taken;
    for (const Pair& pr : pairs)
      if (!out.count(pr.room) && taken.insert(pr.entry).second)
        out.emplace(pr.room, *near_[static_cast<std::size_t>(pr.entry)].key);
    return out;
  }

 private:
  struct Near {
    FpNums nums;
    const std::string* key;
  };
  int find_own(std::uint64_t h, std::string_view fp) const {
    return own_index_.find(h, [&](int i) { return own_[static_cast<std::size_t>(i)].first == fp; });
  }
  // The centroid in mm (the footprint counts centimetres).
  static conn::detail::Box point_box(const FpNums& n) {
    const double x = double(n.x) * 10.0, y = double(n.y) * 10.0;
    return {x, y, x, y};
  }

  std::vector<std::pair<std::string, const std::string*>> own_;  // footprint, key of its first entry
  FlatIndex own_index_;
  std::vector<Near> near_;
  conn::detail::BoxGrid grid_;
};

// A new object from unique keys, in order, without the ordered map's scans.
Value object_of(std::vector<std::pair<std::string, Value>>&& items) {
  Value out = Value::object();
  auto& vec = members(out);
  vec.reserve(items.size());
  for (auto& [k, v] : items) vec.emplace_back(std::move(k), std::move(v));
  return out;
}

// The walls of a storey by uid, in list order. Refers to the walls' own uids:
// the walls must outlive it and keep their uids meanwhile.
class WallsByUid {
 public:
  // What a room reads of one wall.
  struct Facts {
    bool fenced;
    bool topless;  // no height at either end
    double top;    // the lower of its end heights
  };

  explicit WallsByUid(const WallList& walls) : index_(walls.size()) {
    const std::size_t n = walls.size();
    walls_.resize(n);
    facts_.resize(n);
    next_.assign(n, -1);
    // What each wall gives, side by side; the groups then in list order.
    std::vector<std::uint64_t> hashes(n);
    orvu::parallel::for_each_index(n, COPY_GRAIN, [&](std::size_t i) {
      const Wall& w = *walls[i];
      walls_[i] = &w;
      const double h0 = w.height.value();
      const double h1 = w.top_h(w.length());
      facts_[i] = {!w.fence.empty(), h0 <= 0 && h1 <= 0, num::py_min(h0, h1)};
      hashes[i] = text_hash(w.uid);
    });
    for (std::size_t k = 0; k < n; ++k) {
      const int i = static_cast<int>(k);
      const Wall* w = walls_[k];
      const std::uint64_t h = hashes[k];
      const int g = group(h, w->uid);
      if (g < 0) {
        index_.insert(h, static_cast<int>(groups_.size()));
        groups_.push_back({i, i});
        continue;
      }
      auto& [first, last] = groups_[static_cast<std::size_t>(g)];
      next_[static_cast<std::size_t>(last)] = i;
      last = i;
    }
  }
  // Calls f(facts) for every wall of `uid` in list order until it returns
  // false; false when there is none.
  template <class F>
  bool each(std::string_view uid, F&& f) const {
    const int g = group(text_hash(uid), uid);
    if (g < 0) return false;
    for (int i = groups_[static_cast<std::size_t>(g)].first; i >= 0; i = next_[static_cast<std::size_t>(i)])
      if (!f(facts_[static_cast<std::size_t>(i)])) break;
    return true;
  }

 private:
  int group(std::uint64_t h, std::string_view uid) const {
    return index_.find(h, [&](int g) {
      return walls_[static_cast<std::size_t>(groups_[static_cast<std::size_t>(g)].first)]->uid == uid;
    });
  }
  std::vector<const Wall*> walls_;
  std::vector<Facts> facts_;
  std::vector<std::pair<int, int>> groups_;  // first and last wall of each uid
  std::vector<int> next_;                    // the next wall of the same uid
  FlatIndex index_;
};

// Calls f(part) for each non-empty comma-separated part of a room key.
template <class F>
void each_key_part(std::string_view key, F&& f) {
  std::size_t start = 0;
  while (start <= key.size()) {
    std::size_t comma = key.find(',', start);
    if (comma == std::string_view::npos) comma = key.size();
    if (comma > start) f(key.substr(start, comma - start));
    start = comma + 1;
  }
}

std::vector<std::string> key_parts(const std::string& key) {
  std::vector<std::string> out;
  each_key_part(key, [&](std::string_view part) { out.emplace_back(part); });
  return out;
}

// The lowest top of the walls that the room key `key` names; absent when none
// has a height. A uid named twice changes nothing: its walls were counted.
std::optional<double> lowest_top(const WallsByUid& index, std::string_view key) {
  std::optional<double> lowest;
  each_key_part(key, [&](std::string_view u) {
    index.each(u, [&](const WallsByUid::Facts& w) {
      if (w.topless) return true;
      if (!lowest || w.top < *lowest) lowest = w.top;
      return true;
    });
  });
  return lowest;
}

// Whether every named wall exists and is a fence wall; `uid_of` gives the uid
// of an element of `uids`.
template <class Uids, class UidOf>
bool all_fenced(const WallsByUid& index, const Uids& uids, UidOf&& uid_of) {
  bool any = false;
  for (const auto& e : uids) {
    const std::string& u = uid_of(e);
    if (u.empty()) continue;
    any = true;
    bool fenced = true;
    if (!index.each(u, [&](const WallsByUid::Facts& w) { return fenced = w.fenced; }) || !fenced) return false;
  }
  return any;
}

// all_fenced and lowest_top of a room whose key joins `uids`, with one lookup
// per uid; false (nothing set) unless the key's parts are exactly `uids`:
// some, none empty, none with a comma.
bool fenced_and_lowest(const WallsByUid& index, const std::vector<const std::string*>& uids, bool& walled,
                       std::optional<double>& lowest) {
  if (uids.empty()) return false;
  for (const std::string* u : uids)
    if (u->empty() || u->find(',') != std::string::npos) return false;
  walled = true;
  lowest.reset();
  for (const std::string* u : uids) {
    bool fenced = true;
    const bool found = index.each(*u, [&](const WallsByUid::Facts& w) {
      if (!w.fenced) fenced = false;
      if (!w.topless && (!lowest || w.top < *lowest)) lowest = w.top;
      return true;
    });
    if (!found || !fenced) walled = false;
  }
  return true;
}

}  // namespace

// ---- the room cache

const RoomList Project::rooms(bool force) {
  Floor& f = floor();
  if (f._rooms_dirty || force) rebuild_rooms();
  return floor()._rooms;
}

void Project::invalidate_rooms() {
  Floor& f = floor();
  f._rooms_dirty = true;
  if (!f._rooms.empty()) f._rooms_dropped = std::move(f._rooms);
  f._rooms = RoomList();
  // No longer what the rooms were found from; the next rebuild takes over the
  // copies that still match.
  f._rooms_inputs.set = false;
}

namespace {

// `held` against the live records, absent entries skipped as a rebuild skips them.
bool same_walls(const std::vector<Wall>& held, const std::vector<std::shared_ptr<Wall>>& live) {
  std::size_t i = 0;
  for (const auto& w : live) {
    if (!w) continue;
    if (i >= held.size() || !same_wall(held[i], *w)) return false;
    ++i;
  }
  return i == held.size();
}


// What room finding reads of one wall or ring-beam segment: its numbers (bit
// for bit), its uid and the uids it absorbed.
struct FaceInput {
  std::array<double, 6> nums{};
  std::string uid;
  std::vector<std::string> absorbed;
  bool ring = false;

  FaceInput() = default;
  FaceInput(const Wall& w, bool is_ring)
      : nums{w.x1.value(), w.y1.value(), w.x2.value(), w.y2.value(), w.thick.value(), w.arc.value()},
        uid(w.uid),
        absorbed(w.absorbed),
        ring(is_ring) {}
  // Whether room finding reads of `w` what it read of the record this was made from.
  bool reads(const Wall& w, bool is_ring) const {
    const std::array<double, 6> n{w.x1.value(), w.y1.value(), w.x2.value(), w.y2.value(), w.thick.value(), w.arc.value()};
    return std::memcmp(nums.data(), n.data(), sizeof nums) == 0 && uid == w.uid && absorbed == w.absorbed &&
           ring == is_ring;
  }
};

bool same_inputs(const std::vector<FaceInput>& held, const WallList& walls, const WallList& rings) {
  if (held.size() != walls.size() + rings.size()) return false;
  std::size_t i = 0;
  for (const auto& w : walls)
    if (!held[i++].reads(*w, false)) return false;
  for (const auto& r : rings)
    if (!held[i++].reads(*r, true)) return false;
  return true;
}

}  // namespace

using Faces = std::shared_ptr<const std::vector<orvu::rooms::RoomFace>>;

namespace {

// What a rebuild reads of one face on its own, before any wall or entry: the
// next rebuild takes it again for the face in the same place that reads the
// same, as most faces do after an edit of a few walls.
struct FaceFacts {
  bool room = false;  // false: too small to be a room
  double area = 0.0;
  std::vector<std::uint32_t> walls, rings;  // places of the edge uids in the face, in text order
  std::string key, fp;
  std::uint64_t key_hash = 0;
  double x = 0.0, y = 0.0;  // where the clear outline starts
};

bool same_ring(const G::Ring& a, const G::Ring& b) {
  static_assert(sizeof(G::Point) == 2 * sizeof(double));
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(G::Point)) == 0);
}

// Whether the facts of `a` are those of `b`: outlines bit for bit, the same edge uids.
bool reads_same(const orvu::rooms::RoomFace& a, const orvu::rooms::RoomFace& b) {
  if (!same_ring(a.poly, b.poly) || !same_ring(a.interior, b.interior) || a.islands.size() != b.islands.size())
    return false;
  for (std::size_t k = 0; k < a.islands.size(); ++k)
    if (!same_ring(a.islands[k], b.islands[k])) return false;
  return a.edge_walls == b.edge_walls && a.edge_rings == b.edge_rings;
}

}  // namespace

struct FacesMemo {
  std::vector<FaceInput> inputs;
  Faces faces;                 // shared with the rebuilds that use them
  orvu::rooms::FindMemo find;  // kept across changes of the inputs
  std::vector<FaceFacts> facts;  // by face, once a rebuild has read them
};

namespace {

// The faces of `walls` and `rings`, from `memo` when room finding would read
// exactly what it read last time (an edit of a finish, a height or an opening
// leaves them as they were). `before` receives the memo the last rebuild
// left, its faces' facts with it.
Faces faces_of(std::shared_ptr<FacesMemo>& memo, const WallList& walls, const WallList& rings,
               std::shared_ptr<FacesMemo>& before) {
  before = memo;
  if (memo && same_inputs(memo->inputs, walls, rings)) return memo->faces;
  // Each record's copy on its own, side by side.
  std::vector<FaceInput> inputs(walls.size() + rings.size());
  orvu::parallel::for_each_index(inputs.size(), COPY_GRAIN, [&](std::size_t i) {
    inputs[i] = i < walls.size() ? FaceInput(*walls[i], false) : FaceInput(*rings[i - walls.size()], true);
  });
  orvu::rooms::FindMemo find = memo ? memo->find : orvu::rooms::FindMemo{};
  Faces faces = std::make_shared<const std::vector<orvu::rooms::RoomFace>>(
      orvu::rooms::find_room_polygons(walls, rings, find));
  memo = std::make_shared<FacesMemo>(FacesMemo{std::move(inputs), faces, std::move(find), {}});
  return faces;
}

}  // namespace

namespace {

// Copies of the live records (absent entries skipped), taking over a held copy
// in its place where it compares the same as the record does now (its
// settings the same value, kind for kind): it then answers every later
// comparison as a fresh copy would.
std::vector<Wall> copies_now(std::vector<Wall>&& held, const WallList& live) {
  // The held list itself, its copies replaced where they no longer match.
  std::vector<Wall> out = std::move(held);
  std::vector<const Wall*> now;
  now.reserve(live.size());
  for (const auto& w : live)
    if (w) now.push_back(w.get());
  if (out.size() > now.size()) out.erase(out.begin() + static_cast<std::ptrdiff_t>(now.size()), out.end());
  const std::size_t kept = out.size();
  // Each position on its own, side by side: after a large edit (a colour
  // pick adding hundreds of walls) most copies are made anew.
  std::vector<std::optional<Wall>> extra(now.size() - kept);
  orvu::parallel::for_each_index(now.size(), COPY_GRAIN, [&](std::size_t i) {
    if (i >= kept) extra[i - kept].emplace(detached(*now[i]));
    else if (!same_wall(out[i], *now[i])) out[i] = detached(*now[i]);
  });
  out.reserve(now.size());
  for (auto& w : extra) out.push_back(std::move(*w));
  return out;
}

// A copy of the map `now` taking over the entries of `held` that compare the
// same as the entry in their place does now: it then answers every later
// comparison as a fresh copy would.
Value copy_taking(Value&& held, const Value& now) {
  if (!now.is_object() || !held.is_object()) return now;
  auto& old = members(held);
  const auto& cur = static_cast<const Value::object_t::Container&>(now.get_ref<const Value::object_t&>());
  const std::size_t n = cur.size();
  // Each entry compared, and copied where it differs, side by side: after a
  // large edit most entries are new.
  std::vector<std::optional<Value>> copies(n);
  orvu::parallel::for_each_index(n, COPY_GRAIN, [&](std::size_t i) {
    if (!(i < old.size() && old[i].first == cur[i].first && same_value(old[i].second, cur[i].second)))
      copies[i].emplace(cur[i].second);
  });
  Value out = Value::object();
  auto& vec = members(out);
  vec.reserve(n);
  bool left = old.size() > n;
  for (std::size_t i = 0; i < n; ++i) {
    left = left || (copies[i] && i < old.size());
    vec.emplace_back(cur[i].first, copies[i] ? std::move(*copies[i]) : std::move(old[i].second));
  }
  // The entries not taken over go off this thread.
  if (left) orvu::parallel::retire(std::make_shared<const Value>(std::move(held)));
  return out;
}

// What a rebuild of `fl` reads now; `held` is what an earlier one read.
RoomsInputs inputs_now(RoomsInputs&& held, const Floor& fl, const std::string& style, const WallList& rings) {
  RoomsInputs in;
  in.set = true;
  in.style = style;
  in.walls = copies_now(std::move(held.walls), fl.walls);
  in.rings = copies_now(std::move(held.rings), rings);
  in.room_data = copy_taking(std::move(held.room_data), fl.room_data);
  return in;
}

}  // namespace

RoomsInputs Project::_rooms_inputs() const {
  return inputs_now({}, *_floors.at(static_cast<std::size_t>(cur)), style, ring_room_segments());
}

bool Project::_rooms_inputs_hold() const {
  const Floor& fl = *_floors.at(static_cast<std::size_t>(cur));
  const RoomsInputs& in = fl._rooms_inputs;
  return in.set && in.style == style && same_walls(in.walls, fl.walls) && same_walls(in.rings, ring_room_segments()) &&
         same_value(in.room_data, fl.room_data);
}

Rooms Project::rooms_for(const Value& i, bool force) {
  CurGuard guard(*this);
  auto n = num::to_int(i);
  if (!n) throw ValueError("楼层序号不是整数：" + text_of(i));
  std::int64_t k = std::min<std::int64_t>(*n, static_cast<std::int64_t>(_floors.size()) - 1);
  k = std::max<std::int64_t>(k, 0);
  cur = static_cast<int>(k);
  return rooms(force).vec();
}

double Project::room_top(const std::string& key) {
  const auto lowest = lowest_top(WallsByUid(walls()), key);
  return lowest ? *lowest : def_wall_h.value();
}

bool Project::_all_edges_walled(const std::vector<std::string>& uids) {
  return all_fenced(WallsByUid(walls()), uids, [](const std::string& u) -> const std::string& { return u; });
}

// ---- footprints

namespace {

// The footprint key of the outline `pts` (not empty); `area` in m², else that of `pts`.
std::string fp_text(const G::Ring& pts, const std::optional<double>& area) {
  try {
    const double a = area ? *area : G::polygon_area(pts) / 1e6;
    const G::Point c = G::polygon_centroid(pts);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%lld_%lld_%lld", static_cast<long long>(num::round_int(c.x / 10.0)),
                  static_cast<long long>(num::round_int(c.y / 10.0)), static_cast<long long>(num::round_int(a * 100.0)));
    return buf;
  } catch (...) {
    return {};
  }
}

}  // namespace

std::string Project::room_fp(const std::optional<G::Ring>& interior, const std::optional<double>& area,
                             const std::optional<G::Ring>& poly) {
  const G::Ring* pts = nullptr;
  if (interior) pts = &*interior;
  else if (poly && !poly->empty()) pts = &*poly;
  if (!pts || pts->empty()) return {};
  return fp_text(*pts, area);
}

void Project::_remember_room_fp(Value& d, const Room* room) {
  if (!d.is_object()) return;
  std::string fp = text_of(at_or_null(d, "fp"));
  if (fp.empty() && room) fp = room_fp(room->interior, room->area, room->polygon);
  if (!fp.empty()) d["fp"] = fp;
}

// ---- the rebuild

void Project::rebuild_rooms() {
  Floor& fl = floor();
  // Ring beams that rest on no wall close rooms too.
  const WallList rings = ring_room_segments();
  std::shared_ptr<FacesMemo> before;
  const Faces faces_held = faces_of(fl._faces_memo, fl.walls, rings, before);
  const auto& faces = *faces_held;
  // The facts of the faces before, and whether they are these very faces.
  const std::vector<orvu::rooms::RoomFace>* faces_before = before && before->faces ? before->faces.get() : nullptr;
  const bool same_faces = faces_before == &faces;
  const std::vector<FaceFacts>* facts_before =
      faces_before && before->facts.size() == faces_before->size() ? &before->facts : nullptr;
  const WallsByUid wall_index(fl.walls);
  const auto uid_at = [](const std::string* u) -> const std::string& { return *u; };

  // Every face that is a room, with its key, before any entry is matched: an
  // entry that stands under a live room's own key is that room's, whatever
  // footprint it once recorded. Uids and outlines stay in the faces.
  struct Cand {
    std::size_t i;
    const G::Ring* interior;
    double area;
    std::vector<const std::string*> walls, rings;  // sorted
    std::string key, fp;
    std::uint64_t key_hash;
    std::string near;  // key of the entry with the nearest footprint, taken when key and footprint miss
    // What the walls the key names give the room, read before any entry is.
    bool walled;
    std::optional<double> top;
    // The room with what its face gives it; the loop below adds what its entry gives.
    std::shared_ptr<Room> room;
    double x, y;  // where the clear outline starts, for the order of the list
  };
  const auto join = [](const std::vector<const std::string*>& v) {
    std::size_t n = v.size();
    for (const std::string* u : v) n += u->size();
    std::string s;
    s.reserve(n);
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) s += ',';
      s += *v[i];
    }
    return s;
  };
  // Each face on its own (the faces and the walls are only read), side by
  // side; the candidates are then taken in face order.
  std::vector<std::optional<Cand>> slots(faces.size());
  std::vector<FaceFacts> facts(faces.size());
  orvu::parallel::for_each_index(faces.size(), ROOM_GRAIN, [&](std::size_t i) {
    const auto& f = faces[i];
    const G::Ring& interior = f.interior.empty() ? f.poly : f.interior;
    FaceFacts& ff = facts[i];
    if (facts_before && i < faces_before->size() && (same_faces || reads_same(f, (*faces_before)[i]))) {
      ff = (*facts_before)[i];
    } else {
      ff.area = G::polygon_area(interior) / 1e6;
      if (ff.area < 0.7) return;
      // Free-standing groups of walls inside the room are no floor of it.
      double islands = 0.0;
      for (const auto& isl : f.islands) islands += std::abs(G::polygon_area(isl)) / 1e6;
      if (islands > 0.0) ff.area = std::max(0.0, ff.area - islands);
      ff.room = true;
      const auto in_text_order = [](const std::vector<std::string>& uids) {
        std::vector<std::uint32_t> at(uids.size());
        for (std::size_t k = 0; k < at.size(); ++k) at[k] = static_cast<std::uint32_t>(k);
        std::sort(at.begin(), at.end(), [&](std::uint32_t a, std::uint32_t b) { return uids[a] < uids[b]; });
        return at;
      };
      ff.walls = in_text_order(f.edge_walls);
      ff.rings = in_text_order(f.edge_rings);
      std::vector<const std::string*> ws, rs;
      for (std::uint32_t k : ff.walls) ws.push_back(&f.edge_walls[k]);
      for (std::uint32_t k : ff.rings) rs.push_back(&f.edge_rings[k]);
      ff.key = !ws.empty() ? join(ws) : !rs.empty() ? join(rs) : "orphan" + std::to_string(i);
      ff.fp = interior.empty() ? std::string() : fp_text(interior, ff.area);
      ff.key_hash = text_hash(ff.key);
      ff.x = G::polygon_min_x(interior);
      ff.y = G::polygon_min_y(interior);
    }
    if (!ff.room) return;
    Cand& c = slots[i].emplace(Cand{i, &interior, ff.area, {}, {}, ff.key, ff.fp, ff.key_hash, {}, false, std::nullopt,
                                    nullptr, ff.x, ff.y});
    c.walls.reserve(ff.walls.size());
    for (std::uint32_t k : ff.walls) c.walls.push_back(&f.edge_walls[k]);
    c.rings.reserve(ff.rings.size());
    for (std::uint32_t k : ff.rings) c.rings.push_back(&f.edge_rings[k]);
    if (!fenced_and_lowest(wall_index, c.walls, c.walled, c.top)) {
      c.walled = all_fenced(wall_index, c.walls, uid_at);
      c.top = lowest_top(wall_index, c.key);
    }
    auto r = std::make_shared<Room>();
    r->polygon = f.poly;
    r->interior = interior;
    r->area = c.area;
    r->key = c.key;
    r->uid = "room" + std::to_string(i);
    r->outer = f.outer.empty() ? f.poly : f.outer;
    r->walled = c.walled;
    r->rings.reserve(c.rings.size());
    for (const std::string* u : c.rings) r->rings.push_back(*u);
    c.room = std::move(r);
  });
  // These faces' facts for the next rebuild; the memo before goes off this thread.
  fl._faces_memo->facts = std::move(facts);
  if (before != fl._faces_memo) orvu::parallel::retire(std::move(before));
  before.reset();
  std::vector<Cand> cands;
  cands.reserve(faces.size());
  for (auto& c : slots)
    if (c) cands.push_back(std::move(*c));
  slots.clear();
  // The candidates stay where they are from here: sets may refer to their texts.
  TextSet live_keys(cands.size());
  for (const Cand& c : cands) live_keys.insert(c.key_hash, c.key);

  Rooms list;
  list.reserve(cands.size());
  Entries room_data(fl.room_data);
  try {
    // Footprints are looked up only for a room with a footprint and no entry
    // of its own: without one, the index of every entry's footprint is not made.
    // Whether there is one is read before the writes below, as the index is.
    std::optional<Footprints> fps;
    for (const Cand& c : cands) {
      const Value& own = room_data.at_or_null(c.key_hash, c.key);
      if (!c.fp.empty() && !(own.is_object() && !own.empty())) {
        fps.emplace(room_data);
        break;
      }
    }
    // An entry reached by a room's footprint exactly, not under a live room's key.
    auto exact_entry = [&](const std::string& fp) -> const std::string* {
      if (!fps) return nullptr;
      const std::string* k = fps->exact(fp);
      return k && !live_keys.count(*k) && room_data.at_or_null(*k).is_object() ? k : nullptr;
    };
    {
      // Rooms that neither their key nor their exact footprint will reach take
      // the nearest footprint; entries that a key or an exact footprint reaches
      // stay for those rooms.
      TextSet seen_keys(cands.size()), seen_fp(64);
      std::unordered_set<std::string> claimed;
      std::vector<std::pair<std::size_t, std::string>> loose;
      for (std::size_t n = 0; n < cands.size(); ++n) {
        const Cand& c = cands[n];
        if (!seen_keys.insert(c.key_hash, c.key)) continue;  // a later face of one key finds the first one's entry
        const Value& own = room_data.at_or_null(c.key_hash, c.key);
        if (own.is_object() && !own.empty()) continue;
        if (c.fp.empty()) continue;
        if (!seen_fp.count(c.fp))
          if (const std::string* k = exact_entry(c.fp)) {
            seen_fp.insert(c.fp);
            claimed.insert(*k);
            continue;
          }
        loose.emplace_back(n, c.fp);
      }
      if (fps) {
        const auto near = fps->nearest(loose, [&](const std::string& k) {
          return !live_keys.count(k) && !claimed.count(k) && room_data.at_or_null(k).is_object();
        });
        for (const auto& [n, k] : near) cands[n].near = k;
      }
    }
    TextSet fp_used(64), fp_kept(cands.size());
    const Value def_base(def_base_h);
    const Value proj_slab(slab_h);
    static const Value kNoEntry = Value::object();
    static const Value kSq("sq");
    // Looked up once per rebuild: the tables do not change meanwhile.
    std::optional<std::string> auto_mat;
    std::unordered_map<std::string, double> drops;
    const std::string sq_kind = D::woodfloor_kind(kSq);
    for (std::size_t n = 0; n < cands.size(); ++n) {
      const Cand& c = cands[n];
      const std::string& key = c.key;
      const std::uint64_t kh = c.key_hash;
      const std::string& fp = c.fp;

      // The entry the room reads: its own (read in place: the writes below
      // touch no key read after them), or a copy of the one it takes over.
      const Value& own = room_data.at_or_null(kh, key);
      const Value* d = own.is_object() ? &own : &kNoEntry;
      Value taken;
      const std::string* src = &key;
      if (d->empty() && !fp.empty() && !fp_used.count(fp)) {
        if (const std::string* k = exact_entry(fp)) {
          taken = room_data.at_or_null(*k);
          d = &taken;
          src = k;
          fp_used.insert(fp);
        }
      }
      if (d->empty() && src == &key && !c.near.empty() && room_data.at_or_null(c.near).is_object()) {
        taken = room_data.at_or_null(c.near);
        d = &taken;
        src = &c.near;
      }
      const auto get = [&](const char* k) -> const Value& { return at_or_null(*d, k); };

      const Value& type = get("type");
      const bool solid = D::is_solid_type(type.is_null() ? Value("") : type);
      const bool walled = c.walled;
      const Value& mat_v = get("mat");
      const Value& mat_auto_v = get("mat_auto");
      const bool mat_auto = !mat_auto_v.is_null() ? truthy(mat_auto_v) : !truthy(mat_v);
      const std::string own_mat = text_of(mat_v);
      std::string mat;
      if (solid) mat = !own_mat.empty() ? own_mat : D::SOLID_MAT;
      else if (walled) mat = !own_mat.empty() ? own_mat : D::YARD_MAT;
      else if (mat_auto) mat = auto_mat ? *auto_mat : *(auto_mat = D::auto_floor_key(style));
      else mat = own_mat;

      Value& rd = room_data.slot(kh, key);
      if (!rd.is_object()) rd = Value::object();
      if (*src != key && room_data.at_or_null(*src).is_object()) {
        Value moved = room_data.take(*src);
        for (auto it = moved.begin(); it != moved.end(); ++it) rd[it.key()] = std::move(*it);
      }
      if (mat_auto && !solid && !walled) {
        rd["mat"] = mat;
        rd["mat_auto"] = !mat.empty();
      }
      // The entry remembers the footprint its room has now (the first face of a
      // key decides), so that the room is found by it after its key changes,
      // however much its outline changed while the key held.
      if (!fp.empty() && fp_kept.insert(kh, key)) rd["fp"] = fp;

      // The rest is read after the writes, in one scan of the entry.
      const Settings settings(*d);
      std::shared_ptr<Room> r = std::move(cands[n].room);
      r->name = text_of(settings[Settings::name]);
      r->room_type = text_of(settings[Settings::type]);
      r->mat = std::move(mat);

      const Value& solid_h = settings[Settings::solid_h];
      const Value& base_h = settings[Settings::base_h];
      const Value& slab = settings[Settings::slab_h];
      const Value& wf_kind = settings[Settings::wf_kind];
      const Value& wf_h = settings[Settings::wf_h];
      const Value& wf_pitch = settings[Settings::wf_pitch];
      r->solid_h = !solid ? 0.0 : solid_h.is_null() ? D::SOLID_H_DEFAULT : float_of(solid_h, "solid_h");
      r->base_h = clamp_base(!base_h.is_null() ? base_h : def_base);
      r->slab_h = D::clamp_slab_h(!slab.is_null() ? slab : proj_slab);
      r->wf_on = truthy(settings[Settings::wf_on]);
      r->wf_kind = truthy(wf_kind) ? D::woodfloor_kind(wf_kind) : sq_kind;
      r->wf_h = wf_h.is_null() ? D::WOODFLOOR_H_DEF : num::py_max(0.0, float_of(wf_h, "wf_h"));
      r->wf_pitch = truthy(wf_pitch) ? num::py_max(0.0, float_of(wf_pitch, "wf_pitch")) : 0.0;
      // A room's options start empty, as no options give.
      if (const Value& opt = settings[Settings::wf_opt]; !opt.is_null()) r->wf_opt = numeric_options(opt);

      const std::string own_ceil = text_of(settings[Settings::ceil]);
      r->ceil = !own_ceil.empty() ? own_ceil : ceil;
      r->ceil_top = c.top ? *c.top : def_wall_h.value();
      // A ceiling deeper than the walls are high leaves no room under it, not a negative height.
      const Value& ceil_h = settings[Settings::ceil_h];
      if (!ceil_h.is_null()) r->ceil_h = float_of(ceil_h, "ceil_h");
      else {
        auto it = drops.find(r->ceil);
        if (it == drops.end()) it = drops.emplace(r->ceil, ceiling_drop(r->ceil)).first;
        r->ceil_h = num::py_max(0.0, r->ceil_top - it->second);
      }
      list.push_back(std::move(r));
    }
  } catch (...) {
    // What was already created, moved or written stays; the cache stays dirty.
    room_data.write_back();
    throw;
  }

  {
    // Left to right, then top to bottom, by the clear outlines.
    struct Place {
      std::shared_ptr<Room> r;
      double x, y;
    };
    std::vector<Place> order;
    order.reserve(list.size());
    for (std::size_t n = 0; n < list.size(); ++n) order.push_back({std::move(list[n]), cands[n].x, cands[n].y});
    std::stable_sort(order.begin(), order.end(), [](const Place& a, const Place& b) {
      if (a.x != b.x) return a.x < b.x;
      return a.y < b.y;
    });
    for (std::size_t i = 0; i < order.size(); ++i) list[i] = std::move(order[i].r);
  }

  // Each room's entry (name, type) for the naming below, read before the map goes back.
  std::vector<std::optional<std::pair<std::string, std::string>>> stored(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    if (const Value* e = room_data.find(list[i]->key))
      stored[i].emplace(text_of(at_or_null(*e, "name")), text_of(at_or_null(*e, "type")));
  room_data.write_back();

  // Cached before the analysis, so that it can ask for the rooms without
  // starting another rebuild.
  fl._rooms = RoomList(list);
  fl._rooms_dirty = false;
  if (!fl._rooms_dropped.empty())
    orvu::parallel::retire(std::make_shared<RoomList>(std::move(fl._rooms_dropped)));
  fl._rooms_dropped.clear();
  fl._rooms_inputs = inputs_now(std::move(fl._rooms_inputs), fl, style, rings);

  std::vector<orvu::zone::RoomUse> uses;
  try {
    uses = orvu::zone::analyze_uses(*this, list);
  } catch (...) {
    uses.clear();
  }

  // The analysis by room key (the first use of a key, as a lookup finds it).
  TextSet zkeys(uses.size());
  std::vector<const orvu::zone::RoomUse*> zvals;
  zvals.reserve(uses.size());
  for (const auto& u : uses)
    if (zkeys.insert(u.key)) zvals.push_back(&u);
  static const orvu::zone::RoomUse kNoZone;
  // Rooms named here by the analysis or by their size alone, not by an entry.
  std::vector<char> named_here(list.size(), 0);
  for (std::size_t i = 0; i < list.size(); ++i) {
    Room* r = list[i].get();
    const int k = zkeys.index_of(r->key);
    const orvu::zone::RoomUse& z = k >= 0 ? *zvals[static_cast<std::size_t>(k)] : kNoZone;
    const auto& se = stored[i];
    const std::string tp = !se ? std::string() : strip_text(se->second);
    const bool solid = D::is_solid_type(Value(tp));
    if (!solid && r->walled) {
      if (r->name.empty()) r->name = D::YARD_TYPE;
      r->room_type = D::YARD_TYPE;
      continue;
    }
    const std::string nm = !se ? std::string() : strip_text(se->first);
    const std::string& z_name = z.name;
    const std::string& z_type = z.type;
    if (!nm.empty()) {
      r->name = nm;
      if (!tp.empty()) r->room_type = tp;
      else if (auto k = _kind_of_name(Value(nm)); !k.empty()) r->room_type = k;
      else if (!z_type.empty()) r->room_type = z_type;
      else r->room_type = G::guess_room_type(r->area, r->polygon);
      continue;
    }
    if (!tp.empty()) {
      r->name = tp;
      r->room_type = tp;
      continue;
    }
    r->name = !z_name.empty() ? z_name : G::guess_room_name(r->area, r->polygon);
    r->room_type = !z_type.empty() ? z_type : G::guess_room_type(r->area, r->polygon);
    named_here[i] = 1;
  }
  // A name given here never repeats one the storey already shows: it takes
  // the first free number after it ("次卧" -> "次卧2").
  // The names only grow in number: the numbers a name found taken stay
  // taken, so the next room of that name looks on from where it stopped.
  std::unordered_set<std::string> shown;
  std::unordered_map<std::string, int> next_free;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!named_here[i]) shown.insert(list[i]->name);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!named_here[i]) continue;
    std::string& nm = list[i]->name;
    if (shown.count(nm)) {
      int& k = next_free.try_emplace(nm, 2).first->second;
      for (; k < 1000; ++k)
        if (std::string c = nm + std::to_string(k); !shown.count(c)) {
          nm = std::move(c);
          ++k;
          break;
        }
    }
    shown.insert(nm);
  }
}

// ---- per-room settings

void Project::set_room_prop(Room& room, const RoomProps& p) {
  if (_store_room_prop(room, p)) {
    invalidate_rooms();
    rooms();
  }
}

void Project::set_room_props(const std::vector<std::pair<Room*, RoomProps>>& batch) {
  bool rebuild = false;
  for (const auto& [room, p] : batch)
    if (room && _store_room_prop(*room, p)) rebuild = true;
  if (rebuild) {
    invalidate_rooms();
    rooms();
  }
}

bool Project::_store_room_prop(Room& room, const RoomProps& p) {
  if (room.key.empty()) return false;
  auto given = [](const std::optional<Value>& v) { return v.has_value() && !v->is_null(); };
  Value& all = room_data();
  if (!all.is_object()) all = Value::object();
  if (!all[room.key].is_object()) all[room.key] = Value::object();
  Value& d = all[room.key];
  _remember_room_fp(d, &room);

  if (given(p.name)) d["name"] = *p.name;
  if (given(p.type)) d["type"] = *p.type;
  // A name or use set here is the user's own from now on (an analysis marks its own after).
  if (given(p.name) || given(p.type)) d.erase("zone_auto");
  if (given(p.solid_h)) {
    const double v = float_of(*p.solid_h, "solid_h");
    d["solid_h"] = num::round_to(v, 1);
    room.solid_h = v;
  }
  if (given(p.base_h)) {
    const double b = clamp_base(*p.base_h);
    d["base_h"] = num::round_to(b, 1);
    room.base_h = b;
  }
  if (given(p.slab_h)) {
    const double s = D::clamp_slab_h(*p.slab_h);
    d["slab_h"] = num::round_to(s, 1);
    room.slab_h = s;
  }
  if (given(p.wf_on)) {
    const bool on = truthy(*p.wf_on);
    d["wf_on"] = on;
    room.wf_on = on;
  }
  if (given(p.wf_kind)) {
    const std::string k = D::woodfloor_kind(*p.wf_kind);
    d["wf_kind"] = k;
    room.wf_kind = k;
  }
  if (given(p.wf_h)) {
    const double v = num::py_max(0.0, float_of(*p.wf_h, "wf_h"));
    d["wf_h"] = num::round_to(v, 1);
    room.wf_h = v;
  }
  if (given(p.wf_pitch)) {
    const double v = num::py_max(0.0, float_of(*p.wf_pitch, "wf_pitch"));
    d["wf_pitch"] = num::round_to(v, 1);
    room.wf_pitch = v;
  }
  if (given(p.wf_opt)) {
    std::vector<std::pair<std::string, Value>> src;
    const Value& in = *p.wf_opt;
    if (in.is_object()) {
      for (auto it = in.begin(); it != in.end(); ++it) src.emplace_back(it.key(), *it);
    } else if (in.is_array()) {
      for (const auto& pr : in) {
        if (!pr.is_array() || pr.size() != 2) throw ValueError("木地板选项应为名称与数值的对");
        src.emplace_back(text_of(pr[0]), pr[1]);
      }
    } else {
      throw ValueError("木地板选项应为名称与数值的对");
    }
    Value o = (!src.empty() && room.wf_opt.is_object()) ? room.wf_opt : Value::object();
    for (const auto& [k, v] : src)
      if (auto f = num::to_float(v)) o[k] = num::round_to(*f, 1);
    d["wf_opt"] = o;
    room.wf_opt = o;
  }
  if (given(p.mat)) {
    d["mat"] = *p.mat;
    d["mat_auto"] = false;
  }
  if (given(p.ceil)) {
    const std::string c = truthy(*p.ceil) ? text_of(*p.ceil) : std::string();
    d["ceil"] = c;
    d.erase("ceil_h");
    room.ceil = c;
    room.ceil_h = num::py_max(0.0, room.ceil_top - ceiling_drop(c));
  }
  if (given(p.ceil_h)) {
    const double v = float_of(*p.ceil_h, "ceil_h");
    d["ceil_h"] = num::round_to(v, 1);
    room.ceil_h = v;
  }
  return !given(p.ceil) && !given(p.ceil_h);
}

void Project::set_ceiling_all(const std::optional<std::string>& key) {
  ceil = key.value_or(std::string());
  for (auto& f : _floors) {
    if (f->room_data.is_object())
      for (auto& [k, e] : f->room_data.items())
        if (e.is_object()) {
          e.erase("ceil");
          e.erase("ceil_h");
        }
    f->_rooms_dirty = true;
    f->_rooms = RoomList();
  }
  rooms();
}

void Project::set_base_h_all(const Value& v) {
  def_base_h = clamp_base(v);
  for (auto& f : _floors) {
    if (f->room_data.is_object())
      for (auto& [k, e] : f->room_data.items())
        if (e.is_object()) e.erase("base_h");
    f->_rooms_dirty = true;
    f->_rooms = RoomList();
  }
  rooms();
}

double Project::slab_h_for(const Room* room) {
  const double t = room ? room->slab_h : 0.0;
  if (t > 1.0) return D::clamp_slab_h(Value(t));
  return D::clamp_slab_h(Value(slab_h));
}

// ---- clean-up

int Project::normalize_room_data() {
  CurGuard guard(*this);
  // A storey whose rooms cannot be rebuilt has nothing to normalise against:
  // its room data stays as it is.
  std::vector<std::optional<RoomList>> per_floor;
  const int n = static_cast<int>(_floors.size());
  for (int i = 0; i < n; ++i) {
    cur = i;
    // Rooms found from exactly what the storey holds now are reused; finding
    // them again would give the same rooms and entries.
    const Floor& fl = *_floors[static_cast<std::size_t>(i)];
    if (fl._rooms_dirty || !_rooms_inputs_hold()) invalidate_rooms();
    try {
      per_floor.emplace_back(rooms());
    } catch (...) {
      per_floor.emplace_back(std::nullopt);
    }
  }
  int total = 0;
  for (int i = 0; i < n && i < static_cast<int>(per_floor.size()); ++i)
    if (per_floor[static_cast<std::size_t>(i)])
      total += _normalize_floor_room_data(*_floors[static_cast<std::size_t>(i)], *per_floor[static_cast<std::size_t>(i)]);
  return total;
}

int Project::_normalize_floor_room_data(Floor& fl, const Rooms& rooms) {
  Entries rd(fl.room_data);
  std::unordered_set<std::string> live_keys;
  for (const auto& r : rooms) live_keys.insert(r->key);

  std::vector<std::pair<std::string, Value>> fresh;
  std::unordered_set<std::string> placed;
  std::unordered_set<std::string> used;
  try {
    const Footprints fps(rd);
    // The entry each room keeps: its own, else the one its footprint records
    // exactly, else the nearest. An entry under a live room's own key, or one
    // already handed to a room, never goes to another room as well.
    std::vector<std::string> src(rooms.size());
    std::vector<std::pair<std::size_t, std::string>> loose;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
      const Room& r = *rooms[i];
      if (rd.at_or_null(r.key).is_object()) {
        used.insert(src[i] = r.key);
        continue;
      }
      const std::string fp = room_fp(r.interior, r.area, r.polygon);
      const std::string* k = fps.exact(fp);
      if (k && !live_keys.count(*k) && !used.count(*k) && rd.at_or_null(*k).is_object())
        used.insert(src[i] = *k);
      else if (!fp.empty())
        loose.emplace_back(i, fp);
    }
    const auto near = fps.nearest(loose, [&](const std::string& k) {
      return !live_keys.count(k) && !used.count(k) && rd.at_or_null(k).is_object();
    });
    for (const auto& [i, k] : near) used.insert(src[i] = k);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
      const std::string& key = rooms[i]->key;
      if (placed.insert(key).second) fresh.emplace_back(key, src[i].empty() ? Value::object() : rd.at_or_null(src[i]));
    }
  } catch (...) {
    rd.write_back();  // the storey keeps its entries as they were
    throw;
  }
  // An entry that no room took goes only with its room's walls: while every
  // wall (or ring-beam segment) its key names is still on the storey, the room
  // may merely be unseen for now (walls moved apart, geometry room finding
  // cannot use), and its user's settings stay for when it closes again.
  std::unordered_set<std::string> present;
  for (const auto& w : fl.walls) present.insert(w->uid);
  for (const auto& f : fl.furnitures) present.insert(f->uid);
  const auto parts_present = [&](const std::string& key) {
    const auto parts = key_parts(key);
    return !parts.empty() && std::all_of(parts.begin(), parts.end(), [&](const auto& u) { return present.count(u); });
  };
  int dropped = 0;
  rd.each([&](const std::string& k, const Value& v) {
    if (used.count(k) || placed.count(k)) return;
    if (v.is_object() && !v.empty() && parts_present(k)) fresh.emplace_back(k, v);
    else ++dropped;
  });
  fl.room_data = object_of(std::move(fresh));
  return dropped;
}

void Project::clear_orphan_room_data() {
  std::unordered_set<std::string> keys;
  for (const auto& r : _rooms()) keys.insert(r->key);
  Value& rd = room_data();
  Value kept = Value::object();
  if (rd.is_object())
    for (auto it = rd.begin(); it != rd.end(); ++it)
      if (keys.count(it.key())) kept[it.key()] = *it;
  rd = std::move(kept);
}

}  // namespace orvu::models
