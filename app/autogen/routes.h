#pragma once
// Walk routes of a room: L-shaped paths between its doors and from each door
// to the room's middle, thickened into bands; a candidate standing on a band
// loses score unless the item does not obstruct walking.

#include "autogen/placement_services.h"
#include "base/value.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::autogen {

inline constexpr double ROUTE_MAIN_W = 1000.0;
inline constexpr double ROUTE_SUB_W = 600.0;
inline constexpr double ROUTE_MAIN_PEN = 240.0;
inline constexpr double ROUTE_SUB_PEN = 60.0;
inline constexpr double WALK_HANG_Z = 1000.0;
inline constexpr std::array<std::string_view, 6> _ROUTE_EXEMPT_CAT = {"椅子", "开关插座", "窗帘", "灯具", "造型", "卫浴"};
inline constexpr std::array<std::string_view, 5> _ROUTE_AIR_MODE = {"on:", "onwall:", "attach:", "above:", "around:"};

// (band, "main" or "sub"), in the order room_routes makes them.
using Routes = std::vector<std::pair<Rect, std::string>>;

// The bands (none, one or two) of the L-shaped path p0 -> p1, w wide: along
// the longer axis first, a leg shorter than w becomes a w x w square.
std::vector<Rect> _route_bands(const geom::Point& p0, const geom::Point& p1, double w);
// Main routes between every two doors (or the only door and the middle), then
// sub routes from each door to the middle when there are two or more.
Routes room_routes(const geom::Ring& poly, const std::vector<Rect>& doors);
// True for items that do not obstruct walking; `sp` is the item's placement spec.
bool _route_exempt(const std::string& key, const Value& sp);
// 0 or less: 240 off for every main band r overlaps, 60 for every sub band.
double _route_penalty(const Rect& r, const Routes& routes);

}  // namespace orvu::autogen
