#pragma once
// The wall network repair that runs after every change to a storey's walls:
// junctions become shared end nodes, near ends meet, ends short of a wall are
// brought onto its centre line, collinear pieces are joined, and walls
// shorter than 1 mm and duplicates are dropped.

#include "models/wall_list.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvu::conn {

// Duplicate key: both drawn-line ends rounded to whole mm (half to even),
// the smaller pair first; the thickness and the bulge (sign taken for that end
// order, 0 for a straight wall) rounded the same way. `finite` is false for a
// wall with a number that is not finite or lies beyond the 64-bit range; such a
// wall has no duplicate.
struct WallKey {
  std::array<std::int64_t, 2> a{}, b{};
  std::int64_t thick = 0;
  std::int64_t bulge = 0;
  bool finite = true;
  friend bool operator==(const WallKey&, const WallKey&) = default;
  friend auto operator<=>(const WallKey&, const WallKey&) = default;
};

WallKey _wall_key(const models::Wall& w);

// Ends, thickness and bulge are all finite numbers. A wall that fails this (a
// project file can carry Infinity or NaN) stays out of the repair, room finding
// and the structure generators: its numbers would spread to every wall it meets.
bool wall_is_finite(const models::Wall& w);

// Drops walls shorter than 1 mm and keeps one wall per key: the first, unless
// a later one has strictly more openings and takes its place. The openings of
// a dropped duplicate move onto the kept wall at their plan positions (one
// with the uid of an opening already there is the same opening).
models::WallList _dedupe_zero(const models::WallList& walls);

// The same without dropping short walls: what each repair pass does after
// cutting, so that overlapping pieces cannot multiply from pass to pass.
models::WallList _drop_copies(const models::WallList& walls);

// Keeps in each wall's `absorbed` only uids of other walls of the list, once
// each, in order; walls whose list is already clean are left untouched.
const models::WallList& _prune_absorbed(const models::WallList& walls);

// Whether `walls`, record for record and in this order, are the finite walls
// the last repair on this thread returned as a fixpoint at this `touch`: each
// the very record it returned, its ends, thickness and bulge the same to the
// bit (kind and whole number too). A fixpoint is a list the repair's last pass
// left alone: the end moves wrote no end, neither snap moved one, nothing was
// cut or joined, no wall was dropped, and no record is listed twice. So the end
// moves write nothing on it, the snaps move nothing and no contact or
// crossing cut is found (the records' other fields take no part in those steps).
bool _settled(const std::vector<const models::Wall*>& walls, double touch);

// Forgets the last fixpoint (so that a test can run the plain path).
void _forget_settled();

// Repairs `walls` and returns the new list (the list passed in is not
// changed, its walls may be: moved ends, pruned `absorbed`, openings taken
// over from dropped duplicates). A cut wall is replaced at its place by its
// pieces, further pieces taking uid_fn("w"); joined walls by one new wall.
// Given its last fixpoint again (`_settled`) with walls that still join none,
// it hands the list back after pruning `absorbed`, as its passes would.
models::WallList ensure_t_nodes(const models::WallList& walls, const models::UidFn& uid_fn, double touch = 1.0);

// For each wall of a repaired list, in its order: the uids of the given walls
// it took in (sorted, once each): the wall it stays or was cut from, the walls
// joined into it and the duplicates dropped in its favour. A join keeps one
// uid and `absorbed` is pruned to live walls, so only this tells who a wall
// holds.
using TakenIn = std::vector<std::vector<std::string>>;

// The same repair, also filling `taken_in`.
models::WallList ensure_t_nodes(const models::WallList& walls, const models::UidFn& uid_fn, TakenIn& taken_in,
                                double touch = 1.0);

// The same as places in `walls` (rising, once each) instead of uids.
using TakenAt = std::vector<std::vector<std::size_t>>;
models::WallList ensure_t_nodes(const models::WallList& walls, const models::UidFn& uid_fn, TakenAt& taken_at,
                                double touch = 1.0);

}  // namespace orvu::conn
