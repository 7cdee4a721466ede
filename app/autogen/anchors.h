#pragma once
// Where earlier placed items stand, for the items placed relative to them:
// the anchors map filed by key, "#category" and "#餐桌", the lookup of an
// anchor piece among placed footprints, and the exact box of a turned item.

#include "autogen/placement_services.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::autogen {

// Name -> the first footprint filed under it, in filing order.
using Anchors = std::vector<std::pair<std::string, std::shared_ptr<Rect>>>;

// Files r under its key, "#" + its category and, for a table at least 620 mm
// high, "#餐桌"; a name keeps the first footprint filed under it.
void _anchor_put(Anchors& anchors, const std::string& key, const std::shared_ptr<Rect>& r, double h = 0.0);
// The footprint filed exactly under name, else the first whose name begins with it; null when none.
std::shared_ptr<Rect> anchor_find(const Anchors& anchors, std::string_view name);

// Among placed footprints the first keyed exactly `name`, else the first
// whose key begins with it; null for an empty name or no match.
const Rect* _find_rect(const std::vector<Rect>& rects, std::string_view name);

// The room's dining table, by the dining sets' table order, else the coffee
// table "lib_coffeetable_01"; null when none is placed.
const Rect* _find_dining_rect(const std::vector<Rect>& rects);

// Half extents of the axis-aligned box of a w x d footprint turned by rot degrees.
std::pair<double, double> _aabb_half(double w, double d, double rot = 0.0);

}  // namespace orvu::autogen
