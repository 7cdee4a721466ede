/*
 * Resolves finishes and roads from fixed tables with a fallback row each, so both lookups hand out
 * a table row even for an unknown key. Road width builds on the surface lookup: the surface's
 * `curve` flag decides whether a footprint is divided back to a road width.
 */
#include "data/floors.h"

#include "base/num.h"
#include "base/text_form.h"
#include "data/lookup_models.h"
#include "data/model_library.h"
#include "data/tables_floor.h"

namespace orvu::data {

const Value& material(std::string_view key) {
  const Value& rec = detail::row_of(MATERIALS(), key);
  return rec.is_null() ? MATERIALS().at("wood_light") : rec;
}

Listing materials_by_cat(std::string_view cat) {
  Listing out;
  for (const std::string& key : _MAT_ORDER()) {
    const Value& rec = MATERIALS().at(key);
    if (text_form(get(rec, "cat")) == cat) out.emplace_back(key, borrow(rec));
  }
  return out;
}

bool is_road(std::string_view key) {
  load_builtin_models();
  const RecordPtr model = detail::model_record(key);
  const Value& rec = detail::record_or_null(model);
  if (text_form(get(rec, "cat")) == ROAD_CAT) return true;
  return text_form(get(rec, "kind")) == "road";
}

const Value& road_surface(std::string_view key) {
  // The order matters: "lib_gen_x" becomes "x", while "gen_lib_x" only loses "gen_".
  if (key.starts_with("lib_")) key.remove_prefix(4);
  if (key.starts_with("gen_")) key.remove_prefix(4);
  const Value& rec = detail::row_of(ROAD_SURFACES(), key);
  return rec.is_null() ? ROAD_SURFACES().at("road_cement") : rec;
}

bool is_road_curve(std::string_view key) {
  const Value& curve = get(road_surface(key), "curve");
  return curve.is_boolean() ? curve.get<bool>() : truthy(curve);
}

namespace detail {

double road_width_of(const std::string& key, const Value& w) {
  Value width = w;
  // A null width takes the catalogue's, or 600 when the record has no `w`; the division then
  // applies to either source.
  if (width.is_null()) width = get(detail::record_or_null(detail::catalogue_record(key)), "w", Value(600.0));
  const double v = to_float_strict(width);
  return is_road_curve(key) ? v / ROAD_CURVE_BBOX : v;
}

double road_thick_of(const Value& attrs) {
  const double t = truthy_float_strict(get(attrs, "thick"));
  // Zero or negative gives the default rather than the minimum.
  if (t <= 0) return ROAD_THICK_DEF;
  return num::py_max(num::py_min(t, ROAD_THICK_MAX), ROAD_THICK_MIN);
}

}  // namespace detail

}  // namespace orvu::data
