/*
 * Finds a room's centre from its wall-network face, not the clear interior.
 */
#include "models/room.h"

#include "geom/polygon.h"

namespace orvu::models {

orvu::geom::Point Room::center() const {
  if (polygon.empty()) return {0.0, 0.0};
  return orvu::geom::polygon_centroid(polygon);
}

}  // namespace orvu::models
