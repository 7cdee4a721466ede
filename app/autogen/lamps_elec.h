#pragma once
// The fit-out's lamp and electrical tables: lamp roles and how they map to
// lamp categories, each room kind's lamp rows by level, its switch and socket
// rows with the items they go next to, mounting heights and ceiling-hung models.

#include "autogen/placement_services.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::autogen {

inline constexpr std::array<std::string_view, 8> _ROLE_TAGS = {"main", "pend", "down", "wall2",
                                                              "spot", "mirror", "table", "floor"};
// Role -> the lamp categories a lamp is chosen from when the role comes alone; none for "down".
const std::vector<std::string_view>& role_def_cat(std::string_view role);
// Lamp category -> the role such a lamp plays; "" for a category not listed.
std::string_view lamp_tag_by_cat(std::string_view cat);

// (role, lamp key) or ("down", number of down-lights).
struct LampRow {
  std::string role, lamp;
  int count = 0;
  friend bool operator==(const LampRow&, const LampRow&) = default;
};
// The lamp rows of a room kind at a level; in the "song" style main and
// pendant rows take _SONG_LAMP. None for a kind without rows; an unknown
// level reads as "standard".
std::vector<LampRow> lamp_rows(std::string_view kind, std::string_view level, std::string_view style = {});
inline constexpr std::string_view _SONG_LAMP = "lib_gen_song_paper_lamp";
// main and pendant lamps become the song style's paper lamp.
std::vector<LampRow> song_lights(const std::vector<LampRow>& roles);
inline constexpr std::array<std::string_view, 3> _CEIL_AC_KEYS = {"lib_gen_ac_cassette", "lib_gen_ac_duct",
                                                                 "lib_gen_prj_mount_ceil"};
// Elevation of a ceiling-hung model: the ceiling height less its height, never below 0.
double ceil_hung_z(double ceil_h, double model_h);

inline constexpr double ELEC_SW_H = 1300.0;
inline constexpr double ELEC_SOCK_H = 350.0;
inline constexpr double ELEC_AC_H = 1900.0;
inline constexpr double ELEC_HOOD_H = 2200.0;
inline constexpr double ELEC_FRIDGE_H = 1300.0;
inline constexpr double ELEC_WASH_H = 1300.0;
inline constexpr double ELEC_TABLE_H = 1150.0;
inline constexpr double ELEC_MIRROR_H = 1300.0;
inline constexpr double ELEC_DESK_H = 1050.0;
inline constexpr double ELEC_BED_H = 700.0;
inline constexpr double ELEC_GAP = 16.0;
inline constexpr double ELEC_STEP = 210.0;
inline constexpr double ELEC_W = 86.0;

struct SocketRow {
  std::string_view form, model, anchor;
  double height;
  std::string_view side{};
};
struct ElecRows {
  int switches = 0;  // 0: the kind gets no switch and no sockets
  std::vector<SocketRow> sockets;
};
// The switch count and socket rows of a room kind.
const ElecRows& elec_rows(std::string_view kind);
// The switch plate model for a switch row of n gangs.
std::string_view switch_model(int n);
// Anchor name -> patterns ("cat:<category>", else a key or key prefix), tried in order.
const std::vector<std::string_view>& elec_anchor_patterns(std::string_view name);
// The placed item an anchor name finds; null when none.
const Rect* elec_anchor(const std::vector<Rect>& placed, std::string_view name);
// The socket points of a row next to its anchor, 16 mm behind its back: a
// pair left then right (seen from the front), "right": beside it then behind it.
std::vector<geom::Point> socket_points(const SocketRow& row, const Rect& anchor);

}  // namespace orvu::autogen
