#pragma once
// Chairs around a dining table the user has placed on the plan.

#include <optional>
#include <string>
#include <vector>

namespace orvu::models {
class Project;
struct FurnitureItem;
}  // namespace orvu::models

namespace orvu::autogen {

// One proposed chair: catalogue key, centre (mm) and rotation in 0..360 degrees.
struct ChairPlace {
  std::string key;
  double cx = 0.0, cy = 0.0, rot = 0.0;
};

// Chairs around the table item `fi` inside the room that holds its centre:
// empty unless fi is a dining table whose chair model (`key`, else the table's
// own, else the default chair) is a placeable library model. The engine's
// chairs around the table: inside the room pulled in by its margin, off the
// door zones, 70 mm from other items (the table and chairs of the same model
// excepted, unless they belong to another table's set), 12 mm apart.
std::vector<ChairPlace> dining_chairs_for(models::Project& project, const models::FurnitureItem& fi,
                                          const std::optional<std::string>& key = std::nullopt);

}  // namespace orvu::autogen
