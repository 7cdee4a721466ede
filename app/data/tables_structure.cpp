/*
 * Builds the catalogue of structural and garden parts and the short lists that group its keys,
 * kinds and categories. Each public function keeps its table in a function-local static, so it is
 * filled on the first call, once even with several threads, and callers share the one object.
 * STRUCTPARTS puts the hand-written rows together with rows generated for slab boards and timber
 * floors. Those generators run while its static is still being initialised, so they must not call
 * STRUCTPARTS themselves: re-entering that initialisation is undefined behaviour.
 */
#include "data/tables_structure.h"

#include "data/slab_boards.h"
#include "data/timber.h"

#include "data/table_build.h"
#include "data/tables_parts.h"

#include <cstdio>

namespace orvu::data {

using build::row;
using build::with;

namespace {

// Sizes go in the order w, d, h. They are int here, so the literal rows hold integers, while the
// timber-floor rows are made from doubles.
Value part(const char* name, const char* cat, int w, int d, int h, const char* kind, const char* color,
           const char* accent) {
  return build::part_row(name, cat, w, d, h, kind, color, accent);
}


// In each row the key and the kind are the same word. PILLAR_KINDS, RAIL_KINDS, FENCE_PARTS and
// _HOLE_SHAPE repeat these words as plain strings, so a renamed or added row has to be carried
// over to them by hand.
void add_literal_rows(Value& s) {
  s["pillar"] = with(part("方柱", "构件", 240, 240, 2700, "pillar", "#B8B7B2", "#5C5B57"),
                     {{"mat", "matte"}, {"mat2", "stone"}});
  s["pillar_round"] = with(part("圆柱", "构件", 300, 300, 2700, "pillar_round", "#C4C2BD", "#5C5B57"),
                           {{"mat", "matte"}, {"mat2", "stone"}});
  s["pillar_oct"] = with(part("八角柱", "构件", 320, 320, 2700, "pillar_oct", "#BFBDB6", "#565450"),
                         {{"mat", "stone"}, {"mat2", "stone"}});
  s["pillar_deco"] = with(part("装饰柱", "构件", 360, 360, 2700, "pillar_deco", "#CFC8B6", "#8A7A58"),
                          {{"mat", "stone"}, {"mat2", "brass"}});
  s["beam"] = part("梁", "构件", 3000, 240, 240, "beam", "#C9C6BF", "#615E58");
  s["smoke_duct"] = part("烟道", "构件", 380, 380, 2700, "smoke_duct", "#9FA09A", "#3D3D3B");
  s["pipe_cover"] = part("包管", "构件", 300, 300, 2700, "pipe_cover", "#D9D6D0", "#5C5B57");
  s["bay_seat"] = part("飘窗台", "构件", 1800, 600, 450, "bay_seat", "#E5E2DA", "#857C68");
  s["stair"] = part("直跑楼梯", "楼梯", 1200, 4200, 2700, "stair", "#C0BFB9", "#5C5B57");
  s["stair_l"] = part("L型转角楼梯", "楼梯", 2400, 2400, 2700, "stair_l", "#C0BFB9", "#5C5B57");
  s["stair_u"] = part("U型双跑楼梯", "楼梯", 2400, 4200, 2700, "stair_u", "#C0BFB9", "#5C5B57");
  s["stair_spiral"] = part("旋转楼梯", "楼梯", 1800, 1800, 2700, "stair_spiral", "#C0BFB9", "#5C5B57");
  s["stair_curve"] = part("弧形楼梯", "楼梯", 2400, 3000, 2700, "stair_curve", "#C0BFB9", "#5C5B57");
  s["steps"] = part("台阶", "楼梯", 1800, 900, 450, "steps", "#C9C6BF", "#615E58");
  s["rail_glass"] = with(part("玻璃栏杆", "栏杆", 1500, 90, 1100, "rail_glass", "#B9BDC2", "#A6CDE2"),
                         {{"model", "lib_gen_rail_glass"}});
  s["rail_vert"] = with(part("竖杆护栏", "栏杆", 1500, 80, 1100, "rail_vert", "#9BA0A6", "#6E7278"),
                        {{"model", "lib_gen_rail_vert"}});
  s["rail_iron"] = with(part("铁艺栏杆", "栏杆", 1500, 70, 1100, "rail_iron", "#3C3D40", "#8A7A58"),
                        {{"model", "lib_gen_rail_iron"}});
  s["rail_wood"] = with(part("木质扶手栏杆", "栏杆", 1500, 110, 1050, "rail_wood", "#8A6A46", "#5E4529"),
                        {{"model", "lib_gen_rail_wood"}});
  // This row and the niche use "门洞", a category that STRUCTPARTS_CATS does not list; ARCH_CATS
  // still has it because BUILDPARTS_CATS supplies it.
  s["floor_hole"] = part("楼板洞口", "门洞", 600, 600, 0, "floor_hole", "#FFFFFF", "#5A5A5A");
  s["niche"] = part("壁龛", "门洞", 600, 300, 900, "niche", "#E9E6E0", "#7A7670");
  s["hole_circle"] = part("圆形地孔", "地孔", 600, 600, 150, "hole_circle", "#B8B5AC", "#5E5A52");
  s["hole_triangle"] = part("三角形地孔", "地孔", 600, 600, 150, "hole_triangle", "#B8B5AC", "#5E5A52");
  s["hole_hexagon"] = part("六边形地孔", "地孔", 600, 600, 150, "hole_hexagon", "#B8B5AC", "#5E5A52");
  s["hole_square"] = part("方形地孔", "地孔", 600, 600, 150, "hole_square", "#B8B5AC", "#5E5A52");
  s["hole_rect"] = part("长方形地孔", "地孔", 900, 600, 150, "hole_rect", "#B8B5AC", "#5E5A52");
  // The 3000 width of the fence rows equals FENCE_SEG_DEFAULT but is written out here, so changing
  // the constant does not change the rows.
  s["fence_brick"] = with(part("砖砌围墙", "围墙", 3000, 240, 1800, "fence_brick", "#9E5E48", "#CEC7BC"),
                          {{"model", "lib_gen_fence_brick"}});
  s["fence_stone"] = with(part("石材围墙", "围墙", 3000, 280, 1800, "fence_stone", "#C6C3BC", "#928F88"),
                          {{"model", "lib_gen_fence_stone"}});
  s["fence_concrete"] =
      with(part("清水混凝土围墙", "围墙", 3000, 200, 1800, "fence_concrete", "#BCBBB6", "#94948F"),
           {{"model", "lib_gen_fence_concrete"}});
  s["fence_lattice"] =
      with(part("镂空花砖围墙", "围墙", 3000, 200, 1800, "fence_lattice", "#BCBBB6", "#94948F"),
           {{"model", "lib_gen_fence_lattice"}});
  s["fence_tile"] = with(part("中式瓦顶围墙", "围墙", 3000, 300, 2100, "fence_tile", "#EEEDE8", "#545A5E"),
                         {{"model", "lib_gen_fence_tile"}});
  s["fence_wood"] = with(part("木栅栏围墙", "围墙", 3000, 140, 1600, "fence_wood", "#986E46", "#6C4E30"),
                         {{"model", "lib_gen_fence_wood"}});
  s["fence_bamboo"] = with(part("竹篱笆围墙", "围墙", 3000, 140, 1600, "fence_bamboo", "#C6B272", "#6C4E30"),
                           {{"model", "lib_gen_fence_bamboo"}});
  s["fence_iron"] = with(part("铁艺围墙", "围墙", 3000, 160, 1800, "fence_iron", "#2E2F32", "#C6C3BC"),
                         {{"model", "lib_gen_fence_iron"}});
}

}  // namespace

const Texts& STRUCTPARTS_CATS() {
  static const Texts t = {"构件", "楼梯", "楼板", "木楼", "栏杆", "围墙", "地孔"};
  return t;
}

const Value& STRUCTPARTS() {
  static const Value t = [] {
    Value s = Value::object();
    // Literal rows go in first. The loop below assigns by key, so a generated row with the same
    // key would replace the literal one; keys have to stay distinct to keep all 33 + 24 = 57 rows.
    add_literal_rows(s);
    // The generated rows come from the lookups that define them, so the two never drift apart.
    for (const Value& rows : {_slab_parts(), _woodfloor_parts()})
      for (auto it = rows.begin(); it != rows.end(); ++it) s[it.key()] = it.value();
    return s;
  }();
  return t;
}

const Texts& SLAB_PART_KINDS() {
  static const Texts t = {"slab_pc", "slab_wood"};
  return t;
}

const std::vector<double>& SLAB_BOARD_W_STD() {
  static const std::vector<double> t = {500.0, 600.0};
  return t;
}

const std::vector<std::array<double, 3>>& SLAB_WOOD_SPECS() {
  // The first board has the same 2440 by 1220 by 18 size as the timber-floor deck constants.
  static const std::vector<std::array<double, 3>> t = {
      {2440.0, 1220.0, 18.0}, {2440.0, 1220.0, 15.0}, {1830.0, 915.0, 18.0}};
  return t;
}

const Texts& WOODFLOOR_PART_KINDS() {
  // These are values of the `kind` field, not keys: the matching rows are wf_sq, wf_log and
  // wf_deck. is_woodfloor compares against this list.
  static const Texts t = {"woodfloor_sq", "woodfloor_log", "woodfloor_deck"};
  return t;
}

const Texts& FENCE_PARTS() {
  static const Texts t = {"fence_brick", "fence_stone", "fence_concrete", "fence_lattice",
                          "fence_tile",  "fence_wood",  "fence_bamboo",   "fence_iron"};
  return t;
}

const Texts& FENCE_OPEN_KINDS() {
  // A subset of FENCE_PARTS in an order of its own, so an index into one list does not fit the
  // other.
  static const Texts t = {"fence_wood", "fence_bamboo", "fence_iron", "fence_lattice"};
  return t;
}

const Value& _HOLE_SHAPE() {
  static const Value t = row({{"hole_circle", "circle"},
                              {"hole_triangle", "triangle"},
                              {"hole_hexagon", "hexagon"},
                              {"hole_square", "square"},
                              {"hole_rect", "rect"}});
  return t;
}

const Texts& _HOLE_ONE_AXIS() {
  static const Texts t = {"hole_triangle", "hole_hexagon", "hole_square"};
  return t;
}

const Texts& ARCH_MODEL_CATS() {
  static const Texts t = {GATE_CAT, ARCH_PART_CAT};
  return t;
}

const Texts& PAGED_CATS() {
  // None of these three categories is in ARCH_CATS, so a walk over that list does not reach them.
  static const Texts t = {GATE_CAT, ARCH_PART_CAT, PLANT_CAT};
  return t;
}

const Texts& ARCH_CATS() {
  static const Texts t = [] {
    // Copies the building categories first and appends the structural ones, 3 + 7 = 10 names. Both
    // calls to STRUCTPARTS_CATS return the same static vector, so begin and end form one valid
    // range.
    Texts out = BUILDPARTS_CATS();
    out.insert(out.end(), STRUCTPARTS_CATS().begin(), STRUCTPARTS_CATS().end());
    return out;
  }();
  return t;
}

const Texts& PILLAR_KINDS() {
  static const Texts t = {"pillar", "pillar_round", "pillar_oct", "pillar_deco"};
  return t;
}

const Texts& RAIL_KINDS() {
  static const Texts t = {"rail_glass", "rail_vert", "rail_iron", "rail_wood"};
  return t;
}

}  // namespace orvu::data
