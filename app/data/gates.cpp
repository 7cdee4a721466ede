/*
 * Works out gate widths, piers and the gap a gate cuts in its wall. Pier width follows from the
 * catalogue width alone, so span and overall width convert by the same two piers whatever width
 * the placed gate has.
 */
#include "data/gates.h"

#include "base/num.h"
#include "base/text_form.h"
#include "data/lookup_models.h"
#include "data/model_library.h"
#include "data/tables_structure.h"

namespace orvu::data {

namespace {

constexpr double PIER_RATIO = 0.14;
constexpr double PIER_MIN = 320.0;
constexpr double PIER_MAX = 440.0;
constexpr double FALLBACK_WIDTH = 3000.0;
constexpr double WALL_MARGIN = 60.0;

double model_width(std::string_view key) {
  const double w = detail::truthy_float_strict(get(detail::record_or_null(detail::catalogue_record(key)), "w"));
  return w == 0.0 ? FALLBACK_WIDTH : w;
}

}  // namespace

bool is_gate(std::string_view key) {
  load_builtin_models();
  return text_form(get(detail::record_or_null(detail::model_record(key)), "cat")) == GATE_CAT;
}

// A 3000 wide model gives 0.14 × 3000 = 420; a 2000 wide one gives 280, raised to 320.
double gate_pier_w(std::string_view key) {
  return num::py_min(num::py_max(PIER_MIN, PIER_RATIO * model_width(key)), PIER_MAX);
}

double gate_span_of(std::string_view key, const Value& width) {
  const double w = width.is_null() ? model_width(key) : detail::to_float_strict(width);
  return num::py_max(GATE_SPAN_MIN, w - 2 * gate_pier_w(key));
}

double gate_width_for_span(std::string_view key, const Value& span) {
  const double s = num::py_min(num::py_max(detail::to_float_strict(span), GATE_SPAN_MIN), GATE_SPAN_MAX);
  return s + 2 * gate_pier_w(key);
}

namespace detail {

std::pair<double, double> gate_gap(double wall_len, const std::string& key, const Value& w, const Value& attrs) {
  const double len = wall_len;
  double span = gate_span_of(key, w);
  // A missing or unreadable `gate_s` puts the gate at the middle of the wall.
  const double s = num::to_float(get(attrs, "gate_s")).value_or(len / 2.0);
  span = num::py_min(span, num::py_max(GATE_SPAN_MIN, len - WALL_MARGIN));
  // A wall shorter than the smallest span still keeps the gap on the wall.
  span = num::py_min(span, num::py_max(0.0, len));
  // Shifts the gap back inside at either end: on a 5000 wall, a 2000 span centred at 4500 would
  // start at 3500 but is held to 3000, giving 3000..5000.
  const double start = num::py_max(0.0, num::py_min(len - span, s - span / 2.0));
  return {start, start + span};
}

bool gate_on_wall(const std::string& key, const Value& attrs, std::string_view wall_uid) {
  if (!is_gate(key)) return false;
  const Value& host = get(attrs, "gate_wall");
  return (truthy(host) ? text_form(host) : std::string()) == wall_uid;
}

}  // namespace detail

}  // namespace orvu::data
