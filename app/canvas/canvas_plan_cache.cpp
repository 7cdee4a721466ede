// The cached plan and grid images. Each lives in one class-level slot shared
// by every canvas, holding one (key, image) pair that a miss replaces. The
// plan image is keyed by the view, the widget size and ratio, the detail
// flag, the skip set and a hash of everything the plan shows; the grid image
// by the view, size, ratio and the style's background colour.

#include "canvas/canvas.h"
#include "canvas/canvas_paint_util.h"
#include "canvas/canvas_plan_sig.h"

#include "base/num.h"
#include "data/structure.h"
#include "models/project.h"
#include "models/room.h"
#include "plan_bg/plan_bg.h"
#include "render/openings.h"
#include "render/plan.h"
#include "render/steps.h"
#include "render/wall_meta.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace orvu::canvas {

namespace M = orvu::models;
namespace R = orvu::render;
namespace D = orvu::data;

using plan_img::SigHash;

namespace {

// A record value "or default" read as a number; `fallback` for a value that
// is empty or does not convert (a project file may hold any text there).
double float_or_empty(const Value& v, double fallback) {
  return truthy(v) ? num::float_or(v, fallback) : fallback;
}

}  // namespace

namespace plan_img {

void sig_underlay(SigHash& h, const Value& bg) {
  if (!bg.is_object() || bg.empty()) return;
  h.word(0x55);
  h.flag(truthy(get(bg, "on", Value(true))));
  const Value& path = get(bg, "path");
  h.text(path.is_string() ? path.get<std::string>() : std::string());
  h.rounded(float_or_empty(get(bg, "x"), 0.0), 2);
  h.rounded(float_or_empty(get(bg, "y"), 0.0), 2);
  h.rounded(float_or_empty(get(bg, "rot"), 0.0), 3);
  h.i64(num::int_or(get(bg, "alpha"), plan_bg::BG_ALPHA));
  h.rounded(plan_bg::mpp_of(bg), 5);
}

void sig_wall(SigHash& h, const M::Wall& w) {
  h.word(0x57);
  h.text(w.uid);
  for (const M::Num* v : {&w.x1, &w.y1, &w.x2, &w.y2, &w.thick, &w.arc, &w.height, &w.h2}) h.rounded(*v, 2);
  h.text(w.mat);
  h.text(w.fence);
  h.rounded(w.fence_seg, 1);
  h.kv(w.decor);
  for (const auto& op : w.openings) {
    if (!op) continue;
    h.word(0x4F);
    h.text(op->uid);
    h.text(op->kind);
    h.rounded(op->s, 1);
    h.rounded(op->width, 1);
    h.text(op->part);
    h.text(op->variant);
    h.i64(op->hinge);
    h.rounded(op->swing_deg, 1);
    h.flag(op->outswing);
    h.kv(op->decor);
  }
}

void sig_item(SigHash& h, const M::FurnitureItem& f) {
  h.word(0x46);
  h.text(f.uid);
  h.text(f.key);
  h.rounded(f.cx, 2);
  h.rounded(f.cy, 2);
  h.rounded(f.rot, 2);
  h.num(f.w);
  h.num(f.d);
  h.num(f.h);
  h.text(f.model);
  h.text(f.mount);
  h.num(f.z);
  h.flag(f.on);
  h.text(f.group);
  h.kv(f.attrs);
}

// The storey's place in the building: its index, its elevation and the stairs
// of the storey below, whose openings the plan marks on this one.
void sig_storey(SigHash& h, M::Project& project) {
  const int n = project.floor_count();
  const int cur = n > 0 ? std::clamp(project.cur, 0, n - 1) : 0;
  h.word(0x53);
  h.i64(cur);
  h.rounded(project.floor_z(cur), 2);
  if (cur <= 0 || cur >= n) return;
  for (const auto& f : project.floor_at(cur - 1).furnitures)
    if (f && D::is_stair_up(f->key)) sig_item(h, *f);
}

void sig_free_part(SigHash& h, const M::FreePart& fp) {
  h.word(0x50);
  h.text(fp.uid);
  h.text(fp.part);
  h.rounded(fp.cx, 2);
  h.rounded(fp.cy, 2);
  h.num(fp.rot);
  h.num(fp.w);
}

void sig_text(SigHash& h, const M::TextNote& t) {
  h.word(0x54);
  h.text(t.uid);
  h.text(t.text);
  h.rounded(t.cx, 2);
  h.rounded(t.cy, 2);
  h.i64(t.rot);
  h.rounded(t.size != 0.0 ? t.size : TEXT_DEFAULT_MM, 1);
  h.text(t.font);
  h.text(t.color);
  for (bool b : {t.bold, t.italic, t.underline, t.vertical}) h.flag(b);
}

void sig_dim(SigHash& h, const M::DimNote& d) {
  h.word(0x44);
  h.text(d.uid);
  for (const M::Num* v : {&d.x1, &d.y1, &d.x2, &d.y2}) h.rounded(*v, 2);
}

void sig_head(SigHash& h, const Canvas& c, bool roof) {
  M::Project& pj = c.project;
  h.text(pj.style);
  h.flag(pj.show_labels);
  h.rounded(c.plan_opacity, 3);
  h.flag(c.hide_furn);
  // Project settings the plan draws: slab layout and wall decor.
  h.text(pj.slab_kind);
  h.f64(pj.slab_board_w);
  h.f64(pj.slab_gap);
  h.kv(pj.decor);
  sig_storey(h, pj);
  if (roof && pj.roof.is_object() && !pj.roof.empty()) {
    h.word(0x52);
    h.kv(pj.roof);
  }
  sig_underlay(h, pj.bg());
}

}  // namespace plan_img

double Canvas::_paint_ratio() const {
  const double r = devicePixelRatioF();
  return (r > 0.0 && std::isfinite(r)) ? r : 1.0;
}

Canvas::DragSkip Canvas::_drag_skip() const {
  DragSkip out;
  if (!_drag || _drag->kind.empty()) return out;
  const DragState& dr = *_drag;
  if (dr.kind == "move_furn") {
    for (auto& uid : drag_moved_uids(dr)) out.skip.insert(std::move(uid));
  } else if (dr.kind == "move_free" || dr.kind == "move_text") {
    if (!dr.uid.empty()) out.skip.insert(dr.uid);
  } else {
    out.cached = false;
  }
  return out;
}

std::uint64_t Canvas::_plan_sig(const std::set<std::string>& skip) const {
  using namespace plan_img;
  SigHash h;
  M::Project& pj = project;
  sig_head(h, *this);
  const auto skipped = [&](const std::string& uid) { return !skip.empty() && skip.count(uid) > 0; };
  for (const auto& w : pj.walls())
    if (w && !skipped(w->uid)) sig_wall(h, *w);
  for (const auto& f : pj.furnitures())
    if (f && !skipped(f->uid)) sig_item(h, *f);
  for (const auto& fp : pj.free_parts())
    if (fp && !skipped(fp->uid)) sig_free_part(h, *fp);
  for (const auto& t : pj.texts())
    if (t && !skipped(t->uid)) sig_text(h, *t);
  for (const auto& dn : pj.dims())
    if (dn && !skipped(dn->uid)) sig_dim(h, *dn);
  for (const auto& r : pj.rooms()) {
    if (!r) continue;
    h.word(0x4D);
    h.text(r->key);
    h.text(r->name);
    h.text(r->room_type);
    h.text(r->mat);
    h.i64(static_cast<std::int64_t>(r->interior.size()));
    h.rounded(r->area, 2);
    h.rounded(r->solid_h, 1);
    h.i64(static_cast<std::int64_t>(r->outer.size()));
    h.rounded(r->base_h, 1);
  }
  return h.value();
}

// The common head of both image keys: the view rounded as the cache compares
// it, and the widget's size.
namespace plan_img {

std::string view_key(const Canvas& c) {
  std::string key;
  for (const auto& [v, n] :
       std::initializer_list<std::pair<double, int>>{{c.k, 8}, {c.ox, 3}, {c.oy, 3}, {c.view_rot, 3}}) {
    key += num::repr(num::round_to(v, n));
    key += '|';
  }
  key += std::to_string(c.width()) + 'x' + std::to_string(c.height()) + '|';
  return key;
}

namespace {

QSize device_size(const Canvas& c, double ratio) {
  // A device size beyond any screen is not allocated.
  constexpr double MAX_SIDE = 16384.0;
  const auto side = [&](int logical) {
    return static_cast<int>(std::clamp(std::trunc(logical * ratio), 1.0, MAX_SIDE));
  };
  return {side(c.width()), side(c.height())};
}

}  // namespace

QPixmap widget_pixmap(const Canvas& c, double ratio) {
  QPixmap pix(device_size(c, ratio));
  pix.setDevicePixelRatio(ratio);
  pix.fill(Qt::transparent);
  return pix;
}

QPixmap widget_pixmap(const Canvas& c, double ratio, std::optional<PixCache>& from) {
  QPixmap pix;
  if (from) pix = std::move(from->pix);
  from.reset();
  // A new image's pages are faulted in one by one as it is painted.
  if (pix.isNull() || !pix.isDetached() || pix.devicePixelRatio() != ratio ||
      pix.size() != device_size(c, ratio))
    return widget_pixmap(c, ratio);
  pix.fill(Qt::transparent);
  return pix;
}

}  // namespace plan_img

QPixmap Canvas::_plan_pixmap(const std::set<std::string>& skip, bool detail) {
  using namespace plan_img;
  const double ratio = _paint_ratio();
  std::string key = view_key(*this);
  key += num::repr(ratio) + (detail ? "|d|" : "|-|");
  for (const auto& uid : skip) key += uid + '\x1f';
  key += '|' + std::to_string(_plan_sig(skip));
  if (_PLAN_CACHE && _PLAN_CACHE->key == key) return _PLAN_CACHE->pix;

  QPixmap pix;
  if (skip.empty()) pix = _kept_plan_pixmap(detail);
  if (pix.isNull()) {
    pix = widget_pixmap(*this, ratio, _PLAN_CACHE);
    QPainter p(&pix);
    _render_plan(p, skip, detail);
  }
  _PLAN_CACHE = PixCache{std::move(key), pix};
  return pix;
}

void Canvas::_render_plan(QPainter& p, const std::set<std::string>& skip, bool detail, PlanLayers layers) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const PainterSave world(p);
  _apply_view(p);
  if (layers == PlanLayers::all || layers == PlanLayers::underlay) _paint_bg(p);
  if (layers == PlanLayers::underlay) return;
  const Faded fade(p, plan_fade(plan_opacity));
  if (layers == PlanLayers::dims) {
    // As paint_plan ends a detailed plan, with its default size factor.
    R::_paint_wall_meta(p, project, project.rooms(), k, R::PlanPaintOptions{}.dim_k);
    return;
  }
  R::PlanPaintOptions opt;
  opt.detail = detail;
  opt.skip = skip;
  opt.furniture = !hide_furn;
  R::paint_plan(p, project, k, opt);
  R::paint_free_parts(p, project, &skip);
}

QPixmap Canvas::_grid_pixmap(const Value& st) {
  using namespace plan_img;
  const double ratio = _paint_ratio();
  const QString bg = style_bg_text(st);
  std::string key = view_key(*this) + bg.toStdString() + '|' + num::repr(ratio);
  if (_GRID_CACHE && _GRID_CACHE->key == key) return _GRID_CACHE->pix;

  QPixmap pix = widget_pixmap(*this, ratio);
  pix.fill(QColor(bg));
  {
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing, true);
    _paint_grid(p, st);
  }
  _GRID_CACHE = PixCache{std::move(key), pix};
  return pix;
}

void Canvas::_paint_grid(QPainter& p, const Value& st) const {
  (void)st;
  const double w = width(), h = height();
  const double r = view_rot != 0.0 ? std::hypot(w, h) / 2 : 0.0;
  const double x0 = (-ox - r) / k, x1 = (w - ox + r) / k;
  const double y0 = (-oy - r) / k, y1 = (h - oy + r) / k;
  const PainterSave keep(p);
  if (view_rot != 0.0) {
    p.translate(w / 2, h / 2);
    p.rotate(view_rot);
    p.translate(-w / 2, -h / 2);
  }
  // A family is drawn only where its lines stand far enough apart; the
  // bounded stepping ends a pass whose coordinate stops growing (a view
  // fitted around walls at 1e19 mm, where adding 100 mm changes nothing).
  const auto family = [&](double step, double min_px, const QColor& col) {
    if (!(step * k >= min_px)) return;
    p.setPen(QPen(col, 0));
    R::step_through(std::floor(x0 / step) * step, x1, step, [&](double x) {
      const double sx = ox + x * k;
      p.drawLine(QPointF(sx, -r), QPointF(sx, h + r));
    });
    R::step_through(std::floor(y0 / step) * step, y1, step, [&](double y) {
      const double sy = oy + y * k;
      p.drawLine(QPointF(-r, sy), QPointF(w + r, sy));
    });
  };
  family(GRID_MINOR_MM, GRID_MINOR_MIN_PX, GRID_MINOR_COL);
  family(GRID_MAJOR_MM, GRID_MAJOR_MIN_PX, GRID_MAJOR_COL);
}

}  // namespace orvu::canvas
