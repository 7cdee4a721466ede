#pragma once
// Wall-hung televisions, projection walls, projectors and projector mounts.
// A wall TV's z = 0 is its bottom edge; a ceiling mount hangs from z = h;
// everything else stands on z = 0. Fronts face +y.

#include "furgen/kernel.h"

#include <array>
#include <string_view>

namespace orvu::furgen {

inline constexpr Rgb C_TV_BLACK{20, 21, 24};
inline constexpr Rgb C_TV_PANEL{15, 16, 19};
inline constexpr Rgb C_TV_SHELL{94, 98, 104};
inline constexpr Rgb C_TV_METAL{178, 182, 188};
inline constexpr Rgb C_TV_WOOD{190, 160, 118};

inline constexpr Rgb C_PRJ_BODY{245, 244, 240};
inline constexpr Rgb C_PRJ_DARK{72, 74, 78};
inline constexpr Rgb C_PRJ_LENS{28, 32, 40};
inline constexpr Rgb C_PRJ_MESH{128, 130, 134};
inline constexpr Rgb C_PRJ_SCR{238, 236, 228};
inline constexpr Rgb C_PRJ_FRAME{34, 35, 38};

// Nominal projection screen opening, millimetres.
inline constexpr double PRJ_SCR_W = 2400.0;
inline constexpr double PRJ_SCR_H = 1350.0;

// "slim" and "art" pick those sets; any other kind builds the classic set.
// Six groups (shell, frame, panel, trim, wooden frame, light; the ones a kind
// lacks stay empty), then for "art" the landscape's groups.
Groups tv_wall(double w = 1450.0, double l = 90.0, double h = 840.0, std::string_view kind = "classic");

// The screen opening (vx0, vx1, vz0, vz1) of a wall w by h. Its half width is
// min(PRJ_SCR_W / 2, w / 2), so the opening never outgrows the wall.
std::array<double, 4> _prj_void(double w, double h);
// "grille" and "storage" pick those walls; "frame" and any other word the
// framed wall, the unknown words with a stone back panel.
Groups tvwall_projection(double w, double l, double h, std::string_view style = "frame");

// tone "white" gives the white body, any other the dark one.
Groups projector_box(double w, double l, double h, std::string_view tone = "white");
Groups projector_round(double w, double l, double h);
Groups projector_ust(double w, double l, double h);

Groups prj_mount_ceil(double w, double l, double h);
Groups prj_stand_tripod(double w, double l, double h);

}  // namespace orvu::furgen
