#pragma once
// Generators of the bookshelves and desks, with the book rows that fill the
// shelves and the glazed door leaves that the glass cabinets share.

#include "furgen/kernel.h"

namespace orvu::furgen {

// Longest stretch of one shelf that books fill: a longer shelf stays bare
// beyond it, so a hand-edited width of 1e7 mm or more costs no more than this.
inline constexpr double BOOK_ROW_MAX = 12000.0;

// One shelf compartment filled with upright books along +x from x0 toward x1
// (at most BOOK_ROW_MAX of it; none from a start that is not finite),
// collected by colour.
ColourFaces _book_row(double x0, double x1, double y0, double y1, double z0, double hmax, double seed = 1.0);
// Adds src's faces to dst colour by colour; new colours go to the end.
void _merge_books(ColourFaces& dst, const ColourFaces& src);

// A pair of framed glass door leaves meeting at x = 0, left leaf first: for
// each leaf its bottom rail, top rail and outer stile go to `wood`, its pane
// to `glass` and its knob (40 mm from the meeting edge, at knob_z) to `metal`.
struct GlassDoors {
  double dw;          // width of one leaf
  double gy0, gy1;    // back and front of the leaves
  double z0, z1;      // bottom and top of the leaves
  double fw;          // frame width
  double knob_z;
};
void _glass_doors(const GlassDoors& d, Faces& wood, Faces& glass, Faces& metal);

Groups bookshelf_open(double w = 900.0, double l = 320.0, double h = 1800.0);
Groups bookcase_glass(double w = 1000.0, double l = 380.0, double h = 1900.0);

Groups desk_drawer(double w = 1400.0, double l = 600.0, double h = 750.0);
Groups desk_lshape(double w = 1600.0, double l = 1400.0, double h = 750.0);
Groups desk_standing(double w = 1400.0, double l = 700.0, double h = 750.0);

}  // namespace orvu::furgen
