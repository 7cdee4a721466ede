/*
 * Turns a project's sparse stored roof record into a complete parameter record, and updates the
 * stored one. params() begins from the style's defaults, lays stored values over them, completes
 * the framing records, then clamps numbers and resolves the material; the spacing defaults come
 * last because they depend on that material. set_param and reset_params change only the stored
 * record, so their effect shows at the next params() call.
 */
#include "roof/params.h"

#include "base/num.h"
#include "base/text_form.h"
#include "data/roofs.h"
#include "models/project.h"
#include "tilegen/tiles.h"

#include <algorithm>
#include <array>

namespace D = orvu::data;
namespace M = orvu::models;
namespace TG = orvu::tilegen;

namespace orvu::roof {

namespace {

// Stored values laid over the style's defaults as they are (step "overlay").
constexpr std::array<const char*, 20> OVERLAY_KEYS = {
    "pitch", "eave",       "eave_end", "t",        "profile", "flare",     "flare_len", "s_len", "dormer", "parapet",
    "mat",   "ridge_dir",  "gable",    "line",     "wall_gable", "show_mem", "tile",    "structure", "auto", "avoid"};


// A spacing as stored: none, empty, false or no number read as 0.
double spacing_of(const Value& v) { return truthy(v) ? num::float_or(v, 0.0) : 0.0; }

Value members(const Value& stored_mem, const char* name, const Value& defaults) {
  Value m = defaults;
  // Stored keys replace the defaults one by one, so a partial record, say one holding only a
  // pitch, keeps the other defaults.
  const Value& over = get(stored_mem, name);
  if (over.is_object())
    for (const auto& [k, v] : over.items()) m[k] = v;
  return m;
}

}  // namespace

double _clamp(const Value& v, double lo, double hi) {
  const std::optional<double> x = num::to_float(v);
  if (!x) return lo;
  // Written as a negated test so that NaN, which fails every comparison, takes the upper limit.
  const double m = !(*x < hi) ? hi : *x;
  return m > lo ? m : lo;
}

Value params(const M::Project& project) {
  const Value r = project.roof.is_object() ? project.roof : Value::object();
  const Value& style = get(r, "style");
  Value p = D::roof_style(text_or_empty(style));
  p["style"] = text_or_empty(style);

  const Value& fl = get(r, "floor");
  // A numeric 0 must get through as the lowest storey, hence the separate number test; what does
  // not convert becomes -1.
  const std::optional<std::int64_t> floor = truthy(fl) || fl.is_number() ? num::to_int(fl) : std::nullopt;
  p["floor"] = floor ? *floor : -1;

  for (const char* k : OVERLAY_KEYS) {
    const Value& v = get(r, k);
    // A null counts as not stored, so the style's default survives.
    if (!v.is_null()) p[k] = v;
  }

  const Value& grade = r.contains("tile_grade") ? r["tile_grade"] : p["tile_grade"];
  const std::optional<std::int64_t> g = num::to_int(grade);
  p["tile_grade"] = g ? std::clamp<std::int64_t>(*g, 0, 2) : 1;

  Value parts = Value::array();
  const Value& stored_parts = get(r, "parts");
  if (stored_parts.is_array())
    for (const Value& e : stored_parts) {
      // Only object entries count towards the cap, and _part_params indexes this filtered list:
      // from [object, null, object] the third entry becomes index 1.
      if (parts.size() >= std::size_t(D::ROOF_VOL_MAX)) break;
      if (e.is_object()) parts.push_back(e);
    }
  p["parts"] = std::move(parts);

  const Value& mem = get(r, "mem");
  p["purlin"] = members(mem, "purlin", D::PURLIN_DEF());
  p["rafter"] = members(mem, "rafter", D::RAFTER_DEF());
  p["batten"] = members(mem, "batten", D::BATTEN_DEF());
  p["truss"] = members(mem, "truss", D::TRUSS_DEF());

  p["pitch"] = _clamp(p["pitch"], D::ROOF_PITCH_MIN, D::ROOF_PITCH_MAX);
  p["eave"] = _clamp(p["eave"], D::ROOF_EAVE_MIN, D::ROOF_EAVE_MAX);
  // Null is kept as it stands, because _clamp would turn it into a number.
  if (!p["eave_end"].is_null()) p["eave_end"] = _clamp(p["eave_end"], 0.0, D::ROOF_EAVE_MAX);
  p["t"] = _clamp(p["t"], D::ROOF_T_MIN, D::ROOF_T_MAX);
  p["flare"] = _clamp(p["flare"], 0.0, D::ROOF_FLARE_MAX);
  p["flare_len"] = _clamp(p["flare_len"], 300.0, 4000.0);
  p["profile"] = _clamp(p["profile"], 0.6, 2.5);
  p["s_len"] = _clamp(p["s_len"], 1.0, 20.0);
  p["parapet"] = _clamp(p["parapet"], 0.0, 1500.0);
  // A count that is no whole number (a word, NaN) reads as none.
  const Value& dormer = p["dormer"];
  const std::int64_t dn = truthy(dormer) ? num::to_int(dormer).value_or(0) : 0;
  p["dormer"] = std::clamp<std::int64_t>(dn, 0, 6);

  std::string mk = text_or_empty(p["mat"]);
  if (!D::ROOF_MATS().contains(mk)) mk = D::ROOF_MAT_DEF;
  p["mat_key"] = mk;
  p["matx"] = D::roof_mat(mk);

  Value& rafter = p["rafter"];
  // A positive stored spacing is kept as it is. Otherwise the material's rib sets it, a rib of 1
  // or less reading as 350, and the result is held to at least ROOF_MEM_MIN.
  if (!(spacing_of(get(rafter, "pitch")) > 0.0)) {
    double rib = num::float_or(get(p["matx"], "rib"), 0.0);
    if (rib <= 1.0) rib = 350.0;
    rafter["pitch"] = num::py_max(D::ROOF_MEM_MIN, rib);
  }
  Value& batten = p["batten"];
  if (!(spacing_of(get(batten, "pitch")) > 0.0)) {
    double pitch = D::ROOF_MEM_MIN;
    const Value& tile = TG::tile_of(mk);
    if (!tile.is_null()) {
      const double lap = std::clamp(truthy(get(tile, "lap")) ? num::float_or(get(tile, "lap"), 0.15) : 0.15, 0.0, 0.9);
      const Value& real = get(tile, "real");
      const double len = real.is_array() && !real.empty() ? num::float_or(real[0], 0.0) : 0.0;
      // The part of a tile left uncovered by the next course: a length of 400 with lap 0.25 gives
      // 300, unless ROOF_MEM_MIN is larger.
      pitch = num::py_max(D::ROOF_MEM_MIN, len * (1.0 - lap));
    }
    batten["pitch"] = pitch;
  }
  return p;
}

Value set_param(M::Project& project, const Value& kw) {
  Value d = project.roof.is_object() ? project.roof : Value::object();
  if (kw.is_object())
    for (const auto& [k, v] : kw.items()) d[k] = v;
  project.roof = std::move(d);
  return project.roof;
}

Value reset_params(M::Project& project) {
  const Value& style = get(project.roof, "style");
  Value d = Value::object();
  if (truthy(style)) d["style"] = style;
  // Assigned last: `style` may refer into the old record, so it is copied into `d` before that
  // record is replaced.
  project.roof = std::move(d);
  return project.roof;
}

bool _switch_on(const Value& p, const char* key) {
  const Value& v = get(p, key);
  return v.is_null() || truthy(v);
}

int roof_floor(const M::Project& project) {
  const int n = project.floor_count();
  int i = static_cast<int>(num::int_or(get(params(project), "floor"), -1));
  // With three storeys, -1 and 5 both give 2; with none the result is 0 rather than -1.
  if (i < 0 || i >= n) i = std::max(0, n - 1);
  return i;
}

}  // namespace orvu::roof
