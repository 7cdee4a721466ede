// Least automatic wall dimensions: none are drawn, matching dim_out_parts,
// which reserves no room for them on plan images.

#include "render/wall_meta.h"

namespace orvu::render {

void _paint_wall_meta(QPainter&, models::Project&, const std::vector<std::shared_ptr<models::Room>>&, double,
                      double, bool) {}

}  // namespace orvu::render
