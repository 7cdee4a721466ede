// The storey's underlay on the canvas: import and removal, show and hide,
// scaling, the BG tool's click (drag the image or pick calibration points),
// the two-point calibration, the ink snaps other tools ask for, and the
// memory of the walls that the colour-pick tool made.

#include "canvas/canvas.h"

#include "base/num.h"
#include "conn/tnodes.h"
#include "models/floor.h"
#include "models/project.h"
#include "plan_bg/plan_bg.h"

#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace orvu::canvas {

namespace G = orvu::geom;
namespace M = orvu::models;
namespace P = orvu::plan_bg;

namespace {

// Manages the underlay record that project.bg() returns: a JSON-like object whose empty form means
// no underlay. Import, removal and calibration snapshot the project before they change it, then
// repaint and emit `changed`. A calibration runs from bg_cal_begin through two presses in
// _press_bg, which announces the measured distance, to bg_calibrate, which needs both points still
// in bg_cal. The uids in _auto_uids and _auto_colors tie generated walls to the underlay, so a new
// image can take the old ones away.
bool has_record(const Value& bg) { return bg.is_object() && !bg.empty(); }

// A flag of the record that counts as set when missing.
bool flag(const Value& bg, const char* key) { return !bg.contains(key) || truthy(bg[key]); }

// The record's x or y for the drag's base; missing, zero or unusable gives 0.0.
double coord(const Value& bg, const char* key) {
  // The fallback covers what cannot be read as a number; the finite test below also stops NaN and
  // infinity from entering the drag's base.
  const double v = num::float_or(get(bg, key), 0.0);
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace

std::optional<QImage> Canvas::bg_image() const { return P::image_of(project.bg()); }

// A record alone is not enough: it must be switched on, which a missing flag counts as, and its
// image must be obtainable.
bool Canvas::bg_active() const {
  const Value& bg = project.bg();
  return has_record(bg) && flag(bg, "on") && bg_image().has_value();
}

bool Canvas::bg_set_image(const std::string& path) {
  // Loading comes before any change, so a file that fails leaves the project, the undo list and
  // the old underlay as they were.
  const auto img = P::load(path);
  if (!img) {
    _status(QStringLiteral("图纸读取失败（格式不支持或文件已损坏）：") + QString::fromStdString(path));
    return false;
  }
  // One snapshot covers both the new record and the removal of the generated walls, so a single
  // undo brings both back.
  _push();
  project.bg() = P::make(path, img);
  bg_release_unused();
  _remove_auto_walls();
  bg_cal.clear();
  bg_cal_on = false;
  update();
  Q_EMIT changed();
  auto_fit();
  _status(QStringLiteral("已导入图纸底图 %1×%2px —— "
                         "先用「底图 · 两点标定」校正比例，"
                         "再点「自动识别墙体」一次生成整张图的墙；"
                         "要一面一面来就用「直墙」单击墙线")
              .arg(img->width())
              .arg(img->height()));
  return true;
}

bool Canvas::bg_remove() {
  if (!has_record(project.bg())) return false;
  _push();
  project.bg() = Value::object();
  bg_release_unused();
  bg_cal.clear();
  bg_cal_on = false;
  update();
  Q_EMIT changed();
  _status(QStringLiteral("已删除图纸底图"));
  return true;
}

// Tells the image store which paths are still in use, gathered from every floor and not just the
// current one, since floors may hold different underlays. Call it after the record has changed, or
// the old path still counts as used.
void Canvas::bg_release_unused() {
  std::vector<std::string> paths;
  for (const auto& fl : project.floors())
    if (fl && has_record(fl->bg))
      if (const Value& path = get(fl->bg, "path"); path.is_string()) paths.push_back(path.get<std::string>());
  P::keep_images(paths);
  _PLAN_CACHE.reset();
}

// Drops the walls listed in _auto_uids from project.walls() and forgets the list and its colours.
// It takes no snapshot; its callers push first.
int Canvas::_remove_auto_walls() {
  if (_auto_uids.empty()) return 0;
  auto& walls = project.walls();
  const auto n = walls.size();
  M::WallList kept;
  kept.reserve(n);
  for (const auto& w : walls)
    if (w && !_auto_uids.count(w->uid)) kept.push_back(w);
  walls = conn::ensure_t_nodes(kept, [this](const std::string& tag) { return project.new_uid(tag); });
  _auto_uids.clear();
  _auto_colors.clear();
  // The net change in list length, measured after ensure_t_nodes has reworked the remaining walls;
  // null entries dropped above count too.
  const int removed = int(n) - int(project.walls().size());
  if (removed != 0) {
    selection.reset();
    _regenerate();
  }
  return removed;
}

bool Canvas::bg_clear_auto() {
  if (_auto_uids.empty()) return false;
  _push();
  const int removed = _remove_auto_walls();
  Q_EMIT changed();
  return removed > 0;
}

// Forgets remembered uids whose walls no longer exist, as after an undo. Walls of all floors count
// as live, so those on a floor not shown are kept. Colour entries go last, once their own uid
// lists have been thinned out.
void Canvas::_auto_forget_gone() {
  if (_auto_uids.empty() && _auto_colors.empty()) return;
  std::unordered_set<std::string> live;
  for (const auto& fl : project.floors())
    if (fl)
      for (const auto& w : fl->walls)
        if (w) live.insert(w->uid);
  std::erase_if(_auto_uids, [&](const std::string& u) { return !live.count(u); });
  for (auto& entry : _auto_colors)
    std::erase_if(entry.uids, [&](const std::string& u) { return !live.count(u); });
  std::erase_if(_auto_colors, [](const AutoColor& entry) { return entry.uids.empty(); });
}

void Canvas::bg_toggle(bool on) {
  Value& bg = project.bg();
  if (!has_record(bg)) return;
  bg["on"] = on;
  update();
}

void Canvas::bg_scale(double mpp, const std::optional<G::Point>& anchor_world, bool live) {
  Value& bg = project.bg();
  if (!has_record(bg)) return;
  G::Point anchor;
  if (anchor_world) {
    anchor = *anchor_world;
  } else {
    // Without an anchor the image's middle is used: pixel (500, 400) for an image of 1000 × 800.
    const auto [w, h] = P::size_px(bg, bg_image());
    anchor = P::px_to_world(bg, double(w) / 2.0, double(h) / 2.0);
  }
  // A record with unusable numbers gives no anchor; scaling about it would spread them.
  if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y)) return;
  P::set_scale(bg, anchor, mpp);
  update();
  // A live change starts the _bg_evt timer in place of emitting `changed` at each step.
  if (live)
    _bg_evt->start();
  else
    Q_EMIT changed();
}

void Canvas::bg_touch() {
  update();
  _bg_evt->start();
}

bool Canvas::bg_cal_begin() {
  if (!has_record(project.bg())) {
    _status(QStringLiteral("还没有导入户型图纸"));
    return false;
  }
  bg_cal.clear();
  bg_cal_on = true;
  ghost.reset();
  set_mode(BG);
  _status(QStringLiteral(
      "标定比例 · 单击一个已知尺寸的两个端点（点完会问实际多长；段越长误差越小，别用短边标定）· "
      "落点会吸到最近的墨线，按住 Shift 就不吸 · 右键/Esc 取消"));
  return true;
}

bool Canvas::bg_calibrate(double real_mm) {
  // Not a number or an endless length is no length either.
  if (bg_cal.size() != 2 || !(real_mm > 0.0) || !std::isfinite(real_mm)) return false;
  Value& bg = project.bg();
  if (!has_record(bg)) return false;
  const G::Point p0 = bg_cal[0], p1 = bg_cal[1];
  // Worked out before set_scale, because the clicked points were placed on the image at its
  // present scale. The first point then serves as the anchor for the new one.
  const double mpp = P::scale_from_calibration(bg, p0, p1, real_mm);
  _push();
  P::set_scale(bg, p0, mpp);
  bg_cal.clear();
  bg_cal_on = false;
  ghost.reset();
  update();
  Q_EMIT changed();
  // The scale in force: the clamp may have cut the one computed.
  _status(QStringLiteral("比例已标定：1 像素 = %1 mm（照图描墙的尺寸现在可信了）")
              .arg(QString::fromStdString(num::fixed(P::mpp_of(bg), 3))));
  return true;
}

void Canvas::bg_cal_cancel() {
  bg_cal.clear();
  bg_cal_on = false;
  ghost.reset();
  update();
}

std::optional<G::Point> Canvas::_bg_edge_snap(const G::Point& p) {
  const Value& bg = project.bg();
  // has_record must come first, as flag looks keys up in the object. Missing "snap" or "on" flags
  // count as set.
  if (!has_record(bg) || !flag(bg, "snap") || !flag(bg, "on")) return std::nullopt;
  return P::edge_snap(bg, bg_image(), p);
}

G::Point Canvas::_bg_cal_point(const G::Point& p) {
  if (!bg_cal_on) return p;
  if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) return p;
  const Value& bg = project.bg();
  if (!has_record(bg) || !flag(bg, "snap") || !flag(bg, "on")) return p;
  // When no ink point is found, the clicked point itself is used.
  return P::point_snap(bg, bg_image(), p).value_or(p);
}

void Canvas::_press_bg(const G::Point& p) {
  const Value& bg = project.bg();
  if (!has_record(bg)) {
    _status(QStringLiteral("还没有导入户型图纸：文件 → 导入户型图纸…"));
    return;
  }
  if (bg_cal_on) {
    bg_cal.push_back(_bg_cal_point(p));
    update();
    if (bg_cal.size() >= 2) {
      // Further clicks stop being collected before the signal goes out, but both points stay in
      // bg_cal for bg_calibrate to read.
      bg_cal_on = false;
      Q_EMIT bg_calibrated(G::dist(bg_cal[0], bg_cal[1]));
    } else {
      _status(QStringLiteral("标定比例 · 再单击这段尺寸的另一个端点"));
    }
    return;
  }
  // Only prepares a drag: the snapshot holds the project before any movement, and the grab point
  // and the record's position are the bases from which the image's new place can be worked out.
  _pending_drag = DragState{.kind = "bg_move",
                            .start = _snapshot(),
                            .btn = Qt::LeftButton,
                            .grab = p,
                            .base_bg = G::Point{coord(bg, "x"), coord(bg, "y")}};
}

}  // namespace orvu::canvas
