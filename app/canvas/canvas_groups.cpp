// Furniture groups (a table and its chairs) that move, turn, copy and
// dissolve together, and the copy a Ctrl-drag drops.

#include "canvas/canvas.h"

#include "autogen/dining_table_least.h"
#include "base/num.h"
#include "data/gates.h"
#include "data/slab_boards.h"
#include "data/timber.h"
#include "models/project.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace orvu::canvas {

namespace M = orvu::models;
namespace D = orvu::data;
namespace A = orvu::autogen;

using Items = std::vector<std::shared_ptr<M::FurnitureItem>>;

Items Canvas::_group_peers(const std::shared_ptr<M::FurnitureItem>& f) {
  if (!f) return {};
  if (f->group.empty()) return {f};
  Items out;
  for (const auto& g : project.furnitures())
    if (g && g->group == f->group) out.push_back(g);
  if (out.empty()) out.push_back(f);
  return out;
}

std::shared_ptr<M::FurnitureItem> Canvas::_group_pivot(const Items& members) {
  for (const auto& m : members) {
    try {
      if (m && A::is_dining_table(m->key)) return m;
    } catch (const std::exception&) {
      // a member that cannot be asked is not the pivot
    }
  }
  return members.empty() ? nullptr : members.front();
}

std::vector<GroupBase> Canvas::_group_base(const std::shared_ptr<M::FurnitureItem>& f) {
  std::vector<GroupBase> out;
  for (const auto& g : _group_peers(f)) out.push_back({g->uid, g->cx.value(), g->cy.value()});
  return out;
}

bool Canvas::_rotate_group(const Items& members, double deg) {
  const auto P = _group_pivot(members);
  if (!P) return false;
  const double D_ = num::fmod_floor(deg, 360.0);
  if (!std::isfinite(D_) || D_ == 0.0) return false;
  const bool quarter = std::fabs(std::fmod(D_, 90.0)) < 1e-06;
  const double r = D_ * M_PI / 180.0, C = std::cos(r), S = std::sin(r);
  struct Pose {
    std::shared_ptr<M::FurnitureItem> item;
    double x, y;
    M::Num rot;
  };
  std::vector<Pose> poses;
  for (const auto& X : members) {
    if (!X) continue;
    const double dx = X->cx - P->cx, dy = X->cy - P->cy;
    double nx = P->cx + dx * C - dy * S, ny = P->cy + dx * S + dy * C;
    double nr = num::fmod_floor(X->rot.value() + D_, 360.0);
    // A member at no finite place or turn cannot be turned; the set stays.
    if (!std::isfinite(nx) || !std::isfinite(ny) || !std::isfinite(nr) || std::fabs(nx) > 1e15 ||
        std::fabs(ny) > 1e15)
      return false;
    M::Num rot = nr;
    if (quarter) {
      nx = num::round_to(nx, 1);
      ny = num::round_to(ny, 1);
      rot = static_cast<long long>(num::fmod_floor(double(num::round_int(nr)), 360.0));
    }
    if (_furn_wall_hit(X->key, nx, ny, rot.value(), X.get())) {
      _status(QStringLiteral("这套桌椅转过去会压到墙，已保持原样"));
      return false;
    }
    poses.push_back({X, nx, ny, rot});
  }
  _push();
  for (const auto& ps : poses) {
    ps.item->cx = ps.x;
    ps.item->cy = ps.y;
    ps.item->rot = ps.rot;
  }
  _regenerate();
  Q_EMIT changed();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", D_);
  _status(QStringLiteral("整套餐桌椅已一起旋转 %1°（R 可继续转）").arg(QString::fromLatin1(buf)));
  return true;
}

void Canvas::_prune_groups() {
  std::unordered_map<std::string, int> count;
  for (const auto& f : project.furnitures())
    if (f && !f->group.empty()) ++count[f->group];
  for (const auto& f : project.furnitures())
    if (f && !f->group.empty() && count[f->group] <= 1) f->group.clear();
}

// ---- copy by Ctrl-drag

bool Canvas::_furn_can_copy(const std::shared_ptr<M::FurnitureItem>& f) {
  if (!f) return false;
  try {
    return !D::is_gate(f->key) && !D::is_slab_board(f->key) && !D::is_woodfloor(f->key);
  } catch (const std::exception&) {
    return false;
  }
}

Canvas::CopyResult Canvas::_copy_furn_group(const std::shared_ptr<M::FurnitureItem>& f) {
  if (!_furn_can_copy(f)) return {};
  CopyResult res;
  for (const auto& g : _group_peers(f)) {
    auto c = std::make_shared<M::FurnitureItem>(*g);
    const std::string old = c->uid;
    c->uid = project.new_uid("f");
    if (!old.empty()) res.uid_map.emplace_back(old, c->uid);
    res.copies.push_back(std::move(c));
  }
  const auto mapped = [&](const std::string& uid) -> std::string {
    for (const auto& [from, to] : res.uid_map)
      if (from == uid) return to;
    return {};
  };
  std::vector<std::pair<std::string, std::string>> remap;
  for (const auto& c : res.copies) {
    if (!c->group.empty()) {
      auto it = std::find_if(remap.begin(), remap.end(), [&](const auto& e) { return e.first == c->group; });
      if (it == remap.end()) {
        std::string to = mapped(c->group);
        if (to.empty()) to = c->group + "#" + res.copies.front()->uid;
        remap.emplace_back(c->group, to);
        it = std::prev(remap.end());
      }
      c->group = it->second;
    }
    Value at = c->attrs.is_object() ? c->attrs : Value::object();
    at.erase("auto");
    c->attrs = std::move(at);
  }
  for (const auto& c : res.copies) project.furnitures().push_back(c);
  return res;
}

bool Canvas::_start_copy_drag(DragState& dr) {
  const auto f = dr.uid.empty() ? nullptr : _find_furn(dr.uid);
  const CopyResult res = _copy_furn_group(f);
  if (res.copies.empty()) {
    dr.copy = false;
    return false;
  }
  std::string to = res.copies.front()->uid;
  for (const auto& [from, uid] : res.uid_map)
    if (from == f->uid) to = uid;
  dr.uid = to;
  dr.base_group.clear();
  for (const auto& c : res.copies) dr.base_group.push_back({c->uid, c->cx.value(), c->cy.value()});
  selection = SelectionRef{.kind = "furniture", .uid = dr.uid};
  Q_EMIT selection_changed(selection);
  _status(QStringLiteral("已复制「%1」—— 拖到位置松手即可（原件留在原处；Ctrl+Z 退回）").arg(_furn_name(f->key)));
  return true;
}

}  // namespace orvu::canvas
