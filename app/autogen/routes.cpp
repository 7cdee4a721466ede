#include "autogen/routes.h"

#include "base/num.h"
#include "base/text_form.h"
#include "data/categories.h"
#include "data/furniture.h"
#include "data/lamps.h"
#include "geom/polygon.h"

#include <cmath>

namespace orvu::autogen {

namespace G = orvu::geom;
namespace D = orvu::data;

std::vector<Rect> _route_bands(const G::Point& p0, const G::Point& p1, double w) {
  const double dx = p1.x - p0.x, dy = p1.y - p0.y;
  // Each leg as its two end points.
  std::array<std::pair<G::Point, G::Point>, 2> legs;
  if (std::fabs(dx) >= std::fabs(dy))
    legs = {{{{p0.x, p0.y}, {p1.x, p0.y}}, {{p1.x, p0.y}, {p1.x, p1.y}}}};
  else
    legs = {{{{p0.x, p0.y}, {p0.x, p1.y}}, {{p0.x, p1.y}, {p1.x, p1.y}}}};
  std::vector<Rect> out;
  for (const auto& [a, b] : legs) {
    const double lx = std::fabs(b.x - a.x), ly = std::fabs(b.y - a.y);
    if (lx < 1.0 && ly < 1.0) continue;
    Rect r;
    r.key = "route";
    r.cx = (a.x + b.x) / 2;
    r.cy = (a.y + b.y) / 2;
    r.hx = std::max(lx, w) / 2;
    r.hy = std::max(ly, w) / 2;
    out.push_back(std::move(r));
  }
  return out;
}

Routes room_routes(const G::Ring& poly, const std::vector<Rect>& doors) {
  Routes out;
  std::vector<G::Point> centres;
  for (const Rect& d : doors) centres.push_back({_door_core(d).cx, _door_core(d).cy});
  if (centres.empty()) return out;
  G::Point mid;
  try {
    mid = G::polygon_centroid(poly);
  } catch (...) {
    return out;
  }
  const auto add = [&](const G::Point& a, const G::Point& b, double w, const char* tag) {
    for (Rect& r : _route_bands(a, b, w)) out.emplace_back(std::move(r), tag);
  };
  if (centres.size() == 1) {
    add(centres[0], mid, ROUTE_MAIN_W, "main");
    return out;
  }
  for (std::size_t i = 0; i < centres.size(); ++i)
    for (std::size_t j = i + 1; j < centres.size(); ++j) add(centres[i], centres[j], ROUTE_MAIN_W, "main");
  for (const G::Point& c : centres) add(c, mid, ROUTE_SUB_W, "sub");
  return out;
}

bool _route_exempt(const std::string& key, const Value& sp) {
  if (truthy(get(sp, "flat"))) return true;
  const std::string mode = text_form(get(sp, "mode"));
  for (const auto prefix : _ROUTE_AIR_MODE)
    if (mode.starts_with(prefix)) return true;
  if (const D::RecordPtr lamp = D::lamp(key); lamp && truthy(*lamp)) {
    const std::string mount = text_form(get(*lamp, "mount"));
    if (mount == "ceil" || mount == "wall") return true;
    if (mount == "floor") return false;
  }
  const Value& z = get(sp, "z");
  const double hang = z.is_null() ? D::default_z(key) : num::float_or(z, 0.0);
  if (hang >= WALK_HANG_Z) return true;
  return in_keys(_ROUTE_EXEMPT_CAT, text_of(get(*D::furniture(key), "cat")));
}

double _route_penalty(const Rect& r, const Routes& routes) {
  double pen = 0.0;
  for (const auto& [band, tag] : routes)
    if (_overlap(r, band, 0.0)) pen -= tag == "main" ? ROUTE_MAIN_PEN : ROUTE_SUB_PEN;
  return pen;
}

}  // namespace orvu::autogen
