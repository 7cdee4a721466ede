// The last overlay layers: the selected object with its handles and live
// dimensions, the outline of a dragged wall that snapped, and a lighter
// highlight of the object under the pointer while nothing is selected.

#include "canvas/canvas.h"
#include "canvas/canvas_paint_util.h"

#include "data/furniture.h"
#include "data/rooms_kinds.h"
#include "geom/wall_arc.h"
#include "geom/wall_solid.h"
#include "models/project.h"
#include "models/room.h"
#include "render/centre_lines.h"
#include "render/dims.h"
#include "render/overlay_px.h"
#include "render/overlays.h"
#include "render/walls_union.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace R = orvu::render;

namespace {

const QColor SEL_DIM_COL = OVL_ORANGE;

// A frame in the object's own frame: centred on (cx, cy), turned by rot.
void draw_framed(QPainter& p, double cx, double cy, double rot, const QRectF& box, const QPen& pen,
                 const QBrush& brush) {
  if (!R::ovl::finite(cx, cy, rot, box.x(), box.y(), box.width(), box.height())) return;
  const PainterSave keep(p);
  p.translate(cx, cy);
  p.rotate(rot);
  p.setPen(pen);
  p.setBrush(brush);
  p.drawRect(box);
}

// A free part's frame: its width by 140 mm.
QRectF free_box(const M::FreePart& fp) {
  const double hw = fp.width() / 2;
  return {-hw, -FREE_SEL_HALF_D, 2 * hw, 2 * FREE_SEL_HALF_D};
}

// A text note's frame: 0.55 of the height per character (at least one), as
// tall as the text, with 8 px left and right and 4 px above and below.
QRectF text_box(const M::TextNote& t, double k) {
  const double h = t.size != 0.0 ? t.size : TEXT_DEFAULT_MM;
  const auto chars = QString::fromStdString(t.text).toUcs4().size();
  const double hw = h * 0.55 * std::max<double>(1.0, double(chars)) / 2;
  const double mx = px_mm(8, k), my = px_mm(4, k);
  return {-hw - mx, -h / 2 - my, 2 * hw + 2 * mx, h + 2 * my};
}

}  // namespace

void Canvas::_ovl_selection(QPainter& p) {
  if (!selection || selection->kind.empty()) return;
  const SelectionRef& sel = *selection;
  const QColor edge = SEL_BLUE_EDGE;
  const double hr = px_mm(SEL_HANDLE_PX, k);
  const QPen frame_pen(edge, px_mm(1.6, k), Qt::DashLine);
  if (sel.kind == "furniture") {
    const auto f = _furn_by_uid(sel.uid);
    if (!f) return;
    _draw_furn_sel(p, *f, edge);
    _draw_resize_grips(p, *f, edge);
    const auto peers = _group_peers(f);
    if (peers.size() > 1)
      for (const auto& g : peers)
        if (g && g->uid != f->uid) _draw_furn_mate(p, *g);
    D::Dims dims;
    try {
      dims = D::dims_of(f->to_dict());
    } catch (const std::exception&) {
      return;  // an item without a usable size has no gaps to show
    }
    _draw_room_gaps(p, f->cx, f->cy, dims[0], dims[1], f->rot);
  } else if (sel.kind == "wall") {
    const auto w = _wall_by_uid(sel.uid);
    if (!w) return;
    _draw_wall_highlight(p, w, edge, px_mm(3, k), SEL_WALL_FILL);
    const auto out = G::arc_out_ends(w->p1(), w->p2(), w->arc, w->thick);
    for (const G::Point& q : {w->p1(), w->p2(), out[0], out[1]}) _draw_handle(p, q, edge, hr);
    _draw_wall_ramp_note(p, *w, edge);
    _draw_wall_thickness(p, *w);
    R::_paint_wall_axis(p, std::vector<std::shared_ptr<M::Wall>>{w}, k);
    R::paint_wall_dims(p, project, w.get(), k);
  } else if (sel.kind == "free") {
    if (const auto fp = find_by_uid(project.free_parts(), sel.uid))
      draw_framed(p, fp->cx, fp->cy, fp->rot, free_box(*fp), frame_pen, SEL_SOFT_FILL);
  } else if (sel.kind == "text") {
    if (const auto t = find_by_uid(project.texts(), sel.uid))
      draw_framed(p, t->cx, t->cy, t->rot, text_box(*t, k), frame_pen, SEL_SOFT_FILL);
  } else if (sel.kind == "dim") {
    const auto d = find_by_uid(project.dims(), sel.uid);
    if (!d) return;
    const G::Point a{d->x1, d->y1}, b{d->x2, d->y2};
    p.setPen(QPen(SEL_DIM_COL, px_mm(2.4, k)));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    _draw_handle(p, a, SEL_DIM_COL, hr);
    _draw_handle(p, b, SEL_DIM_COL, hr);
  } else if (sel.kind == "opening") {
    const auto w = _wall_by_uid(sel.wall_uid);
    const auto op = _opening_by_uid(sel.wall_uid, sel.op_uid);
    if (!w || !op) return;
    const auto [a, b] = _draw_opening_highlight(p, *w, *op, edge);
    for (const auto& q : {a, b})
      if (q) _draw_handle(p, *q, edge, hr);
    _draw_opening_dims(p, *w, op->s, op->width);
  } else if (sel.kind == "room") {
    const auto rooms = project.rooms();
    if (sel.index < 0 || static_cast<std::size_t>(sel.index) >= rooms.size()) return;
    const auto& r = rooms[static_cast<std::size_t>(sel.index)];
    if (!r) return;
    const G::Ring& outline = D::is_solid_room(*r) ? (r->outer.empty() ? r->polygon : r->outer) : r->interior;
    if (!outline.empty()) {
      p.setBrush(SEL_ROOM_FILL);
      p.setPen(frame_pen);
      p.drawPath(R::_path_of(outline));
    }
    if (project.show_labels) R::paint_room_dim(p, *r, k);
  }
}

void Canvas::_ovl_drag_snap(QPainter& p) {
  if (!_drag || !_drag->snapped) return;
  if (const auto w = _wall_by_uid(_drag->uid)) {
    G::Ring outline;
    if (w->arc.value() != 0.0) {
      auto walls = project.walls();
      std::erase(walls, nullptr);
      outline = G::wall_solid(w, G::corner_solve(walls));
    } else {
      outline = _wall_solid_of(w);  // solved among the walls near it
    }
    QPolygonF poly;
    for (const auto& q : outline) poly << QPointF(q.x, q.y);
    p.setPen(QPen(SEL_SNAP_COL, px_mm(2, k), Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(poly);
  }
  if (_drag->endpoint_pos) _draw_snap_mark(p, *_drag->endpoint_pos);
}

void Canvas::_ovl_hover(QPainter& p) {
  if (!hover || (selection && !selection->kind.empty())) return;
  const QPen pen(HOVER_EDGE_COL, px_mm(1.4, k), Qt::DashLine);
  if (hover->kind == "wall") {
    if (const auto w = _wall_by_uid(hover->uid)) _draw_wall_highlight(p, w, HOVER_WALL_COL, px_mm(2.5, k));
  } else if (hover->kind == "free") {
    if (const auto fp = find_by_uid(project.free_parts(), hover->uid))
      draw_framed(p, fp->cx, fp->cy, fp->rot, free_box(*fp), pen, Qt::NoBrush);
  } else if (hover->kind == "text") {
    if (const auto t = find_by_uid(project.texts(), hover->uid))
      draw_framed(p, t->cx, t->cy, t->rot, text_box(*t, k), pen, Qt::NoBrush);
  }
}

}  // namespace orvu::canvas
