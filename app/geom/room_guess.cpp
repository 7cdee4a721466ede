/*
 * Turns a room's bounding box and area into a type word; the first threshold met wins, so the area
 * checks must run downwards.
 */
#include "geom/room_guess.h"

#include "geom/polygon.h"

#include <algorithm>

namespace orvu::geom {

std::string guess_room_type(double area, const Ring& poly) {
  const Bbox b = polygon_bbox(poly);
  const double short_side = std::min(b.max_x - b.min_x, b.max_y - b.min_y);
  // Tested before area, so a long 1.5 m strip never becomes a larger room type.
  if (short_side < 1700) return "阳台";
  if (area >= 20) return "客厅";
  if (area >= 13) return "主卧";
  if (area >= 9.5) return "次卧";
  if (area >= 7) return "书房";
  if (area >= 4.8) return "厨房";
  if (area >= 3.0) return "卫生间";
  return "储物间";
}

std::string guess_room_name(double area, const Ring& poly) { return guess_room_type(area, poly); }

}  // namespace orvu::geom
