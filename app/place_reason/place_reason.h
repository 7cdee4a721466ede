#pragma once
// How the fit-out reasons about a catalogue item: its size, mounting height
// and height band, a role from its name and category, the flags that follow,
// the tables tying roles to placement habits, and the plan and height tests
// that judge a room layout.

#include "autogen/placement_services.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::place_reason {

struct Info {
  std::string key, name, cat, role;
  double w = 600.0, d = 600.0, h = 600.0, z = 0.0;
  std::pair<double, double> band{0.0, 600.0};
  bool flat = false, hang = false, tall = false, wall_hug = false, tiny = false, seat = false;

  // Throws std::invalid_argument for a catalogue size that is no number.
  explicit Info(const std::string& key);
  Info() = default;
  // "<Info key role 600x600x600 z=0>"
  std::string text() const;
};
using InfoP = std::shared_ptr<const Info>;

struct RoleWords {
  std::string_view role;
  std::vector<std::string_view> words;
};
const std::vector<RoleWords>& _ROLE_WORDS();
// Category word -> role; none for a category not listed.
std::optional<std::string_view> _cat_role(std::string_view cat);
inline constexpr std::array<std::string_view, 6> _BY_CAT_FIRST = {"造型", "电视墙", "灯具", "开关插座", "地毯", "窗帘"};
struct Partner {
  std::string_view role, partner, relation;
};
inline constexpr std::array<Partner, 9> _PARTNER = {{
    {"nightstand", "bed", "flank"},
    {"bed_bench", "bed", "front"},
    {"coffee_table", "sofa", "front"},
    {"side_table", "sofa", "flank"},
    {"tv", "sofa", "opp"},
    {"tv_console", "sofa", "opp"},
    {"armchair", "sofa", "near"},
    {"rug", "sofa", "flat"},
    {"chair", "dining_table", "around"},
}};
inline constexpr std::array<std::string_view, 6> _CORNER_ROLES = {"armchair", "fan", "deco", "plant", "misc", "ac"};
inline constexpr std::array<std::string_view, 20> _WALL_ROLES = {
    "wardrobe", "storage", "bookshelf", "wine",  "shoe",   "wall_cab",  "tv_console", "desk", "vanity",  "kitchen",
    "bath",     "sink",    "cooktop",   "hood",  "fridge", "washer",    "appliance",  "art",  "curtain", "elec"};
inline constexpr std::array<std::string_view, 5> _TALL_ROLES = {"wardrobe", "storage", "bookshelf", "wine", "fridge"};
inline constexpr std::array<std::string_view, 4> _SEAT_ROLES = {"sofa", "bed", "armchair", "bed_bench"};

std::string _role_of(std::string_view name, std::string_view cat, double h);

// The cached record of key, built on first request; the same object every later time.
InfoP info(const std::string& key);
// Drops key's record, or every record when no key is given.
void forget(const std::optional<std::string>& key = std::nullopt);

using autogen::_overlap;
double _dist(const autogen::Rect& a, const autogen::Rect& b);
double _circ(const autogen::Rect& r);
// Centre distance less both half diagonals: negative when the two crowd each other.
double _gap(const autogen::Rect& a, const autogen::Rect& b);
bool _intimate(std::string_view ra, std::string_view rb);
bool band_hits(const std::pair<double, double>& band, double z0, double z1, double eps = 1.0);
struct WinBand {
  autogen::Rect zone;
  double bottom = 0.0, top = 0.0;
};
bool window_conflict(const Info& inf, const autogen::Rect& rect, const std::vector<WinBand>& wbands);

}  // namespace orvu::place_reason
