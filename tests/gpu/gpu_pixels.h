#pragma once
// Reading the GPU view's picture: the pixel of a plan point through the
// scene's own camera, colour means and gaps, and a picture that has settled.

#include "gpu3d/quick_view.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QQuickItem>
#include <QTest>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::gpu3d::test {

// The picture's pixel of a plan point (mm, z up), through the scene's own camera.
inline QPoint pixel_of(QuickView3D& v, double x, double y, double z) {
  QQuickItem* port = nullptr;
  for (auto* it : v.rootObject()->findChildren<QQuickItem*>())
    if (QByteArray(it->metaObject()->className()).contains("Viewport")) port = it;
  if (!port) return {-1, -1};
  QVector3D out;
  QMetaObject::invokeMethod(port, "mapFrom3DScene", Q_RETURN_ARG(QVector3D, out),
                            Q_ARG(QVector3D, QVector3D(float(x / 1000.0), float(z / 1000.0), float(-y / 1000.0))));
  // The document mirrors the picture once.
  return {int(std::lround(v.width() - 1 - out.x())), int(std::lround(out.y()))};
}

// The mean colour of the 7 x 7 pixels around `p`.
inline QColor mean_around(const QImage& img, QPoint p) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      const QPoint q = p + QPoint(dx, dy);
      if (!img.rect().contains(q)) continue;
      const QColor c = img.pixelColor(q);
      r += c.red();
      g += c.green();
      b += c.blue();
      ++n;
    }
  return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

inline double luma(const QColor& c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); }

// The angle between two colours as RGB directions, degrees: lighting scales a
// colour, it does not turn it.
inline double hue_gap(const QColor& a, const QColor& b) {
  const double d = a.redF() * b.redF() + a.greenF() * b.greenF() + a.blueF() * b.blueF();
  const double na = std::hypot(a.redF(), a.greenF(), a.blueF()), nb = std::hypot(b.redF(), b.greenF(), b.blueF());
  if (!(na > 0 && nb > 0)) return 180.0;
  return std::acos(std::clamp(d / (na * nb), -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

// Shows a view and waits until its picture stops changing (bounded).
inline QImage settled(QuickView3D& view) {
  QImage last;
  for (int i = 0; i < 20; ++i) {
    QTest::qWait(150);
    QImage now = view.grabFramebuffer();
    if (now == last) break;
    last = std::move(now);
  }
  return last;
}

}  // namespace orvu::gpu3d::test
