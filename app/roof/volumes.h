#pragma once
// Which rooms of the roof storey get a roof, and the split of their united
// outline at its re-entrant corners into roof volumes (main house and wings),
// at most ROOF_VOL_MAX of them, largest first.

#include "base/value.h"
#include "roof/outline.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace orvu::models {
struct Room;
}

namespace orvu::roof {

// The room's use (`room_type`), else its name, without surrounding blanks.
std::string _room_kind(const models::Room& r);

// True when the room gets a roof under the parameters `p` (`avoid`).
bool is_cover_room(const models::Room& r, const Value& p);

// Indices of the re-entrant corners, ascending.
std::vector<int> _reflex_ix(const Ring& poly);

struct PolyDims {
  double width = 0.0, length = 0.0, aspect = 1.0;
};
// Sides of the smallest rectangle aligned with one of the ring's edges.
PolyDims _poly_dims(const Ring& poly);

// The ring cut at its best re-entrant corner, each piece once more; at most four rings.
std::vector<Ring> _split_volumes(const Ring& poly, int depth = 0);

// {area (m²), w, l (m), ar, main, drop (mm)}.
Value _vol_meta(const Ring& base, bool main);

using RoofVolume = std::pair<Ring, Value>;
// The volumes of the rings (split when `auto` is on), largest first; the first is the main one.
std::vector<RoofVolume> _vol_bases(const std::vector<Ring>& rings, const Value& p);

}  // namespace orvu::roof
