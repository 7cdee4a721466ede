/*
 * Works out a fit-out for the indoor rooms of a project, describes it as text and writes it into
 * the project. plan_for only reads the project and returns one plan record that holds the rooms,
 * doors and windows; plan_stats counts its contents and plan_summary prints it using those counts.
 * apply_plan and relayout_room both run check_plan before their first change, then clear old
 * pieces, set the room properties and place the new items. Both take a snapshot of the room
 * identities at the start and restore it after the final room rebuild, and that order must hold.
 */
#include "autogen/whole_house.h"

#include "autogen/door_window_parts.h"
#include "autogen/elec_layout.h"
#include "autogen/feature_walls.h"
#include "autogen/kinds.h"
#include "autogen/lamp_layout.h"
#include "autogen/lamps_elec.h"
#include "autogen/limits.h"
#include "autogen/layout.h"
#include "autogen/pick_list.h"
#include "autogen/placement_services.h"
#include "autogen/ref_points.h"
#include "autogen/routes.h"
#include "autogen/specs.h"
#include "autogen/furniture_kind.h"
#include "autogen/groups.h"
#include "autogen/plan_items.h"
#include "autogen/rule_base.h"
#include "base/errors.h"
#include "base/num.h"
#include "base/text_form.h"
#include "data/ceilings.h"
#include "data/floors.h"
#include "data/furniture.h"
#include "data/lamps.h"
#include "data/model_library.h"
#include "data/openings.h"
#include "data/styles.h"
#include "data/tables_floor.h"
#include "data/tables_parts.h"
#include "data/wall_finishes.h"
#include "models/project.h"
#include "models/room.h"
#include "data/rooms_kinds.h"
#include "geom/inset.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace D = orvu::data;

namespace orvu::autogen {

namespace {

// Stands in for the room top when ceiling units are hung and room_top gives nothing above zero.
constexpr double ROOM_H_FALLBACK = 2700.0;
const std::set<std::string, std::less<>> _APPLIANCE_CATS = {"电器", "厨房"};
// Categories that survive skip_furniture. Everything else is removed, including a key the library
// doesn't know, because cat_of returns an empty category for it.
const std::set<std::string, std::less<>> _FURN_KEEP_CATS = {"电视墙", "造型", "开关插座"};

// A key that is not a string gives false instead of an error, so values from outside picks can be
// passed in unchecked.
bool has_key(const Value& table, const Value& k) { return k.is_string() && table.is_object() && table.contains(k.get<std::string>()); }

template <class Seq>
bool in_seq(const Seq& seq, std::string_view k) {
  return std::find(seq.begin(), seq.end(), k) != seq.end();
}

// An unset value and an exact zero both become null, so a reader of the plan can't tell a z of 0
// from no z. The zero test comes before the rounding.
Value round1_or_none(const std::optional<double>& v) {
  if (!v || *v == 0.0) return Value();
  return num::round_to(*v, 1);
}

std::string cat_of(const std::string& key) {
  const D::RecordPtr r = D::furniture(key);
  return r ? text_or_empty(get(*r, "cat")) : std::string();
}

// Turns a placed rectangle into the record stored in the plan. The mode is looked up by model key,
// so all pieces of one model in a room share the same mode.
Value furniture_entry(const Rect& r, const std::map<std::string, std::string>& modes) {
  Value e = Value::object();
  e["key"] = r.key;
  e["cx"] = num::round_to(r.cx, 1);
  e["cy"] = num::round_to(r.cy, 1);
  // The remainder keeps the sign of the dividend, so negative angles need the extra turn: -90.7 is
  // cut to -90 and stored as 270, while 450 is stored as 90.
  long long rot = static_cast<long long>(std::trunc(r.rot)) % 360;
  if (rot < 0) rot += 360;
  e["rot"] = rot;
  const auto m = modes.find(r.key);
  e["mode"] = m == modes.end() ? std::string() : m->second;
  e["grp"] = r.grp;
  e["w"] = round1_or_none(r.w);
  e["d"] = round1_or_none(r.d);
  e["h"] = round1_or_none(r.h);
  e["z"] = round1_or_none(r.z);
  e["fit"] = r.fit.empty() ? Value() : Value(r.fit);
  return e;
}

}  // namespace

// The rooms worth planning: indoor and at least MIN_ROOM_AREA. The cast is needed because rooms()
// is not a const method.
std::vector<std::shared_ptr<models::Room>> _norm_rooms(const models::Project& project) {
  std::vector<std::shared_ptr<models::Room>> out;
  for (const auto& r : const_cast<models::Project&>(project).rooms())
    if (r->area >= MIN_ROOM_AREA && D::is_indoor_room(*r)) out.push_back(r);
  return out;
}

namespace {

// Gives the axis-parallel box around a turned footprint, as half extents about its centre. A 2000
// by 900 piece at 90 degrees has c = 0 and s = 1, so hx is 450 and hy is 1000; at 45 degrees both
// are about 1025.
Rect item_rect(const models::FurnitureItem& f) {
  const D::Dims dm = D::dims_of(f.to_dict());
  const double a = double(f.rot) * std::numbers::pi / 180.0;
  const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  Rect r;
  r.key = f.key;
  r.cx = double(f.cx);
  r.cy = double(f.cy);
  r.hx = (c * dm[0] + s * dm[1]) / 2;
  r.hy = (s * dm[0] + c * dm[1]) / 2;
  r.rot = double(f.rot);
  return r;
}

bool is_stair(const models::FurnitureItem& f) { return cat_of(f.key) == "楼梯"; }

// The kept footprints that reach into the room's outline box.
std::vector<Rect> kept_in(const std::vector<Rect>& kept, const geom::Ring& poly) {
  if (kept.empty() || poly.empty()) return {};
  double x0 = poly[0].x, y0 = poly[0].y, x1 = x0, y1 = y0;
  for (const auto& p : poly) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  std::vector<Rect> out;
  // The comparisons are strict, so a piece that merely touches the edge of the box is left out.
  // Only the bounding box is tested: in an L-shaped room, a piece standing in the notch is still
  // returned.
  for (const Rect& r : kept)
    if (r.cx + r.hx > x0 && r.cx - r.hx < x1 && r.cy + r.hy > y0 && r.cy - r.hy < y1) out.push_back(r);
  return out;
}

}  // namespace

// Collects the footprints that new furniture must work around: building parts regardless of the
// flag, and with keep_user also the removable pieces that carry no auto mark. Pieces marked auto
// are left out, since a new layout is meant to replace them.
std::vector<Rect> _kept_rects(const models::Project& project, bool keep_user) {
  std::vector<Rect> out;
  for (const auto& f : project.floor().furnitures) {
    if (!f || !f->mount.empty() || f->attrs.contains("ring")) continue;  // lamps and ring beams stand on no floor
    if (f->z && double(*f->z) > 1800.0) continue;                          // hung above heads
    const bool part = !is_removable_furniture(*f);
    const bool own = keep_user && !part && !(f->attrs.is_object() && truthy(get(f->attrs, "auto")));
    if (part || own) out.push_back(item_rect(*f));
  }
  // Stairs on the storey below take up room on this one too. The lowest storey has nothing beneath
  // it, hence the test on cur before asking for cur - 1.
  if (project.cur > 0)
    for (const auto& f : project.floor_at(project.cur - 1).furnitures)
      if (f && is_stair(*f)) out.push_back(item_rect(*f));
  return out;
}

// Builds the plan in two stages: first the values for the whole home, then one entry for each
// room. In a room, furniture comes first, then the feature panel, then lamps and switches, because
// each later step needs the rectangles of the earlier ones. Valid outside picks replace the local
// rules value by value.
Value plan_for(const models::Project& cproject, const std::string& level, const PlanOptions& opt) {
  // The planner only reads; the services take the project by reference for their lookups.
  models::Project& project = const_cast<models::Project&>(cproject);
  // An unknown level borrows the standard record for names, ceiling and limits, but the plan keeps
  // the level text as it was passed.
  const Value& lv = level_record(LEVELS().contains(level) ? level : std::string("standard"));
  const std::string style = opt.style.value_or("");
  // A style is locked only if a preset exists for it. A locked style wins over the picks; any
  // other leaves base empty, and the rule lookups then run without a preset.
  const bool locked = !style.empty() && STYLE_PRESETS().contains(style);
  const std::string base = locked ? style : std::string();
  const std::optional<std::string> base_opt = locked ? std::optional<std::string>(style) : std::nullopt;
  const Value& sp = preset(base);

  Value plan = Value::object();
  plan["level"] = level;
  plan["name"] = get(lv, "name");
  plan["tagline"] = get(lv, "tagline");
  plan["style"] = resolve_style(level, style);
  plan["style_tag"] = text_or_empty(get(sp, "tagline"));
  plan["style_locked"] = locked;
  // The preset may name its own ceiling for this level; if it doesn't, the level's default
  // applies.
  const Value& pc = get(get(sp, "ceiling"), level);
  plan["ceiling"] = truthy(pc) ? pc : get(lv, "ceiling");
  plan["wall_mat"] = wall_for(level, base);
  const Value& decor = get(lv, "decor");
  plan["decor"] = decor.is_object() ? decor : Value::object();
  plan["source"] = "local";
  plan["note"] = "";
  plan["rooms"] = Value::array();

  const Value& picks = opt.picks;
  // Each pick is checked against its table and silently ignored when unknown, so the rule value
  // set above stays in place.
  if (picks.is_object() && !picks.empty()) {
    if (!locked && has_key(D::STYLES(), get(picks, "style"))) plan["style"] = get(picks, "style");
    const Value& wm = get(picks, "wall_mat");
    // An empty wall material is a valid choice and not a missing one: plan_summary shows it as
    // following the style.
    if (!locked && (has_key(D::WALL_MATERIALS(), wm) || (wm.is_string() && wm.get<std::string>().empty())))
      plan["wall_mat"] = wm;
    const Value& pd = get(picks, "decor");
    if (pd.is_object())
      for (const auto& [k, v] : pd.items())
        if (in_seq(D::DECOR_KEYS(), k)) plan["decor"][k] = v;
    // Set for any non-empty picks object, even if none of its values were accepted.
    plan["source"] = "ai";
  }
  std::map<std::string, Value> by_key;
  if (picks.is_object()) {
    // Counts the entries that have a key, so entries without one don't use up the limit. Repeated
    // keys do count, and the last one read replaces the earlier ones.
    std::size_t taken = 0;
    for (const Value& rp : list_of(picks, "rooms")) {
      const std::string k = rp.is_object() ? text_or_empty(get(rp, "key")) : std::string();
      if (k.empty()) continue;
      if (taken++ == _ROOM_PICKS_MAX) break;
      by_key[k] = rp;
    }
  }
  plan["feature_mat"] = feature_mat_for(level, base);

  std::vector<std::shared_ptr<models::Room>> rs = _norm_rooms(project);
  bool has_dining = false;
  // Must be settled before the room filter below. Otherwise planning the living room alone would
  // look like a home with no dining room and could yield a different furniture list.
  for (const auto& r : rs) has_dining = has_dining || kind_of(*r) == "餐厅";
  if (!opt.rooms.empty())
    std::erase_if(rs, [&](const auto& r) { return !opt.rooms.contains(r->key); });

  const std::string plan_style = text_or_empty(plan["style"]);
  // A level without a usable limit gets 99, which is high enough to act as no limit for ordinary
  // rooms.
  const std::int64_t max_items = num::to_int(get(lv, "max_items")).value_or(99);
  const std::vector<Rect> kept = _kept_rects(project, opt.keep_user);
  for (const auto& room : rs) {
    const std::string kind = kind_of(*room);
    const auto pki = by_key.find(room->key);
    // A room without picks gets an empty object, so the lookups below all fall through to the
    // rules.
    const Value pk = pki == by_key.end() ? Value::object() : pki->second;

    std::string floor =
        has_key(D::MATERIALS(), get(pk, "floor")) ? get(pk, "floor").get<std::string>() : floor_for(level, kind, base);
    std::string ceil = has_key(D::CEILINGS(), get(pk, "ceiling")) ? get(pk, "ceiling").get<std::string>()
                                                                   : ceiling_for(level, kind, room->area, base);
    // Stays unset when the room has no lowered ceiling; the entry then carries a null height.
    std::optional<double> ceil_h;
    const Value& crow = D::ceiling(ceil);
    const std::string ckind = text_or_empty(get(crow, "kind"));
    if (!ckind.empty() && ckind != "none") {
      // A lowered ceiling needs at least MIN_CEIL_DROP of space above MIN_CEIL_H. In a lower room
      // the choice is changed to ceil_none; otherwise the drop is subtracted, and the result never
      // goes below MIN_CEIL_H. A top of 2800 with a drop of 200 gives 2600, as long as that
      // minimum is not higher.
      const double top = project.room_top(room->key);
      if (top < MIN_CEIL_H + MIN_CEIL_DROP) ceil = "ceil_none";
      else ceil_h = std::max(top - num::to_float(get(crow, "drop")).value_or(0.0), MIN_CEIL_H);
    }

    const std::vector<Rect> doors = door_zones(project, *room);
    const std::vector<Rect> wins = win_zones(project, *room);
    std::vector<WinBand> wbands;
    for (const SillBand& b : win_bands(project, *room)) wbands.push_back({b.zone, b.bottom, b.top});

    Specs specs;
    // A non-empty picked list replaces the rule list completely; the two are not merged. An empty
    // list counts as no choice.
    const Value& pf = get(pk, "furniture");
    if (pf.is_array() && !pf.empty()) {
      specs = pick_list(pf);
      // Picks may exceed the level's limit by three pieces; the tail of the list is cut, so the
      // order of the picks decides what stays.
      if (static_cast<std::int64_t>(specs.size()) > max_items + 3) specs.resize(static_cast<std::size_t>(max_items + 3));
    } else {
      specs = specs_for(kind, level, room->area, base_opt, has_dining);
    }
    _dining_refs(project, *room, kind, specs);
    if (opt.skip_furniture || opt.skip_appliance)
      std::erase_if(specs, [&](const Value& s) {
        const std::string cat = cat_of(text_or_empty(get(s, "key")));
        return (opt.skip_furniture && !_FURN_KEEP_CATS.contains(cat)) ||
               (opt.skip_appliance && _APPLIANCE_CATS.contains(cat));
      });

    // Feature panels are taken out of the list because they are not laid out with the furniture:
    // _feature_rect places them afterwards, against the furniture that already stands.
    Specs fkeys, rest;
    for (Value& s : specs) (in_seq(_FEATURE_KEYS(), text_or_empty(get(s, "key"))) ? fkeys : rest).push_back(std::move(s));
    specs = std::move(rest);
    // If the list brought no panel, the rule for this kind of room may supply one. This also
    // happens after skip_furniture has filtered the list.
    if (fkeys.empty()) {
      const std::string fk = feature_key_for(kind, level, base);
      if (!fk.empty()) fkeys.push_back(_spec(fk, "feature"));
    }

    const std::vector<Rect> kept_here = kept_in(kept, room->interior);
    std::vector<Rect> rects;
    // The rectangles are copied into a plain vector, and their positions in it matter:
    // _feature_rect reports the pieces it pushed aside as indices into this vector.
    for (const RectP& r : layout_room(*room, specs, doors, wins, kind, wbands, kept_here)) rects.push_back(*r);
    // The feature panel keeps clear of what stands in the room as it does of doors.
    std::vector<Rect> blocks = doors;
    blocks.insert(blocks.end(), kept_here.begin(), kept_here.end());

    geom::Ring poly = room->interior;
    // The feature, lamp and switch steps all receive this counter-clockwise outline. A ring of
    // fewer than three points can't be normalized and is passed on as it is.
    if (poly.size() >= 3) poly = geom::normalize_polygon_ccw(poly);

    std::set<std::string, std::less<>> drop;
    std::vector<Rect> frects;
    std::string fwall;
    // Movable pieces the panel pushed aside go by identity, not by model, and count as not placed.
    std::set<std::size_t> pushed;
    // The panels are candidates tried in order, and the first that finds a wall ends the search.
    // rects must keep its order during this loop, or the indices in cleared would point at other
    // pieces.
    for (const Value& fs : fkeys) {
      if (!frects.empty()) break;
      const std::string key = text_or_empty(get(fs, "key"));
      std::vector<std::size_t> cleared;
      const std::optional<FeaturePick> res = _feature_rect(project, *room, poly, rects, blocks, key, wins, &cleared);
      if (!res) continue;
      // A placed panel can make whole models redundant. Those go by key, so every piece of such a
      // model disappears from the room.
      for (const std::string& d : feature_drop_of(key)) drop.insert(d);
      pushed.insert(cleared.begin(), cleared.end());
      frects.push_back(res->rect);
      // The television is added after its panel, so frects.front() remains the panel, which the
      // feature field of the entry relies on. The pointer into frects is used before push_back can
      // move the storage.
      if (in_seq(_TVWALL_KEYS, key))
        if (auto tvr = _tv_on_feature(&frects.back(), res->face, base)) frects.push_back(*tvr);
      if (fwall.empty()) fwall = res->wall;
    }
    // The removal runs before the panel is added to rects, while the indices still match and while
    // the panel itself can't be caught by the drop list.
    if (!drop.empty() || !pushed.empty()) {
      std::vector<Rect> kept;
      for (std::size_t i = 0; i < rects.size(); ++i)
        if (!drop.contains(rects[i].key) && !pushed.contains(i)) kept.push_back(std::move(rects[i]));
      rects = std::move(kept);
    }
    rects.insert(rects.end(), frects.begin(), frects.end());

    std::vector<LampRow> roles;
    // Picked lamps are used if they normalize to at least one row. Otherwise the rules supply
    // them, but only for a known level; an unknown level without picks ends up with no lamp rows.
    const Value& pl = get(pk, "lamps");
    if (truthy(pl)) roles = _norm_lamp_roles(pl);
    if (roles.empty() && LEVELS().contains(level)) {
      roles = lamp_rows(kind, level);
      if (!roles.empty() && plan_style == "song") roles = song_lights(roles);
    }
    // Lamps are arranged around the new furniture and the kept pieces together, whereas the
    // switches below are given only the new rectangles.
    std::vector<Rect> standing = rects;
    standing.insert(standing.end(), kept_here.begin(), kept_here.end());
    const std::vector<Value> lamps = layout_lamps(poly, roles, standing, doors, wins, room_routes(poly, doors));
    const std::vector<Value> elec = layout_elec(project, *room, poly, rects, kind);

    // Ceiling units hang with their top at the ceiling, so z is the ceiling height less the height
    // of the unit: 2500 with a unit 300 high gives 2200. The lowered ceiling counts if there is
    // one, then the room top, then the fallback. A unit taller than the room is held at z = 0.
    if (std::any_of(rects.begin(), rects.end(), [](const Rect& r) { return in_seq(_CEIL_AC_KEYS, r.key); })) {
      double zc = ceil_h.value_or(0.0);
      if (!ceil_h) {
        zc = project.room_top(room->key);
        if (!(zc > 0.0)) zc = ROOM_H_FALLBACK;
      }
      for (Rect& r : rects)
        if (in_seq(_CEIL_AC_KEYS, r.key)) r.z = std::max(0.0, zc - D::default_dims(r.key)[2]);
    }

    // How many pieces of each model were asked for, in order of first mention. The mode is taken
    // from the first spec of a model, and later specs only raise the count.
    std::vector<std::pair<std::string, int>> want;
    std::map<std::string, std::string> modes;
    for (const Specs* list : {&specs, &fkeys})
      for (const Value& s : *list) {
        const std::string key = text_or_empty(get(s, "key"));
        auto at = std::find_if(want.begin(), want.end(), [&](const auto& e) { return e.first == key; });
        if (at == want.end()) {
          want.emplace_back(key, 1);
          modes[key] = text_or_empty(get(s, "mode"));
        } else {
          ++at->second;
        }
      }
    // Models made redundant by the panel were given up on purpose and must not be reported as
    // unplaced. Pieces merely pushed aside stay in the count and are reported.
    std::erase_if(want, [&](const auto& e) { return drop.contains(e.first); });
    std::map<std::string, int> got;
    for (const Rect& r : rects) ++got[r.key];
    // A piece the library holds no model of is reported by its kind, not as lack of space.
    Value skipped = Value::array(), missing = Value::array();
    // A model that falls short is listed once, however many pieces are lacking: three wanted and
    // one placed gives a single entry. Kinds the library lacks are also listed only once per room.
    for (const auto& [key, n] : want) {
      if (got[key] >= n) continue;
      if (const std::string kind = absent_kind(key); !kind.empty()) {
        if (std::find(missing.begin(), missing.end(), Value(kind)) == missing.end()) missing.push_back(kind);
      } else {
        skipped.push_back(key);
      }
    }

    // The panel material is filled in only when a wall was recorded, since apply_plan paints that
    // wall and needs both values.
    std::string fmat;
    if (!fwall.empty())
      fmat = has_key(D::WALL_MATERIALS(), get(pk, "feature_mat")) ? get(pk, "feature_mat").get<std::string>()
                                                                  : feature_mat_for(level, base);

    Value e = Value::object();
    e["key"] = room->key;
    e["name"] = room->name.empty() ? kind : room->name;
    e["type"] = kind;
    e["area"] = num::round_to(room->area, 1);
    e["floor"] = floor;
    e["ceiling"] = ceil;
    e["ceiling_h"] = ceil_h ? Value(num::round_to(*ceil_h, 1)) : Value();
    Value furn = Value::array();
    for (const Rect& r : rects) furn.push_back(furniture_entry(r, modes));
    e["furniture"] = std::move(furn);
    e["lamps"] = Value(lamps);
    e["elec"] = Value(elec);
    e["feature"] = frects.empty() ? std::string() : frects.front().key;
    e["feature_wall"] = fwall;
    e["feature_mat"] = fmat;
    e["skipped"] = std::move(skipped);
    e["missing"] = std::move(missing);
    plan["rooms"].push_back(std::move(e));
  }

  // Doors and windows are planned for the project as a whole, even when opt.rooms narrows the room
  // list.
  plan["doors"] = Value(plan_doors(project));
  plan["windows"] = Value(plan_windows(project, plan_style));
  return plan;
}

namespace {

std::int64_t count_of(const Value& rec, const char* key) { return static_cast<std::int64_t>(list_of(rec, key).size()); }

std::string joined(const std::vector<std::string>& parts, const char* sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
  return out;
}

// Distinct names in the order of their first occurrence, each with its count.
std::vector<std::pair<std::string, int>> grouped(const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, int>> out;
  for (const std::string& n : names) {
    auto at = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == n; });
    if (at == out.end()) out.emplace_back(n, 1);
    else ++at->second;
  }
  return out;
}

// Falls back to the key when the record has no name or an empty one, so the text always has
// something to show.
std::string name_or(const Value& rec, const std::string& key) {
  const Value& n = get(rec, "name");
  return truthy(n) ? text_form(n) : key;
}

std::string furn_name(const std::string& key) { return name_or(*D::furniture(key), key); }

std::string lamp_name(const std::string& key) {
  const D::RecordPtr r = D::lamp(key);
  return r ? name_or(*r, key) : key;
}

std::string part_name(const std::string& key) { return name_or(D::buildpart(key), key); }

// Accepts both forms found in a plan: records with a key field, as in furniture and lamps, and
// bare keys, as in the skipped list.
std::vector<std::string> key_names(const Value& list, std::string (*name)(const std::string&)) {
  std::vector<std::string> out;
  for (const Value& e : list) out.push_back(name(text_or_empty(e.is_object() ? get(e, "key") : e)));
  return out;
}

bool finite_number(const Value& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// The plan's values that the application converts, checked before anything
// changes, so a bad plan leaves the project as it was.
void check_plan(const Value& plan) {
  if (!plan.is_object()) throw ValueError("装修方案不是一条记录");
  // An absent or empty value is fine here; only something that is present and not a list is
  // refused.
  for (const char* list : {"rooms", "doors", "windows"}) {
    const Value& v = get(plan, list);
    if (truthy(v) && !v.is_array()) throw ValueError(std::string("装修方案的「") + list + "」不是列表");
  }
  const Value& decor = get(plan, "decor");
  if (truthy(decor) && !decor.is_object()) throw ValueError("装修方案的装饰设置不是一条记录");
  for (const Value& rp : list_of(plan, "rooms")) {
    if (!rp.is_object()) throw ValueError("装修方案的房间不是一条记录");
    // apply_plan dereferences the converted height without a test of its own, so a height that
    // can't be converted must be stopped here. Null passes and means no lowered ceiling.
    const Value& ch = get(rp, "ceiling_h");
    const std::optional<double> chv = num::to_float(ch);
    if (truthy(ch) && (ch.is_boolean() || !chv || !std::isfinite(*chv)))
      throw ValueError("装修方案的吊顶高度不是数字：" + text_form(ch));
    for (const char* list : {"furniture", "lamps", "elec"}) {
      const Value& items = get(rp, list);
      if (truthy(items) && !items.is_array()) throw ValueError(std::string("装修方案的「") + list + "」不是列表");
      for (const Value& e : list_of(rp, list)) {
        if (!e.is_object() || !truthy(get(e, "key"))) throw ValueError("装修方案里的物品没有型号");
        // A position is required, while the rotation and sizes below may be null, because
        // furniture_entry writes null for a size that is unset or zero.
        for (const char* k : {"cx", "cy"})
          if (!finite_number(get(e, k))) throw ValueError(std::string("装修方案里的位置不是数字：") + k);
        for (const char* k : {"rot", "w", "d", "h", "z"}) {
          const Value& v = get(e, k);
          if (!v.is_null() && !finite_number(v)) throw ValueError(std::string("装修方案里的尺寸不是数字：") + k);
        }
      }
    }
  }
}

}  // namespace

// Renders the plan as lines of text: a title, the settings for the whole home, one line per room,
// then doors, windows and totals. Optional parts are left out when their list or value is empty.
std::string plan_summary(const Value& plan) {
  const Value& S = D::style_of(text_or_empty(get(plan, "style")));
  const std::string sname = text_or_empty(get(S, "name"));
  std::vector<std::string> lines;
  std::string title = "【" + text_or_empty(get(plan, "name")) + " · " + sname + "】" + text_or_empty(get(plan, "tagline"));
  if (truthy(get(plan, "style_tag"))) title += "\n风格要点：" + text_form(get(plan, "style_tag"));
  lines.push_back(title);

  const Value& wm = get(plan, "wall_mat");
  const std::string wall =
      truthy(wm) ? text_or_empty(get(D::wallmat(text_form(wm)), "name")) : "跟随风格（" + sname + "）";
  lines.push_back("全屋：风格 " + sname + "｜墙面 " + wall + "｜默认吊顶 " +
                  D::ceil_name(text_or_empty(get(plan, "ceiling"))) + "｜来源 " +
                  (text_of(get(plan, "source")) == "ai" ? "外部选型" : "本地规则"));

  for (const Value& rp : list_of(plan, "rooms")) {
    std::string line = "· " + text_or_empty(get(rp, "name")) + "（" + text_or_empty(get(rp, "type")) + " " +
                       num::repr(num::float_or(get(rp, "area"), 0.0)) + "㎡）地面 " +
                       text_or_empty(get(D::material(text_or_empty(get(rp, "floor"))), "name")) + "｜吊顶 " +
                       D::ceil_name(text_or_empty(get(rp, "ceiling")));
    std::vector<std::string> extras;
    if (truthy(get(rp, "feature"))) {
      std::string f = "造型 " + furn_name(text_form(get(rp, "feature")));
      if (truthy(get(rp, "feature_mat")))
        f += "（" + text_or_empty(get(D::wallmat(text_form(get(rp, "feature_mat"))), "name")) + "）";
      extras.push_back(f);
    }
    if (truthy(get(rp, "lamps")))
      extras.push_back("灯具 " + std::to_string(count_of(rp, "lamps")) + " 件：" +
                       joined(key_names(list_of(rp, "lamps"), lamp_name), "、"));
    if (truthy(get(rp, "elec"))) {
      // Repeated names are folded while the count in front remains the total: three of A and two
      // of B read as 5, followed by A×3 and B×2.
      std::vector<std::string> names;
      for (const auto& [n, c] : grouped(key_names(list_of(rp, "elec"), furn_name)))
        names.push_back(c > 1 ? n + "×" + std::to_string(c) : n);
      extras.push_back("开关插座 " + std::to_string(count_of(rp, "elec")) + " 个：" + joined(names, "、"));
    }
    if (!extras.empty()) line += "｜" + joined(extras, "｜");
    const std::string furn = joined(key_names(list_of(rp, "furniture"), furn_name), "、");
    line += "｜家具 " + std::to_string(count_of(rp, "furniture")) + " 件：" + (furn.empty() ? "（无）" : furn);
    if (truthy(get(rp, "skipped")))
      line += "\u3000（空间不足未放：" + joined(key_names(list_of(rp, "skipped"), furn_name), "、") + "）";
    if (truthy(get(rp, "missing"))) {
      std::vector<std::string> kinds;
      for (const Value& k : list_of(rp, "missing")) kinds.push_back(text_form(k));
      line += "\u3000（模型库中没有：" + joined(kinds, "、") + "）";
    }
    lines.push_back(line);
  }

  const Value st = plan_stats(plan);
  for (const auto& [list, head] : {std::pair{"doors", "门（按房间用途选款）："}, {"windows", "窗（按房间用途选款）："}}) {
    if (st[list].get<std::int64_t>() == 0) continue;
    std::vector<std::string> parts;
    for (const Value& e : list_of(plan, list)) parts.push_back(part_name(text_or_empty(get(e, "part"))));
    std::vector<std::string> names;
    for (const auto& [n, c] : grouped(parts)) names.push_back(n + " ×" + std::to_string(c));
    lines.push_back(head + joined(names, "、"));
  }
  const auto n = [&](const char* k) { return std::to_string(st[k].get<std::int64_t>()); };
  std::string total = "合计：" + n("rooms") + " 个房间、" + n("furniture") + " 件家具、" + n("features") +
                      " 面造型墙、" + n("lamps") + " 件灯具、" + n("elec") + " 个开关插座、" + n("doors") + " 樘门、" +
                      n("windows") + " 樘窗";
  // Counts entries in the skipped lists, not pieces: a model of which two pieces found no place in
  // a room adds one.
  total += st["skipped"].empty() ? std::string("。")
                                 : "；" + std::to_string(st["skipped"].size()) + " 件因空间不足未摆放";
  lines.push_back(total);
  if (truthy(get(plan, "note"))) lines.push_back("说明：" + text_form(get(plan, "note")));
  return joined(lines, "\n");
}

// Writes a whole plan into the project. With clear set, every removable piece goes, the user's own
// included, and all wall materials are wiped; without it, only the planned rooms are cleared,
// through drop_auto_furniture. The result is a reference to the plan passed in, so it must not
// outlive that argument.
const Value& apply_plan(models::Project& project, const Value& plan, bool clear) {
  check_plan(plan);
  // Has to be taken before the first change, because the room list is rebuilt at the end and the
  // identities are restored from this snapshot.
  const std::vector<RoomIdentity> ids = room_identities(project);
  if (clear) {
    // Building parts (doors, stairs, holes, pillars, ring beams) are no furniture: they stay.
    std::vector<std::shared_ptr<models::FurnitureItem>> kept;
    for (const auto& f : project.furnitures())
      if (!is_removable_furniture(*f)) kept.push_back(f);
    project.furnitures() = std::move(kept);
    for (const auto& w : project.walls()) w->mat.clear();
  } else {
    RoomKeys keys;
    for (const Value& rp : list_of(plan, "rooms"))
      if (truthy(get(rp, "key"))) keys.insert(text_form(get(rp, "key")));
    // No planned room: nothing of an earlier fit-out stands in the way.
    if (!keys.empty()) drop_auto_furniture(project, keys);
  }
  if (truthy(get(plan, "level"))) project.auto_level = text_form(get(plan, "level"));
  const Value& style = get(plan, "style");
  // A style the table doesn't know leaves the project's present style in force. The ceiling and
  // wall material below have no such guard, and an empty value overwrites the old one.
  if (style.is_string() && D::STYLES().contains(style.get<std::string>())) project.style = style.get<std::string>();
  project.ceil = text_or_empty(get(plan, "ceiling"));
  project.wall_mat = text_or_empty(get(plan, "wall_mat"));
  // Decor is merged key by key: settings the plan doesn't mention keep their present value.
  Value decor = project.decor.is_object() ? project.decor : Value::object();
  const Value& pd = get(plan, "decor");
  if (pd.is_object())
    for (const auto& [k, v] : pd.items()) decor[k] = v;
  project.decor = std::move(decor);

  const auto rooms = project.rooms();
  // Holding shared pointers keeps the rooms alive for the whole loop, even if a write makes the
  // project rebuild its own list.
  std::map<std::string, std::shared_ptr<models::Room>, std::less<>> by_key;
  for (const auto& r : rooms) by_key[r->key] = r;
  std::set<std::string, std::less<>> featured;
  for (const Value& rp : list_of(plan, "rooms")) {
    const Value& key = get(rp, "key");
    if (!truthy(key)) continue;
    auto at = by_key.find(text_form(key));
    // A planned room that the project doesn't have is passed over together with its items, without
    // an error.
    if (at == by_key.end()) continue;
    models::Room& room = *at->second;
    project.set_room_prop(room, {.mat = Value(text_or_empty(get(rp, "floor"))),
                                 .ceil = Value(text_or_empty(get(rp, "ceiling")))});
    const Value& ch = get(rp, "ceiling_h");
    if (truthy(ch)) project.set_room_prop(room, {.ceil_h = Value(*num::to_float(ch))});
    _place_room_items(project, rp);
    const std::string W = text_or_empty(get(rp, "feature_wall"));
    const std::string Mt = text_or_empty(get(rp, "feature_mat"));
    // A wall between two rooms can be claimed by both. The first room in the plan wins, and
    // featured stops the second from repainting it.
    if (W.empty() || Mt.empty() || featured.contains(W)) continue;
    for (const auto& w : project.walls())
      if (w->uid == W) {
        w->mat = Mt;
        featured.insert(W);
        break;
      }
  }

  // Looks up parts by wall and opening uid together. If the plan names an opening twice, the later
  // entry counts, and an empty part leaves the opening unchanged.
  std::map<std::pair<std::string, std::string>, std::string> parts;
  for (const char* list : {"doors", "windows"})
    for (const Value& e : list_of(plan, list))
      if (truthy(get(e, "wall")) && truthy(get(e, "op")))
        parts[{text_form(get(e, "wall")), text_form(get(e, "op"))}] = text_or_empty(get(e, "part"));
  if (!parts.empty())
    for (const auto& w : project.walls())
      for (const auto& op : w->openings) {
        auto at = parts.find({w->uid, op->uid});
        if (at == parts.end() || at->second.empty()) continue;
        op->part = at->second;
        // The variant is derived from the part, so the two must be changed together.
        op->variant = D::part_variant(at->second);
      }

  // The order matters: drop the cached rooms, call rooms() purely to build them again, then put
  // the saved identities onto the fresh list.
  project.invalidate_rooms();
  project.rooms();
  restore_room_identities(project, ids);
  return plan;
}

// Adds up the plan by kind. The skipped lists of the rooms are flattened into one list that pairs
// the room name with the model key, so the room is still known after merging.
Value plan_stats(const Value& plan) {
  std::int64_t furniture = 0, lamps = 0, elec = 0, features = 0;
  Value skipped = Value::array();
  for (const Value& rp : list_of(plan, "rooms")) {
    furniture += count_of(rp, "furniture");
    lamps += count_of(rp, "lamps");
    elec += count_of(rp, "elec");
    if (truthy(get(rp, "feature"))) ++features;
    // The name is null when the room entry has none; the skipped piece is listed anyway.
    const Value name = rp.is_object() && rp.contains("name") ? rp["name"] : Value();
    for (const Value& k : list_of(rp, "skipped")) skipped.push_back(Value{name, k});
  }
  Value st = Value::object();
  st["rooms"] = count_of(plan, "rooms");
  st["furniture"] = furniture;
  st["lamps"] = lamps;
  st["elec"] = elec;
  st["features"] = features;
  st["doors"] = count_of(plan, "doors");
  st["windows"] = count_of(plan, "windows");
  st["skipped"] = std::move(skipped);
  return st;
}

// Maps each key to its display name, showing the key itself where the table gives no name.
Value _names(const Value& src, const std::vector<std::string>& keys) {
  Value out = Value::object();
  for (const std::string& k : keys) out[k] = name_or(get(src, k), k);
  return out;
}

// Collects the choices that can be offered for picks, each as a key with its display name.
// Furniture and lamps are grouped by category as well. The built-in models are loaded first so
// that the listings read afterwards can include them.
Value options_for_prompt() {
  D::load_builtin_models();
  const auto group = [](const D::Listing& items, bool skip_parts) {
    Value out = Value::object();
    const auto& bp = D::BUILDPARTS_CATS();
    for (const auto& [key, rec] : items) {
      const std::string cat = rec ? text_or_empty(get(*rec, "cat")) : std::string();
      // Lamps have a list of their own and building parts are not furniture, so both are left out
      // of the furniture group. The lamp listing is built with this filter off, or it would lose
      // entries of the lamp category.
      if (skip_parts && (cat == D::LAMP_CAT || std::find(bp.begin(), bp.end(), cat) != bp.end())) continue;
      // Items without a category are gathered under a common heading so that they aren't lost.
      out[cat.empty() ? std::string("其他") : cat][key] = rec ? name_or(*rec, key) : key;
    }
    return out;
  };
  std::vector<std::string> floors;
  for (const auto& [k, name] : D::MATERIAL_LIST()) floors.push_back(k);
  Value features = Value::object();
  for (const std::string& k : _FEATURE_KEYS()) features[k] = furn_name(k);
  Value out = Value::object();
  out["styles"] = _names(D::STYLES(), D::STYLE_ORDER());
  out["floors"] = _names(D::MATERIALS(), floors);
  out["walls"] = _names(D::WALL_MATERIALS(), D::WALLMAT_ORDER());
  out["ceilings"] = _names(D::CEILINGS(), D::CEIL_ORDER());
  out["furniture"] = group(D::models(), true);
  out["features"] = std::move(features);
  out["lamps"] = group(D::lamp_items(), false);
  return out;
}

// Returns two counts for the room: the pieces marked as placed automatically, then all pieces. A
// room without a key can't be matched to items and gives two zeros.
std::pair<int, int> room_item_stats(const models::Project& cproject, const models::Room& room) {
  if (room.key.empty()) return {0, 0};
  models::Project& project = const_cast<models::Project&>(cproject);  // the room lookup may rebuild the cache
  const RoomKeys keys = {room.key};
  // Counted as the clearing takes them: building parts stay and are no items of the room's use.
  const auto count = [&](bool auto_only) {
    const auto items = _items_in_rooms(project, keys, auto_only);
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](const auto& f) { return is_removable_furniture(*f); }));
  };
  return {count(true), count(false)};
}

bool room_has_auto(const models::Project& project, const models::Room& room) {
  return room_item_stats(project, room).first > 0;
}

// Plans one room afresh and replaces its furniture, returning how many pieces were removed and
// added. An unknown key returns two zeros and changes nothing. The project's own level, style,
// decor and default finishes are not touched; only the room's floor, ceiling and items are
// written.
std::pair<int, int> relayout_room(models::Project& project, const std::string& key,
                                  const std::optional<std::string>& level, const std::optional<std::string>& style,
                                  bool include_unmarked) {
  std::shared_ptr<models::Room> room;
  for (const auto& r : project.rooms())
    if (r->key == key) {
      room = r;
      break;
    }
  if (!room) return {0, 0};
  const std::vector<RoomIdentity> snap = room_identities(project);
  // The level comes from the argument, then from the last one applied to the project, then
  // standard. An empty argument counts as not given.
  const std::string lv = level && !level->empty() ? *level
                         : !project.auto_level.empty() ? project.auto_level
                                                       : std::string("standard");
  PlanOptions opt;
  // Here an empty argument differs from a missing one: missing takes the project's style, while
  // empty asks for a plan with no style set.
  const std::string st = style ? *style : project.style;
  if (!st.empty()) opt.style = st;
  opt.rooms = {key};
  const Value plan = plan_for(project, lv, opt);
  // Checked before anything is removed, so a bad entry leaves the room as it was.
  check_plan(plan);

  const RoomKeys keys = {key};
  // Removal waits until the plan exists and has passed its check. include_unmarked is handed on to
  // the clearing step, which returns the number of pieces removed.
  const int removed = drop_auto_furniture(project, keys, include_unmarked);
  int added = 0;
  for (const Value& rp : list_of(plan, "rooms")) {
    // The room of `key` as the list holds it now: each write may detect the rooms anew.
    const auto current = [&] {
      auto r = _room_of_key(project, key);
      return r ? r : room;
    };
    models::RoomProps props;
    props.mat = Value(text_or_empty(get(rp, "floor")));
    props.ceil = Value(text_or_empty(get(rp, "ceiling")));
    project.set_room_prop(*current(), props);
    const std::optional<double> ch = num::to_float(get(rp, "ceiling_h"));
    // The height is a separate write, made only when the plan has one. The room is looked up again
    // for it because the write just before may have replaced the room object.
    if (ch && *ch != 0.0) {
      models::RoomProps hp;
      hp.ceil_h = Value(*ch);
      project.set_room_prop(*current(), hp);
    }
    // What the placement appended, not what the entry listed: unknown lamps and unplaceable switches are passed over.
    const std::size_t before = project.furnitures().size();
    _place_room_items(project, rp);
    added += static_cast<int>(project.furnitures().size() - before);
  }
  project.invalidate_rooms();
  project.rooms();
  restore_room_identities(project, snap);
  return {removed, added};
}

}  // namespace orvu::autogen
