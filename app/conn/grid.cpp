/*
 * Files boxes under the square grid cells they overlap and answers a query box with the ids filed
 * under the cells it meets. Items and queries both turn coordinates into cells through range,
 * which keeps a meeting pair from being missed. place puts an id either in its cells, held in an
 * open-addressed table whose entries point at runs in one shared pool, or in wide_, which queries
 * take whole. Removal works out the cells again from the stored box. Raw queries may repeat ids;
 * query_sorted drops the repeats.
 */
#include "conn/grid.h"

#include "base/parallel.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace orvu::conn::detail {

namespace {

// Cells per item beyond which an item is searched by every query instead.
constexpr std::int64_t MAX_CELLS = 4096;

std::atomic<std::size_t> g_spread_from{512};
}  // namespace

bool spread(std::size_t n) { return n >= g_spread_from.load() && !parallel::serial() && parallel::threads() > 1; }

std::size_t _spread_from() { return g_spread_from.load(); }

void _set_spread_from(std::size_t n) { g_spread_from.store(n); }

// Counted in double because clamped indices can span about 4.29e9 cells a side, whose product
// would overflow a signed 64-bit integer.
inline double BoxGrid::cell_count(const Range& r) {
  return double(r.ix1 - r.ix0 + 1) * double(r.iy1 - r.iy0 + 1);
}

Box grown(const Box& b, double pad) { return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad}; }

// A box whose larger side is infinite or negative is left out of the mean, so one unbounded box
// cannot blow up the cells for the rest. Sides of 3000 and 1000 give 2000; with no usable box the
// floor is returned.
double cell_size_for(const std::vector<Box>& boxes, double floor) {
  double sum = 0.0;
  std::size_t n = 0;
  for (const Box& b : boxes) {
    const double side = std::max(b.x1 - b.x0, b.y1 - b.y0);
    if (std::isfinite(side) && side >= 0.0) {
      sum += side;
      ++n;
    }
  }
  const double mean = n ? sum / double(n) : 0.0;
  return std::max(mean, floor);
}

// A cell size that is zero, negative, not finite or so small that its reciprocal overflows falls
// back to one cell per unit, since cell_index needs a finite per_ above 0.
BoxGrid::BoxGrid(double cell, std::size_t items)
    : per_(cell > 0.0 && std::isfinite(cell) && std::isfinite(1.0 / cell) ? 1.0 / cell : 1.0) {
  const std::size_t cap = half_full_cap(items);
  table_.assign(cap, Cell{0, 0, 0, 0, 0});
  pool_.resize(items * 4);
  boxes_.reserve(items);
  state_.reserve(items);
}

// Probing ends at the first unused slot. One is always found, as the table is at most half full,
// and no key lies hidden behind it, as a cell keeps its slot even when its last id goes.
inline int BoxGrid::slot_of_cell(std::uint64_t key) const {
  const std::size_t cap = table_.size();
  if (cap == 0) return -1;  // a grid moved from
  for (std::size_t i = slot_of(key, cap);; i = (i + 1) & (cap - 1)) {
    const Cell& c = table_[i];
    if (!c.used) return -1;
    if (c.key == key) return int(i);
  }
}

int BoxGrid::make(std::uint64_t key) {
  // With 16 slots the ninth cell doubles the table, as (8 + 1) * 2 is above 16. Growing replaces
  // table_, so slot numbers and references taken before this call no longer hold.
  if ((cells_ + 1) * 2 > table_.size()) grow();
  const std::size_t cap = table_.size();
  for (std::size_t i = slot_of(key, cap);; i = (i + 1) & (cap - 1)) {
    Cell& c = table_[i];
    if (!c.used) {
      c = {key, 0, 0, 0, 1};
      ++cells_;
      return int(i);
    }
    if (c.key == key) return int(i);
  }
}

void BoxGrid::grow() { reserve_cells(std::max<std::size_t>(8, table_.size())); }

// A key's slot depends on the table size, so each used cell is probed afresh into the larger
// table. Its offset goes with it and the runs in pool_ stay where they are.
void BoxGrid::reserve_cells(std::size_t cells) {
  const std::size_t cap = half_full_cap(cells);
  if (cap <= table_.size()) return;
  std::vector<Cell> table(cap, Cell{0, 0, 0, 0, 0});
  for (const Cell& c : table_) {
    if (!c.used) continue;
    std::size_t i = slot_of(c.key, cap);
    while (table[i].used) i = (i + 1) & (cap - 1);
    table[i] = c;
  }
  table_ = std::move(table);
}

void BoxGrid::add_to_cell(std::uint64_t key, int id) {
  Cell& c = table_[std::size_t(make(key))];
  // A full run moves to the top of the pool with room for 4 ids at first, then 8, 16 and so on;
  // its old place is not used again. The pool is resized before the copy because resizing may move
  // its memory.
  if (c.count == c.cap) {
    const int cap = c.cap ? c.cap * 2 : 4;
    const int off = int(pool_top_);
    pool_top_ += std::size_t(cap);
    if (pool_top_ > pool_.size()) pool_.resize(std::max(pool_top_, pool_.size() * 2));
    std::copy_n(pool_.begin() + c.off, c.count, pool_.begin() + off);
    c.off = off;
    c.cap = cap;
  }
  pool_[std::size_t(c.off + c.count++)] = id;
}

inline void BoxGrid::append_cell(std::uint64_t key, std::vector<int>& out) const {
  const int s = slot_of_cell(key);
  if (s < 0) return;
  const Cell& c = table_[std::size_t(s)];
  out.insert(out.end(), pool_.begin() + c.off, pool_.begin() + c.off + c.count);
}

// With cells of 1000, a box from -500 to 1500 along x takes indices -1 to 1. When a bound is not
// finite, r is left untouched.
inline bool BoxGrid::range(const Box& b, Range& r) const {
  if (!(std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1))) return false;
  r.ix0 = cell_index(b.x0, per_);
  r.iy0 = cell_index(b.y0, per_);
  // A point box takes its one cell.
  r.ix1 = b.x1 == b.x0 ? r.ix0 : cell_index(b.x1, per_);
  r.iy1 = b.y1 == b.y0 ? r.iy0 : cell_index(b.y1, per_);
  if (r.ix1 < r.ix0 || r.iy1 < r.iy0) return true;  // an empty box meets nothing
  return cell_count(r) <= double(MAX_CELLS);
}

void BoxGrid::insert(int id, const Box& b) {
  Range r{};
  const bool in_cells = range(b, r);
  place(id, b, in_cells, r);
}

// Does not look for an earlier entry of the id: placing one that is still present would leave it
// in its old cells too, so update removes it first.
void BoxGrid::place(int id, const Box& b, bool in_cells, const Range& r) {
  if (static_cast<std::size_t>(id) == state_.size()) {
    state_.push_back(0);
    boxes_.emplace_back();
  } else if (static_cast<std::size_t>(id) > state_.size()) {
    state_.resize(static_cast<std::size_t>(id) + 1, 0);
    boxes_.resize(static_cast<std::size_t>(id) + 1);
  }
  boxes_[id] = b;
  if (!in_cells) {
    wide_.push_back(id);
    state_[id] = 2;
    return;
  }
  state_[id] = 1;
  for (std::int64_t ix = r.ix0; ix <= r.ix1; ++ix)
    for (std::int64_t iy = r.iy0; iy <= r.iy1; ++iy) add_to_cell(pack(ix, iy), id);
}

void BoxGrid::insert_all(const std::vector<int>& ids, const std::vector<Box>& boxes) {
  const std::size_t n = ids.size();
  std::vector<Range> ranges(n);
  std::vector<char> in_cells(n);
  // Each k writes only its own elements and range only reads the grid, so these calls can run side
  // by side. in_cells holds char because neighbouring vector<bool> elements may share a word.
  // place changes the table and the pool, so it runs in order afterwards.
  const auto take = [&](std::size_t k) {
    in_cells[k] = range(boxes[std::size_t(ids[k])], ranges[k]);
  };
  each_index(n, 512, take);
  // Room for the cells the items take, so that the table seldom grows on the
  // way. Items share cells, mostly several to one: a table sized for one cell
  // per item has room to spare, where one sized for the sum of their cells
  // would spread every probe over far more memory than the cells fill.
  double cells = 0.0;
  for (std::size_t k = 0; k < n; ++k)
    if (in_cells[k] && ranges[k].ix1 >= ranges[k].ix0 && ranges[k].iy1 >= ranges[k].iy0) cells += cell_count(ranges[k]);
  reserve_cells(cells_ + std::size_t(std::min(cells, double(n))));
  for (std::size_t k = 0; k < n; ++k) place(ids[k], boxes[std::size_t(ids[k])], in_cells[k], ranges[k]);
}

bool BoxGrid::point_cell(double x, double y, std::uint64_t& key) const {
  if (!(std::isfinite(x) && std::isfinite(y))) return false;
  key = pack(cell_index(x, per_), cell_index(y, per_));
  return true;
}

// An empty box returns true with no key added, which differs from false, where the item would be
// wide.
bool BoxGrid::item_cells(const Box& b, std::vector<std::uint64_t>& keys) const {
  Range r{};
  if (!range(b, r)) return false;
  for (std::int64_t ix = r.ix0; ix <= r.ix1; ++ix)
    for (std::int64_t iy = r.iy0; iy <= r.iy1; ++iy) keys.push_back(pack(ix, iy));
  return true;
}

void BoxGrid::remove(int id) {
  // An absent id is left alone, so update also works for an item not yet inserted.
  if (static_cast<std::size_t>(id) >= state_.size() || state_[id] == 0) return;
  if (state_[id] == 2) {
    auto it = std::find(wide_.begin(), wide_.end(), id);
    if (it != wide_.end()) {
      *it = wide_.back();
      wide_.pop_back();
    }
  } else {
    Range r{};
    // The result can be ignored: state 1 means range accepted this same box, and per_ has not
    // changed since, so the same cells come out.
    range(boxes_[id], r);
    for (std::int64_t ix = r.ix0; ix <= r.ix1; ++ix)
      for (std::int64_t iy = r.iy0; iy <= r.iy1; ++iy) {
        const int s = slot_of_cell(pack(ix, iy));
        if (s < 0) continue;
        Cell& c = table_[std::size_t(s)];
        int* v = pool_.data() + c.off;
        int* hit = std::find(v, v + c.count, id);
        if (hit != v + c.count) {
          *hit = v[c.count - 1];
          --c.count;
        }
      }
  }
  state_[id] = 0;
}

void BoxGrid::update(int id, const Box& b) {
  remove(id);
  insert(id, b);
}

void BoxGrid::query(const Box& b, std::vector<int>& out) const {
  out.insert(out.end(), wide_.begin(), wide_.end());
  Range r{};
  const bool ok = range(b, r);
  if (ok && (r.ix1 < r.ix0 || r.iy1 < r.iy0)) return;
  // A box of 30 by 30 cells over a grid with 200 used cells would need 900 lookups, so walking the
  // table is cheaper.
  if (!ok || cell_count(r) > double(cells_)) {
    // A query wider than the occupied cells: every item is a candidate.
    for (const Cell& c : table_)
      if (c.used) out.insert(out.end(), pool_.begin() + c.off, pool_.begin() + c.off + c.count);
    return;
  }
  for (std::int64_t ix = r.ix0; ix <= r.ix1; ++ix)
    for (std::int64_t iy = r.iy0; iy <= r.iy1; ++iy) append_cell(pack(ix, iy), out);
}

// Gathers distinct keys first and appends nothing until all boxes fit, so falling back to separate
// queries never repeats half-finished output. A 17th key or a box too wide for the grid causes the
// fallback.
void BoxGrid::query_union(const Box* boxes, int n, std::vector<int>& out) const {
  constexpr int MAX_KEYS = 16;
  std::uint64_t keys[MAX_KEYS];
  int nk = 0;
  bool plain = true;
  for (int q = 0; q < n && plain; ++q) {
    Range r{};
    if (!range(boxes[q], r) || cell_count(r) > double(cells_)) {
      plain = false;
      break;
    }
    for (std::int64_t ix = r.ix0; ix <= r.ix1 && plain; ++ix)
      for (std::int64_t iy = r.iy0; iy <= r.iy1; ++iy) {
        const std::uint64_t k = pack(ix, iy);
        if (std::find(keys, keys + nk, k) != keys + nk) continue;
        if (nk == MAX_KEYS) {
          plain = false;
          break;
        }
        keys[nk++] = k;
      }
  }
  if (!plain) {
    for (int q = 0; q < n; ++q) query(boxes[q], out);
    return;
  }
  out.insert(out.end(), wide_.begin(), wide_.end());
  for (int k = 0; k < nk; ++k) append_cell(keys[k], out);
}

std::vector<int> BoxGrid::query_sorted(const Box& b) const {
  std::vector<int> out;
  query_sorted(b, out);
  return out;
}

void BoxGrid::query_sorted(const Box& b, std::vector<int>& out) const {
  out.clear();
  query(b, out);
  sort_unique(out);
}

void sort_unique(std::vector<int>& ids) {
  const std::size_t n = ids.size();
  if (n > 32) {
    std::sort(ids.begin(), ids.end());
  } else {
    // Insertion sort element by element: a library sort moves such short runs through memmove calls.
    int* v = ids.data();
    for (std::size_t i = 1; i < n; ++i) {
      const int x = v[i];
      std::size_t j = i;
      for (; j > 0 && v[j - 1] > x; --j) v[j] = v[j - 1];
      v[j] = x;
    }
  }
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

}  // namespace orvu::conn::detail
