// Room labels: the name and the area (or slab thickness) at each room's
// centre, and the selected room's width × depth under them.

#include "render/overlays.h"

#include "base/num.h"
#include "data/rooms_kinds.h"
#include "models/room.h"
#include "render/floor_patterns.h"
#include "render/floors.h"
#include "render/overlay_px.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace orvu::render {

namespace {

// Text boxes in device pixels around the label point.
const QRectF NAME_BOX(-250, -34, 500, 18);
const QRectF AREA_BOX(-250, -14, 500, 16);
const QRectF SIZE_BOX(-250, 4, 500, 16);
const QColor AREA_INK(88, 84, 80, 220);
const QColor SIZE_INK(58, 100, 190, 235);

QFont px_font(int px, bool bold) {
  QFont f;
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

}  // namespace

std::optional<std::string> _room_area_text(const M::Room& room) {
  if (D::is_solid_room(room)) {
    if (!ovl::finite(room.solid_h)) return std::nullopt;
    return "厚" + num::format(room.solid_h, 0) + "mm";
  }
  if (!ovl::finite(room.area)) return std::nullopt;
  const std::string area = num::format(room.area, 1) + "㎡";
  const double bh = num::py_max(0.0, room.base_h);  // NaN reads as no base
  if (bh > 1.0) {
    if (!ovl::finite(bh)) return std::nullopt;
    return area + " 房基" + num::format(bh, 0);
  }
  return area;
}

std::optional<std::string> _room_size_text(const M::Room& room) {
  const auto [w, d] = _room_span(room);
  if (!ovl::finite(w, d)) return std::nullopt;
  return num::format(w, 0) + " × " + num::format(d, 0);
}

void _paint_room_labels(QPainter& painter, const Rooms& rooms, double scale_px_mm, const RoomGround& ground) {
  const double k = ovl::scale_k(scale_px_mm);
  const QFont name_font = px_font(14, true), area_font = px_font(11, false);
  const QColor white(255, 255, 255);
  // The two text colours: the one that reads on white, and the other.
  const QColor dark = text_contrast(white), light = text_contrast(dark);
  // The same test first in plan units, once for the painter and per room
  // without a text conversion or a painter state: a name's bytes are at least
  // its characters, and the box grown by a few pixels covers any rounding, so
  // a room left out here is one the test in the label's frame leaves out.
  const std::optional<QRectF> world = _painted_area(painter);
  for (const auto& r : rooms) {
    if (!r) continue;
    const G::Point c = r->center();
    if (!ovl::finite(c.x, c.y)) continue;
    if (world) {
      const double lines = double(std::count(r->name.begin(), r->name.end(), '\n') + 1);
      const double half = (250.0 + 20.0 * double(r->name.size()) + 4.0) / k;
      const double tall = (30.0 + 20.0 * lines + 4.0) / k;
      if (!world->intersects(QRectF(c.x - half, c.y - 16.0 / k - tall, 2.0 * half, 2.0 * tall))) continue;
    }
    painter.save();
    ovl::px_frame(painter, c.x, c.y, k);
    // A label wholly outside what the painter reaches changes no pixel: a large
    // plan's repaint shapes only the labels on screen. The box holds both lines
    // and their ring, as wide and tall as any name of this length can run.
    const QString name = QString::fromStdString(r->name);
    if (const auto area = _painted_area(painter)) {
      const double half = 250.0 + 20.0 * double(name.size());
      const double tall = 30.0 + 20.0 * double(name.count(QLatin1Char('\n')) + 1);
      if (!area->intersects(QRectF(-half, -16.0 - tall, 2.0 * half, 2.0 * tall))) {
        painter.restore();
        continue;
      }
    }
    const QColor ink = text_contrast(ground ? ground(*r) : white);
    painter.setFont(name_font);
    ovl::ringed_text(painter, NAME_BOX, name, ink == dark ? light : dark, ink);
    painter.setFont(area_font);
    painter.setPen(AREA_INK);
    if (const auto line = _room_area_text(*r))
      painter.drawText(AREA_BOX, Qt::AlignCenter, QString::fromStdString(*line));
    painter.restore();
  }
}

void paint_room_dim(QPainter& painter, const M::Room& room, double scale_px_mm) {
  const auto text = _room_size_text(room);
  const G::Point c = room.center();
  if (!text || !ovl::finite(c.x, c.y)) return;
  painter.save();
  ovl::px_frame(painter, c.x, c.y, ovl::scale_k(scale_px_mm));
  painter.setFont(px_font(10, true));
  painter.setPen(SIZE_INK);
  painter.drawText(SIZE_BOX, Qt::AlignCenter, QString::fromStdString(*text));
  painter.restore();
}

}  // namespace orvu::render
