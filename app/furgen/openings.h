#pragma once
// Doors, windows, wall openings and balustrades, with their shared part
// builders: door frame, leaf and hinges; window frame parts; outline bands;
// the post spacing rule, which the boundary-wall generators share.
//
// Doors, windows and openings are centred on x = 0 and stand on z = 0. The
// part builders return bare face lists; the generators gather them into groups.

#include "furgen/kernel.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace orvu::furgen {

inline constexpr double DOOR_H = 2000.0;
inline constexpr double DOOR_T = 40.0;
inline constexpr double FRAME_W = 110.0;
inline constexpr double FRAME_D = 28.0;
inline constexpr double WIN_FW = 60.0;
inline constexpr double WIN_FD = 70.0;
inline constexpr double WIN_T = 3.0;
inline constexpr double OPEN_FT = 120.0;
inline constexpr double OPEN_FD = 180.0;

inline constexpr Rgb C_DOOR_FRAME{232, 224, 214};
inline constexpr Rgb C_DOOR_PANEL{244, 238, 228};
inline constexpr Rgb C_DOOR_PANEL2{235, 228, 216};
inline constexpr Rgb C_LOCK_BODY{62, 64, 68};
inline constexpr Rgb C_OPEN_IRON{54, 58, 62};
inline constexpr Rgb C_OPEN_TRIM{240, 234, 224};
inline constexpr Rgb C_OPEN_TRIM2{221, 212, 197};
inline constexpr Rgb C_RAIL_ALU{156, 158, 162};
inline constexpr Rgb C_RAIL_GLASS{200, 218, 224};
inline constexpr Rgb C_RAIL_IRON{44, 45, 48};
inline constexpr Rgb C_RAIL_STEEL{178, 182, 188};
inline constexpr Rgb C_RAIL_WOOD{140, 100, 64};
inline constexpr Rgb C_WIN_ALU{176, 180, 184};
inline constexpr Rgb C_WIN_ALU_DK{104, 108, 112};
inline constexpr Rgb C_WIN_WOOD{168, 130, 86};

// Room for `count` more solids of `each` faces in `faces`; throws
// std::length_error when the list cannot hold them, so that a size-driven
// count that is absurd fails at once instead of filling memory.
void reserve_solids(Faces& faces, std::uint64_t count, std::size_t each);

// ---- Door frame, leaf and hinges -------------------------------------------------
// The frame lies behind y = 0, the closed leaf in front of it (y 0 to dt).

// Head, left jamb, right jamb around a clear opening dw by dh.
Faces _door_frame(double dw, double dh, double fw = FRAME_W, double fd = FRAME_D);

struct DoorLeaf {
  Faces panel;  // the leaf slab
  Faces inset;  // the inset panel, 1 mm proud of both faces; empty on a small leaf
  Faces hard;   // lock case, latch, rose, neck, lever, key rose; empty without a lock
};
// A leaf centred on x = 0; lock_side +1 puts the lock on its +x edge.
DoorLeaf _door_leaf(double dw, double dh, double dt = DOOR_T, double panel_inset = 18.0, bool has_lock = true,
                    int lock_side = 1);

// Up to n hinges on the edge x = side * dw / 2, from the top down, dz apart;
// the column ends at the first centre below 120.
Faces _door_hinges(double dw, int n = 3, int side = -1, double dz = 180.0, double dh = DOOR_H,
                   double dt = DOOR_T);

struct FittedLeaf {
  Faces panel, inset, hard, hg;
};
// A leaf filling x0..x1 (dw is not read), hinged on its hinge_side edge, the
// lock on the other.
FittedLeaf _leaf_in_frame(double dw, double dh, double x0, double x1, int hinge_side = -1,
                          bool has_lock = true, int n_hinges = 3);

Groups door_single(double w, double l, double h);
Groups door_double(double w, double l, double h);
Groups door_parent_child(double w, double l, double h);
Groups door_slide(double w, double l, double h);
Groups door_glass(double w, double l, double h);

// ---- Window frame parts and windows ------------------------------------------------
// Frames are centred on y = 0; +y is the window's front.

// Head, sill, left jamb, right jamb.
Faces _win_outer(double dw, double dh, double fw = WIN_FW, double fd = WIN_FD);
Faces _win_glass(double x0, double x1, double z0, double z1, double y = 0.0, double th = WIN_T);
// Top rail, bottom rail, left stile, right stile; no pane.
Faces _win_sash(double x0, double x1, double z0, double z1, double fw = 45.0, double fd = WIN_FD,
                double y = 0.0);
// Rose (radius 18, 6 thick from y0), then knob of radius r up to y1.
Faces _win_handle(double x, double z, double y0, double y1, double r = 11.0, int seg = 10);
// One blade along x, bw by bt in section about (y, z) = (0, z), its +y edge raised by ang degrees.
Faces _louver_blade(double x0, double x1, double z, double bw = 66.0, double bt = 6.0, double ang = 25.0);

Groups window_open(double w, double l, double h);
Groups window_slide(double w, double l, double h);
Groups window_louver(double w, double l, double h);
Groups window_fix(double w, double l, double h);
Groups window_floor(double w, double l, double h);
Groups window_tilt(double w, double l, double h);
Groups window_lattice(double w, double l, double h);

// ---- Outline bands and wall openings ---------------------------------------------------
// Outlines are (x, z) points in the plane of the wall.

// Points on the circle about (cx, cz) from a0 toward a1 degrees, steps of at
// most seg degrees; `closed` samples a1 itself too.
Outline _arc_pts(double cx, double cz, double r, double a0, double a1, double seg = 10.0,
                 bool closed = false);
// `pts` less points within 1e-6 of the last kept one; with `closed` a last
// point within 1e-6 of the first goes too.
Outline _dedup(const Outline& pts, bool closed = false);
// One mitred offset direction per point, on the left of the direction of travel.
std::vector<Pt2> _vert_normals(const Outline& pts, bool closed = false);
// A band ft wide on the left of `pts`, one closed block per segment, y0 to y1.
Faces _band_along(const Outline& pts, double ft, double y0, double y1, bool closed = false);

Outline _open_rect_pts(double dw, double dh);
Outline _open_arch_pts(double dw, double dh);
Outline _open_round_pts(double dw, double dh);
Outline _open_point_pts(double dw, double dh);
// (casing, bead): the bead only with trim2, otherwise empty.
std::pair<Faces, Faces> _opening_frame(double dw, double dh, const Outline& pts, bool closed = false,
                                       double ft = OPEN_FT, double fd = OPEN_FD, bool trim2 = false);

Groups opening_square(double w, double l, double h);
Groups opening_arch(double w, double l, double h);
Groups opening_round(double w, double l, double h);
Groups opening_point(double w, double l, double h);
Groups opening_garden(double w, double l, double h);

// ---- Balustrades ---------------------------------------------------------------------
// The run lies along x and the depth along y, both centred on the origin.

// Post centres along a run w long: end posts `edge` in from the ends, the
// fewest equal bays no longer than gap (a gap below 1 counts as 1).
std::vector<double> _rail_post_xs(double w, double gap, double edge = 70.0);

Groups rail_glass(double w, double l, double h);
Groups rail_vert(double w, double l, double h);
Groups rail_iron(double w, double l, double h);
Groups rail_wood(double w, double l, double h);

}  // namespace orvu::furgen
