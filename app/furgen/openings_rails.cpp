// The post spacing rule and the four balustrades.

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/openings.h"

#include <cmath>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

std::vector<double> _rail_post_xs(double w, double gap, double edge) {
  // A run shorter than both edge margins gives a span of 0, and then both posts of the single bay
  // stand at x = 0.
  const double span = py_max(0.0, w - 2.0 * edge);
  // Exact multiples of the gap keep span / gap bays; a NaN or infinite
  // quotient fails in the count instead of sizing the list.
  const std::int64_t n = py_max<std::int64_t>(1, num::round_int(std::ceil(span / py_max(gap, 1.0))));
  // For w 2500, gap 1100 and edge 70 the span is 2360, which needs 3 bays of about 786.7, with
  // posts at -1180, -393.3, 393.3 and 1180.
  const double step = span / double(n);
  std::vector<double> xs(std::size_t(n) + 1);
  for (std::int64_t i = 0; i <= n; ++i) xs[std::size_t(i)] = -span / 2.0 + step * double(i);
  return xs;
}

Groups rail_glass(double w, double l, double h) {
  // The channel fills 0 to 46 and the handrail the top 56. Posts run 6 into the channel and 8 into
  // the handrail so that no gap shows at the joints, and the pane is one piece along the whole
  // run.
  const double hw = w / 2.0, hf = l / 2.0, base_h = 46.0, top_h = 56.0, py = py_max(18.0, 0.66 * hf);
  Faces steel = rbox(-hw, -hf, h - top_h, hw, hf, h, py_max(6.0, 0.6 * hf), 4);
  for (const double x : _rail_post_xs(w, 1100.0))
    extend(steel, box(x - 28.0, -py, base_h - 6.0, x + 28.0, py, h - top_h + 8.0));
  Groups g{group(C_RAIL_ALU, box(-hw, -hf, 0.0, hw, hf, base_h), MAT()["alu"]),
           group(C_RAIL_STEEL, std::move(steel), MAT()["chrome"]),
           group(C_RAIL_GLASS, box(-hw + 10.0, -6.0, base_h + 8.0, hw - 10.0, 6.0, h - top_h - 6.0),
                 MAT()["glass"])};
  return _finish(g);
}

Groups rail_vert(double w, double l, double h) {
  // The baluster radius is a tenth of the depth, held between 5 and 9: a depth of 60 gives 6, and
  // 90 or more gives 9.
  const double hw = w / 2.0, hf = l / 2.0, r = py_max(5.0, py_min(9.0, 0.1 * l)), z0 = 34.0, top_h = 60.0;
  // Bays: w / 110 rounded half to even, at least two; NaN fails here.
  const std::int64_t n = py_max<std::int64_t>(2, num::round_int(w / 110.0));
  Faces alu = box(-hw, -hf, 0.0, hw, hf, z0);
  extend(alu, box(-hw, -hf, h - top_h - 26.0, hw, hf, h - top_h));
  Faces steel = rbox(-hw, -hf, h - top_h, hw, hf, h, py_max(6.0, 0.6 * hf), 4);
  // The count grows with the width, so room is claimed before the loop and an absurd width fails
  // here.
  reserve_solids(steel, std::uint64_t(n) + 1, 12);
  for (std::int64_t i = 0; i <= n; ++i) {
    // The outer balusters are set in by their radius, so they end flush with the rails. At w 1100
    // and r 9 there are 10 bays of 108.2, starting at -541.
    const double x = -hw + r + (w - 2.0 * r) * double(i) / double(n);
    extend(steel, cylinder(x, 0.0, r, z0 - 6.0, h - top_h + 6.0, 10));
  }
  Groups g{group(C_RAIL_ALU, std::move(alu), MAT()["alu"]),
           group(C_RAIL_STEEL, std::move(steel), MAT()["chrome"])};
  return _finish(g);
}

Groups rail_iron(double w, double l, double h) {
  const double hw = w / 2.0, hf = l / 2.0, r = py_max(4.5, py_min(7.0, 0.09 * l));
  // The lattice stands between z0 and z1, and zc is its mid-height. For h 900 these are 40, 838
  // and 439.
  const double z0 = 40.0, z1 = h - 62.0, zc = (z0 + z1) / 2.0;
  const std::vector<double> xs = _rail_post_xs(w, 230.0, 45.0);
  Faces iron = box(-hw, -hf, 0.0, hw, hf, z0);
  extend(iron, box(-hw, -hf, z1, hw, hf, h - 36.0));
  extend(iron, rbox(-hw, -hf, h - 36.0, hw, hf, h, py_max(5.0, 0.5 * hf), 4));
  // Allows each post its cylinder and four slabs for the bay beside it. There is one bay fewer
  // than posts, so this is slightly more than needed.
  reserve_solids(iron, xs.size(), 12 + 4 * 6);
  for (const double x : xs) extend(iron, cylinder(x, 0.0, r, z0 - 4.0, z1 + 4.0, 10));
  const double md = 0.6 * hf;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const double x0 = xs[i], x1 = xs[i + 1];
    // Each bay gets two crosses, one below and one above the middle. They stop 16 short of zc,
    // which clears the brass band that reaches 14 either side: for h 900 the lower cross ends at
    // 423 and the band starts at 425.
    extend(iron, slab_xz(x0, z0 + 8.0, x1, zc - 16.0, -md, md, 9.0));
    extend(iron, slab_xz(x1, z0 + 8.0, x0, zc - 16.0, -md, md, 9.0));
    extend(iron, slab_xz(x0, z1 - 8.0, x1, zc + 16.0, -md, md, 9.0));
    extend(iron, slab_xz(x1, z1 - 8.0, x0, zc + 16.0, -md, md, 9.0));
  }
  Groups g{group(C_RAIL_IRON, std::move(iron), MAT()["metal_dark"]),
           group(C_BRASS, box(-hw, -0.9 * hf, zc - 14.0, hw, 0.9 * hf, zc + 14.0), MAT()["metal_brass"])};
  return _finish(g);
}

Groups rail_wood(double w, double l, double h) {
  // px is half a post's width along the run: a depth of 100 gives 42, and below about 81 the
  // minimum of 34 applies.
  const double hw = w / 2.0, hf = l / 2.0, rail_h = 90.0, px = py_max(34.0, 0.42 * l);
  Faces wood = rbox(-hw, -hf, h - rail_h, hw, hf, h, py_max(8.0, 0.5 * hf), 4);
  for (const double x : _rail_post_xs(w, 900.0))
    extend(wood, box(x - px, -0.8 * hf, 0.0, x + px, 0.8 * hf, h - rail_h + 8.0));
  // Two rails run through all the posts and stop 18 short of each end. For h 900 their centres are
  // at 378 and 630.
  for (const double zc : {0.42 * h, 0.7 * h})
    extend(wood, box(-hw + 18.0, -0.5 * hf, zc - 22.0, hw - 18.0, 0.5 * hf, zc + 22.0));
  Groups g{group(C_RAIL_WOOD, std::move(wood), MAT()["wood_dark"])};
  return _finish(g);
}

}  // namespace orvu::furgen
