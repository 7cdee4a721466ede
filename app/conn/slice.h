#pragma once
// Primitives of the wall network: a wall's centre line, where a point falls on
// a wall, cutting a wall into pieces with its openings handed on, and placing a
// copy of an opening on another wall. Positions along a wall are millimetres
// from its first end.

#include "geom/vec.h"
#include "models/wall_list.h"

#include <array>
#include <optional>
#include <vector>

namespace orvu::models {
struct Opening;
}

namespace orvu::conn {

// End zone of a junction along a wall: a junction within 2 % of the length of
// either end counts as at that end and cuts nothing, but never farther than
// END_ZONE_MAX mm. The cap equals the room finder's node tolerance: a junction
// that close to an end shares the end's node there anyway, while one farther
// off that went uncut on a long wall would leave its room open.
inline constexpr double END_ZONE_MAX = 2.0;

// The part of a wall of length `len` outside both end zones, as fractions of
// the length: junctions strictly inside (lo, hi) are away from the ends.
struct InnerSpan {
  double lo, hi;
};
InnerSpan _inner_span(double len);

// Centre line (start, end): the drawn line shifted by thick / 2 towards the
// body. An arc wall gives its own ends; a zero-length wall its drawn ends.
std::array<geom::Point, 2> _midline(const models::Wall& w);

// For a straight wall, the centre line as _midline gives it and, in `len`,
// the length as Wall::length gives it, from one hypot.
std::array<geom::Point, 2> _straight_midline(const models::Wall& w, double& len);

// Position along `w` of the foot of `pt` on its centre line (on the arc for an
// arc wall) when the foot lies outside both end zones (a foot on the zone's
// edge counts on a straight wall) and `pt` within `touch` of it (per axis on a
// straight wall); absent otherwise.
std::optional<double> _point_param(const models::Wall& w, const geom::Point& pt, double touch = 1.0);

// Cuts `w` at the positions `mm_list` (any order) into new pieces (straight;
// arcs of its circle for an arc wall) in
// order from its first end. The first piece keeps the uid; every further one
// takes uid_fn("w") and names the root of the cut chain in split_from. Each
// opening is copied, re-measured, to the piece holding its centre (both pieces
// when within 0.5 mm of a cut); one that lies outside every piece goes to the
// nearest piece, held inside it. Gives {w} itself when no piece is long enough.
models::WallList _slice(const std::shared_ptr<models::Wall>& w, const std::vector<double>& mm_list,
                        const models::UidFn& uid_fn);

// Plan point at the centre of opening `o` of wall `w`.
geom::Point _opening_center(const models::Wall& w, const models::Opening& o);

// Appends to `w` a copy of `o` whose centre lies at the foot of `center`,
// held inside the wall (at s = 0 when wider than it). Nothing on a wall
// shorter than 1e-9.
void _rebase_opening(models::Wall& w, const models::Opening& o, const geom::Point& center);

}  // namespace orvu::conn
