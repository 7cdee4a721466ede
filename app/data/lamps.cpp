/*
 * Holds the lamp catalogue and turns library models of the lamp category into similar records.
 * lamp() answers from the fixed LAMPS table first and otherwise hands the model to
 * _lamp_from_model, which merges LAMP_MODEL_META with the model's own `lamp` object and caches the
 * result in the shared registry state under its mutex. The listing functions load the built-in
 * library, then join both sources. make_lamp_meta produces metadata with keys that
 * _lamp_from_model reads. Mount words tie the parts together: each category has one mount, and the
 * height fields depend on it.
 */
#include "data/lamps.h"

#include "base/errors.h"
#include "base/num.h"
#include "data/model_library.h"
#include "data/model_registry.h"
#include "data/table_build.h"

namespace orvu::data {

using build::row;

namespace {

using Place = std::initializer_list<std::pair<std::string, Value>>;

// Builds one row in three steps: the common head, the placing fields in `place`, then size,
// colours and light values. `place` is a list because its keys differ by lamp: {{"hang", 0},
// {"lip", 12}} adds two keys, {{"z", 1900}} one. The list only refers to an array that lives until
// the calling expression ends, so it must not be stored.
Value table_lamp(const char* name, const char* cat, const char* kind, const char* mount, Place place, int w,
                 int d, int h, const char* color, const char* accent, const char* glow, double ke, int watt,
                 int cct, int lum) {
  Value r = row({{"name", name}, {"cat", cat}, {"kind", kind}, {"mount", mount}});
  for (const auto& [k, v] : place) r[k] = v;
  const Value rest = row({{"w", w},
                          {"d", d},
                          {"h", h},
                          {"color", color},
                          {"accent", accent},
                          {"glow", glow},
                          {"ke", ke},
                          {"watt", watt},
                          {"cct", cct},
                          {"lum", lum}});
  // Written last, so a size, colour or light key that also stood in `place` would end with the
  // value given here.
  for (auto it = rest.begin(); it != rest.end(); ++it) r[it.key()] = it.value();
  return r;
}

// Ceiling lamps carry `hang`, wall and floor lamps carry `z`; a new row needs the field of its
// mount. The category must be one of LAMP_CATS and the mount the one LAMP_SUB_MOUNT gives for it,
// as the rows below keep both in step.
Value make_lamps() {
  Value t = Value::object();
  t["lamp_ceil_round"] = table_lamp("圆形吸顶灯", "吸顶灯", "round", "ceil", {{"hang", 0}}, 400, 400, 110,
                                    "#F5F3EE", "#B9B2A4", "#FFE9C4", 0.62, 24, 4000, 80);
  t["lamp_ceil_round_xl"] = table_lamp("大号圆形吸顶灯", "吸顶灯", "round", "ceil", {{"hang", 0}}, 700, 700,
                                       140, "#F5F3EE", "#B9B2A4", "#FFE9C4", 0.62, 48, 4000, 85);
  t["lamp_ceil_sq"] = table_lamp("方形吸顶灯", "吸顶灯", "square", "ceil", {{"hang", 0}}, 500, 500, 110,
                                 "#F5F3EE", "#B9B2A4", "#FFF0D2", 0.6, 36, 4000, 80);
  t["lamp_ceil_panel"] = table_lamp("超薄平板灯", "吸顶灯", "panel", "ceil", {{"hang", 0}}, 600, 600, 45,
                                    "#EDEBE6", "#B9B2A4", "#FFF6E2", 0.7, 40, 5000, 85);
  t["lamp_ceil_flower"] = table_lamp("花式吸顶灯", "吸顶灯", "flower", "ceil", {{"hang", 0}}, 420, 420, 180,
                                     "#F7F4EE", "#C9A96A", "#FFE7BC", 0.58, 36, 3500, 78);
  t["lamp_pend_1"] = table_lamp("单头吊灯", "吊灯", "pendant", "ceil", {{"hang", 650}}, 320, 320, 320,
                                "#2E2B28", "#3B3733", "#FFE3B0", 0.62, 12, 3000, 75);
  t["lamp_pend_dome"] = table_lamp("木质吊灯", "吊灯", "pendant", "ceil", {{"hang", 650}}, 420, 420, 300,
                                   "#8B5E3C", "#6B452B", "#FFE6BE", 0.55, 18, 3000, 72);
  t["lamp_pend_3"] = table_lamp("三头吊灯", "吊灯", "pendant3", "ceil", {{"hang", 600}}, 700, 700, 520,
                                "#2E2B28", "#B98C46", "#FFE3B0", 0.6, 24, 3000, 75);
  t["lamp_pend_ring"] = table_lamp("圆环吊灯", "吊灯", "ring", "ceil", {{"hang", 500}}, 800, 800, 300,
                                   "#3A3630", "#C9A96A", "#FFEBC6", 0.66, 42, 4000, 80);
  t["lamp_pend_candle"] = table_lamp("蜡烛枝形吊灯", "吊灯", "chandelier", "ceil", {{"hang", 600}}, 620, 620,
                                     520, "#C9A96A", "#B98C46", "#FFDCA0", 0.7, 36, 2700, 72);
  t["lamp_pend_bulb"] = table_lamp("裸灯泡吊灯", "吊灯", "bulb", "ceil", {{"hang", 800}}, 160, 160, 300,
                                   "#2E2B28", "#3B3733", "#FFD9A0", 0.85, 8, 2700, 70);
  t["lamp_pend_lin"] = table_lamp("长条吊灯", "吊灯", "linear", "ceil", {{"hang", 600}}, 1000, 180, 220,
                                  "#2E2B28", "#4A443D", "#FFF0D2", 0.62, 36, 4000, 80);
  // Recessed and strip lamps also carry `lip`; the other rows leave the key out, so readers have
  // to allow for its absence.
  t["lamp_down_round"] = table_lamp("嵌入式筒灯", "筒射灯", "down", "ceil", {{"hang", 0}, {"lip", 12}}, 95,
                                    95, 80, "#E8E5DF", "#B9B2A4", "#FFF2DA", 0.72, 9, 4000, 75);
  t["lamp_down_sq"] = table_lamp("方形嵌入式筒灯", "筒射灯", "down_sq", "ceil", {{"hang", 0}, {"lip", 10}},
                                 90, 90, 80, "#E8E5DF", "#B9B2A4", "#FFF2DA", 0.72, 9, 4000, 75);
  t["lamp_spot_1"] = table_lamp("明装射灯", "筒射灯", "spot", "ceil", {{"hang", 0}}, 110, 110, 160, "#3B3733",
                                "#2E2B28", "#FFE7C0", 0.75, 12, 3500, 72);
  t["lamp_spot_track"] = table_lamp("三头轨道射灯", "筒射灯", "track", "ceil", {{"hang", 0}}, 900, 100, 180,
                                    "#3B3733", "#2E2B28", "#FFE7C0", 0.72, 21, 3500, 74);
  t["lamp_strip_led"] = table_lamp("LED 灯带", "灯带", "strip", "ceil", {{"hang", 0}, {"lip", 12}}, 3000, 60,
                                   30, "#EDEBE6", "#CFCAC0", "#FFF3D6", 0.75, 14, 4000, 60);
  t["lamp_strip_cove"] = table_lamp("灯槽灯带", "灯带", "strip", "ceil", {{"hang", 0}, {"lip", 14}}, 2000, 80,
                                    40, "#EDEBE6", "#CFCAC0", "#FFE9C2", 0.7, 10, 3000, 55);
  t["lamp_fan_3"] = table_lamp("三叶吊扇灯", "吊扇灯", "fan", "ceil", {{"hang", 300}}, 1080, 1080, 420,
                               "#F5F3EE", "#B9B2A4", "#FFEECB", 0.58, 36, 4000, 78);
  t["lamp_fan_4"] = table_lamp("四叶吊扇灯", "吊扇灯", "fan", "ceil", {{"hang", 300}, {"blades", 4}}, 1280,
                               1280, 450, "#3B3733", "#2E2B28", "#FFEECB", 0.58, 42, 4000, 78);
  t["lamp_fan_flush"] = table_lamp("吸顶吊扇灯", "吊扇灯", "fan", "ceil", {{"hang", 0}}, 950, 950, 330,
                                   "#F5F3EE", "#B9B2A4", "#FFEECB", 0.58, 30, 4000, 76);
  t["lamp_wall_up"] = table_lamp("上照壁灯", "壁灯", "wall_up", "wall", {{"z", 1900}}, 160, 140, 260,
                                 "#C9A96A", "#A8843F", "#FFE0A8", 0.7, 9, 3000, 70);
  t["lamp_wall_down"] = table_lamp("下照壁灯", "壁灯", "wall_down", "wall", {{"z", 1150}}, 160, 150, 280,
                                   "#C9A96A", "#A8843F", "#FFE0A8", 0.7, 9, 3000, 70);
  t["lamp_wall_mirror"] = table_lamp("镜前灯", "壁灯", "mirror", "wall", {{"z", 1950}}, 600, 140, 120,
                                     "#E8E5DF", "#B9B2A4", "#FFF2DE", 0.75, 18, 4000, 82);
  t["lamp_wall_arm"] = table_lamp("床头阅读壁灯", "壁灯", "wall_arm", "wall", {{"z", 1450}}, 240, 260, 220,
                                  "#2E2B28", "#B98C46", "#FFE3B0", 0.72, 8, 3000, 70);
  t["lamp_wall_step"] = table_lamp("阶梯壁灯", "壁灯", "wall_down", "wall", {{"z", 900}}, 140, 90, 120,
                                   "#3B3733", "#2E2B28", "#FFE7C0", 0.72, 3, 3000, 55);
  // Table lamps are mounted "floor" like standing lamps, but with `z` 750 instead of 0, so the
  // mount alone does not tell the height.
  t["lamp_table_fab"] = table_lamp("布罩台灯", "台灯", "table", "floor", {{"z", 750}}, 280, 280, 480,
                                   "#E6DFD2", "#B98C46", "#FFE6BC", 0.55, 9, 3000, 65);
  t["lamp_table_metal"] = table_lamp("金属台灯", "台灯", "table", "floor", {{"z", 750}}, 260, 260, 520,
                                     "#3A3630", "#C9A96A", "#FFEFD6", 0.58, 9, 3500, 68);
  t["lamp_table_arm"] = table_lamp("长臂护眼台灯", "台灯", "table_arm", "floor", {{"z", 750}}, 420, 260, 480,
                                   "#2E2B28", "#B98C46", "#FFF4E0", 0.78, 12, 4000, 85);
  t["lamp_table_ceramic"] = table_lamp("陶瓷台灯", "台灯", "table", "floor", {{"z", 750}}, 300, 300, 540,
                                       "#7FA8B8", "#D9CFC0", "#FFE9C6", 0.55, 11, 3000, 66);
  t["lamp_night_mini"] = table_lamp("小夜灯", "台灯", "table", "floor", {{"z", 750}}, 120, 120, 170,
                                    "#F5F3EE", "#B9B2A4", "#FFD9A0", 0.45, 2, 2700, 30);
  t["lamp_floor_1"] = table_lamp("落地灯", "落地灯", "floor", "floor", {{"z", 0}}, 340, 340, 1600, "#E6DFD2",
                                 "#3A3630", "#FFE6BC", 0.55, 12, 3000, 68);
  t["lamp_floor_arc"] = table_lamp("钓鱼弧灯", "落地灯", "floor_arc", "floor", {{"z", 0}}, 400, 400, 1900,
                                   "#3A3630", "#B98C46", "#FFEBC6", 0.68, 12, 3000, 70);
  t["lamp_floor_tripod"] = table_lamp("三脚落地灯", "落地灯", "floor_tripod", "floor", {{"z", 0}}, 440, 440,
                                      1550, "#8B5E3C", "#3A3630", "#FFE6BC", 0.58, 12, 3000, 68);
  t["lamp_floor_read"] = table_lamp("阅读落地灯", "落地灯", "floor", "floor", {{"z", 0}}, 320, 320, 1750,
                                    "#3A3630", "#C9A96A", "#FFE7C4", 0.7, 9, 3500, 72);
  return t;
}

// Lamp data for library models, keyed without the "lib_" prefix because _lamp_from_model strips it
// before looking here: the row for "lib_lantern_01" has to be named "lantern_01". Names, sizes and
// body colours are not given here, as they come from the model record.
Value make_model_meta() {
  Value t = Value::object();
  // Rows without `watt`, `cct` and `lum` get 12, 2700 and 70 from _lamp_from_model, and a missing
  // `hang` or `z` becomes 0.0.
  t["chandelier_01"] = row({{"cat", "吊灯"}, {"mount", "ceil"}, {"glow", "#FFDCA0"}, {"ke", 0.55}});
  t["chandelier_02"] = row({{"cat", "吊灯"}, {"mount", "ceil"}, {"glow", "#FFDCA0"}, {"ke", 0.55}});
  t["chandelier_03"] = row({{"cat", "吊灯"}, {"mount", "ceil"}, {"glow", "#FFDCA0"}, {"ke", 0.55}});
  t["lantern_01"] = row({{"cat", "吊灯"}, {"mount", "ceil"}, {"glow", "#FFD9A0"}, {"ke", 0.6}});
  t["industrial_pipe_lamp"] = row({{"cat", "吊灯"}, {"mount", "ceil"}, {"glow", "#FFE7C0"}, {"ke", 0.7}});
  t["modern_ceiling_lamp_01"] =
      row({{"cat", "吸顶灯"}, {"mount", "ceil"}, {"glow", "#FFF2DA"}, {"ke", 0.65}});
  t["ai_floorlamp"] =
      row({{"cat", "落地灯"}, {"mount", "floor"}, {"z", 0}, {"glow", "#FFE6BC"}, {"ke", 0.6}});
  // Street lamps exist only as models: no LAMPS row has the category "路灯", so a listing of it is
  // filled from these entries and from models whose own `lamp` names it.
  t["gen_lamp_post_globe"] = row({{"cat", "路灯"},
                                  {"mount", "floor"},
                                  {"z", 0},
                                  {"glow", "#FFE0A8"},
                                  {"ke", 0.62},
                                  {"watt", 10},
                                  {"cct", 3000},
                                  {"lum", 70}});
  t["gen_lamp_post_globe3"] = row({{"cat", "路灯"},
                                   {"mount", "floor"},
                                   {"z", 0},
                                   {"glow", "#FFE0A8"},
                                   {"ke", 0.62},
                                   {"watt", 15},
                                   {"cct", 3000},
                                   {"lum", 72}});
  t["gen_lamp_post_box"] = row({{"cat", "路灯"},
                                {"mount", "floor"},
                                {"z", 0},
                                {"glow", "#FFE0A8"},
                                {"ke", 0.6},
                                {"watt", 10},
                                {"cct", 3000},
                                {"lum", 70}});
  t["gen_lamp_post_modern"] = row({{"cat", "路灯"},
                                   {"mount", "floor"},
                                   {"z", 0},
                                   {"glow", "#DCEBFF"},
                                   {"ke", 0.55},
                                   {"watt", 12},
                                   {"cct", 4000},
                                   {"lum", 78}});
  t["gen_lamp_post_arm"] = row({{"cat", "路灯"},
                                {"mount", "floor"},
                                {"z", 0},
                                {"glow", "#FFE0A8"},
                                {"ke", 0.65},
                                {"watt", 30},
                                {"cct", 3000},
                                {"lum", 80}});
  t["gen_lamp_post_dual"] = row({{"cat", "路灯"},
                                 {"mount", "floor"},
                                 {"z", 0},
                                 {"glow", "#FFE0A8"},
                                 {"ke", 0.65},
                                 {"watt", 45},
                                 {"cct", 3000},
                                 {"lum", 82}});
  t["gen_lamp_post_chinese"] = row({{"cat", "路灯"},
                                    {"mount", "floor"},
                                    {"z", 0},
                                    {"glow", "#FFDCA0"},
                                    {"ke", 0.6},
                                    {"watt", 12},
                                    {"cct", 2700},
                                    {"lum", 68}});
  t["gen_lamp_post_lantern"] = row({{"cat", "路灯"},
                                    {"mount", "floor"},
                                    {"z", 0},
                                    {"glow", "#FFD9A0"},
                                    {"ke", 0.62},
                                    {"watt", 12},
                                    {"cct", 2700},
                                    {"lum", 68}});
  t["gen_lamp_post_ornate"] = row({{"cat", "路灯"},
                                   {"mount", "floor"},
                                   {"z", 0},
                                   {"glow", "#FFE0A8"},
                                   {"ke", 0.62},
                                   {"watt", 20},
                                   {"cct", 3000},
                                   {"lum", 72}});
  t["gen_lamp_post_bollard"] = row({{"cat", "路灯"},
                                    {"mount", "floor"},
                                    {"z", 0},
                                    {"glow", "#FFE0A8"},
                                    {"ke", 0.58},
                                    {"watt", 6},
                                    {"cct", 3000},
                                    {"lum", 60}});
  t["gen_lamp_post_solar"] = row({{"cat", "路灯"},
                                  {"mount", "floor"},
                                  {"z", 0},
                                  {"glow", "#DCEBFF"},
                                  {"ke", 0.55},
                                  {"watt", 8},
                                  {"cct", 4000},
                                  {"lum", 70}});
  t["gen_lamp_post_mushroom"] = row({{"cat", "路灯"},
                                     {"mount", "floor"},
                                     {"z", 0},
                                     {"glow", "#FFE0A8"},
                                     {"ke", 0.6},
                                     {"watt", 10},
                                     {"cct", 3000},
                                     {"lum", 70}});
  t["gen_song_paper_lamp"] = row({{"cat", "吊灯"},
                                  {"mount", "ceil"},
                                  {"hang", 0.0},
                                  {"glow", "#FFDCA0"},
                                  {"ke", 0.62},
                                  {"watt", 12},
                                  {"cct", 2700},
                                  {"lum", 70}});
  return t;
}

double number(const Value& v, const std::string& what) {
  auto x = num::to_float(v);
  if (!x) throw ValueError(what + "不是数值：" + v.dump());
  return *x;
}

}  // namespace

// Every category here needs its row in LAMP_SUB_MOUNT, because make_lamp_meta turns a category
// that table lacks into "吊灯".
const Texts& LAMP_CATS() {
  static const Texts t = {"吸顶灯", "吊灯", "筒射灯", "灯带", "吊扇灯", "壁灯", "台灯", "落地灯", "路灯"};
  return t;
}

const Value& LAMP_SUB_MOUNT() {
  static const Value t = row({{"吸顶灯", "ceil"},
                              {"吊灯", "ceil"},
                              {"筒射灯", "ceil"},
                              {"灯带", "ceil"},
                              {"吊扇灯", "ceil"},
                              {"壁灯", "wall"},
                              {"台灯", "floor"},
                              {"落地灯", "floor"},
                              {"路灯", "floor"}});
  return t;
}

// The way back from a mount to one category. Several categories share "ceil" and "floor", so this
// cannot be a true inverse; each category chosen here does map back to its mount in
// LAMP_SUB_MOUNT.
const Value& LAMP_MOUNT_SUB() {
  static const Value t = row({{"ceil", "吊灯"}, {"wall", "壁灯"}, {"floor", "落地灯"}});
  return t;
}

const Value& LAMPS() {
  static const Value t = make_lamps();
  return t;
}

const Texts& LAMP_ORDER() {
  static const Texts t = build::keys_of(LAMPS());
  return t;
}

const Value& LAMP_MODEL_META() {
  static const Value t = make_model_meta();
  return t;
}

// Combines three sources: size, name, path and body colours from the model `m`, light and placing
// fields from its metadata, and fixed defaults for what is lacking. For "lib_lantern_01" with an
// own `lamp` of {"ke": 0.8}, the key is cut to "lantern_01", whose row gives "吊灯", "ceil" and
// "#FFD9A0"; `ke` becomes 0.8, `hang` and `z` 0.0 and `watt` 12. Throws ValueError when a size,
// `hang`, `z` or `ke` is set but not readable as a number.
RecordPtr _lamp_from_model(const std::string& key, const Value& m) {
  auto& s = registry::state();
  {
    // The lock covers only the lookup, not the build below, so two threads may build the same
    // record; the later one replaces the entry and both callers keep a valid pointer. A hit
    // returns without looking at `m`, so a change in the model's data shows only once the entry is
    // gone.
    std::lock_guard lock(s.mutex);
    auto it = s.model_lamp.find(key);
    if (it != s.model_lamp.end() && it->second) return it->second;
  }
  const std::string k = key.rfind("lib_", 0) == 0 ? key.substr(4) : key;
  // A copy, because the loop below writes into it and the shared table must stay as it is.
  Value meta = get(LAMP_MODEL_META(), k, Value::object());
  // The model's own `lamp` fields win key by key; table fields it does not name remain.
  const Value& own = get(m, "lamp");
  if (own.is_object() && truthy(own))
    for (auto it = own.begin(); it != own.end(); ++it) meta[it.key()] = it.value();

  // Replaces not just missing values but any that truthy rejects. It returns by value, so the
  // temporaries passed as defaults do not have to outlive the call.
  auto or_default = [](const Value& v, Value def) { return truthy(v) ? v : def; };
  // Sizes are defaulted one by one, so a model lacking only `h` keeps its own `w` and `d` and gets
  // a height of 600.
  auto size = [&](const char* f) { return number(or_default(get(m, f), 600.0), "灯具模型的尺寸"); };
  Value r = Value::object();
  r["name"] = or_default(get(m, "name"), k);
  r["cat"] = or_default(get(meta, "cat"), "吊灯");
  r["kind"] = "model";
  r["mount"] = or_default(get(meta, "mount"), "ceil");
  r["path"] = get(m, "path");
  r["model"] = true;
  r["w"] = size("w");
  r["d"] = size("d");
  r["h"] = size("h");
  r["hang"] = number(or_default(get(meta, "hang"), 0.0), "灯具的吊挂高度");
  r["z"] = number(or_default(get(meta, "z"), 0.0), "灯具的安装高度");
  r["color"] = or_default(get(m, "color"), "#C9C3B8");
  r["accent"] = or_default(get(m, "accent"), "#7C7468");
  r["glow"] = or_default(get(meta, "glow"), "#FFE7BE");
  r["ke"] = number(or_default(get(meta, "ke"), 0.5), "灯具的发光强度");
  // These three pass through unchecked: unlike `ke` above, text in them is stored as it is and
  // raises nothing.
  r["watt"] = or_default(get(meta, "watt"), 12);
  r["cct"] = or_default(get(meta, "cct"), 2700);
  r["lum"] = or_default(get(meta, "lum"), 70);

  auto rec = std::make_shared<const Value>(std::move(r));
  std::lock_guard lock(s.mutex);
  s.model_lamp[key] = rec;
  return rec;
}

// The LAMPS row wins over a model of the same key. Null means the key is no lamp: unknown, or a
// model of another category.
RecordPtr lamp(std::string_view key) {
  auto it = LAMPS().find(std::string(key));
  if (it != LAMPS().end() && truthy(*it)) return borrow(*it);
  RecordPtr m = model_record(key);
  if (m && truthy(*m) && text_is(get(*m, "cat"), LAMP_CAT)) return _lamp_from_model(std::string(key), *m);
  return nullptr;
}

// Builds the record of a model lamp not yet cached, so even this test can throw ValueError for
// unreadable sizes.
bool is_lamp(std::string_view key) { return lamp(key) != nullptr; }

std::string default_mount(std::string_view key) {
  RecordPtr r = lamp(key);
  if (!r) return "floor";
  const Value& mount = get(*r, "mount");
  return truthy(mount) && mount.is_string() ? mount.get<std::string>() : "floor";
}

// Table lamps come first in LAMP_ORDER, then models in the order models() gives. Models marked
// `user` are left out here, though lamp() does not filter on that mark.
Listing lamp_items() {
  load_builtin_models();
  Listing out;
  for (const auto& k : LAMP_ORDER()) out.emplace_back(k, borrow(LAMPS()[k]));
  for (const auto& [k, m] : models())
    if (text_is(get(*m, "cat"), LAMP_CAT) && !truthy(get(*m, "user")))
      out.emplace_back(k, _lamp_from_model(k, *m));
  return out;
}

// Compares the category in the finished lamp record, not the model's own: a model filed under
// LAMP_CAT shows up under "路灯" or "吊灯" as its metadata says.
Listing lamps_by_cat(std::string_view cat) {
  Listing out;
  // The temporary list lives for the whole loop, so its entries can be moved out.
  for (auto& entry : lamp_items())
    if (text_is(get(*entry.second, "cat"), cat)) out.push_back(std::move(entry));
  return out;
}

// An unlisted `sub` with null `hang` and `z` ends as "吊灯", mount "ceil", `hang` 350.0 and no `z`;
// "路灯" ends as "floor" with `z` 0.0 and no `hang`. `watt`, `cct` and `lum` are stored as given,
// while `ke` must be readable as a number or ValueError is thrown.
Value make_lamp_meta(std::string sub, const std::string& glow, const Value& ke, const Value& hang,
                     const Value& z, const Value& watt, const Value& cct, const Value& lum) {
  if (!LAMP_SUB_MOUNT().contains(sub)) sub = "吊灯";
  const std::string mount = LAMP_SUB_MOUNT()[sub].get<std::string>();
  Value r = row({{"cat", sub},
                 {"mount", mount},
                 {"glow", glow},
                 {"ke", number(ke, "灯具的发光强度")},
                 {"watt", watt},
                 {"cct", cct},
                 {"lum", lum}});
  // Tests for null, so an explicit 0 is kept. Of the ceiling lamps only these two categories get a
  // drop by default; the others get no `hang` key, which _lamp_from_model reads as 0.0.
  if (!hang.is_null())
    r["hang"] = number(hang, "灯具的吊挂高度");
  else if (mount == "ceil" && (sub == "吊灯" || sub == "吊扇灯"))
    r["hang"] = 350.0;
  // Wall lamps without a given `z` get no key at all, while "台灯" gets 0.0 here, not the 750 of the
  // table rows.
  if (!z.is_null())
    r["z"] = number(z, "灯具的安装高度");
  else if (mount == "floor")
    r["z"] = 0.0;
  return r;
}

}  // namespace orvu::data
