/*
 * Answers lamp and socket questions from built-in tables: what a room kind gets, and where a
 * socket sits. For lamps, a kind and a level select one row list, which the song style edits as a
 * copy. For sockets, a row names an anchor, the name gives patterns, the patterns find a placed
 * item, and that item's footprint and face give the points. The tables keyed by room kind, role or
 * anchor are built on first use and shared afterwards. A lookup without a match gives an empty
 * result or null, not an error.
 */
#include "autogen/lamps_elec.h"

#include "autogen/anchors.h"
#include "autogen/rule_base.h"
#include "data/furniture.h"

#include <algorithm>

namespace orvu::autogen {

namespace D = orvu::data;

namespace {

using Rows = std::vector<LampRow>;
LampRow L(const char* role, const char* lamp) { return {role, lamp, 0}; }
// The lamp key stays empty and the number goes into count, the reverse of L, so a row's role tells
// which of the two fields carries meaning.
LampRow down(int n) { return {"down", "", n}; }

// Three row lists per room kind, in the order lamp_rows indexes them: 0 simple, 1 standard, 2 the
// remaining level. A kind given fewer than three lists would still compile and have empty lists at
// the end.
const std::vector<std::pair<std::string_view, std::array<Rows, 3>>>& lights() {
  static const std::vector<std::pair<std::string_view, std::array<Rows, 3>>> table = {
      {"客厅",
       {{{L("main", "lamp_ceil_round")},
         {L("main", "lamp_ceil_round_xl"), down(4), L("floor", "lamp_floor_1")},
         {L("pend", "lib_chandelier_03"), down(6), L("spot", "lamp_spot_track"), L("floor", "lib_ai_floorlamp")}}}},
      {"餐厅",
       {{{L("pend", "lamp_pend_1")},
         {L("pend", "lamp_pend_3"), down(4)},
         {L("pend", "lib_chandelier_01"), down(4), L("table", "lamp_table_ceramic")}}}},
      {"主卧",
       {{{L("main", "lamp_ceil_round")},
         {L("main", "lamp_ceil_round"), L("wall2", "lamp_wall_arm"), L("table", "lamp_table_fab")},
         {L("main", "lib_modern_ceiling_lamp_01"), L("wall2", "lamp_wall_arm"), L("table", "lamp_table_ceramic"),
          L("floor", "lib_ai_floorlamp"), down(4)}}}},
      {"次卧",
       {{{L("main", "lamp_ceil_round")},
         {L("main", "lamp_ceil_round"), L("table", "lamp_table_fab")},
         {L("main", "lamp_ceil_round_xl"), L("wall2", "lamp_wall_arm"), L("table", "lamp_table_fab"), down(4)}}}},
      {"儿童房",
       {{{L("main", "lamp_ceil_round")},
         {L("main", "lamp_ceil_round"), L("table", "lamp_table_fab")},
         {L("main", "lamp_ceil_flower"), L("table", "lamp_table_arm"), down(4)}}}},
      {"书房",
       {{{L("main", "lamp_ceil_panel")},
         {L("main", "lamp_ceil_panel"), L("table", "lamp_table_arm")},
         {L("main", "lamp_ceil_panel"), L("table", "lamp_table_metal"), L("floor", "lamp_floor_read"), down(4)}}}},
      {"厨房",
       {{{L("main", "lamp_ceil_panel")}, {L("main", "lamp_ceil_panel"), down(2)}, {L("main", "lamp_ceil_panel"), down(4)}}}},
      {"卫生间",
       {{{L("main", "lamp_ceil_panel")},
         {L("main", "lamp_ceil_panel"), L("mirror", "lamp_wall_mirror")},
         {L("main", "lamp_ceil_panel"), L("mirror", "lamp_wall_mirror"), down(2)}}}},
      {"玄关", {{{down(1)}, {down(2)}, {down(2), L("pend", "lamp_pend_bulb")}}}},
      {"阳台",
       {{{L("main", "lamp_ceil_panel")}, {L("main", "lamp_ceil_panel"), down(1)}, {L("main", "lamp_ceil_round")}}}},
      {"过道", {{{down(1)}, {down(2)}, {down(3)}}}},
      {"储物间", {{{L("main", "lamp_ceil_panel")}, {L("main", "lamp_ceil_panel")}, {L("main", "lamp_ceil_panel")}}}},
      {"衣帽间",
       {{{L("main", "lamp_ceil_panel")}, {L("main", "lamp_ceil_panel"), down(2)}, {L("main", "lamp_ceil_panel"), down(4)}}}},
  };
  return table;
}

const std::vector<std::pair<std::string_view, ElecRows>>& elec() {
  // Shared by the three bedroom kinds, which differ in the switch count alone: 2 for 主卧, 1 for 次卧
  // and 儿童房. The fifth value of a row is its side; rows with four values leave it empty.
  const auto bedroom = [](int n) {
    return ElecRows{n,
                    {{"sock2", "lib_gen_socket_5", "#床", ELEC_BED_H},
                     {"sock", "lib_gen_socket_16a", "#空调", ELEC_AC_H, "right"},
                     {"sock", "lib_gen_socket_usb", "#书桌", ELEC_DESK_H}}};
  };
  static const std::vector<std::pair<std::string_view, ElecRows>> table = {
      {"客厅",
       {2,
        {{"sock", "lib_gen_socket_tv", "#电视", ELEC_SOCK_H},
         {"sock", "lib_gen_socket_net", "#电视", ELEC_SOCK_H},
         {"sock2", "lib_gen_socket_5", "#沙发", ELEC_SOCK_H},
         {"sock", "lib_gen_socket_16a", "#空调", ELEC_AC_H, "right"}}}},
      {"餐厅", {2, {{"sock", "lib_gen_socket_5", "#餐边柜", ELEC_DESK_H}}}},
      {"主卧", bedroom(2)},
      {"次卧", bedroom(1)},
      {"儿童房", bedroom(1)},
      {"书房",
       {1,
        {{"sock", "lib_gen_socket_5", "#书桌", ELEC_DESK_H},
         {"sock", "lib_gen_socket_16a", "#空调", ELEC_AC_H, "right"},
         {"sock", "lib_gen_socket_net", "#书桌", ELEC_SOCK_H}}}},
      {"厨房",
       {1,
        {{"sock", "lib_gen_socket_5", "#台面", ELEC_TABLE_H},
         {"sock", "lib_gen_socket_16a", "#冰箱", ELEC_FRIDGE_H},
         {"sock", "lib_gen_socket_16a", "#灶台", ELEC_HOOD_H}}}},
      {"卫生间", {2, {{"sock", "lib_gen_socket_usb", "#镜柜", ELEC_MIRROR_H}}}},
      {"玄关", {2, {{"sock", "lib_gen_socket_5", "#鞋柜", ELEC_SOCK_H}}}},
      {"阳台", {1, {{"sock", "lib_gen_socket_5", "#洗衣机", ELEC_WASH_H}}}},
      {"储物间", {1, {{"sock", "lib_gen_socket_5", "#洗衣机", ELEC_WASH_H}}}},
      {"衣帽间", {2, {{"sock", "lib_gen_socket_5", "#衣柜", ELEC_DESK_H}}}},
  };
  return table;
}

}  // namespace

// The order of categories is the order of preference: "spot" names 筒射灯 before 吸顶灯. The returned
// reference points into a static table, or to a static empty list, so it stays valid after the
// call.
const std::vector<std::string_view>& role_def_cat(std::string_view role) {
  static const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> table = {
      {"main", {"吸顶灯"}}, {"pend", {"吊灯", "吊扇灯"}}, {"wall2", {"壁灯"}},        {"table", {"台灯"}},
      {"floor", {"落地灯"}}, {"spot", {"筒射灯", "吸顶灯"}}, {"mirror", {"壁灯"}},
  };
  static const std::vector<std::string_view> none;
  for (const auto& [r, cats] : table)
    if (r == role) return cats;
  return none;
}

// Not the inverse of role_def_cat. 壁灯 gives "wall2" although "mirror" uses it too, and 筒射灯 gives
// "down" although "spot" lists it first, so a role turned into a category and back may change.
std::string_view lamp_tag_by_cat(std::string_view cat) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> T = {{{"吸顶灯", "main"},
                                                                                      {"吊灯", "pend"},
                                                                                      {"吊扇灯", "pend"},
                                                                                      {"筒射灯", "down"},
                                                                                      {"灯带", "down"},
                                                                                      {"壁灯", "wall2"},
                                                                                      {"台灯", "table"},
                                                                                      {"落地灯", "floor"}}};
  for (const auto& [c, r] : T)
    if (c == cat) return r;
  return {};
}

std::vector<LampRow> lamp_rows(std::string_view kind, std::string_view level_in, std::string_view style) {
  const std::string level = level_key(level_in);
  // Whatever level_key returns other than "simple" and "standard" lands on the third list, so the
  // index stays within 0..2.
  const int i = level == "simple" ? 0 : level == "standard" ? 1 : 2;
  for (const auto& [k, levels] : lights())
    if (k == kind) {
      const Rows& rows = levels[std::size_t(i)];
      // For 客厅 at standard, "song" swaps lamp_ceil_round_xl for the paper lamp and leaves the four
      // down-lights and lamp_floor_1 as they are.
      return style == "song" ? song_lights(rows) : rows;
    }
  return {};
}

// Works on a copy because lamp_rows passes in rows of the shared static table. Roles, counts and
// order are kept.
std::vector<LampRow> song_lights(const std::vector<LampRow>& roles) {
  std::vector<LampRow> out = roles;
  for (LampRow& r : out)
    if (r.role == "main" || r.role == "pend") r.lamp = std::string(_SONG_LAMP);
  return out;
}

// A 300 mm model under a 2800 mm ceiling hangs at 2500; one taller than the room is put at 0
// instead of below the floor.
double ceil_hung_z(double ceil_h, double model_h) { return std::max(0.0, ceil_h - model_h); }

// A kind without an entry gets a static empty ElecRows, whose switch count is 0.
const ElecRows& elec_rows(std::string_view kind) {
  static const ElecRows none;
  for (const auto& [k, rows] : elec())
    if (k == kind) return rows;
  return none;
}

// Counts below 1 take the one-gang plate and counts above 3 the three-gang one, so any n gives a
// model.
std::string_view switch_model(int n) {
  return n <= 1 ? "lib_gen_switch_1" : n == 2 ? "lib_gen_switch_2" : "lib_gen_switch_3";
}

// Patterns run from preferred to fallback. "#台面" ends with the two stove keys that "#灶台" uses, so
// one stove can anchor both kitchen rows when the first pattern finds nothing.
const std::vector<std::string_view>& elec_anchor_patterns(std::string_view name) {
  static const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> table = {
      {"#电视", {"lib_television", "lib_gen_tv_modern", "cat:电视墙"}},
      {"#沙发", {"cat:沙发"}},
      {"#床", {"cat:床"}},
      {"#台面", {"lib_vzcfqj3c7q", "lib_gen_zh_stove", "lib_gen_gas_hob"}},
      {"#灶台", {"lib_gen_zh_stove", "lib_gen_gas_hob"}},
      {"#冰箱", {"lib_8sjrm8fnhh", "lib_vintage_microwave"}},
      {"#镜柜", {"lib_gen_mirror_cabinet", "lib_w5zdgnsuiq"}},
      {"#鞋柜", {"lib_gen_shoe_cabinet", "lib_vintage_wooden_drawer_01"}},
      {"#衣柜", {"lib_gen_wardrobe", "lib_gothiccabinet_01"}},
      {"#书桌", {"lib_gen_desk", "lib_metal_office_desk", "lib_gen_study_desk"}},
      {"#餐边柜", {"lib_gen_sideboard", "lib_classicconsole_01"}},
      {"#空调", {"lib_gen_ac_wall", "lib_gen_ac_floor"}},
      {"#洗衣机", {"lib_ufxsknsl8w", "lib_c7hzyph3d6"}},
  };
  static const std::vector<std::string_view> none;
  for (const auto& [n, p] : table)
    if (n == name) return p;
  return none;
}

const Rect* elec_anchor(const std::vector<Rect>& placed, std::string_view name) {
  // Patterns form the outer loop, so an item matching an earlier pattern wins over one placed
  // earlier that matches a later pattern.
  for (const std::string_view p : elec_anchor_patterns(name)) {
    if (p.starts_with("cat:")) {
      const std::string_view cat = p.substr(4);
      // The result points into placed, so it is good for as long as that vector is neither changed
      // nor destroyed.
      for (const Rect& r : placed)
        if (text_of(get(*D::furniture(r.key), "cat")) == cat) return &r;
    } else if (const Rect* r = _find_rect(placed, p)) {
      return r;
    }
  }
  return nullptr;
}

// Works in the anchor's own frame, so one rule serves items turned any way. An anchor without a
// face is taken to face +y.
std::vector<geom::Point> socket_points(const SocketRow& row, const Rect& anchor) {
  const geom::Point f = anchor.face.value_or(geom::Point{0.0, 1.0});
  // t is f turned a quarter: for f = (0, 1) it is (1, 0). The order of a pair and the meaning of
  // "right" both depend on this sign.
  const geom::Point t{f.y, -f.x};
  const double a = _ext(anchor, f), b = _ext(anchor, t);
  // The point behind the middle of the back. Facing +y with extents a = 300 and b = 900, it lies
  // at cy - 316.
  const geom::Point base{anchor.cx - f.x * (a + ELEC_GAP), anchor.cy - f.y * (a + ELEC_GAP)};
  // With the same numbers the pair stands at cx - 1060 and cx + 1060, 160 mm beyond either side.
  if (row.form == "sock2") return {base - t * (b + 160.0), base + t * (b + 160.0)};
  // The place beside the item comes first, here cx + 1100, and the one behind it second, so a
  // caller going in order tries the side first.
  if (row.side == "right") return {base + t * (b + 200.0), base};
  return {base};
}

}  // namespace orvu::autogen
