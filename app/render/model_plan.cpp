// Model outlines: the convex plan hull of a model file, scaled into an item's
// box, the hatched fallback box, and the warm-up calls made when a model is
// picked or imported.

#include "render/model_plan.h"

#include "base/errors.h"
#include "base/num.h"
#include "render/sym_prims.h"
#include "render/symbols.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <mutex>

namespace orvu::render {

namespace {

std::string path_of(const Value& fi) {
  const Value& p = get(fi, "path");
  return p.is_string() ? p.get<std::string>() : std::string();
}

bool is_model(const Value& fi) {
  const Value& k = get(fi, "kind");
  return k.is_string() && k.get_ref<const std::string&>() == "model";
}

// A required size field as a float; throws ValueError when absent or not a number.
double size_field(const Value& fi, std::string_view key) {
  const std::optional<double> v = num::to_float(get(fi, key));
  if (!v) throw ValueError("模型尺寸无效");
  return *v;
}

// Model path -> hull, kept for the process; a failure is kept as none. Locked
// for the lookup and the filing only: the first hull filed for a path stays.
struct HullCache {
  std::mutex lock;
  std::map<std::string, std::optional<Hull>, std::less<>> map;
};

HullCache& hull_cache() {
  static HullCache cache;
  return cache;
}

}  // namespace

std::optional<Hull> _model_hull(const Value& fi) {
  const std::string path = path_of(fi);
  if (path.empty()) return std::nullopt;
  HullCache& cache = hull_cache();
  {
    std::lock_guard g(cache.lock);
    if (auto it = cache.map.find(path); it != cache.map.end()) return it->second;
  }
  std::optional<Hull> hull;
  try {
    const mesh::MeshPtr m = mesh::load_mesh(path);
    const mesh::Fitted fitted = mesh::normalized(*m, size_field(fi, "w"), size_field(fi, "d"));
    Hull h = mesh::hull_xy(fitted.verts);
    if (h.size() >= 3) hull = std::move(h);
  } catch (const std::exception&) {
    // An unreadable model has no outline; the fallback box stands in.
  }
  std::lock_guard g(cache.lock);
  return cache.map.emplace(path, std::move(hull)).first->second;
}

std::optional<QPainterPath> _model_path(const Value& fi, double w, double d) {
  const std::optional<Hull> hull = _model_hull(fi);
  if (!hull || hull->empty()) return std::nullopt;
  double x0 = (*hull)[0][0], x1 = x0, y0 = (*hull)[0][1], y1 = y0;
  for (const mesh::Pt2& q : *hull) {
    x0 = std::min(x0, q[0]);
    x1 = std::max(x1, q[0]);
    y0 = std::min(y0, q[1]);
    y1 = std::max(y1, q[1]);
  }
  const double s = num::py_min(w / num::py_max(x1 - x0, 1e-06), d / num::py_max(y1 - y0, 1e-06));
  if (!std::isfinite(s)) return std::nullopt;  // a box of no finite size holds no outline
  const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
  QPolygonF poly;
  poly.reserve(static_cast<qsizetype>(hull->size()));
  for (const mesh::Pt2& q : *hull) poly << QPointF((q[0] - cx) * s, (q[1] - cy) * s);
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  return path;
}

void _top_model(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)main, (void)acc, (void)opt, (void)item;
  p.setPen(QPen(QColor(112, 110, 106), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(x0 + 4, y0 + 4, w - 8, d - 8));
  p.setPen(QPen(QColor(168, 164, 158, 170), 1));
  // 45° hatch every 16 mm, lines starting from x0 - d up to x0 + w, each
  // clipped to the inset box so the symbol stays inside its item; a huge box
  // stops at the mark cap.
  const double step = 16.0, left = x0 + 4, right = x0 + w - 4, run = d - 8;
  const std::int64_t lines = round_count(std::ceil((w + d) / step), 0, SYM_MARKS_MAX);
  for (std::int64_t i = 0; i < lines; ++i) {
    const double off = -d + step * static_cast<double>(i);
    if (!(off < w)) break;
    const double xa = x0 + 4 + off;
    const double t0 = std::max(0.0, left - xa), t1 = std::min(run, right - xa);
    if (t0 < t1) p.drawLine(QPointF(xa + t0, y0 + 4 + t0), QPointF(xa + t1, y0 + 4 + t1));
  }
}

void warm_model_sil(const Value& fi) {
  if (!is_model(fi)) return;
  try {
    (void)_model_sil(fi);
  } catch (const std::exception&) {
    // The plan paint tries again and falls back to the outline.
  }
}

bool prepare_model_plan(const Value& fi) {
  if (!is_model(fi)) return true;
  try {
    (void)_model_sil(fi);
  } catch (const std::exception&) {
    // Only the outline decides the answer.
  }
  try {
    auto size = [&](std::string_view key) {
      const Value& v = get(fi, key);
      return truthy(v) ? size_field(fi, key) : 600.0;
    };
    return _model_path(fi, size("w"), size("d")).has_value();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace orvu::render
