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

// A copy of `w` that shares no opening with it (an empty place stays empty),
// so that edits of the live wall leave the copy as it was.
Wall detached(const Wall& w);

}  // namespace orvu::models
