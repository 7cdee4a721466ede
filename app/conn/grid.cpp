#include "conn/grid.h"

#include <algorithm>
#include <cmath>

namespace orvu::conn::detail {

namespace {

// Cells per item beyond which an item is searched by every query instead.
constexpr std::int64_t MAX_CELLS = 4096;
// Cell indices are clamped (monotonically, so inclusion still holds) to fit 32 bits.
constexpr double INDEX_LIMIT = 2147483000.0;

std::int64_t cell_index(double v, double cell) {
  const double f = std::floor(v / cell);
  return static_cast<std::int64_t>(std::clamp(f, -INDEX_LIMIT, INDEX_LIMIT));
}

std::uint64_t pack(std::int64_t ix, std::int64_t iy) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) |
         static_cast<std::uint32_t>(iy);
}

}  // namespace

double BoxGrid::cell_count(const Range& r) {
  return double(r.ix1 - r.ix0 + 1) * double(r.iy1 - r.iy0 + 1);
}

Box grown(const Box& b, double pad) { return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad}; }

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
  cells_.reserve(items * 2);
  boxes_.reserve(items);
  state_.reserve(items);
}

bool BoxGrid::range(const Box& b, Range& r) const {
  if (!(std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1))) return false;
  r = {cell_index(b.x0, cell_), cell_index(b.y0, cell_), cell_index(b.x1, cell_), cell_index(b.y1, cell_)};
  if (r.ix1 < r.ix0 || r.iy1 < r.iy0) return true;  // an empty box meets nothing
  return cell_count(r) <= double(MAX_CELLS);
}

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
    for (std::int64_t iy = r.iy0; iy <= r.iy1; ++iy) cells_[pack(ix, iy)].push_back(id);
}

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
      for (std::int64_t iy = r.iy0; iy <= r.iy1; ++iy) {
        auto it = cells_.find(pack(ix, iy));
        if (it != cells_.end()) drop(it->second);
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
  Range r;
  const bool ok = range(b, r);
  if (ok && (r.ix1 < r.ix0 || r.iy1 < r.iy0)) return;
  if (!ok || cell_count(r) > double(cells_.size())) {
    // A query wider than the occupied cells: every item is a candidate.
    for (const auto& [key, ids] : cells_) out.insert(out.end(), ids.begin(), ids.end());
    return;
  }
  for (std::int64_t ix = r.ix0; ix <= r.ix1; ++ix)
    for (std::int64_t iy = r.iy0; iy <= r.iy1; ++iy) {
      auto it = cells_.find(pack(ix, iy));
      if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
}

std::vector<int> BoxGrid::query_sorted(const Box& b) const {
  std::vector<int> out;
  query(b, out);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace orvu::conn::detail
