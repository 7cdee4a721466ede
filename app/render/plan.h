#pragma once
// Painting the current storey of a project in plan millimetres, in a fixed
// layer order (floors, selection, solid rooms, walls, fences, openings,
// furniture, marks, roof, labels, notes, dimensions), and the room that its
// outside dimensions need on each page edge. The canvas, the plan image
// export, printing and the roof thumbnails all paint through paint_plan.

#include "render/symbol_tables.h"  // _PLAN_LAMP_TAGS, read by is_lamp_item

#include <QColor>

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QPainter;

namespace orvu::geom {
struct Point;
}

namespace orvu::models {
class Project;
struct FurnitureItem;
struct Room;
}  // namespace orvu::models

namespace orvu::render {

// The optional arguments of paint_plan, with their defaults.
struct PlanPaintOptions {
  std::optional<QColor> page_bg;  // the page the caller filled (white when absent): room names read on it
  std::optional<int> sel_room;    // index of the highlighted room
  std::optional<std::pair<double, double>> dim_from, dim_to;  // a dimension being drawn
  bool detail = true;                                         // automatic wall dimensions and annotations
  std::set<std::string> skip;                                 // uids left out
  bool furniture = true;
  double dim_k = 1.0;  // size factor of dimension graphics
  bool floors = true;  // room floor finishes
  bool mono = false;   // walls in black
  bool lamps = true;   // lamp symbols
};

// Paints the project's current storey on a painter already transformed to
// plan millimetres at `scale_px_mm` device pixels per millimetre.
void paint_plan(QPainter& painter, models::Project& project, double scale_px_mm,
                const PlanPaintOptions& opt = {});

// True for placed items (or bare catalogue keys) shown as lamps: lamp keys,
// keys of the lamp symbols of the model plan table, and items whose catalogue
// record names such a symbol as its plan tag.
bool is_lamp_item(const models::FurnitureItem& item);
bool is_lamp_item(std::string_view key);

// The first room (in order) whose interior holds `p` (even-odd), or null.
std::shared_ptr<models::Room> _room_at_side(const std::vector<std::shared_ptr<models::Room>>& rooms,
                                            const geom::Point& p);

// Room needed beyond the plan on each edge: (plan part in mm, pixel part in px).
struct MarginPart {
  double mm = 0.0;
  double px = 0.0;
};

// The four edges in the order "l", "r", "b", "t": low x, high x, low y (top of
// the page), high y (bottom of the page).
struct MarginParts {
  MarginPart l, r, b, t;
  // The part of a side key "l", "r", "b" or "t".
  const MarginPart& at(std::string_view key) const;
};

MarginParts dim_out_parts(models::Project& project, const std::vector<std::shared_ptr<models::Room>>& rooms,
                          double inv, double dk = 1.0);

}  // namespace orvu::render
