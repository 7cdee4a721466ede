// The L-shaped corner sofa in its four styles, with the furniture texture
// maps that fill its groups' texture slot.

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/vanity.h"

namespace orvu::furgen {

namespace {

// One look of the sofa. shell colours the frame, backs, arms and buttons, cush the cushions, pipe
// their edging and pil the two loose pillows. mat is not owned: it points into the MAT() table,
// which must outlive the style.
struct Style {
  Rgb shell, cush, pipe, pil;
  const mesh::MatPreset* mat;
  std::string_view leg;  // "taper", "block" or "slim"
  Rgb leg_col;
  int rows, cols;  // button grid of every back cushion
};

// The style record of `key`; a key the table lacks gives "fabric".
Style _STYLE(std::string_view key) {
  const auto& fab = MAT()["fabric"];
  // Zero rows and columns make _tuft return an empty list, so these cushions carry no buttons.
  // This is also the one style with block legs, which take the wood material and texture below.
  if (key == "wood")
    return {{226, 216, 200},
            {244, 240, 232},
            {206, 176, 132},
            {214, 190, 150},
            &fab,
            "block",
            {150, 112, 74},
            0,
            0};
  if (key == "dark")
    return {
        {62, 64, 68}, {206, 206, 206}, {150, 152, 156}, {120, 122, 126}, &fab, "slim", {40, 42, 46}, 2, 3};
  if (key == "lux")
    return {{238, 234, 226}, {250, 248, 244}, {196, 160, 96}, {206, 178, 120}, &fab, "taper", C_BRASS, 1, 2};
  return {{78, 76, 74}, C_MATT, C_LINEN, C_RUNNER, &fab, "taper", C_FRAME, 1, 3};
}

}  // namespace

// A rectangular ring of four bars, 18 square in section, with its underside at z. The first two
// bars span the full x range and the other two fit between them, so no corner is built twice; the
// y span must exceed 36 or those side bars have no length.
Faces _piping(double x0, double y0, double x1, double y1, double z) {
  const double t = 18.0;
  Faces out = box(x0, y0, z, x1, y0 + t, z + t);
  extend(out, box(x0, y1 - t, z, x1, y1, z + t));
  extend(out, box(x0, y0 + t, z, x0 + t, y1 - t, z + t));
  extend(out, box(x1 - t, y0 + t, z, x1, y1 - t, z + t));
  return out;
}

// Square buttons, 52 wide and 16 high, centred in equal cells: cols runs along the axis u names
// and rows across it. With cols = 3 the centres lie at 1/6, 1/2 and 5/6 of the span. Any u other
// than "x" means y.
Faces _tuft(double x0, double y0, double x1, double y1, double z, std::string_view u, int rows, int cols) {
  Faces out;
  if (rows <= 0 || cols <= 0) return out;
  const double r = 26.0, d = 16.0;
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < rows; ++j) {
      const double fu = (i + 0.5) / cols, fv = (j + 0.5) / rows;
      double cx, cy;
      if (u == "x") {
        cx = x0 + (x1 - x0) * fu;
        cy = y0 + (y1 - y0) * fv;
      } else {
        cy = y0 + (y1 - y0) * fu;
        cx = x0 + (x1 - x0) * fv;
      }
      extend(out, box(cx - r, cy - r, z, cx + r, cy + r, z + d));
    }
  return out;
}

Groups sofa_corner(double w, double l, double h, double chaise_w, bool end_arm, std::string_view style,
                   const MapsFn& maps) {
  TexRef fab = maps("fabric");
  TexRef wood_maps = maps("wood");
  const Style st = _STYLE(style);

  const double hw = w / 2.0, hl = l / 2.0, leg_h = 80.0, frame_top = 300.0, seat_top = 440.0;
  const double arm_t = 240.0, back_t = 280.0, band_d = 950.0;
  // The upper limit is applied last and wins when the two clash: at w = 1000 a chaise_w of 700
  // becomes 400, leaving 600 beside the chaise.
  chaise_w = num::py_min(num::py_max(chaise_w, 600.0), w - 600.0);
  const double cut_x = -hw + chaise_w, cut_y = -hl + band_d;
  const double cy0 = -hl + back_t + 20.0, cy1 = hl - 20.0;
  const double mx0 = cut_x + 24.0, mx1 = hw - arm_t - 20.0, my1 = cut_y - 40.0;
  const double bc0 = seat_top + 10.0, bc1 = h - 16.0;
  const double bx0 = -hw + back_t + 40.0, bx1 = hw - arm_t - 30.0;
  // The side cushions start 240 in front of the rear back, past the 215 that the rear row takes
  // up, so the two rows do not meet in the corner.
  const double by0 = -hl + back_t + 240.0, by1 = end_arm ? hl - arm_t - 20.0 : hl - 20.0;
  const double pil_top = num::py_min(seat_top + 330.0, h - 20.0);

  Faces dark, cush, pipe, pillow, metal;
  extend(dark, box(-hw, -hl, leg_h, hw, cut_y, frame_top));
  // Starting 1 before cut_y makes the two frame boxes overlap, so no seam opens between them.
  extend(dark, box(-hw, cut_y - 1.0, leg_h, cut_x, hl, frame_top));
  extend(cush, rbox(-hw + 24.0, cy0, frame_top, cut_x - 24.0, cy1, seat_top, 60.0, 4));
  // Sunk 4 into the cushion top, the piping stands 14 above it: 436 to 454 against a seat at 440.
  extend(pipe, _piping(-hw + 36.0, cy0 + 12.0, cut_x - 36.0, cy1 - 12.0, seat_top - 4.0));
  for (int i = 0; i < 3; ++i) {
    // Each third loses 6 at both ends, which leaves a gap of 12 between neighbouring cushions.
    const double xa = mx0 + (mx1 - mx0) * i / 3.0 + 6.0, xb = mx0 + (mx1 - mx0) * (i + 1) / 3.0 - 6.0;
    extend(cush, rbox(xa, cy0, frame_top, xb, my1, seat_top, 54.0, 4));
    extend(pipe, _piping(xa + 12.0, cy0 + 12.0, xb - 12.0, my1 - 12.0, seat_top - 4.0));
  }
  extend(dark, rbox(-hw, -hl, frame_top, hw, -hl + back_t, h + 6.0, 50.0, 4));
  extend(dark, rbox(-hw, -hl + back_t, frame_top, -hw + back_t, hl, h + 6.0, 50.0, 4));
  // The back cushions stand from 40 behind to 215 in front of the back's inner face.
  const double bf = -hl + back_t;
  for (int i = 0; i < 3; ++i) {
    const double xa = bx0 + (bx1 - bx0) * i / 3.0 + 8.0, xb = bx0 + (bx1 - bx0) * (i + 1) / 3.0 - 8.0;
    extend(cush, rbox(xa, bf - 40.0, bc0, xb, bf + 215.0, bc1, 70.0, 4));
    extend(pipe, _piping(xa + 20.0, bf - 28.0, xb - 20.0, bf + 203.0, bc1 - 12.0));
    extend(dark, _tuft(xa + 60.0, bf + 196.0, xb - 60.0, bf + 214.0, bc1 - 20.0, "x", st.rows, st.cols));
  }
  const double sf = -hw + back_t;
  for (int i = 0; i < 2; ++i) {
    const double ya = by0 + (by1 - by0) * i / 2.0 + 8.0, yb = by0 + (by1 - by0) * (i + 1) / 2.0 - 8.0;
    extend(cush, rbox(sf - 40.0, ya, bc0, sf + 215.0, yb, bc1, 70.0, 4));
    extend(pipe, _piping(sf - 28.0, ya + 20.0, sf + 203.0, yb - 20.0, bc1 - 12.0));
    extend(dark, _tuft(sf + 196.0, ya + 60.0, sf + 214.0, yb - 60.0, bc1 - 20.0, "y", st.rows, st.cols));
  }
  extend(dark, rbox(hw - arm_t, -hl, frame_top, hw, cut_y, seat_top + 150.0, 60.0, 4));
  if (end_arm) extend(dark, rbox(-hw, hl - arm_t, frame_top, cut_x, hl, seat_top + 150.0, 60.0, 4));
  extend(pillow, rbox(sf + 90.0, bf + 215.0, seat_top + 30.0, sf + 550.0, bf + 395.0, pil_top, 90.0, 4));
  extend(pillow,
         rbox(sf + 30.0, cut_y + 210.0, seat_top + 30.0, sf + 210.0, cut_y + 670.0, pil_top, 90.0, 4));

  const Pt2 legs[6] = {{-hw + 130.0, -hl + 130.0},   {hw - 130.0, -hl + 130.0},
                       {-hw + 130.0, hl - 130.0},    {cut_x - 130.0, hl - 130.0},
                       {cut_x + 300.0, -hl + 130.0}, {-hw + 130.0, cut_y + 300.0}};
  const bool block = st.leg == "block";
  // Slim legs end 30 above leg_h, inside the frame; the other two forms stop at its underside.
  for (const auto& [px, py] : legs) {
    if (block)
      extend(metal, box(px - 34.0, py - 34.0, 0.0, px + 34.0, py + 34.0, leg_h));
    else if (st.leg == "slim")
      extend(metal, taper(px, py, 34.0, 34.0, 16.0, 16.0, 0.0, leg_h + 30.0));
    else
      extend(metal, taper(px, py, 54.0, 54.0, 30.0, 30.0, 0.0, leg_h));
  }

  Groups out;
  // Pointers, not copies, so that the move in the loop empties the lists themselves; none of the
  // four may be read afterwards.
  const std::pair<Rgb, Faces*> fabric_parts[] = {
      {st.shell, &dark}, {st.cush, &cush}, {st.pipe, &pipe}, {st.pil, &pillow}};
  for (const auto& [col, faces] : fabric_parts) {
    out.push_back(group(col, std::move(*faces), *st.mat));
    out.back().tex = fab;
  }
  out.push_back(group(st.leg_col, std::move(metal), block ? MAT()["wood_light"] : MAT()["metal_dark"]));
  if (block) out.back().tex = wood_maps;
  return _finish(out);
}

}  // namespace orvu::furgen
