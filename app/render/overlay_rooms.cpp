// Room labels: the name and the area (or slab thickness) at each room's
// centre, and the selected room's width × depth under them.

#include "render/overlays.h"

#include "base/num.h"
#include "data/rooms_kinds.h"
#include "models/room.h"
#include "render/floor_patterns.h"
#include "render/floors.h"
#include "render/label_room.h"
#include "render/overlay_px.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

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

QRectF _room_label_reach(const M::Room& room, const G::Point& c, double k) {
  const double lines = double(std::count(room.name.begin(), room.name.end(), '\n') + 1);
  const double half = (250.0 + 20.0 * double(room.name.size()) + 4.0) / k;
  const double tall = (30.0 + 20.0 * lines + 4.0) / k;
  return QRectF(c.x - half, c.y - 16.0 / k - tall, 2.0 * half, 2.0 * tall);
}

namespace {

// Half the width a line of `text` can cover in the name or area font when
// drawn centred on its origin: the advance, or the ink where it runs past it.
// Remembered per text (a storey's names and areas repeat from frame to
// frame) while the application's font stays the same.
double half_width(bool name, const std::string& text) {
  struct Memo {
    QFont app;
    std::unordered_map<std::string, double> widths[2];
  };
  thread_local Memo memo;
  if (const QFont app = QGuiApplication::font(); !(app == memo.app)) {
    memo.app = app;
    memo.widths[0].clear();
    memo.widths[1].clear();
  }
  auto& widths = memo.widths[name ? 1 : 0];
  if (const auto it = widths.find(text); it != widths.end()) return it->second;
  const QFontMetricsF fm(name ? px_font(14, true) : px_font(11, false));
  const QString line = QString::fromStdString(text);
  const double adv = fm.horizontalAdvance(line);
  const QRectF ink = fm.boundingRect(line);
  const double half =
      std::max({adv / 2.0, std::abs(ink.left() - adv / 2.0), std::abs(ink.right() - adv / 2.0)});
  if (widths.size() > 4096) widths.clear();
  widths.emplace(text, half);
  return half;
}

}  // namespace

QRectF _room_label_box(const M::Room& room, const G::Point& c, double k) {
  // Each line is centred in its box and clipped to it (as drawText clips a
  // line that runs out of its box); the name carries a one-pixel ring.
  const bool one_line = room.name.find_first_of("\n\r\t&") == std::string::npos;
  double half =
      std::min(NAME_BOX.width() / 2.0, one_line ? half_width(true, room.name) : NAME_BOX.width() / 2.0) + 1.0;
  if (const auto area = _room_area_text(room))
    half = std::max(half, std::min(AREA_BOX.width() / 2.0, half_width(false, *area)));
  half += 2.0;  // antialiasing and glyph edges
  const double top = NAME_BOX.top() - 3.0, bottom = AREA_BOX.bottom() + 2.0;
  return QRectF(c.x - half / k, c.y + top / k, 2.0 * half / k, (bottom - top) / k);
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
  // Then the tighter box of the label's lines: a label on a clipped repaint
  // of a small box is shaped only when it reaches the box.
  const std::optional<QRectF> world = _painted_area(painter);
  for (const auto& r : rooms) {
    if (!r) continue;
    const G::Point c = r->center();
    if (!ovl::finite(c.x, c.y)) continue;
    // A label that would lie over one already drawn is left out whole. Every
    // label takes its place, painted or not: where the labels stand follows
    // from the whole storey, never from the part of it a repaint reaches.
    const QRectF box = _room_label_box(*r, c, k);
    if (!place_label(painter, box)) continue;
    if (world && !(world->intersects(_room_label_reach(*r, c, k)) && world->intersects(box))) continue;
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
