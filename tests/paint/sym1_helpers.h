#pragma once
// Helpers of the plan symbol tests: a symbol drawn about an image's middle at
// a known scale, plan millimetres to pixels, and the painter state a painter
// must hand back.

#include "paint_helpers.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

#include <cmath>
#include <functional>
#include <string>

namespace sym_test {

using paint_test::blank;
using paint_test::ink;

// An image of iw x ih pixels whose middle is the plan's origin, k px per mm.
struct Canvas {
  int iw = 400, ih = 400;
  double k = 0.2;
  QColor bg = QColor(200, 200, 200);

  QImage paint(const std::function<void(QPainter&)>& fn) const {
    QImage img = blank(iw, ih, bg);
    QPainter p(&img);
    p.translate(iw / 2.0, ih / 2.0);
    p.scale(k, k);
    fn(p);
    p.end();
    return img;
  }
  // The pixel that holds plan point (x, y).
  QPoint px(double x, double y) const {
    return QPoint(static_cast<int>(std::floor(iw / 2.0 + x * k)), static_cast<int>(std::floor(ih / 2.0 + y * k)));
  }
  // Pixels around plan point (x, y) that differ from the background.
  int ink_at(const QImage& img, double x, double y, int r = 1) const {
    const QPoint c = px(x, y);
    return ink(img, QRect(c.x() - r, c.y() - r, 2 * r + 1, 2 * r + 1), bg.rgb());
  }
  QRgb at(const QImage& img, double x, double y) const { return img.pixel(px(x, y)); }
  // Whether a pixel within r of plan point (x, y) has colour `c` (hairlines
  // may fall on either side of a pixel boundary).
  bool has(const QImage& img, double x, double y, QColor c, int r = 1, int tol = 3) const {
    const QPoint o = px(x, y);
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const QPoint q(o.x() + dx, o.y() + dy);
        if (img.rect().contains(q) && paint_test::near(img.pixel(q), c, tol)) return true;
      }
    return false;
  }
  // Bounds of the ink in plan millimetres (left, top, right, bottom), to within a pixel.
  QRectF ink_mm(const QImage& img) const {
    const QRect b = paint_test::ink_bounds(img, bg.rgb());
    if (b.isNull()) return {};
    return QRectF(QPointF((b.left() - iw / 2.0) / k, (b.top() - ih / 2.0) / k),
                  QPointF((b.right() + 1 - iw / 2.0) / k, (b.bottom() + 1 - ih / 2.0) / k));
  }
};

// The painter state the symbols promise to leave as they found it.
struct State {
  QPen pen;
  QBrush brush;
  QTransform tf;
  QPainter::RenderHints hints;
  QFont font;
  bool clip = false;

  static State of(const QPainter& p) {
    return {p.pen(), p.brush(), p.transform(), p.renderHints(), p.font(), p.hasClipping()};
  }
  bool operator==(const State& o) const {
    return pen == o.pen && brush == o.brush && tf == o.tf && hints == o.hints && font == o.font &&
           clip == o.clip;
  }
};

// Counts Qt's warnings of unbalanced save/restore while alive.
class UnbalancedWatch {
 public:
  UnbalancedWatch() { count() = 0, prev() = qInstallMessageHandler(handler); }
  ~UnbalancedWatch() { qInstallMessageHandler(prev()); }
  int warnings() const { return count(); }

 private:
  static int& count() {
    static int n = 0;
    return n;
  }
  static QtMessageHandler& prev() {
    static QtMessageHandler h = nullptr;
    return h;
  }
  static void handler(QtMsgType t, const QMessageLogContext& c, const QString& m) {
    if (m.contains("nbalanced") || m.contains("restore")) ++count();
    else if (prev()) prev()(t, c, m);
  }
};

inline bool same_rgb(QRgb a, QColor b, int tol = 2) { return paint_test::near(a, b, tol); }

}  // namespace sym_test
