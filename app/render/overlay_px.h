#pragma once
// What the overlay layers share: they draw in plan millimetres, but their
// pens and labels keep one size in device pixels at every zoom.

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cmath>

class QPainter;

namespace orvu::render::ovl {

// Device pixels per plan millimetre: an absent (0) scale or one that is not
// a number counts as 1.0, and none is taken below 1e-6, so 1 / k stays finite.
double scale_k(double scale_px_mm);

// A pen `px` device pixels wide at `k` px per mm.
QPen px_pen(const QColor& colour, double px, double k, Qt::PenStyle style = Qt::SolidLine);

// After the caller's save: the origin moved to plan point (x, y), turned by
// `deg`, one unit one device pixel.
void px_frame(QPainter& painter, double x, double y, double k, double deg = 0.0);

// `text` first in `halo` one pixel right of and below its place, then in `ink`.
void halo_text(QPainter& painter, QPointF baseline, const QString& text, const QColor& halo, const QColor& ink);
void halo_text(QPainter& painter, const QRectF& box, const QString& text, const QColor& halo,
               const QColor& ink);
// `text` centred in `box`, ringed by `halo` one pixel wide on every side, so it
// reads over whatever lies beneath it.
void ringed_text(QPainter& painter, const QRectF& box, const QString& text, const QColor& halo,
                 const QColor& ink);
// The same drawn copy by copy, one drawText each: what ringed_text's pixels
// are checked against.
void _ringed_text_each(QPainter& painter, const QRectF& box, const QString& text, const QColor& halo,
                       const QColor& ink);

template <class... T>
bool finite(T... v) {
  return (std::isfinite(double(v)) && ...);
}

}  // namespace orvu::render::ovl
