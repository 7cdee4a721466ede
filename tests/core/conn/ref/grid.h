// The wall network repair as it stood before its speed work: the reference of
// repair_diff_test. Do not change it.
#pragma once
// Uniform grid over axis-aligned boxes: the candidate search behind the wall
// network's pair tests. A query returns every item whose box may meet the
// query box (a superset; callers still run their exact tests), so results are
// the same as testing all pairs. Internal to the wall network.

#include <cstdint>
#include <vector>

namespace orvu::conn_ref::detail {

struct Box {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // inclusive bounds
};

// The box grown by `pad` on every side.
Box grown(const Box& b, double pad);

// A cell size suited to items of these sizes: about the mean larger side, at least `floor`.
double cell_size_for(const std::vector<Box>& boxes, double floor = 1.0);

class BoxGrid {
 public:
  explicit BoxGrid(double cell, std::size_t items = 0);

  // Item ids are small non-negative integers (list positions).
  void insert(int id, const Box& b);
  // Moves item `id` to a new box.
  void update(int id, const Box& b);
  // Appends the ids of items whose cells meet `b`; may repeat ids and is unordered.
  void query(const Box& b, std::vector<int>& out) const;
  // Sorted, distinct ids of the items whose cells meet `b`.
  std::vector<int> query_sorted(const Box& b) const;

 private:
  struct Range {
    std::int64_t ix0, iy0, ix1, iy1;
  };
  bool range(const Box& b, Range& r) const;  // false: not finite or too many cells
  static double cell_count(const Range& r);
  void remove(int id);

  // The place of a cell's id list in lists_, -1 when the cell was never used;
  // make gives a new empty list then.
  int list_of(std::uint64_t key) const;
  std::vector<int>& make(std::uint64_t key);
  void grow();

  double cell_;
  // The occupied cells: an open-addressed table (size a power of two, at most
  // half full) from cell key to the cell's list.
  std::vector<std::uint64_t> keys_;
  std::vector<int> slots_;  // index into lists_; -1 for a free slot
  std::vector<std::vector<int>> lists_;
  std::vector<int> wide_;  // items searched by every query
  std::vector<Box> boxes_;
  std::vector<signed char> state_;  // 0 absent, 1 in cells, 2 wide
};

}  // namespace orvu::conn_ref::detail
