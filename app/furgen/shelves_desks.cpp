/*
 * Builds the bookshelves and desks as lists of box and cylinder faces, one list for each material.
 * Every generator takes width, depth and height in mm, centres the piece on x = y = 0 with its
 * front at +y and its feet at z = 0, and passes its groups through _finish as the last step. The
 * two bookcases fill their compartments with _book_row and gather the rows by colour with
 * _merge_books, so the number of groups follows the colours used and not the number of books.
 * Board thicknesses and many offsets are fixed, so only the spaces between them stretch with the
 * size.
 */
#include "furgen/shelves_desks.h"

#include "base/num.h"
#include "furgen/beds_bath.h"
#include "furgen/catalogue.h"

#include <cmath>

namespace orvu::furgen {

using num::py_min;

// Walks along x placing one book after another, with _nap's second argument giving thickness,
// height and colour separate draws. If _nap gave 0 throughout, each book would take 39 mm: from 0
// to 100 that makes books at 0 and 39, and the walk stops at 78 because 78 is not below 66.
ColourFaces _book_row(double x0, double x1, double y0, double y1, double z0, double hmax, double seed) {
  constexpr std::int64_t N = std::int64_t(BOOK_COLS.size());
  ColourFaces out;
  if (!std::isfinite(x0)) return out;
  // Caps the row before the loop, so an infinite x1 still gives a finite number of books.
  x1 = py_min(x1, x0 + BOOK_ROW_MAX);
  double x = x0;
  for (int i = 0; x < x1 - 34; ++i) {
    double th = 30 + 18 * (0.5 + 0.5 * _nap(i, 1, seed));
    // The loop condition leaves more than 34 mm here, so a book cut to the end of the row keeps a
    // positive width after the 5 mm gap is taken off.
    if (x + th > x1) th = x1 - x;
    const double hh = hmax * (0.6 + 0.32 * (0.5 + 0.5 * _nap(i, 2, seed)));
    const double k = (0.5 + 0.5 * _nap(i, 3, seed)) * double(N);
    // The remainder sends k = N, reached when _nap gives 1, back to the first colour instead of
    // past the end of the table.
    const Rgb& col = BOOK_COLS[std::size_t(trunc_count(k) % N)];
    extend(out[col], box(x, y0, z0, x + th - 5, y1, z0 + hh));
    // Near 1e19 doubles lie 2048 apart, so adding under 50 changes nothing and the loop would not
    // end.
    if (x + th == x) break;  // a coordinate too large to step
    x = x + th;
  }
  return out;
}

// src must be a different object from dst, since a list cannot be inserted into itself from its
// own range.
void _merge_books(ColourFaces& dst, const ColourFaces& src) {
  for (const auto& [col, faces] : src.items()) {
    Faces& into = dst[col];
    into.insert(into.end(), faces.begin(), faces.end());
  }
}

// Needs dw above fw, z1 - z0 above 2 * fw and a leaf deeper than 10 mm, or the pane has no size
// left. The pane is set in 7 mm at the back and 3 mm at the front, so a 24 mm leaf holds 14 mm of
// glass.
void _glass_doors(const GlassDoors& d, Faces& wood, Faces& glass, Faces& metal) {
  for (const int k : {-1, 1}) {
    const double xa = k < 0 ? -d.dw : 0.0, xb = k < 0 ? 0.0 : d.dw;
    extend(wood, box(xa, d.gy0, d.z0, xb, d.gy1, d.z0 + d.fw));
    extend(wood, box(xa, d.gy0, d.z1 - d.fw, xb, d.gy1, d.z1));
    // One stile, at the outer edge: the leaves meet at x = 0 without one.
    if (k < 0)
      extend(wood, box(xa, d.gy0, d.z0, xa + d.fw, d.gy1, d.z1));
    else
      extend(wood, box(xb - d.fw, d.gy0, d.z0, xb, d.gy1, d.z1));
    const double gxa = k < 0 ? xa + d.fw : xa, gxb = k < 0 ? xb : xb - d.fw;
    extend(glass, box(gxa, d.gy0 + 7, d.z0 + d.fw, gxb, d.gy1 - 3, d.z1 - d.fw));
    const double hx = k < 0 ? xb - 40 : xa + 40;
    extend(metal, cyl_y(d.gy1 - 20, d.gy1, hx, d.knob_z, 9, 12));
  }
}

Groups bookshelf_open(double w, double l, double h) {
  const double hw = w / 2, hd = l / 2, t = 20, plinth = 70;
  const int n = 5;
  // With h = 1800 a cell is 342, so the shelves are centred at 412, 754, 1096 and 1438, and the
  // fifth cell ends under the top board at 1780.
  const double cell = (h - t - plinth) / n;
  Faces wood, frame;
  ColourFaces books;
  extend(wood, box(-hw, -hd, 0, -hw + t, hd, h));
  extend(wood, box(hw - t, -hd, 0, hw, hd, h));
  extend(wood, box(-hw, -hd, 0, hw, -hd + t, h));
  extend(wood, box(-hw + t, -hd + t, h - t, hw - t, hd, h));
  extend(wood, box(-hw + t, -hd + t, plinth - t, hw - t, hd, plinth));
  for (int i = 1; i < n; ++i) {
    const double z = plinth + cell * i;
    extend(wood, box(-hw + t, -hd + t, z - t / 2, hw - t, hd - 12, z + t / 2));
  }
  extend(wood, box(-t / 2, -hd + t, plinth, t / 2, hd - 12, h - t));
  extend(frame, box(-hw + t, hd - 26, 0, hw - t, hd, plinth));
  const double hm = (cell - t) * 0.72;
  for (int i = 0; i < n; ++i) {
    // The lowest board has its top face at plinth, while the others are centred on their height
    // and reach t / 2 above it: row 0 stands at 70, row 1 at 422.
    const double z0 = plinth + cell * i + (i > 0 ? t / 2 : 0);
    // Seeds 3 to 7 on the left and 11 to 15 on the right do not overlap, so no two compartments
    // share one.
    _merge_books(books, _book_row(-hw + t + 14, -t / 2 - 10, -hd + t, -hd + 165, z0, hm, 3 + i));
    _merge_books(books, _book_row(t / 2 + 10, hw - t - 14, -hd + t, -hd + 165, z0, hm, 11 + i));
  }
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_OAK, std::move(wood), m["wood_light"]));
  out.push_back(group(C_FRAME, std::move(frame), m["metal_dark"]));
  std::move(books).emit(out, m["fabric"]);
  return std::move(_finish(out));
}

Groups bookcase_glass(double w, double l, double h) {
  // dt is both the shelf thickness and the depth of the doors: shelves stop at hd - dt, where the
  // leaves begin. The books reach a fixed 160 from the back, which stays behind the doors only
  // while l is above 184.
  const double hw = w / 2, hd = l / 2, t = 25, plinth = 60, dt = 24, fw = 38;
  const int n = 4;
  const double cell = (h - t - plinth) / n;
  Faces wood, glass, metal;
  ColourFaces books;
  extend(wood, box(-hw, -hd, 0, -hw + t, hd, h));
  extend(wood, box(hw - t, -hd, 0, hw, hd, h));
  extend(wood, box(-hw + t, -hd, h - t, hw - t, hd, h));
  extend(wood, box(-hw + t, -hd, plinth - t, hw - t, hd, plinth));
  extend(wood, box(-hw + t, -hd, 0, hw - t, -hd + t, h - t));
  for (int i = 1; i < n; ++i) {
    const double z = plinth + cell * i;
    extend(wood, box(-hw + t, -hd + t, z - dt / 2, hw - t, hd - dt, z + dt / 2));
  }
  for (int i = 0; i < n; ++i) {
    const double z0 = plinth + cell * i + (i > 0 ? dt / 2 : 0);
    _merge_books(books, _book_row(-hw + t + 16, hw - t - 16, -hd + t, -hd + 160, z0, (cell - dt) * 0.7, 5 + i));
  }
  // Each leaf is 8 mm narrower than half the opening, which leaves that gap at its outer side:
  // with w = 1000, 467 out of 475.
  _glass_doors({.dw = (w - 2 * t) / 2 - 8,
                .gy0 = hd - dt,
                .gy1 = hd,
                .z0 = plinth,
                .z1 = h - t,
                .fw = fw,
                .knob_z = (plinth + h - t) / 2},
               wood, glass, metal);
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_OAK, std::move(wood), m["wood_light"]));
  out.push_back(group(C_GLASS, std::move(glass), m["glass"]));
  out.push_back(group(C_BRASS, std::move(metal), m["metal_brass"]));
  std::move(books).emit(out, m["fabric"]);
  return std::move(_finish(out));
}

Groups desk_drawer(double w, double l, double h) {
  const double hw = w / 2, hd = l / 2, plinth = 60, pw = py_min(460.0, 0.36 * w), zt = h - 28;
  // Three fronts share the height with four gaps. With h = 750, zh is 662 and dh 210, so the
  // fronts start at 68, 286 and 504, and the last ends at 714, 8 below the top.
  const double px0 = -hw + 24, px1 = px0 + pw, gap = 8, zh = zt - plinth, dh = (zh - 4 * gap) / 3;
  Faces wood, frame, metal;
  extend(wood, box(-hw, -hd, zt, hw, hd, h));
  extend(wood, box(px0, -hd + 20, plinth, px1, hd - 20, zt));
  extend(frame, box(px0 + 20, -hd + 40, 0, px1 - 20, hd - 40, plinth));
  for (int i = 0; i < 3; ++i) {
    const double d0 = plinth + gap + i * (dh + gap), yy = hd - 20;
    extend(wood, box(px0 + 6, yy, d0, px1 - 6, yy + 18, d0 + dh));
    // The 26 is the 18 mm front plus the 8 mm bar radius, so the handle just touches the front.
    extend(metal, cyl_x(px0 + pw / 2 - 90, px0 + pw / 2 + 90, yy + 26, d0 + dh / 2, 8, 12));
  }
  extend(wood, box(hw - 48, -hd + 20, 0, hw - 20, hd - 20, zt));
  extend(wood, box(px1, -hd + 20, plinth, hw - 48, -hd + 48, plinth + 420));
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_OAK, std::move(wood), m["wood_light"]));
  out.push_back(group(C_FRAME, std::move(frame), m["metal_dark"]));
  out.push_back(group(C_BRASS, std::move(metal), m["metal_brass"]));
  return std::move(_finish(out));
}

Groups desk_lshape(double w, double l, double h) {
  const double hw = w / 2, hd = l / 2, zt = h - 26, ysplit = hd - 640, xsplit = hw - 640;
  Faces wood, frame, metal;
  extend(wood, box(-hw, ysplit, zt, hw, hd, h));
  // The side wing runs 2 mm into the main top so that no slit shows where they meet.
  extend(wood, box(xsplit, -hd, zt, hw, ysplit + 2, h));
  extend(metal, cylinder(hw - 180, hd - 170, 40, zt - 3, h + 2, 18));
  const Pt2 posts[4] = {{-hw + 70, hd - 70}, {-hw + 70, ysplit + 70}, {hw - 70, hd - 70}, {hw - 70, -hd + 70}};
  for (const auto& [lx, ly] : posts) extend(frame, box(lx - 25, ly - 25, 0, lx + 25, ly + 25, zt));
  const double cx0 = hw - 560, cx1 = hw - 80, cy0 = -hd + 70, cy1 = cy0 + 420;
  extend(wood, box(cx0, cy0, 0, cx1, cy1, zt));
  extend(metal, cyl_x(cx0 + 80, cx1 - 80, cy1 + 24, 0.55 * zt, 8, 12));
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_WALNUT, std::move(wood), m["wood_dark"]));
  out.push_back(group(C_FRAME, std::move(frame), m["metal_dark"]));
  out.push_back(group(C_BRASS, std::move(metal), m["metal_brass"]));
  return std::move(_finish(out));
}

// The columns are two overlapping stages: the lower ends at 470 and the upper runs from 430 to the
// underside of the top, so h changes only the upper stage and must stay above 456.
Groups desk_standing(double w, double l, double h) {
  const double hw = w / 2, hd = l / 2, zt = h - 26, px = py_min(420.0, 0.62 * hw);
  Faces wood, frame, panel;
  extend(wood, box(-hw, -hd, zt, hw, hd, h));
  for (const double sx : {-1.0, 1.0}) {
    const double x = sx * px;
    extend(frame, box(x - 46, -hd + 36, 0, x + 46, hd - 36, 46));
    extend(frame, box(x - 42, -44, 30, x + 42, 44, 470));
    extend(frame, box(x - 30, -33, 430, x + 30, 33, zt));
  }
  extend(frame, box(-px, -30, 470, px, 30, 540));
  extend(panel, box(-190, hd - 16, zt - 34, 190, hd - 4, zt - 6));
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_OAK, std::move(wood), m["wood_light"]));
  out.push_back(group(C_FRAME, std::move(frame), m["metal_dark"]));
  out.push_back(group(C_PANEL, std::move(panel), m["plastic"]));
  return std::move(_finish(out));
}

}  // namespace orvu::furgen
