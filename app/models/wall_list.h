#pragma once
// A storey's wall list and the uid maker that wall-network operations take.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvu::models {

struct Wall;

using WallList = std::vector<std::shared_ptr<Wall>>;
// Returns a fresh uid for a new record; called with a tag such as "w".
using UidFn = std::function<std::string(const std::string& tag)>;

}  // namespace orvu::models
