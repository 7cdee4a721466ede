#pragma once
// Wall faces seen from a room: which side of a wall the room lies on, the
// room-side face of a wall, how far the room outline runs straight along it,
// the width of a feature wall stretched over that run, and the small
// rotation and extent rules shared by the fit-out and the editor.

#include "autogen/limits.h"
#include "geom/vec.h"

#include <array>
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

// +1 or -1: the side of the wall's normal on which the room lies, probed from
// the wall's middle (thick + 150 mm out); +1 for a wall under 1 mm or when
// neither probe is inside the room's interior.
int _room_side(const models::Wall& wall, const models::Room& room);

// Whole degrees that turn an item's back towards (dx, dy).
int _rot_for_back(double dx, double dy);

// The room-side face of a wall opposite its middle.
struct InnerFace {
  geom::Point a;  // face point
  geom::Point n;  // inward normal (into the room)
  geom::Point u;  // chord p1 -> p2 over the wall length
  double L = 0.0; // wall length
};
// None for a wall shorter than 1 mm.
std::optional<InnerFace> _inner_face(const models::Project& project, const models::Room& room,
                                     const models::Wall& wall);

// Length of the straight stretch of `poly` lying along the face through ip
// (direction u, inward normal n_in) that reaches ip, held to -L/2..L/2; none
// when there is none or it is not longer than 1 mm.
std::optional<double> _face_run(const geom::Ring& poly, const geom::Point& ip, const geom::Point& n_in,
                                const geom::Point& u, double L);

// Width of a stretching feature-wall model over a run of `span` mm; none for
// a model that does not stretch.
std::optional<double> _feature_width(std::string_view key, double span);

}  // namespace orvu::autogen
