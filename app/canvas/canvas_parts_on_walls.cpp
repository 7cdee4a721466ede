// Doors, windows and openings cut into walls (or dropped as free markers
// away from walls), and walls turned into fences and back. Each click is one
// undo step; the modes stay armed until Esc or another tool.

#include "canvas/canvas.h"

#include "base/num.h"
#include "data/openings.h"
#include "data/structure.h"
#include "models/project.h"

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace {

QString name_of(const Value& rec) {
  const Value& n = get(rec, "name");
  return n.is_string() ? QString::fromStdString(n.get<std::string>()) : QString();
}

// Cuts towards zero, so 899.9 reads 899. The limit keeps the conversion within the range of long
// long, outside which it is undefined.
QString trunc_mm(double v) {
  return std::isfinite(v) && std::fabs(v) < 1e15 ? QString::number(static_cast<long long>(std::trunc(v)))
                                                 : QStringLiteral("0");
}

}  // namespace

// Arming a part disarms furniture, model and fence, so that a click has one meaning. Rotation and
// width start afresh; an unset width means the part's own.
void Canvas::place_part_mode(const std::string& key) {
  pending_part = key;
  pending_furn.reset();
  pending_model.clear();
  pending_fence.reset();
  pending_part_rot = 0;
  pending_part_w.reset();
  set_mode(SELECT, true);
  setFocus();
  _status(QStringLiteral("放置 %1: 点墙上=嵌入该墙, 点空白处=放自由标记; 滚轮调宽度, R 旋转; Esc/右键 结束")
              .arg(name_of(D::buildpart(key))));
  update();
}

void Canvas::place_fence_mode(const std::string& key) {
  pending_fence = key;
  pending_furn.reset();
  pending_part.reset();
  pending_model.clear();
  set_mode(SELECT, true);
  setFocus();
  _status(QStringLiteral("放置「%1」: 点墙 = 该墙整段合成围墙(再点取消); Esc/右键 结束").arg(name_of(D::structpart(key))));
}

// Start and width of the opening a click at pt would cut, both along the wall. A width chosen by
// the user comes before the part's own, and 900 is the last resort.
std::pair<double, double> Canvas::_part_span(const M::Wall& w, const G::Point& pt) {
  const double L = w.length();
  const double want = pending_part_w && *pending_part_w != 0.0
                          ? *pending_part_w
                          : num::float_or(get(D::buildpart(pending_part.value_or("")), "w"), 900.0);
  // Leaves 60 mm of wall where possible: 900 wanted in a 500 wall gives 440. Should 60 or less
  // remain, 0.6 of the wall is taken, but at least 60; a 50 mm wall is then held to 50 by the next
  // step.
  double width = std::min(want, L - 60.0);
  if (width <= 60.0) width = std::max(60.0, 0.6 * L);
  // Never wider than the wall itself.
  width = std::min(width, std::max(L, 0.0));
  const double t = G::point_seg_t(pt, w.p1(), w.p2()).t;
  // Centres the opening on the click and pushes it back inside the wall. With L = 3000 and a width
  // of 900, a click at t = 0.1 gives 300 - 450 = -150, so s is 0.
  const double s = std::max(0.0, std::min(L - width, t * L - width / 2.0));
  return {s, width};
}

void Canvas::_place_part_at(const G::Point& p) {
  const std::string key = pending_part.value_or("");
  const Value& rec = D::buildpart(key);
  if (_place_suppressed()) return;
  const auto wall = _nearest_wall(p, PART_WALL_BAND);
  if (!wall) {
    _place_free_part(p);
    return;
  }
  const auto [s, width] = _part_span(*wall, p);
  const std::string kind = D::buildpart_opening_kind(key), variant = D::part_variant(key);
  const Value def = D::opening_default(kind, variant, key);
  _last_place_ts = _now();
  // Must come before the wall is changed, so that the undo step holds the state without the
  // opening.
  _push();
  auto op = std::make_shared<M::Opening>();
  op->kind = kind;
  op->s = s;
  op->width = width;
  const double h = num::float_or(get(def, "height"), 0.0), b = num::float_or(get(def, "bottom"), 0.0);
  // A height of 0 or none becomes 2100, while a bottom of 0 is kept, as an opening may well start
  // at the floor.
  op->height = h != 0.0 ? h : 2100.0;
  op->bottom = b;
  op->uid = project.new_uid("o");
  // Decided by where the opening starts, not by its middle: in a 3000 wall s = 1400 gives -1, s =
  // 1500 gives 1.
  op->hinge = s < wall->length() / 2 ? -1 : 1;
  op->variant = variant;
  op->part = key;
  wall->openings.push_back(std::move(op));
  _regenerate();
  Q_EMIT changed();
  update();
  _status(QStringLiteral("已放入 %1（%2mm），仍处于放置状态（可继续点其它墙放入；Esc / 右键 退回选择）")
              .arg(name_of(rec), trunc_mm(width)));
}

// Reached from _place_part_at when no wall is near enough, after the suppression test there. It
// changes no wall and does not call _regenerate.
void Canvas::_place_free_part(const G::Point& p) {
  const std::string key = pending_part.value_or("");
  const Value& rec = D::buildpart(key);
  _last_place_ts = _now();
  _push();
  auto fp = std::make_shared<M::FreePart>();
  fp->part = key;
  fp->cx = p.x;
  fp->cy = p.y;
  fp->rot = pending_part_rot;
  // Stored only when a width was chosen; otherwise the part keeps the default of its record.
  if (pending_part_w) fp->w = *pending_part_w;
  fp->uid = project.new_uid("fp");
  project.free_parts().push_back(std::move(fp));
  Q_EMIT changed();
  update();
  _status(QStringLiteral("已放置自由%1（不在墙上：仅作标记，可拖动 / R 旋转 / Delete 删除；点墙上则嵌入该墙）")
              .arg(name_of(rec)));
}

void Canvas::_place_fence_at(const G::Point& p) {
  const std::string key = pending_fence.value_or("");
  if (_place_suppressed()) return;
  const auto wall = _nearest_wall(p, PART_WALL_BAND);
  // A miss returns before _push, so it leaves no empty undo step.
  if (!wall) {
    _status(QStringLiteral("请点在墙线上（先画直墙/弧墙定形状，再点墙合成围墙）"));
    return;
  }
  const QString name = name_of(D::structpart(key));
  _push();
  // Clicking with the same key takes the fence off; a wall with another fence gets the new key in
  // one click. Either way the walls are regenerated before the change is announced.
  if (wall->fence == key) {
    wall->fence.clear();
    _status(QStringLiteral("已取消「%1」，这面墙恢复普通墙").arg(name));
  } else {
    wall->fence = key;
    _status(QStringLiteral("这面墙已按「%1」合成围墙（整段自动跟随墙形）").arg(name));
  }
  _regenerate();
  Q_EMIT changed();
}

}  // namespace orvu::canvas
