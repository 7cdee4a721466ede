#pragma once
// Records shared by the trims of openings: the faces a wall box may emit and
// the curtain geometry of one window.

#include "geom/vec.h"

#include <QColor>

#include <string>

namespace orvu::view3d {

// Faces of a box laid against a wall, by name: the face toward the room side,
// the one against the wall, top, bottom and the two ends along the wall.
enum BoxFace : unsigned {
  BOX_ROOM = 1u << 0,
  BOX_WALL = 1u << 1,
  BOX_TOP = 1u << 2,
  BOX_BOT = 1u << 3,
  BOX_S0 = 1u << 4,
  BOX_S1 = 1u << 5,
};
using BoxFaces = unsigned;

// Where a window's curtain hangs, worked out once for its box, rod, valance,
// cloth and models. Offsets are across the wall in the sense of `_wall_pt`.
struct CurtainGeom {
  double s0 = 0.0, s1 = 0.0;  // curtained span along the wall, mm
  double pw = 0.0;            // width of each of the two panels
  double half = 0.0;          // (s1 - s0) / 2
  double opn = 0.0;           // opening fraction 0..1
  double out = 0.0;           // outer fold plane off the wall face
  double fold = 0.0;          // fold width, at least 80
  QColor col;                 // cloth colour
  double z_bot = 0.0, z_top = 0.0;
  std::string hang;           // "box", "rod" or the decor's own text
  double o_in = 0.0, o_out = 0.0;  // inner and outer fold planes
  orvu::geom::Point hint;     // plan normal at the span's middle, toward the curtain
  int sd = 1;                 // room side
  double bot = 0.0;           // window bottom
  double H = 0.0;             // wall top at the window
  double t = 0.0;             // wall thickness

  // Offset of a plane `dist` off the wall face on the curtain's side.
  double O(double dist) const { return sd > 0 ? dist : -t - dist; }
};

}  // namespace orvu::view3d
