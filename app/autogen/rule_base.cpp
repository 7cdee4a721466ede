#include "autogen/rule_base.h"

#include "data/ceilings.h"
#include "data/floors.h"
#include "data/styles.h"
#include "data/tables_floor.h"
#include "data/wall_finishes.h"
#include "autogen/groups.h"

#include <algorithm>
#include <array>

namespace orvu::autogen {

namespace D = orvu::data;

namespace {

// A floor map: one finish for several room kinds at once, entries in order.
using FloorRows = std::vector<std::pair<std::vector<const char*>, const char*>>;

Value floor_map(const char* dflt, const FloorRows& rows) {
  Value m = Value::object();
  m["default"] = dflt;
  for (const auto& [kinds, key] : rows)
    for (const char* k : kinds) m[k] = key;
  return m;
}

Value level(const char* name, const char* tagline, const char* style, const char* ceiling, const char* wall_mat,
            Value floor, Value decor, int max_items) {
  return Value{{"name", name},         {"tagline", tagline},       {"style", style},
               {"ceiling", ceiling},   {"wall_mat", wall_mat},     {"floor", std::move(floor)},
               {"decor", std::move(decor)}, {"max_items", max_items}};
}

Value decor(int skirt_h, int cornice_h, bool curtain, const char* curtain_type = nullptr) {
  Value d{{"enabled", true}, {"skirt_h", skirt_h}, {"wainscot_h", 0}, {"cornice_h", cornice_h},
          {"casing", true},  {"sill", true},       {"curtain", curtain}};
  if (curtain_type) d["curtain_type"] = curtain_type;
  return d;
}

// Room kind -> [(model key, placement request)], kinds in order.
using Extras = std::vector<std::pair<const char*, std::vector<std::pair<const char*, const char*>>>>;

Value style(const char* tagline, Value floor, const char* wall_premium, const std::array<const char*, 3>& ceil,
            const char* feature, const Extras& extras) {
  Value ex = Value::object();
  for (const auto& [kind, pairs] : extras) {
    Value list = Value::array();
    for (const auto& [key, mode] : pairs) list.push_back(Value::array({key, mode}));
    ex[kind] = std::move(list);
  }
  return Value{{"tagline", tagline},
               {"floor", std::move(floor)},
               {"wall_premium", wall_premium},
               {"ceiling", Value{{"simple", ceil[0]}, {"standard", ceil[1]}, {"luxury", ceil[2]}}},
               {"feature", Value{{"客厅", feature}}},
               {"extras", std::move(ex)}};
}

// Every style's extras get the decor of its fruit basket and flower on the
// coffee tables, the dining tables and the nightstands.
void add_decor(Value& presets) {
  for (const auto& [sk, basket, flower] : _DECOR_STYLE) {
    const std::string key(sk);
    if (!presets.contains(key) || !presets[key].contains("extras")) continue;
    Value& ex = presets[key]["extras"];
    const auto add = [&](const char* kind, std::string_view model, std::string_view mode) {
      if (!ex.contains(kind)) ex[kind] = Value::array();
      ex[kind].push_back(Value::array({std::string(model), std::string(mode)}));
    };
    add("客厅", basket, _ON_COFFEE());
    add("客厅", flower, _ON_COFFEE());
    add("客厅", flower, _ON_DINING);
    add("餐厅", flower, _ON_DINING);
    add("主卧", flower, _ON_NIGHTSTAND);
  }
}

const std::array<const char*, 4> WET_KINDS = {"厨房", "卫生间", "阳台", "储物间"};
const std::array<const char*, 4> PLAIN_ROOMS = {"阳台", "储物间", "过道", "其他"};

template <std::size_t N>
bool in(const std::array<const char*, N>& list, std::string_view s) {
  return std::any_of(list.begin(), list.end(), [&](const char* k) { return s == k; });
}

// The map's text entry for `key`, "" when it has none or it is empty.
std::string text_at(const Value& m, std::string_view key) {
  const Value& v = get(m, key);
  return v.is_string() ? v.get<std::string>() : std::string();
}

std::string floor_pick(const Value& m, std::string_view kind) {
  if (!m.is_object() || m.empty()) return {};
  if (!m.contains(kind) && kind == "主卧") return text_at(m, "卧室");
  return text_at(m, kind);
}

bool picked(std::string_view style) { return !preset(style).empty(); }

}  // namespace

const std::vector<std::string>& LEVEL_ORDER() {
  static const std::vector<std::string> order{"simple", "standard", "luxury"};
  return order;
}

const Value& LEVELS() {
  static const Value levels = [] {
    Value m = Value::object();
    m["simple"] = level("简装", "实用为主：素墙 + 平顶 + 常规地材，家具够用、不做造型", "modern", "ceil_flat",
                        "paint_white",
                        floor_map("tile_gray", {{{"卧室", "次卧", "儿童房", "书房", "衣帽间"}, "wood_light"}}),
                        decor(60, 0, false), 7);
    m["standard"] = level("精装", "主流配置：风格化硬装 + 造型吊顶 + 完整家具与软装", "cream", "ceil_peri", "",
                          floor_map("wood_med", {{{"厨房", "卫生间"}, "tile_white"}, {{"阳台", "储物间"}, "tile_gray"}}),
                          decor(100, 60, true), 11);
    m["luxury"] = level("豪华装", "高配：灯槽造型吊顶 + 石材/木饰面等高级硬装 + 全屋陈设", "luxury", "ceil_trough",
                        "marble_jazz",
                        floor_map("marble", {{{"卧室", "次卧", "书房"}, "wood_herring"},
                                             {{"儿童房"}, "wood_light"},
                                             {{"厨房", "卫生间"}, "porcelain_w"},
                                             {{"阳台", "储物间"}, "tile_gray"}}),
                        decor(120, 100, true, "cloth"), 15);
    return m;
  }();
  return levels;
}

const Value& STYLE_PRESETS() {
  static const Value presets = [] {
    Value m = Value::object();
    m["modern"] = style("留白直线条：浅灰地砖 + 素色乳胶漆 + 简洁平顶",
                        floor_map("tile_gray", {{{"主卧", "次卧", "儿童房", "书房", "衣帽间"}, "wood_light"}}),
                        "marble_jazz", {"ceil_flat", "ceil_double", "ceil_trough"}, "lib_gen_tvwall_stone",
                        {{"客厅", {{"lib_ceramic_vase_01", "corner"}, {"lib_gen_rug_wool", "center"}}},
                         {"主卧", {{"lib_gen_art_single", "wall"}}},
                         {"书房", {{"lib_gen_desk_standing", "wall"}}}});
    m["cream"] = style("奶油原木：暖色木地板 + 奶咖墙面 + 圆润回字顶",
                       floor_map("wood_med", {{{"主卧"}, "wood_med"},
                                              {{"次卧"}, "wood_light"},
                                              {{"儿童房"}, "wood_light"},
                                              {{"书房"}, "wood_med"},
                                              {{"衣帽间"}, "wood_light"}}),
                       "panel_wood", {"ceil_flat", "ceil_peri", "ceil_trough"}, "lib_gen_tvwall_curve",
                       {{"客厅", {{"lib_potted_plant_01", "corner"}, {"lib_gen_rug_shag", "center"}}},
                        {"主卧", {{"lib_ceramic_vase_01", "corner"}}},
                        {"儿童房", {{"lib_throw_pillows_01", "corner"}}}});
    m["wabi"] = style("侘寂微水泥：灰调地坪 + 素水泥墙 + 无主灯平顶",
                      floor_map("concrete", {{{"主卧", "次卧"}, "wood_oak_gray"},
                                             {{"儿童房"}, "wood_light"},
                                             {{"书房", "衣帽间"}, "wood_oak_gray"}}),
                      "concrete_g", {"ceil_none", "ceil_flat", "ceil_float"}, "lib_gen_tvwall_arch",
                      {{"客厅", {{"lib_ceramic_pot", "corner"}}},
                       {"书房", {{"lib_ai_armchair", "corner"}}},
                       {"餐厅", {{"lib_gen_wine_rack", "wall"}}}});
    m["industrial"] = style("工业黑灰：冷灰水泥 + 文化砖墙 + 格栅吊顶",
                            floor_map("concrete", {{{"主卧", "次卧"}, "wood_dark"},
                                                   {{"儿童房"}, "wood_light"},
                                                   {{"书房"}, "wood_dark"},
                                                   {{"衣帽间"}, "wood_oak_gray"},
                                                   {{"阳台"}, "tile_dark"}}),
                            "brick_white", {"ceil_flat", "ceil_slat", "ceil_grid"}, "lib_gen_tvwall_frame",
                            {{"客厅", {{"lib_wicker_basket_02", "corner"}}},
                             {"餐厅", {{"lib_bar_chair_round_01", "corner"}}},
                             {"书房", {{"lib_steel_frame_shelves_01", "wall"}}},
                             {"阳台", {{"lib_steel_frame_shelves_02", "wall"}}}});
    m["nordic"] = style("清新北欧：浅原木 + 白墙 + 双眼皮顶，绿植点缀",
                        floor_map("wood_light", {{{"主卧"}, "wood_white"},
                                                 {{"次卧"}, "wood_light"},
                                                 {{"儿童房"}, "wood_white"},
                                                 {{"书房", "衣帽间"}, "wood_light"}}),
                        "paint_white", {"ceil_flat", "ceil_double", "ceil_float"}, "lib_gen_tvwall_slat",
                        {{"客厅", {{"lib_potted_plant_02", "corner"}, {"lib_gen_rug_round", "center"}}},
                         {"主卧", {{"lib_potted_plant_01", "corner"}}},
                         {"儿童房", {{"lib_wooden_display_shelves_01", "wall"}}},
                         {"阳台", {{"lib_potted_plant_02", "corner"}}}});
    m["luxury"] = style("意式轻奢：大理石/人字拼 + 爵士白 + 灯槽造型顶",
                        floor_map("marble", {{{"主卧", "次卧", "书房"}, "wood_herring"},
                                             {{"儿童房"}, "wood_light"},
                                             {{"衣帽间"}, "wood_herring"}}),
                        "marble_jazz", {"ceil_flat", "ceil_double", "ceil_trough"}, "lib_gen_tvwall_marble",
                        {{"客厅", {{"lib_ai_armchair", "corner"}, {"lib_ceramic_pot", "corner"}, {"lib_ai_sofa3", "wall"}}},
                         {"主卧", {{"lib_gen_art_triptych", "wall"}}},
                         {"餐厅", {{"lib_gen_bar_cabinet", "wall"}}}});
    m["song"] = style("宋式素雅：月白墙 + 柚木/仿古砖 + 平闇木格顶与露明梁架，一几一榻、少而精",
                      floor_map("wood_teak", {{{"客厅", "餐厅", "玄关"}, "tile_antique"},
                                              {{"主卧", "次卧", "书房"}, "wood_teak"},
                                              {{"儿童房", "衣帽间"}, "wood_light"},
                                              {{"厨房", "卫生间"}, "tile_white"},
                                              {{"阳台", "储物间"}, "tile_gray"}}),
                      "wood_walnut", {"ceil_flat", "ceil_coffer", "ceil_exposed"}, "lib_gen_tvwall_slat",
                      {{"客厅", {{"lib_ceramic_pot", "corner"}}},
                       {"餐厅", {{"lib_gen_basket_bamboo", "corner"}}},
                       {"书房", {{"lib_chinese_screen_panels", "wall"}}},
                       {"主卧", {{"lib_ceramic_vase_01", "corner"}}},
                       {"玄关", {{"lib_gen_flower_branch", "corner"}}}});
    add_decor(m);
    return m;
  }();
  return presets;
}

const std::vector<std::pair<std::string, std::string>>& STYLE_NAMES() {
  static const auto names = [] {
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& k : D::STYLE_ORDER()) out.emplace_back(k, text_at(D::style_of(k), "name"));
    return out;
  }();
  return names;
}

const Value& preset(std::string_view style) {
  static const Value empty = Value::object();
  const Value& all = STYLE_PRESETS();
  if (style.empty() || !all.contains(style)) return empty;
  return all[std::string(style)];
}

const Value& level_record(std::string_view lv) { return LEVELS()[level_key(lv)]; }

std::string level_key(std::string_view lv) { return LEVELS().contains(lv) ? std::string(lv) : "standard"; }

std::string resolve_style(std::string_view lv, std::string_view style) {
  if (picked(style)) return std::string(style);
  return text_at(level_record(lv), "style");
}

std::string floor_for(std::string_view lv, std::string_view kind, std::string_view style) {
  const Value& lf = get(level_record(lv), "floor");
  const Value& sf = get(preset(style), "floor");
  const std::array<std::string, 4> order =
      in(WET_KINDS, kind)
          ? std::array<std::string, 4>{floor_pick(sf, kind), floor_pick(lf, kind), text_at(lf, "default"),
                                       text_at(sf, "default")}
          : std::array<std::string, 4>{floor_pick(sf, kind), text_at(sf, "default"), floor_pick(lf, kind),
                                       text_at(lf, "default")};
  for (const std::string& k : order)
    if (!k.empty()) return k;
  return {};
}

std::string ceiling_for(std::string_view lv, std::string_view kind, double area, std::string_view style) {
  if (in(PLAIN_ROOMS, kind) || area < 4.0) return "ceil_none";
  const std::string own = text_at(get(preset(style), "ceiling"), level_key(lv));
  if (!own.empty()) return own;
  return text_at(level_record(lv), "ceiling");
}

std::string wall_for(std::string_view lv, std::string_view style) {
  if (level_key(lv) == "luxury" || picked(style)) return {};
  return text_at(level_record(lv), "wall_mat");
}

std::string feature_mat_for(std::string_view lv, std::string_view style) {
  const std::string k = level_key(lv);
  if (k == "simple") return {};
  if (std::string own = text_at(preset(style), "wall_premium"); !own.empty()) return own;
  return k == "standard" ? "panel_wood" : k == "luxury" ? "marble_jazz" : "";
}

std::string feature_key_for(std::string_view kind, std::string_view lv, std::string_view style) {
  if (in(PLAIN_ROOMS, kind) || kind == "卫生间" || kind == "厨房") return {};
  std::string key = text_at(get(preset(style), "feature"), kind);
  if (key.empty()) {
    // The level's piece when the style names none, kind -> (standard, luxury).
    static const std::array<std::array<const char*, 3>, 5> FEATURES = {{
        {"客厅", "lib_gen_tvwall_storage", "lib_gen_tvwall_vitrine"},
        {"餐厅", "", "lib_chinese_screen_panels"},
        {"主卧", "", "lib_chinese_screen_panels"},
        {"次卧", "", "lib_tacdgj4cgw"},
        {"书房", "lib_tacdgj4cgw", "lib_tacdgj4cgw"},
    }};
    const std::string k = level_key(lv);
    for (const auto& row : FEATURES)
      if (kind == row[0]) key = k == "standard" ? row[1] : k == "luxury" ? row[2] : "";
  }
  return key.empty() ? key : _present(key);
}

Value combo_info(std::string_view lv, std::string_view style) {
  const Value& L = level_record(lv);
  const bool is_picked = picked(style);
  const std::string_view s2 = is_picked ? style : std::string_view();
  const std::string eff = resolve_style(lv, style);
  const std::string style_name = text_at(D::style_of(eff), "name");

  std::string floor;
  for (const char* kind : {"客厅", "主卧", "厨房", "卫生间"}) {
    if (!floor.empty()) floor += "、";
    floor += std::string(kind) + " " + text_at(D::material(floor_for(lv, kind, s2)), "name");
  }
  const std::string wm = wall_for(lv, s2);
  const std::string wall = wm.empty() ? "跟随风格（" + style_name + "）" : text_at(D::wallmat(wm), "name");

  Value out = Value::object();
  out["level"] = std::string(lv);
  out["level_name"] = get(L, "name");
  out["style"] = eff;
  out["style_name"] = style_name;
  out["picked"] = is_picked;
  out["level_tagline"] = get(L, "tagline");
  out["style_tagline"] = text_at(preset(style), "tagline");
  out["floor"] = floor;
  out["wall"] = wall;
  out["ceiling"] = D::ceil_name(ceiling_for(lv, "客厅", 20.0, s2));
  return out;
}

}  // namespace orvu::autogen
