// TV consoles, the picture painter and the wall art built on it.

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/tv_bath.h"

namespace orvu::furgen {

using num::py_max;
using num::py_min;

// Builds the console around the origin, standing on z = 0: two side bays of stacked fronts and an
// open middle bay with one shelf. For 1800 by 400 by 420 the inside span is 1744; the middle bay
// takes 34 percent of it, 592.96, and each side bay gets 575.52.
Groups _tv_console(double w, double l, double h, bool oak) {
  const double hw = w / 2, hd = l / 2;
  // The clamps hold the legs within 70 to 140 and the top within 22 to 40 at any height. At h =
  // 420 they give 117.6 and 33.6, so the body runs from 117.6 up to 386.4.
  const double leg_h = py_max(70.0, py_min(140.0, 0.28 * h));
  const double top_t = py_max(22.0, py_min(40.0, 0.08 * h));
  const double zt = h - top_t, t = 18;
  const double bx0 = -hw + 10, bx1 = hw - 10, by0 = -hd + 20, by1 = hd - 20;
  const double inner0 = bx0 + t, inner1 = bx1 - t, span = inner1 - inner0;
  const double cw = 0.34 * span, side_w = (span - cw) / 2, yf = by1;
  // Exactly 520 already gets three fronts per side bay. At h = 420 there are two, each 112.4 high,
  // the lower one starting at 143.6.
  const int n = h < 520 ? 2 : 3;
  const double gap = 8, z_lo = leg_h + t, z_hi = zt - t;
  const double xa_c = inner0 + side_w, xb_c = inner1 - side_w, zm = (z_lo + z_hi) / 2;
  Faces body, top_f, legs, hard, led, dark;
  extend(top_f, box(-hw, -hd, zt, hw, hd, h));
  extend(body, box(bx0, by0, leg_h, bx0 + t, by1, zt));
  extend(body, box(bx1 - t, by0, leg_h, bx1, by1, zt));
  extend(body, box(bx0 + t, by0, leg_h, bx1 - t, by1, leg_h + t));
  extend(body, box(bx0 + t, by0, zt - t, bx1 - t, by1, zt));
  extend(body, box(bx0 + t, by0, leg_h + t, bx1 - t, by0 + t, zt - t));
  for (const int k : {-1, 1}) {
    const double xa = k < 0 ? inner0 : inner1 - side_w, xb = xa + side_w;
    // The stack starts one gap up with room for n - 1 gaps, so the top front
    // overlaps the top panel's edge by one gap.
    const double dh = (z_hi - z_lo - gap * (n - 1)) / n;
    for (int i = 0; i < n; ++i) {
      const double z0 = z_lo + gap + i * (dh + gap);
      extend(body, box(xa + 6, yf - 16, z0, xb - 6, yf, z0 + dh));
      // The bar's centre is 13 in front of the body and its radius is 7, so it ends 20 out,
      // exactly on the footprint edge hd. A larger sum would exceed the depth l.
      extend(hard, cyl_x(xa + 0.5 * side_w - 90, xa + 0.5 * side_w + 90, yf + 13, z0 + 0.5 * dh, 7.0, 12));
    }
  }
  extend(body, box(xa_c - 9, by0, leg_h + t, xa_c + 9, by1, zt - t));
  extend(body, box(xb_c - 9, by0, leg_h + t, xb_c + 9, by1, zt - t));
  // The shelf starts 30 from the body's rear edge, which leaves a slot 12 deep between it and the
  // 18 thick back panel.
  extend(body, box(xa_c + 9, by0 + 30, zm - 9, xb_c - 9, by1, zm + 9));
  extend(led, box(xa_c + 9, by1 - 18, z_hi - 12, xb_c - 9, by1, z_hi - 2));
  for (const double sx : {-1.0, 1.0}) {
    const double lx = sx * (hw - 130);
    // The legs rise 8 into the bottom panel, so the two join without a visible seam.
    extend(legs, box(lx - 16, -hd + 46, 0, lx + 16, hd - 46, leg_h + 8));
  }
  extend(legs, box(-(hw - 130), -hd + 60, 0, hw - 130, -hd + 82, 30));
  // This dark plug cuts nothing. It sticks out 2 on both sides of the back panel, so its ends
  // never share a plane with the panel's faces.
  extend(dark, cyl_y(by0 - 2, by0 + t + 2, bx1 - 180, zt - 70, 34.0, 18));
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(oak ? C_OAK : C_WALNUT, std::move(body), m[oak ? "wood_light" : "wood_dark"]));
  out.push_back(group(oak ? C_OAK : C_STONE_DARK, std::move(top_f), m[oak ? "wood_light" : "ceramic"]));
  out.push_back(group(oak ? C_BRASS : C_FRAME, std::move(legs), m[oak ? "metal_brass" : "metal_dark"]));
  out.push_back(group(C_BRASS, std::move(hard), m["metal_brass"]));
  out.push_back(group(C_DARK, std::move(dark), m["plastic"]));
  // The strip's faces are built for both styles, but the oak console drops them here.
  if (!oak) out.push_back(group(C_LED_STRIP, std::move(led), m["led"]));
  return std::move(_finish(out));
}

Groups tv_console_fixed(double w, double l, double h) { return _tv_console(w, l, h, false); }

Groups tv_console_oak(double w, double l, double h) { return _tv_console(w, l, h, true); }

Outline _art_poly(double x0, double z0, double x1, double z1) { return rect(x0, z0, x1, z1); }

// Shapes are placed by fractions of the rectangle, so a picture scales with its opening. Faces are
// gathered by colour, so the two hills share one entry in out.
ColourFaces _art_scene(std::string_view kind, double x0, double z0, double x1, double z1, double yb,
                       double t) {
  const double w = x1 - x0, h = z1 - z0;
  ColourFaces out;
  const auto put = [&](const Rgb& col, Faces faces) { extend(out[col], std::move(faces)); };
  // From here on the name rect means this lambda and hides the free function, so the corners come
  // through _art_poly. With t = 4 the foreground ends 2 in front of the background; t must stay
  // above 2 for it to stand out at all.
  const auto rect = [&](const Rgb& col, double xa, double za, double xb, double zb, bool bg = false) {
    put(col, prism_xz(_art_poly(xa, za, xb, zb), bg ? yb : yb + 1.0, bg ? yb + 2.0 : yb + t));
  };
  const auto tri = [&](const Rgb& col, const Outline& pts) { put(col, prism_xz(pts, yb + 1.0, yb + t)); };
  const auto disc = [&](const Rgb& col, double cx, double cz, double r) {
    put(col, cyl_y(yb + 1.0, yb + t, cx, cz, r, 22));
  };
  if (kind == "landscape") {
    const double base = z0 + 0.36 * h;
    // The sky starts at 0.4 h and the sand ends at 0.42 h; the overlap of 0.02 h closes the seam
    // between the bands.
    rect(C_ART_SKY, x0, z0 + 0.4 * h, x1, z1, true);
    rect(C_ART_SAND, x0, z0, x1, z0 + 0.42 * h, true);
    // The hills stand on 0.36 h, just below the 0.38 h top of the sea band, so no background shows
    // between them.
    tri(C_ART_HILL, {{x0 + 0.04 * w, base}, {x0 + 0.42 * w, base}, {x0 + 0.24 * w, base + 0.32 * h}});
    tri(C_ART_HILL, {{x0 + 0.48 * w, base}, {x0 + 0.94 * w, base}, {x0 + 0.72 * w, base + 0.24 * h}});
    rect(C_ART_SEA, x0, z0 + 0.16 * h, x1, z0 + 0.38 * h);
    // Taking the radius from the shorter side keeps the disc inside the rectangle at any
    // proportion.
    disc(C_ART_SUN, x0 + 0.76 * w, z0 + 0.72 * h, 0.1 * py_min(w, h));
  } else if (kind == "line") {
    rect(C_ART_SAND, x0, z0, x1, z1, true);
    rect(C_ART_INK, x0 + 0.1 * w, z0 + 0.56 * h, x1 - 0.1 * w, z0 + 0.63 * h);
    rect(C_ART_RED, x0 + 0.16 * w, z0 + 0.2 * h, x0 + 0.3 * w, z0 + 0.52 * h);
    rect(C_ART_GOLD, x1 - 0.34 * w, z0 + 0.24 * h, x1 - 0.2 * w, z0 + 0.5 * h);
    rect(C_ART_INK, x0 + 0.42 * w, z0 + 0.15 * h, x1 - 0.42 * w, z0 + 0.22 * h);
  } else {
    rect(C_ART_SKY, x0, z0 + 0.6 * h, x1, z1, true);
    rect(C_ART_SAND, x0, z0 + 0.28 * h, x1, z0 + 0.62 * h, true);
    rect(C_ART_SEA, x0, z0, x1, z0 + 0.3 * h, true);
    disc(C_ART_SUN, x0 + 0.34 * w, z0 + 0.74 * h, 0.13 * py_min(w, h));
  }
  return out;
}

// The board, the mat and the picture follow each other from back to front, and the frame stands
// around the last two. With a depth of 42 and a mat border, the board is 13.44 thick, yb is -7.56,
// the mat adds 4.2 and the picture ends at 0.64, well behind the frame's front at 21.
Groups _art_board(double w, double h, double d, double fw, double mw, std::string_view kind,
                  const mesh::MatPreset* frame_mat) {
  const double hw = w / 2.0, hd = d / 2.0;
  const double bt = py_max(8.0, py_min(16.0, d * 0.32)), yb = -hd + bt;
  Faces frame, back, mat;
  ColourFaces art;
  extend(back, box(-hw, -hd, 0.0, hw, yb, h));
  // The top and bottom rails take the full width and the side pieces fit between them, so no
  // corner is built twice.
  extend(frame, box(-hw, yb, 0.0, hw, hd, fw));
  extend(frame, box(-hw, yb, h - fw, hw, hd, h));
  extend(frame, box(-hw, yb, fw, -hw + fw, hd, h - fw));
  extend(frame, box(hw - fw, yb, fw, hw, hd, h - fw));
  // The opening is inset by frame and mat on each side. For the 700 by 950 single picture fw is
  // 31.5 and mw is 49, which leaves 539 by 789.
  const double ax0 = -hw + fw + mw, ax1 = hw - fw - mw, az0 = fw + mw, az1 = h - fw - mw;
  double y_art;
  if (mw > 0.0) {
    const double mt = py_max(2.0, py_min(5.0, d * 0.1));
    extend(mat, box(-hw + fw, yb, fw, hw - fw, yb + mt, h - fw));
    y_art = yb + mt;
  } else {
    // Without a mat border a 0.6 thick sheet still fills the frame, so the picture has a ground to
    // sit on.
    extend(mat, box(-hw + fw, yb, fw, hw - fw, yb + 0.6, h - fw));
    y_art = yb + 0.6;
  }
  // Openings of 20 mm or less get no picture.
  if (ax1 - ax0 > 20.0 && az1 - az0 > 20.0) art = _art_scene(kind, ax0, az0, ax1, az1, y_art, 4.0);
  const MatTable& m = MAT();
  Groups out;
  if (frame_mat)
    out.push_back(group(C_ART_FRAME_WOOD, std::move(frame), *frame_mat));
  else
    out.push_back(group(C_ART_FRAME, std::move(frame), m["metal_dark"]));
  out.push_back(group(C_OAK, std::move(back), m["wood_light"]));
  out.push_back(group(C_ART_MAT, std::move(mat), m["linen"]));
  std::move(art).emit(out, m["linen"]);
  return std::move(_finish(out));
}

Groups art_single(double w, double l, double h) {
  const double s = py_min(w, h);
  return _art_board(w, h, l, py_max(18.0, s * 0.045), py_max(18.0, s * 0.07), "landscape");
}

Groups art_triptych(double w, double l, double h) {
  // Three equal pictures and two gaps fill w. At 1350 the gap is 29.7 and each picture is 430.2
  // wide, which puts the centres at -459.9, 0 and 459.9.
  const double gap = py_max(20.0, w * 0.022), pw = (w - 2.0 * gap) / 3.0;
  const double fw = py_max(14.0, py_min(pw, h) * 0.05), mw = py_max(0.0, py_min(pw, h) * 0.035);
  const char* kinds[3] = {"landscape", "line", "field"};
  Groups out;
  for (int i = 0; i < 3; ++i) {
    const double dx = (-w) / 2.0 + pw / 2.0 + i * (pw + gap);
    // The returned list lives until the loop ends, so its groups can be shifted and moved out.
    // _art_board has already finished each of them.
    for (auto& g : _art_board(pw, h, l, fw, mw, kinds[i], &MAT()["wood_light"])) {
      g.faces = offset(g.faces, dx);
      out.push_back(std::move(g));
    }
  }
  return out;
}

Groups art_canvas(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0;
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_ART_MAT, box(-hw, -hd, 0.0, hw, hd, h), m["linen"]));
  // The picture starts 1 inside the canvas, whose front is at hd, so its background shows 1 in
  // front of the canvas and the disc 2.
  _art_scene("field", -hw + 8.0, 8.0, hw - 8.0, h - 8.0, hd - 1.0, 3.0).emit(out, m["linen"]);
  return std::move(_finish(out));
}

}  // namespace orvu::furgen
