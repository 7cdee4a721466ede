#pragma once
// Generators of the bar counter, the wine cabinet, the wine rack and the bar
// cabinet, with the bottles and hanging glasses they hold.

#include "furgen/kernel.h"

#include <utility>

namespace orvu::furgen {

// One bottle lying along +y on the axis (cx, z): base at y0, stopping 30 mm
// short of y1; returns `col` unchanged with the bottle's 46 faces.
std::pair<Rgb, Faces> _wine_bottle(double cx, double z, double y0, double y1, const Rgb& col);
// One stem glass hanging upside down from z_top on the axis (cx, cy); 46 faces.
Faces _glass_hung(double cx, double cy, double z_top, double r = 32.0);

Groups bar_counter(double w = 1400.0, double l = 500.0, double h = 1050.0);
Groups wine_cabinet(double w = 800.0, double l = 450.0, double h = 1800.0);
Groups wine_rack(double w = 600.0, double l = 300.0, double h = 1100.0);
Groups bar_cabinet(double w = 1200.0, double l = 550.0, double h = 1050.0);

}  // namespace orvu::furgen
