// The input that ends or stands beside a press: the release (a drag becomes
// one undo step when it changed the plan), the double click, the wheel
// (sizes of what is placed or selected, view turn, underlay scale, zoom),
// the key commands and deleting the selection.

#include "canvas/canvas.h"

#include "autogen/dining.h"
#include "base/num.h"
#include "conn/tnodes.h"
#include "data/furniture.h"
#include "data/gates.h"
#include "data/holes.h"
#include "data/floors.h"
#include "data/openings.h"
#include "models/project.h"
#include "plan_bg/plan_bg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace A = orvu::autogen;

namespace {

// Whole millimetres truncated toward zero ("%d" of a stored value); a value
// that is not finite or too large for an integer shows in its number form.
QString trunc_text(double v) {
  // The cast is undefined for values outside the integer's range, which ends near 9.22e18, so
  // those and non-finite ones are turned away first. Inside it, -12.7 shows as -12.
  if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) return QString::fromStdString(num::repr(v));
  return QString::number(static_cast<long long>(v));
}

QString fix0(double x) { return QString::fromStdString(num::fixed(x, 0)); }

QString name_of(const Value& rec, const QString& fallback) {
  const Value& n = get(rec, "name");
  // Anything but a non-empty string gives the caller's fallback.
  if (n.is_string() && !n.get<std::string>().empty()) return QString::fromStdString(n.get<std::string>());
  return fallback;
}

// A quarter turn in degrees, kept in 0..360; a whole number stays whole.
M::Num turn90(const M::Num& r) {
  // % keeps the sign of a negative number, so 360 is added before the last reduction: 270 gives 0,
  // and -90 gives (-90 + 360 + 90) % 360 = 0.
  if (r.is_int()) return M::Num(static_cast<long long>((r.int_value() % 360 + 360 + 90) % 360));
  return M::Num(num::fmod_floor(r.value() + 90, 360.0));
}

template <class T>
void drop_uid(std::vector<std::shared_ptr<T>>& list, const std::string& uid) {
  // Null entries are kept; a uid that is not found leaves the list with the same contents.
  std::vector<std::shared_ptr<T>> kept;
  for (const auto& r : list)
    if (!r || r->uid != uid) kept.push_back(r);
  list = std::move(kept);
}

}  // namespace

// ---- release and double click -----------------------------------------------

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
  const bool done = command(QStringLiteral("这次松开鼠标"), [&] {
    const QPointF pos = e->position();
    const auto btn = e->button();
    if (btn == Qt::LeftButton) {
      // A pending drag that was not armed is dropped here, so a plain click changes no geometry.
      // An armed one lives in _drag and is finished below.
      _clear_press();
      if (_drag) {
        // The snapshot moves over rather than being copied; the rest of the
        // drag stays readable until the drag ends.
        std::optional<Value> start = std::exchange(_drag->start, std::nullopt);
        DragState dr = *_drag;
        dr.start = std::move(start);
        _regen_timer->stop();
        // ensure_t_nodes is left out while the drag runs, as _regen_topology skips it then, so it
        // has to run here before the result is compared with the start.
        if (dr.kind == "wall_ep" || dr.kind == "wall_move") {
          project.walls() = conn::ensure_t_nodes(
              project.walls(), [this](const std::string& tag) { return project.new_uid(tag); });
          _regenerate();
        } else if (dr.kind == "move_furn") {
          // Runs before the comparison below: a plant sent back to its old place then reads as
          // unchanged and leaves no undo step. It may also change dr.uid and dr.copy, which the
          // comparison and the status text read afterwards.
          _plant_drag_settle(dr);
        } else if (dr.kind == "resize_furn") {
          if (const auto f = _find_furn(dr.uid)) {
            // During the resize the item may overlap walls; it is moved out once, at the end, so
            // that the undo comparison sees its final place.
            fix_furn_out_of_walls(f);
            _regenerate();
          }
        }
        bool told = false;
        // The snapshot from the press becomes the undo step if the plan no longer reads like it. A
        // pan, or a drag that ends where it began, adds none. The snapshot is moved into _push, so
        // dr.start must not be read after that.
        if (dr.kind != "pan" && dr.start && !_reads_as(*dr.start, dr.kind, dr.uid)) {
          _push(std::move(*dr.start));
          Q_EMIT changed();
          told = true;
          if (dr.kind == "move_furn")
            if (const auto f = _find_furn(dr.uid)) {
              const QString nm = _furn_name(f->key);
              // Coordinates are cut, not rounded: 1250.9 shows as 1250.
              const QString at = trunc_text(f->cx.value()) + QStringLiteral(", ") + trunc_text(f->cy.value());
              QString text =
                  dr.copy ? QStringLiteral(
                                "已复制「%1」到 (%2)（原件留在原处；Ctrl+Z 退回，Esc / 右键 取消选中）")
                                .arg(nm, at)
                          : QStringLiteral("已放置「%1」到 (%2)（Ctrl+Z 退回拖动前，Esc / 右键 取消选中）")
                                .arg(nm, at);
              const QString note = _ac_pair_note(f);
              if (!note.isEmpty()) text += QStringLiteral("；") + note;
              _status(text);
            }
        }
        // The drag is ended before the signal goes out, so its receivers find the canvas at rest.
        _drag.reset();
        {
          // The flag tells receivers of this one signal whether the plan has changed too; the
          // guard clears it even if a receiver throws.
          _sel_after_change = told;
          const auto done = qScopeGuard([this] { _sel_after_change = false; });
          Q_EMIT selection_changed(selection);
        }
        update();
        return;
      }
      // No drag was running, so this was a plain click: it may move the selection on to the next
      // object under the pointer.
      if (mode == SELECT && !pending_part) {
        _cycle_pick(pos);
        _hover_debounce(pos, s2w(pos));
      }
      return;
    }
    if ((btn == Qt::RightButton || btn == Qt::MiddleButton) && _drag && _drag->kind == "pan") {
      // Read before the drag is reset. A right press that did not move was a click, so it clears
      // the selection; one that panned keeps it.
      const bool clear = _drag->cancel_sel && !_drag->moved;
      _drag.reset();
      if (clear) _clear_selection(QStringLiteral("已取消选中"));
    }
  });
  // When the command does not complete, the drag is dropped as well, so later moves do not go on
  // with a half-finished one.
  if (!done) _drag.reset();
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* e) {
  command(QStringLiteral("这次双击"), [&] {
    // Qt sends the second press of a double click here and not to mousePressEvent, so it ends the
    // wall chain or rectangle without placing another point.
    if (mode == WALL || mode == RECT) {
      building.reset();
      update();
      return;
    }
    if (e->button() != Qt::LeftButton) return;
    const QPointF pos = e->position();
    // A double click within 8 pixels of the stored point is swallowed. The point is cleared either
    // way, so it works for one double click at most.
    if (_dbl_fit_at && std::fabs(pos.x() - _dbl_fit_at->x()) <= 8.0 &&
        std::fabs(pos.y() - _dbl_fit_at->y()) <= 8.0) {
      _dbl_fit_at.reset();
      _cycle_on_click = false;
      return;
    }
    _dbl_fit_at.reset();
    const G::Point p = s2w(pos);
    // On the selected object a double click acts as a second press, so that two quick presses can
    // still start a drag instead of fitting the view.
    if (mode == SELECT && !pending_part && !pending_fence && !pending_furn && _grab_selected_at(p)) {
      _pending_drag.reset();
      _press_pos = pos;
      _press_left(p, e);
      // _press_left may have turned the flag on; it is cleared so that this press does not count
      // for click cycling.
      _cycle_on_click = false;
      return;
    }
    auto_fit();
  });
}

// ---- wheel ------------------------------------------------------------------

void Canvas::wheelEvent(QWheelEvent* e) {
  e->accept();
  command(QStringLiteral("这次滚轮"), [&] {
    const double delta = e->angleDelta().y();
    // A notch of a common mouse wheel is 120 units, so one notch is 1.0; finer devices give
    // fractions, which scale the changes below.
    const double steps = delta / 120.0;
    const auto mods = e->modifiers();
    const bool big = mods & Qt::ControlModifier;
    const QPointF pos = e->position();

    // The first match takes the wheel: pending furniture, a pending part, text, a selected
    // opening, the view turn with Shift, the selected object's size, the underlay's scale, and
    // zoom last. Shift therefore turns the view with a wall or furniture selected, but not with
    // text.
    if (pending_furn) {
      const std::string& key = *pending_furn;
      const auto spec = D::furniture(key);
      if (D::is_gate(key)) {
        // For a gate the wheel sets the clear span; the total width shown in the status is derived
        // from it through gate_width_for_span.
        const double span =
            std::clamp(_gate_span_now() + steps * (big ? 500.0 : 100.0), D::GATE_SPAN_MIN, D::GATE_SPAN_MAX);
        pending_gate_span = span;
        _status(QStringLiteral("「") + name_of(*spec, QStringLiteral("大门")) +
                QStringLiteral("」门洞净宽 ") + trunc_text(span) +
                QStringLiteral("mm（滚轮继续调，Ctrl 大步长）—— 门总宽 ") +
                trunc_text(D::gate_width_for_span(key, span)) + QStringLiteral("mm"));
      } else {
        const double w0 = pending_furn_w ? *pending_furn_w : D::default_dims(key)[0];
        const double nw = std::clamp(w0 + steps * (big ? 200 : 50), 300.0, 6000.0);
        pending_furn_w = nw;
        if (D::is_hole(key) && !D::hole_one_axis(key)) {
          const double d0 = _pending_dims(key).second;
          // The depth follows in the same ratio: 1000 by 600 with one notch becomes 1050 by 630.
          // The test above it keeps a width near zero out of the division.
          if (w0 > 1.0 && d0 > 1.0) pending_furn_d = std::clamp(d0 * nw / w0, 100.0, 6000.0);
        }
        _status(_pending_size_text(*D::furniture(key)));
      }
      update();
      return;
    }
    if (pending_part) {
      const Value& spec = D::buildpart(*pending_part);
      // A part without a usable width starts from 900; the result stays within 300 to 3000.
      const double w0 = pending_part_w ? *pending_part_w : num::float_or(get(spec, "w"), 900.0);
      const double nw = std::clamp(w0 + steps * (big ? 200 : 50), 300.0, 3000.0);
      pending_part_w = nw;
      _status(name_of(spec, QString()) + QStringLiteral("宽度 ") + trunc_text(nw) +
              QStringLiteral("mm（滚轮继续调节，Ctrl 大步长）"));
      update();
      return;
    }
    const bool text_sel = selection && selection->kind == "text";
    if (mode == TEXT || text_sel) {
      double size = _text_size;
      if (text_sel)
        if (const auto t = _find_text(selection->uid)) size = t->size != 0.0 ? t->size : 300.0;
      const double nh = std::clamp(size + steps * (big ? 200.0 : 50.0), 100.0, 2000.0);
      // The new height is also kept for the notes added next, even when it came from resizing a
      // selected one.
      _text_size = nh;
      if (text_sel) {
        const auto t = _find_text(selection->uid);
        if (!t) return;
        _push();
        t->size = nh;
        Q_EMIT changed();
        Q_EMIT selection_changed(selection);
        update();
        return;
      }
      _status(QStringLiteral("文字字高 ") + trunc_text(nh) + QStringLiteral("mm（滚轮继续调，Ctrl 大步长）"));
      update();
      return;
    }
    if (selection && selection->kind == "opening") {
      const auto w = _find_wall(selection->wall_uid);
      const auto o = _find_op(selection->wall_uid, selection->op_uid);
      if (w && o) {
        _push();
        const double nw = o->width.value() + steps * (big ? 200 : 50);
        const double L = w->length();
        // The width stays between 120 and the wall's length less 20. On a wall of 3000, an opening
        // at 2000 widened from 1000 to 1200 would reach 3200, so the next step moves its start
        // back to 1800.
        o->width = std::max(120.0, std::min(nw, L - 20));
        // A wider opening must stay on its wall.
        o->s = std::max(0.0, std::min(o->s.value(), L - o->width.value()));
        _regenerate();
        Q_EMIT changed();
        Q_EMIT selection_changed(selection);
        return;
      }
    }
    if (mods & Qt::ShiftModifier) {
      view_rot = num::fmod_floor(view_rot + steps * 15.0, 360.0);
      // Rounding can turn a tiny negative angle into exactly 360, which is stored as 0 to keep the
      // range half open.
      if (view_rot >= 360.0) view_rot = 0.0;
      _user_view = true;
      _hover_pos.reset();
      update();
      return;
    }
    // A true result means that the wheel has been used, even if the size was already at its limit,
    // so the view does not suddenly zoom.
    if (selection && _wheel_resize_selected(e)) return;
    const Value& bg = project.bg();
    // The underlay is scaled about the plan point under the pointer, by the same factor as the
    // zoom: 1.0015 to the power of 120, about 1.2 per notch.
    if (mode == BG && big && bg.is_object() && !bg.empty()) {
      bg_scale(plan_bg::mpp_of(bg) * std::pow(1.0015, delta), s2w(pos), true);
      return;
    }
    const double f = std::pow(1.0015, delta);
    // Taken before k changes, since it is this plan point that has to stay under the pointer.
    const G::Point wpt = s2w(pos);
    k = std::clamp(k * f, 0.004, 10.0);
    double ux = pos.x(), uy = pos.y();
    // The offsets ox and oy belong to the unturned view, so the pointer is first turned back about
    // the widget's centre.
    if (view_rot != 0.0) {
      const double cx = width() / 2.0, cy = height() / 2.0;
      const double a = G::radians(-view_rot);
      const double dx = ux - cx, dy = uy - cy;
      ux = cx + dx * std::cos(a) - dy * std::sin(a);
      uy = cy + dx * std::sin(a) + dy * std::cos(a);
    }
    // Solves ux = x * k + ox for the offset. With ux = 400, x = 1000 and a new k of 0.2, ox
    // becomes 200.
    ox = ux - wpt.x * k;
    oy = uy - wpt.y * k;
    _user_view = true;
    _hover_pos.reset();
    update();
  });
}

bool Canvas::_wheel_resize_selected(QWheelEvent* e) {
  if (!selection) return false;
  const std::string& kind = selection->kind;
  const double steps = e->angleDelta().y() / 120.0;
  // A purely sideways scroll has no vertical steps and is left to the caller.
  if (steps == 0.0) return false;
  const bool big = e->modifiers() & Qt::ControlModifier;
  if (kind == "wall") {
    const auto w = _find_wall(selection->uid);
    if (!w) return false;
    const double h0 = w->height.value();
    const double h = std::clamp(h0 + steps * (big ? 200.0 : 50.0), 0.0, 6000.0);
    // At a limit the height no longer changes: the wheel is used up, but no undo step is pushed.
    // The negated form catches NaN too.
    if (!(std::fabs(h - h0) >= 0.5)) return true;
    _push();
    w->height = h;
    // A non-zero h2 moves by the change that h really made after clamping, so a slope is kept
    // until h2 meets its own limit: 2800 and 3500 become 2850 and 3550. Zero stays zero.
    if (w->h2.value() != 0.0) w->h2 = std::clamp(w->h2.value() + (h - h0), 0.0, 6000.0);
    _regenerate();
    Q_EMIT changed();
    Q_EMIT selection_changed(selection);
    _status(QStringLiteral("墙高 ") + fix0(h) +
            QStringLiteral("mm（滚轮继续调，Ctrl 大步长；Ctrl+Z 可退回）"));
    return true;
  }
  if (kind != "furniture" && kind != "free") return false;
  const auto f = _find_furn(selection->uid);
  if (!f) return false;
  D::Dims dims;
  try {
    dims = D::dims_of(f->to_dict());
  } catch (const std::exception&) {
    return false;  // a size that is not a number cannot be scaled
  }
  const double w0 = dims[0], d0 = dims[1];
  // The clamp tames fast spins: ten coarse notches down would give 1 - 1.2 = -0.2, a negative
  // size, and are held at 0.35.
  const double factor = std::clamp(1.0 + steps * (big ? 0.12 : 0.03), 0.35, 3.0);
  double nw = w0 * factor, nd = d0 * factor;
  // A road keeps its width; the wheel changes its depth alone.
  if (D::is_road(f->key)) nw = w0;
  const auto& fields = D::FURN_SIZE_FIELDS();
  nw = std::clamp(nw, double(fields[0].lower), double(fields[0].upper));
  nd = std::clamp(nd, double(fields[1].lower), double(fields[1].upper));
  // Returns before _push when neither side moves by half a millimetre, so turning on at a limit
  // does not fill the undo list.
  if (!(std::fabs(nw - w0) >= 0.5) && !(std::fabs(nd - d0) >= 0.5)) return true;
  _push();
  f->w = nw;
  f->d = nd;
  fix_furn_out_of_walls(f);
  _regenerate();
  Q_EMIT changed();
  Q_EMIT selection_changed(selection);
  _status(name_of(*D::furniture(f->key), QStringLiteral("选中件")) + QStringLiteral("：") + fix0(nw) +
          QStringLiteral(" × ") + fix0(nd) + QStringLiteral(" mm（滚轮继续调，Ctrl 大步长；Ctrl+Z 可退回）"));
  return true;
}

// ---- keys -------------------------------------------------------------------

void Canvas::keyPressEvent(QKeyEvent* e) {
  bool unhandled = false;
  command(QStringLiteral("这次按键"), [&] {
    const int key = e->key();
    const auto mods = e->modifiers();
    // Ctrl with another key is not stopped here and goes on to the tests below.
    if (mods & Qt::ControlModifier) {
      if (key == Qt::Key_Z) {
        if (mods & Qt::ShiftModifier)
          redo();
        else
          undo();
        return;
      }
      if (key == Qt::Key_Y) {
        redo();
        return;
      }
    }
    if (key == Qt::Key_Delete) {
      _delete_selection();
      return;
    }
    if (key == Qt::Key_Escape) {
      building.reset();
      dim_from.reset();
      dim_to.reset();
      _cycle_on_click = false;
      // Leaving a tool or a pending item comes first; the selection is cleared here just when
      // there is nothing of that kind to leave.
      if (pending_furn || pending_part || pending_fence || mode != SELECT) {
        set_mode(SELECT);
        _status(QStringLiteral("已回到选择工具"));
      } else if (selection) {
        _clear_selection(QStringLiteral("已取消选中"));
      } else {
        update();
        _status(QStringLiteral("已取消"));
      }
      return;
    }
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    if (mode == POLY && (key == Qt::Key_R || digit)) {
      // Swallowed without effect, as no polygon has one or two sides.
      if (key == Qt::Key_1 || key == Qt::Key_2) return;
      if (key == Qt::Key_R) {
        const auto it = std::find(POLY_SHAPES.begin(), POLY_SHAPES.end(), poly_n);
        // A side count that is not in the list is treated as the first entry, so R goes on to the
        // second; the modulo leads from the last back to the first.
        const size_t i = it == POLY_SHAPES.end() ? 0 : size_t(it - POLY_SHAPES.begin());
        set_poly_n(POLY_SHAPES[(i + 1) % POLY_SHAPES.size()]);
      } else {
        set_poly_n(key - Qt::Key_0);
      }
      _status(QStringLiteral("形状：") + _poly_name() + QStringLiteral(" —— 再点一下") +
              ((poly_c || poly_ref) ? QStringLiteral("落笔") : QStringLiteral("定半径（点空白先定圆心）")));
      return;
    }
    if (key == Qt::Key_R) {
      if (pending_part) {
        pending_part_rot = num::fmod_floor(pending_part_rot + 90, 360.0);
        update();
      } else if (pending_furn) {
        furn_rot = num::fmod_floor(furn_rot + 90, 360.0);
        update();
      } else if (selection && selection->kind == "furniture") {
        const auto f = _find_furn(selection->uid);
        const auto peers = _group_peers(f);
        // Members of a group turn together; a lone item is turned on the spot and then moved out
        // of walls its new outline may touch.
        if (peers.size() > 1) {
          _rotate_group(peers);
        } else if (f) {
          _push();
          f->rot = turn90(f->rot);
          fix_furn_out_of_walls(f);
          _regenerate();
          Q_EMIT changed();
        }
      } else if (selection && selection->kind == "free") {
        if (const auto fp = _find_free(selection->uid)) {
          _push();
          fp->rot = turn90(fp->rot);
          Q_EMIT changed();
          update();
        }
      } else if (selection && selection->kind == "text") {
        if (const auto t = _find_text(selection->uid)) {
          _push();
          // The second reduction lifts negative results into 0..359: -180 gives -90, then 270.
          t->rot = static_cast<int>(((static_cast<long long>(t->rot) + 90) % 360 + 360) % 360);
          Q_EMIT changed();
          update();
        }
      } else if (selection && selection->kind == "opening") {
        const auto w = _find_wall(selection->wall_uid);
        const auto o = _find_op(selection->wall_uid, selection->op_uid);
        // Sliding doors and openings other than doors have no swing to change, so R does nothing
        // for them and pushes no undo step.
        if (w && o && o->kind == "door" && o->variant != "door_slide") {
          _push();
          // An ordinary double door switches between inward and outward; one for which
          // part_is_parent_child holds takes the four-step cycle, as single doors do.
          if (o->variant == "door_dbl" && !D::part_is_parent_child(o->part)) {
            o->outswing = !o->outswing;
            _regenerate();
            Q_EMIT changed();
            _status(QStringLiteral("双开门开向：") +
                    (o->outswing ? QStringLiteral("外开") : QStringLiteral("内开")) +
                    QStringLiteral("（R 继续切换）"));
          } else {
            // (hinge, outswing): (1, in) -> (-1, in) -> (-1, out) -> (1, out) -> (1, in).
            const int h = o->hinge > 0 ? 1 : -1;
            const bool out = o->outswing;
            // One value changes per press, so four presses pass through the four combinations and
            // return to the first.
            if (h == 1 && !out) {
              o->hinge = -1;
            } else if (h == -1 && !out) {
              o->outswing = true;
            } else if (h == -1 && out) {
              o->hinge = 1;
            } else {
              o->outswing = false;
            }
            _regenerate();
            Q_EMIT changed();
            _status(QStringLiteral("门开向：") +
                    (o->outswing ? QStringLiteral("外开") : QStringLiteral("内开")) +
                    QStringLiteral(" · 合页") +
                    (o->hinge == 1 ? QStringLiteral("起点端") : QStringLiteral("终点端")) +
                    QStringLiteral("（R 继续切换，共 4 个方向）"));
          }
        }
      }
      return;
    }
    if (key == Qt::Key_F) auto_fit();
    unhandled = true;
  });
  // Called after the command has finished, so that keys not used here reach Qt's own handling.
  if (unhandled) QWidget::keyPressEvent(e);
}

// ---- deleting the selection -------------------------------------------------

void Canvas::delete_selected() { _delete_selection(); }

void Canvas::_delete_selection() {
  if (!selection || selection->kind.empty()) return;
  const std::string kind = selection->kind;
  static const std::set<std::string> deletable = {"furniture", "free", "text", "dim", "wall", "opening"};
  // A selected room is not in the set, so Delete leaves it alone. The test stands before _push to
  // keep such a press out of the undo list.
  if (!deletable.count(kind)) return;
  _push();
  const std::string uid = selection->uid;
  if (kind == "furniture") {
    const auto f = _find_furn(uid);
    const std::string group = f ? f->group : std::string();
    std::set<std::string> drop = {uid};
    bool table = false;
    if (f && !group.empty()) {
      try {
        // If the table test throws, the item counts as no table and is deleted alone.
        table = A::is_dining_table(f->key);
      } catch (const std::exception&) {
      }
    }
    // Deleting the table takes its whole group along; deleting a chair removes that chair alone,
    // because drop then holds just its own id.
    if (table)
      for (const auto& g : project.furnitures())
        if (g && g->group == group) drop.insert(g->uid);
    std::vector<std::shared_ptr<M::FurnitureItem>> kept;
    for (const auto& g : project.furnitures())
      if (!g || !drop.count(g->uid)) kept.push_back(g);
    project.furnitures() = std::move(kept);
    // Both clean-ups follow the new list: groups are pruned against the items that are left, and
    // links are undone for the ids in drop.
    _prune_groups();
    _ac_unlink(drop);
  } else if (kind == "wall") {
    drop_uid(project.walls(), uid);
    // Removing a wall changes where the remaining ones meet, so the list is worked over again
    // before the rooms are rebuilt.
    project.walls() = conn::ensure_t_nodes(project.walls(),
                                           [this](const std::string& tag) { return project.new_uid(tag); });
  } else if (kind == "opening") {
    // Openings belong to their wall's own list, so the wall must be found first.
    if (const auto w = _find_wall(selection->wall_uid)) drop_uid(w->openings, selection->op_uid);
  } else if (kind == "free") {
    drop_uid(project.free_parts(), uid);
  } else if (kind == "text") {
    drop_uid(project.texts(), uid);
  } else if (kind == "dim") {
    drop_uid(project.dims(), uid);
  }
  _regenerate();
  // Reset before the signals, so that receivers do not look up an object that has just been
  // deleted.
  selection.reset();
  Q_EMIT changed();
  Q_EMIT selection_changed(std::nullopt);
}

}  // namespace orvu::canvas
