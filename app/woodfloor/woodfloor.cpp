#include "woodfloor/woodfloor.h"

#include "base/errors.h"
#include "base/num.h"
#include "data/tables_structure.h"
#include "data/timber.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"

#include <algorithm>
#include <unordered_set>

namespace D = orvu::data;
namespace G = orvu::geom;
namespace M = orvu::models;

namespace orvu::woodfloor {

namespace {

std::string kind_of(const M::Room& room, const std::optional<Value>& kind) {
  return D::woodfloor_kind(kind ? *kind : Value(room.wf_kind));
}

double default_pitch(const std::string& kind) { return D::woodfloor_joist(kind).spacing; }

const Value& option(const M::Room& room, const char* key) {
  return room.wf_opt.is_object() ? get(room.wf_opt, key) : get(Value(), key);
}

// The room key an item carries, when it carries one as text.
const std::string* tag_of(const M::FurnitureItem& f) {
  const Value& wf = get(f.attrs, "wf");
  return wf.is_string() ? &wf.get_ref<const std::string&>() : nullptr;
}

bool is_member(const M::FurnitureItem& f, const std::string& key) {
  const std::string* tag = tag_of(f);
  return tag && *tag == key && D::is_woodfloor(f.key);
}

// A timber-floor item whose room is gone from the storey and whose centre
// lies in `room`.
bool is_stray_of(const M::FurnitureItem& f, const M::Room& room, const std::unordered_set<std::string>& live) {
  const std::string* tag = tag_of(f);
  if (!tag || *tag == room.key || live.contains(*tag) || !D::is_woodfloor(f.key)) return false;
  return G::point_in_poly(G::Point{f.cx.value(), f.cy.value()}, room.polygon);
}

std::unordered_set<std::string> live_keys(M::Project& project) {
  std::unordered_set<std::string> keys;
  for (const auto& r : project.rooms()) keys.insert(r->key);
  return keys;
}

M::Num num_of(const Value& v) { return v.is_number() ? M::Num::from_value(v) : M::Num(0.0); }

std::optional<M::Num> size_of(const Value& v) {
  return v.is_number() ? std::optional(M::Num::from_value(num::round_value(v, 1))) : std::nullopt;
}

M::FurnitureItem member(const Value& rec, const std::string& key, const std::string& room_key, const char* role,
                        const UidFn& uid) {
  M::FurnitureItem f;
  f.key = key;
  f.cx = num_of(get(rec, "cx"));
  f.cy = num_of(get(rec, "cy"));
  f.rot = num_of(get(rec, "rot"));
  f.uid = uid("f");
  f.w = size_of(get(rec, "w"));
  f.d = size_of(get(rec, "d"));
  f.h = size_of(get(rec, "h"));
  const Value& z = get(rec, "z");
  if (truthy(z) && z.is_number()) f.z = M::Num::from_value(z);
  f.attrs = Value::object();
  f.attrs["wf"] = room_key;
  f.attrs["role"] = role;
  return f;
}

}  // namespace

double _num(const Value& v, double dflt, double lo, double hi) {
  std::optional<double> x;
  if (v.is_number()) x = v.get<double>();
  else if (v.is_string()) x = num::parse_float(v.get_ref<const std::string&>());
  if (!x || !(*x > 0)) return dflt;
  return num::py_max(lo, num::py_min(hi, *x));
}

std::pair<double, double> section_of(const M::Room& room, const std::optional<Value>& kind) {
  if (kind_of(room, kind) == "log") {
    const double d = _num(option(room, "log_d"), D::JOIST_LOG_D, 80, 400);
    return {d, d};
  }
  const double b = _num(option(room, "sq_b"), D::JOIST_SQ_B, 30, 300);
  const double h = _num(option(room, "sq_h"), D::JOIST_SQ_H, 60, 400);
  return {h, b};
}

double pitch_of(const M::Room& room, const std::optional<Value>& kind) {
  const double v = room.wf_pitch;
  if (v > 50) return num::py_min(v, D::JOIST_SPACING_MAX);
  return default_pitch(kind_of(room, kind));
}

std::tuple<double, double, double> deck_of(const M::Room& room) {
  return {_num(option(room, "deck_t"), D::WOODFLOOR_DECK_T, 12, 40),
          _num(option(room, "deck_w"), D::WOODFLOOR_DECK_W, 600, 2440),
          _num(option(room, "deck_l"), D::WOODFLOOR_DECK_L, 1200, 3600)};
}

std::optional<Value> plan_room(const M::Room& /*room*/) { return std::nullopt; }

Value quantity(const std::optional<Value>& /*plan*/) { return Value::object(); }

std::optional<Value> build_room(M::Project& project, const M::Room& room, const UidFn& uid_fn) {
  const std::optional<Value> plan = plan_room(room);
  if (!plan) return std::nullopt;
  return build_from_plan(project, room, *plan, uid_fn);
}

Value build_from_plan(M::Project& project, const M::Room& room, const Value& plan, const UidFn& uid_fn) {
  adopt_strays(project, room);
  remove_room_items(project, room);
  const UidFn uid = uid_fn ? uid_fn : UidFn([&project](const std::string& tag) { return project.new_uid(tag); });
  const std::string joist_key = D::text_is(get(plan, "typ"), "log") ? "wf_log" : "wf_sq";
  auto& items = project.furnitures();
  const Value& joists = get(plan, "joists");
  const Value& decks = get(plan, "decks");
  std::size_t nj = 0, nd = 0;
  if (joists.is_array())
    for (const Value& j : joists) {
      items.push_back(std::make_shared<M::FurnitureItem>(member(j, joist_key, room.key, "joist", uid)));
      ++nj;
    }
  if (decks.is_array())
    for (const Value& d : decks) {
      M::FurnitureItem f = member(d, "wf_deck", room.key, "deck", uid);
      f.attrs["cut"] = get(d, "cut");
      items.push_back(std::make_shared<M::FurnitureItem>(std::move(f)));
      ++nd;
    }
  return Value::object({{"joists", nj},
                        {"decks", nd},
                        {"kind", get(plan, "kind")},
                        {"pitch", get(plan, "pitch")},
                        {"joist_len", get(plan, "joist_len")},
                        {"z", get(plan, "z")}});
}

int remove_room_items(M::Project& project, const M::Room& room) {
  adopt_strays(project, room);
  auto& items = project.furnitures();
  std::vector<std::shared_ptr<M::FurnitureItem>> keep;
  keep.reserve(items.size());
  int n = 0;
  for (const auto& f : items) {
    if (f && is_member(*f, room.key)) ++n;
    else keep.push_back(f);
  }
  if (n > 0) items.swap(keep);
  return n;
}

int built_count(M::Project& project, const M::Room& room) {
  const auto live = live_keys(project);
  return int(std::count_if(project.furnitures().begin(), project.furnitures().end(), [&](const auto& f) {
    return f && (is_member(*f, room.key) || is_stray_of(*f, room, live));
  }));
}

int adopt_strays(M::Project& project, const M::Room& room) {
  const auto live = live_keys(project);
  int n = 0;
  for (const auto& f : project.furnitures())
    if (f && is_stray_of(*f, room, live)) {
      f->attrs["wf"] = room.key;
      ++n;
    }
  return n;
}

std::string report(M::Project& /*project*/) { throw ValueError("木楼用料统计尚未就绪"); }

}  // namespace orvu::woodfloor
