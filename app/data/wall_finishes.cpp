/*
 * Holds the table of wall finishes and answers lookups over the two texture groups, floor and
 * wall. The table is built once on first use, and the key order is derived from it, so a new row
 * needs no second list. The group functions pick between this table and the floor tables by the
 * group's text. A group they do not know is treated as floor throughout.
 */
#include "data/wall_finishes.h"

#include "data/table_build.h"
#include "data/tables_floor.h"

namespace orvu::data {

using build::rgb;
using build::row;

namespace {

Value finish(const char* name, const char* cat, Value base, const char* pattern, double tile) {
  return row({{"name", name}, {"cat", cat}, {"base", std::move(base)}, {"pattern", pattern}, {"tile", tile}});
}

Value make_wall_materials() {
  Value m = Value::object();
  m["paint_white"] = finish("乳胶漆·暖白", "乳胶漆", rgb(242, 239, 232), "paint", 2.0);
  m["paint_blue"] = finish("乳胶漆·雾霾蓝", "乳胶漆", rgb(185, 199, 212), "paint", 2.0);
  m["paint_green"] = finish("乳胶漆·豆沙绿", "乳胶漆", rgb(194, 206, 188), "paint", 2.0);
  m["paint_beige"] = finish("乳胶漆·奶咖", "乳胶漆", rgb(227, 214, 195), "paint", 2.0);
  m["wp_stripe"] = finish("壁纸·竖条纹", "壁纸", rgb(232, 224, 210), "stripe", 1.0);
  m["wp_floral"] = finish("壁纸·欧式花纹", "壁纸", rgb(232, 222, 204), "floral", 1.2);
  m["wp_linen"] = finish("壁纸·亚麻织纹", "壁纸", rgb(217, 207, 192), "linen", 0.8);
  m["panel_white"] = finish("集成墙板·白色", "集成墙板", rgb(237, 234, 228), "panel", 1.2);
  m["panel_wood"] = finish("集成墙板·木纹", "集成墙板", rgb(200, 168, 130), "panel_wood", 1.2);
  m["panel_grey"] = finish("集成墙板·灰色", "集成墙板", rgb(169, 167, 162), "panel", 1.2);
  m["marble_jazz"] = finish("大理石·爵士白", "大理石", rgb(239, 237, 232), "marble", 1.5);
  m["marble_grey"] = finish("大理石·灰网纹", "大理石", rgb(181, 184, 186), "marble", 1.5);
  m["wood_oak"] = finish("木饰面·橡木", "木饰面", rgb(197, 165, 123), "wood_v", 1.0);
  m["wood_walnut"] = finish("木饰面·胡桃", "木饰面", rgb(110, 80, 51), "wood_v", 1.0);
  m["tile_wall"] = finish("墙面瓷砖·白", "瓷砖", rgb(232, 233, 231), "tile_w", 0.8);
  m["brick_white"] = finish("文化砖·白", "瓷砖", rgb(230, 224, 213), "brick", 0.8);
  m["concrete_g"] = finish("微水泥·灰", "瓷砖", rgb(178, 176, 171), "concrete", 1.5);
  return m;
}

}  // namespace

const Value& WALL_MATERIALS() {
  static const Value t = make_wall_materials();
  return t;
}

const Texts& WALLMAT_ORDER() {
  static const Texts t = build::keys_of(WALL_MATERIALS());
  return t;
}

// These texts must equal the "cat" texts of the rows, since tex_items compares them as strings. A
// row with another category would turn up under none of the listed ones.
const Texts& WALLMAT_CATS() {
  static const Texts t = {"乳胶漆", "壁纸", "集成墙板", "大理石", "木饰面", "瓷砖"};
  return t;
}

const Texts& TEX_GROUPS() {
  static const Texts t = {"地面", "墙面"};
  return t;
}

// The pairs hold pointers to the category lists, not copies; WALLMAT_CATS can be pointed at
// because it is a static that lives until the program ends.
const std::vector<std::pair<std::string, const Texts*>>& TEX_CATS() {
  static const std::vector<std::pair<std::string, const Texts*>> t = {{"地面", &MATERIAL_CATS()},
                                                                      {"墙面", &WALLMAT_CATS()}};
  return t;
}

const Value& wallmat(std::string_view key) {
  const Value* r = find_row(WALL_MATERIALS(), key);
  // The fallback reads "paint_white" directly, so that row has to stay in the table under this
  // key.
  return (r && truthy(*r)) ? *r : WALL_MATERIALS()["paint_white"];
}

Listing wallmat_list() {
  Listing out;
  for (const auto& k : WALLMAT_ORDER()) out.emplace_back(k, borrow(WALL_MATERIALS()[k]));
  return out;
}

const Texts& tex_cats(std::string_view group) {
  for (const auto& [g, cats] : TEX_CATS())
    if (g == group) return *cats;
  return MATERIAL_CATS();
}

Listing tex_items(std::string_view group, std::string_view cat) {
  Listing out;
  // Wall finishes come in table order. For example, the category "瓷砖" gives tile_wall, brick_white
  // and concrete_g, because the last two share it. An unknown category gives an empty listing.
  if (group == "墙面") {
    for (const auto& [k, r] : WALL_MATERIALS().items())
      if (text_is(get(r, "cat"), cat)) out.emplace_back(k, borrow(r));
    return out;
  }
  // The floor finishes of the category, in display order.
  for (const auto& k : _MAT_ORDER()) {
    const Value& r = MATERIALS()[k];
    if (text_is(get(r, "cat"), cat)) out.emplace_back(k, borrow(r));
  }
  return out;
}

std::string tex_name(std::string_view group, std::string_view key) {
  const Value& table = group == "墙面" ? WALL_MATERIALS() : MATERIALS();
  const Value* r = find_row(table, key);
  if (r) {
    // A row without a text name falls through to the key, so the caller gets something to show
    // even for a key no longer in the table.
    const Value& name = get(*r, "name");
    if (name.is_string()) return name.get<std::string>();
  }
  return std::string(key);
}

}  // namespace orvu::data
