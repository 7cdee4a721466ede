#pragma once
// Road pieces: the surface kind table, straight roads with curbs, bands,
// joints, lane marks and deck planks, and quarter-ring road bends.

#include "furgen/kernel.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::furgen {

inline constexpr Rgb C_ROAD_ASPHALT{84, 86, 90};
inline constexpr Rgb C_ROAD_CEMENT{154, 151, 142};
inline constexpr Rgb C_ROAD_SIDEWALK{189, 184, 174};
inline constexpr Rgb C_ROAD_COBBLE{156, 154, 148};
inline constexpr Rgb C_ROAD_GRAVEL{182, 176, 164};
inline constexpr Rgb C_ROAD_DECK{168, 130, 86};
inline constexpr Rgb C_ROAD_CURB{198, 196, 190};
inline constexpr Rgb C_ROAD_CURB_D{162, 160, 154};
inline constexpr Rgb C_ROAD_MARK{238, 236, 228};
inline constexpr Rgb C_ROAD_JOINT{96, 94, 90};
inline constexpr Rgb C_ROAD_EDGE{150, 146, 138};

// One surface kind: body colour, curb (width, rise), lane flag (read by no
// generator), joint spacing, plank width and band width; 0.0 where absent.
struct RoadKind {
  Rgb col;
  std::array<double, 2> curb;
  bool lane;
  double joint, plank, band;
};

// The six kinds in table order: asphalt, cement, sidewalk, cobble, gravel, deck.
const std::vector<std::pair<std::string, RoadKind>>& _ROAD_KIND();

// The table's own row under the exact key; any other key, the empty text and
// no key give the cement row.
const RoadKind& _road_spec(std::optional<std::string_view> kind);

// ---- Straight roads: x along the road (w), y across it (l), top at h.

struct RoadGeom {
  double hw, hf, h, w, l;
};

// The body block filling the footprint from z 0 to h, and its half-sizes.
std::pair<Faces, RoadGeom> _road_base(double w, double l, double h);

Faces _road_curbs(const RoadGeom& g, double cw, double ch);
Faces _road_band(const RoadGeom& g, double bw, double bh);
// Joints at the borders of round(w / step) equal panels (at least one); none for step <= 1.
Faces _road_joints(const RoadGeom& g, double step);
Faces _road_lane(const RoadGeom& g, double cw);
// Plank seams between at least two equal boards; none for step <= 1.
Faces _road_planks(const RoadGeom& g, double step);

Groups road_asphalt(double w, double l, double h);
Groups road_cement(double w, double l, double h);
Groups road_sidewalk(double w, double l, double h);
Groups road_cobble(double w, double l, double h);
Groups road_gravel(double w, double l, double h);
Groups road_deck(double w, double l, double h);

// ---- Road bends: a quarter ring from -y to +x about the ring centre.

inline constexpr double _CURVE_R_IN = 1.5;  // inner radius in road widths
inline constexpr int _CURVE_SEG = 14;       // segments of a full quarter arc

struct CurveGeom {
  double r_in, r_out, rm, a0, a1, cx, cy, h, l;
};

// Arc angles t_i = a0 + (a1 - a0) * i / seg. None of the three builds faces for seg < 1.
Face _ring_face(double r0, double r1, double a0, double a1, double z, int seg);
Faces _ring_wall(double r, double a0, double a1, double z0, double z1, int seg, bool outward);
// Top, reversed bottom, the r0 side, the r1 side, the a0 end, the a1 end:
// 2 * seg + 4 faces, wound as built (sides outward, the rest inward).
Faces _strip(double r0, double r1, double a0, double a1, double z0, double z1, int seg);

// The bend of a w by w model (w at least 5) and its body, centred on the
// origin by the body's own points; l is not read.
std::pair<CurveGeom, Faces> _curve_geom(double w, double l, double h);
Faces _curve_shift(const Faces& faces, double cx, double cy);
// Inner then outer curb; seg 0 takes _CURVE_SEG.
Faces _curve_curbs(const CurveGeom& g, double cw, double ch, int seg = 0);

Faces _curve_band(const CurveGeom& g, double bw, double bh);
Faces _curve_joints(const CurveGeom& g, double step);
Faces _curve_lane(const CurveGeom& g, double cw);

Groups road_curve_asphalt(double w, double l, double h);
Groups road_curve_cement(double w, double l, double h);
Groups road_curve_sidewalk(double w, double l, double h);
Groups road_curve_cobble(double w, double l, double h);

}  // namespace orvu::furgen
