// Least furniture symbols and fence marks: an item as its turned footprint
// outline (or its lamp symbol from the model table), a fence as posts at its
// bay joints along the centre line.

#include "render/symbols.h"

#include "data/furniture.h"
#include "models/records.h"
#include "render/overlays.h"
#include "render/symbol_tables.h"
#include "render/steps.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace M = orvu::models;
namespace D = orvu::data;

namespace orvu::render {

void _fence_marks(QPainter& painter, const M::Wall& seg, const QColor& main, const QColor& acc,
                  const std::string& kind, std::optional<double> seg_len) {
  const double L = seg.length();
  if (!(L > 0.0)) return;
  const auto [a, b] = seg.axis();
  const double ux = (b.x - a.x) / L, uy = (b.y - a.y) / L;
  const double bay = seg_len && *seg_len > 1.0 ? *seg_len : 3000.0;
  const double post = std::max(seg.thick.value(), 40.0);
  const double bays = std::max(1.0, std::ceil(L / bay - 1e-9));
  painter.setPen(QPen(acc.darker(120), 0));
  painter.setBrush(acc);
  step_through(0.0, bays, 1.0, [&](double i) {
    const double s = std::min(L, i * L / bays);
    painter.drawRect(QRectF(a.x + ux * s - post / 2, a.y + uy * s - post / 2, post, post));
  });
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
  painter.save();
  painter.translate(f.cx.value(), f.cy.value());
  painter.rotate(f.rot.value());
  const auto& table = _MODEL_PLAN();
  if (auto it = table.find(f.key); it != table.end() && it->second.fn) {
    it->second.fn(painter, w, d, it->second.opt);
  } else {
    painter.setPen(QPen(QColor(90, 88, 84), 0));
    painter.setBrush(QColor(255, 255, 255, 140));
    painter.drawRect(QRectF(-w / 2, -d / 2, w, d));
  }
  painter.restore();
}

}  // namespace orvu::render
