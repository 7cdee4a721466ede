// Split air conditioners: an outdoor unit remembers its indoor unit (attrs
// "ac_pair"), pairs are drawn as dashed pipe runs with their length, and a
// run beyond AC_PAIR_MAX_MM is flagged in red and in the status line.

#include "canvas/canvas.h"
#include "canvas/canvas_paint_util.h"

#include "base/num.h"
#include "data/furniture.h"
#include "models/project.h"
#include "render/overlay_px.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace D = orvu::data;
namespace R = orvu::render;

namespace {

constexpr std::string_view AC_OUTDOOR = "ac_outdoor";

bool is_indoor(const std::string& plan) {
  return std::find(Canvas::_AC_INDOOR_PLANS.begin(), Canvas::_AC_INDOOR_PLANS.end(), plan) !=
         Canvas::_AC_INDOOR_PLANS.end();
}

// A value that is not a string reads as an empty uid, which _ac_partner takes as unpaired.
std::string pair_of(const M::FurnitureItem& f) {
  const Value& v = get(f.attrs, "ac_pair");
  return v.is_string() ? v.get<std::string>() : std::string();
}

// Straight line between the two centres in plan, so wall detours and mounting heights add nothing
// to the run.
double run_mm(const M::FurnitureItem& a, const M::FurnitureItem& b) { return std::hypot(a.cx - b.cx, a.cy - b.cy); }

QString metres(double mm) { return QString::fromStdString(num::fixed(mm / 1000.0, 1)); }

// The catalogue name of an item's key, or `fallback`.
QString name_or(const M::FurnitureItem& f, const QString& fallback) {
  const Value& v = get(*D::furniture(f.key), "name");
  return v.is_string() && !v.get<std::string>().empty() ? QString::fromStdString(v.get<std::string>()) : fallback;
}

// A new attrs map with "ac_pair" set (or removed for an empty uid).
void set_pair(M::FurnitureItem& f, const std::string& uid) {
  Value at = f.attrs.is_object() ? f.attrs : Value::object();
  if (uid.empty())
    at.erase("ac_pair");
  else
    at["ac_pair"] = uid;
  f.attrs = std::move(at);
}

// The nearest of `cands` to f, the earlier one on a tie.
std::shared_ptr<M::FurnitureItem> nearest(const M::FurnitureItem& f,
                                          const std::vector<std::shared_ptr<M::FurnitureItem>>& cands) {
  std::shared_ptr<M::FurnitureItem> best;
  double bd = 0.0;
  for (const auto& c : cands) {
    const double d = run_mm(f, *c);
    if (!best || d < bd) {
      best = c;
      bd = d;
    }
  }
  return best;
}

}  // namespace

// Resolves the stored uid afresh on each call: one that finds no item, f itself or something other
// than an indoor unit yields null. The attr is left as it is, so an outdoor unit with such a link
// counts as free when an indoor unit is placed.
std::shared_ptr<M::FurnitureItem> Canvas::_ac_partner(const M::FurnitureItem& f) {
  const std::string uid = pair_of(f);
  if (uid.empty()) return nullptr;
  const auto g = _find_furn(uid);
  if (!g || g.get() == &f || !is_indoor(_furn_plan(g->key))) return nullptr;
  return g;
}

// Pairs the unit just placed and returns the status text, empty when there is nothing to report.
// Both branches write the link to the outdoor unit. A placed outdoor unit is linked at any
// distance, with a warning when too far; a placed indoor unit only claims a free outdoor unit
// within the limit.
QString Canvas::_ac_link_on_place(const std::shared_ptr<M::FurnitureItem>& fi) {
  if (!fi) return {};
  const std::string plan = _furn_plan(fi->key);
  std::vector<std::shared_ptr<M::FurnitureItem>> cands;
  if (plan == AC_OUTDOOR) {
    // Indoor units already named by another outdoor unit stay candidates, so several outdoor units
    // may share one.
    for (const auto& g : project.furnitures())
      if (g && g->uid != fi->uid && is_indoor(_furn_plan(g->key))) cands.push_back(g);
    if (cands.empty()) return QStringLiteral("图中暂无室内机可关联（摆入壁挂/柜机/吸顶等室内机后自动配对）");
    const auto in = nearest(*fi, cands);
    set_pair(*fi, in->uid);
    const double D_ = run_mm(*fi, *in);
    const QString N = name_or(*in, QStringLiteral("室内机"));
    if (D_ > AC_PAIR_MAX_MM)
      return QStringLiteral("已关联「%1」，但连管距离 %2m 超过 10m 上限 —— 请把外机挪近室内机（连线已标红）")
          .arg(N, metres(D_));
    return QStringLiteral("已自动关联室内机「%1」（连管距离 %2m ≤ 10m）").arg(N, metres(D_));
  }
  if (is_indoor(plan)) {
    // Outdoor units with a working link are filtered out, so placing an indoor unit never takes
    // over an existing pair.
    for (const auto& g : project.furnitures())
      if (g && g->uid != fi->uid && _furn_plan(g->key) == AC_OUTDOOR && !_ac_partner(*g)) cands.push_back(g);
    if (cands.empty()) return {};
    const auto out = nearest(*fi, cands);
    const double D_ = run_mm(*fi, *out);
    // The nearest free unit is already too far, so no other candidate can be in reach.
    if (D_ > AC_PAIR_MAX_MM) return {};
    set_pair(*out, fi->uid);
    return QStringLiteral("已自动关联室外机「%1」（连管距离 %2m ≤ 10m）")
        .arg(name_or(*out, QStringLiteral("室外机")), metres(D_));
  }
  return {};
}

QString Canvas::_ac_pair_note(const std::shared_ptr<M::FurnitureItem>& f) {
  if (!f) return {};
  const std::string plan = _furn_plan(f->key);
  std::shared_ptr<M::FurnitureItem> o;
  QString word;
  if (plan == AC_OUTDOOR) {
    o = _ac_partner(*f);
    word = QStringLiteral("室内机");
  } else if (is_indoor(plan)) {
    // An indoor unit's own attrs are not consulted: its outdoor unit is found by searching for one
    // that names it, and the first in list order is used.
    for (const auto& g : project.furnitures())
      if (g && _furn_plan(g->key) == AC_OUTDOOR && pair_of(*g) == f->uid) {
        o = g;
        break;
      }
    word = QStringLiteral("室外机");
  } else {
    return {};
  }
  if (!o) return {};
  const double D_ = run_mm(*o, *f);
  // Written as a negation so that a NaN distance gives no note.
  if (!(D_ > AC_PAIR_MAX_MM)) return {};
  return QStringLiteral("注意：与%1「%2」连管距离 %3m 超过 10m 上限（连线已标红）")
      .arg(word, name_or(*o, QString()), metres(D_));
}

// Compares the raw stored uid rather than going through _ac_partner, so links are cleared whether
// or not the dropped items can still be found.
void Canvas::_ac_unlink(const std::set<std::string>& drop_uids) {
  for (const auto& f : project.furnitures()) {
    if (!f) continue;
    const Value& v = get(f->attrs, "ac_pair");
    if (v.is_string() && drop_uids.count(v.get<std::string>())) set_pair(*f, {});
  }
}

void Canvas::_paint_ac_pairs(QPainter& p) {
  for (const auto& F : project.furnitures()) {
    if (!F || _furn_plan(F->key) != AC_OUTDOOR) continue;
    const auto G_ = _ac_partner(*F);
    if (!G_ || !R::ovl::finite(F->cx.value(), F->cy.value(), G_->cx.value(), G_->cy.value())) continue;
    const double D_ = run_mm(*F, *G_);
    const bool too_long = D_ > AC_PAIR_MAX_MM;
    const QColor col = too_long ? QColor(214, 60, 52, 215) : QColor(38, 168, 96, 185);
    const PainterSave keep(p);
    // Coordinates are plan millimetres, so pixel sizes are divided by k: at k = 0.1 the pen is 14
    // wide, and it never goes below 1.
    p.setPen(QPen(col, std::max(1.0, 1.4 / k), Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    const QPointF a(F->cx, F->cy), b(G_->cx, G_->cy);
    p.drawLine(a, b);
    p.drawEllipse(a, 3.0 / k, 3.0 / k);
    p.drawEllipse(b, 3.0 / k, 3.0 / k);
    QFont f = p.font();
    // Clamped before the cast to int, since a tiny k makes 11 / k huge; k = 0.05 gives 220, and k
    // = 2 is lifted to 9.
    f.setPixelSize(int(std::max<std::int64_t>(9, std::min<std::int64_t>(100000, num::round_int(11.0 / k)))));
    p.setFont(f);
    const QString label = metres(D_) + QStringLiteral("m") + (too_long ? QStringLiteral(" 超限") : QString());
    p.drawText(QPointF((a.x() + b.x()) / 2 + 6.0 / k, (a.y() + b.y()) / 2 - 6.0 / k), label);
  }
}

}  // namespace orvu::canvas
