// The wall network repair as it stood before its speed work: the reference of
// repair_diff_test. Do not change it.
#include "snap.h"

#include "grid.h"
#include "geom/wall_faces.h"
#include "models/records.h"

#include <algorithm>
#include <cmath>

namespace orvu::conn_ref {

namespace M = orvu::models;

namespace {

struct Canon {
  M::Num x, y;
  geom::Point body;  // unit normal toward the body of the wall that registered it; (0, 0) for an arc
};

// The body side of a straight wall's drawn line; none for an arc or a wall without length.
geom::Point body_side(const M::Wall& w) {
  if (w.is_arc()) return {0.0, 0.0};
  return geom::wall_out_normal(w.p1(), w.p2());
}

// Two parallel walls whose bodies lie on opposite sides of their drawn lines meet face to face:
// their drawn ends are points of two faces, their centre lines lie a wall thickness apart, and
// joining the ends would only tilt one of the walls across the gap.
bool face_to_face(const geom::Point& a, const geom::Point& b) {
  static const double PARALLEL = std::sqrt(1.0 - 0.05 * 0.05);  // |sin| below 0.05, as the end moves take it
  return a.x * b.x + a.y * b.y <= -PARALLEL;
}

// The canonical points of one call. The first registered point within the
// window wins, not the nearest, so lookups keep registration order.
class Canonical {
 public:
  Canonical(double touch, std::size_t ends)
      : touch_(touch), linear_(!std::isfinite(touch)), grid_(std::max(touch, 1.0) * 4.0, ends) {
    points_.reserve(ends);
  }

  Canon canon(M::Num x, M::Num y, const geom::Point& body) {
    const double px = x.value(), py = y.value();
    auto hit = [&](const Canon& c) {
      return std::fabs(px - c.x.value()) <= touch_ && std::fabs(py - c.y.value()) <= touch_ &&
             !face_to_face(body, c.body);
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
    points_.push_back({x, y, body});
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
    const geom::Point body = body_side(*w);
    const Canon c1 = canon.canon(w->x1, w->y1, body);
    const Canon c2 = canon.canon(w->x2, w->y2, body);
    w->x1 = c1.x;
    w->y1 = c1.y;
    w->x2 = c2.x;
    w->y2 = c2.y;
  }
  return walls;
}

}  // namespace orvu::conn_ref
