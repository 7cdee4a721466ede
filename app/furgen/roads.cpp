// The road kind table and the six straight roads.

#include "furgen/roads.h"

#include "base/num.h"
#include "furgen/dining_groups.h"
#include "furgen/openings.h"

#include <cmath>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
// Two full-length strips e wide, flush with the long sides, from h - sink to h + rise.
Faces edge_strips(const RoadGeom& g, double e, double sink, double rise) {
  Faces out;
  for (const double sy : {-1.0, 1.0}) {
    // The strip on the +y side starts e inside the edge so that y0 + e lands exactly on hf. With l
    // 4000 and e 90 the strips span -2000 to -1910 and 1910 to 2000.
    const double y0 = sy > 0 ? g.hf - e : -g.hf;
    extend(out, box(-g.hw, y0, g.h - sink, g.hw, y0 + e, g.h + rise));
  }
  return out;
}

// Panel borders x = -hw + w * i / n for i = 1 .. n - 1, each a rect prism of
// half-width `half` across [y0, y1].
Faces cross_strips(const RoadGeom& g, std::int64_t n, double half, double y0, double y1, double z0,
                   double z1) {
  Faces out;
  // The guard keeps n - 1 from wrapping to a huge unsigned count when n is 0.
  if (n > 1) reserve_solids(out, std::uint64_t(n - 1), 6);
  for (std::int64_t i = 1; i < n; ++i) {
    // i = 0 and i = n are left out because those borders are the road's own ends. With w 12000 and
    // n 3 the strips stand at -2000 and 2000.
    const double x = -g.hw + g.w * double(i) / double(n);
    extend(out, prism(rect(x - half, y0, x + half, y1), z0, z1));
  }
  return out;
}
}  // namespace

// The table is built on the first call and then stays put, so the row references handed out by
// _road_spec remain valid. Rows are filled by position: colour, curb, lane, joint, plank, band.
const std::vector<std::pair<std::string, RoadKind>>& _ROAD_KIND() {
  static const std::vector<std::pair<std::string, RoadKind>> table{
      {"asphalt", {C_ROAD_ASPHALT, {150.0, 190.0}, true, 0.0, 0.0, 0.0}},
      {"cement", {C_ROAD_CEMENT, {0.0, 0.0}, false, 4000.0, 0.0, 0.0}},
      {"sidewalk", {C_ROAD_SIDEWALK, {140.0, 160.0}, false, 0.0, 0.0, 260.0}},
      {"cobble", {C_ROAD_COBBLE, {0.0, 0.0}, false, 900.0, 0.0, 0.0}},
      {"gravel", {C_ROAD_GRAVEL, {90.0, 60.0}, false, 0.0, 0.0, 0.0}},
      {"deck", {C_ROAD_DECK, {0.0, 0.0}, false, 0.0, 140.0, 0.0}},
  };
  return table;
}

// A single pass does both the lookup and the fallback: the cement row is remembered on the way and
// used when no key matches. The table must therefore keep a row named "cement", since the last
// line dereferences that pointer.
const RoadKind& _road_spec(std::optional<std::string_view> kind) {
  const std::string_view key = kind.value_or(std::string_view());
  const RoadKind* cement = nullptr;
  for (const auto& [k, row] : _ROAD_KIND()) {
    if (k == key) return row;
    if (k == "cement") cement = &row;
  }
  return *cement;
}

std::pair<Faces, RoadGeom> _road_base(double w, double l, double h) {
  const double hw = w / 2.0, hf = l / 2.0;
  return {box(-hw, -hf, 0.0, hw, hf, h), RoadGeom{hw, hf, h, w, l}};
}

// The curbs reach 4 below the surface, so their undersides sit inside the body and not in the
// plane of its top. Their outer faces are flush with the long sides.
Faces _road_curbs(const RoadGeom& g, double cw, double ch) {
  Faces out;
  for (const double sy : {-1.0, 1.0}) {
    const double y0 = sy > 0 ? g.hf - cw : -g.hf;
    extend(out, box(-g.hw, y0, g.h - 4.0, g.hw, y0 + cw, g.h + ch));
  }
  return out;
}

Faces _road_band(const RoadGeom& g, double bw, double bh) {
  Faces out;
  for (const double sy : {-1.0, 1.0}) {
    // The offset is a share of the half-width, so the bands keep their relative place as l
    // changes. With l 3000, hf is 1500 and the centres lie at -510 and 510.
    const double yc = sy * g.hf * 0.34;
    extend(out, box(-g.hw, yc - bw / 2.0, g.h - 3.0, g.hw, yc + bw / 2.0, g.h + bh));
  }
  return out;
}

Faces _road_joints(const RoadGeom& g, double step) {
  if (step <= 1.0) return {};
  // The step is only a target, as the panels are stretched or squeezed to fit w. For w 10000 and
  // step 900, 11.1 rounds to 11 panels with 10 joints; for w 1500 and step 4000 the count rounds
  // to 0, is raised to 1, and no joint is made.
  const std::int64_t n = py_max<std::int64_t>(1, num::round_int(g.w / step));
  return cross_strips(g, n, 11.0, -g.hf, g.hf, g.h - 9.0, g.h - 1.0);
}

Faces _road_lane(const RoadGeom& g, double cw) {
  Faces out;
  const double y0 = cw > 0.0 ? g.hf - cw : g.hf;
  for (const double sy : {-1.0, 1.0}) {
    // Each side line is centred 190 in from the curb's inner face, or from the road edge without a
    // curb. With hf 3000 and cw 150 that is 2660, and the line covers 2605 to 2715.
    const double yc = sy * (y0 - 190.0);
    extend(out, box(-g.hw + 60.0, yc - 55.0, g.h, g.hw - 60.0, yc + 55.0, g.h + 1.5));
  }
  const double dash = 2000.0, gap = 1500.0, end = g.hw - 700.0;
  double x = -g.hw + 700.0;
  // One dash and gap take 3500, and the extra 1 covers the dash that starts in the remainder. For
  // w 10000 the run is 8600 long, giving 2 + 1 = 3 dashes, the last cut from 2000 to 1600 by the
  // limit at end. The test also keeps a negative length out of the unsigned count.
  if (x < end) reserve_solids(out, std::uint64_t(trunc_count((end - x) / (dash + gap))) + 1, 6);
  while (x < end) {
    const double xe = py_min(end, x + dash);
    extend(out, box(x, -55.0, g.h, xe, 55.0, g.h + 1.5));
    const double next = xe + gap;
    // At extreme widths the 3500 is lost in double rounding, and without this exit the loop would
    // not end.
    if (!(next > x)) break;  // the step no longer moves x
    x = next;
  }
  return out;
}

Faces _road_planks(const RoadGeom& g, double step) {
  if (step <= 1.0) return {};
  // The minimum of 2 gives even a very short deck one seam. For w 3000 and step 140, 21.4 rounds
  // to 21 boards and 20 seams.
  const std::int64_t n = py_max<std::int64_t>(2, num::round_int(g.w / step));
  return cross_strips(g, n, 6.0, -g.hf + 10.0, g.hf - 10.0, g.h - 8.0, g.h - 0.5);
}

Groups road_asphalt(double w, double l, double h) {
  const RoadKind& sp = _road_spec("asphalt");
  auto [body, g] = _road_base(w, l, h);
  // The same cw must go to the curbs and the lane, because the side lines are measured from the
  // curb's inner face.
  const auto [cw, ch] = sp.curb;
  Faces curb = _road_curbs(g, cw, ch);
  Faces lane = _road_lane(g, cw);
  return finish_groups(
      {{sp.col, &body, "concrete"}, {C_ROAD_CURB, &curb, "stone"}, {C_ROAD_MARK, &lane, "concrete"}});
}

Groups road_cement(double w, double l, double h) {
  const RoadKind& sp = _road_spec("cement");
  auto [body, g] = _road_base(w, l, h);
  Faces joint = _road_joints(g, sp.joint);
  Faces edge = edge_strips(g, 90.0, 6.0, 1.5);
  return finish_groups(
      {{sp.col, &body, "concrete"}, {C_ROAD_JOINT, &joint, "concrete"}, {C_ROAD_EDGE, &edge, "concrete"}});
}

Groups road_sidewalk(double w, double l, double h) {
  const RoadKind& sp = _road_spec("sidewalk");
  auto [body, g] = _road_base(w, l, h);
  const auto [cw, ch] = sp.curb;
  Faces curb = _road_curbs(g, cw, ch);
  Faces band = _road_band(g, sp.band, 8.0);
  return finish_groups(
      {{sp.col, &body, "concrete"}, {C_ROAD_CURB, &curb, "stone"}, {C_ROAD_EDGE, &band, "stone"}});
}

Groups road_cobble(double w, double l, double h) {
  const RoadKind& sp = _road_spec("cobble");
  auto [body, g] = _road_base(w, l, h);
  Faces joint = _road_joints(g, sp.joint);
  Faces edge = edge_strips(g, 110.0, 6.0, 2.0);
  return finish_groups(
      {{sp.col, &body, "stone"}, {C_ROAD_JOINT, &joint, "stone"}, {C_ROAD_EDGE, &edge, "stone"}});
}

Groups road_gravel(double w, double l, double h) {
  const RoadKind& sp = _road_spec("gravel");
  auto [body, g] = _road_base(w, l, h);
  const auto [cw, ch] = sp.curb;
  Faces curb = _road_curbs(g, cw, ch);
  return finish_groups({{sp.col, &body, "stone"}, {C_ROAD_CURB_D, &curb, "stone"}});
}

Groups road_deck(double w, double l, double h) {
  const RoadKind& sp = _road_spec("deck");
  auto [body, g] = _road_base(w, l, h);
  Faces plank = _road_planks(g, sp.plank);
  // These strips are 90 wide, so they cover the seam ends, which stop 10 short of the long sides.
  Faces edge = edge_strips(g, 90.0, 8.0, 3.0);
  return finish_groups({{sp.col, &body, "wood_dark"},
                        {C_ROAD_JOINT, &plank, "wood_dark"},
                        {C_FENCE_WOOD_D, &edge, "wood_dark"}});
}

}  // namespace orvu::furgen
