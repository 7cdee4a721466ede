// The underlay services the core relies on, in their least form: placement
// of the image in the plan, calibration clicks, deferred `changed`. The image
// itself is not loaded yet (bg_image answers none).

#include "canvas/canvas.h"

#include "base/num.h"
#include "models/project.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace G = orvu::geom;

namespace pbg {

std::pair<int, int> size_px(const Value& bg, const QImage* img) {
  auto dim = [&](const char* key) -> int {
    const auto v = num::to_int(get(bg, key));
    if (!v || *v <= 0) return 0;
    return *v > std::int64_t(1) << 30 ? 1 << 30 : int(*v);
  };
  int w = dim("w"), h = dim("h");
  if ((w <= 0 || h <= 0) && img) {
    w = img->width();
    h = img->height();
  }
  return {w, h};
}

G::Point px_to_world(const Value& bg, double u, double v) {
  // Every scale read is held within 0.05 .. 300 mm per pixel.
  double m = num::float_or(get(bg, "mpp"), 1.0);
  m = std::isnan(m) ? 1.0 : std::clamp(m, 0.05, 300.0);
  const double a = G::radians(num::float_or(get(bg, "rot"), 0.0));
  const double c = std::cos(a), s = std::sin(a);
  const double x = num::float_or(get(bg, "x"), 0.0);
  const double y = num::float_or(get(bg, "y"), 0.0);
  return {x + u * m * c - v * m * s, y + u * m * s + v * m * c};
}

std::vector<G::Point> corners(const Value& bg, const QImage* img) {
  const auto [w, h] = size_px(bg, img);
  return {px_to_world(bg, 0, 0), px_to_world(bg, w, 0), px_to_world(bg, w, h), px_to_world(bg, 0, h)};
}

}  // namespace pbg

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
  if (!bg_cal_on) return;
  bg_cal.push_back(p);
  update();
  if (bg_cal.size() >= 2) {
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
  if (live)
    _bg_evt->start();
  else
    Q_EMIT changed();
}

void Canvas::bg_touch() {
  update();
  _bg_evt->start();
}

std::optional<QImage> Canvas::bg_image() const { return std::nullopt; }

}  // namespace orvu::canvas
