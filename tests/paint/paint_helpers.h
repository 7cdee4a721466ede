#pragma once
// Small helpers of the painting tests: images, plan painters and ink counts.

#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "support/plan_records.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <string>

namespace paint_test {

namespace M = orvu::models;

inline QImage blank(int w, int h, QColor c = Qt::white) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(c);
  return img;
}

// Paints with a painter mapping plan (x0, y0) to the image's corner at k px/mm.
inline QImage paint_plan_image(int w, int h, double k, double x0, double y0,
                               const std::function<void(QPainter&)>& fn, QColor bg = Qt::white) {
  QImage img = blank(w, h, bg);
  QPainter p(&img);
  p.scale(k, k);
  p.translate(-x0, -y0);
  fn(p);
  p.end();
  return img;
}

// Pixels in `r` that differ from `bg`.
inline int ink(const QImage& img, QRect r, QRgb bg = qRgb(255, 255, 255)) {
  int n = 0;
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if ((img.pixel(x, y) | 0xff000000u) != (bg | 0xff000000u)) ++n;
  return n;
}
inline int ink(const QImage& img, QRgb bg = qRgb(255, 255, 255)) { return ink(img, img.rect(), bg); }

// Bounding rectangle of the pixels that differ from `bg` (null when none).
inline QRect ink_bounds(const QImage& img, QRgb bg = qRgb(255, 255, 255)) {
  int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) | 0xff000000u) != (bg | 0xff000000u)) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

inline bool near(QRgb a, QColor b, int tol = 3) {
  return std::abs(qRed(a) - b.red()) <= tol && std::abs(qGreen(a) - b.green()) <= tol &&
         std::abs(qBlue(a) - b.blue()) <= tol;
}

inline std::shared_ptr<M::Wall> wall(double x1, double y1, double x2, double y2, const std::string& uid,
                                     double thick = 180.0) {
  return orvu::test::make_wall(x1, y1, x2, y2, uid, thick);
}

// A door `width` wide whose near edge lies `s` along its wall.
inline std::shared_ptr<M::Opening> door(double s, double width) {
  auto d = std::make_shared<M::Opening>();
  d->kind = "door";
  d->s = s;
  d->width = width;
  return d;
}

inline orvu::geom::Ring rect_ring(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline std::shared_ptr<M::Room> room(const orvu::geom::Ring& interior, const std::string& key,
                                     const std::string& mat = {}, const std::string& type = {}) {
  auto r = std::make_shared<M::Room>();
  r->polygon = interior;
  r->interior = interior;
  r->key = key;
  r->mat = mat;
  r->room_type = type;
  r->name = "客厅";
  return r;
}

// Hands fixed rooms to the project's current storey (until room detection finds them).
inline void set_rooms(M::Project& p, std::vector<std::shared_ptr<M::Room>> rooms) {
  p._rooms() = std::move(rooms);
  p._rooms_dirty() = false;
}

}  // namespace paint_test
