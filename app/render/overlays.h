#pragma once
// Plan overlays and symbol tables that the plan painter layers over walls and
// floors: colours, lamp symbols, beam, stair and slab marks, room labels, text
// notes and dimensions. Least versions (overlays_least.cpp) until the overlay
// subsystem is built: each draws the plainest honest form of its mark.

#include "base/value.h"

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

// A colour text ("#RRGGBB") or an (r, g, b[, a]) list as a QColor.
QColor _c(const Value& colour);

// A top-view symbol painter: draws an item of size w x d (mm) centred on the
// painter's origin, turned already; `opt` is its table entry's option record.
using PlanSymbolFn = void (*)(QPainter& painter, double w, double d, const Value& opt);
struct PlanSymbol {
  PlanSymbolFn fn = nullptr;
  Value opt = Value::object();
};

void _plan_lamp_round(QPainter& painter, double w, double d, const Value& opt);
void _plan_lamp_floor(QPainter& painter, double w, double d, const Value& opt);
void _plan_chandelier(QPainter& painter, double w, double d, const Value& opt);
void _plan_lantern(QPainter& painter, double w, double d, const Value& opt);

// Model key -> (symbol painter, options), built once.
const std::map<std::string, PlanSymbol>& _MODEL_PLAN();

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
