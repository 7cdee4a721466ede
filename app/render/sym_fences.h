#pragma once
// Fence marks along a wall-like segment: the dashed centre line, ticks whose
// shape tells a see-through fence from a solid one, and joints between bays.
// Two callers: the plan painter for fences standing on walls (the wall's
// centre line) and the fence part symbol (the centre line of its box).

#include "geom/vec.h"

#include <QColor>

#include <optional>
#include <string>

class QPainter;

namespace orvu::models {
struct Wall;
}

namespace orvu::render {

// A centre line the fence marks can follow, lengths in mm.
class FenceLine {
 public:
  virtual ~FenceLine() = default;
  virtual double length() const = 0;
  virtual geom::Point point(double s) const = 0;  // at distance s from the start
  virtual geom::Point dir(double s) const = 0;    // unit direction at s, towards the end
  virtual double thick() const = 0;
};

// A fence part's local box: the line along x through the middle of its depth.
class _FenceSeg final : public FenceLine {
 public:
  _FenceSeg(double x0, double y0, double w, double d) : _x0(x0), _y0(y0), _w(w), _d(d) {}
  double length() const override { return _w; }
  geom::Point point(double s) const override { return {_x0 + s, _y0 + 0.5 * _d}; }
  geom::Point dir(double) const override { return {1.0, 0.0}; }
  double thick() const override { return _d; }

 private:
  double _x0, _y0, _w, _d;
};

// A plan wall's body centre line: its reference line moved half the thickness
// towards the body, so ticks reaching across it stay on the body.
class WallFenceLine final : public FenceLine {
 public:
  explicit WallFenceLine(const models::Wall& wall) : wall_(wall) {}
  double length() const override;
  geom::Point point(double s) const override;
  geom::Point dir(double s) const override;
  double thick() const override;

 private:
  const models::Wall& wall_;
};

// The marks of `seg` in the fence's colours; `kind` picks open or solid ticks,
// `seg_len` (none or 0: no joints) the bay length. Saves and restores itself;
// a segment of 1 mm or less (or one that is not finite) is not touched.
void _fence_marks(QPainter& painter, const FenceLine& seg, const QColor& main, const QColor& acc,
                  const std::string& kind, std::optional<double> seg_len = std::nullopt);

}  // namespace orvu::render
