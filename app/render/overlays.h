#pragma once
// Plan overlays that the plan painter layers over walls and floors: beam,
// stair and slab marks, room labels, text notes and dimensions, and the
// colour helper. Least versions (overlays_least.cpp) until the overlay
// subsystem is built: each draws the plainest honest form of its mark.

#include "base/value.h"
#include "render/painter_consts.h"

#include <QColor>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QPainter;

namespace orvu::models {
class Project;
struct FurnitureItem;
struct Room;
}  // namespace orvu::models

namespace orvu::render {

using Rooms = std::vector<std::shared_ptr<models::Room>>;
using UidSet = std::set<std::string>;
using PlanPoint = std::pair<double, double>;

void _paint_beam_marks(QPainter& painter, models::Project& project, double scale_px_mm);
void _paint_dim(QPainter& painter, const PlanPoint& p1, const PlanPoint& p2, double scale_px_mm,
                double dk = 1.0);
void paint_dims(QPainter& painter, models::Project& project, double scale_px_mm, const UidSet* skip = nullptr,
                double dk = 1.0);
void paint_room_dim(QPainter& painter, const models::Room& room, double scale_px_mm);
void _paint_room_labels(QPainter& painter, const Rooms& rooms, double scale_px_mm);
void _paint_slab_seams(QPainter& painter, models::Project& project, double scale_px_mm);
void _paint_stair_marks(QPainter& painter, models::Project& project, double scale_px_mm,
                        bool furniture = true);
void _paint_texts(QPainter& painter, models::Project& project, double scale_px_mm,
                  const UidSet* skip = nullptr);

}  // namespace orvu::render
