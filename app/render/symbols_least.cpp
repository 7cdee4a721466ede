// Least symbol dispatch: an item's shadow, then its table symbol or rounded
// box (a model without a symbol as its plain box, a lamp as its footprint).

#include "render/symbols.h"

#include "data/furniture.h"
#include "models/records.h"
#include "data/lamps.h"
#include "render/painter_consts.h"
#include "render/shapes.h"
#include "render/symbol_tables.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace M = orvu::models;
namespace D = orvu::data;

namespace orvu::render {

namespace {

// The record's field as text; anything else counts as absent.
std::string text_of(const Value& v) { return v.is_string() ? v.get<std::string>() : std::string(); }

bool lamp_cat(const Value& fi) {
  const std::string cat = text_of(get(fi, "cat"));
  return !cat.empty() && D::has(D::LAMP_CATS(), cat);
}

// A lamp's footprint: a rounded rectangle for rectangular fittings, else a disc.
QPainterPath lamp_footprint(bool rect, double w, double d) {
  return rect ? _rr(-w / 2, -d / 2, w, d, 4) : _circ(0, 0, std::min(w, d) * 0.46);
}

}  // namespace

void _top_lamp_spec(QPainter& p, const Value& fi, double w, double d, const QColor& main, const QColor& acc) {
  const QPainterPath shape = lamp_footprint(_LAMP_RECT_KINDS().contains(text_of(get(fi, "kind"))), w, d);
  p.setPen(QPen(acc.darker(120), 0));
  p.setBrush(main);
  p.drawPath(shape);
}

void _top_detail(QPainter& painter, const Value& fi, double w, double d, const M::FurnitureItem* item,
                 const KeyTable<BoundPainter>& plan_symbols) {
  const Value& k = get(fi, "kind");
  const std::string kind = k.is_string() ? k.get<std::string>() : std::string("cabinet");
  const QColor main = _c(get(fi, "color")), acc = _c(get(fi, "accent"));
  const double x0 = -w / 2, y0 = -d / 2, x1 = w / 2, y1 = d / 2;
  if (kind.starts_with("hole_")) {
    _top_ground_hole(painter, x0, y0, x1, y1, w, d, main, acc, Value{{"kind", kind}}, item);
    return;
  }
  if (kind == "model") {
    if (const BoundPainter* fn = plan_symbols.find(text_of(get(fi, "plan")))) {
      try {
        (*fn)(painter, x0, y0, x1, y1, w, d, main, acc, item);
        return;
      } catch (const std::exception&) {
        // A symbol that fails shows the model's own box instead.
      }
    }
    _top_model(painter, x0, y0, x1, y1, w, d, main, acc, Value::object(), nullptr);
    return;
  }
  if (lamp_cat(fi)) {
    _top_lamp_spec(painter, fi, w, d, main, acc);
    return;
  }
  const bool self = _TOP_SELF().contains(kind);
  const QPainterPath box = _rr(x0, y0, w, d, 9);
  if (!self) painter.fillPath(box, main);
  if (const BoundPainter* fn = _TOP().find(kind)) (*fn)(painter, x0, y0, x1, y1, w, d, main, acc);
  if (self) return;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(acc.darker(105), 0));
  painter.drawPath(box);
}

void _paint_furniture(QPainter& painter, const M::FurnitureItem& f) {
  double w = 600.0, d = 600.0;
  try {
    const auto dims =
        D::dims_of(f.key, f.w ? f.w->to_value() : Value(), f.d ? f.d->to_value() : Value(), Value());
    w = dims[0];
    d = dims[1];
  } catch (const std::exception&) {
    // A size that is not a number keeps the default footprint.
  }
  const double cx = f.cx.value(), cy = f.cy.value(), rot = f.rot.value();
  // A place or size that is not a finite number cannot be drawn.
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(w) || !std::isfinite(d)) return;
  const D::RecordPtr fi = D::furniture(f.key);
  const std::string kind = text_of(get(*fi, "kind"));

  painter.save();
  painter.translate(cx, cy);
  if (rot != 0.0 && std::isfinite(rot)) painter.rotate(rot);
  painter.setPen(Qt::NoPen);
  QPainterPath shadow;
  if (D::is_lamp(f.key)) {
    shadow = lamp_footprint(_LAMP_RECT_KINDS().contains(kind) || text_of(get(*fi, "mount")) == "wall", w, d);
  } else if (_TOP_SELF().contains(kind)) {
    shadow = _circ(0, 0, std::min(w, d) * 0.47);
  } else {
    shadow = _rr(-w / 2, -d / 2, w, d, 11);
  }
  if (!kind.starts_with("hole_")) painter.fillPath(shadow.translated(5.0, 7.0), QColor(0, 0, 0, 34));
  _top_detail(painter, *fi, w, d, &f);
  painter.restore();
}

}  // namespace orvu::render
