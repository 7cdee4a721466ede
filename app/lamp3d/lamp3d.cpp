#include "lamp3d/lamp3d.h"

#include "base/errors.h"
#include "base/num.h"
#include "lamp3d/kinds.h"

#include <algorithm>
#include <cmath>

namespace orvu::lamp3d {

const std::map<std::string, Kind, std::less<>>& _KINDS() {
  static const std::map<std::string, Kind, std::less<>> table{
      {"round", _k_round},
      {"square", _k_square},
      {"panel", _k_panel},
      {"flower", _k_flower},
      {"pendant", _k_pendant},
      {"pendant3", _k_pendant3},
      {"ring", _k_ring},
      {"chandelier", _k_chandelier},
      {"bulb", _k_bulb},
      {"linear", _k_linear},
      {"down", _k_down},
      {"down_sq", _k_down_sq},
      {"spot", _k_spot},
      {"track", _k_track},
      {"strip", _k_strip},
      {"fan", _k_fan},
      {"wall_up", _k_wall_up},
      {"wall_down", _k_wall_down},
      {"mirror", _k_mirror},
      {"wall_arm", _k_wall_arm},
      {"table", _k_table},
      {"table_arm", _k_table_arm},
      {"floor", _k_floor},
      {"floor_arc", _k_floor_arc},
      {"floor_tripod", _k_floor_tripod},
  };
  return table;
}

namespace {

// The number at `key`; absent for a missing or null value. Anything else that
// is no number is the record's fault and stops the lamp.
std::optional<double> number(const Value& sp, const char* key) {
  const Value& v = get(sp, key);
  if (v.is_null()) return std::nullopt;
  const auto x = num::to_float(v);
  if (!x) throw ValueError(std::string("灯具参数不是数字：") + key);
  return x;
}

// A size: missing, zero, negative or non-finite sizes take the default.
double size_of(const Value& sp, const char* key, double fallback) {
  const auto x = number(sp, key);
  return x && std::isfinite(*x) && *x > 0.0 ? *x : fallback;
}

QColor colour(const Value& sp, const char* key, const char* fallback) {
  const std::string s = text_of(get(sp, key));
  return QColor(QString::fromStdString(s.empty() ? std::string(fallback) : s));
}

// Fan blades: the record's "blades" when it is a whole number from 1 to 24, else 3.
int blades_of(const Value& sp) {
  const auto n = num::to_int(get(sp, "blades"));
  return n && *n >= 1 && *n <= 24 ? int(*n) : 3;
}

bool finite_face(const orvu::view3d::Face& f) {
  return std::all_of(f.pts.begin(), f.pts.end(), [](const Vec3& p) {
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
  });
}

}  // namespace

void build(std::vector<orvu::view3d::Face>& faces, const Value& sp, double ox, double oy, double ang,
           double z0, bool on) {
  Lamp k;
  k.w = size_of(sp, "w", 400.0);
  k.d = size_of(sp, "d", 400.0);
  k.h = size_of(sp, "h", 200.0);
  const auto ke = number(sp, "ke");
  const auto hang = number(sp, "hang");
  if (!std::isfinite(ox) || !std::isfinite(oy) || !std::isfinite(ang) || !std::isfinite(z0)) return;
  const double dark = on ? 0.0 : 0.1;
  k.ox = ox;
  k.oy = oy;
  k.ca = std::cos(ang);
  k.sa = std::sin(ang);
  k.hg = hang && std::isfinite(*hang) ? *hang : 0.0;
  k.body = _col(sp, "color", dark);
  k.acc = _col(sp, "accent", dark);
  k.glow = on ? colour(sp, "glow", "#FFE7BE") : colour(sp, "off", "#CFCCC6");
  k.ke = on ? (ke && std::isfinite(*ke) ? *ke : 0.6) : 0.0;
  k.blades = blades_of(sp);

  std::string kind = text_of(get(sp, "kind"));
  if (kind.empty()) kind = "round";
  const auto it = _KINDS().find(kind);
  const Kind builder = it != _KINDS().end() ? it->second : _k_round;

  const std::size_t n0 = faces.size();
  builder(faces, k);
  // Lift to the base height; a face that overflowed to a non-finite point is dropped.
  std::size_t out = n0;
  for (std::size_t i = n0; i < faces.size(); ++i) {
    auto& f = faces[i];
    for (Vec3& p : f.pts) p[2] += z0;
    if (!finite_face(f)) continue;
    if (out != i) faces[out] = std::move(f);
    ++out;
  }
  faces.resize(out);
}

}  // namespace orvu::lamp3d
