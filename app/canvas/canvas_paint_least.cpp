// The canvas paint in its least form: the plan through the plan painter,
// then the live diagnostic marks over it. Cached plan and grid pixmaps,
// dragged items and the tools' overlays join later.

#include "canvas/canvas.h"

#include "models/project.h"
#include "render/plan.h"

#include <QPaintEvent>
#include <QPainter>

namespace orvu::canvas {

namespace R = orvu::render;

std::string Canvas::_plan_sig(const std::set<std::string>& skip) const {
  Value d = project.floor().to_dict();
  Value& items = d["furnitures"];
  if (items.is_array()) {
    Value kept = Value::array();
    for (Value& it : items) {
      const Value& uid = get(it, "uid");
      if (uid.is_string() && skip.count(uid.get<std::string>())) continue;
      // Attribute maps enter by content, not by insertion order.
      if (it.is_object() && it.contains("attrs")) {
        Value pairs = Value::array();
        for (const auto& [a, b] : _kv(it["attrs"])) pairs.push_back(Value::array({a, b}));
        it["attrs"] = std::move(pairs);
      }
      kept.push_back(std::move(it));
    }
    items = std::move(kept);
  }
  return d.dump();
}

void Canvas::_paint_overlay(QPainter& p) { (void)p; }

void Canvas::_paint_corner_hint(QPainter& p) { (void)p; }

void Canvas::paintEvent(QPaintEvent* e) {
  (void)e;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  _live_diag();
  p.fillRect(rect(), Qt::white);
  p.save();
  _apply_view(p);
  p.setOpacity(plan_opacity);
  try {
    R::PlanPaintOptions opt;
    opt.furniture = !hide_furn;
    if (dim_from) opt.dim_from = std::make_pair(dim_from->x, dim_from->y);
    if (dim_to) opt.dim_to = std::make_pair(dim_to->x, dim_to->y);
    R::paint_plan(p, project, k, opt);
  } catch (const std::exception& ex) {
    qWarning("[canvas] 平面绘制失败：%s", ex.what());
  }
  p.setOpacity(1.0);
  _paint_overlay(p);
  p.restore();
  _paint_finding(p);
  _paint_corner_hint(p);
  p.end();
}

}  // namespace orvu::canvas
