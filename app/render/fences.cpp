/*
 * Cuts gate openings out of walls and returns the pieces between them. gate_split_walls sends each
 * wall through gate_split_wall, which merges the gates' spans and has _slice_wall build a new
 * record for each stretch left over. The project's walls stay unchanged, and a wall without gates
 * comes back as the same pointer.
 */
#include "render/fences.h"

#include "data/gates.h"
#include "models/project.h"
#include "models/records.h"

#include <algorithm>
#include <utility>

namespace M = orvu::models;
namespace D = orvu::data;

namespace orvu::render {

std::shared_ptr<M::Wall> _slice_wall(const M::Wall& wall, double s0, double s1) {
  auto piece = std::make_shared<M::Wall>();
  const auto a = wall.point(s0), b = wall.point(s1);
  piece->x1 = a.x;
  piece->y1 = a.y;
  piece->x2 = b.x;
  piece->y2 = b.y;
  // Pieces keep the wall's uid, so several can carry the same one.
  piece->uid = wall.uid;
  piece->thick = wall.thick;
  piece->height = wall.height;
  piece->h2 = wall.is_ramp() ? wall.h2 : M::Num(0.0);
  piece->mat = wall.mat;
  piece->fence = wall.fence;
  piece->fence_seg = wall.fence_seg.value();
  return piece;
}

WallPtrs gate_split_wall(const std::shared_ptr<M::Wall>& wall, M::Project& project) {
  const auto gates = D::gates_on_wall(project, wall->uid);
  if (gates.empty()) return {wall};
  const double L = wall->length();
  if (L < 1.0) return {wall};
  std::vector<std::pair<double, double>> spans;
  for (const auto& g : gates) {
    const auto sp = D::gate_span_at(*wall, g);
    if (sp.second - sp.first > 1.0) spans.push_back(sp);
  }
  if (spans.empty()) return {wall};
  // Merging compares each span with the last merged one only, which needs them sorted by start.
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<double, double>> merged{spans.front()};
  for (std::size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].first <= merged.back().second + 1.0)
      merged.back().second = std::max(merged.back().second, spans[i].second);
    else
      merged.push_back(spans[i]);
  }
  WallPtrs out;
  double cur = 0.0;
  // With L 5000 and spans 1000..2000 and 1900..3000, the merged gap is 1000..3000, leaving 0..1000
  // and 3000..5000 if both exceed MIN_FENCE_SEG.
  for (const auto& [a, b] : merged) {
    if (a - cur > MIN_FENCE_SEG) out.push_back(_slice_wall(*wall, cur, a));
    cur = std::max(cur, b);
  }
  if (L - cur > MIN_FENCE_SEG) out.push_back(_slice_wall(*wall, cur, L));
  return out;
}

WallPtrs gate_split_walls(const WallPtrs& walls, M::Project& project) {
  const auto& items = project.furnitures();
  const bool any_gate =
      std::any_of(items.begin(), items.end(), [](const auto& it) { return it && D::is_gate(it->key); });
  if (!any_gate) return walls;
  WallPtrs out;
  for (const auto& w : walls) {
    if (!w) continue;
    for (auto& piece : gate_split_wall(w, project)) out.push_back(std::move(piece));
  }
  return out;
}

}  // namespace orvu::render
