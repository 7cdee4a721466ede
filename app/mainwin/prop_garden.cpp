// Garden rows of the item form: where a plant is planted, and the sizes,
// height and border of a floor hole.

#include "data/furniture.h"
#include "data/holes.h"
#include "data/tables_structure.h"
#include "mainwin/main_window.h"
#include "mainwin/prop_util.h"
#include "mainwin/property_panel.h"
#include "models/project.h"
#include "models/records.h"

#include <QLabel>
#include <QSpinBox>

#include <cmath>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace M = orvu::models;
using prop::qs;

// Looks for the plant's hole in two steps, first by the uid stored in its attributes, then by the
// plant's centre. Only when both fail does the row say that it is not in a hole.
void _PropertyPanel::_row_planted(const Item& f) {
  auto& p = project();
  const auto holes = D::plant_holes(p);
  const std::string rec = prop::text_of(get(f->attrs, "hole"));
  Item hole;
  if (!rec.empty())
    for (const auto& h : holes)
      if (h->uid == rec) {
        hole = h;
        break;
      }
  // Also reached when a uid is stored but no present hole carries it, so a stale record falls back
  // to position.
  if (!hole) {
    try {
      hole = D::hole_at(p, f->cx, f->cy).first;
    } catch (const std::exception&) {
      hole.reset();
    }
  }
  if (!hole) {
    _row(QStringLiteral("栽种"), new QLabel(QStringLiteral("未入孔（只能栽在地孔里）")));
    _note(QStringLiteral("庭院绿植只能栽种在「地孔」里：先在左栏「建筑模型 → 地孔」摆好地孔，再点地孔栽种。"));
    return;
  }
  // Both stay 0 if the hole's sizes cannot be read; the note then says 0×0mm and the row is still
  // built.
  double w = 0.0, d = 0.0;
  try {
    const D::Dims dm = D::dims_of(hole->to_dict());
    w = dm[0];
    d = dm[1];
  } catch (const std::exception&) {
  }
  // Cuts the fraction off instead of rounding, so 899.7 shows as 899. Values are held within
  // ±1e15, and an infinite or NaN size shows as 0.
  const auto whole = [](double v) {
    return std::isfinite(v) ? qs(num::fixed(std::trunc(num::py_min(num::py_max(v, -1e15), 1e15)), 0)) : QStringLiteral("0");
  };
  const QString name = qs(D::hole_label(hole));
  _row(QStringLiteral("栽种"), new QLabel(name));
  _note(QStringLiteral("已栽种在「") + name + QStringLiteral("」（") + whole(w) + QStringLiteral("×") + whole(d) +
        QStringLiteral("mm）里，底面坐在孔底的土上；拖不出这个地孔。"));
}

// Circle and rect get a second row for `d`, so a circle can be drawn out into an ellipse.
// Triangle, hexagon and square show the width alone.
void _PropertyPanel::_form_hole_dims(const Item& f, const std::array<double, 3>& cur) {
  const std::string shape = D::hole_shape_of(f->key);
  const bool one_axis = shape == "triangle" || shape == "hexagon" || shape == "square";
  const QString wl = (shape == "circle" || shape == "triangle" || shape == "hexagon") ? QStringLiteral("直径")
                     : shape == "square"                                             ? QStringLiteral("边长")
                                                                                     : QStringLiteral("宽度");
  _row(wl, _hole_spin(f, "w", cur[0], 200, 6000));
  if (shape == "circle" || shape == "rect")
    _row(shape == "circle" ? QStringLiteral("短轴") : QStringLiteral("深度"), _hole_spin(f, "d", cur[1], 200, 6000));
  // A one-axis shape is sized by its width alone: its depth follows without an undo step.
  if (one_axis && cur[1] != cur[0]) {
    // A width edit stores only `w`; the rebuilt form then comes through here and levels `d`. With
    // w 800 and d 600, both end as 800. The fields are written directly because going through
    // _edit would start another rebuild from inside this one.
    f->d = cur[0];
    f->w = cur[0];
  }
  auto* h = _hole_spin(f, "h", cur[2], 20, 3000);
  h->setToolTip(QStringLiteral("从「地基」底面向上算的高度：地基厚 10cm、这里 15cm ⇒ 高出地面 5cm；小于地基厚度则成纯凹坑。"));
  _row(QStringLiteral("高度"), h);
  const double border = prop::safe_num([&] { return D::hole_border(f); }, D::HOLE_BORDER_DEF);
  auto* b = prop::spin(int(D::HOLE_BORDER_MIN), int(D::HOLE_BORDER_MAX), 10, QStringLiteral(" mm"),
                       prop::spin_int(border, int(D::HOLE_BORDER_MIN), int(D::HOLE_BORDER_MAX), int(D::HOLE_BORDER_DEF), true));
  b->setToolTip(QStringLiteral("花台壁的厚度：外圈石/混凝土边框，内圈才是栽花的土。"));
  // Applies at every change of value, unlike the size boxes, which wait until typing ends.
  QObject::connect(b, &QSpinBox::valueChanged, b, _safe1<int>([this, f](int v) { _set_hole_border(f, v); }));
  _row(QStringLiteral("边框厚度"), b);
  _note(QStringLiteral("穿透它所在的「地基」（坑深 = 地基厚度），栽花 / 栽树用；不在任何地基上时按 10cm 深打。"));
}

// editingFinished also fires when a box loses focus, which can happen while the panel is being
// rebuilt. The ancestor test drops the signal of a box that no longer belongs to the current body.
QSpinBox* _PropertyPanel::_hole_spin(const Item& f, const char* field, double val, int lo, int hi) {
  auto* sb = prop::spin(lo, hi, 50, QStringLiteral(" mm"), prop::spin_int(val, lo, hi, lo));
  const std::string fld = field;
  QObject::connect(sb, &QSpinBox::editingFinished, sb, _safe([this, f, fld, sb] {
                     if (body && body->isAncestorOf(sb)) _set_furn_num(f, fld, sb->value());
                   }));
  return sb;
}

// Works on a copy of the attributes, so the other keys are kept and the item is untouched until
// _edit runs. A missing border counts as the default, so choosing the default then writes nothing.
// Differences under 0.5 are ignored too: a stored 80.3 shown as 80 is not overwritten by 80.
void _PropertyPanel::_set_hole_border(const Item& f, double v) {
  Value at = f->attrs.is_object() ? f->attrs : Value::object();
  const double cur = at.contains("border") ? prop::num_or(at["border"], D::HOLE_BORDER_DEF) : D::HOLE_BORDER_DEF;
  if (std::fabs(cur - v) < 0.5) return;
  at["border"] = num::round_to(v, 1);
  _edit([&] { f->attrs = at; });
}

}  // namespace orvu::mainwin
