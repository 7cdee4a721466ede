#pragma once
// Room strategies: before a room is laid out, the strategy of its kind looks
// at the whole room and writes placement hints into its specs (the bed, TV and
// sofa walls, the shower corner, the kitchen's main wall), in place.

#include "autogen/placement_services.h"
#include "autogen/specs.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::autogen {

// The hints of the strategy of `kind`; the TV wall's index for a living room, else none.
std::optional<long long> _room_strategy(std::string_view kind, Specs& specs, const std::vector<Edge>& edges,
                                        const std::vector<Rect>& doors, const std::vector<Rect>& wins = {},
                                        const std::optional<geom::Ring>& poly = std::nullopt,
                                        const std::optional<geom::Ring>& inset = std::nullopt);

// Bed on the best backing wall, large cabinets on the next ones, bedside pieces on alternate sides.
void _strategy_bedroom(Specs& specs, const std::vector<Edge>& edges, const std::vector<Rect>& doors,
                       const std::vector<Rect>& wins = {});
// (index of the edge r stands against, r's centre along it in mm); (none, 0.0) when none.
std::pair<std::optional<long long>, double> _wall_of_rect(const std::vector<Edge>& edges, const Rect& r);

// The shower's corner candidates, best first; a narrow room swaps large showers for small ones.
void _strategy_bathroom(Specs& specs, const std::vector<Edge>& edges, const std::vector<Rect>& doors,
                        const std::vector<Rect>& wins = {}, const std::optional<geom::Ring>& poly = std::nullopt,
                        const std::optional<geom::Ring>& inset = std::nullopt);

// Unit direction from the main entrance (the first door leading out of the flat) to the room's middle.
std::optional<geom::Point> _entrance_dir(const std::vector<Edge>& edges, const std::vector<Rect>& doors,
                                         const geom::Ring& poly, const std::optional<geom::Ring>& inset = std::nullopt);

// TV wall, sofa wall and fallback sofas of a living room; the TV wall's index, or none.
std::optional<long long> _strategy_living(Specs& specs, const std::vector<Edge>& edges, const std::vector<Rect>& doors,
                                          const std::vector<Rect>& wins = {},
                                          const std::optional<geom::Ring>& poly = std::nullopt,
                                          const std::optional<geom::Ring>& inset = std::nullopt);

}  // namespace orvu::autogen
