/*
 * Computes face colours from a normal and two fixed lights, and adjusts colours by a factor or a
 * luma difference. Calls to _shade go through a replaceable function pointer, which starts as
 * _shade_lit and which ShadeGuard saves, swaps and puts back. Colour components pass through one
 * clamp before they become integers.
 */
#include "view3d/shade.h"

#include "base/num.h"

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

const Vec3 _LIGHT = _norm3({0.35, 0.25, 0.9});
const Vec3 _FILL = _norm3({-0.45, -0.35, 0.6});

namespace {

ShadeFn& shade_hook() {
  static ShadeFn fn = &_shade_lit;
  return fn;
}

// Whole part of v, clamped to a colour component; NaN gives 0.
int component(double v) {
  if (!(v > 0.0)) return 0;
  if (v >= 255.0) return 255;
  return static_cast<int>(v);
}

}  // namespace

QColor _shade_lit(const QColor& color, const Vec3& n, const std::optional<Vec3>& light) {
  // A given light is used as it is, not normalised, so it should have unit length.
  const Vec3& l = light ? *light : _LIGHT;
  Vec3 nn = _norm3(n);
  double lam = std::max(0.0, _dot(nn, l));
  double fill = std::max(0.0, _dot(nn, _FILL));
  // Straight up, the key term is about 0.902 and the fill 0.725, giving 0.889, then 0.919 with the
  // upward bonus.
  double i = 0.42 + 0.44 * lam + 0.1 * fill;
  if (nn[2] > 0.9)
    i += 0.03;
  else if (nn[2] < -0.9)
    i = std::max(i, 0.6);
  i = std::min(1.0, i);
  return QColor(component(color.red() * i), component(color.green() * i), component(color.blue() * i),
                color.alpha());
}

QColor _shade_identity(const QColor& color, const Vec3&, const std::optional<Vec3>&) { return color; }

QColor _shade(const QColor& color, const Vec3& n, const std::optional<Vec3>& light) {
  return shade_hook()(color, n, light);
}

// Null selects _shade_lit. Nested guards must end in reverse order, since each restores the hook
// it found.
ShadeGuard::ShadeGuard(ShadeFn fn) : saved_(shade_hook()) { shade_hook() = fn ? fn : &_shade_lit; }

ShadeGuard::~ShadeGuard() { shade_hook() = saved_; }

QColor _scale_rgb(const QColor& c, double f) {
  return QColor(component(c.red() * f), component(c.green() * f), component(c.blue() * f), c.alpha());
}

double _lum(const std::array<double, 3>& c) { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]; }

QColor _tint_lum(const QColor& col, double lum, double mlum) {
  // A difference of 40 gives k of about 1.19, so 119 per cent; the clamp is reached near 53.
  double k = 1.0 + std::max(-0.25, std::min(0.25, (lum - mlum) / 255.0 * 1.2));
  if (!std::isfinite(k)) return col;
  int pct = static_cast<int>(num::round_int(100.0 * k));
  if (pct >= 100) return col.lighter(pct);
  // Darkened to pct per cent of the HSV value (Qt's darker takes the inverse factor).
  QColor hsv = col.toHsv();
  int v = hsv.value() * pct / 100;  // truncated, as lighter() does
  QColor out = QColor::fromHsv(hsv.hsvHue(), hsv.hsvSaturation(), std::clamp(v, 0, 255), col.alpha());
  return out.convertTo(col.spec());
}

// If the first three points lie on one line, _norm3 makes the result point straight up.
std::optional<Vec3> _face_normal(const std::vector<Vec3>& pts) {
  if (pts.size() < 3) return std::nullopt;
  return _norm3(_cross(_sub(pts[1], pts[0]), _sub(pts[2], pts[0])));
}

}  // namespace orvu::view3d
