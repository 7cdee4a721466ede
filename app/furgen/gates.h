#pragma once
// The gate kit and the six gates. A gate is a masonry frame (plinth, two
// piers, a flat, fixed-depth or arched beam, cap band) whose measures the
// record GateGeo publishes, dressed with pier ornaments and a mirrored pair
// of leaves hung on the -y side in front of the piers. The frame's four
// groups come first and the gates edit them by position.

#include "furgen/kernel.h"

#include <functional>
#include <optional>
#include <vector>

namespace orvu::furgen {

inline constexpr double _GATE_MITRE = 40.0;     // plinth and cap band past the piers' outer faces
inline constexpr double _GATE_TILE_H = 0.065;   // share of h left above the piers without a cap band
inline constexpr double _GATE_LEAF_OUT = 62.0;  // extra set-off of the leaves in front of the piers
inline constexpr double _COP_OUT = 30.0;        // cap band past the pier faces at front and back

inline constexpr Rgb C_GATE_BRICK{166, 98, 74};
inline constexpr Rgb C_GATE_CAP{208, 202, 192};
inline constexpr Rgb C_GATE_STONE{202, 199, 192};
inline constexpr Rgb C_GATE_CONC{196, 195, 190};
inline constexpr Rgb C_GATE_PLASTER{238, 235, 228};
inline constexpr Rgb C_GATE_WOOD{124, 84, 52};
inline constexpr Rgb C_GATE_IRON{42, 43, 47};
inline constexpr Rgb C_GATE_CARVE{236, 232, 224};
inline constexpr Rgb C_GATE_CARVE_D{168, 164, 156};
inline constexpr Rgb C_GATE_TILE{78, 84, 88};
inline constexpr Rgb C_GATE_GLASS{186, 200, 206};

// ---- Frame -----------------------------------------------------------------------------

// The frame's measures, in millimetres.
struct GateGeo {
  double op_x;      // half-width of the clear opening
  double z0;        // plinth top, the leaves' bottom
  double zt;        // opening top at its sides; an arch's centre height
  double r;         // arch radius, 0 when flat
  double pw;        // pier width as the frame settled it
  double hw, hf;    // half width and depth
  double pier_z1;   // top of the piers
  double apex;      // highest point of the opening
  double th;        // beam depth below the spring line
  double side_top;  // = spring
  double spring;
  double z_cap;     // bottom of the cap band, top of piers and beam
  double cape;      // the cap band's own height
  double z_lintel;  // least depth of the lintel band
  double leaf_y;    // y of the leaves' mid-plane
  double leaf_th;
  double plinth;  // plinth height (= z0)
  // Height of the opening's top at x: the semicircle about (0, zt) when arched.
  double topz(double x) const;
};

struct GateFrameOpts {
  double arch_r = 0.0;         // arched above 1
  std::optional<double> ring;  // beam depth before its clamp; 0 counts as absent
  double leaf_th = 64.0;
  double cap_frac = 0.046;
  std::optional<double> z_lintel;
  bool cap_band = true;
};

struct GateFrame {
  Groups groups;  // 0 plinth (+ cap band), 1 fine band, 2 beam, 3 piers
  GateGeo geo;
};

// The frame of a gate w wide, d deep and h high with piers about pw wide.
// An arched frame's beam is solid over the piers and, across the opening,
// ten closed strips from the arch line up to z_cap.
GateFrame _gate_frame(double w, double d, double h, double pw, const GateFrameOpts& opts = {});

// The top edge of an arched opening w wide, left to right, as (x, z) points.
Outline _gate_arch(double w, double side_top, double r, int seg = 8);

// ---- Leaf pair and outline ---------------------------------------------------------

// One leaf's outline; sx -1 the left leaf (x <= 0), +1 the right.
struct LeafOutline {
  double x0, x1;  // x extent
  double ly;      // y of the mid-plane
  double lt;      // thickness
  double z0;      // bottom
  const GateGeo* geo;
  double zmax;   // top at mid-width
  double hinge;  // x of the hinge edge, beside the pier
  // Top of the leaf at x: 18 under the opening's top.
  double zt_at(double x) const;
};
LeafOutline _gate_leaf_geom(double sx, const GateGeo& geo, double lt_max = 60.0);

// A leaf builder: one side's faces, with its options bound.
using LeafBuilder = std::function<Faces(double sx, const GateGeo& geo)>;
// The left leaf's faces, then the right leaf's.
Faces _gate_leaf_pair(const GateGeo& geo, const LeafBuilder& fn);

// ---- Pier ornaments ----------------------------------------------------------------

// Raised panels on both broad faces of a pier, centred in z0..z1 (12 faces).
Faces _gate_pier_panel(double pier_x, double pw, double hf, double z0, double z1, double out = 14.0);
// A two-slab cap (12 faces) or, for r above 1, a hipped roof r high (17 faces).
Faces _gate_pier_cap(double pier_x, double pw, double hf, double z, std::optional<double> r = std::nullopt);
// A pyramid of seg horizontal bands, no base (4 seg faces).
Faces _gate_pyramid(double cx, double cy, double hw, double hd, double z0, double hgt, int seg = 4);
// A grid of ball studs (18 faces each) over xa..xb by z0..z1 in the plane y;
// none on a zone under 160 wide or 200 tall.
Faces _gate_studs(double xa, double xb, double y, double z0, double z1, double r = 15.0, double du = 112.0,
                  double dv = 150.0);

// ---- Leaves --------------------------------------------------------------------------

// A wrought-iron leaf: stile, rails, spear-topped bars with collars, scrolls.
// n_bars (truncated) sets the bar intervals; absent or 0 takes the width rule.
Faces _leaf_iron(double sx, const GateGeo& geo, std::optional<double> n_bars = std::nullopt,
                 bool collars = true, bool scrolls = true, bool spear = true);
// One C-scroll in the x-z plane: 252 degrees of strip and a plate (6 (seg + 1) faces).
Faces _scroll_xz(double cx, double y, double cz, double r, double s = 1.0, double th = 10.0, int seg = 14);
// A board leaf with stile, rails, plank seams, panel beads and optional studs.
Faces _leaf_wood(double sx, const GateGeo& geo, bool planks = true, bool studs = false, double lt_max = 78.0);
// A glass leaf's frame and mullions (the gate gives it the glass preset).
Faces _leaf_glass(double sx, const GateGeo& geo, double mullions = 2.0, double y_off = 0.0);
// A leaf of upright slats; bar + gap is the aimed pitch, gap the clear space.
Faces _leaf_slat(double sx, const GateGeo& geo, double bar = 54.0, double gap = 26.0);

// ---- Gates -----------------------------------------------------------------------------

Groups gate_brick_iron(double w, double l, double h);
Groups gate_stone_wood(double w, double l, double h);
Groups gate_concrete_modern(double w, double l, double h);
Groups gate_tile_roof(double w, double l, double h);
Groups gate_stucco_arch(double w, double l, double h);
Groups gate_carved_stone(double w, double l, double h);

}  // namespace orvu::furgen
