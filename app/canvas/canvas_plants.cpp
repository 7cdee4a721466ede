// Courtyard plants stand only in planting holes: a plant being placed or
// dragged jumps to the hole under or near the pointer, and one dropped
// outside every hole goes back to where its drag began.

#include "canvas/canvas.h"

#include "base/num.h"
#include "data/holes.h"
#include "data/plants.h"
#include "models/project.h"

#include <algorithm>

namespace orvu::canvas {

namespace M = orvu::models;
namespace D = orvu::data;

PlantSpot Canvas::_plant_spot(const std::string& key, double x, double y) {
  const auto hole = D::hole_at(project, x, y).first;
  if (!hole || !D::is_plant(key)) return {};
  return {hole->cx.value(), hole->cy.value(), hole};
}

PlantSpot Canvas::_plant_keep_in_hole(const M::FurnitureItem& f, double bx, double by, double x, double y) {
  const auto from = D::hole_at(project, bx, by).first;
  if (!from) return {x, y, nullptr};
  PlantSpot to = _plant_spot(f.key, x, y);
  if (to.hole) return to;
  return {std::nullopt, std::nullopt, from};
}

bool Canvas::_plant_drag_settle(DragState& dr) {
  const auto f = dr.uid.empty() ? nullptr : _find_furn(dr.uid);
  if (!f || !dr.plant_base || !D::is_plant(f->key)) return false;
  const geom::Point base = *dr.plant_base;
  bool sent_back = false;
  if (!D::hole_at(project, f->cx, f->cy).first) {
    f->cx = base.x;
    f->cy = base.y;
    sent_back = true;
  }
  // A copy that ends where its source stands would hide under it: the drag's
  // copies go again, so the plan is as it was at the press.
  if (dr.copy && f->cx.value() == base.x && f->cy.value() == base.y) {
    std::set<std::string> made;
    for (const auto& g : dr.base_group) made.insert(g.uid);
    made.insert(dr.uid);
    auto& items = project.furnitures();
    const auto before = items.size();
    std::erase_if(items, [&](const auto& it) { return it && made.count(it->uid); });
    const auto removed = static_cast<std::int64_t>(before - items.size());
    if (dr.start)
      if (const auto seq = num::to_int(get(*dr.start, "seq")); seq && project._seq == *seq + removed)
        project._seq = *seq;
    for (const auto& it : items)
      if (it && it->key == f->key && it->cx.value() == base.x && it->cy.value() == base.y) {
        selection = SelectionRef{.kind = "furniture", .uid = it->uid};
        dr.uid = it->uid;
        break;
      }
    Q_EMIT selection_changed(selection);
    dr.copy = false;
    _regenerate();
    _status(QStringLiteral("复制的绿植落回原处，已取消复制"));
    return true;
  }
  if (!sent_back) return false;
  _regenerate();
  _status(QStringLiteral("庭院绿植只能栽种在地孔里，已退回原来的位置"));
  return true;
}

}  // namespace orvu::canvas
