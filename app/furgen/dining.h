#pragma once
// Generators of the dining and living area: dining tables, coffee tables,
// dining chairs, fruit baskets and flower arrangements, with the table kit
// they share (plank, leg sets). The decor shapes are in dining_kit.h.

#include "furgen/kernel.h"

namespace orvu::furgen {

// `seg` points of an ellipse from +x, counter-clockwise.
inline Outline _ellipse(double cx, double cy, double rx, double ry, int seg = 48) {
  return ellipse(cx, cy, rx, ry, seg);
}
// A board from (x0, y0) to (x1, y1) and z0 to z1; b > 0.01 cuts 45-degree
// chamfers along its two upper edges at x0 and x1.
Faces _plank(double x0, double y0, double x1, double y1, double z0, double z1, double b = 0.0);
// Four tapered legs appended to `wood` (corners (-,-), (-,+), (+,-), (+,+)),
// each standing in a shoe appended to `metal` when shoe > 0.01; splay moves
// the upper ends towards the centre. Returns 4.
int _dining_legs(Faces& wood, Faces& metal, double hw, double hd, double zt, double inset = 46.0,
                 double w_top = 88.0, double w_bot = 54.0, double shoe = 24.0, double splay = 0.0);
// Four upright tapered legs appended to `wood`; returns the shoes' faces
// (none without shoes).
Faces _coffee_legs(Faces& wood, double hw, double hd, double zt, double inset = 70.0, double w_top = 68.0,
                   double w_bot = 46.0, bool shoe = true);

Groups dining_table_square(double w = 1400.0, double l = 850.0, double h = 760.0);
Groups dining_table_round(double w = 1300.0, double l = 1300.0, double h = 760.0);
Groups dining_table_bar(double w = 1900.0, double l = 820.0, double h = 760.0);
Groups dining_table_oval(double w = 1700.0, double l = 1000.0, double h = 760.0);
Groups dining_table_marble(double w = 2000.0, double l = 1000.0, double h = 760.0);
Groups dining_table_farmhouse(double w = 1800.0, double l = 900.0, double h = 760.0);

Groups coffee_wood_rect(double w = 1200.0, double l = 600.0, double h = 420.0);
Groups coffee_round_tripod(double w = 900.0, double l = 900.0, double h = 420.0);
Groups coffee_nest(double w = 900.0, double l = 900.0, double h = 420.0);
Groups coffee_glass_gold(double w = 1100.0, double l = 600.0, double h = 420.0);
Groups coffee_marble_round(double w = 1000.0, double l = 1000.0, double h = 420.0);
Groups coffee_oak_drawer(double w = 1200.0, double l = 600.0, double h = 450.0);

Groups dining_chair(double w = 460.0, double l = 560.0, double h = 850.0);
Groups dining_chair_wood(double w = 450.0, double l = 530.0, double h = 900.0);

Groups basket_rattan(double w = 360.0, double l = 360.0, double h = 210.0);
Groups basket_iron(double w = 380.0, double l = 380.0, double h = 320.0);
Groups basket_wood_tray(double w = 430.0, double l = 310.0, double h = 150.0);
Groups basket_glass(double w = 340.0, double l = 340.0, double h = 260.0);
Groups basket_ceramic(double w = 330.0, double l = 330.0, double h = 170.0);
Groups basket_bamboo(double w = 330.0, double l = 290.0, double h = 300.0);

Groups flower_lily_ceramic(double w = 300.0, double l = 300.0, double h = 540.0);
Groups flower_tulip_glass(double w = 240.0, double l = 240.0, double h = 440.0);
Groups flower_rose_brass(double w = 250.0, double l = 250.0, double h = 500.0);
Groups flower_dried_pot(double w = 300.0, double l = 300.0, double h = 560.0);
Groups flower_branch_vase(double w = 240.0, double l = 240.0, double h = 620.0);
Groups flower_daisy_bowl(double w = 300.0, double l = 300.0, double h = 330.0);

}  // namespace orvu::furgen
