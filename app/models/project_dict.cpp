// The project's dictionary form: the content of the project file and, with
// every bit of its lengths, of every undo snapshot.

#include "models/project.h"

#include "base/num.h"
#include "data/depth_rules.h"
#include "data/tables_floor.h"
#include "data/tables_structure.h"
#include "models/dict_digits.h"
#include "models/dict_read.h"

#include <algorithm>

namespace orvu::models {

namespace D = orvu::data;
namespace R = orvu::models::dict;

namespace {

constexpr std::string_view kProject = "方案";

constexpr const char* kTitleTexts[] = {"company", "contact", "designer", "checker", "approver",
                                       "proofreader", "name", "no", "scale", "date"};

Value read_title_block(const Value& d) {
  const Value& v = get(d, "title_block");
  Value src = Value::object();
  if (truthy(v)) {
    if (!v.is_object()) R::fail_type(kProject, "title_block", "字典");
    src = v;
  }
  Value tb = Value::object();
  tb["enabled"] = R::flag_or(src, "enabled", true);
  for (const char* k : kTitleTexts) {
    const Value& e = get(src, k);
    tb[k] = truthy(e) ? R::text_form(e) : std::string();
  }
  return tb;
}

std::string read_slab_kind(const Value& d) {
  const Value& v = get(d, "slab_kind");
  std::string s = truthy(v) ? strip_text(R::text_form(v)) : std::string("cast");
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  return s == "precast" ? s : std::string("cast");
}

// A number clamped to lo..hi; a value that does not convert gives `def`.
double clamped_float(const Value& d, std::string_view key, double def, double lo, double hi) {
  if (!R::has(d, key)) return def;
  auto f = num::to_float(d.at(key));
  if (!f) return def;
  return num::py_max(lo, num::py_min(hi, *f));
}

Value read_dict_or_empty(const Value& d, std::string_view key) {
  const Value& v = get(d, key);
  if (!truthy(v)) return Value::object();
  if (!v.is_object()) R::fail_type(kProject, key, "字典");
  return v;
}

Value read_diag_ignored(const Value& d) {
  Value src = read_dict_or_empty(d, "diag_ignored");
  Value out = Value::object();
  for (auto it = src.begin(); it != src.end(); ++it) out[it.key()] = R::text_form(*it);
  return out;
}

// The older single-storey layout: the storey's content at the top level.
std::shared_ptr<Floor> read_single_storey(const Value& d) {
  Value inner = Value::object();
  for (const char* k : {"room_data", "walls", "furnitures", "free_parts", "texts", "dims", "bg"})
    if (R::has(d, k)) inner[k] = d.at(k);
  auto f = Floor::from_dict(inner, 1);
  f->name = "一层";
  f->level = 1;
  return f;
}

}  // namespace

Value Project::to_dict(bool normalize) {
  Value d = dict_form(*this, normalize, Digits::file);
  if (!normalize) return d;
  // The file holds lengths to 0.1 mm, and a reopened file finds its rooms on
  // those: walls that close a room here may not there, or rooms may sort in
  // another order. The room data is settled once more against the lengths the
  // file holds, so that opening and saving it again writes the same text.
  try {
    Project back = from_dict(d);
    back.normalize_room_data();
    Value& floors = d["floors"];
    for (std::size_t i = 0; i < floors.size() && i < back._floors.size(); ++i)
      floors[i]["room_data"] = back._floors[i]->room_data.is_object() ? back._floors[i]->room_data : Value::object();
  } catch (const std::exception&) {
    // What cannot be read back keeps the room data settled on the held lengths.
  }
  return d;
}

Value dict_form(Project& p, bool normalize, Digits digits) {
  if (normalize) p.normalize_room_data();
  Value d = object_with_room(21);
  d["name"] = p.name;
  d["style"] = p.style;
  d["seq"] = p._seq;
  d["show_labels"] = p.show_labels;
  d["auto_level"] = p.auto_level;
  d["wall_mat"] = p.wall_mat;
  d["ceil"] = p.ceil;
  d["decor"] = p.decor;
  d["op_bottom_fmt"] = OP_BOTTOM_FMT;
  d["title_block"] = p.title_block.is_null() ? Value::object() : p.title_block;
  d["def_wall_h"] = written(p.def_wall_h, digits);
  d["def_wall_thick"] = written(p.def_wall_thick, digits);
  d["def_base_h"] = written(clamp_base(p.def_base_h), digits);
  d["slab_h"] = written(D::clamp_slab_h(p.slab_h), digits);
  d["slab_kind"] = p.slab_kind.empty() ? std::string("cast") : p.slab_kind;
  d["slab_board_w"] = written(p.slab_board_w != 0.0 ? p.slab_board_w : 600.0, digits);
  d["slab_gap"] = written(p.slab_gap != 0.0 ? p.slab_gap : 10.0, digits);
  d["roof"] = p.roof.is_null() ? Value::object() : p.roof;
  d["cur"] = p.cur;
  d["diag_ignored"] = p.diag_ignored;
  Value fl = Value::array();
  for (const auto& f : p._floors) fl.push_back(dict_form(*f, digits));
  d["floors"] = std::move(fl);
  return d;
}

Project Project::from_dict(const Value& d) {
  R::need_object(d, kProject);
  Project p(R::text_or(d, kProject, "name", "未命名方案"));

  p.style = R::text_or(d, kProject, "style", "cream");
  const Value& al = get(d, "auto_level");
  p.auto_level = truthy(al) ? R::text_or(d, kProject, "auto_level") : std::string("standard");
  p.wall_mat = R::text_or(d, kProject, "wall_mat");
  p.ceil = R::text_or(d, kProject, "ceil");
  p.decor = R::object_copy(d, kProject, "decor", true);
  p.title_block = read_title_block(d);
  p.def_wall_h = R::num_or(d, kProject, "def_wall_h", DEFAULT_WALL_H);
  p.def_wall_thick = R::num_or(d, kProject, "def_wall_thick", DEFAULT_WALL_THICK);
  p.def_base_h = clamp_base(get(d, "def_base_h", Value(D::BASE_H_DEFAULT)));
  p.slab_h = D::clamp_slab_h(get(d, "slab_h", Value(D::SLAB_H_DEFAULT)));
  p.slab_kind = read_slab_kind(d);
  p.slab_board_w = clamped_float(d, "slab_board_w", 600.0, 300.0, 1200.0);
  p.slab_gap = clamped_float(d, "slab_gap", 10.0, 0.0, 50.0);
  p.roof = read_dict_or_empty(d, "roof");
  p._seq = R::int_or(d, kProject, "seq", 1000);
  p.show_labels = R::flag_or(d, "show_labels", true);
  p.diag_ignored = read_diag_ignored(d);

  const Value& fl = get(d, "floors");
  if (fl.is_array() && !fl.empty()) {
    p._floors.clear();
    for (size_t i = 0; i < fl.size(); ++i) p._floors.push_back(Floor::from_dict(fl[i], static_cast<int>(i + 1)));
  } else if (truthy(fl)) {
    R::fail_type(kProject, "floors", "列表");
  } else {
    p._floors = {read_single_storey(d)};
  }
  p._reseq_floors();

  const Value& fmt_v = get(d, "op_bottom_fmt");
  std::int64_t fmt = 1;
  if (truthy(fmt_v)) fmt = num::to_int(fmt_v).value_or(1);
  if (fmt < OP_BOTTOM_FMT) p._migrate_op_bottom();

  auto c = num::to_int(get(d, "cur", Value(0)));
  std::int64_t ci = c.value_or(0);
  ci = std::max<std::int64_t>(0, std::min<std::int64_t>(ci, static_cast<std::int64_t>(p._floors.size()) - 1));
  p.cur = static_cast<int>(ci);
  return p;
}

// to_dict builds fresh values throughout, so the copy shares nothing with this
// project; copying leaves this project's room data as it is.
Project Project::clone() { return from_dict(to_dict(false)); }

}  // namespace orvu::models
