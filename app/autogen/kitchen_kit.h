#pragma once
// Kitchen kits on a wall: the boxes a placed kit really covers, the stretches
// of a wall that doors leave free, the room's depth in front of a wall, the
// free wall at every corner, how long an L or U run fits, and the kitchen
// strategy that picks the main wall, shape, width and position of both kits.

#include "autogen/placement_services.h"
#include "autogen/specs.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvu::autogen {

using Seg = std::pair<double, double>;  // (from, to) in mm along an edge from its start

// The run boxes of a placed kit in plan coordinates (x0, y0, x1, y1); none for a key that is no kit.
std::optional<std::vector<RunBox>> _kit_world_boxes(const Rect& r);

// The stretch of edge e that zone z blocks, 120 mm wider at each side; none when z does not touch e.
std::optional<Seg> _kit_wall_zone_cut(const Edge& e, const Rect& z, double slack = 250.0);
// The free stretches of e, longest first (equal lengths in order along the wall).
std::vector<Seg> _kit_free_segs(const Edge& e, const std::vector<Rect>& zones);
double _kit_free_span(const Edge& e, const std::vector<Rect>& zones);

// How far the outline reaches into the room from e's line; poly must not be empty.
double _kit_depth(const Edge& e, const geom::Ring& poly);
// The leg of the white counter kit of shape ("straight": 0); 626 when the catalogue fails.
double _kit_leg_len(const std::string& shape);
// As _kit_leg_len, but "straight" reads as the counter run depth.
double _kit_leg_d(const std::string& shape);
// Where e's line meets the inset outline: the distance from the first crossing
// to the wall end it lies nearer, and whether that end is e's end (else its start).
struct InsetGap {
  double gap = 0.0;
  bool at_end = false;
};
InsetGap _inset_gap(const Edge& e, const std::optional<geom::Ring>& inset);
// (free length at the start corner, at the end corner) of every edge.
std::vector<Seg> _kit_corner_clear(const std::vector<Edge>& edges, const std::vector<Rect>& zones,
                                   const std::optional<geom::Ring>& inset);
// (L run, U run) on a free span, each 0 or at least _KIT_MIN_RUN; no leg_room: unlimited.
std::pair<double, double> _kit_shape_fit(double span, const std::optional<Seg>& leg_room = std::nullopt);

// Kit keys, width, wall and position of a kitchen's spec list, changed in
// place; the range hood leaves a room that gets wall cabinets.
void _strategy_kitchen(Specs& specs, const std::vector<Edge>& edges, const std::vector<Rect>& doors,
                       const std::vector<Rect>& wins = {}, const std::optional<geom::Ring>& poly = std::nullopt,
                       const std::optional<geom::Ring>& inset = std::nullopt);

}  // namespace orvu::autogen
