/*
 * Holds the floor finishes, road surfaces, room type words and plan styles as tables built in
 * code. Small row makers fix the field order, the make functions fill the larger tables and add
 * optional fields to single rows, and the accessors build each table on first call and hand out a
 * reference to it. The tables refer to each other by key: a road's `mat` and a style's
 * `default_floor` name rows of MATERIALS, and _MAT_ORDER lists that table's keys for display.
 * Renaming a key means changing every place that names it.
 */
#include "data/tables_floor.h"

#include "data/table_build.h"

namespace orvu::data {

using build::list;
using build::rgb;
using build::row;

namespace {

// `rug` and `tile` are not set here, so a reader must allow for their absence. `pattern` is chosen
// apart from `cat`: "tile_wood" sits among the tiles but has the "wood" pattern, which
// auto_floor_from tests.
Value finish(const char* name, const char* cat, Value base, const char* pattern) {
  return row({{"name", name}, {"cat", cat}, {"base", std::move(base)}, {"pattern", pattern}});
}

// The keys here and in _MAT_ORDER must stay the same set. A row left out of the order never
// reaches MATERIAL_LIST, and a key listed there without a row makes at() throw.
Value make_materials() {
  Value m = Value::object();
  m["wood_light"] = finish("浅原木", "木地板", rgb(201, 169, 125), "wood");
  m["wood_med"] = finish("橡木", "木地板", rgb(180, 138, 94), "wood");
  m["wood_dark"] = finish("胡桃木", "木地板", rgb(111, 79, 46), "wood");
  m["wood_oak_gray"] = finish("灰橡木", "木地板", rgb(166, 151, 132), "wood");
  m["wood_teak"] = finish("柚木", "木地板", rgb(154, 107, 63), "wood");
  m["wood_herring"] = finish("人字拼", "木地板", rgb(138, 98, 60), "wood");
  m["wood_white"] = finish("白色木纹", "木地板", rgb(222, 210, 190), "wood");
  // The stored order keeps tile_white first; display order is _MAT_ORDER.
  m["tile_white"] = finish("白色瓷砖", "瓷砖", rgb(233, 230, 222), "tile");
  m["tile_gray"] = finish("灰色瓷砖", "瓷砖", rgb(201, 203, 205), "tile");
  m["porcelain_w"] = finish("柔光砖", "瓷砖", rgb(234, 228, 216), "tile");
  m["tile_wood"] = finish("木纹砖", "瓷砖", rgb(194, 165, 128), "wood");
  m["tile_antique"] = finish("仿古砖", "瓷砖", rgb(206, 185, 156), "tile");
  m["tile_terrazzo"] = finish("水磨石", "瓷砖", rgb(216, 213, 204), "carpet");
  m["tile_dark"] = finish("黑色砖", "瓷砖", rgb(78, 80, 82), "tile");
  m["marble"] = finish("大理石", "石材", rgb(226, 222, 212), "marble");
  m["marble_white"] = finish("爵士白", "石材", rgb(239, 238, 234), "marble");
  m["stone_slate"] = finish("板岩", "石材", rgb(139, 139, 136), "mono");
  m["carpet"] = finish("短绒地毯", "地毯", rgb(185, 169, 154), "rug");
  // The four carpets share category and pattern, so this word is the field that tells their pile
  // apart.
  m["carpet"]["rug"] = "cut";
  m["carpet_loop"] = finish("圈绒地毯", "地毯", rgb(171, 166, 153), "rug");
  m["carpet_loop"]["rug"] = "loop";
  m["carpet_shag"] = finish("长绒地毯", "地毯", rgb(196, 180, 158), "rug");
  m["carpet_shag"]["rug"] = "shag";
  m["carpet_tile"] = finish("地毯砖", "地毯", rgb(134, 138, 140), "rug");
  m["carpet_tile"]["rug"] = "tile";
  m["carpet_tile"]["tile"] = 500.0;
  m["concrete"] = finish("微水泥", "其他", rgb(191, 187, 178), "mono");
  m["vinyl"] = finish("自流平", "其他", rgb(207, 205, 198), "mono");
  m["yard_grass"] = finish("草坪", "室外", rgb(126, 155, 84), "grass");
  m["yard_paving"] = finish("庭院铺装", "室外", rgb(198, 192, 178), "tile");
  m["yard_slab"] = finish("青石板", "室外", rgb(154, 158, 152), "tile");
  // Tiled finishes need not carry a size: "yard_paving" has the "tile" pattern but no `tile`
  // field, while this row sets 900.
  m["yard_slab"]["tile"] = 900.0;
  m["yard_deck"] = finish("木平台", "室外", rgb(178, 139, 92), "wood");
  m["yard_gravel"] = finish("砾石", "室外", rgb(194, 189, 178), "gravel");
  m["road_asphalt"] = finish("沥青路面", "道路", rgb(84, 86, 90), "road");
  m["road_cement"] = finish("水泥路面", "道路", rgb(154, 151, 142), "tile");
  m["road_cement"]["tile"] = 4000.0;
  m["road_sidewalk"] = finish("人行道砖", "道路", rgb(189, 184, 174), "tile");
  m["road_sidewalk"]["tile"] = 600.0;
  m["road_cobble"] = finish("石板路", "道路", rgb(156, 154, 148), "tile");
  m["road_cobble"]["tile"] = 700.0;
  m["road_gravel"] = finish("碎石路", "道路", rgb(182, 176, 164), "gravel");
  m["road_deck"] = finish("木栈道", "道路", rgb(168, 130, 86), "wood");
  return m;
}

// Curb width and height are stored as one two-item list, so asphalt gets [150, 190]. Rows without
// a curb hold [0, 0] rather than lacking the field, so `curb`, `lane` and `joint` can be read from
// every row.
Value road(const char* name, const char* kind, const char* mat, double curb_w, double curb_h, bool lane,
           double joint) {
  return row({{"name", name},
              {"kind", kind},
              {"mat", mat},
              {"curb", list({curb_w, curb_h})},
              {"lane", lane},
              {"joint", joint}});
}

// The finish has to be found through `mat`, not the row key: the straight rows share their key
// with MATERIALS, but "road_curve_asphalt" exists only here and points to "road_asphalt".
Value make_road_surfaces() {
  Value r = Value::object();
  r["road_asphalt"] = road("沥青马路", "asphalt", "road_asphalt", 150.0, 190.0, true, 0.0);
  r["road_cement"] = road("水泥路", "cement", "road_cement", 0.0, 0.0, false, 4000.0);
  r["road_sidewalk"] = road("人行道", "sidewalk", "road_sidewalk", 140.0, 160.0, false, 0.0);
  r["road_sidewalk"]["band"] = 260.0;
  r["road_cobble"] = road("石板路", "cobble", "road_cobble", 0.0, 0.0, false, 900.0);
  r["road_gravel"] = road("碎石路", "gravel", "road_gravel", 90.0, 60.0, false, 0.0);
  r["road_deck"] = road("木栈道", "deck", "road_deck", 0.0, 0.0, false, 0.0);
  r["road_deck"]["plank"] = 140.0;
  // A curved row repeats the values of its straight partner and adds `curve`, which straight rows
  // lack. A change to one, such as the 260 `band` of the sidewalk, has to be made in both. Gravel
  // and deck have no curved row.
  r["road_curve_asphalt"] = road("弯道·沥青", "asphalt", "road_asphalt", 150.0, 190.0, true, 0.0);
  r["road_curve_asphalt"]["curve"] = true;
  r["road_curve_cement"] = road("弯道·水泥", "cement", "road_cement", 0.0, 0.0, false, 4000.0);
  r["road_curve_cement"]["curve"] = true;
  r["road_curve_sidewalk"] = road("弯道·人行道", "sidewalk", "road_sidewalk", 140.0, 160.0, false, 0.0);
  r["road_curve_sidewalk"]["band"] = 260.0;
  r["road_curve_sidewalk"]["curve"] = true;
  r["road_curve_cobble"] = road("弯道·石板", "cobble", "road_cobble", 0.0, 0.0, false, 900.0);
  r["road_curve_cobble"]["curve"] = true;
  return r;
}

// Five texts follow each other here, so swapping two, say `wall` and `wall_shadow`, still compiles
// and shows only in the colours.
Value style(const char* name, Value preview, const char* bg, const char* page, const char* wall,
            const char* wall_shadow, const char* default_floor, Value decor) {
  return row({{"name", name},
              {"preview", std::move(preview)},
              {"bg", bg},
              {"page", page},
              {"wall", wall},
              {"wall_shadow", wall_shadow},
              {"default_floor", default_floor},
              {"decor", std::move(decor)}});
}

// Holds colours only; the field names match those in DECOR_DEFAULTS, where sizes and switches are
// kept.
Value decor(const char* skirt, const char* wainscot, const char* cornice, const char* casing,
            const char* sill, const char* curtain, const char* sheer) {
  return row({{"skirt_c", skirt},
              {"wainscot_c", wainscot},
              {"cornice_c", cornice},
              {"casing_c", casing},
              {"sill_c", sill},
              {"curtain_c", curtain},
              {"sheer_c", sheer}});
}

// The "cream" row must stay, because style_of uses it for unknown keys and at() throws without it.
Value make_styles() {
  Value s = Value::object();
  s["modern"] = style("现代简约", list({"#F5F5F4", "#A6A6A6", "#D8D5CF", "#2F4858"}), "#EDEDEA", "#FBFBFA",
                      "#F6F5F2", "#B9B6AF", "tile_gray",
                      decor("#D8D7D3", "#C9C8C4", "#E4E3E0", "#C2C1BD", "#CFCEC9", "#B9BFC4", "#FFFFFF"));
  s["cream"] = style("奶油原木", list({"#F6EFE5", "#D9BFA4", "#EFE3D3", "#B08968"}), "#EFE7DA", "#FBF6EE",
                     "#FBF5EB", "#C9B79B", "wood_light",
                     decor("#E9DBC3", "#DCC9A8", "#EDE2D0", "#D3BB98", "#C6AE88", "#D6C4A8", "#FFFCF7"));
  s["wabi"] = style("侘寂风", list({"#E9E2D5", "#C5B7A4", "#B0A394", "#5C5348"}), "#E5DED2", "#F3EEE6",
                    "#EFE9DF", "#A99C8B", "concrete",
                    decor("#C6B9A5", "#B4A58C", "#CDC2B0", "#AC9C81", "#A3967D", "#BFB29A", "#F5F0E8"));
  s["industrial"] = style("工业黑灰", list({"#DADAD8", "#8E8E8C", "#2C2C2C", "#C9A227"}), "#CFCFCC",
                          "#F1F1EF", "#E4E2DE", "#7C7B78", "concrete",
                          decor("#4A4A47", "#3C3C3A", "#55554F", "#353533", "#55554F", "#54534F", "#D2D2CE"));
  s["nordic"] = style("清新北欧", list({"#FFFFFF", "#E8E3D9", "#CFD8E3", "#7FA6B8"}), "#E7ECEF", "#FFFFFF",
                      "#FFFFFF", "#AEB9C2", "wood_light",
                      decor("#E3E6E8", "#D5DADD", "#EEF0F1", "#D3D8DB", "#CBD1D5", "#C3D0D8", "#FFFFFF"));
  s["luxury"] = style("意式轻奢", list({"#EDE6DA", "#D6C4AD", "#3E3A36", "#A08A5F"}), "#E3DBD0", "#F7F3EB",
                      "#F2ECE2", "#C7B69D", "marble",
                      decor("#DCC9A8", "#CBB48C", "#E8DCC6", "#C4A87F", "#B99E73", "#CDB78F", "#F8F2E6"));
  s["song"] = style("宋式素雅", list({"#F2F0EA", "#8A6A4B", "#9AA7A4", "#3F5E6B"}), "#E9E6DF", "#FBF9F4",
                    "#F4F1E9", "#A89C88", "wood_teak",
                    decor("#B9A488", "#D8CBB6", "#E4DDCE", "#9C7B57", "#B49B79", "#C9BFA8", "#FFFDF7"));
  return s;
}

}  // namespace

const Value& MATERIALS() {
  // A function-local static is built once, even if several threads make the first call together,
  // and the reference stays valid until static objects are destroyed at exit.
  static const Value t = make_materials();
  return t;
}

const Texts& _MAT_ORDER() {
  static const Texts t = {"wood_light",    "wood_med",     "wood_dark",     "wood_oak_gray", "wood_teak",
                          "wood_herring",  "wood_white",   "tile_gray",     "tile_white",    "porcelain_w",
                          "tile_wood",     "tile_antique", "tile_terrazzo", "tile_dark",     "marble",
                          "marble_white",  "stone_slate",  "carpet",        "carpet_loop",   "carpet_shag",
                          "carpet_tile",   "concrete",     "vinyl",         "yard_grass",    "yard_paving",
                          "yard_slab",     "yard_deck",    "yard_gravel",   "road_asphalt",  "road_cement",
                          "road_sidewalk", "road_cobble",  "road_gravel",   "road_deck"};
  return t;
}

const std::vector<std::pair<std::string, std::string>>& MATERIAL_LIST() {
  static const std::vector<std::pair<std::string, std::string>> t = [] {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& k : _MAT_ORDER()) out.emplace_back(k, MATERIALS().at(k).at("name").get<std::string>());
    return out;
  }();
  return t;
}

const Texts& MATERIAL_CATS() {
  static const Texts t = {"木地板", "瓷砖", "石材", "地毯", "室外", "道路", "其他"};
  return t;
}

const Value& ROAD_SURFACES() {
  static const Value t = make_road_surfaces();
  return t;
}

const Texts& SOLID_TYPES() {
  // Type texts are stripped before the match but these words are not, so they must have no outer
  // blanks. A word added here also takes its rooms out of indoor_rooms.
  static const Texts t = {"地基"};
  return t;
}

const Texts& YARD_TYPES() {
  static const Texts t = {YARD_TYPE};
  return t;
}

const Value& STYLES() {
  static const Value t = make_styles();
  return t;
}

const Texts& STYLE_ORDER() {
  // Kept by hand apart from make_styles, so a new style needs an entry in both.
  static const Texts t = {"modern", "cream", "wabi", "industrial", "nordic", "luxury", "song"};
  return t;
}

}  // namespace orvu::data
