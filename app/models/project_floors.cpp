// The storeys of a project: the current storey, storey queries and the storey
// operations (add, copy, delete, move, rename), with the uid renewal of a copy.

#include "models/project.h"

#include "base/num.h"
#include "models/room.h"

#include <algorithm>
#include <unordered_map>

namespace orvu::models {

namespace {
// Keeps the ordered list of storeys and the index cur of the one being worked on. Indexes passed
// in are mostly clamped into the list by this helper, which gives 0 for an empty list, so callers
// must make sure a storey exists before they use the result. Operations that reorder the list call
// _reseq_floors afterwards, because a storey's level, and through it the default name, follows its
// position. Copying a storey runs through _reuid_floor, which renews the uids and then rewrites
// the links, groups and room keys that name them.
int clamp_index(long long i, size_t count) {
  if (count == 0) return 0;
  return static_cast<int>(std::max<long long>(0, std::min<long long>(i, static_cast<long long>(count) - 1)));
}
}  // namespace

// Creates a first storey when the list is empty and writes the clamped index back to cur, so a
// stale cur is repaired on access. The const overload does neither.
Floor& Project::floor() {
  if (_floors.empty()) {
    _floors.push_back(std::make_shared<Floor>("一层", 1));
    cur = 0;
  }
  cur = clamp_index(cur, _floors.size());
  return *_floors[static_cast<size_t>(cur)];
}

Floor& Project::floor_at(std::optional<int> i) {
  if (_floors.empty()) _floors.push_back(std::make_shared<Floor>("一层", 1));
  if (!i) return floor();
  return *_floors[static_cast<size_t>(clamp_index(*i, _floors.size()))];
}

const Floor& Project::floor() const { return floor_at(cur); }

const Floor& Project::floor_at(std::optional<int> i) const {
  if (_floors.empty()) {
    // A const project cannot add a storey, so callers share this one blank storey, which is not
    // part of the list.
    static const Floor kEmpty("一层", 1);
    return kEmpty;
  }
  return *_floors[static_cast<size_t>(clamp_index(i ? *i : cur, _floors.size()))];
}

// A storey height of 0 means "use the project's default wall height"; set_floor_prop stores 0 for
// input it cannot read.
double Project::floor_h(std::optional<int> i) {
  double v = floor_at(i).h;
  if (v > 0.0) return v;
  return def_wall_h.value();
}

// Sums the heights of the storeys below i. With heights 3000, 0 and 2800 and a default of 2900,
// index 2 gives 5900. An index equal to the storey count is allowed and gives the top of the
// building, here 8700.
double Project::floor_z(std::optional<int> i) {
  long long n = i ? *i : cur;
  long long k = std::max<long long>(0, std::min<long long>(n, static_cast<long long>(_floors.size())));
  double z = 0.0;
  for (long long j = 0; j < k; ++j) z += floor_h(static_cast<int>(j));
  return z;
}

std::string Project::floor_name(std::optional<int> i) {
  Floor& f = floor_at(i);
  std::string s = strip_text(f.name);
  // A blank name is derived from the level, so an unnamed storey changes its shown name when it is
  // moved.
  return s.empty() ? cn_floor_name(static_cast<long long>(f.level)) : s;
}

std::vector<std::string> Project::floor_names() {
  std::vector<std::string> out;
  for (int i = 0; i < floor_count(); ++i) out.push_back(floor_name(i));
  return out;
}

std::string Project::floor_title(std::optional<int> i) { return floor_name(i) + "平面图"; }

int Project::set_cur(int i) {
  int before = cur;
  cur = clamp_index(i, _floors.size());
  // Rooms are marked for renewal just when the index really changes.
  if (cur != before) floor()._rooms_dirty = true;
  return cur;
}

// Inserts after the current storey unless `at` is given; `at` is clamped, and the storey count
// itself appends. The new storey becomes the current one.
int Project::add_floor(bool copy_current, std::optional<int> at, std::optional<std::string> name) {
  std::shared_ptr<Floor> nf;
  if (copy_current) {
    nf = floor().clone();
    nf->name.clear();
    // Must come before the insertion: the copy may still carry the uids of its source, and two
    // storeys would then name their records alike.
    _reuid_floor(*nf);
  } else {
    nf = std::make_shared<Floor>("", 0);
  }
  nf->level = 0;
  const long long count = static_cast<long long>(_floors.size());
  long long pos = at ? *at : static_cast<long long>(cur) + 1;
  pos = std::max<long long>(0, std::min<long long>(pos, count));
  _floors.insert(_floors.begin() + pos, nf);
  _reseq_floors();
  if (name && !name->empty()) nf->name = *name;
  cur = static_cast<int>(pos);
  return cur;
}

bool Project::del_floor(std::optional<int> i) {
  // The last remaining storey cannot be deleted.
  if (_floors.size() <= 1) return false;
  int idx = clamp_index(i ? *i : cur, _floors.size());
  _floors.erase(_floors.begin() + idx);
  _reseq_floors();
  // The storey that slid into the gap becomes current, or the new top one. Deleting index 2 of
  // three storeys leaves cur at 1.
  cur = clamp_index(idx, _floors.size());
  return true;
}

bool Project::move_floor(int i, int d) {
  const long long count = static_cast<long long>(_floors.size());
  long long a = clamp_index(i, _floors.size());
  long long j = a + d;
  if (j < 0 || j >= count || d == 0) return false;
  // The two storeys trade places and those between stay put: A, B, C with i = 0 and d = 2 becomes
  // C, B, A.
  std::swap(_floors[static_cast<size_t>(a)], _floors[static_cast<size_t>(j)]);
  _reseq_floors();
  cur = static_cast<int>(j);
  return true;
}

Floor& Project::set_floor_prop(std::optional<int> i, std::optional<std::string> name, std::optional<Value> h,
                               std::optional<bool> visible) {
  Floor& f = floor_at(i);
  if (name) f.name = strip_text(*name);
  if (h) {
    auto v = num::to_float(*h);
    // Negative or unreadable heights become 0, which floor_h reads as the default.
    f.h = v ? num::py_max(0.0, *v) : 0.0;
  }
  if (visible) f.visible = *visible;
  return f;
}

// Levels count from 1 upward in list order.
void Project::_reseq_floors() {
  for (size_t i = 0; i < _floors.size(); ++i) _floors[i]->level = static_cast<int>(i + 1);
}

namespace {

using UidMap = std::unordered_map<std::string, std::string>;

// Rewrites a text value that names a renewed record; false when it does not.
bool remap(Value& v, const UidMap& walls, const UidMap& items) {
  if (!v.is_string()) return false;
  // s refers to the text inside v, so it must not be read once v has been assigned.
  const auto& s = v.get_ref<const std::string&>();
  if (auto it = walls.find(s); it != walls.end()) {
    v = it->second;
    return true;
  }
  if (auto it = items.find(s); it != items.end()) {
    v = it->second;
    return true;
  }
  return false;
}

// The item's links to its supports (wall host, span ends, legacy wall ends, gate wall)
// follow the renewed uids; the attrs dictionary is replaced, never changed in place.
void remap_attrs(FurnitureItem& f, const UidMap& walls, const UidMap& items) {
  if (!f.attrs.is_object()) return;
  Value at = f.attrs;
  bool changed = false;
  if (auto it = at.find("host"); it != at.end() && it->is_object()) {
    if (auto w = it->find("wall"); w != it->end()) changed |= remap(*w, walls, items);
  }
  if (auto it = at.find("span"); it != at.end() && it->is_object()) {
    for (const char* k : {"u1", "u2", "w1", "w2"})
      if (auto u = it->find(k); u != it->end()) changed |= remap(*u, walls, items);
  }
  // A gate names the wall it stands in; it must follow the copy too.
  if (auto it = at.find("gate_wall"); it != at.end()) changed |= remap(*it, walls, items);
  if (changed) f.attrs = std::move(at);
}

}  // namespace

// The order of steps matters: both uid maps must be complete before groups, attributes and room
// keys are translated through them.
void Project::_reuid_floor(Floor& f) {
  UidMap mp;
  for (const auto& w : f.walls) {
    std::string old = w->uid;
    w->uid = new_uid("w");
    // Empty uids stay out of the map; otherwise an empty link would be taken for a reference to
    // this wall.
    if (!old.empty()) mp[old] = w->uid;
    for (const auto& op : w->openings) op->uid = new_uid("o");
  }
  UidMap fu_map;
  for (const auto& it : f.furnitures) {
    std::string old = it->uid;
    it->uid = new_uid("f");
    if (!old.empty()) fu_map[old] = it->uid;
  }
  // A separate pass, since an item's group may name an item further down the list. A group that
  // matches no old item uid is kept.
  for (const auto& it : f.furnitures) {
    if (it->group.empty()) continue;
    if (auto g = fu_map.find(it->group); g != fu_map.end()) it->group = g->second;
  }
  for (const auto& it : f.furnitures) remap_attrs(*it, mp, fu_map);
  for (const auto& p : f.free_parts) p->uid = new_uid("p");
  for (const auto& t : f.texts) t->uid = new_uid("t");
  for (const auto& d : f.dims) d->uid = new_uid("d");

  // Room keys are sorted uids of the bounding walls (or ring beams) joined by
  // ","; a renewed key is sorted again so that room detection finds it.
  Value nd = Value::object();
  for (auto it = f.room_data.begin(); it != f.room_data.end(); ++it) {
    const std::string& k = it.key();
    std::vector<std::string> parts;
    bool renewed = false;
    size_t start = 0;
    while (start <= k.size()) {
      size_t end = k.find(',', start);
      if (end == std::string::npos) end = k.size();
      std::string part = k.substr(start, end - start);
      if (!part.empty()) {
        if (auto m = mp.find(part); m != mp.end()) {
          part = m->second;
          renewed = true;
        } else if (auto m2 = fu_map.find(part); m2 != fu_map.end()) {
          part = m2->second;
          renewed = true;
        }
        parts.push_back(std::move(part));
      }
      start = end + 1;
    }
    // With a renewed to z and b to y, the key "a,b" turns into "z,y" and is sorted to "y,z".
    if (renewed) std::sort(parts.begin(), parts.end());
    std::string nk;
    for (const auto& p : parts) nk += (nk.empty() ? "" : ",") + p;
    // A key with no parts at all, such as an empty one, is carried over as it was.
    nd[nk.empty() ? k : nk] = *it;
  }
  f.room_data = std::move(nd);
  f._rooms.clear();
  f._rooms_dirty = true;
}

// The returned vector is separate from the project's list but shares the storeys, so changes made
// through it reach the project.
std::vector<std::pair<int, std::shared_ptr<Floor>>> Project::iter_floors() const {
  std::vector<std::pair<int, std::shared_ptr<Floor>>> out;
  for (size_t i = 0; i < _floors.size(); ++i) out.emplace_back(static_cast<int>(i), _floors[i]);
  return out;
}

std::vector<std::shared_ptr<FurnitureItem>> Project::iter_furnitures() const {
  std::vector<std::shared_ptr<FurnitureItem>> out;
  for (const auto& fl : _floors) out.insert(out.end(), fl->furnitures.begin(), fl->furnitures.end());
  return out;
}

}  // namespace orvu::models
