#pragma once
// Wall ends onto wall faces: an end that stops a little short of another
// wall's face, lies on it, or pokes into or slightly through the other wall's
// body is moved along its own wall to where the two centre lines cross.

#include "geom/vec.h"
#include "models/wall_list.h"

#include <functional>
#include <optional>

namespace orvu::conn {

// Margin of a wall's face band, mm: how far an end may stop short of, or run
// past, a face and still be joined.
extern const double FACE_GAP;

// Signed distance from the start of w's centre line to the foot of `pt` on it,
// not clamped; absent for an arc wall or a degenerate centre line.
std::optional<double> _proj_mm(const models::Wall& w, const geom::Point& pt);

// Offset of `pt` from w's drawn line towards the body (thick on the far face);
// absent for an arc wall.
std::optional<double> _band_offset(const models::Wall& w, const geom::Point& pt);

// Whether `pt` lies in w's face band: the body grown by FACE_GAP across both
// faces and by thick / 2 + FACE_GAP beyond both ends (all bounds inclusive).
// `L` is w's length when absent.
bool _band_hit(const models::Wall& w, const geom::Point& pt, std::optional<double> L = std::nullopt);

// |sine| of the angle between the drawn lines of b and a; 0 when either is degenerate.
double _sin_between(const models::Wall& b, const models::Wall& a);

// True for walls that take no part in end moves although straight (the room
// finder's arc chord pieces).
using WallTest = std::function<bool(const models::Wall&)>;

// Moves wall ends onto the centre lines of the walls whose face bands they lie
// in, for at most 8 rounds; changes the ends in place and returns a new list
// of the same walls. Where an end could meet several walls, where they lie
// decides, not their order (which breaks exact ties only): an end on a wall's
// body stays; at a wall's end it stays where its own line carries on, else
// goes out as far as the other walls ending on its line reach, never past a
// wall's body; an end that meets no wall goes to the nearest body it touches,
// else to the farthest wall end ahead or the nearest behind. A wall whose line
// carries on past its other end may lengthen however short it is. Arc walls,
// walls shorter than 1 mm and walls that `is_sub_arc` accepts neither move nor
// are moved onto. `wrote`, when given, tells whether any end was written.
models::WallList _end_to_face(models::WallList walls, double touch, const WallTest& is_sub_arc = {},
                              bool* wrote = nullptr);

}  // namespace orvu::conn
