#pragma once
// Kitchen runs: the run layout shared by the base-cabinet counter and the
// wall-cabinet run (stretches against the back wall and, for L and U, the
// side walls), the worktop slab with its cut-outs, the sink placement, and
// the two generators. Heights come from the constants, never from `h`.

#include "furgen/kernel.h"
#include "furgen/vanity.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::furgen {

inline constexpr double KIT_TOP = 850.0;    // worktop surface
inline constexpr double KIT_TOP_T = 40.0;   // worktop thickness; the carcasses end at its underside
inline constexpr double KIT_RUN_D = 600.0;  // base stretch depth, and the doorless corner square
inline constexpr double KIT_TOE = 100.0;
inline constexpr double KIT_TOE_IN = 60.0;
inline constexpr double KIT_WALL_BOT = 1400.0;
inline constexpr double KIT_WALL_D = 350.0;
inline constexpr double KIT_SINK_D = 420.0;
inline constexpr double KIT_HOB_W = 720.0;
inline constexpr double KIT_HOB_D = 400.0;

inline constexpr Rgb C_KIT_TOP_W{228, 226, 222};
inline constexpr Rgb C_KIT_TOP_DARK{48, 50, 54};
inline constexpr Rgb C_KIT_DOOR_W{243, 241, 236};
inline constexpr Rgb C_KIT_DOOR_WOOD{196, 164, 118};
inline constexpr Rgb C_KIT_DOOR_DARK{72, 74, 78};
inline constexpr Rgb C_KIT_TOE_W{56, 58, 62};
inline constexpr Rgb C_KIT_TOE_WOOD{104, 80, 58};
inline constexpr Rgb C_KIT_TOE_DARK{38, 40, 43};

// One palette: colours with the MAT presets themselves.
struct KitPalette {
  Rgb door;
  const mesh::MatPreset* door_m;
  Rgb top;
  const mesh::MatPreset* top_m;
  Rgb pull;
  const mesh::MatPreset* pull_m;
  Rgb toe;
};
// "white", "wood", "dark", in this order.
const std::vector<std::pair<std::string, KitPalette>>& KIT_PALETTES();
// The palette under the exact name; any other name gives "white".
const KitPalette& _kit_palette(std::string_view name);

// One straight stretch: its footprint, the direction along it and the one
// from its wall toward the open front.
struct KitRun {
  double x0, y0, x1, y1;
  Pt2 u, v;
};

// The back stretch over the whole width (split round a centred gap of
// hood_gap when hood_gap > 0 and w > hood_gap + 400), then for "l" and "u" the
// left stretch, for "u" the right one; any other shape is straight. Throws
// ValueError naming the sizes when a side stretch would have no length
// (l <= depth) or the two side stretches of a U would meet (w <= 2 depth).
std::vector<KitRun> _kit_runs(double w, double l, std::string_view shape, double depth,
                              double hood_gap = 0.0);

// The box covering the run-frame ranges s0..s1 along u and t0..t1 along v.
Faces _kbox(double cx, double cy, const Pt2& u, const Pt2& v, double s0, double s1, double t0, double t1,
            double z0, double z1);

// A hole (hx0, hy0, hx1, hy1) left open in a slab.
using KitHole = std::array<double, 4>;
// The slab cut at the holes' x edges into full-depth strips, each swept in y
// round the holes spanning it; strips below 0.5 mm are left out.
Faces _kslab(double x0, double y0, double x1, double y1, double z0, double z1,
             const std::vector<KitHole>& holes = {});

// (centre offset along the main stretch, sink width) of the widest of 660,
// 560 and 460 mm that fits left of the hob; none when none fits.
std::optional<std::pair<double, double>> _kit_sink_s(double w);

// Base cabinets: toe kicks, carcasses, doors, pulls, worktops with upstands,
// the sink with its tap and the hob. Groups: cabinets, worktop, hardware, toe
// kick, steel, hob glass, burners.
Groups kit_counter(double w = 3600.0, double l = 1800.0, double h = 1080.0,
                   std::string_view shape = "straight", std::string_view palette = "white");
// Wall cabinets from KIT_WALL_BOT to KIT_WALL_TOP with doors, pulls and an LED
// strip; with `hood` the back run leaves a gap for the range hood set into it.
// Groups: bodies and doors, pulls, LED strip, then the hood's four.
Groups kit_wallcab(double w = 3600.0, double l = 1800.0, double h = 2100.0,
                   std::string_view shape = "straight", std::string_view palette = "white", bool hood = true);

}  // namespace orvu::furgen
