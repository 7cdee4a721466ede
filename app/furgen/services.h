#pragma once
// Building services: the pipe kit (tubes along centre lines, sampled arcs,
// socket collars), distribution boards, water supply and drain pipes with
// their clip and fittings, and gas pipes with elbow, ball valve and clip.
// Pipe axes lie at their radius above the floor; arc angles are radians.

#include "furgen/kernel.h"

#include <optional>
#include <string_view>
#include <vector>

namespace orvu::furgen {

inline constexpr Rgb C_BOARD{238, 236, 231};
inline constexpr Rgb C_BOARD_D{176, 174, 170};
inline constexpr Rgb C_WARN{232, 190, 40};
inline constexpr Rgb C_PPR{238, 238, 233};
inline constexpr Rgb C_PPR_D{150, 150, 146};
inline constexpr Rgb C_PPR_C{86, 138, 178};
inline constexpr Rgb C_PVC{206, 204, 198};
inline constexpr Rgb C_PVC_D{150, 148, 143};
inline constexpr Rgb C_GAS{226, 178, 46};
inline constexpr Rgb C_GAS_D{120, 92, 24};
inline constexpr Rgb C_VALVE{196, 168, 96};

using PipeLine = std::vector<Pt3>;

// ---- Pipe kit ----------------------------------------------------------------

// One separate closed bar per pair of consecutive points at least 0.5 mm apart.
Faces _tube(const PipeLine& pts, double r, int seg = 14);
double _dist3(const Pt3& a, const Pt3& b);
// n + 1 points from angle a0 to a1: in the plane z = cz for "xy", otherwise in
// the plane y = cy (angle from +x toward +z). Throws ValueError for n = 0.
PipeLine _pipe_arc(double cx, double cy, double cz, double r, double a0, double a1, int n = 10,
                   std::string_view plane = "xy");
// A 16-sided collar of radius 1.08 r from x toward x + sx * ln; no length or
// zero takes min(60, max(24, 2.2 r)).
Faces _cup_x(double x, double sx, double r, double cy, double cz, std::optional<double> ln = std::nullopt);

// ---- Distribution boards -----------------------------------------------------

struct BoardBody {
  Faces shell, door, dark, metal, warn;
};
BoardBody _board_body(double w, double l, double h, bool flush = false);
// Groups: enclosure, door, dark parts, handle and lock, warning label.
Groups dist_board_surface(double w = 400.0, double l = 140.0, double h = 500.0);
Groups dist_board_flush(double w = 400.0, double l = 100.0, double h = 500.0);

// ---- Water supply and drain ---------------------------------------------------

struct PipeCols {
  Rgb col, cup_c, mark;
  const mesh::MatPreset* mat;
};
// The drain colours for exactly "drain", the supply colours for anything else.
PipeCols _pipe_cols(std::string_view kind);

// Groups: body, socket collars, marking line (faces for "supply" only).
Groups pipe_straight(double w = 1000.0, double l = 32.0, double h = 32.0, std::string_view kind = "supply");
Groups pipe_drain_straight(double w = 1000.0, double l = 75.0, double h = 75.0);
// Groups: base plate with strap and legs, screws.
Groups pipe_clip(double w = 70.0, double l = 44.0, double h = 64.0);

// The shared centre line of the 90-degree elbows: in along +x from the -x
// edge, out along +y to the +y edge round the bend centre (cx, cy).
struct Elbow90 {
  PipeLine pts;
  double r, cz, cx, cy, hw, hl;
};
Elbow90 _elbow90_line(double w, double l, double h);

// Groups: body, collars (the tee's block after them, the trap's boss after its collar).
Groups pipe_elbow90(double w = 220.0, double l = 220.0, double h = 32.0, std::string_view kind = "supply");
Groups pipe_drain_elbow90(double w = 240.0, double l = 240.0, double h = 75.0);
Groups pipe_elbow45(double w = 200.0, double l = 140.0, double h = 32.0, std::string_view kind = "supply");
Groups pipe_tee(double w = 260.0, double l = 200.0, double h = 32.0, std::string_view kind = "supply");
Groups pipe_trap(double w = 240.0, double l = 60.0, double h = 180.0);

// ---- Gas -----------------------------------------------------------------------

struct GasCols {
  Rgb col, joint;
  const mesh::MatPreset* mat;
};
GasCols _gas_cols();
// Groups: body, sleeves, union band.
Groups gas_straight(double w = 1000.0, double l = 32.0, double h = 32.0);
// Groups: body, sleeves.
Groups gas_elbow90(double w = 220.0, double l = 220.0, double h = 32.0);
// Groups: body with neck, handle, sleeves.
Groups gas_valve(double w = 160.0, double l = 80.0, double h = 120.0);
// Groups: base plate with strap, screws.
Groups gas_clip(double w = 70.0, double l = 44.0, double h = 64.0);

}  // namespace orvu::furgen
