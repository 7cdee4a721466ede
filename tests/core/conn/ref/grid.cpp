// The wall network repair as it stood before its speed work: the reference of
// repair_diff_test. Do not change it.
#include "grid.h"

#include <algorithm>
#include <cmath>

namespace orvu::conn_ref::detail {

namespace {

// Cells per item beyond which an item is searched by every query instead.
constexpr std::int64_t MAX_CELLS = 4096;
// Cell indices are clamped (monotonically, so inclusion still holds) to fit 32 bits.
constexpr double INDEX_LIMIT = 2147483000.0;

// Rounds down and not towards zero, so -50 with cells of 100 falls in cell -1 and not in cell 0
// beside +50. Callers must pass finite values, which range() checks first.
std::int64_t cell_index(double v, double cell) {
  const double f = std::floor(v / cell);
  return static_cast<std::int64_t>(std::clamp(f, -INDEX_LIMIT, INDEX_LIMIT));
}

// Going through 32 unsigned bits stops a negative iy from spreading its sign over the half that
// holds ix. The clamped indices fit, so different cells get different keys.
std::uint64_t pack(std::int64_t ix, std::int64_t iy) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) |
         static_cast<std::uint32_t>(iy);
}

}  // namespace

// Multiplied as doubles, since two spans of about 4.29 billion cells would overflow a 64-bit
// signed product.
double BoxGrid::cell_count(const Range& r) {
  return double(r.ix1 - r.ix0 + 1) * double(r.iy1 - r.iy0 + 1);
}

Box grown(const Box& b, double pad) { return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad}; }

// Uses the mean of the longer sides, but no less than floor: sides of 200 and 1000 give 600. Boxes
// that are not finite or have a negative longer side are left out, and with none remaining the
// result is floor.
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

BoxGrid::BoxGrid(double cell, std::size_t items) : cell_(cell > 0.0 && std::isfinite(cell) ? cell : 1.0) {
  // The table size stays a power of two because slot_of masks with cap - 1. Ten items lead to 64
  // slots, the first power of two from 16 up that reaches 40.
  std::size_t cap = 16;
  while (cap < items * 4) cap *= 2;
  keys_.assign(cap, 0);
  // A slot of -1 marks a free place; the key cannot do so, because 0 is the key of cell (0, 0).
  slots_.assign(cap, -1);
  lists_.reserve(items * 2);
  boxes_.reserve(items);
  state_.reserve(items);
}

namespace {

std::size_t slot_of(std::uint64_t key, std::size_t cap) {
  key ^= key >> 31;
  key *= 0x9e3779b97f4a7c15ULL;
  key ^= key >> 29;
  return static_cast<std::size_t>(key) & (cap - 1);
}

}  // namespace

// Walks on from the hashed place until it finds the key or a free slot, and returns -1 in the
// latter case. The walk ends because make() keeps at least half of the table free.
int BoxGrid::list_of(std::uint64_t key) const {
  const std::size_t cap = keys_.size();
  if (cap == 0) return -1;  // a grid moved from
  for (std::size_t i = slot_of(key, cap);; i = (i + 1) & (cap - 1)) {
    const int s = slots_[i];
    if (s < 0 || keys_[i] == key) return s;
  }
}

std::vector<int>& BoxGrid::make(std::uint64_t key) {
  // Growing comes before the search, as it moves the slots about. The returned reference holds
  // until the next new list, which may reallocate lists_.
  if ((lists_.size() + 1) * 2 > keys_.size()) grow();
  const std::size_t cap = keys_.size();
  for (std::size_t i = slot_of(key, cap);; i = (i + 1) & (cap - 1)) {
    const int s = slots_[i];
    if (s < 0) {
      keys_[i] = key;
      slots_[i] = static_cast<int>(lists_.size());
      return lists_.emplace_back();
    }
    if (keys_[i] == key) return lists_[static_cast<std::size_t>(s)];
  }
}

void BoxGrid::grow() {
  const std::size_t cap = std::max<std::size_t>(16, keys_.size() * 2);
  std::vector<std::uint64_t> keys(cap, 0);
  std::vector<int> slots(cap, -1);
  // Just keys and list numbers are placed anew; the lists themselves stay where they are, so the
  // stored numbers remain valid.
  for (std::size_t j = 0; j < keys_.size(); ++j) {
    if (slots_[j] < 0) continue;
    std::size_t i = slot_of(keys_[j], cap);
    while (slots[i] >= 0) i = (i + 1) & (cap - 1);
    keys[i] = keys_[j];
    slots[i] = slots_[j];
  }
  keys_ = std::move(keys);
  slots_ = std::move(slots);
}

// Returns false for a box that has to be kept outside the cells, being not finite or covering more
// than 4096 of them. An empty box returns true with a reversed range, so loops over it do nothing.
bool BoxGrid::range(const Box& b, Range& r) const {
  if (!(std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1))) return false;
  r = {cell_index(b.x0, cell_), cell_index(b.y0, cell_), cell_index(b.x1, cell_), cell_index(b.y1, cell_)};
  if (r.ix1 < r.ix0 || r.iy1 < r.iy0) return true;  // an empty box meets nothing
  return cell_count(r) <= double(MAX_CELLS);
}

// Ids index the state and box arrays directly, so they must not be negative and are best kept
// dense. State 0 means absent, 1 filed in cells and 2 in the wide list. An id already present has
// to go through update(), or its old cell entries would remain.
void BoxGrid::insert(int id, const Box& b) {
  if (static_cast<std::size_t>(id) >= state_.size()) {
    state_.resize(static_cast<std::size_t>(id) + 1, 0);
    boxes_.resize(static_cast<std::size_t>(id) + 1);
  }
  boxes_[id] = b;
  Range r;
  if (!range(b, r)) {
    wide_.push_back(id);
    state_[id] = 2;
    return;
  }
  state_[id] = 1;
  for (std::int64_t ix = r.ix0; ix <= r.ix1; ++ix)
    for (std::int64_t iy = r.iy0; iy <= r.iy1; ++iy) make(pack(ix, iy)).push_back(id);
}

// Finds the cells again from the stored box, which must therefore be the one used at insertion.
// The last id fills the gap, so the order within a cell can change. An unknown or absent id is
// ignored.
void BoxGrid::remove(int id) {
  if (static_cast<std::size_t>(id) >= state_.size() || state_[id] == 0) return;
  auto drop = [id](std::vector<int>& v) {
    auto it = std::find(v.begin(), v.end(), id);
    if (it != v.end()) {
      *it = v.back();
      v.pop_back();
    }
  };
  if (state_[id] == 2) {
    drop(wide_);
  } else {
    Range r;
    range(boxes_[id], r);
    for (std::int64_t ix = r.ix0; ix <= r.ix1; ++ix)
      for (std::int64_t iy = r.iy0; iy <= r.iy1; ++iy)
        if (const int l = list_of(pack(ix, iy)); l >= 0) drop(lists_[static_cast<std::size_t>(l)]);
  }
  state_[id] = 0;
}

void BoxGrid::update(int id, const Box& b) {
  remove(id);
  insert(id, b);
}

// Appends candidates to out without clearing it. An item that covers several of the cells appears
// once for each, and sharing a cell does not prove overlap, so callers test the boxes themselves.
// Wide items are handed out even for an empty query box.
void BoxGrid::query(const Box& b, std::vector<int>& out) const {
  out.insert(out.end(), wide_.begin(), wide_.end());
  Range r;
  const bool ok = range(b, r);
  if (ok && (r.ix1 < r.ix0 || r.iy1 < r.iy0)) return;
  // Looking up more cells than there are lists would cost more than reading all the lists, and a
  // query box without a usable range has no cells to look up.
  if (!ok || cell_count(r) > double(lists_.size())) {
    // A query wider than the occupied cells: every item is a candidate.
    for (const auto& ids : lists_) out.insert(out.end(), ids.begin(), ids.end());
    return;
  }
  for (std::int64_t ix = r.ix0; ix <= r.ix1; ++ix)
    for (std::int64_t iy = r.iy0; iy <= r.iy1; ++iy)
      if (const int l = list_of(pack(ix, iy)); l >= 0) {
        const std::vector<int>& ids = lists_[static_cast<std::size_t>(l)];
        out.insert(out.end(), ids.begin(), ids.end());
      }
}

std::vector<int> BoxGrid::query_sorted(const Box& b) const {
  std::vector<int> out;
  query(b, out);
  // Sorting must come first, because unique removes neighbouring repeats alone. It also makes the
  // result independent of the order of insertion and removal.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace orvu::conn_ref::detail
