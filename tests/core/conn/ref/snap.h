// The wall network repair as it stood before its speed work: the reference of
// repair_diff_test. Do not change it.
#pragma once
// Endpoint snapping: wall ends within `touch` of an earlier end (per axis,
// bounds included) take that end's exact coordinates, so they form one node.

#include "models/wall_list.h"

namespace orvu::conn_ref {

// Walks the walls in order, first end before second; every end takes the
// coordinates of the earliest registered point within `touch` in x and in y,
// or registers itself. A point registered by a parallel wall whose body lies
// on the other side of the drawn line is passed over: the two drawn lines are
// faces a wall thickness apart, not one line. Changes the walls in place and
// returns `walls`.
// A wall whose ends meet becomes zero-length and stays in the list.
const models::WallList& _snap_endpoints(const models::WallList& walls, double touch = 1.0);

}  // namespace orvu::conn_ref
