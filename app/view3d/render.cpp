// Painting of the software view: sky, ground grid, the faces from far to near
// with flat shading, the help line and the footer.

#include "render/sheet.h"
#include "view3d/shade.h"
#include "view3d/view3d.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

namespace {

// Screen coordinates beyond this are clamped: the raster engine works in
// fixed point, and such points lie kilometres off the picture anyway.
constexpr double SCREEN_LIMIT = 4.0e6;

// A face whose normal is this close to vertical lies flat.
constexpr double FLAT_NZ = 0.99;

double clamp_px(double v) { return std::max(-SCREEN_LIMIT, std::min(SCREEN_LIMIT, v)); }

struct DrawEntry {
  int layer;
  double depth;
  const Face* face;
  QPolygonF poly;
  Vec3 centroid;
  Vec3 normal;
};

// Saves the painter's state and restores it on every way out.
struct SavedState {
  explicit SavedState(QPainter& p) : p(p) { p.save(); }
  ~SavedState() { p.restore(); }
  QPainter& p;
};

}  // namespace

std::vector<Vec3> _clip_near(const std::vector<Vec3>& poly, double near) {
  std::vector<Vec3> out;
  std::size_t n = poly.size();
  out.reserve(n + 2);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3& a = poly[i];
    const Vec3& b = poly[(i + 1) % n];
    bool ain = a[2] >= near, bin = b[2] >= near;
    if (ain) out.push_back(a);
    if (ain != bin) {
      double t = std::abs(b[2] - a[2]) > 1e-9 ? (near - a[2]) / (b[2] - a[2]) : 0.0;
      out.push_back({a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, near});
    }
  }
  return out;
}

void View3D::paintEvent(QPaintEvent*) {
  if (scene_._dirty && !scene_._build_failed) {
    try {
      scene_._build();
    } catch (const std::exception& ex) {
      // Printed once: the next paints keep the previous faces until a change.
      scene_._build_failed = true;
      std::cerr << "[3d] 三维场景生成失败：" << ex.what() << std::endl;
    }
  }
  QPainter p(this);
  _guarded("三维视图绘制失败", [&] { _paint(p); });
}

void View3D::_paint(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  const int w = width(), h = height();
  if (_bg_override) {
    p.fillRect(rect(), *_bg_override);
  } else {
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(203, 216, 227));
    sky.setColorAt(1.0, QColor(240, 242, 239));
    p.fillRect(rect(), sky);
  }
  const Camera cam = _camera(w, h);
  _near = walk ? 80.0 : 300.0;

  {
    SavedState saved(p);
    _draw_grid(p, cam.eye, cam.right, cam.upv, cam.fwd, cam.foc);

    const double sinp = std::sin(orvu::geom::radians(walk ? eye_pitch : pitch));
    const double near = _near;
    const bool ceil_shown = walk || show_ceil;
    const bool roof_shown = walk || show_roof;
    // Only the walker's storey and the slab over it: in orbit mode every built
    // storey shows, and the storey is chosen among those built.
    const auto& built = scene_._built;
    const auto& zs = scene_._floor_zs;
    const bool cut = walk && built.size() > 1 && !scene_.floor_filter;
    int cur_fl = built.empty() ? 0 : built.front();
    if (cut) {
      for (int i : built)
        if (i >= 0 && static_cast<std::size_t>(i) < zs.size() && zs[i] <= cam.eye[2] + 1.0) cur_fl = i;
    }

    const CutAway cut_away = _cut_away();
    std::vector<DrawEntry> entries;
    const auto& faces = scene_._faces;
    entries.reserve(faces.size());
    std::vector<Vec3> view;
    for (const Face& f : faces) {
      if (f.ceil && !ceil_shown) continue;
      if (f.roof && !roof_shown) continue;
      if (cut_away.hides(f)) continue;
      if (cut && f.floor_ix) {
        int fi = *f.floor_ix;
        if (fi < cur_fl) continue;
        if (fi > cur_fl && !(f.slab && fi == cur_fl + 1)) continue;
      }
      view.clear();
      double ztop = -INFINITY;
      Vec3 centroid{0.0, 0.0, 0.0};
      for (const Vec3& pt : f.pts) {
        Vec3 d = _sub(pt, cam.eye);
        view.push_back({_dot(d, cam.right), _dot(d, cam.upv), _dot(d, cam.fwd)});
        ztop = std::max(ztop, pt[2]);
        centroid = {centroid[0] + pt[0], centroid[1] + pt[1], centroid[2] + pt[2]};
      }
      std::vector<Vec3> clipped = _clip_near(view, near);
      if (clipped.size() < 3) continue;
      QPolygonF poly;
      poly.reserve(static_cast<qsizetype>(clipped.size()));
      double zmin = INFINITY, zsum = 0.0;
      bool finite = true;
      for (const Vec3& v : clipped) {
        double sx = w / 2.0 + v[0] * cam.foc / v[2], sy = h / 2.0 - v[1] * cam.foc / v[2];
        if (!std::isfinite(sx) || !std::isfinite(sy)) {
          finite = false;
          break;
        }
        poly.append(QPointF(clamp_px(sx), clamp_px(sy)));
        zmin = std::min(zmin, v[2]);
        zsum += v[2];
      }
      // A face with a non-finite point cannot be drawn (and would break the sort).
      if (!finite) continue;
      const Vec3 n = _face_normal(f.pts).value_or(Vec3{0.0, 0.0, 1.0});
      // A flat face sorts by its middle: by its nearest corner a large one (a
      // rug, a bed) would be painted over what stands on it.
      double depth = std::abs(n[2]) > FLAT_NZ ? zsum / double(clipped.size()) : zmin;
      if (f.zh && *f.zh != 0.0) depth = zmin - (*f.zh - ztop) * sinp - 1.0;
      if (!std::isfinite(depth)) continue;
      double k = static_cast<double>(f.pts.size());
      entries.push_back(
          {f.draw_layer(), depth, &f, std::move(poly), {centroid[0] / k, centroid[1] / k, centroid[2] / k}, n});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const DrawEntry& a, const DrawEntry& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      return a.depth > b.depth;
    });

    for (const DrawEntry& e : entries) {
      const Face& f = *e.face;
      Vec3 n = e.normal;
      double s = _dot(n, _sub(e.centroid, cam.eye));
      if (f.cull_back && s > 0) continue;
      if (f.cull && s > 0) n = {-n[0], -n[1], -n[2]};
      double em = f.emis;
      QColor fill, pen;
      if (em > 0 || f.no_edge) {
        fill = QColor(f.col.red(), f.col.green(), f.col.blue());
        pen = fill;
      } else {
        fill = _shade(f.col, n);
        pen = fill.darker(125);
      }
      p.setBrush(fill);
      p.setPen(QPen(pen, 1));
      p.drawPolygon(e.poly);
    }
  }  // the grid's and faces' painter state ends here
  if (show_hint) _paint_hint(p);
  orvu::render::paint_copyright(p, w, h);
}

void View3D::_draw_grid(QPainter& p, const Vec3& eye, const Vec3& right, const Vec3& upv, const Vec3& fwd,
                        double foc) {
  const double w = width(), h = height();
  p.setPen(QPen(QColor(0, 0, 0, 24), 1));
  const double cx = scene_._cx + pan_x, cy = scene_._cy + pan_y;
  const double ex = scene_._ex;
  const double g = ex + 1000.0;
  double step = ex > 9000.0 ? 2000.0 : 1000.0;
  if (!std::isfinite(g) || !std::isfinite(cx) || !std::isfinite(cy) || !(g > 0)) return;
  // A site kilometres across would draw thousands of lines: the spacing grows
  // in whole steps so that at most MAX_LINES lines per side are drawn.
  constexpr double MAX_LINES = 500.0;
  double half = std::trunc(g / step);
  if (half > MAX_LINES) {
    step *= std::ceil(half / MAX_LINES);
    half = std::trunc(g / step);
  }
  const auto pline = [&](const Vec3& a, const Vec3& b) {
    Vec3 da = _sub(a, eye), db = _sub(b, eye);
    double za = _dot(da, fwd), zb = _dot(db, fwd);
    if (!(za >= _near) || !(zb >= _near)) return;
    QPointF pa(clamp_px(w / 2 + _dot(da, right) * foc / za), clamp_px(h / 2 - _dot(da, upv) * foc / za));
    QPointF pb(clamp_px(w / 2 + _dot(db, right) * foc / zb), clamp_px(h / 2 - _dot(db, upv) * foc / zb));
    p.drawLine(pa, pb);
  };
  const int count = static_cast<int>(2 * half + 1);
  for (int i = 0; i < count; ++i) {
    double x = cx - half * step + i * step;
    if (x > cx + g) break;
    pline({x, cy - g, 0.0}, {x, cy + g, 0.0});
  }
  for (int i = 0; i < count; ++i) {
    double y = cy - half * step + i * step;
    if (y > cy + g) break;
    pline({cx - g, y, 0.0}, {cx + g, y, 0.0});
  }
}

void View3D::_paint_hint(QPainter& p) {
  p.setPen(QColor(90, 96, 100));
  QFont font;
  font.setPixelSize(12);
  p.setFont(font);
  QString text;
  if (walk) {
    text = QStringLiteral(
        "人眼漫游 1.70m · W/A/S/D(或方向键)行走 · Shift 加速 · 左键拖动转视角 · 滚轮前后 · Esc 退出");
  } else {
    text = QStringLiteral("左键拖动旋转 · 右键/中键拖动平移 · 滚轮缩放");
    if (_spin) text += QStringLiteral(" · 自动旋转中");
  }
  p.drawText(QRectF(10, 8, width() - 20, 20), text);
}

}  // namespace orvu::view3d
