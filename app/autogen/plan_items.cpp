/*
 * Turns the lists of a plan's room entry into items of the storey, and later finds or removes
 * those items again. Each list runs through one base builder, which checks position and rotation
 * and sets the `auto` mark; removal relies on that mark to tell fit-out items from others. Whether
 * an item belongs to a room is decided by its centre against the room's interior outline. A
 * separate pair of functions records room names and types and writes them back, so the snapshot
 * must be taken before a new detection.
 */
#include "autogen/plan_items.h"

#include "autogen/furniture_kind.h"

#include "base/errors.h"
#include "base/num.h"
#include "base/text_form.h"
#include "data/furniture.h"
#include "data/lamps.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"

#include <cmath>
#include <map>
#include <set>

namespace D = orvu::data;
namespace M = orvu::models;

namespace orvu::autogen {

namespace {

bool finite_number(const Value& v) { return v.is_number() && std::isfinite(v.get<double>()); }

M::Num number(const Value& entry, const char* key) {
  const Value& v = get(entry, key);
  if (!finite_number(v)) throw ValueError(std::string("装修方案里的位置不是数字：") + key);
  return M::Num::from_value(v);
}

// An untruthy value becomes none before the number test, so it counts as not given and does not
// throw; anything else must be a finite number.
std::optional<M::Num> nonzero(const Value& v) {
  if (!truthy(v)) return std::nullopt;
  if (!finite_number(v)) throw ValueError("装修方案里的尺寸不是数字");
  return M::Num::from_value(v);
}

// A height that stays when it is 0; none when absent.
std::optional<M::Num> height_or_none(const Value& v) {
  // Tests for null alone, so a height of 0 is kept as a real height, where nonzero() would drop
  // it.
  if (v.is_null()) return std::nullopt;
  if (!finite_number(v)) throw ValueError("装修方案里的尺寸不是数字");
  return M::Num::from_value(v);
}

// An item at the entry's key, centre and rotation (whole degrees 0..359).
std::shared_ptr<M::FurnitureItem> base_item(M::Project& project, const Value& e) {
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = text_or_empty(get(e, "key"));
  if (f->key.empty()) throw ValueError("装修方案里的物品没有型号");
  f->cx = number(e, "cx");
  f->cy = number(e, "cy");
  const Value& rot = get(e, "rot");
  const std::optional<double> r = rot.is_null() ? 0.0 : num::to_float(rot);
  if (!r || !std::isfinite(*r)) throw ValueError("装修方案里的角度不是数字");
  // Cuts the fraction towards zero, then wraps into 0..359: -90.5 becomes -90 and then 270, 725.9
  // becomes 725 and then 5.
  f->rot = static_cast<std::int64_t>(num::fmod_floor(std::trunc(*r), 360.0));
  f->uid = project.new_uid("f");
  f->attrs = Value{{"auto", 1}};
  return f;
}

// A room whose footprint key cannot be computed gives "" instead of an error;
// restore_room_identities leaves such empty keys out of its matching.
std::string fp_of(const M::Room& r) {
  try {
    return M::Project::room_fp(r.interior, r.area, r.polygon);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

const Value& list_of(const Value& rec, const char* key) {
  // Static because the function returns a reference, which must outlive the call; a list found in
  // rec lives only as long as rec does.
  static const Value empty = Value::array();
  const Value& v = get(rec, key);
  return v.is_array() ? v : empty;
}

bool is_auto_item(const M::FurnitureItem& item) { return truthy(get(item.attrs, "auto")); }

void _place_room_items(M::Project& project, const Value& rp) {
  const std::string room_key = text_or_empty(get(rp, "key"));
  // Built apart and appended together, so a bad entry leaves the storey as it was.
  std::vector<std::shared_ptr<M::FurnitureItem>> items;
  for (const Value& e : list_of(rp, "furniture")) {
    auto f = base_item(project, e);
    f->w = nonzero(get(e, "w"));
    f->d = nonzero(get(e, "d"));
    f->h = nonzero(get(e, "h"));
    f->z = nonzero(get(e, "z"));
    f->fit = text_or_empty(get(e, "fit"));
    const std::string grp = text_or_empty(get(e, "grp"));
    // The room key in front keeps equal labels of two rooms apart: label "a" in rooms r1 and r2
    // gives "r1|a" and "r2|a".
    if (!grp.empty()) f->group = room_key + "|" + grp;
    items.push_back(std::move(f));
  }
  for (const Value& e : list_of(rp, "lamps")) {
    // Unknown lamps are skipped before base_item runs, so a bad position in such an entry does not
    // throw.
    if (!D::lamp(text_or_empty(get(e, "key")))) continue;
    auto f = base_item(project, e);
    f->z = height_or_none(get(e, "z"));
    f->mount = text_or_empty(get(e, "mount"));
    const Value& on = get(e, "on");
    // A lamp without an "on" entry is lit; an entry that is there but untruthy switches it off,
    // hence the separate test for the key.
    f->on = e.is_object() && e.contains("on") ? truthy(on) : true;
    items.push_back(std::move(f));
  }
  for (const Value& e : list_of(rp, "elec")) {
    if (!D::pickable(text_or_empty(get(e, "key")))) continue;
    auto f = base_item(project, e);
    if (const auto z = height_or_none(get(e, "z"))) f->z = M::Num(z->value());
    items.push_back(std::move(f));
  }
  auto& all = project.furnitures();
  all.insert(all.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

std::vector<std::shared_ptr<M::FurnitureItem>> _items_in_rooms(M::Project& project, const RoomKeys& keys,
                                                               bool auto_only) {
  std::vector<geom::Ring> outlines;
  for (const auto& r : project.rooms())
    if (keys.contains(r->key)) outlines.push_back(r->interior);
  if (outlines.empty()) return {};
  std::vector<std::shared_ptr<M::FurnitureItem>> out;
  for (const auto& f : project.furnitures()) {
    if (auto_only && !is_auto_item(*f)) continue;
    const geom::Point c{double(f->cx), double(f->cy)};
    for (const geom::Ring& o : outlines)
      if (geom::point_in_poly(c, o)) {
        out.push_back(f);
        break;
      }
  }
  return out;
}

int drop_auto_furniture(M::Project& project, const std::optional<RoomKeys>& keys, bool include_unmarked) {
  std::vector<std::shared_ptr<M::FurnitureItem>> gone;
  // An empty key set widens to the whole storey, while a set that names no current room removes
  // nothing.
  if (keys && !keys->empty()) {
    gone = _items_in_rooms(project, *keys, !include_unmarked);
  } else {
    for (const auto& f : project.furnitures())
      if (include_unmarked || is_auto_item(*f)) gone.push_back(f);
  }
  // Stairs, holes and structural members are building parts, never fit-out items.
  std::erase_if(gone, [](const auto& f) { return !is_removable_furniture(*f); });
  if (gone.empty()) return 0;
  // Items are matched by address; gone still owns them, so the addresses stay valid while the list
  // is filtered.
  const std::set<const M::FurnitureItem*> dead = [&] {
    std::set<const M::FurnitureItem*> s;
    for (const auto& f : gone) s.insert(f.get());
    return s;
  }();
  std::vector<std::shared_ptr<M::FurnitureItem>> kept;
  for (const auto& f : project.furnitures())
    if (!dead.contains(f.get())) kept.push_back(f);
  const int removed = static_cast<int>(project.furnitures().size() - kept.size());
  project.furnitures() = std::move(kept);
  return removed;
}

std::shared_ptr<M::Room> _room_of_key(M::Project& project, std::string_view key) {
  std::shared_ptr<M::Room> out;
  for (const auto& r : project.rooms())
    if (r->key == key) out = r;
  return out;
}

std::vector<RoomIdentity> room_identities(M::Project& project) {
  try {
    std::vector<RoomIdentity> out;
    for (const auto& r : project.rooms()) out.push_back({r->key, fp_of(*r), r->name, r->room_type});
    return out;
  } catch (const std::exception&) {
    // A failure drops the whole snapshot, which restore_room_identities then treats as nothing to
    // do.
    return {};
  }
}

int restore_room_identities(M::Project& project, const std::vector<RoomIdentity>& snap) {
  if (snap.empty()) return 0;
  // Rooms are held by key: writing a room's choices may detect the rooms anew.
  std::set<std::string, std::less<>> keys;
  std::map<std::string, std::string, std::less<>> by_fp;
  for (const auto& r : project.rooms()) {
    keys.insert(r->key);
    const std::string fp = fp_of(*r);
    // Of rooms with equal footprint keys the first stays, as emplace does not overwrite.
    if (!fp.empty()) by_fp.emplace(fp, r->key);
  }
  int fixed = 0;
  for (const RoomIdentity& e : snap) {
    std::optional<std::string> key;
    // The recorded key wins; the footprint key is tried only when that key is gone. A room
    // recorded as r1 that is now r5 with the same footprint key gets its name and type back.
    if (keys.contains(e.key)) key = e.key;
    else if (!e.fp.empty())
      if (auto f = by_fp.find(e.fp); f != by_fp.end()) key = f->second;
    const std::shared_ptr<M::Room> target = key ? _room_of_key(project, *key) : nullptr;
    if (!target || (target->name == e.name && target->room_type == e.type)) continue;
    project.set_room_prop(*target, {.name = Value(e.name), .type = Value(e.type)});
    target->name = e.name;
    target->room_type = e.type;
    ++fixed;
  }
  return fixed;
}

}  // namespace orvu::autogen
