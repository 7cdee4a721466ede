// The TV-wall kit and the eight TV feature walls built on it.

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/tv_bath.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
// The fourth and fifth groups of every TV wall: the kit's liner and its
// (empty) screen slot.
void screen_groups(Groups& out, Faces bez, Faces sc) {
  // Both groups share the bezel colour and differ in material. A group is pushed even for an empty
  // list, and its index depends on how many groups the wall pushed before the call.
  const MatTable& m = MAT();
  out.push_back(group(C_TVW_BEZEL, std::move(bez), m["plastic"]));
  out.push_back(group(C_TVW_BEZEL, std::move(sc), m["glass"]));
}

// Appends the kit's LED group last and returns the finished list.
Groups finish_wall(Groups& out, Faces led) {
  for (auto& g : _tvwall_led(std::move(led))) out.push_back(std::move(g));
  return std::move(_finish(out));
}
}  // namespace

// Returns the first match in the table; a key that is not listed gives nullopt, not a zero
// thickness.
std::optional<double> tvwall_back_t(std::string_view gen_key) {
  for (const auto& [key, t] : TVWALL_BACK_T)
    if (key == gen_key) return t;
  return std::nullopt;
}

// Gives the TV opening as {x0, x1, z0, z1}, centred in x. The walls take their cut-outs and side
// units from it, so a change here moves them all.
TvVoid _tv_void(double w, double h) {
  // The 0.46 cap leaves at least 4 percent of the wall's width on each side of the opening.
  const double hw = py_min(TV_W / 2 + TV_PAD, 0.46 * w);
  double z0 = py_min(TV_BOTTOM - TV_PAD, 0.3 * h);
  // The floor of 120 is applied after the 30 percent cap and so wins on low walls: h = 300 caps z0
  // at 90, then this raises it to 120.
  z0 = py_max(120.0, z0);
  double z1 = py_min(TV_BOTTOM + TV_H + TV_PAD, h - 60);
  // An opening shorter than the TV is stretched upward, now to within 40 of the top instead of 60.
  // On a very low wall it can still end up shorter than TV_H.
  if (z1 - z0 < TV_H) z1 = py_min(h - 40, z0 + TV_H);
  return {-hw, hw, z0, z1};
}

// Returns the width, height and bottom edge left once the padding is taken off the opening. A size
// that is present is used even when it is zero; only an absent one gets the default. At the
// default width the 0.46 cap decides, so the width is 0.92 * (TV_W + 2 * TV_PAD) less two pads.
std::tuple<double, double, double> tv_frame_size(std::optional<double> w, std::optional<double> h) {
  const double ww = w ? *w : TV_W + 2 * TV_PAD;
  const double hh = h ? *h : TV_BOTTOM + TV_H + 2 * TV_PAD;
  const auto [vx0, vx1, vz0, vz1] = _tv_void(ww, hh);
  return {vx1 - vx0 - 2 * TV_PAD, vz1 - vz0 - 2 * TV_PAD, vz0 + TV_PAD};
}

// Cuts a rectangular opening by laying up to four boxes around it. The strips below and above take
// the full width, and the side strips span just vz0 to vz1, so none overlap. The side strips use
// those heights unclamped, so the opening must lie between z0 and z1. Strips of 0.5 or less are
// left out.
Faces _face_minus_void(double x0, double x1, double z0, double z1, double yb, double yf, double vx0,
                       double vx1, double vz0, double vz1) {
  Faces out;
  if (vz0 > z0 + 0.5) extend(out, box(x0, yb, z0, x1, yf, vz0));
  if (vz1 < z1 - 0.5) extend(out, box(x0, yb, vz1, x1, yf, z1));
  if (vx0 > x0 + 0.5) extend(out, box(x0, yb, vz0, vx0, yf, vz1));
  if (vx1 < x1 - 0.5) extend(out, box(vx1, yb, vz0, x1, yf, vz1));
  return out;
}

// Returns liner, screen and border, of which only the liner has faces. It starts at py and runs
// TV_NICHE_Y forward, so each wall passes the front plane of its back slab.
std::tuple<Faces, Faces, Faces> _tvwall_screen(double py) {
  // The largest opening the kit gives, inset: the liner ignores the wall's size.
  const double ins = TV_LINER_IN;
  const double vx0 = -(TV_W / 2 + TV_PAD) + ins, vx1 = TV_W / 2 + TV_PAD - ins;
  const double vz0 = TV_BOTTOM - TV_PAD + ins, vz1 = TV_BOTTOM + TV_H + TV_PAD - ins;
  return {box(vx0, py, vz0, vx1, py + TV_NICHE_Y, vz1), Faces{}, Faces{}};
}

// The top comes first in the result, so callers must bind z1 before z0. With lift the box starts
// at a tenth of h, held between 170 and 260: h 2400 and box_h 380 give 240 to 620. Without lift
// the top is fixed at 0.3 * h, here 720, and the base hangs box_h below it.
std::pair<double, double> _tvwall_layout(double w, double h, double box_h, bool lift) {
  double z1 = 0.3 * h, z0 = z1 - box_h;
  if (lift) {
    z0 = py_max(170.0, py_min(260.0, 0.1 * h));
    z1 = z0 + box_h;
  }
  return {z1, z0};
}

Groups _tvwall_led(Faces led) {
  Groups out;
  out.push_back(group(C_TVW_LED, std::move(led), MAT()["led"]));
  return out;
}

Groups tvwall_stone(double w, double l, double h) {
  const double hd = l / 2.0, y0 = -hd, panel_y = y0 + 60.0, ft = 24.0;
  Faces stone, dark, black, bez, shelf, led, sc;
  const auto [vx0, vx1, vz0, vz1] = _tv_void(w, h);
  extend(stone, box(-w / 2, y0, 0, w / 2, panel_y, h));
  // The dark strip takes the left 24 percent and the stone the rest, meeting at -0.26 * w. For w
  // 3000 that is -780.
  const double dk_x = -w / 2 + w * 0.24;
  extend(stone, _face_minus_void(dk_x, w / 2, 0, h, panel_y, panel_y + ft, vx0, vx1, vz0, vz1));
  extend(dark, box(-w / 2, panel_y, 0, dk_x, panel_y + ft, h));
  for (const double sx : {-1.0, 1.0}) {
    // The trims sit from 18 to 30 outside the opening and stand 16 in front of the cladding.
    const double x = sx * (vx1 + 24.0);
    extend(black, box(x - 6, panel_y + ft, 0, x + 6, panel_y + ft + 16, h));
  }
  // The seam gets its own trim only when it is clear of the one beside the opening. Past 60, more
  // than 24 remains between the two strips.
  if (std::fabs(dk_x) > vx1 + 60.0)
    extend(black, box(dk_x - 6, panel_y + ft, 0, dk_x + 6, panel_y + ft + 16, h));
  auto [fr, sc2, bd] = _tvwall_screen(panel_y);
  extend(bez, std::move(fr));
  extend(sc, std::move(sc2));
  const auto [z1, z0] = _tvwall_layout(w, h, 380.0, true);
  // The top board takes the last 20 of the box height. For h 2400 the shelf body runs from 240 to
  // 600, the board from 600 to 620, and the light from 228 to 238 below.
  extend(shelf, box(-0.36 * w, y0 + 10, z0, 0.36 * w, y0 + l - 20, z1 - 20));
  extend(black, box(-0.36 * w - 14, y0 + 6, z1 - 20, 0.36 * w + 14, y0 + l - 14, z1));
  extend(led, box(-0.36 * w, y0 + l - 22, z0 - 12, 0.36 * w, y0 + l - 12, z0 - 2));
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_TVW_STONE, std::move(stone), m["ceramic"]));
  out.push_back(group(C_TVW_GRAY, std::move(dark), m["ceramic"]));
  out.push_back(group(C_TVW_BLACK, std::move(black), m["metal_dark"]));
  screen_groups(out, std::move(bez), std::move(sc));
  out.push_back(group(C_TVW_SHELF, std::move(shelf), m["wood_dark"]));
  return finish_wall(out, std::move(led));
}

Groups tvwall_wood_slat(double w, double l, double h) {
  const double hd = l / 2.0, y0 = -hd, panel_y = y0 + 50.0, ft = 20.0, slat_out = 30.0;
  Faces base, slat, stone, shelf, led, bez, sc;
  const auto [vx0, vx1, vz0, vz1] = _tv_void(w, h);
  extend(base, box(-w / 2, y0, 0, w / 2, panel_y, h));
  // The stone band reaches at least 40 and at most 260 beyond the opening, with 0.34 * w deciding
  // in between. If vx1 were 700 and w 3000, 1020 would be cut to 960.
  const double st_x1 = py_max(vx1 + 40, py_min(0.34 * w, vx1 + 260));
  extend(stone, _face_minus_void(-st_x1, st_x1, 0, h, panel_y, panel_y + ft, vx0, vx1, vz0, vz1));
  const std::int64_t n = py_max<std::int64_t>(12, trunc_count(w / 64.0));
  // Dividing w by the whole count makes the slats fill the wall exactly. For w 3000 and a count of
  // 46, pitch is about 65.2 and each slat about 33.9 wide.
  const double pitch = w / double(n), sw = pitch * 0.52;
  for (std::int64_t i = 0; i < n; ++i) {
    const double xc = -w / 2 + pitch * (double(i) + 0.5);
    // A slat crossing the band's edge is kept. It starts at the same plane as the stone but is 50
    // deep against 20, so it shows in front.
    if (std::fabs(xc) < st_x1 - sw * 0.5) continue;  // wholly inside the stone band
    extend(slat, box(xc - sw / 2, panel_y, 0, xc + sw / 2, panel_y + ft + slat_out, h));
  }
  auto [fr, sc2, bd] = _tvwall_screen(panel_y);
  extend(bez, std::move(fr));
  extend(sc, std::move(sc2));
  extend(shelf, box(-0.44 * w, y0 + 6, 0, 0.44 * w, y0 + l - 16, 180));
  extend(led, box(-0.44 * w, y0 + l - 18, 180, 0.44 * w, y0 + l - 8, 192));
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_TVW_OAK, std::move(base), m["wood_light"]));
  out.push_back(group(C_TVW_SLAT, std::move(slat), m["wood_light"]));
  out.push_back(group(C_TVW_STONE, std::move(stone), m["ceramic"]));
  screen_groups(out, std::move(bez), std::move(sc));
  out.push_back(group(C_TVW_TRAV, std::move(shelf), m["ceramic"]));
  return finish_wall(out, std::move(led));
}

Groups tvwall_microcement_arch(double w, double l, double h) {
  const double hd = l / 2.0, y0 = -hd, back_t = 70.0, py = y0 + back_t, ft = 56.0;
  const int seg = 30;
  Faces body, arch, led, shelf, bez, sc;
  const auto [vx0, vx1, vz0, vz1] = _tv_void(w, h);
  // Half the arch's width: the opening plus 180 per side, capped at 0.4 * w but never under 420.
  // The body's side boxes run from this to w / 2, so the wall must be wider than 840.
  const double aw = py_max(420.0, py_min((vx1 - vx0) / 2.0 + 180.0, w * 0.4));
  const double az = py_min(vz1 + 120.0, h * 0.58);
  // The rise follows the width but leaves 140 above the crown. The floor of 120 cannot break that
  // once h is 620 or more, since az is at most 0.58 * h.
  const double rz = py_max(120.0, py_min(aw * 0.52, h - 140.0 - az));
  extend(body, box(-w / 2, y0, 0.0, w / 2, py, h));
  extend(body, box(-w / 2, py, 0.0, -aw, py + ft, h));
  extend(body, box(aw, py, 0.0, w / 2, py + ft, h));
  extend(body, box(-aw, py, az + rz, aw, py + ft, h));
  // The arch's edge is a staircase sampled at the strips' middles.
  for (int i = 0; i < seg; ++i) {
    const double x0a = -aw + 2.0 * aw * i / seg, x1a = -aw + 2.0 * aw * (i + 1) / seg;
    const double xm = (x0a + x1a) / 2.0;
    // Height of the half ellipse at the strip's middle. Each box fills from there up to the crown
    // line az + rz, where the solid body above begins.
    const double zc = az + rz * std::sqrt(py_max(0.0, 1.0 - (xm / aw) * (xm / aw)));
    extend(arch, box(x0a, py, zc, x1a, py + ft, az + rz));
  }
  const double step = 2.0 * aw / seg;
  for (int i = 0; i < seg; ++i) {
    // The lights are spaced by equal angles, not equal x, and sit on an ellipse scaled to 0.97,
    // just inside the arch. Neighbours are at most about 0.102 * aw apart in x and each is about
    // 0.113 * aw wide, so they overlap sideways.
    const double t = std::numbers::pi * (i + 0.5) / seg;
    const double xa = -aw * 0.97 * std::cos(t), za = az + rz * 0.97 * std::sin(t);
    extend(led, box(xa - step * 0.85, py + ft - 6.0, za - 12.0, xa + step * 0.85, py + ft + 8.0, za + 12.0));
  }
  auto [fr, sc2, bd] = _tvwall_screen(py);
  extend(bez, std::move(fr));
  extend(sc, std::move(sc2));
  // Here z1 is the shelf's underside, not its top as in the walls that use _tvwall_layout.
  const double z1 = py_max(200.0, py_min(280.0, h * 0.1));
  extend(shelf, box(-w * 0.44, y0 + 10.0, z1, w * 0.44, y0 + l - 18.0, z1 + 34.0));
  extend(led, box(-w * 0.44, y0 + l - 22.0, z1 - 12.0, w * 0.44, y0 + l - 12.0, z1 - 2.0));
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_TVW_CREAM, std::move(body), m["ceramic"]));
  out.push_back(group(C_TVW_CREAM, std::move(arch), m["ceramic"]));
  screen_groups(out, std::move(bez), std::move(sc));
  out.push_back(group(C_TVW_CREAM, std::move(shelf), m["ceramic"]));
  return finish_wall(out, std::move(led));
}

Groups tvwall_glass_vitrine(double w, double l, double h) {
  const double hd = l / 2.0, y0 = -hd, back_t = 50.0, py = y0 + back_t, ft = 18.0, t = 16.0, z1 = 230.0;
  Faces body, frame, glass, shelf, led, bez, sc;
  const auto [vx0, vx1, vz0, vz1] = _tv_void(w, h);
  extend(body, box(-w / 2, y0, 0.0, w / 2, py, h));
  extend(body, _face_minus_void(-w / 2, w / 2, 0.0, h, py, py + ft, vx0, vx1, vz0, vz1));
  // Puts the cabinets' front 40 behind the full depth l.
  const double vd = l - back_t - 40.0;
  for (const double sx : {-1.0, 1.0}) {
    const double xa = sx * py_max(vx1 + 55.0, w * 0.3), xb = sx * (w / 2.0 - t);
    // On the left side xa is the larger value, so the pair is sorted before boxes are built from
    // it.
    const double x0c = py_min(xa, xb), x1c = py_max(xa, xb);
    // Drops the whole cabinet when the space is too narrow. It also covers xa passing xb: the
    // opening is at most 0.46 * w, so they cross by less than 71, well under 200.
    if (x1c - x0c < 200.0) continue;
    extend(frame, box(x0c, py, 0.0, x0c + t, py + vd, h));
    extend(frame, box(x1c - t, py, 0.0, x1c, py + vd, h));
    extend(frame, box(x0c, py, 0.0, x1c, py + vd, t));
    extend(frame, box(x0c, py, h - t, x1c, py + vd, h));
    for (const double f : {0.34, 0.67})
      extend(frame, box(x0c + t, py + 6.0, h * f, x1c - t, py + vd - 6.0, h * f + t));
    const double gw = x1c - x0c - 2 * t;
    // Aims at panes 32 wide but makes at least 8. A gw of 552 gives 17 panes with a pitch of about
    // 32.5, and trimming 1.5 from each edge leaves a gap of 3.
    const std::int64_t n = py_max<std::int64_t>(8, trunc_count(gw / 32.0));
    const double pw = gw / double(n);
    for (std::int64_t i = 0; i < n; ++i) {
      const double gx = x0c + t + pw * double(i);
      extend(glass, box(gx + 1.5, py + vd - 8.0, t, gx + pw - 1.5, py + vd, h - t));
    }
    for (const double f : {0.34, 0.67})
      extend(led,
             box(x0c + t + 8.0, py + vd - 40.0, h * f - 12.0, x1c - t - 8.0, py + vd - 26.0, h * f - 4.0));
  }
  auto [fr, sc2, bd] = _tvwall_screen(py);
  extend(bez, std::move(fr));
  extend(sc, std::move(sc2));
  extend(shelf, box(vx0 - 20.0, y0 + 8.0, 0.0, vx1 + 20.0, y0 + l - 16.0, z1));
  extend(led, box(vx0 - 20.0, y0 + l - 18.0, z1, vx1 + 20.0, y0 + l - 8.0, z1 + 12.0));
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_TVW_MARBLE, std::move(body), m["ceramic"]));
  out.push_back(group(C_TVW_BLACK, std::move(frame), m["metal_dark"]));
  out.push_back(group(C_TVW_GLASS, std::move(glass), m["glass"]));
  screen_groups(out, std::move(bez), std::move(sc));
  out.push_back(group(C_TVW_TRAV, std::move(shelf), m["ceramic"]));
  return finish_wall(out, std::move(led));
}

Groups tvwall_metal_frame(double w, double l, double h) {
  const double hd = l / 2.0, y0 = -hd, back_t = 60.0, py = y0 + back_t, ft = 20.0, tube = 40.0;
  Faces slab, frame, shelf, led, bez, sc;
  const auto [vx0, vx1, vz0, vz1] = _tv_void(w, h);
  // Centre line of the upright tubes. They are 40 wide, so their outer edges land on w / 2, while
  // the slab ends hidden behind them.
  const double inner = w * 0.5 - 20.0;
  extend(slab, box(-inner, y0, 0.0, inner, py, h));
  extend(slab, _face_minus_void(-inner, inner, 0.0, h, py, py + ft, vx0, vx1, vz0, vz1));
  const double fo = 46.0;
  for (const double sx : {-1.0, 1.0})
    extend(frame, box(sx * inner - 20.0, py, 0.0, sx * inner + 20.0, py + fo, h));
  extend(frame, box(-inner - 20.0, py, h - tube, inner + 20.0, py + fo, h));
  extend(frame, box(-inner - 20.0, py, 0.0, inner + 20.0, py + fo, tube));
  auto [fr, sc2, bd] = _tvwall_screen(py);
  extend(bez, std::move(fr));
  extend(sc, std::move(sc2));
  const double x_out = inner, x_in = vx1 + 50.0;
  // Used in this order, unsorted: on low walls the heights can cross.
  const double zs[3] = {py_max(vz0 - 210.0, 300.0), (vz0 + vz1) / 2.0,
                        py_min(h - 380.0, py_max(vz1 + 120.0, h * 0.7))};
  for (const double z : zs) {
    std::vector<std::pair<double, double>> spans;
    // A shelf at least 20 below or above the opening runs the full width; any other is split so
    // that it does not cross the TV. The middle height always splits while the opening has a
    // positive height.
    if (z <= vz0 - 20.0 || z >= vz1 + 20.0)
      spans = {{-x_out, x_out}};
    else
      spans = {{-x_out, -x_in}, {x_in, x_out}};
    for (const auto& [a, b] : spans) {
      // Also rejects spans whose ends have crossed, where b - a is negative. The light loses 20 at
      // each end, so at least 80 of it remains.
      if (b - a < 120.0) continue;
      extend(shelf, box(a, y0 + 12.0, z, b, y0 + l - 26.0, z + 26.0));
      extend(led, box(a + 20.0, y0 + l - 30.0, z - 10.0, b - 20.0, y0 + l - 20.0, z - 2.0));
    }
  }
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_TVW_STONE, std::move(slab), m["ceramic"]));
  out.push_back(group(C_TVW_BLACK, std::move(frame), m["metal_dark"]));
  screen_groups(out, std::move(bez), std::move(sc));
  out.push_back(group(C_TVW_SHELF, std::move(shelf), m["wood_dark"]));
  return finish_wall(out, std::move(led));
}

Groups tvwall_luxury_marble(double w, double l, double h) {
  const double hd = l / 2, y0 = -hd, back_t = 70, py = y0 + back_t, ft = 34;
  Faces base, side, bez, metal, shelf, led;
  const auto [vx0, vx1, vz0, vz1] = _tv_void(w, h);
  extend(base, box(-w / 2, y0, 0, w / 2, py, h));
  extend(base, _face_minus_void(-w / 2, w / 2, 0, h, py, py + ft, vx0, vx1, vz0, vz1));
  for (const double sx : {-1.0, 1.0}) {
    // The side panels start 30 outside the opening or at 0.26 * w, whichever is further out, and
    // stand 16 in front of the main face. A brass strip marks each inner edge.
    const double xa = sx * py_max(vx1 + 30, 0.26 * w), xb = sx * w / 2;
    extend(side, box(py_min(xa, xb), py, 0, py_max(xa, xb), py + ft + 16, h));
    extend(metal, box(xa - 5, py + ft + 16, 0, xa + 5, py + ft + 22, h));
  }
  auto [fr, sc, bd] = _tvwall_screen(py);
  extend(bez, std::move(fr));
  extend(metal, std::move(bd));
  // A brass line on the opening's upper edge, 6 high and 6 in front of the face.
  extend(metal, box(vx0, py + ft, vz1, vx1, py + ft + 6, vz1 + 6));
  const auto [z1, z0] = _tvwall_layout(w, h, 400.0, true);
  // For h 2400 the layout gives 240 to 640, so the shelf ends at 622 and the brass top fills the
  // last 18, overhanging by 12 at each end.
  extend(shelf, box(-0.4 * w, y0 + 10, z0, 0.4 * w, y0 + l - 20, z1 - 18));
  extend(metal, box(-0.4 * w - 12, y0 + 6, z1 - 18, 0.4 * w + 12, y0 + l - 14, z1));
  extend(led, box(-0.4 * w, y0 + l - 22, z0 - 12, 0.4 * w, y0 + l - 12, z0 - 2));
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_TVW_MARBLE, std::move(base), m["ceramic"]));
  out.push_back(group(C_TVW_MARBLE, std::move(side), m["ceramic"]));
  screen_groups(out, std::move(bez), std::move(sc));
  out.push_back(group(C_BRASS, std::move(metal), m["metal_brass"]));
  out.push_back(group(C_TVW_SHELF, std::move(shelf), m["wood_dark"]));
  return finish_wall(out, std::move(led));
}

Groups tvwall_curve_cream(double w, double l, double h) {
  const double hd = l / 2, y0 = -hd, back_t = 80, py = y0 + back_t, ft = 22;
  const int n = 14;
  Faces base, curve, led, shelf, bez, sc;
  const auto [vx0, vx1, vz0, vz1] = _tv_void(w, h);
  extend(base, box(-w / 2, y0, 0, w / 2, py, h));
  // One radius sets both how far the curve reaches along x and how far it falls back in y. For l
  // 400 and w 3000 it is min(300, 240) = 240; the flat face must stop the same distance from each
  // end.
  const double r = py_max(60.0, py_min(l - back_t - 20, 0.08 * w));
  extend(base, _face_minus_void(-(w / 2 - r), w / 2 - r, 0, h, py, py + ft, vx0, vx1, vz0, vz1));
  // Each end is a staircase of slices standing in front of a quarter circle,
  // touching it at each slice's edge nearer the flat face.
  for (const double sx : {-1.0, 1.0})
    for (int i = 0; i < n; ++i) {
      const double d0 = r * i / n, d1 = r * (i + 1) / n;
      const double xa = sx * (w / 2 - d0), xb = sx * (w / 2 - d1);
      // In the last slice d1 equals r, so the root is r and yf becomes py + ft, flush with the
      // flat face.
      const double yf = py + ft - r + std::sqrt(py_max(0.0, r * r - (r - d1) * (r - d1)));
      extend(curve, box(py_min(xa, xb), py, 0, py_max(xa, xb), yf, h));
    }
  auto [fr, sc2, bd] = _tvwall_screen(py);
  extend(bez, std::move(fr));
  extend(sc, std::move(sc2));
  // The lower line stays at least 60 under the opening, which leaves 46 clear above its height of
  // 14; the upper one sits 130 below the top.
  for (const double zc : {py_min(vz0 - 60, 0.2 * h), h - 130})
    extend(led, box(-0.46 * w, py + ft, zc, 0.46 * w, py + ft + 10, zc + 14));
  const double z1 = py_max(170.0, py_min(240.0, 0.09 * h));
  extend(shelf, box(-0.46 * w, y0 + 10, z1, 0.46 * w, y0 + l - 18, z1 + 30));
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_TVW_CREAM, std::move(base), m["ceramic"]));
  out.push_back(group(C_TVW_CREAM, std::move(curve), m["ceramic"]));
  screen_groups(out, std::move(bez), std::move(sc));
  out.push_back(group(C_TVW_CREAM, std::move(shelf), m["ceramic"]));
  return finish_wall(out, std::move(led));
}

Groups tvwall_wall_storage(double w, double l, double h) {
  const double hd = l / 2.0, y0 = -hd, py = y0 + 40.0, t = 20.0, gap = 60.0;
  const double holes[3] = {0.3, 0.56, 0.82};
  Faces body, dark, bez, shelf, led, sc;
  const auto [vx0, vx1, vz0, vz1] = _tv_void(w, h);
  extend(body, box(-w / 2.0, y0, 0.0, w / 2.0, py, h));
  // Since py is 40 in front of the back, this equals y0 + l, so the cabinets use the full depth.
  // Their shelves stop 20 short of it.
  const double Y1 = py + l - 40.0;
  for (const double sx : {-1.0, 1.0}) {
    const double xa = sx * py_max(vx1 + gap, w * 0.3), xb = sx * (w / 2.0 - 20.0);
    const double x0c = py_min(xa, xb), x1c = py_max(xa, xb);
    // As with the vitrines, this also drops a side where xa has passed xb, which happens by less
    // than 80.
    if (x1c - x0c < 160.0) continue;
    extend(dark, box(x0c, py, 0.0, x0c + t, Y1, h));
    extend(dark, box(x1c - t, py, 0.0, x1c, Y1, h));
    extend(dark, box(x0c, py, 0.0, x1c, Y1, t));
    extend(dark, box(x0c, py, h - t, x1c, Y1, h));
    for (const double f : holes) {
      const double z = h * f;
      // Shelves go by fractions of h, so they spread with the wall: at h 2400 their undersides are
      // at 720, 1344 and 1968.
      extend(dark, box(x0c + t, py + 10.0, z, x1c - t, py + l - 60.0, z + t));
    }
    extend(led, box(x0c + t, py + 30.0, h - t - 12.0, x1c - t, py + 42.0, h - t - 4.0));
    for (const double f : holes) {
      const double z = h * f;
      // Each light hangs 4 below its shelf and near the back. It uses the same fractions as the
      // shelves, so both loops must keep reading holes.
      extend(led, box(x0c + t, py + 30.0, z - 12.0, x1c - t, py + 42.0, z - 4.0));
    }
  }
  auto [fr, sc2, bd] = _tvwall_screen(py);
  extend(bez, std::move(fr));
  extend(sc, std::move(sc2));
  extend(shelf, box(vx0, y0 + 6.0, 0.0, vx1, y0 + l - 16.0, 240.0));
  extend(led, box(vx0, y0 + l - 18.0, 240.0, vx1, y0 + l - 8.0, 252.0));
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_TVW_OAK, std::move(body), m["wood_light"]));
  out.push_back(group(C_TVW_WALNUT, std::move(dark), m["wood_dark"]));
  screen_groups(out, std::move(bez), std::move(sc));
  out.push_back(group(C_TVW_TRAV, std::move(shelf), m["ceramic"]));
  return finish_wall(out, std::move(led));
}

}  // namespace orvu::furgen
