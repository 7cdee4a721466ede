#pragma once
// The item groups the room strategies and the placement engine recognise
// models by: kitchen kits, bathroom pieces, sofas, TVs and TV walls, feature
// walls and what they replace, coffee tables and the decor set on hosts.
// Dining sets live in dining.h.

#include "autogen/limits.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::autogen {

// ---- kitchen kits
inline constexpr std::array<std::string_view, 3> _KIT_SHAPES = {"straight", "l", "u"};
inline constexpr std::array<std::string_view, 3> _KIT_PALETTES = {"white", "wood", "dark"};
inline constexpr std::string_view _KIT_COUNTER = "lib_gen_counter_straight";
inline constexpr std::string_view _KIT_WALLCAB = "lib_gen_wallcab_straight";
inline constexpr double _KIT_RUN_D_COUNTER = 626.0;
inline constexpr double _KIT_RUN_D_WALLCAB = 350.0;
inline constexpr double _KIT_MIN_W = 1800.0;
inline constexpr double _KIT_MAX_W = 4200.0;
inline constexpr double _KIT_LEG_MIN = 1200.0;
inline constexpr double _KIT_AISLE = 900.0;
inline constexpr double _KIT_MIN_RUN = 1200.0;
// The width kept for the fridge at the end of a counter run.
inline constexpr double _FRIDGE_SLOT_W = 600.0;
// True for the fridge models the kitchen templates ask for.
bool is_fridge(std::string_view key);
inline constexpr std::string_view _RANGE_HOOD = "lib_gen_range_hood";

// "lib_gen_<base>_<shape>", then "_<palette>" unless the palette is "white" or empty.
std::string _kit_key(std::string_view base, std::string_view shape, std::string_view palette);
// The first shape the key ends with ("_l") or holds ("_l_"); "straight" when none.
std::string _kit_shape_of(std::string_view key);
struct RunBox {
  double x0, y0, x1, y1;
};
// Main run, then the first leg ("l", "u"), then the second ("u"), in the kit's own frame.
std::vector<RunBox> _kit_run_boxes(double w, double l, std::string_view shape, double dr);
// Floor area (mm²) of the kit's run at its catalogue size; 0 when the size cannot be read.
double _kit_run_foot(std::string_view key);
// The run width an available wall length gives: cut down to whole 50 mm, then held to 900.._KIT_MAX_W.
double kit_run_width(double avail);
const std::vector<std::string>& _KITCHEN_COUNTERS();
const std::vector<std::string>& _KITCHEN_WALLCABS();
// Counters followed by wall cabinets: the size ladder's kit keys and the first priority keys.
const std::vector<std::string>& _KIT_KEYS();
bool is_counter_kit(std::string_view key);
bool is_wallcab_kit(std::string_view key);

// ---- bathroom
inline constexpr std::array<std::string_view, 6> _VANITY_KEYS = {
    "lib_gen_vanity_modern",     "lib_gen_vanity_oak",   "lib_gen_vanity_marble",
    "lib_gen_vanity_industrial", "lib_gen_vanity_cream", "lib_gen_vanity_suspended"};
inline constexpr std::array<std::string_view, 6> _SHOWER_KEYS = {
    "lib_gen_shower_corner",    "lib_gen_shower_diamond", "lib_gen_shower_quadrant",
    "lib_gen_shower_frameless", "lib_gen_shower_black",   "lib_gen_shower_walkin"};
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 3> _SHOWER_SMALL = {{
    {"lib_gen_shower_frameless", "lib_gen_shower_corner"},
    {"lib_gen_shower_black", "lib_gen_shower_corner"},
    {"lib_gen_shower_walkin", "lib_gen_shower_diamond"},
}};
inline constexpr double _SHOWER_GAP = 30.0;
inline constexpr double _SHOWER_EDGE = 40.0;
inline constexpr std::array<std::string_view, 6> _SHOWER_HEAD_KEYS = {
    "lib_gen_shower_head_round",  "lib_gen_shower_head_square", "lib_gen_shower_head_bar",
    "lib_gen_shower_head_thermo", "lib_gen_shower_head_black",  "lib_gen_shower_head_concealed"};
// "onwall:" and every shower enclosure key.
const std::string& _SHOWER_HEAD_ANCHOR();

// ---- living-room seating
inline constexpr std::array<std::pair<std::string_view, int>, 11> _SOFA_RANK = {{
    {"lib_gen_sofa_corner", 1},
    {"lib_gen_sofa_corner_wood", 1},
    {"lib_gen_sofa_corner_dark", 1},
    {"lib_gen_sofa_corner_lux", 1},
    {"lib_gen_song_luohan_bed", 1},
    {"lib_sofa_03", 2},
    {"lib_ai_sofa3", 2},
    {"lib_painted_wooden_sofa", 2},
    {"lib_chinese_sofa", 2},
    {"lib_sofa_01", 3},
    {"lib_sofa_02", 4},
}};
inline constexpr std::array<std::string_view, 3> _SOFA_LADDER = {"lib_sofa_03", "lib_ai_sofa3", "lib_sofa_02"};
inline constexpr std::array<std::string_view, 1> _SOFA_SIDE_KEYS = {"lib_vintage_day_bed"};
// The sofa rank of a key; 99 for a key without one.
int sofa_rank(std::string_view key);
// The fallback sofas a living room's list gets after its first main sofa:
// those of _SOFA_LADDER it does not hold, ranked below its best main sofa.
std::vector<std::string> sofa_ladder_for(const std::vector<std::string>& room_keys);

// ---- TVs, consoles and TV walls
inline constexpr std::array<std::string_view, 5> _TV_KEYS = {
    "lib_television_02", "lib_gen_tv_modern", "lib_gen_tv_wall", "lib_gen_tv_wall_slim", "lib_gen_tv_wall_art"};
inline constexpr std::array<std::string_view, 7> _TV_CONSOLE_KEYS = {
    "lib_classicconsole_01",     "lib_gen_tv_console",        "lib_gen_tv_console_oak",
    "lib_gen_tv_console_float",  "lib_gen_tv_console_marble", "lib_gen_tv_console_cream",
    "lib_gen_tv_console_grille"};
inline constexpr std::array<std::string_view, 8> _TVWALL_KEYS = {
    "lib_gen_tvwall_stone",   "lib_gen_tvwall_slat", "lib_gen_tvwall_marble",  "lib_gen_tvwall_curve",
    "lib_gen_tvwall_storage", "lib_gen_tvwall_arch", "lib_gen_tvwall_vitrine", "lib_gen_tvwall_frame"};
// The TV hung on a TV wall, by fit-out style; _TVWALL_TV_DEFAULT for the others.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> _TVWALL_TV = {{
    {"luxury", "lib_gen_tv_wall_slim"},
    {"industrial", "lib_gen_tv_wall_slim"},
    {"cream", "lib_gen_tv_wall_slim"},
    {"wabi", "lib_gen_tv_wall_slim"},
    {"song", "lib_gen_tv_wall_slim"},
}};
inline constexpr std::string_view _TVWALL_TV_DEFAULT = "lib_gen_tv_wall";
std::string_view tvwall_tv(std::string_view style);

// ---- feature walls
// Room kind -> comma-separated anchor pieces (keys or key prefixes), tried in order.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 7> _FEATURE_ANCHOR = {{
    {"客厅", "lib_gen_tv_console,lib_classicconsole_01,lib_sofa"},
    {"主卧", "lib_ai_bed"},
    {"次卧", "lib_old_bed_frame"},
    {"儿童房", "lib_old_bed_frame"},
    {"餐厅", "lib_classicconsole_01"},
    {"书房", "lib_metal_office_desk"},
    {"玄关", "lib_vintage_wooden_drawer_01"},
}};
// The anchor pieces of a room kind, trimmed, in order; a piece naming a model
// the library lacks names the present model standing in for it.
std::vector<std::string> feature_anchors(std::string_view kind);
// Feature-wall model -> the models it replaces, in first-insertion order.
const std::vector<std::pair<std::string, std::vector<std::string>>>& _FEATURE_DROP();
// The models `key` replaces; empty for a key that is no feature wall.
const std::vector<std::string>& feature_drop_of(std::string_view key);
// Every feature-wall model, in _FEATURE_DROP's order.
const std::vector<std::string>& _FEATURE_KEYS();
inline constexpr double _FEATURE_GAP = 45.0;
inline constexpr double _FEATURE_BACK_EPS = 20.0;
inline constexpr double _FEATURE_ALIGN_EPS = 0.2;
inline constexpr double _FEATURE_SAME_WALL_PAD = 1200.0;

// ---- coffee tables and decor on hosts
inline constexpr std::array<std::string_view, 7> _COFFEE_KEYS = {
    "lib_gen_coffee_wood_rect",  "lib_gen_coffee_round_tripod", "lib_gen_coffee_nest",
    "lib_gen_coffee_glass_gold", "lib_gen_coffee_marble_round", "lib_gen_coffee_oak_drawer",
    "lib_gen_song_incense_stand"};
const std::string& _ON_COFFEE();
inline constexpr std::string_view _ON_NIGHTSTAND = "on:lib_gen_nightstand,lib_classicnightstand_01";
inline constexpr std::string_view _ON_DINING = "on:#餐桌";
struct DecorPair {
  std::string_view style, basket, flower;
};
inline constexpr std::array<DecorPair, 7> _DECOR_STYLE = {{
    {"modern", "lib_gen_basket_ceramic", "lib_gen_flower_tulip"},
    {"cream", "lib_gen_basket_rattan", "lib_gen_flower_daisy"},
    {"wabi", "lib_gen_basket_wood_tray", "lib_gen_flower_dried"},
    {"industrial", "lib_gen_basket_iron", "lib_gen_flower_rose"},
    {"nordic", "lib_gen_basket_bamboo", "lib_gen_flower_lily"},
    {"luxury", "lib_gen_basket_glass", "lib_gen_flower_branch"},
    {"song", "lib_gen_basket_bamboo", "lib_gen_flower_branch"},
}};

// ---- models the library may lack
// `key` when the catalogue can place it; otherwise the first placeable model
// of the same use in the substitution table, checked now; `key` when none is.
std::string _present(std::string_view key);
// True when both keys are models of one use of that table (or the same key).
bool same_use(std::string_view a, std::string_view b);
// The kind ("冰箱") of a model that neither the catalogue nor any stand-in of
// the substitution table can place; empty for a key that is placeable or
// has a placeable stand-in, or whose kind is not known.
std::string absent_kind(std::string_view key);

}  // namespace orvu::autogen
