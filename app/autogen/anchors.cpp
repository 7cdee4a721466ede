/*
 * Files placed footprints under several names and finds them again, by exact name first and by
 * prefix second. The order of filing or placing decides between several prefix matches.
 */
#include "autogen/anchors.h"

#include "autogen/dining.h"

#include "data/furniture.h"

#include <cmath>
#include <numbers>

namespace orvu::autogen {

namespace D = orvu::data;

namespace {

void file(Anchors& anchors, const std::string& name, const std::shared_ptr<Rect>& r) {
  for (const auto& [k, v] : anchors)
    if (k == name) return;
  anchors.emplace_back(name, r);
}

}  // namespace

// A table 750 high is filed under its key, "#桌子" and "#餐桌"; one 450 high gets only the first two.
// With h left at 0, "#餐桌" is never filed.
void _anchor_put(Anchors& anchors, const std::string& key, const std::shared_ptr<Rect>& r, double h) {
  file(anchors, key, r);
  const std::string cat = text_of(get(*D::furniture(key), "cat"));
  if (cat.empty()) return;
  file(anchors, "#" + cat, r);
  if (cat == "桌子" && h >= 620.0) file(anchors, "#餐桌", r);
}

std::shared_ptr<Rect> anchor_find(const Anchors& anchors, std::string_view name) {
  for (const auto& [k, v] : anchors)
    if (k == name) return v;
  for (const auto& [k, v] : anchors)
    if (std::string_view(k).starts_with(name)) return v;
  return nullptr;
}

const Rect* _find_rect(const std::vector<Rect>& rects, std::string_view name) {
  if (name.empty()) return nullptr;
  for (const Rect& r : rects)
    if (r.key == name) return &r;
  // The result points into rects, so it is valid only until that vector changes.
  for (const Rect& r : rects)
    if (std::string_view(r.key).starts_with(name)) return &r;
  return nullptr;
}

const Rect* _find_dining_rect(const std::vector<Rect>& rects) {
  // The order of _DINING_SETS decides, not the order of placement.
  for (const auto& [table, chair] : _DINING_SETS)
    if (const Rect* r = _find_rect(rects, table)) return r;
  return _find_rect(rects, "lib_coffeetable_01");
}

std::pair<double, double> _aabb_half(double w, double d, double rot) {
  // At 90 degrees c is 0 and s is 1, so 1000 x 600 gives halves 300 and 500.
  const double t = rot * std::numbers::pi / 180.0, c = std::fabs(std::cos(t)), s = std::fabs(std::sin(t));
  return {c * w / 2 + s * d / 2, s * w / 2 + c * d / 2};
}

}  // namespace orvu::autogen
