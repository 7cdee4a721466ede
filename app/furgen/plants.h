#pragma once
// The seeded random source and the organic shapes of the plant and decor
// generators (ellipsoids, ringed tubes, leaf blades, flower heads, leaf
// canopies), and the garden plants built on them.

#include "furgen/kernel.h"

#include <cstdint>
#include <vector>

namespace orvu::furgen {

inline constexpr Rgb C_BARK{94, 78, 62};
inline constexpr Rgb C_PETAL_PURP{146, 122, 176};
inline constexpr Rgb C_PETAL_BLUE{148, 156, 202};
inline constexpr Rgb C_GRASS_YEL{170, 162, 114};
inline constexpr Rgb C_PLUME{214, 198, 166};

// A linear congruential stream of 31-bit states. Every call advances the
// state once; streams are independent values, never shared between calls.
class Rng {
 public:
  explicit Rng(std::uint32_t state) : s_(state) {}
  // The next value, lo + (hi - lo) * unit with unit in [0, 1].
  double operator()(double lo = 0.0, double hi = 1.0);
  std::uint32_t state() const { return s_; }

 private:
  std::uint32_t s_;
};

// A stream whose state is the low 31 bits of the seed's integer part (1 when
// they are 0). A NaN or out-of-range seed throws ValueError.
Rng rng_f(double seed);

// A closed ellipsoid: horizontal radius r, vertical semi-axis r * rz; the top
// and bottom fan triangles interleave, then the bands' quads from the top
// down. No faces for seg < 1 or rings < 2.
Faces sphere(double cx, double cy, double cz, double r, int seg = 8, int rings = 3, double rz = 1.0);

// An upright tube of steps + 1 horizontal rings from z0 to z1, tapering from
// r0 to r1, its ring centres moved by bend * t^2; optional caps. No faces
// for seg < 1 or steps < 1.
Faces tube_faces(double cx, double cy, double z0, double z1, double r0, double r1, int seg = 8, int steps = 2,
                 Pt2 bend = {0.0, 0.0}, bool cap_top = true, bool cap_bot = false);

// One flat two-sided leaf rising from (cx, cy, cz) towards plan direction
// `ang` at `tilt` degrees above the horizontal: 4 faces.
Faces blade(double cx, double cy, double cz, double ang, double length, double width, double tilt = 55.0);

// A flower head: a flat six-sided centre (12 faces), then each petal as a
// face and its reverse.
Faces floret(double cx, double cy, double cz, double r, int petals = 5, double ang = 0.0);

// A leaf canopy: n flattened clusters (7 by 3 spheres, height `squash`
// times the width) over the elliptic ring rx by ry about (cx, cy, cz), at
// heights within -0.5 rz .. 0.55 rz, radii 0.55 r .. r, four draws each from
// the stream of `seed`. Clusters are dealt to the colours in turn; one "leaf"
// group per colour that got any. No colours: no groups and no draws.
Groups _canopy_groups(double cx, double cy, double cz, double rx, double ry, double rz, int n, double r, double seed,
                      const std::vector<Rgb>& cols, double squash = 0.8);

// Garden plants: centred on the origin on z = 0; the spread follows
// min(w, l), heights and thicknesses follow h; each draws from its own seed.
Groups plant_flower_mix(double w, double l, double h);
Groups plant_lavender(double w, double l, double h);
Groups plant_grass_plume(double w, double l, double h);
Groups plant_boxwood_ball(double w, double l, double h);
Groups plant_rose_bush(double w, double l, double h);
Groups plant_hydrangea(double w, double l, double h);
Groups plant_bamboo_clump(double w, double l, double h);
Groups plant_agave(double w, double l, double h);

}  // namespace orvu::furgen
