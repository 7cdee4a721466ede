#pragma once
// A uniform grid of square cells over the plan, for finding the items near a
// point or box without testing every item.

#include "geom/polygon.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace orvu::geom {

// Indices of items by the square cells their points or boxes touch. A query
// answers the items filed in the cells it meets, unsorted and possibly
// repeated; items with a coordinate that is no finite number, and every item
// for a box too wide for cells, are in the answer too.
class CellIndex {
 public:
  explicit CellIndex(double cell = 1000.0) : _cell(cell) {}
  void add_box(int item, const Bbox& b);
  void add_point(int item, const Point& p) { add_box(item, Bbox{p.x, p.y, p.x, p.y}); }
  // Items whose cells meet the box; a superset of the items whose box or point lies in it.
  void query(const Bbox& b, std::vector<int>& out) const;
  // The cells of side `cell` a box touches; false for a box filed everywhere
  // (not finite, or spanning too many cells).
  static bool cell_range(const Bbox& b, double cell, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1,
                         std::int64_t& y1);

 private:
  static std::int64_t key(std::int64_t cx, std::int64_t cy) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(cx) << 32) ^ (static_cast<std::uint64_t>(cy) & 0xffffffffu));
  }
  bool cells(const Bbox& b, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1, std::int64_t& y1) const {
    return cell_range(b, _cell, x0, y0, x1, y1);
  }
  double _cell;
  std::unordered_map<std::int64_t, std::vector<int>> _map;
  std::vector<int> _wild;
  int _n = 0;  // one past the largest item
};

}  // namespace orvu::geom
