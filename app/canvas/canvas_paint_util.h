#pragma once
// What the painting files share: scopes that give a painter back as it was
// found, also when a layer throws (a saved state restored, a lowered opacity
// set back to 1.0), the plan opacity rule, and small lookups.

#include "base/value.h"
#include "canvas/canvas.h"

#include <QColor>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvu::canvas {

class PainterSave {
 public:
  explicit PainterSave(QPainter& p) : p_(p) { p_.save(); }
  ~PainterSave() { p_.restore(); }
  PainterSave(const PainterSave&) = delete;
  PainterSave& operator=(const PainterSave&) = delete;

 private:
  QPainter& p_;
};

// The opacity at which the plan layer, dragged items and the dimension being
// drawn are painted: none (leave the painter alone) from PLAN_OPACITY_FULL up;
// below it the value kept within PLAN_OPACITY_MIN .. 1. A plan opacity that
// is not a number leaves the plan opaque.
inline std::optional<double> plan_fade(double plan_opacity) {
  if (!(plan_opacity < PLAN_OPACITY_FULL)) return std::nullopt;
  return std::max(PLAN_OPACITY_MIN, std::min(1.0, plan_opacity));
}

// Paints at `opacity` for the scope and sets 1.0 back at its end; with none
// the painter's opacity is not touched.
class Faded {
 public:
  Faded(QPainter& p, std::optional<double> opacity) : p_(p), on_(opacity.has_value()) {
    if (on_) p_.setOpacity(*opacity);
  }
  ~Faded() {
    if (on_) p_.setOpacity(1.0);
  }
  Faded(const Faded&) = delete;
  Faded& operator=(const Faded&) = delete;

 private:
  QPainter& p_;
  bool on_ = false;
};

// The text of the style record's `bg` colour ("#EDEDEA"); empty when it has none.
inline QString style_bg_text(const Value& st) {
  const Value& bg = get(st, "bg");
  return bg.is_string() ? QString::fromStdString(bg.get<std::string>()) : QString();
}

// The uids a "move_furn" drag carries: those of its group entries in order,
// then the grabbed item's when it is not among them.
inline std::vector<std::string> drag_moved_uids(const DragState& dr) {
  std::vector<std::string> out;
  for (const auto& g : dr.base_group) out.push_back(g.uid);
  if (!dr.uid.empty() && std::find(out.begin(), out.end(), dr.uid) == out.end()) out.push_back(dr.uid);
  return out;
}

// The first record of `list` with that uid, or null (a list of the current storey).
template <class T>
std::shared_ptr<T> find_by_uid(const std::vector<std::shared_ptr<T>>& list, const std::string& uid) {
  for (const auto& r : list)
    if (r && r->uid == uid) return r;
  return nullptr;
}

// An item's footprint (width, depth) in mm; none when its size is not usable.
std::optional<std::pair<double, double>> item_size(const models::FurnitureItem& f);

// A size of `px` screen pixels in plan millimetres at zoom k.
inline double px_mm(double px, double k) { return px / k; }

}  // namespace orvu::canvas
