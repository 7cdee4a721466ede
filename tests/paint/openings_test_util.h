#pragma once
// A plan window onto an image for the opening painter tests: paints in plan
// millimetres and reads pixels and colour extents back in plan millimetres.

#include "paint_helpers.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace paint_test {

inline const QColor BODY(128, 128, 128);  // a wall body painted under the opening
inline const QColor PAGE("#FBF6EE");      // the "cream" style's page
inline const QColor PANE(148, 185, 214);  // window pane lines
inline const QColor LEAF(90, 80, 70);     // door leaves
inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double INF = std::numeric_limits<double>::infinity();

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

inline bool inked(QRgb p) { return p != qRgb(255, 255, 255); }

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

// A painter's pen, brush and transform, to check that a call leaves them as they were.
struct PainterState {
  QPen pen;
  QBrush brush;
  QTransform transform;
  explicit PainterState(const QPainter& p) : pen(p.pen()), brush(p.brush()), transform(p.transform()) {}
  friend bool operator==(const PainterState&, const PainterState&) = default;
};

// Sets a pen, brush and transform that no painter under test sets by itself.
inline PainterState dress(QPainter& p) {
  p.translate(3, 4);
  p.setPen(QPen(Qt::red, 2));
  p.setBrush(Qt::green);
  return PainterState(p);
}

// Bounds `b` span x0..x1 and y0..y1 within `tol` mm.
inline void expect_span(const std::optional<QRectF>& b, double x0, double x1, double y0, double y1,
                        double tol = 6) {
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->left(), x0, tol);
  EXPECT_NEAR(b->right(), x1, tol);
  EXPECT_NEAR(b->top(), y0, tol);
  EXPECT_NEAR(b->bottom(), y1, tol);
}

}  // namespace paint_test
