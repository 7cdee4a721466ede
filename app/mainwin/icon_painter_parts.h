#pragma once
// Shared between the two halves of the vector icon painter's dispatch table.

#include "mainwin/icon_canvas.h"

#include <QPainter>

#include <initializer_list>
#include <utility>
#include <vector>

namespace orvu::mainwin::icon_parts {

// The palette roles of one call and the painter they draw with.
struct IconCtx {
  QPainter& p;
  QColor ink, soft, fill, accent;

  // The painter's local pen: ink unless a colour is given.
  QPen pen(double width = 2.0, const QColor& color = QColor()) const {
    return _icon_pen(width, color.isValid() ? color : ink);
  }
  void set_pen(double width, const QColor& color = QColor()) const { p.setPen(pen(width, color)); }
  void brush(const QColor& color) const { p.setBrush(QBrush(color)); }
  void no_brush() const { p.setBrush(Qt::NoBrush); }
  void no_pen() const { p.setPen(Qt::NoPen); }
  void rounded(double x, double y, double w, double h, double r) const {
    p.drawPath(_icon_round(x, y, w, h, r));
  }
  void line(double x1, double y1, double x2, double y2) const {
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  }
  void rect(double x, double y, double w, double h) const { p.drawRect(QRectF(x, y, w, h)); }
  void circle(double cx, double cy, double r) const { p.drawEllipse(QPointF(cx, cy), r, r); }
  void polygon(std::initializer_list<QPointF> pts) const { p.drawPolygon(QPolygonF(QList<QPointF>(pts))); }
  void arrow(double x, double y, double angle, double size) const {
    _icon_arrow(p, QPointF(x, y), angle, size, accent);
  }
  // Lines from each corner of `a` to the same corner of `b`: top left, top right, bottom left, bottom right.
  void corner_lines(const QRectF& a, const QRectF& b) const {
    p.drawLine(a.topLeft(), b.topLeft());
    p.drawLine(QPointF(a.right(), a.top()), QPointF(b.right(), b.top()));
    p.drawLine(QPointF(a.left(), a.bottom()), QPointF(b.left(), b.bottom()));
    p.drawLine(QPointF(a.right(), a.bottom()), QPointF(b.right(), b.bottom()));
  }
};

using IconFn = void (*)(const IconCtx&, const QString& kind);
using IconTable = std::vector<std::pair<const char*, IconFn>>;

// The command icons: file, window, help, display and link-switch kinds.
const IconTable& command_icons();

}  // namespace orvu::mainwin::icon_parts
