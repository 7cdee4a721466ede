#pragma once
// A plan window onto an image for the opening painter tests: paints in plan
// millimetres and reads pixels and colour extents back in plan millimetres.

#include "paint_helpers.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <optional>

namespace paint_test {

// `src` drawn with its alpha over the opaque `dst`.
inline QColor over(const QColor& src, const QColor& dst) {
  const double a = src.alphaF();
  auto mix = [&](int s, int d) { return int(std::lround(s * a + d * (1.0 - a))); };
  return QColor(mix(src.red(), dst.red()), mix(src.green(), dst.green()), mix(src.blue(), dst.blue()));
}

using PixelTest = std::function<bool(QRgb)>;
inline PixelTest is(const QColor& c, int tol = 4) {
  return [c, tol](QRgb p) { return near(p, c, tol); };
}

// Plan (x0, y0) at the image's corner, k px per mm, w x h pixels.
struct PlanView {
  double k = 0.1, x0 = 0.0, y0 = 0.0;
  int w = 100, h = 100;

  QImage paint(const std::function<void(QPainter&)>& fn, QColor bg = Qt::white) const {
    return paint_plan_image(w, h, k, x0, y0, fn, bg);
  }
  QPoint px(double x, double y) const {
    return {int(std::floor((x - x0) * k)), int(std::floor((y - y0) * k))};
  }
  QRgb at(const QImage& img, double x, double y) const { return img.pixel(px(x, y)); }
  // Some pixel within `r` pixels of the plan point passes the test.
  bool any(const QImage& img, double x, double y, const PixelTest& t, int r = 1) const {
    const QPoint c = px(x, y);
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const QPoint q(c.x() + dx, c.y() + dy);
        if (img.rect().contains(q) && t(img.pixel(q))) return true;
      }
    return false;
  }
  // Some pixel of the plan box passes the test.
  bool any_in(const QImage& img, double xa, double ya, double xb, double yb, const PixelTest& t) const {
    const QRect r = QRect(px(xa, ya), px(xb, yb)).normalized().intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (t(img.pixel(x, y))) return true;
    return false;
  }
  // Plan bounds of the pixel centres that pass the test, over the whole image
  // or within a plan box; absent when none does.
  std::optional<QRectF> bounds(const QImage& img, const PixelTest& t,
                               std::optional<QRectF> box = std::nullopt) const {
    QRect r = img.rect();
    if (box) r = QRect(px(box->left(), box->top()), px(box->right(), box->bottom())).intersected(r);
    int xa = img.width(), ya = img.height(), xb = -1, yb = -1;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (t(img.pixel(x, y))) {
          xa = std::min(xa, x);
          ya = std::min(ya, y);
          xb = std::max(xb, x);
          yb = std::max(yb, y);
        }
    if (xb < 0) return std::nullopt;
    auto pl = [&](int p, double o) { return o + (p + 0.5) / k; };
    return QRectF(QPointF(pl(xa, x0), pl(ya, y0)), QPointF(pl(xb, x0), pl(yb, y0)));
  }
};

}  // namespace paint_test
