#include "roof/roof_service.h"

#include "base/errors.h"
#include "base/num.h"
#include "base/text_form.h"
#include "data/roofs.h"
#include "models/project.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace D = orvu::data;
namespace M = orvu::models;

namespace orvu::roof {

namespace {

constexpr char NOT_READY[] = "屋顶引擎未就绪";

// Stored values laid over the style's defaults as they are (step "overlay").
constexpr std::array<const char*, 20> OVERLAY_KEYS = {
    "pitch", "eave",       "eave_end", "t",        "profile", "flare",     "flare_len", "s_len", "dormer", "parapet",
    "mat",   "ridge_dir",  "gable",    "line",     "wall_gable", "show_mem", "tile",    "structure", "auto", "avoid"};

// The tile course each roof material is laid in: (row overlap as a share of
// the tile length, tile length along the slope in mm). The batten spacing
// follows the exposed length of one course.
struct TileCourse {
  std::string_view mat;
  double lap, length;
};
constexpr TileCourse TILE_COURSES[] = {
    {"tile_cn", 0.7, 200.0},    {"tile_glazed", 0.7, 200.0}, {"tile_clay", 0.22, 400.0},
    {"tile_asph", 0.56, 1000.0}, {"tile_metal", 0.1, 1000.0}, {"tile_resin", 0.15, 1000.0},
    {"waterproof", 0.22, 400.0},
};

// Text of a value that counts as none when it is null, empty or false.
std::string text_or_empty(const Value& v) { return truthy(v) ? text_form(v) : std::string(); }

// A spacing as stored: none, empty, false or no number read as 0.
double spacing_of(const Value& v) { return truthy(v) ? num::float_or(v, 0.0) : 0.0; }

Value members(const Value& stored_mem, const char* name, const Value& defaults) {
  Value m = defaults;
  const Value& over = get(stored_mem, name);
  if (over.is_object())
    for (const auto& [k, v] : over.items()) m[k] = v;
  return m;
}

Engine& default_engine() {
  static Engine e;
  return e;
}

Engine*& current_engine() {
  static Engine* e = &default_engine();
  return e;
}

}  // namespace

double _clamp(const Value& v, double lo, double hi) {
  const std::optional<double> x = num::to_float(v);
  if (!x) return lo;
  const double m = !(*x < hi) ? hi : *x;
  return m > lo ? m : lo;
}

Value params(const M::Project& project) {
  const Value r = project.roof.is_object() ? project.roof : Value::object();
  const Value& style = get(r, "style");
  Value p = D::roof_style(text_or_empty(style));
  p["style"] = text_or_empty(style);

  const Value& fl = get(r, "floor");
  const std::optional<std::int64_t> floor = truthy(fl) || fl.is_number() ? num::to_int(fl) : std::nullopt;
  p["floor"] = floor ? *floor : -1;

  for (const char* k : OVERLAY_KEYS) {
    const Value& v = get(r, k);
    if (!v.is_null()) p[k] = v;
  }

  const Value& grade = r.contains("tile_grade") ? r["tile_grade"] : p["tile_grade"];
  const std::optional<std::int64_t> g = num::to_int(grade);
  p["tile_grade"] = g ? std::clamp<std::int64_t>(*g, 0, 2) : 1;

  Value parts = Value::array();
  const Value& stored_parts = get(r, "parts");
  if (stored_parts.is_array())
    for (const Value& e : stored_parts) {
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
  if (!(spacing_of(get(rafter, "pitch")) > 0.0)) {
    double rib = num::float_or(get(p["matx"], "rib"), 0.0);
    if (rib <= 1.0) rib = 350.0;
    rafter["pitch"] = num::py_max(D::ROOF_MEM_MIN, rib);
  }
  Value& batten = p["batten"];
  if (!(spacing_of(get(batten, "pitch")) > 0.0)) {
    double pitch = D::ROOF_MEM_MIN;
    for (const TileCourse& c : TILE_COURSES)
      if (c.mat == mk) {
        const double lap = std::clamp(c.lap == 0.0 ? 0.15 : c.lap, 0.0, 0.9);
        pitch = num::py_max(D::ROOF_MEM_MIN, c.length * (1.0 - lap));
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
  project.roof = std::move(d);
  return project.roof;
}

// ---- engine

Value Engine::plan(M::Project& /*project*/) { return Value::object({{"ok", false}, {"why", NOT_READY}}); }

Value Engine::check(M::Project& /*project*/) { return Value::array(); }

QPixmap Engine::thumb(const std::string& /*style*/, int /*w*/, int /*h*/) { return {}; }

std::string Engine::report(M::Project& /*project*/) { throw ValueError(NOT_READY); }

std::pair<int, std::string> Engine::build(M::Project& /*project*/) { return {0, NOT_READY}; }

Engine& engine() { return *current_engine(); }

ScopedEngine::ScopedEngine(Engine& e) : previous_(current_engine()) { current_engine() = &e; }

ScopedEngine::~ScopedEngine() { current_engine() = previous_; }

Value plan(M::Project& project) { return engine().plan(project); }
Value check(M::Project& project) { return engine().check(project); }
QPixmap thumb(const std::string& style, int w, int h) { return engine().thumb(style, w, h); }
std::string report(M::Project& project) { return engine().report(project); }
std::pair<int, std::string> build(M::Project& project) { return engine().build(project); }

}  // namespace orvu::roof
