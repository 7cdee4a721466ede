#include "data/depth_rules.h"

#include "base/num.h"
#include "data/tables_structure.h"

#include <cmath>

namespace orvu::data {

namespace {

// A span as read by the span rules: empty or unreadable gives 0, and so does
// a non-finite number (no sensible size follows from it).
double span_of(const Value& span) {
  if (!truthy(span)) return 0.0;
  const double v = num::to_float(span).value_or(0.0);
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace

double clamp_slab_h(const Value& v) {
  const auto f = num::to_float(v);
  if (!f || !std::isfinite(*f) || *f <= 0) return SLAB_H_DEFAULT;
  const double stepped = num::round_to(*f / 10.0, 0) * 10.0;
  return num::py_max(num::py_min(stepped, SLAB_H_MAX), SLAB_H_MIN);
}

double slab_h_for_span(const Value& span) {
  const double s = span_of(span);
  if (s > 0) return clamp_slab_h(Value(s / 40.0));
  return SLAB_H_DEFAULT;
}

double beam_h_for_span(const Value& span, bool cantilever) {
  const double s = span_of(span);
  const double raw = cantilever ? s / 6.0 : s / 12.0;
  const double held = num::py_max(num::py_min(raw, BEAM_H_MAX), BEAM_H_MIN);
  return num::round_to(held / BEAM_H_STEP, 0) * BEAM_H_STEP;
}

}  // namespace orvu::data
