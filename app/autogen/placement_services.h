#pragma once
// What the editor's smart placement shares with the fit-out: the key lists
// and clearances of the rule base, footprints with their extent and overlap
// tests, room edges, door zones, the spot in front of an anchor item, the
// top height of a catalogue model, the small-table test and the straight
// run of a room outline along a wall face.

#include "geom/vec.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::models {
class Project;
struct Room;
}  // namespace orvu::models

namespace orvu::autogen {

// ---- rule base
inline constexpr std::array<std::string_view, 8> _TVWALL_KEYS = {
    "lib_gen_tvwall_stone",   "lib_gen_tvwall_slat", "lib_gen_tvwall_marble",  "lib_gen_tvwall_curve",
    "lib_gen_tvwall_storage", "lib_gen_tvwall_arch", "lib_gen_tvwall_vitrine", "lib_gen_tvwall_frame"};
// The TV hung on a TV wall, by fit-out style.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> _TVWALL_TV = {{
    {"luxury", "lib_gen_tv_wall_slim"},
    {"industrial", "lib_gen_tv_wall_slim"},
    {"cream", "lib_gen_tv_wall_slim"},
    {"wabi", "lib_gen_tv_wall_slim"},
    {"song", "lib_gen_tv_wall_slim"},
}};
inline constexpr std::string_view _TVWALL_TV_DEFAULT = "lib_gen_tv_wall";
inline constexpr double _FEATURE_GAP = 45.0;
inline constexpr std::array<std::string_view, 6> _VANITY_KEYS = {
    "lib_gen_vanity_modern",     "lib_gen_vanity_oak",   "lib_gen_vanity_marble",
    "lib_gen_vanity_industrial", "lib_gen_vanity_cream", "lib_gen_vanity_suspended"};
inline constexpr std::array<std::string_view, 6> _SHOWER_KEYS = {
    "lib_gen_shower_corner",     "lib_gen_shower_diamond", "lib_gen_shower_quadrant",
    "lib_gen_shower_frameless",  "lib_gen_shower_black",   "lib_gen_shower_walkin"};
inline constexpr std::array<std::string_view, 6> _SHOWER_HEAD_KEYS = {
    "lib_gen_shower_head_round",  "lib_gen_shower_head_square", "lib_gen_shower_head_bar",
    "lib_gen_shower_head_thermo", "lib_gen_shower_head_black",  "lib_gen_shower_head_concealed"};
inline constexpr double _SHOWER_GAP = 30.0;
inline constexpr double MARGIN = 25.0;
inline constexpr double DOOR_SIDE = 250.0;
inline constexpr double DOOR_DEPTH = 1200.0;
inline constexpr double DOOR_GRAZE = 100.0;

template <std::size_t N>
bool in_keys(const std::array<std::string_view, N>& keys, std::string_view key) {
  for (const auto k : keys)
    if (k == key) return true;
  return false;
}

// ---- footprints
// Unit vector from an item's centre to its back; none for a turn that is no multiple of 90.
std::optional<geom::Point> _back_dir(long long rot);

struct Edge {
  geom::Point a, u, n;  // start, unit direction, unit normal into the polygon
  double len = 0.0;
};
// The polygon's edges in order, those under 1 mm left out.
std::vector<Edge> _edges(const geom::Ring& poly);

struct Rect {
  std::string key;
  double cx = 0.0, cy = 0.0, hx = 0.0, hy = 0.0;  // centre, half extents along the plan axes
  double rot = 0.0;
  std::optional<geom::Point> face{};  // towards the item's front
  bool flat = false;                  // lies on the floor (a rug)
  std::string tag{};                  // door zones: the kind of the room beyond
  std::shared_ptr<const Rect> core{};  // door zones: the box in front of the door itself
};

double _ext(const Rect& r, const geom::Point& dir);
bool _overlap(const Rect& a, const Rect& b, double gap);
std::array<geom::Point, 9> _samples(const Rect& r);
bool _inside(const geom::Ring& poly, const std::optional<geom::Ring>& inset, const Rect& r);
// The polygon inset by d; none when no sound inset exists.
std::optional<geom::Ring> _inset(const geom::Ring& poly, double d);
bool _is_door_kind(std::string_view kind);
std::vector<Rect> door_zones(models::Project& project, const models::Room& room);
const Rect& _door_core(const Rect& zone);
// Only flat footprints are placed here, and those never block a passage.
bool _pass_blocked(const Rect& r, const std::vector<Rect>& placed);
bool _door_blocked(const Rect& r, const std::vector<Rect>& placed, const std::vector<Rect>& doors);
// A footprint of key in front of anchor a, or none.
std::optional<Rect> _front_rect(const Rect& a, const std::string& key, double w, double d, const geom::Ring& poly,
                                const std::optional<geom::Ring>& inset, const std::vector<Rect>& placed,
                                const std::vector<Rect>& doors, double gap = 450.0, double tuck = 0.0);

// ---- catalogue heights and the small-table test
// Top height of the key's catalogue model standing on the floor; measured
// meshes are remembered per (key, model file).
double _anchor_top_z(const std::string& key);
bool is_table_small(const std::string& key);

// ---- wall faces
// Extent (t0, t1) along u from ip of the longest outline edge lying on the
// face line and reaching its middle; none when no edge does.
std::optional<std::pair<double, double>> _face_run_span(const geom::Ring& poly, const geom::Point& ip,
                                                        const geom::Point& n_in, const geom::Point& u, double L);

}  // namespace orvu::autogen
