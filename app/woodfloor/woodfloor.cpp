/*
 * Plans, counts, builds and removes the timber floor of a room: joists across the shorter side of
 * its box, with boards on top. plan_room turns settings and outline into a plain record without
 * touching the project; quantity draws totals from that record and build_from_plan makes furniture
 * items of it. An item belongs to a room through the room key in its "wf" attribute. When that key
 * is gone from the storey, the room the item lies in adopts it before old items are removed. The
 * report plans its rooms afresh, so its amounts follow the settings, not the items standing.
 */
#include "woodfloor/woodfloor.h"

#include "base/errors.h"
#include "base/num.h"
#include "data/tables_structure.h"
#include "data/timber.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "slab/cells.h"
#include "slab/slab.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace D = orvu::data;
namespace G = orvu::geom;
namespace M = orvu::models;
namespace SL = orvu::slab;

namespace orvu::woodfloor {

namespace {

// A kind passed in outranks the room's own, and both go through norm_kind, so callers can compare
// the result with "log" directly.
std::string kind_of(const M::Room& room, const std::optional<Value>& kind) {
  return norm_kind(kind ? *kind : Value(room.wf_kind));
}

const Value& option(const M::Room& room, const char* key) {
  return room.wf_opt.is_object() ? get(room.wf_opt, key) : get(Value(), key);
}

// The room key an item carries, when it carries one as text.
const std::string* tag_of(const M::FurnitureItem& f) {
  // The pointer looks into the item's own attrs, so it holds only until "wf" is written again.
  const Value& wf = get(f.attrs, "wf");
  return wf.is_string() ? &wf.get_ref<const std::string&>() : nullptr;
}

bool is_member(const M::FurnitureItem& f, const std::string& key) {
  const std::string* tag = tag_of(f);
  // The tag alone is not enough: an item that carries the room's key but is no timber-floor part
  // is left alone.
  return tag && *tag == key && D::is_woodfloor(f.key);
}

// A timber-floor item whose room is gone from the storey and whose centre
// lies in `room`.
bool is_stray_of(const M::FurnitureItem& f, const M::Room& room, const std::unordered_set<std::string>& live) {
  const std::string* tag = tag_of(f);
  // An item without a tag is no stray, and one tagged with another living room stays with that
  // room even if its centre lies here. The polygon test comes last, for the few items that pass
  // the rest.
  if (!tag || *tag == room.key || live.contains(*tag) || !D::is_woodfloor(f.key)) return false;
  return G::point_in_poly(G::Point{f.cx.value(), f.cy.value()}, room.polygon);
}

std::unordered_set<std::string> live_keys(M::Project& project) {
  std::unordered_set<std::string> keys;
  for (const auto& r : project.rooms()) keys.insert(r->key);
  return keys;
}

// A number as it is, numeric text read; nothing for anything else.
std::optional<double> number_of(const Value& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return num::parse_float(v.get_ref<const std::string&>());
  return std::nullopt;
}

// Unlike number_of this does not read text: anything but a number becomes 0.
M::Num num_of(const Value& v) { return v.is_number() ? M::Num::from_value(v) : M::Num(0.0); }

// A size that is no number stays unset instead of becoming 0.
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
  // Without a usable z the field keeps the value the item was created with.
  if (truthy(z) && z.is_number()) f.z = M::Num::from_value(z);
  f.attrs = Value::object();
  f.attrs["wf"] = room_key;
  f.attrs["role"] = role;
  return f;
}

}  // namespace

std::string norm_kind(const Value& kind) { return D::woodfloor_kind(kind); }

std::tuple<double, double, double> joist_section(const Value& kind) {
  const D::JoistSpec j = D::woodfloor_joist(Value(norm_kind(kind)));
  return {j.depth, j.breadth, j.spacing};
}

double clamp_pitch(const Value& v, const Value& kind) {
  const double dflt = std::get<2>(joist_section(kind));
  const std::optional<double> x = number_of(v);
  // Written as a negated comparison so that NaN also falls to the kind's own spacing. 50 or less
  // means "not set" and is not raised to a minimum: 50 gives the default, while 51 counts as a
  // real wish.
  if (!x || !(*x > 50.0)) return dflt;
  return num::py_min(*x, D::JOIST_SPACING_MAX);
}

double _num(const Value& v, double dflt, double lo, double hi) {
  const std::optional<double> x = number_of(v);
  // Zero, negative, NaN and unreadable values give the default, while positive ones are pulled
  // into lo..hi. With the log limits of 80 and 400, 50 becomes 80 but 0 becomes JOIST_LOG_D.
  if (!x || !(*x > 0)) return dflt;
  return num::py_max(lo, num::py_min(hi, *x));
}

// The pair is height first, breadth second, the order in which plan_room unpacks it; a log has its
// diameter in both places.
std::pair<double, double> section_of(const M::Room& room, const std::optional<Value>& kind) {
  if (kind_of(room, kind) == "log") {
    const double d = _num(option(room, "log_d"), D::JOIST_LOG_D, 80, 400);
    return {d, d};
  }
  const double b = _num(option(room, "sq_b"), D::JOIST_SQ_B, 30, 300);
  const double h = _num(option(room, "sq_h"), D::JOIST_SQ_H, 60, 400);
  return {h, b};
}

// This is the wanted spacing. The "pitch" in a plan is the step left after spreading the joists
// evenly, which usually differs a little.
double pitch_of(const M::Room& room, const std::optional<Value>& kind) {
  const std::string k = kind_of(room, kind);
  if (room.wf_pitch > 50) return clamp_pitch(Value(room.wf_pitch), Value(k));
  return std::get<2>(joist_section(Value(k)));
}

std::tuple<double, double, double> deck_of(const M::Room& room) {
  return {_num(option(room, "deck_t"), D::WOODFLOOR_DECK_T, 12, 40),
          _num(option(room, "deck_w"), D::WOODFLOOR_DECK_W, 600, 2440),
          _num(option(room, "deck_l"), D::WOODFLOOR_DECK_L, 1200, 3600)};
}

std::optional<SpanRec> _span_of(const M::Room& room) {
  // The interior outline is preferred, and the polygon serves only when there is none.
  const G::Ring& pts = !room.interior.empty() ? room.interior : room.polygon;
  if (pts.size() < 3) return std::nullopt;
  for (const auto& p : pts)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  const G::Bbox b = G::polygon_bbox(pts);
  const double W = b.max_x - b.min_x, Dm = b.max_y - b.min_y;
  // The sides are tested for being finite again, because the difference of two finite but huge
  // coordinates can overflow.
  if (W < 100.0 || Dm < 100.0 || !std::isfinite(W) || !std::isfinite(Dm)) return std::nullopt;
  // The joists are spread along the longer side and cross the shorter one: in a box 5000 by 3000
  // they lie across the 3000. A square counts as along x.
  const bool along_x = W >= Dm;
  return SpanRec{along_x, along_x ? Dm : W, along_x ? W : Dm, b.min_x, b.min_y, b.max_x, b.max_y, pts};
}

std::optional<Value> plan_room(const M::Room& room, const std::optional<Value>& kind_arg,
                               const std::optional<Value>& h, const std::optional<Value>& pitch) {
  const std::string kind = kind_of(room, kind_arg);
  const D::JoistSpec cat = D::woodfloor_joist(Value(kind));
  const auto [jh, jw] = section_of(room, Value(kind));
  // An argument comes first, then the room's own pitch unless it is 0, then the catalogue's
  // spacing; clamp_pitch then replaces what is too small.
  const Value v = pitch ? *pitch : room.wf_pitch != 0.0 ? Value(room.wf_pitch) : Value(cat.spacing);
  const double pit = clamp_pitch(v, Value(kind));
  const auto [deck_t, deck_w, deck_l] = deck_of(room);
  // A passed h that is no number gives 0, not the room's own height, and a negative height is
  // raised to 0.
  const double z = num::py_max(0.0, (h ? number_of(*h) : std::optional(room.wf_h)).value_or(0.0));
  const auto sp = _span_of(room);
  if (!sp) return std::nullopt;
  const bool ax = sp->along_x;
  // The box edges at the two ends of the joists, used below to tell which ends meet a wall.
  const double smin = ax ? sp->iy0 : sp->ix0, smax = ax ? sp->iy1 : sp->ix1;

  // At least two joists, one at each edge. For a run of 5000 and a pitch of 600, 8.33 rounds to 8
  // spaces, so n is 9.
  const std::int64_t n = std::max<std::int64_t>(2, num::round_int(sp->irun / pit) + 1);
  if (n > MAX_JOIST_LINES) return std::nullopt;
  // One joist breadth is taken off because the outer joists lie flush inside the box, their
  // centres half a breadth from its edges. With jw = 100 the run of 5000 gives a step of 612.5 and
  // centres from 50 to 4950.
  const double step = (sp->irun - jw) / double(n - 1);
  const double c_mid = ax ? (sp->ix0 + sp->ix1) / 2.0 : (sp->iy0 + sp->iy1) / 2.0;
  const double c0 = c_mid - sp->irun / 2.0 + jw / 2.0;
  const double bear = D::JOIST_BEARING;
  Value joists = Value::array();
  double joist_len = 0.0;
  for (std::int64_t i = 0; i < n; ++i) {
    const double off = c0 + double(i) * step;
    // A notched outline can cut one line into several stretches. Each becomes a joist of its own,
    // so the list may hold more than n pieces.
    for (const auto& [s0, s1] : SL::_line_intervals(sp->poly, !ax, off)) {
      // An end at the box edge runs on into the wall; one at a notch inside the box does not.
      const double a0 = s0 - (std::abs(s0 - smin) < 1.0 ? bear : 0.0);
      const double a1 = s1 + (std::abs(s1 - smax) < 1.0 ? bear : 0.0);
      // The length is judged with the bearings on, so a 45 mm stretch between notches is dropped,
      // while one that reaches a wall may stay.
      if (a1 - a0 < 50.0) continue;
      const double cmid = (a0 + a1) / 2.0;
      // w is the length along the joist and d its breadth, whichever way it lies; rot 90 turns
      // that length onto the y axis.
      joists.push_back(Value::object({{"cx", ax ? off : cmid},
                                      {"cy", ax ? cmid : off},
                                      {"rot", ax ? 90 : 0},
                                      {"w", a1 - a0},
                                      {"d", jw},
                                      {"h", jh},
                                      {"z", z}}));
      joist_len += a1 - a0;
    }
  }

  // The boards get the same outline the joists were cut with, so both cover one area.
  const auto cells = SL::board_cells(room, deck_w, "wood", deck_l, D::SLAB_GAP_WOOD, &sp->poly);
  // Reaching the cell limit drops the whole plan, joists included.
  if (cells.size() >= SL::MAX_CELLS) return std::nullopt;
  Value decks = Value::array();
  for (const auto& c : cells) {
    // A cell's extents are in room axes, an item's w and d in its own, so a turned board swaps
    // them: 1220 in x by 2440 in y at rot 90 becomes w 2440, d 1220.
    const bool turned = c.rot == 90;
    // A board starts half a millimetre above the joist tops so that the two faces do not coincide:
    // z = 0 and jh = 120 give 120.5.
    decks.push_back(Value::object({{"cx", c.cx},
                                   {"cy", c.cy},
                                   {"rot", c.rot},
                                   {"w", turned ? c.y1 - c.y0 : c.x1 - c.x0},
                                   {"d", turned ? c.x1 - c.x0 : c.y1 - c.y0},
                                   {"h", deck_t},
                                   {"z", z + jh + 0.5},
                                   {"cut", c.cut}}));
  }
  // Counted before joists is moved into the record.
  const std::size_t nj = joists.size();
  return Value::object({{"kind", kind},
                        {"typ", cat.kind},
                        {"jh", jh},
                        {"jw", jw},
                        {"pitch", step},
                        {"n", nj},
                        {"joist_len", joist_len},
                        {"z", z},
                        {"joists", std::move(joists)},
                        {"decks", std::move(decks)},
                        {"span", sp->ispan},
                        {"run", sp->irun},
                        {"along_x", ax},
                        {"deck_t", deck_t},
                        {"deck_w", deck_w},
                        {"deck_l", deck_l}});
}

Value quantity(const Value& plan) {
  const double jh = num::float_or(get(plan, "jh"), 0.0), jw = num::float_or(get(plan, "jw"), 0.0);
  const double joist_len = num::float_or(get(plan, "joist_len"), 0.0);
  const Value& joists = get(plan, "joists");
  const Value& decks = get(plan, "decks");
  // A log's section is a circle of diameter jw; anything else is a rectangle. "typ" decides, as it
  // does for the item key in build_from_plan.
  const double section = D::text_is(get(plan, "typ"), "log") ? M_PI * jw * jw / 4.0 : jw * jh;
  double area = 0.0;
  if (decks.is_array())
    for (const Value& d : decks) area += num::float_or(get(d, "w"), 0.0) * num::float_or(get(d, "d"), 0.0) / 1e6;
  // A record without board sizes makes this 0 and the quotient below infinite; the isfinite test
  // in the result turns that into 0 sheets.
  const double sheet = num::float_or(get(plan, "deck_w"), 0.0) * num::float_or(get(plan, "deck_l"), 0.0) / 1e6;
  // A hair over a whole number of sheets is that number.
  const double sheets = area > 0.0 ? std::ceil(area / sheet - 1e-9) : 0.0;
  // Cubic millimetres to cubic metres: a section of 100 by 200 over 10000 mm gives 0.2.
  const double vol = section * joist_len / 1e9;
  return Value::object({{"kind", get(plan, "kind")},
                        {"joist_n", joists.is_array() ? joists.size() : 0},
                        {"joist_len", joist_len},
                        {"joist_len_total", joist_len / 1000.0},
                        {"joist_vol", vol},
                        {"deck_n", decks.is_array() ? decks.size() : 0},
                        {"deck_area", area},
                        {"deck_sheets", std::isfinite(sheets) ? std::int64_t(sheets) : std::int64_t(0)},
                        {"wood_vol", vol}});
}

std::optional<Value> build_room(M::Project& project, const M::Room& room, const UidFn& uid_fn) {
  const std::optional<Value> plan = plan_room(room);
  if (!plan) return std::nullopt;
  const std::size_t items = get(*plan, "joists").size() + get(*plan, "decks").size();
  // Checked before the project is touched, so a refused build leaves the old floor standing. The
  // answer has the usual fields with zero counts, plus the reason in "refused".
  if (items > MAX_BUILD_ITEMS)
    return Value::object({{"joists", 0},
                          {"decks", 0},
                          {"kind", get(*plan, "kind")},
                          {"pitch", get(*plan, "pitch")},
                          {"joist_len", 0.0},
                          {"z", get(*plan, "z")},
                          {"refused", SL::fill("木楼构件 %d 件超过上限 %d 件，没有建造（房间太大）",
                                               {std::to_string(items), std::to_string(MAX_BUILD_ITEMS)})}});
  return build_from_plan(project, room, *plan, uid_fn);
}

Value build_from_plan(M::Project& project, const M::Room& room, const Value& plan, const UidFn& uid_fn) {
  adopt_strays(project, room);
  // The old floor goes first, so building twice leaves one floor, not two on top of each other.
  remove_room_items(project, room);
  const UidFn uid = uid_fn ? uid_fn : UidFn([&project](const std::string& tag) { return project.new_uid(tag); });
  const std::string joist_key = D::text_is(get(plan, "typ"), "log") ? "wf_log" : "wf_sq";
  auto& items = project.furnitures();
  const Value& joists = get(plan, "joists");
  const Value& decks = get(plan, "decks");
  std::size_t nj = 0, nd = 0;
  // A plan without this array adds no joists, though the old floor is already gone by now.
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
    // Null entries are kept and not counted, so only this room's items leave the list.
    if (f && is_member(*f, room.key)) ++n;
    else keep.push_back(f);
  }
  if (n > 0) items.swap(keep);
  return n;
}

// Strays are counted but not adopted, so asking changes nothing. The number is what
// remove_room_items would take out.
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
      // Once retagged, the item is a plain member of this room, so a second call finds nothing and
      // returns 0.
      f->attrs["wf"] = room.key;
      ++n;
    }
  return n;
}

namespace {

std::string fixed_of(const Value& v, int n) { return num::fixed(num::float_or(v, 0.0), n); }
std::string whole_of(const Value& v) { return SL::whole(num::float_or(v, 0.0)); }

}  // namespace

// An unbuilt floor says which command builds it.
constexpr const char* UNBUILT = "未建造（在「参数修改 → 房间」里点「建造木楼」）";

std::vector<std::string> _room_block(const M::Room& room, const Value& plan, const Value& q, int built) {
  const bool log = get(plan, "kind") == "log";
  const std::string sect =
      log ? "φ" + whole_of(get(plan, "jw")) : whole_of(get(plan, "jw")) + "×" + whole_of(get(plan, "jh"));
  // The arguments are already text, so their decimals are chosen in these calls and have to agree
  // with the placeholder at the same position.
  return {SL::fill("· %s（%.1f ㎡ · %.0f×%.0f） 材料=%s %s 楼高=%.0f",
                   {room.name.empty() ? "房间" : room.name, num::fixed(room.area, 1), fixed_of(get(plan, "span"), 0),
                    fixed_of(get(plan, "run"), 0), log ? "圆木" : "方木", sect, fixed_of(get(plan, "z"), 0)}),
          SL::fill("   搁栅 %d 根（中距 %.0f，下料合计 %.1f m，含两端 40 搁置），%.3f m³",
                   {whole_of(get(q, "joist_n")), fixed_of(get(plan, "pitch"), 0), fixed_of(get(q, "joist_len_total"), 1),
                    fixed_of(get(q, "joist_vol"), 3)}),
          SL::fill("   木板 %d 块（含切短，%d 厚）%.2f ㎡ ≈ %d 张（%d×%d）",
                   {whole_of(get(q, "deck_n")), whole_of(get(plan, "deck_t")), fixed_of(get(q, "deck_area"), 2),
                    whole_of(get(q, "deck_sheets")), whole_of(get(plan, "deck_w")), whole_of(get(plan, "deck_l"))}),
          SL::fill("   状态：%s", {built > 0 ? SL::fill("已建 %d 件", {std::to_string(built)}) : UNBUILT})};
}

std::string report(M::Project& project) {
  std::vector<std::shared_ptr<M::Room>> rooms;
  for (const auto& r : project.rooms())
    if (r && r->wf_on) rooms.push_back(r);
  if (rooms.empty())
    return "本层还没有勾「木楼」的房间。\n\n"
           "右栏「参数修改 → 房间」选中房间后勾上「木楼」，选材料（方木/圆木）、楼高与搁栅中距，点「建造」即可自动计算并摆放。";
  std::vector<std::string> lines{"木楼用料统计（本层 · 按房间参数）", ""};
  std::int64_t joists = 0, sheets = 0, boards = 0;
  double joist_m = 0.0, area = 0.0, vol = 0.0;
  for (const auto& r : rooms) {
    const auto plan = plan_room(*r);
    // A room without a plan, such as one under 100 mm across, is left out of both the lines and
    // the totals.
    if (!plan) continue;
    const Value q = quantity(*plan);
    for (auto& line : _room_block(*r, *plan, q, built_count(project, *r))) lines.push_back(std::move(line));
    joists += get(q, "joist_n").get<std::int64_t>();
    joist_m += get(q, "joist_len_total").get<double>();
    area += get(q, "deck_area").get<double>();
    // Sheets were rounded up room by room before being added: two rooms needing 2.5 each count as
    // 6, not 5.
    sheets += get(q, "deck_sheets").get<std::int64_t>();
    vol += get(q, "joist_vol").get<double>();
    boards += get(q, "deck_n").get<std::int64_t>();
  }
  lines.push_back("");
  lines.push_back(SL::fill("合计：搁栅 %d 根（%.1f m，%.3f m³）/ 木板 %d 块 %.2f ㎡ ≈ %d 张",
                           {std::to_string(joists), num::fixed(joist_m, 1), num::fixed(vol, 3), std::to_string(boards),
                            num::fixed(area, 2), std::to_string(sheets)}));
  lines.push_back("");
  lines.push_back(
      "口径：搁栅下料长含两端各 40mm 搁置长度；木板按整张向上取整；均不含损耗、防腐/防火处理量；剪刀撑为现场做法，另行交底。");
  return SL::join_lines(lines);
}

}  // namespace orvu::woodfloor
