// Lamp symbols: a catalogue lamp's plate and shade, panel or round fitting,
// and the glow disc laid over a lamp model's silhouette or outline.

#include "render/symbols.h"

#include "render/symbol_tables.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace orvu::render {

namespace {

// Paints lamps around the origin from the text options of a catalogue record, either as a whole
// fitting or as a translucent glow mark over something already drawn. Both painters read their
// options through text_or, where a value that is not a string or is empty gives the fallback, and
// take their light colour from glow_of. The glow mark saves and restores the painter, while
// _top_lamp_spec leaves its last pen and brush set.
std::string text_or(const Value& fi, std::string_view key, const char* fallback) {
  const Value& v = get(fi, key);
  return v.is_string() && !v.get_ref<const std::string&>().empty() ? v.get<std::string>() : std::string(fallback);
}

QColor glow_of(const Value& fi) {
  const QColor c(QString::fromStdString(text_or(fi, "glow", "#FFE7BE")));
  // Text that Qt cannot read as a colour falls back to the same shade as a missing entry.
  return c.isValid() ? c : QColor(0xFF, 0xE7, 0xBE);
}

}  // namespace

void _lamp_glow_mark(QPainter& p, const Value& fi, double w, double d) {
  const QColor glow = glow_of(fi);
  const double r = 0.3 * std::min(w, d);
  // Wall lamps shift the disc toward the front: with d = 300 its centre moves to y = 60.
  const double cy = text_or(fi, "mount", "ceil") == "wall" ? 0.2 * d : 0.0;
  p.save();
  // Width 0 is a cosmetic pen, one pixel wide at any zoom.
  p.setPen(QPen(glow.darker(140), 0));
  // Alpha 120 lets the drawing underneath show through.
  p.setBrush(QColor(glow.red(), glow.green(), glow.blue(), 120));
  p.drawEllipse(QPointF(0, cy), r, r);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(0, cy), 0.45 * r, 0.45 * r);
  p.restore();
}

void _top_lamp_spec(QPainter& p, const Value& fi, double w, double d, const QColor& main, const QColor& acc) {
  const QColor glow = glow_of(fi);
  const std::string kind = text_or(fi, "kind", "round");
  const double x0 = -w / 2, y0 = -d / 2;
  const QPen rim(acc.darker(115), 0);
  p.setPen(Qt::NoPen);

  if (text_or(fi, "mount", "ceil") == "wall") {
    p.setBrush(main);
    p.drawRoundedRect(QRectF(x0, y0, w, 0.42 * d), 3, 3);
    p.setBrush(glow);
    // The shade starts at 0.3 d, under the plate's end at 0.42 d, so the two overlap. The plate's
    // outline is drawn afterwards to stay visible across the shade.
    p.drawRoundedRect(QRectF(x0 + 0.06 * w, y0 + 0.3 * d, 0.88 * w, 0.52 * d), 4, 4);
    p.setPen(rim);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(x0, y0, w, 0.42 * d), 3, 3);
    return;
  }
  if (_LAMP_RECT_KINDS().contains(kind)) {
    const double rr = 0.18 * std::min(w, d);
    p.setBrush(main);
    p.drawRoundedRect(QRectF(x0, y0, w, d), rr, rr);
    const double inset = 0.16 * std::min(w, d);
    p.setBrush(glow);
    // A panel of 1200 by 300 has an inset of 48 and a glow of 1104 by 204. The floor of 1 matters
    // only for tiny fittings.
    p.drawRoundedRect(QRectF(x0 + inset, y0 + inset, std::max(1.0, w - 2 * inset), std::max(1.0, d - 2 * inset)),
                      3, 3);
    p.setPen(rim);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(x0, y0, w, d), rr, rr);
    return;
  }
  const double r = 0.5 * std::min(w, d);
  p.setBrush(main);
  p.drawEllipse(QPointF(0, 0), r, r);
  if (kind == "fan") {
    p.setBrush(acc);
    for (int i = 0; i < 3; ++i) {
      // Save and restore keep each turn measured from the start; otherwise the rotations would add
      // up.
      p.save();
      p.rotate(120.0 * i);
      p.drawEllipse(QPointF(0, -0.52 * r), 0.3 * r, 0.15 * r);
      p.restore();
    }
  }
  // Rings and chandeliers get a smaller glow, leaving a wider band of the main colour.
  const double k = (kind == "ring" || kind == "chandelier") ? 0.42 : 0.6;
  p.setBrush(glow);
  p.drawEllipse(QPointF(0, 0), k * r, k * r);
  if (kind == "pendant" || kind == "pendant3" || kind == "chandelier") {
    p.setBrush(acc);
    p.drawEllipse(QPointF(0, 0), 0.14 * r, 0.14 * r);
  }
  p.setPen(rim);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(0, 0), r, r);
}

}  // namespace orvu::render
