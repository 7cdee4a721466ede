#include "autogen/groups.h"
#include "autogen/stand_ins.h"

#include "data/furniture.h"

#include <algorithm>
#include <cmath>

namespace orvu::autogen {

namespace D = orvu::data;

namespace {

// Shape is the outer loop, so the nine keys run straight, l, u, each in white, wood and dark;
// "counter" begins with lib_gen_counter_straight, then lib_gen_counter_straight_wood.
std::vector<std::string> kit_keys(std::string_view base) {
  std::vector<std::string> out;
  for (const auto shape : _KIT_SHAPES)
    for (const auto palette : _KIT_PALETTES) out.push_back(_kit_key(base, shape, palette));
  return out;
}

template <class List>
std::string joined(std::string_view head, const List& keys) {
  std::string out(head);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) out += ",";
    out += keys[i];
  }
  return out;
}

template <class List>
bool holds(const List& list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// One use of a model: the keys of that use the library may lack, and the
// models standing in for them, tried in order. A drawing-only use only draws
// a key that plans name (the demo's fridge as a tall glass-door cabinet); the
// fit-out neither places its stand-ins nor counts them as of that use.
struct Use {
  std::vector<std::string_view> keys, stand_ins;
  bool drawing_only = false;
};

// Row order matters: first_stand_in stops at the first row listing a key, even if nothing in it
// can be placed. The steel shelves and the drawer cabinet can therefore become
// lib_gen_bookshelf_open from the shelves row, but not lib_gen_sideboard from the later storage
// row, which still counts in same_use.
const std::vector<Use>& uses() {
  static const std::vector<Use> table = {
      // bed
      {{"lib_ai_bed", "lib_gothicbed_01", "lib_old_bed_frame", "lib_gen_bed_double"},
       {"lib_gen_bed_1500", "lib_gen_bed_double"}},
      // sofa
      {{"lib_sofa_02", "lib_sofa_03", "lib_ai_sofa3", "lib_gen_song_luohan_bed", "lib_gen_sofa_corner",
        "lib_gen_sofa_corner_wood", "lib_gen_sofa_corner_dark", "lib_gen_sofa_corner_lux"},
       {"lib_gen_sofa_corner", "lib_gen_sofa_corner_wood", "lib_gen_sofa_corner_dark", "lib_gen_sofa_corner_lux"}},
      // round dining table
      {{"lib_round_wooden_table_01"}, {"lib_gen_dining_round", "lib_gen_dining_square"}},
      // dining table
      {{"lib_chinese_tea_table", "dinette", "lib_gen_dining_marble"},
       {"lib_gen_dining_square", "lib_gen_dining_round", "lib_gen_dining_marble"}},
      // chair
      {{"lib_dining_chair_02", "lib_gen_song_official_chair", "lib_chinese_stool", "lib_painted_wooden_chair_01",
        "lib_ai_armchair"},
       {"lib_gen_dining_chair", "lib_gen_dining_chair_wood"}},
      // coffee table
      {{"lib_gen_song_incense_stand", "lib_coffeetable_01", "lib_ai_teatable", "lib_gen_tea_table_sq"},
       {"lib_gen_tea_table_sq", "lib_gen_coffee_wood_rect"}},
      // TV
      {{"lib_television_02", "lib_gen_tv_wall", "lib_gen_tv_wall_slim", "lib_gen_tv_wall_art"},
       {"lib_gen_tv_modern"}},
      // TV console
      {{"lib_classicconsole_01", "lib_gen_tv_console_float", "lib_gen_tv_console_cream",
        "lib_gen_tv_console_marble", "lib_gen_tv_console_grille"},
       {"lib_gen_tv_console", "lib_gen_tv_console_oak"}},
      // sideboard
      {{"lib_gen_song_altar_table"}, {"lib_gen_sideboard"}},
      // shelves
      {{"lib_gen_song_curio_shelf", "lib_steel_frame_shelves_01", "lib_steel_frame_shelves_02",
        "lib_wooden_display_shelves_01", "lib_drawer_cabinet"},
       {"lib_gen_bookshelf_open"}},
      // desk
      {{"lib_metal_office_desk"}, {"lib_gen_desk_drawer"}},
      // toilet
      {{"lib_wau50ygfvt"}, {"lib_gen_toilet_smart"}},
      // day bed beside the sofa
      {{"lib_vintage_day_bed"}, {"lib_gen_song_luohan_bed"}},
      // small side table
      {{"lib_small_wooden_table_01", "lib_classicnightstand_01"}, {"lib_gen_nightstand", "lib_gen_song_incense_stand"}},
      // storage shelves and drawers
      {{"lib_steel_frame_shelves_01", "lib_steel_frame_shelves_02", "lib_drawer_cabinet"},
       {"lib_gen_bookshelf_open", "lib_gen_sideboard"}},
      // drawn only: library models that plans name and the fit-out never places
      {{"lib_wooden_bookshelf_worn"}, {"lib_gen_bookshelf_open", "lib_gen_bookcase_glass"}, true},
      {{"lib_potted_plant_01"}, {"lib_gen_flower_lily", "lib_gen_flower_branch"}, true},
      {{"lib_vintage_wooden_drawer_01"}, {"lib_gen_sideboard", "lib_gen_nightstand"}, true},
      {{"lib_painted_wooden_cabinet_02"}, {"lib_gen_wardrobe", "lib_gen_wardrobe_slide"}, true},
      {{"lib_8sjrm8fnhh"}, {"lib_gen_wine_cabinet", "lib_gen_kitchen_wall_cab"}, true},  // fridge
      {{"lib_vzcfqj3c7q"}, {"lib_gen_zh_stove", "lib_gen_gas_hob"}, true},  // the counter's own, in the socket rules
      {{"lib_electric_stove"}, {"lib_gen_gas_hob_2", "lib_gen_gas_hob"}, true},
      {{"lib_w5zdgnsuiq"}, {"lib_gen_mirror_cabinet", "lib_gen_vanity_modern"}, true},
      {{"lib_eleytagzua"}, {"lib_gen_shower_quadrant", "lib_gen_shower_corner"}, true},
  };
  return table;
}

// The first placeable stand-in of the first use of key (fit-out uses, or
// drawing-only ones) that lists it; empty when there is none.
std::string first_stand_in(std::string_view key, bool drawing) {
  for (const Use& use : uses()) {
    if (use.drawing_only != drawing || !holds(use.keys, key)) continue;
    for (const auto k : use.stand_ins)
      if (D::pickable(k)) return std::string(k);
    break;
  }
  return {};
}

// Models of kinds the built-in library holds no model of, with the kind's name.
const std::vector<std::pair<std::string_view, std::string_view>>& absent_kinds() {
  static const std::vector<std::pair<std::string_view, std::string_view>> table = {
      {"lib_8sjrm8fnhh", "冰箱"},          {"lib_vintage_microwave", "微波炉"}, {"lib_ewediuf1hq", "烤箱灶"},
      {"lib_potted_plant_01", "室内绿植"}, {"lib_potted_plant_02", "室内绿植"}, {"lib_ceramic_pot", "室内绿植"},
      {"lib_kvfrynen4f", "浴缸"},          {"lib_wrozcx3k48", "浴缸"},          {"lib_8r9fxwl11r", "毛巾架"},
      {"lib_ufxsknsl8w", "洗衣机"},        {"lib_c7hzyph3d6", "洗衣机"},
      // a study's small sofa: the library's sofas are corner sofas, too big for it
      {"lib_sofa_01", "小沙发"},
  };
  return table;
}

}  // namespace

std::string _kit_key(std::string_view base, std::string_view shape, std::string_view palette) {
  std::string k = "lib_gen_" + std::string(base) + "_" + std::string(shape);
  if (palette.empty() || palette == "white") return k;
  return k + "_" + std::string(palette);
}

std::string _kit_shape_of(std::string_view key) {
  for (const auto s : _KIT_SHAPES) {
    const std::string tail = "_" + std::string(s);
    // The underscores keep a shape from matching inside a longer word: "_l" must end the key or be
    // followed by "_", so lib_gen_counter_l_wood is "l" while an ending such as "_lux" does not
    // count.
    if (key.ends_with(tail) || key.find(tail + "_") != std::string_view::npos) return std::string(s);
  }
  return "straight";
}

// Legs start at inner, the far edge of the main run, so boxes share edges but no area. With w
// 3000, l 1800 and dr 626 the main run spans y -900 to -274, and the "l" leg spans x -1500 to -874
// and y -274 to 900. A shape other than "l" or "u" gives the main run alone.
std::vector<RunBox> _kit_run_boxes(double w, double l, std::string_view shape, double dr) {
  const double hw = w / 2, hl = l / 2, inner = -hl + dr;
  std::vector<RunBox> out{{-hw, -hl, hw, inner}};
  if (shape == "l" || shape == "u") out.push_back({-hw, inner, -hw + dr, hl});
  if (shape == "u") out.push_back({hw - dr, inner, hw, hl});
  return out;
}

double _kit_run_foot(std::string_view key) {
  const double dr = is_counter_kit(key) ? _KIT_RUN_D_COUNTER : _KIT_RUN_D_WALLCAB;
  D::Dims dims;
  try {
    dims = D::default_dims(key);
  } catch (const std::exception&) {
    return 0.0;
  }
  double sum = 0.0;
  // Plain addition is enough because the boxes do not overlap: an "l" of 3000 by 1800 at depth 626
  // gives 1,878,000 + 734,924 = 2,612,924.
  for (const auto& b : _kit_run_boxes(dims[0], dims[1], _kit_shape_of(key), dr)) sum += (b.x1 - b.x0) * (b.y1 - b.y0);
  return sum;
}

double kit_run_width(double avail) {
  const double w = std::floor(avail / 50.0) * 50.0;
  // Rounding comes before the limits: 3130 gives 3100 and 5000 gives 4200. The lower limit can
  // exceed the length available, as 700 gives 900, so the result alone does not prove that the run
  // fits.
  return std::max(900.0, std::min(_KIT_MAX_W, w));
}

const std::vector<std::string>& _KITCHEN_COUNTERS() {
  static const auto keys = kit_keys("counter");
  return keys;
}

const std::vector<std::string>& _KITCHEN_WALLCABS() {
  static const auto keys = kit_keys("wallcab");
  return keys;
}

const std::vector<std::string>& _KIT_KEYS() {
  static const auto keys = [] {
    // This is a copy, so appending the wall cabinets leaves the shared counter list as it was.
    auto out = _KITCHEN_COUNTERS();
    out.insert(out.end(), _KITCHEN_WALLCABS().begin(), _KITCHEN_WALLCABS().end());
    return out;
  }();
  return keys;
}

bool is_counter_kit(std::string_view key) { return holds(_KITCHEN_COUNTERS(), key); }
bool is_wallcab_kit(std::string_view key) { return holds(_KITCHEN_WALLCABS(), key); }

const std::string& _SHOWER_HEAD_ANCHOR() {
  static const std::string s = joined("onwall:", _SHOWER_KEYS);
  return s;
}

int sofa_rank(std::string_view key) {
  for (const auto& [k, r] : _SOFA_RANK)
    if (k == key) return r;
  // 99 lies above every rank in _SOFA_RANK, so an unranked key compares as worse than all ranked
  // sofas, and sofa_ladder_for skips it when looking for the best one.
  return 99;
}

std::vector<std::string> sofa_ladder_for(const std::vector<std::string>& room_keys) {
  int best = 99;
  bool any = false;
  for (const auto& k : room_keys)
    if (sofa_rank(k) < 99 && !holds(_SOFA_SIDE_KEYS, k)) {
      best = std::min(best, sofa_rank(k));
      any = true;
    }
  std::vector<std::string> out;
  if (!any) return out;
  // The rank must be strictly greater: a room whose best sofa is lib_sofa_03 (rank 2) gets only
  // lib_sofa_02 (rank 4), since lib_ai_sofa3 ties at 2. A room with a corner sofa (rank 1) gets
  // whichever of the three it does not already list.
  for (const auto k : _SOFA_LADDER)
    if (!holds(room_keys, k) && sofa_rank(k) > best) out.emplace_back(k);
  return out;
}

std::string_view tvwall_tv(std::string_view style) {
  for (const auto& [s, k] : _TVWALL_TV)
    if (s == style) return k;
  return _TVWALL_TV_DEFAULT;
}

std::vector<std::string> feature_anchors(std::string_view kind) {
  std::vector<std::string> out;
  for (const auto& [k, pieces] : _FEATURE_ANCHOR) {
    if (k != kind) continue;
    // Without a further comma, comma becomes the text's size, so the last piece is still read and
    // the step past it ends the loop.
    for (std::size_t at = 0; at <= pieces.size();) {
      const auto comma = std::min(pieces.find(',', at), pieces.size());
      std::string_view p = pieces.substr(at, comma - at);
      while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
      while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
      // A key prefix such as lib_sofa is in no use, so _present hands it back unchanged. Two
      // pieces may resolve to one model, since lib_classicconsole_01 can become
      // lib_gen_tv_console, and duplicates are kept.
      if (!p.empty()) out.push_back(_present(p));
      at = comma + 1;
    }
  }
  return out;
}

const std::vector<std::pair<std::string, std::vector<std::string>>>& _FEATURE_DROP() {
  static const auto table = [] {
    std::vector<std::pair<std::string, std::vector<std::string>>> m;
    m.push_back({"lib_tacdgj4cgw",
                 {"lib_classicconsole_01", "lib_television_02", "lib_wooden_bookshelf_worn", "lib_shelf_01",
                  "lib_drawer_cabinet", "lib_steel_frame_shelves_01", "lib_steel_frame_shelves_02"}});
    // An empty list still has an effect: it makes the model one of _FEATURE_KEYS although it
    // replaces nothing.
    m.push_back({"lib_chinese_screen_panels", {}});
    m.push_back({"lib_pcmulgoc2c", {}});
    std::vector<std::string> tvs(_TV_KEYS.begin(), _TV_KEYS.end());
    std::vector<std::string> tv_and_consoles = tvs;
    tv_and_consoles.insert(tv_and_consoles.end(), _TV_CONSOLE_KEYS.begin(), _TV_CONSOLE_KEYS.end());
    for (const auto k : _TVWALL_KEYS) m.push_back({std::string(k), tv_and_consoles});
    for (const char* k : {"lib_gen_tvwall_proj_frame", "lib_gen_tvwall_proj_grille", "lib_gen_tvwall_proj_storage"})
      m.push_back({k, tvs});
    return m;
  }();
  return table;
}

const std::vector<std::string>& feature_drop_of(std::string_view key) {
  static const std::vector<std::string> none;
  for (const auto& [k, drops] : _FEATURE_DROP())
    if (k == key) return drops;
  // The static outlives the call, as the returned reference requires. An empty result also occurs
  // for feature walls that replace nothing, such as lib_chinese_screen_panels.
  return none;
}

const std::vector<std::string>& _FEATURE_KEYS() {
  static const auto keys = [] {
    std::vector<std::string> out;
    for (const auto& [k, drops] : _FEATURE_DROP()) out.push_back(k);
    return out;
  }();
  return keys;
}

const std::string& _ON_COFFEE() {
  static const std::string s = joined("on:", _COFFEE_KEYS);
  return s;
}

std::string _present(std::string_view key) {
  if (D::pickable(key)) return std::string(key);
  std::string s = first_stand_in(key, false);
  return s.empty() ? std::string(key) : s;
}

std::string _stand_in(std::string_view key) {
  if (std::string s = _present(key); s != key) return s;
  if (D::pickable(key)) return std::string(key);
  std::string s = first_stand_in(key, true);
  return s.empty() ? std::string(key) : s;
}

bool is_fridge(std::string_view key) { return key == "lib_8sjrm8fnhh"; }

std::string absent_kind(std::string_view key) {
  // Asks _present rather than _stand_in, so a drawing-only substitute does not hide the gap:
  // lib_8sjrm8fnhh is still reported as 冰箱 when only the cabinet drawn for it can be placed.
  if (D::pickable(_present(key))) return {};
  for (const auto& [k, kind] : absent_kinds())
    if (k == key) return std::string(kind);
  return {};
}

bool same_use(std::string_view a, std::string_view b) {
  for (const Use& use : uses()) {
    if (use.drawing_only) continue;
    const auto in = [&](std::string_view k) { return holds(use.keys, k) || holds(use.stand_ins, k); };
    // Both keys must share one row, so matches do not chain: lib_vintage_day_bed matches
    // lib_gen_song_luohan_bed, which matches lib_sofa_02, yet the day bed does not match that
    // sofa.
    if (in(a) && in(b)) return true;
  }
  return a == b;
}

}  // namespace orvu::autogen
