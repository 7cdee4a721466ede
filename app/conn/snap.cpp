#include "conn/snap.h"

#include "conn/grid.h"
#include "models/records.h"

#include <algorithm>
#include <cmath>

namespace orvu::conn {

namespace M = orvu::models;

namespace {

struct Canon {
  M::Num x, y;
};

// The canonical points of one call. The first registered point within the
// window wins, not the nearest, so lookups keep registration order.
class Canonical {
 public:
  Canonical(double touch, std::size_t ends)
      : touch_(touch), linear_(!std::isfinite(touch)), grid_(std::max(touch, 1.0) * 4.0, ends) {
    points_.reserve(ends);
  }

  Canon canon(M::Num x, M::Num y) {
    const double px = x.value(), py = y.value();
    auto hit = [&](const Canon& c) {
      return std::fabs(px - c.x.value()) <= touch_ && std::fabs(py - c.y.value()) <= touch_;
    };
    if (linear_) {
      for (const Canon& c : points_)
        if (hit(c)) return c;
    } else if (std::isfinite(px) && std::isfinite(py)) {
      // Float slack on the window so that rounding never hides a point.
      const double pad = touch_ + 1e-9 * (1.0 + std::max(std::fabs(px), std::fabs(py)));
      scratch_.clear();
      grid_.query({px - pad, py - pad, px + pad, py + pad}, scratch_);
      int best = -1;
      for (int id : scratch_)
        if ((best < 0 || id < best) && hit(points_[id])) best = id;
      if (best >= 0) return points_[best];
      grid_.insert(int(points_.size()), {px, py, px, py});
    }
    // Ends that are not finite never meet another end.
    points_.push_back({x, y});
    return points_.back();
  }

 private:
  double touch_;
  bool linear_;
  detail::BoxGrid grid_;
  std::vector<Canon> points_;
  std::vector<int> scratch_;
};

}  // namespace

const M::WallList& _snap_endpoints(const M::WallList& walls, double touch) {
  Canonical canon(touch, walls.size() * 2);
  for (const auto& w : walls) {
    const Canon c1 = canon.canon(w->x1, w->y1);
    const Canon c2 = canon.canon(w->x2, w->y2);
    w->x1 = c1.x;
    w->y1 = c1.y;
    w->x2 = c2.x;
    w->y2 = c2.y;
  }
  return walls;
}

}  // namespace orvu::conn
