// Free door and window markers becoming openings: the wall a marker lies on,
// the conversion sized to that wall, the conversion while a marker is
// dragged, and the absorption after every re-join of the wall network.

#include "canvas/canvas.h"

#include "base/num.h"
#include "data/openings.h"
#include "geom/wall_arc.h"
#include "geom/wall_faces.h"
#include "models/project.h"

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

// Finds the nearest wall the marker's centre lies on, null if there is none. The centre must fall
// between the wall's ends and close enough to its body.
std::shared_ptr<M::Wall> Canvas::_fp_wall_hit(const M::FreePart& fp) {
  const G::Point c{fp.cx.value(), fp.cy.value()};
  std::shared_ptr<M::Wall> best;
  double best_d = 1e18;
  for (const auto& w : project.walls()) {
    if (!w) continue;
    const double th = w->thick.value();
    double d = 0.0;
    bool on = false;
    if (w->is_arc()) {
      const G::ArcNear an = G::dist_point_arc(c, w->p1(), w->p2(), w->arc.value());
      d = an.distance;
      // Unlike the straight case this tests an unsigned distance, so th + 50 is allowed on both
      // sides of the arc.
      on = an.s > 0 && an.s < w->length() && d <= th + 50;
    } else {
      const G::Point a = w->p1(), b = w->p2(), e = b - a;
      const double t = G::dot(c - a, e) / G::dot(e, e);  // unclamped; NaN for a point wall
      d = G::point_seg_t(c, a, b).distance;
      // Signed offset from the p1-p2 line along the outward normal: a 180 wall accepts -50 to 230.
      const double o = G::dot(c - a, G::wall_out_normal(a, b));
      on = t >= 0 && t <= 1 && o >= -50 && o <= th + 50;
    }
    if (on && d < best_d) {
      best = w;
      best_d = d;
    }
  }
  return best;
}

// Moves the marker into the wall's openings and drops it from the free list. It neither
// regenerates nor signals; _convert_free_to_wall and _absorb_free_parts do that afterwards.
std::shared_ptr<M::Opening> Canvas::_free_to_opening(const std::shared_ptr<M::FreePart>& fp,
                                                     const std::shared_ptr<M::Wall>& w, const G::Point& p) {
  const std::string kind = D::buildpart_opening_kind(fp->part);
  const std::string variant = D::part_variant(fp->part);
  const Value defaults = D::opening_default(kind, variant, fp->part);
  const double L = w->length();
  double width = std::min(fp->width(), L - 60);
  // Case of a short wall: at L = 110 the cap leaves 50, so the width becomes 0.6 * 110 = 66; the
  // result is never under 60.
  if (!(width > 60)) width = std::max(60.0, 0.6 * L);
  const double t = G::point_seg_t(p, w->p1(), w->p2()).t;
  // Centres the opening on p, then keeps it inside the wall: L = 3000, width 900 and t = 0.95 ask
  // for 2400 and get 2100.
  const double s = std::max(0.0, std::min(L - width, t * L - width / 2));
  _last_place_ts = _now();
  auto o = std::make_shared<M::Opening>();
  o->kind = kind;
  o->s = s;
  o->width = width;
  const auto num_or = [&](const char* key, double def) {
    const double v = num::float_or(get(defaults, key), 0.0);
    return v != 0.0 ? v : def;  // missing or zero takes the default
  };
  o->height = num_or("height", 2100.0);
  o->bottom = num_or("bottom", 0.0);
  o->uid = project.new_uid("o");
  o->hinge = s < L / 2 ? -1 : 1;
  o->variant = variant;
  o->part = fp->part;
  w->openings.push_back(o);
  std::erase(project.free_parts(), fp);
  return o;
}

void Canvas::_convert_free_to_wall(const std::shared_ptr<M::FreePart>& fp, const std::shared_ptr<M::Wall>& w,
                                   const G::Point& p) {
  if (!fp || !w) return;
  const Value& rec = D::buildpart(fp->part);
  const auto o = _free_to_opening(fp, w, p);
  _regenerate();
  Q_EMIT changed();
  update();
  const Value& name = get(rec, "name");
  const double width = o->width.value();
  // The range test keeps the cast to long long defined; the cast drops the fraction, so 899.6
  // reads 899.
  const QString wtxt = std::isfinite(width) && std::fabs(width) < 9e15
                           ? QString::number(static_cast<long long>(width))
                           : QString::fromStdString(num::repr(width));
  _status((name.is_string() ? QString::fromStdString(name.get<std::string>()) : QString()) +
          QStringLiteral("已贴到墙上（") + wtxt + QStringLiteral("mm），可沿墙拖动；门按 R 切开向"));
}

int Canvas::_absorb_free_parts() {
  if (project.free_parts().empty() || project.walls().empty()) return 0;
  int n = 0;
  // A copy, because _free_to_opening erases from the live list during the loop.
  const auto parts = project.free_parts();
  for (const auto& fp : parts) {
    if (!fp) continue;
    if (const auto w = _fp_wall_hit(*fp)) {
      _free_to_opening(fp, w, {fp->cx.value(), fp->cy.value()});
      ++n;
    }
  }
  // One regeneration and one signal cover the whole batch.
  if (n > 0) {
    _regenerate();
    Q_EMIT changed();
    update();
    _status(QStringLiteral("%1 个自由门窗标记与墙重合，已自动嵌入该墙").arg(n));
  }
  return n;
}

}  // namespace orvu::canvas
