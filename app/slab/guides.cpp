/*
 * Finds where a partition's axis can stand so that standard boards fit uncut beside it. clear_box
 * reduces the interior outline to its bounding box. partition_guides measures the standard lengths
 * inward from both sides of that box, or of side_ref, gathers lengths that share a position and
 * then thins out close neighbours.
 */
#include "slab/guides.h"

#include "base/num.h"
#include "data/rooms_kinds.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace orvu::slab {

namespace M = orvu::models;
namespace D = orvu::data;

std::optional<ClearBox> clear_box(const M::Room& room) {
  const auto& pts = room.interior;
  if (pts.size() < 3) return std::nullopt;
  ClearBox b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const auto& p : pts) {
    // A point that is not finite makes no box: the guides would carry it everywhere.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    b.x0 = std::min(b.x0, p.x);
    b.x1 = std::max(b.x1, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.y1 = std::max(b.y1, p.y);
  }
  b.W = b.x1 - b.x0;
  b.D = b.y1 - b.y0;
  if (b.W < 100.0 || b.D < 100.0) return std::nullopt;
  return b;
}

std::vector<Guide> partition_guides(const M::Room& room, bool horizontal,
                                    const std::optional<std::pair<double, double>>& side_ref,
                                    const std::optional<std::pair<double, double>>& side_gap) {
  std::vector<Guide> out;
  const auto b = clear_box(room);
  if (!b || !D::is_indoor_room(room)) return out;
  double S = horizontal ? b->D : b->W;
  double lo = horizontal ? b->y0 : b->x0;
  double hi = horizontal ? b->y1 : b->x1;
  if (side_ref) {
    lo = side_ref->first;
    hi = side_ref->second;
    S = hi - lo;
  }
  const double g_lo = side_gap ? side_gap->first : GAP_AXIS;
  const double g_hi = side_gap ? side_gap->second : GAP_AXIS;
  std::map<double, std::set<int>> at;
  // Nine standard lengths; the count is fixed, whatever the span.
  for (double L = BOARD_L_MIN; L <= BOARD_L_MAX + 1e-6; L += BOARD_L_STEP) {
    // The length must leave at least 600 mm of S beyond it: with S = 3600, lengths above 3000 are
    // skipped.
    if (!(600.0 <= L && L <= S - 600.0)) continue;
    // Side joint, board, then the joint at the axis, from either side. With lo = 0, hi = 6000,
    // default joints and L = 2700 this gives 2720 and 3280.
    for (const double pos : {lo + g_lo + L + GAP_AXIS, hi - g_hi - L - GAP_AXIS}) {
      if (!std::isfinite(pos)) continue;
      // Rounding to 0.1 mm lets lengths that meet at one position share a key; the set keeps them
      // ascending for the label.
      at[num::round_to(pos, 1)].insert(static_cast<int>(L));
    }
  }
  std::optional<double> last;
  for (const auto& [pos, lens] : at) {
    // The distance counts from the last guide kept, not the last one seen: of 2720, 2880 and 3000,
    // the second is dropped with its lengths and the third stays.
    if (last && pos - *last < 200.0) continue;
    std::string text;
    for (const int L : lens) text += (text.empty() ? "" : "/") + std::to_string(L);
    out.emplace_back(pos, "板 " + text);
    last = pos;
  }
  return out;
}

}  // namespace orvu::slab
