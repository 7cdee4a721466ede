#include "conn/snap.h"

#include "conn/grid.h"
#include "geom/bits.h"
#include "geom/wall_faces.h"
#include "models/exact.h"
#include "models/records.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvu::conn {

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

// Registered points by grid cell: a table (a power of two, at most half
// full) from cell key to the last point registered there, the points of a
// cell chained through next_. Points are never taken out.
class PointCells {
 public:
  PointCells(double cell, std::size_t points) : per_(1.0 / cell) {
    slots_.assign(detail::half_full_cap(points), Slot{0, -1});
    next_.reserve(points);
  }

  // Point `id` (ids come in order 0, 1, ...) at a finite (x, y).
  void add(int id, double x, double y) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::uint64_t key = detail::pack(detail::cell_index(x, per_), detail::cell_index(y, per_));
    const std::size_t cap = slots_.size();
    std::size_t i = detail::slot_of(key, cap);
    while (slots_[i].head >= 0 && slots_[i].key != key) i = (i + 1) & (cap - 1);
    if (slots_[i].head < 0) {
      slots_[i].key = key;
      ++count_;
    }
    if (next_.size() == std::size_t(id))
      next_.push_back(slots_[i].head);
    else {
      if (next_.size() < std::size_t(id)) next_.resize(std::size_t(id) + 1, -1);
      next_[std::size_t(id)] = slots_[i].head;
    }
    slots_[i].head = id;
  }

  // Calls f(id) for every point whose cell meets the finite box, and maybe
  // others; false when the box spans too many cells (the caller then looks at
  // every point).
  template <class F>
  bool each(double x0, double y0, double x1, double y1, F&& f) const {
    const std::int64_t ix0 = detail::cell_index(x0, per_), ix1 = detail::cell_index(x1, per_);
    const std::int64_t iy0 = detail::cell_index(y0, per_), iy1 = detail::cell_index(y1, per_);
    if (double(ix1 - ix0 + 1) * double(iy1 - iy0 + 1) > 16.0) return false;
    const std::size_t cap = slots_.size();
    for (std::int64_t ix = ix0; ix <= ix1; ++ix)
      for (std::int64_t iy = iy0; iy <= iy1; ++iy) {
        const std::uint64_t key = detail::pack(ix, iy);
        for (std::size_t i = detail::slot_of(key, cap); slots_[i].head >= 0; i = (i + 1) & (cap - 1)) {
          if (slots_[i].key != key) continue;
          for (int id = slots_[i].head; id >= 0; id = next_[std::size_t(id)]) f(id);
          break;
        }
      }
    return true;
  }

 private:
  struct Slot {
    std::uint64_t key;
    int head;  // -1: free
  };
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    const std::size_t cap = old.size() * 2;
    slots_.assign(cap, Slot{0, -1});
    for (const Slot& s : old) {
      if (s.head < 0) continue;
      std::size_t i = detail::slot_of(s.key, cap);
      while (slots_[i].head >= 0) i = (i + 1) & (cap - 1);
      slots_[i] = s;
    }
  }

  double per_;  // cells to the mm
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::vector<int> next_;
};

// The canonical points of one call. The first registered point within the
// window wins, not the nearest, so lookups keep registration order: the
// answer is the earliest hit among all registered points, whichever of them
// the cells offer besides.
class Canonical {
 public:
  Canonical(double touch, std::size_t ends)
      : touch_(touch), linear_(!std::isfinite(touch)), cells_(std::max(touch, 1.0) * 16.0, ends) {
    points_.reserve(ends);
  }

  Canon canon(M::Num x, M::Num y, const geom::Point& body) {
    const double px = x.value(), py = y.value();
    auto hit = [&](const Canon& c) {
      return std::fabs(px - c.x.value()) <= touch_ && std::fabs(py - c.y.value()) <= touch_ &&
             !face_to_face(body, c.body);
    };
    auto first_hit = [&]() {
      for (std::size_t i = 0; i < points_.size(); ++i)
        if (hit(points_[i])) return int(i);
      return -1;
    };
    if (linear_) {
      if (const int i = first_hit(); i >= 0) return points_[std::size_t(i)];
    } else if (std::isfinite(px) && std::isfinite(py)) {
      // Float slack on the window so that rounding never hides a point.
      const double pad = touch_ + 1e-9 * (1.0 + std::max(std::fabs(px), std::fabs(py)));
      int best = -1;
      const bool near = cells_.each(px - pad, py - pad, px + pad, py + pad, [&](int id) {
        if ((best < 0 || id < best) && hit(points_[std::size_t(id)])) best = id;
      });
      if (!near) best = first_hit();
      if (best >= 0) return points_[std::size_t(best)];
      cells_.add(int(points_.size()), px, py);
    }
    // Ends that are not finite never meet another end.
    points_.push_back({x, y, body});
    return points_.back();
  }

 private:
  double touch_;
  bool linear_;
  PointCells cells_;
  std::vector<Canon> points_;
};

}  // namespace

namespace {

void take(M::Num& field, const M::Num& v, bool& moved) {
  if (!moved && !M::same_bits(field, v)) moved = true;
  field = v;
}

}  // namespace

bool _snap_moved(const M::WallList& walls, double touch) {
  const std::size_t n = walls.size();
  // The body sides side by side, with the ends they were taken at: a record
  // listed twice comes to its later place with the ends its first place
  // gave it, and its side is taken anew there.
  struct Side {
    double x1, y1, x2, y2;
    geom::Point body;
  };
  std::vector<Side> sides(n);
  const auto side_of = [&](std::size_t i) {
    const M::Wall& w = *walls[i];
    sides[i] = {w.x1.value(), w.y1.value(), w.x2.value(), w.y2.value(), body_side(w)};
  };
  detail::each_index(n, 512, side_of);
  Canonical canon(touch, n * 2);
  bool moved = false;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& w = walls[i];
    const Side& sd = sides[i];
    const bool as_taken = geom::same_bits(sd.x1, w->x1.value()) && geom::same_bits(sd.y1, w->y1.value()) &&
                          geom::same_bits(sd.x2, w->x2.value()) && geom::same_bits(sd.y2, w->y2.value());
    const geom::Point body = as_taken ? sd.body : body_side(*w);
    const Canon c1 = canon.canon(w->x1, w->y1, body);
    const Canon c2 = canon.canon(w->x2, w->y2, body);
    take(w->x1, c1.x, moved);
    take(w->y1, c1.y, moved);
    take(w->x2, c2.x, moved);
    take(w->y2, c2.y, moved);
  }
  return moved;
}

const M::WallList& _snap_endpoints(const M::WallList& walls, double touch) {
  _snap_moved(walls, touch);
  return walls;
}

}  // namespace orvu::conn
