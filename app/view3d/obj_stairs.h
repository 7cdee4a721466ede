#pragma once
// Stairs as solid geometry in an item's own frame (x across its width, y along
// its depth, z up from its base): straight, L- and U-shaped stairs and outdoor
// steps built of step blocks, and spiral and curved stairs of wedge treads.
// Pure: they append to a face list and read nothing else.
//
// Sources: obj_stairs.cpp.

#include "view3d/builders.h"

#include <initializer_list>
#include <vector>

namespace orvu::view3d {

// Step count of a flight: the integer part of `v`, at least `lo`, at most
// SCENE_PIECES_MAX (0 for a value that is not finite).
long long _step_count(double v, long long lo);

// One straight flight of `n` solid step blocks, each from the item's base up to
// its tread. The flight fills uw x ud about (ox, oy); `axis` 'y' lays the steps
// along local y, anything else along x. It climbs z0..z1 towards the positive
// end of its axis, or the negative one when `reverse`.
void _stair_run(std::vector<Face>& faces, double cx, double cy, double ang, double ox, double oy, double uw,
                double ud, char axis, double n, double z0, double z1, const MatColor& col,
                bool reverse = false);

// Handrail segments (and a post every third step) along such a flight, 860 above
// each tread, on the given sides across it (-1 negative, +1 positive).
void _stair_rail_all(std::vector<Face>& faces, double cx, double cy, double ang, double ox, double oy,
                     double uw, double ud, char axis, double n, double z0, double z1,
                     const MatColor& rail_col, std::initializer_list<int> sides = {-1, 1});

// The stair builders; each appends one whole item.
void _mk_stair(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
               const MatColor& main, const MatColor& acc);
void _mk_stair_l(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                 const MatColor& main, const MatColor& acc);
void _mk_stair_u(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                 const MatColor& main, const MatColor& acc);
void _mk_steps(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
               const MatColor& main, const MatColor& acc);
void _mk_stair_spiral(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d,
                      double h, const MatColor& main, const MatColor& acc);
void _mk_stair_curve(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                     const MatColor& main, const MatColor& acc);

}  // namespace orvu::view3d
