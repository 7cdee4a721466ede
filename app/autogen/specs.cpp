/*
 * Builds the ordered list of placement specs for a room from its kind, level, area and style.
 * specs_for starts from a template of key and mode pairs, changes them for size and style, and
 * lets _spec turn each pair into a record, where a fixed rule beats the requested mode and the
 * category comes last. Missing models are then swapped, refine links specs to their partners, and
 * prio_specs orders the list. The item cap and the density trim run last and cut from the tail, so
 * the order decides what is lost. The rule and template tables are built on first use and only
 * read afterwards.
 */
#include "autogen/specs.h"

#include "autogen/dining.h"
#include "autogen/groups.h"
#include "autogen/priority.h"
#include "autogen/rule_base.h"
#include "base/num.h"
#include "base/text_form.h"
#include "data/categories.h"
#include "data/furniture.h"
#include "place_reason/place_reason.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace orvu::autogen {

namespace D = orvu::data;

namespace {

using Keys = std::vector<std::string_view>;

// Linear search that works for every list whose elements compare with a string_view, so it serves
// both a shared key list and the vector of strings in _hoist_decor.
template <class List>
bool holds(const List& list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// Fixed placement rules by model key. The table is built inside a function static on the first
// call and never changed, so the pointers mode_fix hands out stay valid. The transparent
// comparator lets a string_view be looked up without building a string.
const std::map<std::string, Value, std::less<>>& fixes() {
  static const auto table = [] {
    std::map<std::string, Value, std::less<>> m;
    const auto put = [&](const Keys& keys, const Value& rule) {
      for (const auto k : keys) m.emplace(std::string(k), rule);
    };
    // The only rule here with an "opp" anchor. specs_for looks for that field when it chooses
    // where to insert a dining set, so dropping it would move the dining table ahead of the TV
    // pieces as well as lose the facing.
    const Value tv_rule{{"mode", "wall"}, {"opp", "#沙发"}, {"avoid_win", true}, {"avoid_win_wall", true}};
    put({"lib_classicconsole_01", "lib_gen_tv_console", "lib_gen_tv_console_oak", "lib_gen_tv_wall",
         "lib_gen_tv_wall_slim", "lib_gen_tv_wall_art"},
        tv_rule);
    put({"lib_television_02"}, {{"mode", "attach:lib_classicconsole_01,lib_gen_tv_console,lib_gen_tv_console_oak"}});
    put({"lib_gen_tv_modern"}, {{"mode", "attach:lib_gen_tv_console,lib_gen_tv_console_oak,lib_classicconsole_01"}});
    put({"lib_coffeetable_01", "lib_ai_teatable", "lib_gen_rug_wool", "lib_gen_rug_shag", "lib_gen_rug_tassel",
         "lib_gen_rug_persian", "lib_gen_rug_round", "lib_gen_tea_table_sq"},
        {{"mode", "center"}, {"near", "#沙发"}});
    put({"lib_classicnightstand_01", "lib_small_wooden_table_01", "lib_gen_nightstand"},
        {{"mode", "wall"}, {"near", "#床"}, {"side", true}});
    put({"lib_gen_bed_bench"}, {{"mode", "center"}, {"near", "#床"}, {"_front", true}});
    put({"lib_chinese_stool", "lib_ai_armchair", "lib_potted_plant_01", "lib_potted_plant_02", "lib_ceramic_pot",
         "lib_ceramic_vase_01", "lib_wicker_basket_02", "lib_gen_fan_stand", "lib_gen_fan_tower", "lib_gen_fan_desk",
         "lib_gen_ac_floor", "lib_gen_ac_mobile", "lib_gen_prj_stand_tripod"},
        {{"mode", "corner"}});
    put({"lib_gen_art_single", "lib_gen_art_triptych", "lib_gen_art_canvas", "lib_ornate_mirror_01",
         "lib_gen_switch_1", "lib_gen_switch_2", "lib_gen_switch_3", "lib_gen_socket_5", "lib_gen_socket_16a",
         "lib_gen_socket_usb", "lib_gen_socket_net", "lib_gen_socket_tv", "lib_gen_socket_phone", "lib_gen_fan_wall",
         "lib_gen_ac_window"},
        {{"mode", "wall"}, {"avoid_win", true}});
    put({"lib_gen_desk_drawer", "lib_gen_desk_lshape", "lib_gen_desk_standing", "lib_metal_office_desk",
         "lib_gen_bar_cabinet", "lib_gen_bar_counter", "lib_gen_vanity", "lib_gen_study_desk", "lib_gen_clothes_rack",
         "lib_gen_shoe_slim"},
        {{"mode", "wall"}});
    put({"lib_gen_wardrobe", "lib_gen_wardrobe_slide", "lib_gen_bookshelf_open", "lib_gen_bookcase_glass",
         "lib_gen_wine_cabinet"},
        {{"mode", "wall"}, {"avoid_win", true}, {"avoid_win_wall", true}});
    put({"lib_gen_ac_wall"}, {{"mode", "wall"}, {"z", 1720}, {"avoid_win", true}});
    put({"lib_gen_kitchen_wall_cab"}, {{"mode", "wall"}, {"z", 1400}, {"avoid_win", true}});
    put({"lib_gen_range_hood"},
        {{"mode", "above:lib_gen_gas_hob,lib_gen_gas_hob_1,lib_gen_gas_hob_2,lib_electric_stove"},
         {"z", 1390},
         {"avoid_win", true}});
    put({"lib_gen_ac_cassette", "lib_gen_ac_duct", "lib_gen_prj_mount_ceil"}, {{"mode", "center"}, {"z", 2700}});
    put({"lib_tacdgj4cgw", "lib_chinese_screen_panels", "lib_pcmulgoc2c", "lib_gen_tvwall_stone", "lib_gen_tvwall_slat",
         "lib_gen_tvwall_marble", "lib_gen_tvwall_curve", "lib_gen_tvwall_storage", "lib_gen_tvwall_arch",
         "lib_gen_tvwall_vitrine", "lib_gen_tvwall_frame", "lib_gen_tvwall_proj_frame", "lib_gen_tvwall_proj_grille",
         "lib_gen_tvwall_proj_storage"},
        {{"mode", "feature"}});
    put({"lib_gen_projector_box"},
        {{"mode", "on:lib_gen_coffeetable_01,lib_gen_tea_table_sq,lib_gen_tv_console,lib_classicconsole_01"}});
    put({"lib_gen_projector_box_dark", "lib_gen_projector_round"},
        {{"mode", "on:lib_gen_coffeetable_01,lib_gen_tea_table_sq,lib_classicconsole_01"}});
    put({"lib_gen_projector_ust"},
        {{"mode", "on:lib_gen_tv_console,lib_gen_tv_console_float,lib_gen_tv_console_oak,lib_classicconsole_01"}});
    // Whole groups; a written row wins (emplace keeps it).
    put({"lib_gen_tv_console_float", "lib_gen_tv_console_cream", "lib_gen_tv_console_marble",
         "lib_gen_tv_console_grille", "lib_gen_tv_console_oak"},
        tv_rule);
    for (const auto k : _VANITY_KEYS) put({k}, {{"mode", "wall"}, {"avoid_win", true}});
    // The underscore prefix matters: _spec copies extra rule fields into the spec only when their
    // name starts with it. A new field without the prefix would be ignored unless _spec names it.
    for (const auto k : _SHOWER_KEYS) put({k}, {{"mode", "shower"}, {"_tight_gap", _SHOWER_GAP}, {"_pin_only", true}});
    for (const auto k : _SHOWER_HEAD_KEYS) put({k}, {{"mode", _SHOWER_HEAD_ANCHOR()}, {"avoid_win", true}});
    for (const auto& k : _KITCHEN_COUNTERS()) put({k}, {{"mode", "wall"}});
    for (const auto& k : _KITCHEN_WALLCABS()) put({k}, {{"mode", "wall"}, {"avoid_win", true}});
    for (const auto k : _COFFEE_KEYS) put({k}, {{"mode", "center"}, {"near", "#沙发"}});
    return m;
  }();
  return table;
}

std::string cat_of(const std::string& key) { return text_of(get(*D::furniture(key), "cat")); }

// ---- the room list's tables

using Template = std::vector<Pair>;
using Levels = std::array<Template, 3>;  // simple, standard, luxury

// Starting lists by room kind, each with three levels in the order level_index returns. A key
// listed twice means two pieces, and "auto" leaves the mode to _spec. The two kinds with empty
// lists are still found by template_of, so they start with nothing instead of falling back to the
// living room list as an unlisted kind does.
const std::vector<std::pair<std::string_view, Levels>>& templates() {
  const std::string kc(_KIT_COUNTER), kw(_KIT_WALLCAB);
  static const std::vector<std::pair<std::string_view, Levels>> table = {
      {"客厅",
       {{{{"lib_sofa_02", "wall"}, {"lib_gen_tv_console", "wall"}, {"lib_gen_tv_wall", "auto"},
          {"lib_gen_tea_table_sq", "center"}},
         {{"lib_sofa_03", "wall"}, {"lib_gen_tv_console", "wall"}, {"lib_gen_tv_wall", "auto"},
          {"lib_gen_tea_table_sq", "center"}, {"lib_gen_rug_wool", "center"}, {"lib_potted_plant_01", "corner"},
          {"lib_gen_ac_floor", "auto"}},
         {{"lib_sofa_03", "wall"}, {"lib_vintage_day_bed", "wall"}, {"lib_gen_tv_console", "wall"},
          {"lib_gen_tv_wall", "auto"}, {"lib_gen_tea_table_sq", "center"}, {"lib_gen_rug_persian", "center"},
          {"lib_ai_armchair", "corner"}, {"lib_potted_plant_02", "corner"}, {"lib_gen_ac_cassette", "auto"}}}}},
      {"餐厅",
       {{{{"lib_chinese_tea_table", "center"}, {"lib_gen_sideboard", "wall"}},
         {{"lib_round_wooden_table_01", "center"}, {"lib_gen_sideboard", "wall"}, {"lib_dining_chair_02", "corner"},
          {"lib_dining_chair_02", "corner"}},
         {{"lib_gen_dining_marble", "center"}, {"lib_gen_sideboard", "wall"}, {"lib_dining_chair_02", "corner"},
          {"lib_dining_chair_02", "corner"}, {"lib_gen_wine_cabinet", "wall"}}}}},
      {"主卧",
       {{{{"lib_ai_bed", "wall"}, {"lib_gen_wardrobe", "wall"}, {"lib_gen_fan_stand", "auto"}},
         {{"lib_ai_bed", "wall"}, {"lib_gen_wardrobe", "wall"}, {"lib_gen_nightstand", "auto"},
          {"lib_gen_bed_bench", "center"}, {"lib_small_wooden_table_01", "auto"}, {"lib_gen_ac_wall", "wall"}},
         {{"lib_ai_bed", "wall"}, {"lib_gen_wardrobe_slide", "wall"}, {"lib_gen_nightstand", "auto"},
          {"lib_gen_nightstand", "auto"}, {"lib_gen_bed_bench", "center"}, {"lib_gen_vanity", "wall"},
          {"lib_ai_armchair", "corner"}, {"lib_gen_ac_wall", "wall"}}}}},
      {"次卧",
       {{{{"lib_gen_bed_1500", "wall"}, {"lib_gen_wardrobe", "wall"}, {"lib_gen_fan_stand", "auto"}},
         {{"lib_gen_bed_1500", "wall"}, {"lib_gen_wardrobe", "wall"}, {"lib_gen_nightstand", "wall"},
          {"lib_painted_wooden_chair_01", "corner"}, {"lib_gen_ac_wall", "wall"}},
         {{"lib_gen_bed_1500", "wall"}, {"lib_gen_wardrobe", "wall"}, {"lib_gen_bookshelf_open", "wall"},
          {"lib_gen_nightstand", "wall"}, {"lib_painted_wooden_chair_01", "corner"}, {"lib_gen_ac_wall", "wall"}}}}},
      {"儿童房",
       {{{{"lib_gen_bed_1500", "wall"}, {"lib_gen_wardrobe", "wall"}, {"lib_gen_fan_stand", "auto"}},
         {{"lib_gen_bed_1500", "wall"}, {"lib_gen_wardrobe", "wall"}, {"lib_gen_desk_drawer", "wall"},
          {"lib_gen_office_chair", "corner"}, {"lib_gen_ac_wall", "wall"}},
         {{"lib_gen_bed_1500", "wall"}, {"lib_gen_wardrobe", "wall"}, {"lib_gen_desk_drawer", "wall"},
          {"lib_gen_office_chair", "corner"}, {"lib_gen_bookshelf_open", "wall"}, {"lib_gen_ac_wall", "wall"}}}}},
      {"书房",
       {{{{"lib_gen_desk_drawer", "wall"}, {"lib_gen_bookshelf_open", "wall"}, {"lib_gen_office_chair", "corner"}},
         {{"lib_gen_desk_drawer", "wall"}, {"lib_gen_bookshelf_open", "wall"}, {"lib_gen_office_chair", "corner"}},
         {{"lib_gen_desk_lshape", "wall"}, {"lib_gen_bookcase_glass", "wall"}, {"lib_gen_office_chair", "corner"},
          {"lib_sofa_01", "wall"}, {"lib_potted_plant_01", "corner"}}}}},
      {"厨房",
       {{{{kc, "wall"}, {kw, "wall"}, {"lib_8sjrm8fnhh", "wall"}},
         {{kc, "wall"}, {kw, "wall"}, {"lib_8sjrm8fnhh", "wall"}, {"lib_vintage_microwave", "wall"}},
         {{kc, "wall"}, {kw, "wall"}, {"lib_8sjrm8fnhh", "wall"}, {"lib_ewediuf1hq", "wall"},
          {"lib_vintage_microwave", "wall"}}}}},
      {"卫生间",
       {{{{"lib_gen_shower_corner", "shower"}, {"lib_gen_vanity_modern", "wall"}, {"lib_wau50ygfvt", "wall"}},
         {{"lib_gen_shower_corner", "shower"}, {"lib_gen_vanity_modern", "wall"}, {"lib_wau50ygfvt", "wall"},
          {"lib_gen_shower_head_round", "wall"}},
         {{"lib_gen_shower_corner", "shower"}, {"lib_gen_vanity_modern", "wall"}, {"lib_wau50ygfvt", "wall"},
          {"lib_kvfrynen4f", "wall"}, {"lib_8r9fxwl11r", "wall"}, {"lib_gen_shower_head_round", "wall"}}}}},
      {"玄关",
       {{{{"lib_gen_shoe_cabinet", "wall"}},
         {{"lib_gen_shoe_cabinet", "wall"}, {"lib_chinese_stool", "corner"}},
         {{"lib_gen_shoe_cabinet", "wall"}, {"lib_chinese_stool", "corner"}, {"lib_potted_plant_01", "corner"}}}}},
      {"阳台",
       {{{{"lib_ufxsknsl8w", "wall"}},
         {{"lib_ufxsknsl8w", "wall"}, {"lib_gen_clothes_rack", "wall"}, {"lib_potted_plant_02", "corner"}},
         {{"lib_ufxsknsl8w", "wall"}, {"lib_gen_clothes_rack", "wall"}, {"lib_potted_plant_02", "corner"},
          {"lib_ai_armchair", "corner"}}}}},
      {"储物间",
       {{{{"lib_steel_frame_shelves_02", "wall"}},
         {{"lib_steel_frame_shelves_01", "wall"}, {"lib_steel_frame_shelves_02", "wall"}},
         {{"lib_steel_frame_shelves_01", "wall"}, {"lib_steel_frame_shelves_02", "wall"},
          {"lib_drawer_cabinet", "wall"}}}}},
      {"衣帽间",
       {{{{"lib_gen_wardrobe", "wall"}},
         {{"lib_gen_wardrobe", "wall"}, {"lib_gen_wardrobe_slide", "wall"}},
         {{"lib_gen_wardrobe", "wall"}, {"lib_gen_wardrobe_slide", "wall"}, {"lib_gen_wardrobe", "wall"}}}}},
      {"过道", {}},
      {"其他", {}},
  };
  return table;
}

// Index into a Levels array, or -1 for a name outside the three; callers must test for -1 before
// indexing.
int level_index(std::string_view level) {
  return level == "simple" ? 0 : level == "standard" ? 1 : level == "luxury" ? 2 : -1;
}

// Style key -> variant; the last column is the value for a style not listed ("" keeps the key).
struct StyleRow {
  // An empty cell is allowed only in coffee, vanity and corner, which are read through or_default.
  // The shower, head, tv, console and palette cells are copied straight into a spec, so each row
  // must fill them.
  std::string_view style, coffee, vanity, shower, head, tv, console, palette, corner;
};
// The row for unlisted styles must stay last, because style_row returns the back element when no
// name matches.
constexpr std::array<StyleRow, 8> STYLE_TABLE = {{
    {"modern", "lib_gen_coffee_wood_rect", "lib_gen_vanity_modern", "lib_gen_shower_corner",
     "lib_gen_shower_head_round", "lib_gen_tv_wall", "lib_gen_tv_console_float", "white", "lib_gen_sofa_corner"},
    {"nordic", "lib_gen_coffee_nest", "lib_gen_vanity_oak", "lib_gen_shower_walkin", "lib_gen_shower_head_bar",
     "lib_gen_tv_wall", "lib_gen_tv_console_float", "white", "lib_gen_sofa_corner_wood"},
    {"cream", "lib_gen_coffee_oak_drawer", "lib_gen_vanity_cream", "lib_gen_shower_quadrant",
     "lib_gen_shower_head_square", "lib_gen_tv_wall_art", "lib_gen_tv_console_cream", "wood",
     "lib_gen_sofa_corner_wood"},
    {"wabi", "lib_gen_coffee_round_tripod", "lib_gen_vanity_suspended", "lib_gen_shower_frameless",
     "lib_gen_shower_head_concealed", "lib_gen_tv_wall_art", "lib_gen_tv_console_cream", "dark",
     "lib_gen_sofa_corner_wood"},
    {"industrial", "lib_gen_coffee_glass_gold", "lib_gen_vanity_industrial", "lib_gen_shower_black",
     "lib_gen_shower_head_black", "lib_gen_tv_wall_slim", "lib_gen_tv_console_grille", "dark",
     "lib_gen_sofa_corner_dark"},
    {"luxury", "lib_gen_coffee_marble_round", "lib_gen_vanity_marble", "lib_gen_shower_diamond",
     "lib_gen_shower_head_thermo", "lib_gen_tv_wall_slim", "lib_gen_tv_console_marble", "dark",
     "lib_gen_sofa_corner_lux"},
    {"song", "lib_gen_song_incense_stand", "lib_gen_vanity_oak", "lib_gen_shower_frameless",
     "lib_gen_shower_head_concealed", "lib_gen_tv_wall_art", "lib_gen_tv_console_oak", "wood", ""},
    {"", "", "", "lib_gen_shower_corner", "lib_gen_shower_head_round", "lib_gen_tv_wall", "lib_gen_tv_console",
     "white", "lib_gen_sofa_corner"},
}};

// The row is found by exact name. An empty style skips the comparison and lands on the last row,
// so the result is always a usable row.
const StyleRow& style_row(std::string_view style) {
  for (const StyleRow& r : STYLE_TABLE)
    if (!r.style.empty() && r.style == style) return r;
  return STYLE_TABLE.back();
}

std::string_view or_default(std::string_view v, std::string_view dflt) { return v.empty() ? dflt : v; }

// Replacements for the "song" style. The array size is written out, so it has to be raised with
// each added pair; a size larger than the list would leave empty pairs at the end.
constexpr std::array<std::pair<std::string_view, std::string_view>, 27> SONG_SWAP = {{
    {"lib_sofa_02", "lib_gen_song_luohan_bed"},
    {"lib_sofa_03", "lib_gen_song_luohan_bed"},
    {"lib_gen_sofa_corner", "lib_gen_song_luohan_bed"},
    {"lib_gen_sofa_corner_wood", "lib_gen_song_luohan_bed"},
    {"lib_gen_sofa_corner_dark", "lib_gen_song_luohan_bed"},
    {"lib_gen_sofa_corner_lux", "lib_gen_song_luohan_bed"},
    {"lib_vintage_day_bed", "lib_gen_song_luohan_bed"},
    {"lib_ai_sofa3", "lib_gen_song_luohan_bed"},
    {"lib_gen_sideboard", "lib_gen_song_altar_table"},
    {"lib_gen_bookshelf_open", "lib_gen_song_curio_shelf"},
    {"lib_steel_frame_shelves_01", "lib_gen_song_curio_shelf"},
    {"lib_steel_frame_shelves_02", "lib_gen_song_curio_shelf"},
    {"lib_wooden_display_shelves_01", "lib_gen_song_curio_shelf"},
    {"lib_gen_rug_persian", "lib_gen_rug_wool"},
    {"lib_dining_chair_02", "lib_gen_song_official_chair"},
    {"lib_gen_dining_chair", "lib_gen_song_official_chair"},
    {"lib_gen_dining_chair_wood", "lib_gen_song_official_chair"},
    {"lib_woodenchair_01", "lib_gen_song_official_chair"},
    {"lib_painted_wooden_chair_01", "lib_gen_song_official_chair"},
    {"lib_armchair_01", "lib_gen_song_official_chair"},
    {"lib_modern_arm_chair_01", "lib_gen_song_official_chair"},
    {"lib_ai_armchair", "lib_gen_song_official_chair"},
    {"lib_mid_century_lounge_chair", "lib_gen_song_official_chair"},
    {"lib_greenchair_01", "lib_gen_song_official_chair"},
    {"lib_side_table_01", "lib_gen_song_incense_stand"},
    {"lib_small_wooden_table_01", "lib_gen_song_incense_stand"},
    {"lib_coffeetable_01", "lib_gen_song_incense_stand"},
}};

// An empty result means there is no swap, which the caller must test before using it. The lookup
// is done once, so a replacement is not itself looked up again.
std::string_view song_swap(std::string_view key) {
  for (const auto& [k, v] : SONG_SWAP)
    if (k == key) return v;
  return {};
}

// In the two bedroom kinds the first key gives way to the second when the area is below 11.
constexpr std::string_view _BED_BIG = "lib_ai_bed", _BED_SMALL = "lib_gothicbed_01";

// The dining table added to a large living room, by level: the same three tables the dining room
// templates use.
std::string dining_extra(std::string_view level) {
  const int i = level_index(level);
  return i == 0 ? "lib_chinese_tea_table" : i == 1 ? "lib_round_wooden_table_01" : i == 2 ? "lib_gen_dining_marble"
                                                                                          : "dinette";
}

// Largest share of the floor area that footprints may cover, 0.5 for kinds not listed. A 客厅 of 20
// square metres gets 20 * 1,000,000 * 0.42 = 8,400,000 square millimetres.
double density_max(std::string_view kind) {
  static constexpr std::array<std::pair<std::string_view, double>, 8> T = {{{"客厅", 0.42},
                                                                             {"餐厅", 0.48},
                                                                             {"主卧", 0.5},
                                                                             {"次卧", 0.5},
                                                                             {"书房", 0.5},
                                                                             {"厨房", 0.6},
                                                                             {"卫生间", 0.6},
                                                                             {"阳台", 0.45}}};
  for (const auto& [k, v] : T)
    if (k == kind) return v;
  return 0.5;
}

// The comma-separated tokens of an anchor text, each swapped for a present
// model of its use when the library lacks it ("#..." tokens stay).
std::string present_tokens(std::string_view text) {
  std::string out;
  // The test is <= so that an empty piece after a trailing comma is still visited. "a,#b," has
  // size 5: the pieces start at 0, 2 and 5, the last one is empty, and the next start of 6 ends
  // the loop. The number of pieces and commas is therefore kept.
  for (std::size_t at = 0; at <= text.size();) {
    const auto comma = std::min(text.find(',', at), text.size());
    const std::string piece(text.substr(at, comma - at));
    if (at) out += ",";
    // Pieces are looked up as written, without trimming, so anchor lists must have no spaces
    // around their commas.
    out += piece.empty() || piece.starts_with("#") ? piece : _present(piece);
    at = comma + 1;
  }
  return out;
}

// A placement spec's key and the keys it names as anchors, swapped for present
// models where the library lacks them.
void make_present(PlacementSpec& sp) {
  sp["key"] = _present(text_of(sp["key"]));
  // An anchor may be null when neither a rule nor a partner set it; null has to stay null, since
  // refine reads it as "still free to link".
  for (const char* f : {"near", "opp"})
    if (sp[f].is_string()) sp[f] = present_tokens(sp[f].get<std::string>());
  // Only the text after the colon names models. "attach:a,b" keeps "attach:" and has a and b
  // checked, while "around:#餐桌" comes back unchanged because its token starts with "#".
  const std::string mode = text_of(sp["mode"]);
  if (const auto colon = mode.find(':'); colon != std::string::npos)
    sp["mode"] = mode.substr(0, colon + 1) + present_tokens(std::string_view(mode).substr(colon + 1));
}

}  // namespace

// The mode of last resort, used by _spec when neither a rule nor the caller gives one. Unlisted
// and empty categories go to the wall.
std::string cat_mode(std::string_view cat) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> T = {{
      {"柜类", "wall"}, {"沙发", "wall"},   {"桌子", "center"}, {"厨房", "wall"},     {"造型", "wall"},
      {"椅子", "corner"}, {"卫浴", "wall"}, {"窗帘", "wall"},   {"软装", "corner"},   {"电器", "wall"},
      {"电视墙", "wall"}, {"其他", "wall"}, {"床", "wall"},     {"开关插座", "wall"}, {"地毯", "center"},
  }};
  for (const auto& [k, v] : T)
    if (k == cat) return std::string(v);
  return "wall";
}

// Null when the key has no fixed rule. The pointer leads into the static table, so callers may
// keep it but not change what it points to.
const Value* mode_fix(std::string_view key) {
  const auto& m = fixes();
  const auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}

std::size_t mode_fix_size() { return fixes().size(); }

// Builds the record the later steps work on. The mode comes from the fixed rule, then from the
// caller, then from the category, and "src" records which one won as "fix", "arg" or "cat". For
// example, ("lib_gen_nightstand", "auto") gives mode "wall", near "#床", side true and src "fix".
PlacementSpec _spec(const std::string& key, std::string_view mode) {
  static const Value none = Value::object();
  const Value* f = mode_fix(key);
  const Value& fix = f ? *f : none;
  const std::string fixed_mode = text_of(get(fix, "mode"));
  // An empty mode and "auto" both mean that the caller leaves the choice open.
  const bool asked = !mode.empty() && mode != "auto";
  std::string m = !fixed_mode.empty() ? fixed_mode : asked ? std::string(mode) : std::string();
  std::string src = !fixed_mode.empty() ? "fix" : asked ? "arg" : "";
  const std::string cat = cat_of(key);
  if (m.empty()) {
    m = cat_mode(cat);
    if (src.empty()) src = "cat";
  }
  // Whatever source gave the corner mode, a dining chair is sent to the table instead. "src" is
  // left as it was, so it still tells where the original mode came from.
  if (m == "corner" && holds(_DINING_CHAIRS, key)) m = "around:#餐桌";
  PlacementSpec sp = Value::object();
  sp["key"] = key;
  sp["mode"] = m;
  // Fields the rule lacks are stored as null rather than left out. refine links a partner only
  // while both "near" and "opp" are null, so a rule's own anchor is never replaced there.
  sp["near"] = get(fix, "near");
  sp["opp"] = get(fix, "opp");
  sp["src"] = src;
  sp["side"] = truthy(get(fix, "side"));
  sp["z"] = get(fix, "z");
  sp["avoid_win"] = truthy(get(fix, "avoid_win"));
  sp["avoid_win_wall"] = truthy(get(fix, "avoid_win_wall"));
  sp["flat"] = cat == "地毯";
  // Carries private rule fields such as "_front" or "_tight_gap" over without naming them here,
  // and without overwriting a field that is already set.
  for (auto it = fix.begin(); it != fix.end(); ++it)
    if (it.key().starts_with("_") && !sp.contains(it.key())) sp[it.key()] = it.value();
  return sp;
}

// Null for an unknown level or an unlisted kind. A non-null result may still point to an empty
// list, which is a valid answer and not a reason to fall back.
const std::vector<Pair>* template_of(std::string_view kind, std::string_view level) {
  const int i = level_index(level);
  if (i < 0) return nullptr;
  for (const auto& [k, levels] : templates())
    if (k == kind) return &levels[i];
  return nullptr;
}

// Moves each "on:" item directly behind the first item it can stand on, so the support comes
// earlier in the list. The other items keep their relative order. Only the mode written in the
// pair counts: an item whose fixed rule says "on:" but whose pair says something else is not
// moved.
std::vector<Pair> _hoist_decor(const std::vector<Pair>& items) {
  std::vector<Pair> out;
  // These pointers lead into items, which is not changed here; the insertions below touch only
  // out.
  std::vector<const Pair*> decor;
  for (const Pair& p : items) {
    if (p.second.starts_with("on:"))
      decor.push_back(&p);
    else
      out.push_back(p);
  }
  for (const Pair* d : decor) {
    std::vector<std::string> targets;
    const std::string_view rest = std::string_view(d->second).substr(d->second.find(':') + 1);
    // Splits the target list at commas, like present_tokens, but trims spaces so that "a, b"
    // matches the keys a and b.
    for (std::size_t at = 0; at <= rest.size();) {
      const auto comma = std::min(rest.find(',', at), rest.size());
      std::string_view t = rest.substr(at, comma - at);
      while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      targets.emplace_back(t);
      at = comma + 1;
    }
    // "#餐桌" is a token and not a key, so it could never equal an item's key. When it is the first
    // target, any dining table counts as a support.
    const bool dining = !targets.empty() && targets.front() == "#餐桌";
    // Without a matching support the item goes to the end of the list instead of being dropped.
    std::size_t pos = out.size();
    for (std::size_t i = 0; i < out.size(); ++i)
      if (holds(targets, out[i].first) || (dining && is_dining_table(out[i].first))) {
        pos = i + 1;
        break;
      }
    // Each insertion lands right behind the support, so two items on the same one end up reversed:
    // table, sofa with A and then B for the table becomes table, B, A, sofa.
    out.insert(out.begin() + std::ptrdiff_t(pos), *d);
  }
  return out;
}

// Floor area a model uses up, for the density budget. Pieces with a default height other than
// zero, rugs and models whose size can't be read count as 0.0, which also keeps _density_trim from
// removing them. A counter kit counts its whole run, and other pieces the product of their first
// two dimensions, so 1500 by 2000 gives 3,000,000.
double _foot(const std::string& key) {
  try {
    if (D::default_z(key) != 0.0) return 0.0;
  } catch (const std::exception&) {
    // go on as a floor item
  }
  double a = 0.0;
  if (is_counter_kit(key)) {
    a = _kit_run_foot(key);
  } else {
    if (cat_of(key) == "地毯") return 0.0;
    try {
      const D::Dims d = D::default_dims(key);
      a = d[0] * d[1];
    } catch (const std::exception&) {
      return 0.0;
    }
  }
  // Sizes that are no number make a spec unplaceable, never a negative or NaN footprint.
  return std::isfinite(a) ? std::max(0.0, a) : 0.0;
}

// Drops specs from the tail until the footprints fit the budget. A missing or zero area switches
// the trim off. The first spec is never removed, even when it is over the budget alone, so a list
// that is not empty stays that way.
Specs _density_trim(std::string_view kind, std::optional<double> area, const Specs& specs) {
  if (!area || *area == 0.0) return specs;
  // The area is given in square metres and the footprints in square millimetres, hence the factor
  // of a million.
  const double budget = *area * 1'000'000.0 * density_max(kind);
  std::vector<double> foot;
  double used = 0.0;
  for (const auto& sp : specs) {
    foot.push_back(_foot(text_of(get(sp, "key"))));
    used += foot.back();
  }
  Specs out = specs;
  // Worked case: a 客厅 of 10 square metres has a budget of 4,200,000. Footprints of 2,000,000,
  // 1,500,000, 0 and 1,200,000 add up to 4,700,000, so the last spec goes and 3,500,000 is left,
  // which fits.
  while (used > budget && out.size() > 1) {
    // Walks back past specs without a footprint, since removing them would free no floor.
    std::size_t idx = out.size() - 1;
    while (idx > 0 && foot[idx] <= 0.0) --idx;
    // Nothing behind the first spec takes up floor, so no further removal could help; without this
    // exit the first spec itself would be erased.
    if (idx == 0) break;
    used -= foot[idx];
    // Both vectors are erased at the same index, because foot[i] must keep describing out[i].
    out.erase(out.begin() + std::ptrdiff_t(idx));
    foot.erase(foot.begin() + std::ptrdiff_t(idx));
  }
  return out;
}

// Adds roles to the specs and links them to each other. It takes two passes because a partner may
// stand later in the list, so every role has to be known before the first link is made.
void refine(Specs& specs) {
  namespace P = orvu::place_reason;
  // Roles by position in the list: two specs of equal contents are two entries.
  std::vector<P::InfoP> infos(specs.size());
  for (std::size_t i = 0; i < specs.size(); ++i) {
    try {
      infos[i] = P::info(text_of(get(specs[i], "key")));
    } catch (const std::exception&) {
      continue;  // a model with an unreadable size: left as it is, and placement refuses it
    }
    specs[i]["_info"] = Value{{"role", infos[i]->role}, {"band", {infos[i]->band.first, infos[i]->band.second}}};
  }
  // The first spec in list order with the role wins. The spec asking is skipped by its index, so a
  // piece can't become its own anchor even when its partner has the same role.
  const auto partner = [&](std::string_view role, std::size_t skip) -> const Value* {
    for (std::size_t j = 0; j < specs.size(); ++j)
      if (j != skip && infos[j] && infos[j]->role == role) return &specs[j];
    return nullptr;
  };
  for (std::size_t i = 0; i < specs.size(); ++i) {
    // A spec without readable information gets no mode change or link, and partner never offers it
    // to others.
    if (!infos[i]) continue;
    const P::Info& inf = *infos[i];
    Value& sp = specs[i];
    // Only a mode guessed from the category is corrected by role; one from a rule or from the
    // caller is kept at this step. Corner roles are tested first, then wall pieces, then centre
    // pieces, and a role that fits none keeps the category's mode.
    if (text_of(get(sp, "src")) == "cat") {
      if (in_keys(P::_CORNER_ROLES, inf.role))
        sp["mode"] = "corner";
      else if (in_keys(P::_WALL_ROLES, inf.role) || inf.tall || (inf.wall_hug && !inf.flat))
        sp["mode"] = "wall";
      else if (inf.role == "coffee_table" || inf.role == "table" || inf.role == "rug" || inf.role == "bed_bench")
        sp["mode"] = "center";
    }
    if (get(sp, "near").is_null() && get(sp, "opp").is_null()) {
      // Only the first row for the role counts. If its partner is not in the list the search ends,
      // and later rows for the same role are not tried.
      for (const auto& row : P::_PARTNER) {
        if (row.role != inf.role) continue;
        const Value* p = partner(row.partner, i);
        if (!p) break;
        const Value pk = get(*p, "key");
        // "opp" and "around" leave "near" null; the other relations set "near" and may add a flag
        // or a mode. "around" and "front" replace the mode whatever its source, unlike the
        // correction by role above.
        if (row.relation == "opp") {
          sp["opp"] = pk;
        } else if (row.relation == "around") {
          sp["mode"] = "around:#餐桌";
        } else {
          sp["near"] = pk;
          if (row.relation == "flank") sp["side"] = true;
          if (row.relation == "front") sp["mode"] = "center";
          if (row.relation == "flat") sp["flat"] = true;
        }
        break;
      }
    }
    if (inf.flat) sp["flat"] = true;
  }
}

Specs specs_for(std::string_view kind, std::string_view level_in, double area, const std::optional<std::string>& style,
                bool has_dining) {
  // An unknown level reads as "standard" everywhere.
  const std::string level = level_key(level_in);
  const Value& lv = level_record(level);

  std::vector<Pair> items;
  if (const auto* t = template_of(kind, level))
    items = *t;
  else if (const auto* lt = template_of("客厅", level))
    items = *lt;

  // A large living room with no dining place elsewhere gets a table, chairs and possibly a
  // sideboard of its own.
  if (kind == "客厅" && area >= _DINING_AREA && !has_dining) {
    // The table goes behind the last item whose rule has an "opp" anchor, and never before index
    // 1, so the leading sofa stays first. In the standard list the TV console and TV wall are at 1
    // and 2, so pos becomes 3 and the tea table moves back to 5.
    std::size_t pos = 1;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (const Value* f = mode_fix(items[i].first); f && !text_of(get(*f, "opp")).empty()) pos = std::max(pos, i + 1);
    // Keeps the insertion point valid when the list is shorter than the starting value of 1.
    pos = std::min(pos, items.size());
    items.insert(items.begin() + std::ptrdiff_t(pos), {dining_extra(level), "center"});
    items.insert(items.begin() + std::ptrdiff_t(pos + 1), {std::string(_DINING_CHAIR), "around:#餐桌"});
    if (area >= 34 && level != "simple") items.emplace_back("lib_gen_sideboard", "wall");
  }

  const std::string sk = resolve_style(level, style.value_or(""));
  const StyleRow& row = style_row(sk);
  std::vector<Pair> fixed;
  // The pairs are copied so that keys can be replaced without touching the template. The first
  // matching branch wins: the tea table and the vanity take their model from the style row even
  // for "song", and the swap table handles only what is left.
  for (auto [key, mode] : items) {
    if ((kind == "主卧" || kind == "次卧") && key == _BED_BIG && area < 11)
      key = _BED_SMALL;
    else if (key == "lib_gen_tea_table_sq")
      key = or_default(row.coffee, key);
    else if (key == "lib_gen_vanity_modern")
      key = or_default(row.vanity, key);
    else if (const auto swap = song_swap(key); sk == "song" && !swap.empty())
      key = swap;
    fixed.emplace_back(std::move(key), std::move(mode));
  }

  // Extra pieces of the style for this room kind. They are added after the swaps above, so their
  // keys are not put through the coffee, vanity or song replacements.
  const Value& extras = get(get(preset(sk), "extras"), kind);
  if (extras.is_array())
    for (const Value& e : extras) {
      // Entries that are not a list of at least a key and a mode are passed over, as are keys that
      // can't be picked from the catalogue.
      if (!e.is_array() || e.size() < 2) continue;
      const std::string key = text_of(e[0]), mode = text_of(e[1]);
      if (D::pickable(key)) fixed.emplace_back(key, mode);
    }

  // Has to follow the extras, so that their "on:" items are moved too, and to come before the
  // console key changes below, so that a target written as lib_gen_tv_console still matches.
  fixed = _hoist_decor(fixed);

  Specs specs;
  for (const auto& [key, mode] : fixed) specs.push_back(_spec(key, mode));

  // These keys change after _spec has run, so the new model keeps the placement rule of the one it
  // replaces: a cream console still has the opposite anchor and window limits of
  // lib_gen_tv_console. Kitchen kits keep their key and receive only a palette.
  for (PlacementSpec& sp : specs) {
    const std::string key = text_of(sp["key"]);
    if (is_counter_kit(key) || is_wallcab_kit(key))
      sp["_palette"] = std::string(row.palette);
    else if (in_keys(_SHOWER_KEYS, key))
      sp["key"] = std::string(row.shower);
    else if (in_keys(_SHOWER_HEAD_KEYS, key))
      sp["key"] = std::string(row.head);
    else if (key == "lib_gen_tv_wall" || key == "lib_gen_tv_wall_slim" || key == "lib_gen_tv_wall_art")
      sp["key"] = std::string(row.tv);
    else if (key == "lib_gen_tv_console")
      sp["key"] = std::string(row.console);
  }
  // A living room of at least 24 above the simple level gets a corner sofa and a straight one.
  if (kind == "客厅" && area >= 24 && level != "simple") {
    const std::string corner(or_default(style_row(style.value_or("")).corner, "lib_gen_sofa_corner"));
    for (PlacementSpec& sp : specs)
      if (text_of(sp["key"]) == "lib_sofa_03") sp = _spec(corner, "wall");
    // Must come after the loop, which would otherwise turn this new sofa into a corner sofa as
    // well. It goes to index 1, behind the leading piece.
    specs.insert(specs.begin() + std::ptrdiff_t(std::min<std::size_t>(1, specs.size())), _spec("lib_sofa_03", "wall"));
  }
  // Models the library does not hold give way to present ones of the same
  // use; a stand-in is left out when the list already asks for that use (a
  // second corner sofa would only crowd the density budget).
  {
    Specs kept;
    for (PlacementSpec& sp : specs) {
      const std::string was = text_of(sp["key"]);
      make_present(sp);
      const std::string now = text_of(sp["key"]);
      // A dining chair standing in for an armchair or stool would stand alone, away from any table.
      if (now != was && same_use(now, _DINING_CHAIR) && !text_of(sp["mode"]).starts_with("around:")) continue;
      if (now != was &&
          std::any_of(kept.begin(), kept.end(), [&](const Value& o) { return same_use(text_of(o["key"]), now); }))
        continue;
      kept.push_back(std::move(sp));
    }
    specs = std::move(kept);
  }

  // Needs the final keys: run before the swaps, it would take roles from replaced models and write
  // their keys as anchors.
  refine(specs);
  // Has to come before both limits, since they drop from the end and would otherwise cut by
  // template order.
  specs = prio_specs(specs);

  // A level record without a readable number gets a cap of 99.
  const auto mx = num::to_int(get(lv, "max_items")).value_or(99);
  // Items standing on others neither count towards the cap nor fall to it. With a cap of 3, the
  // list sofa, console, lamp "on:", table, plant keeps the first four: n is 2 at the table and 3
  // at the plant, which is dropped.
  if (std::int64_t(specs.size()) > mx) {
    Specs kept;
    std::int64_t n = 0;
    for (PlacementSpec& sp : specs) {
      const bool on = text_form(get(sp, "mode")).starts_with("on:");
      if (on || n < mx) kept.push_back(std::move(sp));
      if (!on) ++n;
    }
    specs = std::move(kept);
  }
  // Runs on what the cap left, so dropped items don't use up floor budget.
  return _density_trim(kind, area, specs);
}

}  // namespace orvu::autogen
