// Door frame, leaf and hinges, the five doors, the window frame parts and
// the seven windows.

#include "furgen/openings.h"

#include "base/num.h"
#include "furgen/catalogue.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
const mesh::MatPreset& mat(const char* key) { return MAT()[key]; }

// Groups of a hinged door: frame, slabs, inset panels, then every leaf's
// hardware followed by every leaf's hinges.
Groups hinged_door(Faces frame, std::initializer_list<const FittedLeaf*> leaves) {
  // The leaves are const and extend takes over what it is given, so each list is copied first.
  // Hinges collect in their own list because they must follow the hardware of all leaves, not just
  // of their own, and they then share its group and chrome material.
  Faces panel, inset, hard, hinges;
  for (const FittedLeaf* f : leaves) {
    extend(panel, Faces(f->panel));
    extend(inset, Faces(f->inset));
    extend(hard, Faces(f->hard));
    extend(hinges, Faces(f->hg));
  }
  extend(hard, std::move(hinges));
  Groups g{group(C_DOOR_FRAME, std::move(frame), mat("wood_light")),
           group(C_DOOR_PANEL, std::move(panel), mat("wood_light")),
           group(C_DOOR_PANEL2, std::move(inset), mat("wood_light")),
           group(C_LOCK_BODY, std::move(hard), mat("chrome"))};
  return _finish(g);
}

// Takes both lists by value, so two temporaries can be combined within one expression.
Faces joined(Faces a, Faces b) {
  extend(a, std::move(b));
  return a;
}
}  // namespace

// Makes room for count solids of `each` faces on top of those already held, without adding any.
// Dividing the free room by `each` avoids multiplying first, since a huge count could wrap round
// to a small product and pass the test. Once the check has passed, the cast and the product both
// fit; an `each` of 0 skips the division.
void reserve_solids(Faces& faces, std::uint64_t count, std::size_t each) {
  const std::size_t room = faces.max_size() - faces.size();
  if (each != 0 && count > room / each) throw std::length_error("too many solids for one face list");
  faces.reserve(faces.size() + std::size_t(count) * each);
}

// ---- Door frame, leaf and hinges ---------------------------------------------------

Faces _door_frame(double dw, double dh, double fw, double fd) {
  // The jambs start at the edge of the opening and extend only fw / 2 outward, while the head is a
  // full fw high. With dw = 900, dh = 2100 and fw = 60 the jambs cover 450 to 480 and the head
  // 2100 to 2160. The frame lies at y <= 0 and the leaves begin at y = 0, so they meet in that
  // plane.
  const double hw = dw / 2.0, hf = fw / 2.0;
  Faces out = box(-hw - hf, -fd, dh, hw + hf, 0.0, dh + fw);
  extend(out, box(-hw - hf, -fd, 0.0, -hw, 0.0, dh));
  extend(out, box(hw, -fd, 0.0, hw + hf, 0.0, dh));
  return out;
}

DoorLeaf _door_leaf(double dw, double dh, double dt, double panel_inset, bool has_lock, int lock_side) {
  // The leaf is built centred on x = 0 with its back at y = 0; _leaf_in_frame moves it into place.
  // A leaf too small for the inset keeps that list empty.
  const double hw = dw / 2.0, pi = panel_inset;
  DoorLeaf leaf;
  leaf.panel = rbox(-hw, 0.0, 0.0, hw, dt, dh, 3.0, 3);
  // The inset panel stands 1 mm proud of both faces so it shows on the slab.
  if (dw > 2.0 * pi + 20.0 && dh > 2.0 * pi + 20.0)
    leaf.inset = rbox(-hw + pi, -1.0, pi, hw - pi, dt + 1.0, dh - pi, 2.0, 3);
  if (!has_lock) return leaf;
  // lock_side is used as a sign, so it must be 1 or -1. The lock height is fixed at 950 and does
  // not follow dh.
  const double s = lock_side, lz = 950.0;
  // With hw = 450 and s = 1 the lock case spans x = 442 to 456 and the bolt 452 to 468, so both
  // pass the leaf's edge. For s = -1 the ends swap order, and py_min and py_max put them back in
  // the ascending order box expects.
  const double lx = (hw - 8.0) * s, hx = (hw - 10.0) * s;
  extend(leaf.hard,
         box(py_min(lx, lx + 14.0 * s), 0.3 * dt, lz - 34.0, py_max(lx, lx + 14.0 * s), 0.7 * dt, lz + 34.0));
  const double la = lx + 10.0 * s, lb = lx + 26.0 * s;
  extend(leaf.hard, box(py_min(la, lb), 0.38 * dt, lz - 6.0, py_max(la, lb), 0.62 * dt, lz + 6.0));
  // Rose, neck, lever and keyhole disc all sit on the y = dt face. The lever points 120 mm back
  // from the lock edge toward the hinges.
  extend(leaf.hard, cyl_y(dt, dt + 8.0, hx, lz, 22.0, 16));
  extend(leaf.hard, cyl_y(dt + 8.0, dt + 36.0, hx, lz, 9.0, 12));
  extend(leaf.hard, cyl_x(hx - 120.0 * s, hx, dt + 36.0, lz, 6.0, 12));
  extend(leaf.hard, cyl_y(dt, dt + 2.5, hx, lz - 90.0, 4.5, 16));
  return leaf;
}

Faces _door_hinges(double dw, int n, int side, double dz, double dh, double dt) {
  // Hinges are placed from the top down, dz apart, and stop early rather than go below z = 120.
  // With dz = 180, a 2100 leaf asking for three gets 1980, 1800 and 1620, but a 400 leaf gets only
  // the one at 280.
  const double hw = dw / 2.0, s = side, xe = hw * s, top = dh - 120.0;
  Faces out;
  for (int i = 0; i < n; ++i) {
    const double z = top - i * dz;
    if (z < 120.0) break;
    extend(out, box(py_min(xe - 30.0 * s, xe), -3.0, z - 50.0, py_max(xe - 30.0 * s, xe), 0.0, z + 50.0));
    // The pin stands 2 mm outside the leaf's edge at half its thickness, while the plate above
    // lies on the back face.
    extend(out, cylinder(xe + 2.0 * s, 0.5 * dt, 4.0, z - 45.0, z + 45.0, 10));
  }
  return out;
}

FittedLeaf _leaf_in_frame(double, double dh, double x0, double x1, int hinge_side, bool has_lock,
                          int n_hinges) {
  // The first parameter is unnamed and has no effect: x0 and x1 alone set the leaf's width and
  // place. For -800 to -3 the leaf is built 797 wide about zero, then shifted by -401.5 together
  // with its hardware and hinges.
  const double w = x1 - x0, cx = (x0 + x1) / 2.0;
  // The lock goes on the edge opposite the hinges, hence the negated sign. The hinges below use
  // the default dt of _door_hinges, so that default has to match DOOR_T for the pins to stay at
  // mid-thickness.
  DoorLeaf leaf = _door_leaf(w, dh, DOOR_T, 18.0, has_lock, -hinge_side);
  const Faces hg = _door_hinges(w, n_hinges, hinge_side, 180.0, dh);
  return {offset(leaf.panel, cx), offset(leaf.inset, cx), offset(leaf.hard, cx), offset(hg, cx)};
}

// ---- Doors --------------------------------------------------------------------------

Groups door_single(double w, double, double h) {
  const FittedLeaf leaf = _leaf_in_frame(w, h, -w / 2.0, w / 2.0, -1, true, 3);
  return hinged_door(_door_frame(w, h), {&leaf});
}

Groups door_double(double w, double, double h) {
  const double hw = w / 2.0;
  // The leaves stop 3 mm either side of the centre, leaving a 6 mm gap. Only the left one has a
  // lock, which falls at that meeting edge because its hinges are on the outer side.
  const FittedLeaf left = _leaf_in_frame(w, h, -hw, -3.0, -1, true, 3);
  const FittedLeaf right = _leaf_in_frame(w, h, 3.0, hw, 1, false, 3);
  return hinged_door(_door_frame(w, h), {&left, &right});
}

Groups door_parent_child(double w, double, double h) {
  const double gap = 8.0, ratio = 0.62;
  // The 8 mm gap is split so that its middle falls at 62% of the width. For w = 1200 the parent is
  // 740 wide, from -600 to 140, and the child takes 148 to 600, with two hinges and no lock.
  const double main_w = w * ratio - gap / 2.0;
  const FittedLeaf parent = _leaf_in_frame(w, h, -w / 2.0, -w / 2.0 + main_w, -1, true, 3);
  const FittedLeaf child = _leaf_in_frame(w, h, -w / 2.0 + main_w + gap, w / 2.0, 1, false, 2);
  return hinged_door(_door_frame(w, h), {&parent, &child});
}

Groups door_slide(double w, double, double h) {
  // Two leaves of 0.52 w overlap by 0.04 w at the centre. With w = 1600 each is 832 wide, the left
  // ending at x = 32 and the right starting at -32.
  const double hw = w / 2.0, dt = 28.0, rail_w = w + 60.0, leaf_w = 0.52 * w;
  Faces rail = box(-rail_w / 2.0, -20.0, h, rail_w / 2.0, 0.0, h + 18.0);
  extend(rail, box(-rail_w / 2.0, -20.0, 0.0, rail_w / 2.0, 0.0, 10.0));
  Faces leaf = rbox(-hw, 0.0, 0.0, -hw + leaf_w, dt, h, 2.5, 3);
  extend(leaf, offset(rbox(hw - leaf_w, 0.0, 0.0, hw, dt, h, 2.5, 3), 0.0, 20.0));
  Faces chrome;
  // Each pull sits 15 mm in from its leaf's inner edge and on the opposite face from the other:
  // the left one at the back, the right one in front. Each reaches 4 mm into its leaf so that it
  // does not float.
  const double pulls[2][3] = {{-hw + leaf_w - 15.0, -16.0, 4.0}, {hw - leaf_w + 15.0, 44.0, 64.0}};
  for (const auto& [hx, y0, y1] : pulls) extend(chrome, box(hx - 5.0, y0, 850.0, hx + 5.0, y1, 1050.0));
  Groups g{group(C_DOOR_FRAME, std::move(rail), mat("alu")),
           group(C_DOOR_PANEL, std::move(leaf), mat("wood_light")),
           group(C_CHROME, std::move(chrome), mat("chrome"))};
  return _finish(g);
}

Groups door_glass(double w, double, double h) {
  const double hw = w / 2.0, fa = 6.0, mx = 0.0;
  Faces alu = box(-hw, 0.0, h - fa, hw, 36.0, h + 2.0);
  extend(alu, box(-hw, 0.0, 0.0, hw, 36.0, fa));
  extend(alu, box(-hw, 0.0, fa, -hw + fa, 36.0, h - fa));
  extend(alu, box(hw - fa, 0.0, fa, hw, 36.0, h - fa));
  extend(alu, box(mx - fa / 2.0, 0.0, fa + 4.0, mx + fa / 2.0, 34.0, h - fa - 4.0));
  Faces glass;
  // One pane goes on each side of the centre bar: for w = 1000 they span -492 to -8 and 8 to 492.
  // A pane of 10 mm or less is dropped, which also keeps reversed ranges out on very narrow doors.
  for (const auto& [gx0, gx1] : {Pt2{-hw + fa + 2.0, mx - fa - 2.0}, Pt2{mx + fa + 2.0, hw - fa - 2.0}})
    if (gx1 > gx0 + 10.0) extend(glass, box(gx0, 2.0, fa + 6.0, gx1, 33.0, h - fa - 6.0));
  const double lock_x = hw - fa - 12.0;
  Faces lock = box(lock_x - 8.0, -10.0, 0.0, lock_x + 8.0, 8.0, 35.0);
  extend(lock, box(lock_x - 6.0, 8.0, 5.0, lock_x + 6.0, 12.0, 30.0));
  Faces chrome;
  for (const double sx : {-1.0, 1.0}) {
    const double hx = (hw - fa - 25.0) * sx;
    extend(chrome, box(hx - 4.0, -18.0, 800.0, hx + 4.0, 12.0, 1100.0));
  }
  Groups g{group(C_FRAME, std::move(alu), mat("alu")), group(C_GLASS, std::move(glass), mat("glass")),
           group(C_LOCK_BODY, std::move(lock), mat("metal_dark")),
           group(C_CHROME, std::move(chrome), mat("chrome"))};
  return _finish(g);
}

// ---- Window frame parts ---------------------------------------------------------------

Faces _win_outer(double dw, double dh, double fw, double fd) {
  // Head and sill take the full width and the jambs fit between them, so no corner is covered
  // twice. This needs dw and dh above 2 fw, or the jambs or the opening turn inside out. Unlike
  // the door frame, it is centred on y = 0.
  const double hw = dw / 2.0, hf = fd / 2.0;
  Faces out = box(-hw, -hf, dh - fw, hw, hf, dh);
  extend(out, box(-hw, -hf, 0.0, hw, hf, fw));
  extend(out, box(-hw, -hf, fw, -hw + fw, hf, dh - fw));
  extend(out, box(hw - fw, -hf, fw, hw, hf, dh - fw));
  return out;
}

Faces _win_glass(double x0, double x1, double z0, double z1, double y, double th) {
  return box(x0, y - th / 2.0, z0, x1, y + th / 2.0, z1);
}

// The bounds are the sash's outer edges, so the clear opening is smaller by fw on each side.
// Callers inset the pane by that bar width plus 5 mm.
Faces _win_sash(double x0, double x1, double z0, double z1, double fw, double fd, double y) {
  const double hf = fd / 2.0;
  Faces out = box(x0, y - hf, z1 - fw, x1, y + hf, z1);
  extend(out, box(x0, y - hf, z0, x1, y + hf, z0 + fw));
  extend(out, box(x0, y - hf, z0 + fw, x0 + fw, y + hf, z1 - fw));
  extend(out, box(x1 - fw, y - hf, z0 + fw, x1, y + hf, z1 - fw));
  return out;
}

// The first 6 mm form the wide rose, so y1 must be greater than y0 + 6 for any grip to remain.
Faces _win_handle(double x, double z, double y0, double y1, double r, int seg) {
  return joined(cyl_y(y0, y0 + 6.0, x, z, 18.0, seg), cyl_y(y0 + 6.0, y1, x, z, r, seg));
}

Faces _louver_blade(double x0, double x1, double z, double bw, double bt, double ang) {
  // The cross-section is a rectangle turned about x: (uy, uz) is half its width and (vy, vz) half
  // its thickness, at right angles. At 30 degrees a 100 mm wide blade spans 86.6 mm in y and
  // climbs 50 mm in z. The corners go round the outline in order; swapping two would make it cross
  // itself.
  const double a = ang * (std::numbers::pi / 180.0);
  const double ca = std::cos(a), sa = std::sin(a);
  const double uy = ca * bw / 2.0, uz = sa * bw / 2.0;
  const double vy = -sa * bt / 2.0, vz = ca * bt / 2.0;
  const Outline prof{
      {-uy + vy, z - uz + vz}, {uy + vy, z + uz + vz}, {uy - vy, z + uz - vz}, {-uy - vy, z - uz - vz}};
  return sweep_x(prof, x0, x1);
}

// ---- Windows ----------------------------------------------------------------------------

Groups window_open(double w, double, double h) {
  // The bar centred at 0.42 h divides a fixed pane above from a sash below; for h = 1500 it is at
  // 630. The sash keeps 4 mm clear of the frame and bar all round, and is 6 mm shallower than the
  // frame, 3 mm on each face.
  const double hw = w / 2.0, hf = WIN_FD / 2.0, fw = WIN_FW, tz = h * 0.42, sfw = 45.0;
  const double sx0 = -hw + fw + 4.0, sx1 = hw - fw - 4.0, sz0 = fw + 4.0, sz1 = tz - fw / 2.0 - 4.0;
  Faces frame = _win_outer(w, h);
  extend(frame, box(-hw + fw, -hf, tz - fw / 2.0, hw - fw, hf, tz + fw / 2.0));
  Faces glass = _win_glass(-hw + fw + 6.0, hw - fw - 6.0, tz + fw / 2.0 + 6.0, h - fw - 6.0);
  extend(frame, _win_sash(sx0, sx1, sz0, sz1, sfw, WIN_FD - 6.0));
  extend(glass, _win_glass(sx0 + sfw + 5.0, sx1 - sfw - 5.0, sz0 + sfw + 5.0, sz1 - sfw - 5.0));
  Groups g{
      group(C_WIN_ALU, std::move(frame), mat("alu")), group(C_GLASS, std::move(glass), mat("glass")),
      group(C_CHROME, _win_handle(sx1 - sfw - 20.0, (sz0 + sz1) / 2.0, hf - 12.0, hf + 10.0), mat("chrome"))};
  return _finish(g);
}

Groups window_slide(double w, double, double h) {
  const double hw = w / 2.0, hf = WIN_FD / 2.0, fw = WIN_FW, dt = 28.0, sfw = 40.0;
  const double z0 = fw + 14.0, z1 = h - fw - 14.0, lw = w * 0.53;
  // The sashes run in separate planes, each 6 mm in from its face of the frame. They pass without
  // touching only while WIN_FD is at least 68, that is two 28 mm sashes and two 6 mm margins.
  const double yb = -hf + 6.0 + dt / 2.0, yf = hf - 6.0 - dt / 2.0;
  // The sashes start at opposite jambs and overlap by 0.06 w + 2 fw in the middle, which is 90 mm
  // plus two frame widths for w = 1500.
  const double bx0 = -hw + fw, bx1 = -hw + fw + lw, fx0 = hw - fw - lw, fx1 = hw - fw;
  const double zc = (z0 + z1) / 2.0;
  Faces frame = _win_outer(w, h);
  extend(frame, box(-hw + fw, -hf + 6.0, fw, hw - fw, hf - 6.0, fw + 14.0));
  extend(frame, box(-hw + fw, -hf + 6.0, h - fw - 14.0, hw - fw, hf - 6.0, h - fw));
  extend(frame, _win_sash(bx0, bx1, z0, z1, sfw, dt, yb));
  extend(frame, _win_sash(fx0, fx1, z0, z1, sfw, dt, yf));
  Faces glass = _win_glass(bx0 + sfw + 5.0, bx1 - sfw - 5.0, z0 + sfw + 5.0, z1 - sfw - 5.0, yb);
  extend(glass, _win_glass(fx0 + sfw + 5.0, fx1 - sfw - 5.0, z0 + sfw + 5.0, z1 - sfw - 5.0, yf));
  Groups g{group(C_WIN_ALU, std::move(frame), mat("alu")), group(C_GLASS, std::move(glass), mat("glass")),
           group(C_CHROME, box(-9.0, yb, zc - 90.0, 9.0, yf + dt / 2.0, zc + 90.0), mat("chrome"))};
  return _finish(g);
}

Groups window_louver(double w, double, double h) {
  const double hw = w / 2.0, hf = WIN_FD / 2.0, fw = WIN_FW;
  Faces frame = _win_outer(w, h);
  extend(frame, box(-fw / 2.0, -hf, fw, fw / 2.0, hf, h - fw));
  Faces glass = _win_glass(-hw + fw + 6.0, hw - fw - 6.0, fw + 6.0, h - fw - 6.0);
  // Rows at z = start + 96 k up to the bound, counted rather than stepped so
  // the loop ends for any height; a non-finite height fails in the count.
  const double start = fw + 48.0, bound = h - fw - 48.0;
  std::int64_t rows = 0;
  if (start <= bound) {
    // The quotient counts whole steps, not rows, so the first loop normally adds the row at k = 0.
    // With 1000 mm between start and bound it gives 10 and ends at 11, for k = 0 to 10. The second
    // loop takes a row back if rounding pushed the quotient too high.
    rows = trunc_count((bound - start) / 96.0);
    while (start + 96.0 * double(rows) <= bound) ++rows;  // the first row past the bound
    while (rows > 0 && start + 96.0 * double(rows - 1) > bound) --rows;
  }
  Faces blades;
  // Twelve allows six faces for each of a row's two blades. Reserving before the loop makes an
  // absurd row count throw at once instead of filling memory.
  reserve_solids(blades, std::uint64_t(rows), 12);
  for (std::int64_t k = 0; k < rows; ++k) {
    const double z = start + 96.0 * double(k);
    extend(blades, _louver_blade(-hw + fw + 10.0, -fw / 2.0 - 10.0, z));
    extend(blades, _louver_blade(fw / 2.0 + 10.0, hw - fw - 10.0, z));
  }
  Groups g{group(C_WIN_ALU, std::move(frame), mat("alu")), group(C_WIN_ALU_DK, std::move(blades), mat("alu")),
           group(C_GLASS, std::move(glass), mat("glass"))};
  return _finish(g);
}

Groups window_fix(double w, double, double h) {
  const double fd = 60.0, fw = 45.0, hw = w / 2.0, hf = fd / 2.0;
  Faces frame = _win_outer(w, h, fw, fd);
  // From 1600 mm wide, that width included, a centre bar is added. The glass stays one sheet
  // running through it.
  if (w >= 1600.0) extend(frame, box(-fw / 2.0, -hf, fw, fw / 2.0, hf, h - fw));
  Groups g{group(C_WIN_ALU_DK, std::move(frame), mat("alu")),
           group(C_GLASS, _win_glass(-hw + fw + 5.0, hw - fw - 5.0, fw + 5.0, h - fw - 5.0), mat("glass"))};
  return _finish(g);
}

Groups window_floor(double w, double, double h) {
  const double fd = 100.0, fw = 50.0, hw = w / 2.0, hf = fd / 2.0;
  // The glass starts 6 mm above the extra 40 mm bottom rail, hence 46.
  const double z0 = fw + 46.0, z1 = h - fw - 6.0;
  Faces frame = _win_outer(w, h, fw, fd);
  extend(frame, box(-hw + fw, -hf, fw, hw - fw, hf, fw + 40.0));
  Faces glass = _win_glass(-hw + fw + 6.0, hw - fw - 6.0, z0, z1);
  // The bars divide the full width into thirds, not the clear opening, so the bays differ
  // slightly: at w = 2400 the outer ones are 728 wide and the middle one 756.
  for (const double x : {-w / 6.0, w / 6.0})
    extend(frame, box(x - 22.0, -hf + 6.0, z0, x + 22.0, hf - 6.0, z1));
  Groups g{group(C_WIN_ALU_DK, std::move(frame), mat("alu")), group(C_GLASS, std::move(glass), mat("glass"))};
  return _finish(g);
}

Groups window_tilt(double w, double, double h) {
  const double hw = w / 2.0, hf = WIN_FD / 2.0, fw = WIN_FW, sfw = 42.0;
  // The gap at the head is 12 mm, against 4 mm on the other three sides.
  const double sx0 = -hw + fw + 4.0, sx1 = hw - fw - 4.0, sz0 = fw + 4.0, sz1 = h - fw - 12.0;
  Faces frame = _win_outer(w, h);
  extend(frame, _win_sash(sx0, sx1, sz0, sz1, sfw, WIN_FD - 6.0));
  Groups g{group(C_WIN_ALU, std::move(frame), mat("alu")),
           group(C_GLASS, _win_glass(sx0 + sfw + 5.0, sx1 - sfw - 5.0, sz0 + sfw + 5.0, sz1 - sfw - 5.0),
                 mat("glass")),
           group(C_CHROME, _win_handle(0.0, sz0 + sfw + 14.0, hf - 12.0, hf + 10.0), mat("chrome"))};
  return _finish(g);
}

Groups window_lattice(double w, double, double h) {
  const double fd = 80.0, fw = 70.0, bar = 26.0, hw = w / 2.0, hf = fd / 2.0;
  const double x0 = -hw + fw, x1 = hw - fw, z0 = fw, z1 = h - fw;
  Faces frame = _win_outer(w, h, fw, fd);
  for (int i = 1; i <= 3; ++i) {
    // Bar centres, not the openings, are evenly spaced. For w = 1200 they fall at -265, 0 and 265,
    // so the outer openings are 252 wide and the inner ones 239. Three upright and four level bars
    // give a grid of four by five, crossing in the same depth in front of and behind one sheet of
    // glass.
    const double x = x0 + (x1 - x0) * i / 4.0;
    extend(frame, box(x - bar / 2.0, -hf + 4.0, z0, x + bar / 2.0, hf - 4.0, z1));
  }
  for (int i = 1; i <= 4; ++i) {
    const double z = z0 + (z1 - z0) * i / 5.0;
    extend(frame, box(x0, -hf + 4.0, z - bar / 2.0, x1, hf - 4.0, z + bar / 2.0));
  }
  Groups g{group(C_WIN_WOOD, std::move(frame), mat("wood_light")),
           group(C_GLASS, _win_glass(x0 + 4.0, x1 - 4.0, z0 + 4.0, z1 - 4.0), mat("glass"))};
  return _finish(g);
}

}  // namespace orvu::furgen
