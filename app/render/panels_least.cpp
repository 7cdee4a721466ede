// Least versions of the property panels' services that the plan painter uses.
// The tuft scatter follows the documented shape (grid, sizes, ranges, cap);
// its hash is this file's own until the panel that owns it is built.

#include "render/panel_services.h"

#include "data/fences.h"
#include "data/tables_structure.h"
#include "models/records.h"
#include "render/floor_patterns.h"
#include "render/steps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::render {

std::vector<Tuft> yard_tufts(std::string_view kind, double x0, double y0, double x1, double y1, double k) {
  std::vector<Tuft> out;
  if (!(x1 > x0) || !(y1 > y0)) return out;
  const double base = kind == "gravel" ? 150.0 : 260.0;
  const double cell = std::max(base, 7.0 / std::max(k, 1e-9));
  constexpr std::size_t CAP = 6000;
  // Cell numbers are whole doubles; where adding one no longer changes them
  // (huge coordinates) there are no tufts.
  step_along(std::floor(y0 / cell), std::ceil(y1 / cell), 1.0, [&](double r) {
    step_along(std::floor(x0 / cell), std::ceil(x1 / cell), 1.0, [&](double c) {
      std::uint32_t h = _hash24({std::int64_t(c), std::int64_t(r), 0x7A});
      auto u = [&] {
        h = _next24(h);
        return h / 16777215.0;
      };
      Tuft t;
      t.x = (c + u()) * cell;
      t.y = (r + u()) * cell;
      t.rot = -std::numbers::pi / 2 - 0.75 + 1.475 * u();
      t.sc = (0.22 + 0.292 * u()) * cell;
      t.tone = int(_next24(h) % 3U);
      out.push_back(t);
      return out.size() < CAP;
    });
    return out.size() < CAP;
  });
  return out;
}

double seg_len_for(const models::Wall& wall, const std::optional<std::string>& key) {
  const double own = wall.fence_seg.value();
  if (own > 0) return std::clamp(own, data::FENCE_SEG_MIN, data::FENCE_SEG_MAX);
  return data::fence_seg_len(key ? *key : wall.fence);
}

}  // namespace orvu::render
