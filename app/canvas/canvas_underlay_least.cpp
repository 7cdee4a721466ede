// The underlay services the core relies on, in their least form: calibration
// clicks and deferred `changed`; the image comes from the underlay module.

#include "canvas/canvas.h"

#include "base/num.h"
#include "models/project.h"
#include "plan_bg/plan_bg.h"

#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace G = orvu::geom;


// Carries the pick tool's entry, the two calibration clicks and the ink snaps, reading the
// underlay record from project.bg() and leaving image work to plan_bg. Functions that need an
// underlay return early when the record is empty. bg_cal_begin opens a calibration, _press_bg
// collects the points and emits the distance after the second, and the _bg_evt timer is started
// where `changed` should not go out at once.
void Canvas::set_pick(const std::string& kind) {
  pick_tool = kind;
  set_mode(PICK);
  selection.reset();
  setFocus();
  _tool_status();
  update();
}

bool Canvas::bg_cal_begin() {
  const Value& bg = project.bg();
  if (!bg.is_object() || bg.empty()) {
    _status(QStringLiteral("还没有导入户型图纸"));
    return false;
  }
  bg_cal.clear();
  bg_cal_on = true;
  ghost.reset();
  set_mode(BG);
  _status(QStringLiteral("标定比例 · 单击一个已知尺寸的两个端点（点完会问实际多长；段越长误差越小，别用短边标定）· "
                         "落点会吸到最近的墨线，按住 Shift 就不吸 · 右键/Esc 取消"));
  return true;
}

void Canvas::_press_bg(const G::Point& p) {
  const Value& bg = project.bg();
  if (!bg.is_object() || bg.empty()) {
    _status(QStringLiteral("还没有导入户型图纸：文件 → 导入户型图纸…"));
    return;
  }
  // Outside a calibration a press does nothing. Within one, the point is stored just as it was
  // passed in.
  if (!bg_cal_on) return;
  bg_cal.push_back(p);
  update();
  if (bg_cal.size() >= 2) {
    // Switched off before the signal, while the two points stay in bg_cal for whoever handles it.
    bg_cal_on = false;
    Q_EMIT bg_calibrated(G::dist(bg_cal[0], bg_cal[1]));
  } else {
    _status(QStringLiteral("标定比例 · 再单击这段尺寸的另一个端点"));
  }
}

void Canvas::bg_scale(double mpp, const std::optional<G::Point>& anchor_world, bool live) {
  (void)mpp;
  (void)anchor_world;
  const Value& bg = project.bg();
  if (!bg.is_object() || bg.empty()) return;
  update();
  // The record is not altered; the call repaints and then announces a change, through the timer
  // when live and directly otherwise.
  if (live)
    _bg_evt->start();
  else
    Q_EMIT changed();
}

void Canvas::bg_touch() {
  update();
  _bg_evt->start();
}

void Canvas::_press_pick(const G::Point& p) {
  (void)p;
  update();
}

G::Point Canvas::_bg_cal_point(const G::Point& p) {
  const Value& bg = project.bg();
  const auto on = [&](const char* key) { return !bg.contains(key) || truthy(bg[key]); };
  // The object test stands before the flag lookups, so short-circuiting keeps them off an empty
  // record.
  if (!bg_cal_on || (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) || !bg.is_object() || bg.empty() ||
      !on("snap") || !on("on"))
    return p;
  return plan_bg::point_snap(bg, bg_image(), p).value_or(p);
}

// Least: the ink snap of the underlay module, when the underlay snaps and shows.
std::optional<G::Point> Canvas::_bg_edge_snap(const G::Point& p) {
  const Value& bg = project.bg();
  const auto on = [&](const char* key) { return !bg.contains(key) || truthy(bg[key]); };
  if (!bg.is_object() || bg.empty() || !on("snap") || !on("on")) return std::nullopt;
  return plan_bg::edge_snap(bg, bg_image(), p);
}

std::optional<QImage> Canvas::bg_image() const { return plan_bg::image_of(project.bg()); }

}  // namespace orvu::canvas
