#pragma once
// A room's lamps: cleaning role lists that come from outside, the default
// lamp of a category, the song style's lamps, the bedside geometry and the
// layout that turns a role list into lamp records of the plan.

#include "autogen/lamps_elec.h"
#include "autogen/placement_services.h"
#include "autogen/routes.h"
#include "base/value.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvu::autogen {

// The first lamp of the built-in lamp table whose category is cats[0], else
// cats[1], ...; "" when none is.
std::string _lamp_of_cat(const std::vector<std::string_view>& cats);
// Most roles a picked list keeps.
inline constexpr std::size_t _LAMP_ROLES_MAX = 32;
// Roles from picks (the first _LAMP_ROLES_MAX that clean up): tags, bare lamp keys, [tag, arg] pairs and {role|tag, key|lamp}
// maps; unknown tags dropped, down-light counts 1..8 (2 by default), unknown
// lamps replaced by the role's default lamp.
std::vector<LampRow> _norm_lamp_roles(const Value& roles);

// ---- bedside geometry
// The first footprint whose catalogue category is cat; null when none.
const Rect* _find_cat_rect(const std::vector<Rect>& rects, std::string_view cat);
// True when a window zone's centre lies closer than tol to the edge segment.
bool _edge_windowed(const Edge& e, const std::vector<Rect>& wins, double tol = 900.0);
// The edge behind the bed's head (inward normal within about 45 degrees of
// the bed's face), the nearest to the bed's centre; null when none.
const Edge* _bed_head_edge(const std::vector<Edge>& edges, const Rect& bed);
// Two lamp points on either side of the bed along e, for a lamp lamp_w wide
// and lamp_d deep: its back on the wall, its body clear of the side walls (at
// least 80 mm from e's ends), the one toward e's start first; none when no
// offset gives both.
std::optional<std::vector<geom::Point>> _bed_lamp_ps(const Edge& e, const Rect& bed, const geom::Ring& poly,
                                                     const std::vector<Rect>& wins, double lamp_w = 90.0,
                                                     double lamp_d = 240.0);

// ---- layout
// The ceiling lamp's point: the outline's centroid when it lies inside, else
// the inside point nearest to it.
geom::Point _room_middle(const geom::Ring& poly, const std::vector<Edge>& edges);
// Top height of the first placed footprint of host (its catalogue height); none when none is placed.
std::optional<double> _lamp_top(std::string_view host, const std::vector<Rect>& rects);
// Lamp records {key, cx, cy, rot, mount, z, on} of the roles, in the order
// they were accepted; lamps keep 180 mm clear of each other.
std::vector<Value> layout_lamps(const geom::Ring& poly, const std::vector<LampRow>& roles,
                                const std::vector<Rect>& rects = {}, const std::vector<Rect>& doors = {},
                                const std::vector<Rect>& wins = {}, const Routes& routes = {});

}  // namespace orvu::autogen
