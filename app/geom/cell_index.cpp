/*
 * Files item numbers under the grid cells their boxes touch and answers a query by joining the
 * lists of the cells it meets. Both sides turn a box into cells by the same rule, so an item and a
 * query that share a cell agree on its key. Items whose box the rule rejects wait in one list that
 * is added to a query's cell lists.
 */
#include "geom/cell_index.h"

#include <algorithm>
#include <cmath>

namespace orvu::geom {

bool CellIndex::cell_range(const Bbox& b, double cell, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1,
                           std::int64_t& y1) {
  // Beyond this many cells a box counts as everywhere.
  constexpr double MAX_SPAN = 4096.0;
  const double fx0 = std::floor(b.min_x / cell), fy0 = std::floor(b.min_y / cell);
  const double fx1 = std::floor(b.max_x / cell), fy1 = std::floor(b.max_y / cell);
  // The 1e9 limit also keeps each cell number within 32 signed bits, so key() gives different
  // cells different keys.
  for (double v : {fx0, fy0, fx1, fy1})
    if (!std::isfinite(v) || std::abs(v) > 1e9) return false;
  // An inverted box is refused as well.
  if (fx1 < fx0 || fy1 < fy0 || (fx1 - fx0 + 1) * (fy1 - fy0 + 1) > MAX_SPAN) return false;
  x0 = std::int64_t(fx0), y0 = std::int64_t(fy0), x1 = std::int64_t(fx1), y1 = std::int64_t(fy1);
  return true;
}

void CellIndex::add_box(int item, const Bbox& b) {
  _n = std::max(_n, item + 1);
  std::int64_t x0, y0, x1, y1;
  if (!cells(b, x0, y0, x1, y1)) {
    _wild.push_back(item);
    return;
  }
  for (std::int64_t cx = x0; cx <= x1; ++cx)
    for (std::int64_t cy = y0; cy <= y1; ++cy) _map[key(cx, cy)].push_back(item);
}

void CellIndex::query(const Bbox& b, std::vector<int>& out) const {
  std::int64_t x0, y0, x1, y1;
  if (!cells(b, x0, y0, x1, y1)) {
    for (int i = 0; i < _n; ++i) out.push_back(i);
    return;
  }
  for (std::int64_t cx = x0; cx <= x1; ++cx)
    for (std::int64_t cy = y0; cy <= y1; ++cy)
      if (const auto it = _map.find(key(cx, cy)); it != _map.end()) out.insert(out.end(), it->second.begin(), it->second.end());
  out.insert(out.end(), _wild.begin(), _wild.end());
}

}  // namespace orvu::geom
