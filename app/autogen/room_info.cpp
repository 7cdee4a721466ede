#include "autogen/room_info.h"

#include "autogen/placement_services.h"
#include "base/num.h"
#include "geom/inset.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace orvu::autogen {

namespace G = orvu::geom;

std::optional<Value> room_layout_info(models::Project& project, const models::Room& room) {
  const G::Ring& outline = room.interior;
  if (outline.size() < 3) return std::nullopt;
  G::Ring ring;
  try {
    ring = G::normalize_polygon_ccw(outline);
  } catch (...) {
    return std::nullopt;
  }
  const std::vector<Edge> edges = _edges(ring);
  if (edges.empty()) return std::nullopt;

  std::vector<std::set<std::string>> marks(edges.size());
  const auto mark = [&](const std::vector<Rect>& zones, const char* m) {
    for (const Rect& z : zones) {
      int best = -1;
      double best_d = 1e18;
      for (std::size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        const double t = std::max(0.0, std::min(e.len, (z.cx - e.a.x) * e.u.x + (z.cy - e.a.y) * e.u.y));
        const double d = std::hypot(z.cx - (e.a.x + e.u.x * t), z.cy - (e.a.y + e.u.y * t));
        if (d < best_d) {
          best = int(i);
          best_d = d;
        }
      }
      if (best >= 0 && best_d < 1400.0) marks[std::size_t(best)].insert(m);
    }
  };
  mark(door_zones(project, room), "门");
  mark(win_zones(project, room), "窗");

  Value out = Value::array();
  for (std::size_t i = 0; i < edges.size(); ++i) {
    std::string open;
    for (const std::string& m : marks[i]) open += (open.empty() ? "" : "/") + m;  // byte order: 窗 before 门
    out.push_back(Value{{"id", std::int64_t(i)},
                        {"len", num::round_to(edges[i].len / 1000.0, 2)},
                        {"side", _edge_side_name(edges[i].n)},
                        {"open", open}});
  }
  return out;
}

}  // namespace orvu::autogen
