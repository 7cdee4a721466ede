#include "pattern/tufts.h"

#include "base/num.h"

#include <cmath>
#include <numbers>

namespace orvu::pattern {

namespace {

double density_of(std::string_view kind) {
  for (const auto& [name, mm] : _YARD_TUFT_DENSITY)
    if (name == kind) return mm;
  return 260.0;
}

}  // namespace

std::int64_t _hash2(std::int64_t x, std::int64_t y) {
  // Unsigned arithmetic wraps like two's complement; only the low 31 bits of
  // each product survive the masks, so the wrap never changes the result.
  constexpr std::uint64_t LOW31 = 2147483647u;
  std::uint64_t h = (std::uint64_t(x) * 73856093u) ^ (std::uint64_t(y) * 19349663u);
  h &= LOW31;
  h ^= h >> 13;
  h = (h * 1274126177u) & LOW31;
  return std::int64_t(h ^ (h >> 16));
}

std::vector<Tuft> yard_tufts(std::string_view kind, double x0, double y0, double x1, double y1, double k) {
  std::vector<Tuft> out;
  if (!(x1 > x0) || !(y1 > y0)) return out;
  const double step = num::py_max(density_of(kind), _YARD_TUFT_MIN_PX / num::py_max(k, 1e-09));
  // Where a cell no longer moves the start coordinate the tufts would pile up
  // on one place: there are none. Below that bound the start indices are whole
  // doubles well inside the 64-bit range, and the cap (every row holds a
  // tuft) keeps the indices from running away, even towards an endless edge.
  const double far = std::fmax(std::fabs(x0), std::fabs(y0));
  if (!std::isfinite(far) || !std::isfinite(step) || far + step == far) return out;

  const std::int64_t ix0 = std::int64_t(std::floor(x0 / step));
  const std::int64_t iy0 = std::int64_t(std::floor(y0 / step));
  out.reserve(64);
  for (std::int64_t iy = iy0; double(iy) * step <= y1; ++iy) {
    const std::size_t row_start = out.size();
    for (std::int64_t ix = ix0; double(ix) * step <= x1; ++ix) {
      const std::int64_t h = _hash2(ix, iy);
      Tuft t;
      t.x = double(ix) * step + (double(h % 97) / 97.0) * step;
      t.y = double(iy) * step + (double((h >> 7) % 89) / 89.0) * step;
      t.angle = -std::numbers::pi / 2.0 + (double((h >> 13) % 61) / 61.0 - 0.5) * 1.5;
      t.length = step * (0.22 + double((h >> 19) % 37) / 37.0 * 0.3);
      t.variant = int((h >> 3) % 3);
      out.push_back(t);
      if (out.size() >= _YARD_TUFT_MAX) return out;
    }
    // Every row spans the same columns: a row without a cell means all are.
    if (out.size() == row_start) break;
  }
  return out;
}

}  // namespace orvu::pattern
