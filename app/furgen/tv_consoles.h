#pragma once
// Low TV consoles: floating, marble, cream and grille. Each stands on z = 0
// with its front (doors, slats, pulls) facing +y.

#include "furgen/kernel.h"

namespace orvu::furgen {

inline constexpr Rgb C_TVC_WHITE{240, 238, 233};
inline constexpr Rgb C_TVC_CREAM{233, 223, 206};
inline constexpr Rgb C_TVC_DARK{60, 62, 66};
inline constexpr Rgb C_TVC_WOOD{118, 86, 60};
inline constexpr Rgb C_TVC_MARBLE{228, 229, 231};
inline constexpr Rgb C_TVC_SLAT{44, 46, 50};
inline constexpr Rgb C_TVC_STONE_D{48, 50, 54};

// A carcass from the floor (the placing lifts it), stone top, three doors.
Groups tv_console_float(double w = 2000.0, double l = 400.0, double h = 420.0);
// Dark carcass on brass legs: two drawers between two glass cabinets.
Groups tv_console_marble(double w = 2000.0, double l = 420.0, double h = 450.0);
// Rounded cream cabinet, two rounded doors with brass bar handles.
Groups tv_console_cream(double w = 1800.0, double l = 420.0, double h = 430.0);
// Dark box behind max(8, trunc(w / 110)) slats, stone top, light strip.
Groups tv_console_grille(double w = 1800.0, double l = 400.0, double h = 430.0);

}  // namespace orvu::furgen
