// Furniture and building-part placement services the core relies on, in
// their least form: arming a placement; nothing is moved or copied yet.

#include "canvas/canvas.h"

namespace orvu::canvas {

int Canvas::fix_furn_out_of_walls(const std::shared_ptr<models::FurnitureItem>& furn, bool quiet) {
  (void)furn;
  (void)quiet;
  return 0;
}

void Canvas::place_furniture_mode(const std::string& key, const std::string& model) {
  pending_furn = key;
  pending_model = model;
  pending_part.reset();
  pending_fence.reset();
  set_mode(SELECT, true);
}

void Canvas::place_part_mode(const std::string& key) {
  pending_part = key;
  pending_furn.reset();
  pending_model.clear();
  pending_fence.reset();
  set_mode(SELECT, true);
}

void Canvas::place_fence_mode(const std::string& key) {
  pending_fence = key;
  pending_furn.reset();
  pending_model.clear();
  pending_part.reset();
  set_mode(SELECT, true);
}

bool Canvas::_start_copy_drag(DragState& dr) {
  dr.copy = false;  // nothing duplicated: the drag moves the pressed item
  return false;
}

}  // namespace orvu::canvas
