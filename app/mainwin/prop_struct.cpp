// Structural parts in the item form: the elevation rows, the beam-below rows,
// and the actions that tie a part to walls and pillars (attach, cantilever,
// span). The project's structural operations do the geometry; these run the
// edit cycle and report.

#include "data/furniture.h"
#include "data/structure.h"
#include "geom/vec.h"
#include "geom/wall_faces.h"
#include "mainwin/main_window.h"
#include "mainwin/prop_util.h"
#include "mainwin/property_panel.h"
#include "mainwin/wrap_buttons.h"
#include "models/project.h"
#include "models/records.h"
#include "models/struct_support.h"

#include <QComboBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>
#include <limits>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace G = orvu::geom;
namespace M = orvu::models;
using prop::qs;

namespace {

// A row of two push buttons, each at least 26 px high; a fixed width of 0 lets the button stretch.
QWidget* pair_row(QPushButton* a, int wa, QPushButton* b, int wb) {
  auto* box = new QWidget;
  auto* hl = new QHBoxLayout(box);
  hl->setContentsMargins(0, 0, 0, 0);
  hl->setSpacing(4);
  for (auto [btn, w] : {std::pair{a, wa}, {b, wb}}) {
    btn->setMinimumHeight(26);
    if (w > 0) btn->setFixedWidth(w);
    hl->addWidget(btn, w > 0 ? 0 : 1);
  }
  return box;
}

// Made without a parent; adding it to pair_row's layout hands it to the row widget, which then
// owns it.
QPushButton* tip_btn(const QString& text, const QString& tip) {
  auto* b = new QPushButton(text);
  b->setToolTip(tip);
  return b;
}

// Worked out from the record at each call, so inside an edit it already reflects a height set a
// line earlier. The setters below rely on this when they place a beam's top.
double dims_h(const M::FurnitureItem& f) {
  return prop::safe_num([&] { return D::dims_of(f.to_dict())[2]; }, 0.0);
}

double dims_w(const M::FurnitureItem& f) {
  return prop::safe_num([&] { return D::dims_of(f.to_dict())[0]; }, 0.0);
}

}  // namespace

void _PropertyPanel::_form_furn_z(const Item& f, double cur_h) {
  // Kept as the baseline for the handler below. A part with no height of its own shows 0 as well,
  // which is why the box's value alone cannot tell the two states apart.
  const int shown_v = f->z ? prop::spin_int(*f->z, -2000, 20000, 0) : 0;
  auto* zb = prop::spin(-2000, 20000, 50, QStringLiteral(" mm"), shown_v);
  zb->setToolTip(QStringLiteral("构件底面离本层地面的高度（0 = 落地）。\n挑梁：填「本层层高 − 梁高」，或用下面的「梁顶齐上层楼面」。"));
  // Leaving the box unchanged writes nothing: z none follows the room base,
  // while 0.0 is the storey floor.
  QObject::connect(zb, &QSpinBox::editingFinished, zb, _safe([this, f, zb, shown_v] {
                     // A box that no longer belongs to the current form can still emit
                     // editingFinished; the ancestor test drops that late signal.
                     if (!(body && body->isAncestorOf(zb)) || zb->value() == shown_v) return;
                     _set_furn_z(f, double(zb->value()));
                   }));
  _row(QStringLiteral("安装高度"), zb);

  // A missing, zero or non-finite height is taken as 240, so the button still has something to
  // subtract: with a storey of 3000 the underside goes to 2760. The value is fixed when the form
  // is built.
  const double part_h = (std::isfinite(cur_h) && cur_h != 0.0) ? cur_h : 240.0;
  auto* top = tip_btn(QStringLiteral("梁顶齐上层楼面"),
                      QStringLiteral("底面 =「本层层高 − 构件高度」⇒ 顶面正好齐上层楼面（挑梁标准做法）"));
  auto* ground = tip_btn(QStringLiteral("落地"), QStringLiteral("回到落地（跟随房基顶面）"));
  QObject::connect(top, &QPushButton::clicked, top,
                   _safe([this, f, part_h] { _set_furn_z(f, project().floor_h() - part_h); }));
  QObject::connect(ground, &QPushButton::clicked, ground, _safe([this, f] { _set_furn_z(f, std::nullopt); }));
  _full(pair_row(top, 0, ground, 56));

  auto* attach = tip_btn(QStringLiteral("贴到最近的墙"),
                         QStringLiteral("把构件贴到最近那面墙上并**登记跟随**：\n以后墙怎么动（拖端点 / 整墙平移 / 改厚），构件跟着走；\n"
                                        "自己手动拖动构件 = 自动解除跟随。"));
  auto* detach = tip_btn(QStringLiteral("取消跟随"), QStringLiteral("解除贴墙跟随（保留构件当前位置）"));
  QObject::connect(attach, &QPushButton::clicked, attach, _safe([this, f] { _attach_nearest_wall(f); }));
  QObject::connect(detach, &QPushButton::clicked, detach, _safe([this, f] { _detach_wall(f); }));
  _full(pair_row(attach, 0, detach, 68));

  auto* cant = tip_btn(QStringLiteral("骑墙挑梁"),
                       QStringLiteral("一端支承：贴到最近那面墙，埋入端齐墙内边、其余挑出，\n并自动把梁顶抬到「上层楼面」（挑梁标准做法）"));
  auto* span = tip_btn(QStringLiteral("横跨房间"),
                       QStringLiteral("两端支承（**通梁**）：沿梁轴自动找到两端墙，\n梁长 = 跨距 + 两端埋入，梁顶齐上层楼面；\n之后任一端墙动一下就自动重算"));
  QObject::connect(cant, &QPushButton::clicked, cant, _safe([this, f] { _make_cantilever(f); }));
  QObject::connect(span, &QPushButton::clicked, span, _safe([this, f] { _span_room(f); }));
  _full(pair_row(cant, 0, span, 0));

  _note(QStringLiteral("梁的两种支承：**骑墙挑梁**（一端在墙里、一端挑出）用「骑墙挑梁」；**房间中间的通梁**（两端各落一面墙）用「横跨房间」"
                       "——梁大致摆在两面墙之间即可，方向和长度会自动算。\n两者**不冲突**：一根梁可以两端通梁、同时中途骑在墙顶（梁下有隔墙）。"));
  if (D::is_beam(f->key)) _row_beam_below(f);
}

QString _PropertyPanel::_beam_below_note(const M::FurnitureItem& f) const {
  const M::Project& p = win.project;
  if (p.beam_below(f) != "wall")
    return QStringLiteral("梁下**抬空**（悬空跨过）⇒ 平面图按标准画梁本身：剖切面以上虚线、以下实线。");
  const auto walls = p.beam_ride_walls(f);
  QStringList uids;
  // Starts at infinity so that the first wall's distance wins; with no walls it starts at 0.
  double off = walls.empty() ? 0.0 : std::numeric_limits<double>::infinity();
  const G::Point c{f.cx, f.cy};
  for (const auto& w : walls) {
    uids << qs(w->uid);
    const auto ax = w->axis();
    // Measured from the beam's centre to the nearest point of the wall's centre-line segment, not
    // to the endless line. The smallest distance over the ridden walls is shown.
    off = std::min(off, G::dist(c, G::project_point_seg(c, ax[0], ax[1])));
  }
  // Still infinite means no wall gave a usable distance, because std::min keeps its first argument
  // against a NaN. The note then shows 0.
  if (!std::isfinite(off)) off = 0.0;
  // The beam can count as walled without any ridden wall being found; the list then reads as set
  // by hand. Up to 2 mm off the centre line passes as aligned, and beyond that the note points to
  // the button.
  return QStringLiteral("梁下有墙 ⇒ 平面图上按**墙**画（不再叠一条梁线）：%1\n偏离墙中线 %2 mm%3")
      .arg(uids.isEmpty() ? QStringLiteral("（手动指定）") : uids.join(QStringLiteral("、")), qs(num::fixed(off, 0)),
           off > 2.0 ? QStringLiteral("——点下面「骑到墙中线上」一键对正") : QStringLiteral("（已在墙中线上）"));
}

void _PropertyPanel::_row_beam_below(const Item& f) {
  const QString below = qs(prop::text_of(get(f->attrs, "below")));
  _combo_row(QStringLiteral("梁下"),
             {{QStringLiteral("自动（看下方有没有墙）"), QString()},
              {QStringLiteral("有墙（骑墙）"), QStringLiteral("wall")},
              {QStringLiteral("抬空（悬空跨过）"), QStringLiteral("none")}},
             below, [this, f](const QVariant& d) { _set_furn_below(f, d.toString()); });
  _note(_beam_below_note(*f))->setTextFormat(Qt::PlainText);  // wall uids are project text, never markup
  auto* ride = new QPushButton(QStringLiteral("骑到墙中线上"));
  ride->setMinimumHeight(26);
  ride->setToolTip(QStringLiteral("把梁对正到最近的**平行**墙的**中线**上（梁轴与墙中线重合）：\n"
                                  "制图以轴线定位——沿墙的梁必须与墙同轴，不能偏在墙的一侧。\n梁长不变（要对正的只是位置与朝向）。"));
  QObject::connect(ride, &QPushButton::clicked, ride, _safe([this, f] { _ride_on_wall(f); }));
  _full(ride);
}

// ---- setters

void _PropertyPanel::_set_furn_z(const Item& f, std::optional<double> z) {
  _edit([&] { f->z = z ? std::optional<M::Num>(num::round_to(*z, 1)) : std::nullopt; });
}

void _PropertyPanel::_set_furn_below(const Item& f, const QString& v) {
  // Edits a copy, so the other attributes survive; anything that is not an object is replaced by a
  // fresh one. The automatic choice removes the key, leaving the project to judge from the walls
  // below.
  Value at = f->attrs.is_object() ? f->attrs : Value::object();
  if (!v.isEmpty()) at["below"] = v.toStdString();
  else at.erase("below");
  _edit([&] { f->attrs = at; });
}

void _PropertyPanel::_ride_on_wall(const Item& f) {
  auto& c = cv();
  // Runs the cycle by hand, because whether there is a parallel wall is known only after trying,
  // and the state must be pushed before the beam moves. Both failure exits go through _withdraw
  // and skip the redraw and the change notice; an exception is passed on afterwards.
  c._push();
  std::shared_ptr<M::Wall> w;
  try {
    w = project().ride_on_wall(*f);
  } catch (...) {
    _withdraw(true);
    throw;
  }
  if (!w) {
    _withdraw(false);
    _status(QStringLiteral("没找到与该梁**平行**的墙：先按 R 把梁转到大致沿墙，再点一次"), 7000);
    return;
  }
  c._regenerate();
  win._on_changed();
  // The state below the beam is asked again after the move, so the message tells the result and
  // does not assume that riding a wall means "walled".
  _status(QStringLiteral("已骑到墙中线上（梁轴与墙中线重合）；梁下判定：%1")
              .arg(project().beam_below(*f) == "wall" ? QStringLiteral("有墙（骑墙）") : QStringLiteral("抬空（悬空跨过）")),
          7000);
}

void _PropertyPanel::_detach_wall(const Item& f) {
  bool had = false;
  _edit([&] { had = project().detach_furn(*f); });
  _status(had ? QStringLiteral("已解除贴墙跟随") : QStringLiteral("这个构件本来就没有跟随墙"), 3000);
}

// Returns null only when the project has no walls. Callers test for that first and then use the
// result without a check.
std::shared_ptr<M::Wall> _PropertyPanel::_nearest_wall(const M::FurnitureItem& f) {
  const G::Point c{f.cx, f.cy};
  std::shared_ptr<M::Wall> best;
  double bd = std::numeric_limits<double>::infinity();
  for (const auto& w : project().walls()) {
    double d;
    if (w->is_arc()) {
      // An arc is measured at 21 evenly spaced points, so its distance is approximate: a 4000 mm
      // arc is sampled every 200 mm. The tiny minimum keeps the length above zero. Straight walls
      // are measured directly.
      const double L = num::py_max(1e-6, w->length());
      d = std::numeric_limits<double>::infinity();
      for (int i = 0; i <= 20; ++i) d = std::min(d, G::dist(c, w->point(L * i / 20)));
    } else {
      d = G::dist_point_seg(c, w->p1(), w->p2());
    }
    // A NaN would make every later comparison false and leave a broken wall in place as the best.
    // As infinity it loses to any wall with a finite distance, yet can still be returned if there
    // is nothing better.
    if (std::isnan(d)) d = std::numeric_limits<double>::infinity();
    // The first of equals stays.
    if (!best || d < bd) {
      best = w;
      bd = d;
    }
  }
  return best;
}

void _PropertyPanel::_attach_nearest_wall(const Item& f) {
  if (project().walls().empty()) {
    _status(QStringLiteral("先画一面墙，再把构件贴上去"), 3000);
    return;
  }
  const auto w = _nearest_wall(*f);
  // Both values are measured from where the part stands now, before the edit touches it.
  const auto [s, off] = M::Project::_wall_rel_of(*f, *w);
  _edit([&] { project().attach_furn_to_wall(f, w, s, off); });
  const double ww = dims_w(*f);
  const double t = std::isfinite(double(w->thick)) ? double(w->thick) : 0.0;
  // Only adds a hint; the part is attached regardless. For a 3000 mm part and a 240 wall the limit
  // is max(600, 1500 + 240) = 1740.
  const QString far = std::fabs(off) > num::py_max(600.0, ww / 2 + t)
                          ? QStringLiteral("（这根构件离墙较远：要一端支承请点「骑墙挑梁」，要两端支承请点「横跨房间」）")
                          : QString();
  _status(QStringLiteral("已贴到最近的墙登记跟随：墙一动构件就跟着走；手动拖动构件即自动解除") + far, 5000);
}

void _PropertyPanel::_make_cantilever(const Item& f) {
  if (project().walls().empty()) {
    _status(QStringLiteral("先画一面墙，再摆挑梁"), 3000);
    return;
  }
  const auto w = _nearest_wall(*f);
  const double ww = dims_w(*f);
  const double t = std::isfinite(double(w->thick)) ? double(w->thick) : 0.0;
  const G::Point o = G::wall_out_normal(w->p1(), w->p2());
  // Signed distance of the part's centre from the wall line, positive on the outward side. The
  // side is judged against half the thickness, not against the line itself, and a centre exactly
  // at half counts as inward.
  const double c = (double(f->cx) - double(w->x1)) * o.x + (double(f->cy) - double(w->y1)) * o.y;
  const double sigma = c > t / 2 ? 1.0 : -1.0;
  // The half length is shifted by half the thickness so that one end stays in the wall and the
  // rest projects. With t = 240 and ww = 1500, the outward side gives -(120 + 630) = -750 and the
  // inward side -(120 - 630) = 510.
  const double off = -(t / 2 + sigma * (ww / 2 - t / 2));
  _edit([&] {
    project().attach_furn_to_wall(f, w, std::nullopt, off);
    M::Project::auto_beam_h(*f, num::py_max(0.0, ww), true);
    // Must come after auto_beam_h, since dims_h reads the height that call may have changed. A
    // beam taller than the storey rests at 0 instead of going below the floor.
    f->z = num::py_max(0.0, project().floor_h() - dims_h(*f));
  });
  _status(QStringLiteral("已摆成骑墙挑梁：埋入端齐墙内边（埋入 %1 mm）、梁顶齐上层楼面").arg(qs(num::fixed(t, 0))), 5000);
}

void _PropertyPanel::_span_room(const Item& f) {
  auto& p = project();
  using Sup = std::optional<M::Support>;
  // Looks for supports along the beam's present angle. The walls found by span_walls_of fill only
  // the ends still open, so one end may rest on a pillar and the other on a wall. It reads *f
  // directly, so a new angle needs a new call.
  const auto find = [&]() -> std::pair<Sup, Sup> {
    auto [a, b] = p.beam_supports_of(*f);
    if (!a || !b) {
      const auto [w1, w2] = p.span_walls_of(*f);
      if (!a && w1) a = M::Support::of(w1);
      if (!b && w2) b = M::Support::of(w2);
    }
    return {a, b};
  };
  const M::Num r0 = f->rot;
  auto [a, b] = find();
  bool turned = false;
  // Second try when an end is missing: the beam is turned to the wall normal that needs the
  // smallest turn, and the search is repeated. The first of equals stays.
  if (!a || !b) {
    std::shared_ptr<M::Wall> best;
    double best_d = 0.0, best_a = 0.0;
    const double r = std::isfinite(double(r0)) ? double(r0) : 0.0;
    for (const auto& w : p.walls()) {
      const G::Point n = w->normal(num::py_max(1e-6, w->length()) / 2);
      const double al = num::fmod_floor(std::atan2(n.y, n.x) * 180.0 / M_PI, 360.0);
      // Smallest turn between the two angles, from 0 to 180. For al = 350 and r = 10: 520 wraps to
      // 160, less 180 is -20, so the turn is 20 and not 340.
      const double dl = std::fabs(num::fmod_floor(al - r + 180.0, 360.0) - 180.0);
      if (!best || dl < best_d) {
        best = w;
        best_d = dl;
        best_a = al;
      }
    }
    // A turn of 1 degree or less is not tried, as it would repeat practically the same search.
    if (best && best_d > 1.0) {
      turned = true;
      f->rot = best_a;
      std::tie(a, b) = find();
    }
  }
  if (!a || !b) {
    // The trial angle was written straight into the part, so it has to be put back. No edit has
    // begun at this point, and a failed search leaves no undo step.
    f->rot = r0;
    _status(QStringLiteral("没找到两端支承：梁要横跨（延长后能穿过前后的柱或墙）——本层有柱就先搭柱、没柱时自动找两端墙；"
                           "摆多偏都行、方向得对（按 R 转一下再点一次）"),
            9000);
    return;
  }
  // The supports found are kept, but the old angle returns before the edit begins, so undo leads
  // back to the beam as the user had it and not to the trial angle.
  if (turned) f->rot = r0;
  bool ok = false;
  _edit([&] {
    ok = p.attach_furn_span(f, a, b);
    // The height is set only when the span was accepted, and after attaching, so that dims_h sees
    // the final beam.
    if (ok) f->z = num::py_max(0.0, p.floor_h() - dims_h(*f));
  });
  // Only a support of kind 'p' whose item is a pillar is named as one; anything else is reported
  // as a wall.
  const auto kind = [](const M::Support& s) {
    return (s.kind == 'p' && s.item && D::is_pillar(s.item->key)) ? QStringLiteral("柱") : QStringLiteral("墙");
  };
  // Both supports are present here, since the return above covers a missing one, so they can be
  // dereferenced in the message.
  if (ok)
    _status(QStringLiteral("已跨在两端支承上（%1 → %2）：梁长 %3 mm、梁顶齐上层楼面；支承一动（柱挪位 / 墙改）就自动重算")
                .arg(kind(*a), kind(*b), qs(num::fixed(f->w ? double(*f->w) : 0.0, 0))),
            7000);
  else
    _status(QStringLiteral("这两端支承太近，摆不出梁"), 7000);
}

}  // namespace orvu::mainwin
