#pragma once
// Uniform grid over axis-aligned boxes: the candidate search behind the wall
// network's pair tests. A query returns every item whose box may meet the
// query box (a superset; callers still run their exact tests), so results are
// the same as testing all pairs. Internal to the wall network.

#include "base/parallel.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvu::conn::detail {

struct Box {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // inclusive bounds
};

// Cell indices are clamped (monotonically, so inclusion still holds) to fit 32 bits.
inline constexpr double INDEX_LIMIT = 2147483000.0;

// floor(v * per) clamped to the limit, for a finite v and `per` cells to the
// unit (finite, above 0); truncation corrected downwards is floor inside the
// limit and costs no library call. A product rather than a quotient: a grid
// takes indices of every end and box it meets, and a division is several
// times slower. Any mapping that never decreases keeps a grid exact, as long
// as the grid takes all its indices by the same one.
inline std::int64_t cell_index(double v, double per) {
  const double q = v * per;
  if (q >= INDEX_LIMIT) return static_cast<std::int64_t>(INDEX_LIMIT);
  if (q <= -INDEX_LIMIT) return -static_cast<std::int64_t>(INDEX_LIMIT);
  std::int64_t i = static_cast<std::int64_t>(q);
  if (static_cast<double>(i) > q) --i;
  return i;
}

// One cell's key from its clamped indices.
inline std::uint64_t pack(std::int64_t ix, std::int64_t iy) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) | static_cast<std::uint32_t>(iy);
}

// A slot for `key` in an open-addressed table of `cap` slots (a power of two).
inline std::size_t slot_of(std::uint64_t key, std::size_t cap) {
  key ^= key >> 31;
  key *= 0x9e3779b97f4a7c15ULL;
  key ^= key >> 29;
  return static_cast<std::size_t>(key) & (cap - 1);
}

// Slots of an open-addressed table (a power of two, 16 or more) that holds
// `n` entries at most half full.
inline std::size_t half_full_cap(std::size_t n) {
  std::size_t cap = 16;
  while (cap < n * 2) cap *= 2;
  return cap;
}

// Whether a step over `n` walls spreads its work over the cores: not under
// parallel::set_serial(true), which runs the steps as written for one core,
// nor for lists too short to repay the handing out.
bool spread(std::size_t n);

// fn(i) for every i in [0, n), over the cores when the list spreads, else in
// order. For steps whose results go each to its own slot.
template <class Fn>
void each_index(std::size_t n, std::size_t grain, Fn&& fn) {
  if (spread(n)) {
    parallel::for_each_index(n, grain, fn);
  } else {
    for (std::size_t i = 0; i < n; ++i) fn(i);
  }
}

// The shortest list that spreads (a test lowers it to run small plans both ways).
std::size_t _spread_from();
void _set_spread_from(std::size_t n);

// The box grown by `pad` on every side.
Box grown(const Box& b, double pad);

// A cell size suited to items of these sizes: about the mean larger side, at least `floor`.
double cell_size_for(const std::vector<Box>& boxes, double floor = 1.0);

// Sorts `ids` and drops repeats; quick on the short lists a query gives.
void sort_unique(std::vector<int>& ids);

class BoxGrid {
 public:
  explicit BoxGrid(double cell, std::size_t items = 0);

  // Item ids are small non-negative integers (list positions).
  void insert(int id, const Box& b);
  // insert(id, boxes[id]) for each id in turn, the cells of each worked out
  // side by side first.
  void insert_all(const std::vector<int>& ids, const std::vector<Box>& boxes);
  // Moves item `id` to a new box.
  void update(int id, const Box& b);
  // Appends the ids of items whose cells meet `b`; may repeat ids and is unordered.
  void query(const Box& b, std::vector<int>& out) const;
  // Appends the ids of items whose cells meet any of the n boxes, as queries
  // of each would, a cell met by several of them taken once.
  void query_union(const Box* boxes, int n, std::vector<int>& out) const;
  // The key of the cell that holds the point (x, y); false when it is not
  // finite, and a query of it then offers every item.
  bool point_cell(double x, double y, std::uint64_t& key) const;
  // Appends the keys of the cells an item with box `b` takes; false when it
  // takes none as it is offered to every query instead.
  bool item_cells(const Box& b, std::vector<std::uint64_t>& keys) const;
  // Sorted, distinct ids of the items whose cells meet `b`.
  std::vector<int> query_sorted(const Box& b) const;
  // The same into `out` (cleared first), so that a caller can reuse one buffer.
  void query_sorted(const Box& b, std::vector<int>& out) const;

 private:
  struct Range {
    std::int64_t ix0, iy0, ix1, iy1;
  };
  bool range(const Box& b, Range& r) const;  // false: not finite or too many cells
  static double cell_count(const Range& r);
  void remove(int id);
  void place(int id, const Box& b, bool in_cells, const Range& r);

  // The table slot of a cell, -1 when the cell was never used; make adds it then.
  int slot_of_cell(std::uint64_t key) const;
  int make(std::uint64_t key);
  void grow();
  void reserve_cells(std::size_t cells);  // room for this many cells at most half full
  void add_to_cell(std::uint64_t key, int id);
  void append_cell(std::uint64_t key, std::vector<int>& out) const;

  double per_;  // cells to the unit: 1 / the cell size
  // The cells ever used: an open-addressed table (size a power of two, at
  // most half full) from cell key to the cell's ids, which lie together in
  // pool_ (a full run moves to the end of the pool with twice the room).
  struct Cell {
    std::uint64_t key;
    int off, count, cap;
    int used;  // the slot holds a cell
  };
  std::vector<Cell> table_;
  std::size_t cells_ = 0;  // cells ever used
  std::vector<int> pool_;
  std::size_t pool_top_ = 0;  // pool_ beyond is free
  std::vector<int> wide_;  // items searched by every query
  std::vector<Box> boxes_;
  std::vector<signed char> state_;  // 0 absent, 1 in cells, 2 wide
};

}  // namespace orvu::conn::detail
