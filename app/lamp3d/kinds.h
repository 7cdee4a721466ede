#pragma once
// The 25 lamp kind builders and the table that joins kind keys to them. A
// builder appends the faces of one lamp, in local heights, through the shape
// primitives of kernel.h, and reads nothing but its arguments.
//
// Sources: ceiling.cpp, pendants.cpp, small.cpp, track_fan.cpp, wall.cpp, standing.cpp, lamp3d.cpp.

#include "lamp3d/kernel.h"

#include <map>
#include <string>

namespace orvu::lamp3d {

// What `build` hands a kind builder: plan centre (ox, oy), the cosine and
// sine of the rotation, size w x d x h (mm), hang hg (mm), body, accent and
// glow colours, the emission factor of the glowing parts (0 when off) and the
// number of fan blades.
struct Lamp {
  double ox = 0.0, oy = 0.0, ca = 1.0, sa = 0.0;
  double w = 400.0, d = 400.0, h = 200.0, hg = 0.0;
  QColor body, acc, glow;
  double ke = 0.0;
  int blades = 3;
};

using Kind = void (*)(Faces& F, const Lamp& k);

void _k_round(Faces& F, const Lamp& k);
void _k_square(Faces& F, const Lamp& k);
void _k_panel(Faces& F, const Lamp& k);
void _k_flower(Faces& F, const Lamp& k);
void _k_pendant(Faces& F, const Lamp& k);
void _k_pendant3(Faces& F, const Lamp& k);
void _k_ring(Faces& F, const Lamp& k);
void _k_chandelier(Faces& F, const Lamp& k);
void _k_bulb(Faces& F, const Lamp& k);
void _k_linear(Faces& F, const Lamp& k);
void _k_down(Faces& F, const Lamp& k);
void _k_down_sq(Faces& F, const Lamp& k);
void _k_spot(Faces& F, const Lamp& k);
void _k_track(Faces& F, const Lamp& k);
void _k_strip(Faces& F, const Lamp& k);
void _k_fan(Faces& F, const Lamp& k);
void _k_wall_up(Faces& F, const Lamp& k);
void _k_wall_down(Faces& F, const Lamp& k);
void _k_mirror(Faces& F, const Lamp& k);
void _k_wall_arm(Faces& F, const Lamp& k);
void _k_table(Faces& F, const Lamp& k);
void _k_table_arm(Faces& F, const Lamp& k);
void _k_floor(Faces& F, const Lamp& k);
void _k_floor_arc(Faces& F, const Lamp& k);
void _k_floor_tripod(Faces& F, const Lamp& k);

// Kind key -> builder, 25 rows.
const std::map<std::string, Kind, std::less<>>& _KINDS();

}  // namespace orvu::lamp3d
