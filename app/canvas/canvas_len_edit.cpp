// Typed wall lengths: whether a wall's ends are joined, stretching its free
// end or ends to a typed length as one undo step (rolled back when the
// re-joined network misses it), and the inline editor over the clickable
// wall-length labels, which are cached by a signature of what they show.

#include "canvas/canvas.h"

#include "base/num.h"
#include "base/parallel.h"
#include "conn/ends_onto_faces.h"
#include "conn/tnodes.h"
#include "geom/wall_faces.h"
#include "models/project.h"
#include "render/dims.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace R = orvu::render;

namespace {

// Walls per chunk when the length labels are found on the cores.
constexpr std::size_t DIM_LAB_GRAIN = 32;

// A length in whole millimetres for the messages, halves to even.
QString mm(double x) { return QString::fromStdString(num::format_mm(x, 0, true)); }

// Full-width digits (and the full-width point and signs) read as their ASCII forms.
std::string ascii_digits(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u >= 0xFF10 && u <= 0xFF19)
      out += QChar(char16_t(u'0' + (u - 0xFF10)));
    else if (u == 0xFF0E)
      out += QLatin1Char('.');
    else if (u == 0xFF0D)
      out += QLatin1Char('-');
    else if (u == 0xFF0B)
      out += QLatin1Char('+');
    else
      out += ch;
  }
  return out.toStdString();
}

void put_num(std::string& sig, double v, int n, bool raw) {
  const double r = raw ? v : num::round_to(v, n);
  char buf[sizeof r];
  std::memcpy(buf, &r, sizeof r);
  sig.append(buf, sizeof r);
}

}  // namespace

// ---- typed lengths ----------------------------------------------------------

double Canvas::_dim_length(const M::Wall& w) const { return w.length(); }

bool Canvas::_end_connected(const M::Wall& w, int tag) {
  const G::Point ep = tag == 0 ? w.p1() : w.p2();
  const G::Point n = G::wall_out_normal(w.p1(), w.p2());
  const G::Point ip = ep + n * w.thick.value();
  const G::Point ap = w.axis()[tag == 0 ? 0 : 1];
  for (const auto& o : project.walls()) {
    if (!o || o.get() == &w || !(o->length() >= 1.0)) continue;
    const auto ax = o->axis();
    const double d = std::min(G::dist(ap, ax[0]), G::dist(ap, ax[1]));
    const double T = std::max(w.thick.value(), o->thick.value());
    if (o->is_arc()) {
      if (d <= T) return true;
    } else if (conn::_band_hit(*o, ep) || conn::_band_hit(*o, ip) || d <= T * 0.5 + 2.0) {
      return true;
    }
  }
  return false;
}

Canvas::WallLenCheck Canvas::can_set_wall_length(const M::Wall& w) {
  const bool j0 = _end_connected(w, 0);
  const bool j1 = _end_connected(w, 1);
  if (j0 && j1) return {false, std::nullopt, QStringLiteral("两端都接着别的墙")};
  return {true, std::string(j0 ? "0" : j1 ? "1" : "mid"), {}};
}

bool Canvas::set_wall_length(const std::string& uid, const Value& n_in) {
  const auto w = _find_wall(uid);
  if (!w) return false;
  // Numbers no file can hold (put in by code): the snapshot of such a wall
  // cannot be read back, so the edit could never be undone.
  for (const double x : {w->x1.value(), w->y1.value(), w->x2.value(), w->y2.value(), w->thick.value(), w->arc.value()})
    if (!std::isfinite(x)) {
      _status(QStringLiteral("改不了：这面墙的坐标或墙厚不是有效数字"));
      return false;
    }
  const auto nv = num::to_float(n_in);
  if (!nv) return false;
  const double n = *nv;
  const double cur = _dim_length(*w);
  if (!(100.0 <= n && n <= 200000.0)) {  // NaN fails as well
    _status(QStringLiteral("墙长要在 100~200000mm 之间（现在是 ") + mm(cur) + QStringLiteral("mm）"));
    return false;
  }
  if (std::fabs(n - cur) < 0.5) {
    _status(QStringLiteral("墙长没变（还是 ") + mm(cur) + QStringLiteral("mm）"));
    return false;
  }
  const WallLenCheck chk = can_set_wall_length(*w);
  if (!chk.ok) {
    _status(QStringLiteral("改不了：这面墙") + chk.reason + QStringLiteral("（") + mm(cur) +
            QStringLiteral("mm 由相邻墙的位置决定）—— 要改请先挪相邻墙"));
    Q_EMIT selection_changed(selection);
    return false;
  }
  const Value snap = _snapshot();
  _push();
  _stretch_wall(uid, n, *chk.anchor);
  const auto again = _find_wall(uid);
  if (again && std::fabs(_dim_length(*again) - n) <= 1.0) {
    Q_EMIT changed();
    return true;
  }
  _rollback_geo(snap);
  if (!_undo.empty()) _undo.pop_back();
  _status(QStringLiteral("改不了：只动自由端也改不到 ") + mm(n) + QStringLiteral("mm（图上现在是 ") +
          mm(cur) + QStringLiteral("mm；弧墙的弧长最多到半圆，或这面墙的几何改不出这个长度）"));
  Q_EMIT selection_changed(selection);
  return false;
}

void Canvas::_stretch_wall(const std::string& uid, double skin_len, const std::string& anchor) {
  const auto w = _find_wall(uid);
  if (!w) return;
  const double L = std::max(50.0, skin_len);
  if (!w->is_arc()) {
    const G::Point u = w->dir();
    if (anchor == "0") {
      const G::Point q = w->p1() + u * L;
      w->x2 = q.x;
      w->y2 = q.y;
    } else if (anchor == "1") {
      const G::Point q = w->p2() - u * L;
      w->x1 = q.x;
      w->y1 = q.y;
    } else {
      const G::Point m = (w->p1() + w->p2()) * 0.5;
      const G::Point a = m - u * (L / 2), b = m + u * (L / 2);
      w->x1 = a.x;
      w->y1 = a.y;
      w->x2 = b.x;
      w->y2 = b.y;
    }
  } else if (const auto g = w->arc_geom()) {
    const double a0 = g->a1, sweep = g->sweep, a1 = a0 + sweep;
    const double s = w->arc.value() > 0 ? 1.0 : -1.0;
    // The sweep of arc length L on the same circle, capped just short of a half circle.
    const double nw = -s * std::min(L / g->r, 0.9995 * M_PI);
    double b0 = a0, b1 = a0 + nw;
    if (anchor == "1") {
      b0 = a1 - nw;
      b1 = a1;
    } else if (anchor != "0") {
      const double dl = nw - sweep;
      b0 = a0 - dl / 2;
      b1 = a1 + dl / 2;
    }
    w->x1 = g->cx + g->r * std::cos(b0);
    w->y1 = g->cy + g->r * std::sin(b0);
    w->x2 = g->cx + g->r * std::cos(b1);
    w->y2 = g->cy + g->r * std::sin(b1);
    w->arc = s * g->r * (1 - std::cos(std::fabs(nw) / 2));
  }
  const double L2 = w->length();
  for (const auto& o : w->openings)
    if (o) o->s = std::max(0.0, std::min(o->s.value(), L2 - o->width.value()));
  project.walls() =
      conn::ensure_t_nodes(project.walls(), [this](const std::string& tag) { return project.new_uid(tag); });
  _regenerate();
}

void Canvas::_rollback_geo(const Value& snap) {
  project.replace_with(M::Project::from_dict(snap));
  project.invalidate_rooms();
  _regenerate();
}

// ---- the inline editor ------------------------------------------------------

void Canvas::_commit_dim_edit() {
  QLineEdit* ed = dim_edit.data();
  const std::optional<std::string> uid = _dim_edit_uid;
  if (!ed) return;
  const QString text = ed->text().trimmed();
  // Closed before anything is applied: the hide can finish the editing again.
  _close_dim_edit(ed);
  command(QStringLiteral("改墙长"), [&] {
    const auto n = num::parse_float(ascii_digits(text));
    if (!n) {
      _status(QStringLiteral("「") + text + QStringLiteral("」不是长度数字 —— 墙长没改（点数字重来）"));
      return;
    }
    if (!uid || !_find_wall(*uid)) return;
    if (!set_wall_length(*uid, *n)) return;
    const auto w = _find_wall(*uid);
    _status(QStringLiteral("已把墙长改为 ") + mm(w ? _dim_length(*w) : *n) +
            QStringLiteral("mm（可 Ctrl+Z 撤销）"));
  });
}

void Canvas::_close_dim_edit(QLineEdit* ed) {
  QLineEdit* e = ed ? ed : dim_edit.data();
  // The fields go first: hiding a focused editor can run the commit again.
  dim_edit.clear();
  _dim_edit_uid.reset();
  _dim_hover.reset();
  if (e) {
    e->hide();
    e->deleteLater();
    setFocus(Qt::OtherFocusReason);
  }
  update();
}

bool Canvas::eventFilter(QObject* obj, QEvent* ev) {
  if (obj && obj == dim_edit.data() && ev->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Escape) {
    _close_dim_edit();
    _status(QStringLiteral("已取消改墙长"));
    return true;
  }
  return QWidget::eventFilter(obj, ev);
}

// ---- the clickable length labels --------------------------------------------

std::string Canvas::_dim_lab_signature(bool raw) {
  std::string sig;
  if (selection && selection->kind == "wall") sig += "S" + selection->uid;
  sig += '\0';
  put_num(sig, k, 6, raw);
  for (const auto& w : project.walls()) {
    if (!w) continue;
    sig += w->uid;
    sig += '\0';
    for (const double v :
         {w->x1.value(), w->y1.value(), w->x2.value(), w->y2.value(), w->thick.value(), w->arc.value()})
      put_num(sig, v, 2, raw);
    for (const auto& o : w->openings)
      if (o) {
        put_num(sig, o->s.value(), 2, raw);
        put_num(sig, o->width.value(), 2, raw);
      }
    sig += '\1';
  }
  return sig;
}

const std::vector<DimLab>& Canvas::_dim_lab_hits() {
  std::string raw = _dim_lab_signature(true);
  if (_dim_lab_sig && raw == _dim_lab_raw) return _dim_lab_cache;
  std::string sig = _dim_lab_signature();
  _dim_lab_raw = std::move(raw);
  if (_dim_lab_sig && *_dim_lab_sig == sig) return _dim_lab_cache;
  std::vector<DimLab> out;
  const double inv = 1.0 / k;
  const auto& walls = project.walls();
  const auto room_list = project.rooms();
  const R::DimRooms rooms(room_list);
  // The label boxes read no corner solution: a solve of the storey here was
  // half the cost of a press on the plan.
  const std::optional<std::string> sel =
      selection && selection->kind == "wall" ? std::optional(selection->uid) : std::nullopt;
  const auto sides = R::dim_sides(project, rooms, inv);
  for (const auto& lab : R::dim_side_len_labels(sides, walls, inv, 1.0))
    if (lab.wall) out.push_back({lab.wall->uid, lab.centre, lab.dir, lab.L, QSizeF(lab.tw, lab.th)});
  const auto side = R::dim_side_walls(sides);
  const auto add = [&](std::vector<DimLab>& to, const M::Wall& w, const std::optional<R::WallDimFrame>& info) {
    for (const auto& b : R::dim_len_labels(w, walls, rooms, inv, info, 1.0))
      to.push_back({w.uid, b.pos, b.dir, b.L, QSizeF(b.tw, b.th)});
  };
  {
    // Each wall's labels on their own, side by side, then in wall order: a
    // press after an edit finds them all again.
    rooms.prepare();
    std::vector<std::vector<DimLab>> each(walls.size());
    orvu::parallel::for_each_index(walls.size(), DIM_LAB_GRAIN, [&](std::size_t i) {
      const auto& w = walls[i];
      if (!w || side.count(w->uid) || (sel && w->uid == *sel)) return;
      const auto info = R::_wall_dim_info(*w, rooms, inv);
      if (!info || R::wall_dim_is_inner(*w, *info, rooms, inv)) return;
      add(each[i], *w, info);
    });
    for (auto& labs : each) out.insert(out.end(), std::make_move_iterator(labs.begin()), std::make_move_iterator(labs.end()));
  }
  if (sel)
    if (const auto w = _find_wall(*sel))
      if (const auto info = R::_wall_dim_info(*w, rooms, inv))
        add(out, *w, R::dim_info_toward_room(*w, info, rooms, inv));
  _dim_lab_sig = std::move(sig);
  _dim_lab_cache = std::move(out);
  return _dim_lab_cache;
}

std::optional<DimLab> Canvas::_dim_lab_at(const G::Point& p) {
  const double pad = DIM_HIT_PAD_PX / k, inv = 1.0 / k;
  for (const auto& lab : _dim_lab_hits()) {
    const double dx = p.x - lab.c.x, dy = p.y - lab.c.y;
    const double along = std::fabs(dx * lab.u.x + dy * lab.u.y);
    const double across = std::fabs(-dx * lab.u.y + dy * lab.u.x);
    if (along <= lab.size.width() / 2 * inv + pad && across <= lab.size.height() / 2 * inv + pad) return lab;
  }
  return std::nullopt;
}

void Canvas::_open_dim_edit(const std::shared_ptr<M::Wall>& w, double L) {
  _close_dim_edit();
  if (!w) return;
  const WallLenCheck chk = can_set_wall_length(*w);
  if (!chk.ok) {
    selection = SelectionRef{.kind = "wall", .uid = w->uid};
    Q_EMIT selection_changed(selection);
    _status(QStringLiteral("这面墙") + chk.reason + QStringLiteral("，长度（") + mm(L) +
            QStringLiteral("mm）由相邻墙的位置决定 ⇒ 图上这个数字改不了（要改请先挪相邻墙）"));
    return;
  }
  auto* ed = new QLineEdit(this);
  ed->setAlignment(Qt::AlignCenter);
  ed->setFixedSize(int(DIM_EDIT_W_PX), int(DIM_EDIT_H_PX));
  ed->setText(mm(L));
  ed->selectAll();
  ed->installEventFilter(this);
  connect(ed, &QLineEdit::returnPressed, this, &Canvas::_commit_dim_edit);
  connect(ed, &QLineEdit::editingFinished, this, &Canvas::_commit_dim_edit);
  dim_edit = ed;
  _dim_edit_uid = w->uid;
  _dim_hover = w->uid;
  selection = SelectionRef{.kind = "wall", .uid = w->uid};
  Q_EMIT selection_changed(selection);
  _place_dim_edit();
  if (!dim_edit) return;  // no label of the wall at this zoom: placing closed it
  ed->show();
  ed->raise();
  ed->setFocus(Qt::OtherFocusReason);
  update();
  _status(QStringLiteral("改墙长：输入新的长度(mm)后回车；Esc / 点别处取消（当前 ") + mm(L) +
          QStringLiteral("）"));
}

void Canvas::_place_dim_edit() {
  QLineEdit* ed = dim_edit.data();
  if (!ed || !_dim_edit_uid) return;
  const DimLab* pick = nullptr;
  double best = 0.0;
  int found = 0;
  for (const auto& lab : _dim_lab_hits()) {
    if (lab.wall_uid != *_dim_edit_uid) continue;
    ++found;
    if (!_last_pos) {
      if (!pick) pick = &lab;
      continue;
    }
    const QPointF s = w2s(lab.c);
    const double d = std::fabs(s.x() - _last_pos->x()) + std::fabs(s.y() - _last_pos->y());
    if (!pick || d < best) {
      pick = &lab;
      best = d;
    }
  }
  if (!found) {
    _close_dim_edit();
    return;
  }
  const QPointF s = w2s(pick->c);
  const double x = s.x() - DIM_EDIT_W_PX / 2, y = s.y() - DIM_EDIT_H_PX / 2;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  ed->move(int(std::lround(std::clamp(x, -1e6, 1e6))), int(std::lround(std::clamp(y, -1e6, 1e6))));
}

}  // namespace orvu::canvas
