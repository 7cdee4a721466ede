// One storey seen through the project's member names.

#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"
#include "view3d/scene_state.h"

#include <algorithm>

namespace orvu::view3d {

namespace M = orvu::models;
namespace G = orvu::geom;

// index keeps idx as given while _f is clamped to an existing storey, so the two differ when idx
// is out of range. floor_at has to run before the count is read, or an empty project would leave
// at() nothing to return.
_FloorView::_FloorView(M::Project& project, int idx) : _p(&project), index(idx) {
  project.floor_at(idx);  // makes the first storey of an empty project
  const int n = project.floor_count();
  _f = project.floors().at(static_cast<std::size_t>(std::max(0, std::min(idx, n - 1))));
}

const std::vector<std::shared_ptr<M::Wall>>& _FloorView::walls() const { return _f->walls; }
const std::vector<std::shared_ptr<M::FurnitureItem>>& _FloorView::furnitures() const { return _f->furnitures; }
const std::vector<std::shared_ptr<M::FreePart>>& _FloorView::free_parts() const { return _f->free_parts; }
const Value& _FloorView::room_data() const { return _f->room_data; }
const Value& _FloorView::bg() const { return _f->bg; }
bool _FloorView::_rooms_dirty() const { return _f->_rooms_dirty; }

Rooms _FloorView::rooms(bool force) const { return _p->rooms_for(Value(index), force); }

// The top storey has nothing to climb to and answers 0, which _stair_height takes as a sign to
// keep the default height.
double _FloorView::stair_h() const {
  if (index + 1 >= _p->floor_count()) return 0.0;
  return _p->floor_h(index);
}

// The first room of the next storey whose interior holds the point decides. No storey above, no
// room there or a negative base all give 0.
double _FloorView::base_z_above(double x, double y) const {
  const int j = index + 1;
  if (j >= _p->floor_count()) return 0.0;
  for (const auto& r : _p->rooms_for(Value(j))) {
    if (!r || !G::point_in_poly({x, y}, r->interior)) continue;
    return std::max(0.0, r->base_h);
  }
  return 0.0;
}

double _FloorView::floor_h() const { return _p->floor_h(index); }
double _FloorView::floor_z() const { return _p->floor_z(index); }

}  // namespace orvu::view3d
