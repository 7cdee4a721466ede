/*
 * Holds the table of material presets and the list of furniture rows, and turns a row's key into a
 * finished model. Rows are gathered from a literal list and from the family functions, then sorted
 * by number and indexed by key when FURNITURE() is first called. A row carries its generator as a
 * callable, so collecting the rows generates no geometry; that waits until build() looks up a key
 * and calls the generator with the row's own sizes. Both tables are function-local statics handed
 * out by const reference, which lets callers keep references to presets and rows. Lookups of an
 * unknown key throw instead of returning a default.
 */
#include "furgen/catalogue.h"

#include "base/num.h"
#include "furgen/bar.h"
#include "furgen/beds_bath.h"
#include "furgen/fences.h"
#include "furgen/gates.h"
#include "furgen/kitchen.h"
#include "furgen/lamps.h"
#include "furgen/plants.h"
#include "furgen/roads.h"
#include "furgen/services.h"
#include "furgen/rows.h"
#include "furgen/shelves_desks.h"
#include "furgen/song.h"
#include "furgen/trees.h"
#include "furgen/tv_consoles.h"
#include "furgen/tv_projection.h"

#include <algorithm>
#include <stdexcept>

namespace orvu::furgen {

namespace {
// Builds one preset from positional values. The two optional arguments come last, so a glowing
// material that sets no opacity has to pass std::nullopt for alpha to reach emissive, as "led" and
// the two lamp glows do. An unset alpha stays distinct from an alpha of 1.0, and an empty emissive
// list means that none was given.
mesh::MatPreset preset(double roughness, double metalness, std::optional<double> alpha = std::nullopt,
                       std::vector<double> emissive = {}) {
  // Fields of the preset that are not assigned below keep whatever MatPreset gives them by
  // default.
  mesh::MatPreset p;
  p.roughness = roughness;
  p.metalness = metalness;
  p.alpha = alpha;
  p.emissive = std::move(emissive);
  return p;
}

// Returns the exception instead of throwing it, so the throw stays visible at the call site and a
// lookup that ends in it needs no dummy return value. Both views are copied into std::string
// because the message has to outlive the caller's key. A lookup of "oak" in the material table
// reads: unknown material preset: 'oak'.
std::out_of_range missing_key(std::string_view what, std::string_view key) {
  return std::out_of_range(std::string(what) + ": '" + std::string(key) + "'");
}

// Rows that fix a generator's variant word.
Generator tv_kind(const char* kind) {
  // Captures the pointer, not the text, so the word must outlive the catalogue. The rows pass
  // string literals, which last for the whole program; a pointer from a temporary std::string
  // would dangle by the time build() runs.
  return [kind](double w, double l, double h) { return tv_wall(w, l, h, kind); };
}
// Binds the fourth argument of projector_box, because a Generator is called with three sizes only.
// Rows 249 and 250 share the function and differ in tone and size.
Generator prj_tone(const char* tone) {
  return [tone](double w, double l, double h) { return projector_box(w, l, h, tone); };
}
// Same binding for the projection walls: row 255 with "frame" ends up as tvwall_projection(3600,
// 260, 2500, "frame") when built at its default size.
Generator prj_style(const char* style) {
  return [style](double w, double l, double h) { return tvwall_projection(w, l, h, style); };
}

// Kitchen runs bound to one shape and palette.
Generator counter(const char* shape, const char* palette) {
  // Both pointers are captured by value and must refer to text that lives as long as the row.
  // Three shapes times three palettes give the nine rows 210 to 218; a swapped shape and palette
  // would still compile, since both are const char*.
  return [shape, palette](double w, double l, double h) { return kit_counter(w, l, h, shape, palette); };
}
// Wall cabinet counterpart of counter(), with the same argument order and the same lifetime rule
// for the two words. It serves rows 219 to 227.
Generator wallcab(const char* shape, const char* palette) {
  return [shape, palette](double w, double l, double h) { return kit_wallcab(w, l, h, shape, palette); };
}

// The rows of the generators that exist, each with its catalogue number;
// FURNITURE sorts them into catalogue order.
std::vector<GenModelSpec> rows() {
  // Short alias that keeps the table readable; each call goes through gen_row, whose argument
  // order is number, key, name, category, width, depth, height, fit, generator, plan. A plain
  // function with exactly three sizes can be passed as the generator directly. One that takes
  // further parameters needs a lambda even if they have defaults, because default arguments are
  // lost when a function is converted to a Generator. Keys and numbers must be unique, but
  // generators and plans may repeat: rows 2 and 88 both use double_bed, at widths 1800 and 1520.
  const auto& row = gen_row;
  const std::optional<std::string> none, stretch = "stretch", curve = "curve";
  std::vector<GenModelSpec> all{
      row(1, "gen_bed_single", "简约软包单人床", "床", 1000, 2000, 1050, none, single_bed, "bed_single"),
      row(2, "gen_bed_double", "现代双人床", "床", 1800, 2000, 1100, none, double_bed, "bed_double"),
      row(3, "gen_toilet_smart", "智能马桶", "卫浴", 400, 700, 750, none, toilet_smart, "toilet"),
      row(4, "gen_curtain_panel", "布艺帘身", "窗帘", 900, 170, 2600, stretch, curtain_panel, none),
      row(5, "gen_curtain_sheer", "纱帘帘身", "窗帘", 900, 110, 2600, stretch, curtain_sheer, none),
      row(6, "gen_curtain_blind", "铝百叶帘", "窗帘", 1500, 100, 1800, stretch, curtain_blind, none),
      row(7, "gen_rug_wool", "羊毛素色地毯", "地毯", 1600, 2300, 18, stretch, rug_wool, "rug_wool"),
      row(8, "gen_rug_shag", "长绒地毯", "地毯", 1600, 2300, 30, stretch, rug_shag, "rug_shag"),
      row(9, "gen_rug_tassel", "流苏边地毯", "地毯", 1600, 2300, 18, stretch, rug_tassel, "rug_tassel"),
      row(10, "gen_rug_persian", "波斯纹样地毯", "地毯", 2000, 2900, 16, none, rug_persian, "rug_persian"),
      row(11, "gen_rug_round", "圆形拼色地毯", "地毯", 2000, 2000, 20, none, rug_round, "rug_round"),
      row(12, "gen_bookshelf_open", "现代开放书架", "柜类", 900, 320, 1800, none, bookshelf_open, "bookshelf_open"),
      row(13, "gen_bookcase_glass", "玻璃门书柜", "柜类", 1000, 380, 1900, none, bookcase_glass, "bookcase_glass"),
      row(14, "gen_desk_drawer", "抽屉办公桌", "桌子", 1400, 600, 750, none, desk_drawer, "desk_drawer"),
      row(15, "gen_desk_lshape", "L 型办公桌", "桌子", 1600, 1400, 750, none, desk_lshape, none),
      row(16, "gen_desk_standing", "电动升降办公桌", "桌子", 1400, 700, 750, none, desk_standing, "desk_standing"),
      row(17, "gen_wine_cabinet", "玻璃门酒柜", "柜类", 800, 450, 1800, none, wine_cabinet, "wine_cabinet"),
      row(18, "gen_wine_rack", "落地展示酒架", "柜类", 600, 300, 1100, none, wine_rack, "wine_rack"),
      row(19, "gen_bar_counter", "家用吧台", "桌子", 1400, 500, 1050, none, bar_counter, "bar_counter"),
      row(20, "gen_bar_cabinet", "酒格吧台柜", "桌子", 1200, 550, 1050, none, bar_cabinet, "bar_cabinet"),
      // TV consoles.
      row(60, "gen_tv_console_float", "现代悬浮岩板电视柜", "柜类", 2000, 400, 420, none, tv_console_float,
          "gen_tv_console"),
      row(61, "gen_tv_console_marble", "意式大理石电视柜", "柜类", 2000, 420, 450, none, tv_console_marble,
          "gen_tv_console"),
      row(62, "gen_tv_console_cream", "奶油圆弧电视柜", "柜类", 1800, 420, 430, none, tv_console_cream,
          "gen_tv_console"),
      row(63, "gen_tv_console_grille", "工业格栅电视柜", "柜类", 1800, 400, 430, none, tv_console_grille,
          "gen_tv_console"),
      row(88, "gen_bed_1500", "现代双人床1.5m", "床", 1520, 2000, 1100, none, double_bed, "bed_double"),
      // Boundary walls and gates.
      row(156, "gen_fence_brick", "砖砌围墙", "围墙", 3000, 240, 1800, stretch, fence_brick, none),
      row(157, "gen_fence_stone", "石材围墙", "围墙", 3000, 280, 1800, stretch, fence_stone, none),
      row(158, "gen_fence_concrete", "清水混凝土围墙", "围墙", 3000, 200, 1800, stretch, fence_concrete, none),
      row(159, "gen_fence_lattice", "镂空花砖围墙", "围墙", 3000, 200, 1800, stretch, fence_lattice, none),
      row(160, "gen_fence_tile", "中式瓦顶围墙", "围墙", 3000, 300, 2100, stretch, fence_tile, none),
      row(161, "gen_fence_wood", "木栅栏围墙", "围墙", 3000, 140, 1600, stretch, fence_wood, none),
      row(162, "gen_fence_bamboo", "竹篱笆围墙", "围墙", 3000, 140, 1600, stretch, fence_bamboo, none),
      row(163, "gen_fence_iron", "铁艺围墙", "围墙", 3000, 160, 1800, stretch, fence_iron, none),
      row(164, "gen_gate_brick_iron", "砖柱铁艺大门", "大门", 3000, 240, 2750, stretch, gate_brick_iron, "gate_double"),
      row(165, "gen_gate_stone_wood", "石柱实木大门", "大门", 3200, 280, 2800, stretch, gate_stone_wood, "gate_double"),
      row(166, "gen_gate_concrete_modern", "清水混凝土大门", "大门", 3400, 240, 2650, stretch, gate_concrete_modern,
          "gate_modern"),
      row(167, "gen_gate_tile_roof", "中式瓦顶大门", "大门", 3000, 300, 2950, stretch, gate_tile_roof, "gate_double"),
      row(168, "gen_gate_stucco_arch", "拱券铁艺大门", "大门", 3200, 260, 2850, stretch, gate_stucco_arch, "gate_arch"),
      row(169, "gen_gate_carved_stone", "石雕门楼", "大门", 3600, 340, 3100, stretch, gate_carved_stone, "gate_arch"),
      // Roads, road bends, garden plants and lamp posts.
      row(170, "gen_road_asphalt", "沥青马路", "道路", 3000, 4000, 100, stretch, road_asphalt, "road"),
      row(171, "gen_road_cement", "水泥路", "道路", 3000, 3000, 100, stretch, road_cement, "road"),
      row(172, "gen_road_sidewalk", "人行道", "道路", 3000, 1800, 100, stretch, road_sidewalk, "road"),
      row(173, "gen_road_cobble", "石板路", "道路", 3000, 1500, 100, stretch, road_cobble, "road"),
      row(174, "gen_road_gravel", "碎石路", "道路", 3000, 1200, 100, stretch, road_gravel, "road"),
      row(175, "gen_road_deck", "木栈道", "道路", 3000, 1500, 100, stretch, road_deck, "road"),
      row(176, "gen_road_curve_asphalt", "弯道·沥青", "道路", 10000, 10000, 100, curve, road_curve_asphalt, "road_curve"),
      row(177, "gen_road_curve_cement", "弯道·水泥", "道路", 7500, 7500, 100, curve, road_curve_cement, "road_curve"),
      row(178, "gen_road_curve_sidewalk", "弯道·人行道", "道路", 4500, 4500, 100, curve, road_curve_sidewalk,
          "road_curve"),
      row(179, "gen_road_curve_cobble", "弯道·石板", "道路", 3750, 3750, 100, curve, road_curve_cobble, "road_curve"),
      row(180, "gen_plant_flower_mix", "混合花丛", "庭院绿植", 600, 600, 450, none, plant_flower_mix, none),
      row(181, "gen_plant_lavender", "薰衣草丛", "庭院绿植", 560, 560, 620, none, plant_lavender, none),
      row(182, "gen_plant_grass_plume", "观赏草", "庭院绿植", 900, 900, 1000, none, plant_grass_plume, none),
      row(183, "gen_plant_boxwood_ball", "黄杨球", "庭院绿植", 800, 800, 900, none, plant_boxwood_ball, none),
      row(184, "gen_plant_rose_bush", "月季丛", "庭院绿植", 900, 900, 1000, none, plant_rose_bush, none),
      row(185, "gen_plant_hydrangea", "绣球花", "庭院绿植", 800, 800, 780, none, plant_hydrangea, none),
      row(186, "gen_plant_bamboo_clump", "竹丛", "庭院绿植", 1000, 1000, 3000, none, plant_bamboo_clump, none),
      row(187, "gen_plant_agave", "龙舌兰", "庭院绿植", 900, 900, 750, none, plant_agave, none),
      // Garden trees.
      row(188, "gen_tree_maple", "红枫", "庭院绿植", 2200, 2200, 2600, none, tree_maple, none),
      row(189, "gen_tree_pine_sculpt", "造型松", "庭院绿植", 2400, 2400, 3000, none, tree_pine_sculpt, none),
      row(190, "gen_tree_olive", "橄榄树", "庭院绿植", 2000, 2000, 2800, none, tree_olive, none),
      row(191, "gen_tree_cherry", "樱花树", "庭院绿植", 3000, 3000, 3200, none, tree_cherry, none),
      row(192, "gen_tree_camphor", "香樟", "庭院绿植", 3400, 3400, 4200, none, tree_camphor, none),
      row(193, "gen_tree_crape_myrtle", "紫薇", "庭院绿植", 2200, 2200, 3000, none, tree_crape_myrtle, none),
      row(194, "gen_tree_podocarpus", "罗汉松", "庭院绿植", 1200, 1200, 2600, none, tree_podocarpus, none),
      row(195, "gen_lamp_post_globe", "球形庭院柱灯", "灯具", 380, 380, 2400, none, lamp_post_globe, none),
      row(196, "gen_lamp_post_globe3", "三球庭院灯", "灯具", 560, 560, 2300, none, lamp_post_globe3, none),
      row(197, "gen_lamp_post_box", "方形庭院柱灯", "灯具", 360, 360, 2400, none, lamp_post_box, none),
      row(198, "gen_lamp_post_modern", "现代简约路灯", "灯具", 320, 320, 3200, none, lamp_post_modern, none),
      row(199, "gen_lamp_post_arm", "单臂道路灯", "灯具", 1400, 360, 4200, none, lamp_post_arm, none),
      row(200, "gen_lamp_post_dual", "双臂道路灯", "灯具", 2000, 380, 4500, none, lamp_post_dual, none),
      row(201, "gen_lamp_post_chinese", "中式宫灯柱", "灯具", 440, 440, 2400, none, lamp_post_chinese, none),
      row(202, "gen_lamp_post_lantern", "灯笼柱灯", "灯具", 420, 420, 2600, none, lamp_post_lantern, none),
      row(203, "gen_lamp_post_ornate", "欧式铁艺路灯", "灯具", 480, 480, 3200, none, lamp_post_ornate, none),
      row(204, "gen_lamp_post_bollard", "矮柱草坪灯", "灯具", 220, 220, 900, none, lamp_post_bollard, none),
      row(205, "gen_lamp_post_solar", "太阳能庭院灯", "灯具", 520, 520, 1800, none, lamp_post_solar, none),
      row(206, "gen_lamp_post_mushroom", "蘑菇庭院灯", "灯具", 480, 480, 2400, none, lamp_post_mushroom, none),
      // Wall TVs, kitchen runs, Song-style furniture, building services, projectors and projection walls.
      row(207, "gen_tv_wall", "壁挂液晶电视", "电器", 1450, 90, 840, none, tv_kind("classic"), "tv_wall"),
      row(208, "gen_tv_wall_slim", "全屏超薄壁挂电视", "电器", 1450, 60, 840, none, tv_kind("slim"), "tv_wall"),
      row(209, "gen_tv_wall_art", "画框艺术电视", "电器", 1300, 110, 820, none, tv_kind("art"), "tv_wall"),
      row(210, "gen_counter_straight", "一字型厨房台面（白岩板）", "厨房", 3600, 600, 850, stretch,
          counter("straight", "white"), "kit_counter_straight"),
      row(211, "gen_counter_straight_wood", "一字型厨房台面（原木奶油）", "厨房", 3600, 600, 850, stretch,
          counter("straight", "wood"), "kit_counter_straight"),
      row(212, "gen_counter_straight_dark", "一字型厨房台面（工业黑灰）", "厨房", 3600, 600, 850, stretch,
          counter("straight", "dark"), "kit_counter_straight"),
      row(213, "gen_counter_l", "L 型厨房台面（白岩板）", "厨房", 3600, 1800, 850, stretch, counter("l", "white"),
          "kit_counter_l"),
      row(214, "gen_counter_l_wood", "L 型厨房台面（原木奶油）", "厨房", 3600, 1800, 850, stretch, counter("l", "wood"),
          "kit_counter_l"),
      row(215, "gen_counter_l_dark", "L 型厨房台面（工业黑灰）", "厨房", 3600, 1800, 850, stretch, counter("l", "dark"),
          "kit_counter_l"),
      row(216, "gen_counter_u", "U 型厨房台面（白岩板）", "厨房", 3000, 1800, 850, stretch, counter("u", "white"),
          "kit_counter_u"),
      row(217, "gen_counter_u_wood", "U 型厨房台面（原木奶油）", "厨房", 3000, 1800, 850, stretch, counter("u", "wood"),
          "kit_counter_u"),
      row(218, "gen_counter_u_dark", "U 型厨房台面（工业黑灰）", "厨房", 3000, 1800, 850, stretch, counter("u", "dark"),
          "kit_counter_u"),
      row(219, "gen_wallcab_straight", "一字型厨房吊柜（含烟机）", "厨房", 3600, 350, 2100, stretch,
          wallcab("straight", "white"), "kit_wallcab_straight"),
      row(220, "gen_wallcab_straight_wood", "一字型厨房吊柜（原木奶油）", "厨房", 3600, 350, 2100, stretch,
          wallcab("straight", "wood"), "kit_wallcab_straight"),
      row(221, "gen_wallcab_straight_dark", "一字型厨房吊柜（工业黑灰）", "厨房", 3600, 350, 2100, stretch,
          wallcab("straight", "dark"), "kit_wallcab_straight"),
      row(222, "gen_wallcab_l", "L 型厨房吊柜（含烟机）", "厨房", 3600, 1800, 2100, stretch, wallcab("l", "white"),
          "kit_wallcab_l"),
      row(223, "gen_wallcab_l_wood", "L 型厨房吊柜（原木奶油）", "厨房", 3600, 1800, 2100, stretch, wallcab("l", "wood"),
          "kit_wallcab_l"),
      row(224, "gen_wallcab_l_dark", "L 型厨房吊柜（工业黑灰）", "厨房", 3600, 1800, 2100, stretch, wallcab("l", "dark"),
          "kit_wallcab_l"),
      row(225, "gen_wallcab_u", "U 型厨房吊柜（含烟机）", "厨房", 3000, 1800, 2100, stretch, wallcab("u", "white"),
          "kit_wallcab_u"),
      row(226, "gen_wallcab_u_wood", "U 型厨房吊柜（原木奶油）", "厨房", 3000, 1800, 2100, stretch, wallcab("u", "wood"),
          "kit_wallcab_u"),
      row(227, "gen_wallcab_u_dark", "U 型厨房吊柜（工业黑灰）", "厨房", 3000, 1800, 2100, stretch, wallcab("u", "dark"),
          "kit_wallcab_u"),
      row(228, "gen_song_luohan_bed", "宋式罗汉床（坐榻）", "沙发", 2000, 900, 780, none, song_luohan_bed,
          "chinese_sofa"),
      row(229, "gen_song_altar_table", "宋式翘头条案", "柜类", 1800, 420, 850, none, song_altar_table, "sideboard"),
      row(230, "gen_song_incense_stand", "宋式香几", "桌子", 420, 420, 880, none, song_incense_stand,
          "side_table_01"),
      row(231, "gen_song_official_chair", "宋式官帽椅", "椅子", 580, 540, 980, none, song_official_chair,
          "woodenchair_01"),
      row(232, "gen_song_curio_shelf", "宋式博古架", "柜类", 1200, 340, 1900, none, song_curio_shelf, "shelf_01"),
      row(233, "gen_song_paper_lamp", "宋式纸灯", "灯具", 380, 380, 760, none, song_paper_lamp, "chandelier_01"),
      row(234, "gen_dist_board_surface", "入户配电箱·明装", "水暖电", 400, 140, 500, none, dist_board_surface,
          "dist_box"),
      row(235, "gen_dist_board_flush", "入户配电箱·暗装", "水暖电", 400, 100, 500, none, dist_board_flush, "dist_box_f"),
      row(236, "gen_pipe_supply", "给水管·直管段 PPR", "水暖电", 1000, 32, 32, stretch,
          [](double w, double l, double h) { return pipe_straight(w, l, h); }, "pipe_line"),
      row(237, "gen_pipe_supply_e90", "给水管·90°弯头", "水暖电", 220, 220, 32, none,
          [](double w, double l, double h) { return pipe_elbow90(w, l, h); }, "pipe_elbow"),
      row(238, "gen_pipe_supply_e45", "给水管·45°弯头", "水暖电", 200, 140, 32, none,
          [](double w, double l, double h) { return pipe_elbow45(w, l, h); }, "pipe_elbow45"),
      row(239, "gen_pipe_tee", "给水管·三通", "水暖电", 260, 200, 32, none,
          [](double w, double l, double h) { return pipe_tee(w, l, h); }, "pipe_tee"),
      row(240, "gen_pipe_drain", "排水管·直管段 PVC", "水暖电", 1000, 75, 75, stretch, pipe_drain_straight, "pipe_line"),
      row(241, "gen_pipe_drain_e90", "排水管·90°弯头", "水暖电", 240, 240, 75, none, pipe_drain_elbow90, "pipe_elbow"),
      row(242, "gen_pipe_drain_e45", "排水管·45°弯头", "水暖电", 200, 140, 75, none,
          [](double w, double l, double h) { return pipe_elbow45(w, l, h, "drain"); }, "pipe_elbow45"),
      row(243, "gen_pipe_trap", "排水·存水弯（P弯）", "水暖电", 240, 60, 180, none, pipe_trap, "pipe_trap"),
      row(244, "gen_pipe_clip", "水管·管卡", "水暖电", 70, 44, 64, none, pipe_clip, "pipe_clip"),
      row(245, "gen_gas_pipe", "燃气管·直管段", "水暖电", 1000, 32, 32, stretch, gas_straight, "pipe_gas"),
      row(246, "gen_gas_elbow", "燃气管·90°弯头", "水暖电", 220, 220, 32, none, gas_elbow90, "pipe_elbow"),
      row(247, "gen_gas_valve", "燃气专用球阀", "水暖电", 160, 80, 120, none, gas_valve, "gas_valve"),
      row(248, "gen_gas_clip", "燃气管·管卡", "水暖电", 70, 44, 64, none, gas_clip, "pipe_clip"),
      row(249, "gen_projector_box", "家用投影仪（白）", "电器", 240, 240, 125, none, prj_tone("white"), none),
      row(250, "gen_projector_box_dark", "家用投影仪（深灰）", "电器", 250, 250, 130, none, prj_tone("dark"), none),
      row(251, "gen_projector_round", "圆柱便携投影仪", "电器", 170, 170, 185, none, projector_round, none),
      row(252, "gen_projector_ust", "超短焦激光投影", "电器", 1100, 340, 130, none, projector_ust, none),
      row(253, "gen_prj_mount_ceil", "投影仪吊装支架", "电器", 280, 280, 420, none, prj_mount_ceil, none),
      row(254, "gen_prj_stand_tripod", "投影仪三脚支架", "电器", 560, 560, 1250, none, prj_stand_tripod, none),
      row(255, "gen_tvwall_proj_frame", "极简投影墙（哑黑幕布）", "电视墙", 3600, 260, 2500, stretch,
          prj_style("frame"), none),
      row(256, "gen_tvwall_proj_grille", "木格栅投影墙", "电视墙", 3200, 240, 2500, stretch, prj_style("grille"),
          none),
      row(257, "gen_tvwall_proj_storage", "满墙收纳投影墙", "电视墙", 3600, 380, 2500, stretch,
          prj_style("storage"), none),
  };
  // The braces need every family function to have the same signature, or the loop variable's type
  // cannot be deduced. Each call returns a fresh vector that lives until its inner loop ends, so
  // its rows can be moved out rather than copied. A new family joins the catalogue by being named
  // in this list.
  for (auto family : {dining_rows, tv_bath_rows, vanity_rows, fittings_rows})
    for (auto& r : family()) all.push_back(std::move(r));
  // The result is not in number order yet: the dining rows, which start at 21, come after row 257
  // here. The Catalogue constructor puts them in place.
  return all;
}
}  // namespace

// Single point through which the rows of this list and of the dining family are made. The sizes
// are int parameters, so a fractional size passed here would lose its fraction before it is
// stored. The three text arguments must not be null, since each one initialises a std::string.
// Strings and the generator are taken by value and moved on, which lets a caller reuse one shared
// `none` or `stretch` for many rows.
GenModelSpec gen_row(int no, const char* key, const char* name, const char* cat, int w, int d, int h,
                     std::optional<std::string> fit, Generator gen, std::optional<std::string> plan) {
  // Aggregate initialisation goes by position, so this list must follow the member order of
  // GenModelSpec. Inserting or reordering a member there means changing this line too; key, name
  // and cat could be swapped without a compile error.
  return GenModelSpec{no, key, name, cat, Value(w), Value(d), Value(h), std::move(fit), std::move(gen), std::move(plan)};
}

// Fills the list in the order that items() later exposes. Arguments are roughness, metalness, then
// alpha and emissive where present: "glass" at 0.35 and "sheer" at 0.42 are the entries with an
// alpha, while "led", "lamp_glow" and "lamp_glow_c" carry three emissive components. Keys are not
// checked for repeats here, unlike in Catalogue, so a new entry needs a key that is not yet in the
// list.
MatTable::MatTable()
    : items_{{"wood_dark", preset(0.55, 0.0)},
             {"wood_light", preset(0.62, 0.0)},
             {"fabric", preset(0.96, 0.0)},
             {"leather", preset(0.72, 0.0)},
             {"linen", preset(0.95, 0.0)},
             {"metal_brass", preset(0.34, 0.85)},
             {"metal_dark", preset(0.45, 0.75)},
             {"glass", preset(0.1, 0.0, 0.35)},
             {"ceramic", preset(0.14, 0.0)},
             {"chrome", preset(0.16, 0.92)},
             {"plastic", preset(0.55, 0.05)},
             {"led", preset(0.3, 0.0, std::nullopt, {0.1, 0.3, 0.38})},
             {"sheer", preset(0.92, 0.0, 0.42)},
             {"alu", preset(0.42, 0.35)},
             {"brick", preset(0.92, 0.0)},
             {"stone", preset(0.86, 0.0)},
             {"concrete", preset(0.8, 0.0)},
             {"bamboo", preset(0.6, 0.0)},
             {"leaf", preset(0.88, 0.0)},
             {"lamp_glow", preset(0.2, 0.0, std::nullopt, {0.96, 0.82, 0.54})},
             {"lamp_glow_c", preset(0.2, 0.0, std::nullopt, {0.78, 0.88, 0.96})},
             {"solar", preset(0.16, 0.3)}} {}

// Returns a reference into the table's own storage. It stays valid as long as the table does,
// because no member changes the list after construction.
const mesh::MatPreset& MatTable::operator[](std::string_view key) const {
  // A linear scan is enough for 22 entries and lets the vector keep table order, which a hash map
  // would lose. Binding by reference matters: with a copy, the returned reference would point at a
  // loop variable that is already gone.
  for (const auto& [k, p] : items_)
    if (k == key) return p;
  // Reached only when no key matched. Unlike operator[] of a standard map, this one never inserts
  // a default entry.
  throw missing_key("unknown material preset", key);
}

// Gives access to the one shared table. Building it on first call, rather than as a global, makes
// it usable from the initialisers of other source files, whatever order those run in.
const MatTable& MAT() {
  // The language guarantees that this initialisation runs once even if several threads arrive
  // together; later calls just return the reference.
  static const MatTable table;
  return table;
}

// Takes the rows by value and owns them from here on. Sorting has to come before indexing, because
// the index stores positions in rows_, and moving a row afterwards would leave its key pointing at
// another one. A throw from the checks means that no Catalogue object comes into being.
Catalogue::Catalogue(std::vector<GenModelSpec> rows) : rows_(std::move(rows)) {
  // Sorting by number brings equal numbers side by side, which the check in the loop relies on.
  // Stability keeps two rows with the same number in the order they were added, so the error
  // message names the earlier one first.
  std::stable_sort(rows_.begin(), rows_.end(), [](const GenModelSpec& a, const GenModelSpec& b) { return a.no < b.no; });
  // A second row under a key or number would be unreachable through at():
  // refuse the catalogue instead.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Comparing with the previous row alone finds every repeat, since the list is sorted; the
    // first row has no predecessor and is skipped. Gaps are accepted, so a row's position need not
    // equal its number minus one.
    if (i > 0 && rows_[i].no == rows_[i - 1].no)
      throw std::invalid_argument("duplicate catalogue number " + std::to_string(rows_[i].no) + ": '" +
                                  rows_[i - 1].key + "' and '" + rows_[i].key + "'");
    // emplace leaves an existing entry alone and reports false, which makes insertion and
    // duplicate check one step. Equal keys can sit far apart in the sorted list, so a comparison
    // of neighbours would not find them.
    if (!index_.emplace(rows_[i].key, i).second)
      throw std::invalid_argument("duplicate catalogue key: '" + rows_[i].key + "'");
  }
}

// Goes from key to position to row. The reference points into rows_ and is good for as long as
// this Catalogue exists.
const GenModelSpec& Catalogue::at(std::string_view key) const {
  // The map is keyed by std::string with the default hash, so the view has to be copied into a
  // string for the search. The match is case-sensitive and takes the whole key.
  const auto it = index_.find(std::string(key));
  if (it == index_.end()) throw missing_key("unknown catalogue key", key);
  return rows_[it->second];
}

// Hands out the one catalogue, assembled on first call. If a duplicate makes the constructor
// throw, the exception reaches that caller and the static stays uninitialised, so the next call
// tries again. Family functions must not call FURNITURE() themselves, because re-entering the
// initialisation of a local static is undefined behaviour.
const Catalogue& FURNITURE() {
  static const Catalogue catalogue(rows());
  return catalogue;
}

// Looks the row up first, so a wrong key throws before any generator runs. For "gen_bed_single"
// the generator single_bed receives 1000, 2000 and 1050.
BuildResult build(std::string_view key) {
  const GenModelSpec& spec = FURNITURE().at(key);
  const double w = num::float_or(spec.w, 0.0);
  // The row's depth d becomes the generator's second argument, called l throughout the generators.
  const double l = num::float_or(spec.d, 0.0);
  const double h = num::float_or(spec.h, 0.0);
  // spec binds to the row inside the static catalogue, not to a local copy, so the result can be
  // returned and copied without dangling. An exception from the generator passes straight to the
  // caller.
  return {spec.build(w, l, h), spec};
}

}  // namespace orvu::furgen
