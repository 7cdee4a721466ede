#pragma once
// What the editor's smart placement shares with the fit-out: the key lists
// and clearances of the rule base, footprints with their extent and overlap
// tests, room edges, door zones, the spot in front of an anchor item, the
// top height of a catalogue model, the small-table test and the straight
// run of a room outline along a wall face.

#include "autogen/groups.h"
#include "autogen/limits.h"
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
struct Wall;
}  // namespace orvu::models

namespace orvu::autogen {

// Door clearance zones: the deepest zone and the widening beyond each end.
inline constexpr double DOOR_DEPTH = 1200.0;
inline constexpr double DOOR_SIDE = 250.0;

// ---- footprints
// Unit vector from an item's centre to its back; none for a turn that is no multiple of 90.
std::optional<geom::Point> _back_dir(long long rot);

// Room edge: start, unit direction, unit normal into the room, length (>= 1 mm).
struct Edge {
  geom::Point a, u, n;
  double len = 0.0;
};
// The polygon's edges in order, those under 1 mm left out.
std::vector<Edge> _edges(const geom::Ring& poly);

// Footprint of an item, a clearance zone or a route band: an axis-aligned box
// (half extents along the plan axes) around a centre. At rot 0 the item's back
// points to -y; `face` absent reads as (0, 1).
struct Rect {
  std::string key;
  double cx = 0.0, cy = 0.0, hx = 0.0, hy = 0.0;
  double rot = 0.0;
  std::optional<geom::Point> face{};
  std::string grp{};                    // label shared by the items of one placed set
  std::optional<double> w{}, h{};       // size when it is not the catalogue's
  std::optional<double> z{};            // underside above the floor; absent stands on it
  std::string fit{};                    // fitting rule when it is not the catalogue's
  std::shared_ptr<const Rect> host{};   // what this item stands on or hangs from
  bool flat = false;                    // takes no floor space of its own
  std::string tag{};                    // door zones: the kind of the room beyond
  std::shared_ptr<const Rect> core{};   // door zones: the box in front of the door itself
  std::optional<double> d{};            // depth when it is not the catalogue's (a round table shrunk whole)
};

double _ext(const Rect& r, const geom::Point& dir);
bool _overlap(const Rect& a, const Rect& b, double gap = 0.0);
std::array<geom::Point, 9> _samples(const Rect& r);
bool _inside(const geom::Ring& poly, const std::optional<geom::Ring>& inset, const Rect& r);
// True when an item at (cx, cy) looking along n faces the centre of dz.
bool _faces_pt(double cx, double cy, const geom::Point& n, const Rect& dz, double cos_min = 0.82,
               double far = 6000.0);

// ---- room edges and sides
// The polygon inset by d; none when no sound inset exists.
std::optional<geom::Ring> _inset(const geom::Ring& poly, double d);
// True when a zone of the list lies along edge e (within slack across it, 100 mm past its ends).
bool _edge_zone_hits(const Edge& e, const std::vector<Rect>& zones, double slack = 250.0);
bool _is_door_kind(std::string_view kind);
bool _is_win_kind(std::string_view kind);

// ---- clearance zones
// Door zones: the room kind beyond the door as `tag`, the unwidened zone as `core`.
std::vector<Rect> door_zones(models::Project& project, const models::Room& room);
// 300 mm deep strips in front of the room's windows.
std::vector<Rect> win_zones(models::Project& project, const models::Room& room);
struct SillBand {
  Rect zone;
  double bottom = 0.0, top = 0.0;
};
// Window zones with the window's height range; windows lower than 60 mm have none.
std::vector<SillBand> win_bands(models::Project& project, const models::Room& room);
// The kind of the room behind wall w at distance s along it; "" when none.
std::string _other_room_kind(models::Project& project, const models::Room& room, const models::Wall& w, double s);
// "左", "右", "上" or "下" for an edge whose inward normal is n.
std::string _edge_side_name(const geom::Point& n);

// ---- passage and door blocking
inline constexpr double TUCK_MAX = 90.0;     // closer than this, two items stand together
inline constexpr double TUCK_WALL = 120.0;   // up to this, an item stands at the wall
inline constexpr double DOOR_GRAZE = 100.0;  // how far a footprint may reach into a door core
const Rect& _door_core(const Rect& zone);
// True when r overlaps a placed item or leaves a slot of 90 to 600 mm beside one.
bool _pass_blocked(const Rect& r, const std::vector<Rect>& placed);
// True when r leaves a strip of 120 to 600 mm to its nearest wall.
bool _wall_gap_blocked(const Rect& r, const std::vector<Edge>& edges);
bool _door_blocked(const Rect& r, const std::vector<Rect>& placed, const std::vector<Rect>& doors);
// A footprint of key in front of anchor a, or none.
std::optional<Rect> _front_rect(const Rect& a, const std::string& key, double w, double d, const geom::Ring& poly,
                                const std::optional<geom::Ring>& inset, const std::vector<Rect>& placed,
                                const std::vector<Rect>& doors, double gap = 450.0, double tuck = 0.0);

// ---- catalogue heights and the small-table test
// Top height of the key's catalogue model standing on the floor (the mesh
// fitted uniformly into the catalogue box); measured meshes are remembered per
// (key, model file, file time) until the model registry changes.
double _anchor_top_z(const std::string& key);
bool is_table_small(const std::string& key);

// ---- wall faces
// Extent (t0, t1) along u from ip of the longest outline edge parallel to the
// face, its middle within 5 mm of the face line, covering ip (1 mm slack),
// held to the wall's -L/2..L/2; none when none is longer than 1 mm.
std::optional<std::pair<double, double>> _face_run_span(const geom::Ring& poly, const geom::Point& ip,
                                                        const geom::Point& n_in, const geom::Point& u, double L);

}  // namespace orvu::autogen
