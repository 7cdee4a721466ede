#pragma once
// Wall faces seen from a room: which side of a wall the room lies on, the
// room-side face of a wall, how far the room outline runs straight along it,
// the width of a feature wall stretched over that run, and the small
// rotation and extent rules shared by the fit-out and the editor.

#include "autogen/limits.h"
#include "autogen/placement_services.h"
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

// Feature walls: the narrowest one and the shortest wall that carries one;
// the margin left at each end by full-width models; the share of the run
// covered by the part-width TV walls.
inline constexpr double _FEATURE_MIN_W = 1100.0;
inline constexpr double _FEATURE_EDGE = 5.0;
inline constexpr double _FEATURE_PART_RATIO = 2.0 / 3.0;
inline constexpr std::array<std::string_view, 3> _FEATURE_PART_KEYS = {
    "lib_gen_tvwall_curve", "lib_gen_tvwall_arch", "lib_gen_tvwall_frame"};


// Half extents along the plan axes: (w/2, d/2) for a multiple of 180 degrees, else swapped.
std::pair<double, double> _half(double w, double d, double rot);

// Where a room lies along a wall: the side of the wall's normal (+1 or -1)
// and the stretch [s0, s1] of the wall (along its reference line) that bounds
// the room. A wall that runs on past a T-junction bounds several rooms, each
// along its own stretch and maybe on its own side.
struct WallStretch {
  int side = 1;
  double s0 = 0.0, s1 = 0.0;
};
// The stretches of a straight wall along which the room's clear outline runs
// on one of its faces, in outline order; none for an arc wall.
std::vector<WallStretch> _room_stretches(const models::Wall& wall, const models::Room& room);
// The side of the wall the room lies on at s along it: the stretch holding s
// (60 mm slack), else a probe thick + 150 mm out on either side at s; none
// when the room lies on neither side there.
std::optional<int> _room_side_at(const models::Wall& wall, const models::Room& room, double s);
// +1 or -1: the side of the longest stretch of the wall bounding the room;
// without one (arc walls), the probes at the wall's middle; +1 for a wall
// under 1 mm or when neither probe is inside the room's interior.
int _room_side(const models::Wall& wall, const models::Room& room);

// Whole degrees that turn an item's back towards (dx, dy).
int _rot_for_back(double dx, double dy);

// The room-side face of a wall opposite its middle, or opposite the middle of
// the room's longest stretch of it when the wall's middle lies beside another room.
struct InnerFace {
  geom::Point a;  // face point
  geom::Point n;  // inward normal (into the room)
  geom::Point u;  // chord p1 -> p2 over the wall length
  double L = 0.0; // wall length
};
// None for a wall shorter than 1 mm.
std::optional<InnerFace> _inner_face(const models::Project& project, const models::Room& room,
                                     const models::Wall& wall);

// The non-empty pieces of a room key cut at ",": the uids of its walls.
std::vector<std::string_view> _wall_ids(std::string_view key);
// The walls the room key names, longer than 300 mm, in storey order.
std::vector<std::shared_ptr<models::Wall>> _walls_of(models::Project& project, const models::Room& room);

// Length of the run _face_run_span finds; none when it finds none.
std::optional<double> _face_run(const geom::Ring& poly, const geom::Point& ip, const geom::Point& n_in,
                                const geom::Point& u, double L);

// True when the key's catalogue model stretches to its wall ("fit" "stretch").
bool _is_stretch(std::string_view key);
// Width of a stretching feature-wall model over a run of `span` mm; none for
// a model that does not stretch.
std::optional<double> _feature_width(std::string_view key, double span);

// True for feature walls, TVs and TV consoles (and the models standing in for them).
bool _on_feature_wall_ok(std::string_view key);
// Depth of the strip kept free in front of the wall that will carry the feature panel.
double _feature_zone_depth();

// The TV hung on a TV-wall panel: centred on the panel along the face, as far
// in front of the face as the panel's niche (or its front) puts it, as wide as
// the panel's screen opening stretched with the panel. The panel's `w`, `h`
// and depth `fr_d` are its overrides (none: catalogue size); depth scales the
// panel's own depths. `tv_key` empty takes the style's TV. None without a
// panel or a face.
std::optional<Rect> _tv_on_feature(const Rect* fr, const std::optional<InnerFace>& ctx, std::string_view style,
                                   std::string_view tv_key = {}, std::optional<double> fr_d = std::nullopt);


// The first panel of width w sliding along the face that stays inside poly
// (when given) and clear of doors and others; positions in front of windows
// are tried last. `run` is the straight run in face coordinates (none: the face).
std::optional<Rect> _feature_try(const std::string& key, const geom::Ring* poly, const InnerFace& face, double d0,
                                 double rot, double w, const Rect* anc, const std::vector<Rect>& doors,
                                 const std::vector<Rect>& wins, const std::vector<Rect>& others,
                                 const std::optional<std::pair<double, double>>& run);

// Widths to try on a run: wmax, then stepping down (at most 0.72 of the
// last and 400 mm narrower) while at least 1100, three at most; a stretch
// model also gets two thirds of the run second unless a width is within 1 mm of it.
std::vector<double> _width_ladder(const std::string& key, double wmax, double run);

// The feature panel of a room: its footprint (`w` the width that fitted), the
// wall carrying it, the anchor's key ("" without one) and the wall's face.
struct FeaturePick {
  Rect rect;
  std::string wall;
  std::string anchor;
  InnerFace face;
};
// Chooses the wall and width of the feature panel `key` behind the room's
// anchor piece. With `clear_out`, a first width blocked only by movable
// pieces is taken anyway and the indices (into rects) of those it overlaps
// are appended there.
std::optional<FeaturePick> _feature_rect(models::Project& project, const models::Room& room, const geom::Ring& poly,
                                         const std::vector<Rect>& rects, const std::vector<Rect>& doors,
                                         const std::string& key, const std::vector<Rect>& wins = {},
                                         std::vector<std::size_t>* clear_out = nullptr);

}  // namespace orvu::autogen
