/*
 * Turns the pixel sizes of dimension graphics into plan millimetres and supplies their label font
 * and text. A wall's clearance feeds one stacking function, so rows that start from different
 * bases keep the same spacing.
 */
#include "render/dims_table.h"

#include "base/num.h"
#include "models/records.h"
#include "render/painter_consts.h"

#include <QFontMetrics>

#include <cmath>

namespace orvu::render {

double dim_k_for(double px_per_mm) {
  // Argument order matters: a NaN scale falls back to 1.
  return num::py_max(1.0, DIM_TEXT_MM * px_per_mm / DIM_TEXT_PX);
}

double dim_clear(const models::Wall& w) { return w.thick.value() * (w.is_arc() ? 1.0 : 0.5); }

DimOffsets _dim_stack_base(double base, double inv, int i, double dk) {
  const double line = base + DIM_LINE_PX * dk * inv;
  const double label = base + (DIM_LINE_PX + DIM_LABEL_GAP_PX) * dk * inv;
  // Line and label move out together. With base 100, inv 10 and dk 1, row 0's line lies at 340 and
  // row 1's at 520.
  const double step = i * DIM_STEP_PX * dk * inv;
  return {line + step, label + step};
}

DimOffsets dim_offsets(const models::Wall& w, double inv, double dk) {
  return _dim_stack_base(dim_clear(w), inv, 0, dk);
}

DimOffsets dim_stack(const models::Wall& w, double inv, int i, double dk) {
  return _dim_stack_base(dim_clear(w), inv, i, dk);
}

QFont _dim_font(double dk) {
  QFont f;
  f.setPixelSize(font_px(DIM_TEXT_PX * dk));
  f.setBold(true);
  return f;
}

std::pair<int, int> _dim_text_metrics(const QString& text) {
  QFont f;
  f.setPixelSize(12);
  f.setBold(true);
  const QFontMetrics fm(f);
  return {fm.horizontalAdvance(text), fm.height()};
}

std::string _dim_label_text(double L) {
  // A length just below zero can round to "-0"; its sign is dropped.
  std::string s = num::format_mm(L, 0);
  return s == "-0" ? "0" : s;
}

}  // namespace orvu::render
