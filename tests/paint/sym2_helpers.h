#pragma once
// Helpers of the second-set symbol tests: a painter drawn by name with its
// options about an image's middle, and where its outline ink lies.

#include "render/painter_consts.h"
#include "render/symbol_tables.h"
#include "sym1_helpers.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace sym2_test {

namespace R = orvu::render;
using orvu::Value;
using sym_test::Canvas;

// The painters of the second set, in declaration order.
inline std::vector<const R::SymbolPainter*> second_set() {
  std::vector<const R::SymbolPainter*> out;
  bool in = false;
  for (const R::SymbolPainter& s : R::symbol_painters()) {
    if (s.name == "_plan_lamp_round") in = true;
    if (in) out.push_back(&s);
    if (s.name == "_plan_pipe") break;
  }
  return out;
}

inline const R::SymbolPainter& painter(const std::string& name) {
  const R::SymbolPainter* s = R::symbol_painter(name);
  if (!s) throw std::out_of_range(name);
  return *s;
}

// Calls the bound painter in the w x d box about the origin.
inline void call(QPainter& p, const R::BoundPainter& fn, double w, double d) {
  fn(p, -w / 2, -d / 2, w / 2, d / 2, w, d, QColor(200, 30, 30), QColor(30, 30, 200));
}

// `name` bound with `kw`, w x d mm, drawn on canvas `c`.
inline QImage draw(const Canvas& c, const std::string& name, Value kw, double w, double d) {
  const R::BoundPainter fn = R::_bind(painter(name), std::move(kw));
  return c.paint([&](QPainter& p) { call(p, fn, w, d); });
}

// True when a pixel within r of plan point (x, y) has the outline colour.
inline bool line_at(const Canvas& c, const QImage& img, double x, double y, int r = 1) {
  const QPoint m = c.px(x, y);
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const QPoint q = m + QPoint(dx, dy);
      if (img.rect().contains(q) && paint_test::near(img.pixel(q), R::_SIL_LINE, 12)) return true;
    }
  return false;
}

}  // namespace sym2_test
