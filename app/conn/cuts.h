#pragma once
// Contact cuts: where an end of one wall lies on the body of another (a T
// junction) or two walls' centre lines cross (an X junction), the touched or
// crossed walls are cut so that the junction is a shared end. An arc wall's
// centre line is its own curve.

#include "models/wall_list.h"

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace orvu::conn {

// Cut positions (mm along the centre line from the first end) per wall index,
// in registration order, no two within 1.5 mm.
using CutMap = std::map<std::size_t, std::vector<double>>;

// Registers `mm` for wall `i` unless a registered position lies within 1.5 mm
// (inclusive): the first registered position wins.
void _add_cut(CutMap& cuts, std::size_t i, double mm);

// Registers where the centre lines of two straight walls of 1 mm or more
// cross strictly outside the end zones of both, pairs in (i, j) order.
void _cross_cuts(const models::WallList& arr, CutMap& cuts);

// Registers where a centre-line end of one straight wall of 1 mm or more lies
// on another such wall (`_point_param` with `touch`), in order of touched
// wall, touching wall, its start before its end.
void _contact_cuts(const models::WallList& arr, CutMap& cuts, double touch);

// Where the centre line of a straight wall crosses the curve of an arc wall
// (both 1 mm or more) away from the end zones of both: (position along the
// straight wall, position along the arc), nearer the straight wall's start first.
std::vector<std::pair<double, double>> _arc_crossings(const models::Wall& straight, const models::Wall& arc);

// All cuts of `arr`: the contacts, then the crossings, then the junctions
// with arc walls (an arc's end on a wall, a wall's end on an arc, a straight
// centre line crossing an arc), arc by arc in list order.
CutMap _find_cuts(const models::WallList& arr, double touch);

struct CutResult {
  models::WallList walls;
  bool changed = false;  // at least one cut was made
  // With a cut: walls[k] is arr[from[k]] or one of its pieces; empty without.
  std::vector<std::size_t> from{};
  // With a cut: by place in arr, the wall that was cut there; empty at the
  // places of walls that came through whole.
  models::WallList sliced{};
};

// Finds all cuts (`_find_cuts`) and slices the walls. With no cut
// the walls come back as they were and `uid_fn` is not called; otherwise each
// cut wall is replaced at its place by its pieces.
CutResult _cut_contacts(models::WallList arr, const models::UidFn& uid_fn, double touch = 1.0);

}  // namespace orvu::conn
