#pragma once
// Fences on walls: the bay length of a fence wall, where the bay boundaries
// fall along a length, and the fence ring that puts one fence style on every
// wall enclosing a room (or takes it off again). No state of its own.

#include "models/num_field.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvu::models {
class Project;
struct Room;
struct Wall;
}  // namespace orvu::models

namespace orvu::wallfence {

inline constexpr double DEFAULT_FENCE_RING_H = 2500.0;  // mm

// Most bays one length is split into: a 30 km fence at the shortest bay.
// A longer (or non-finite) length from a project file gets none.
inline constexpr long long SPLIT_BAYS_MAX = 100000;

using Bay = std::pair<double, double>;  // start, end: mm from the start of the length

// The wall's bay length, within FENCE_SEG_MIN..FENCE_SEG_MAX: its own
// `fence_seg` when above 0, else the own length of the style `key` (when
// passed, even empty) or of the wall's `fence`.
double seg_len_for(const models::Wall& wall, const std::optional<std::string>& key = std::nullopt);

// Bays covering 0..L in order: full bays of m, the rest in a last bay unless
// it is shorter than max(900, 0.3 m), when the length is shared equally
// instead. No bays for L <= 1, nor for a non-finite L or m. An m of 0 or
// none means 3000.
std::vector<Bay> split_bays(double L, std::optional<double> m = std::nullopt);

// The bays of the wall's centre line at its bay length.
std::vector<Bay> wall_bays(const models::Wall& wall);

// "fence_brick" when it is a fence part, else the first fence part.
std::string default_fence_key();

// The current storey's walls named by the room's key, each once, in the
// storey's order; none for an empty key.
std::vector<std::shared_ptr<models::Wall>> ring_walls(const models::Project& project,
                                                      const models::Room& room);

// (ring walls carrying a fence, ring walls).
std::pair<int, int> has_fence_ring(const models::Project& project, const models::Room& room);

// Puts fence `key` (default_fence_key when none or empty) with `height`
// (DEFAULT_FENCE_RING_H when none, not above 0 or not finite) and bay length
// `seg` (0 = the style's own; else held to the bay limits) on the ring walls
// that differ. Returns the number of walls changed; 0 for a key that is not
// a fence part.
int apply_fence_ring(models::Project& project, const models::Room& room,
                     const std::optional<std::string>& key = std::nullopt,
                     std::optional<models::Num> height = std::nullopt,
                     std::optional<models::Num> seg = std::nullopt);

// Takes the fence off the ring walls that carry one; height and bay length stay.
int clear_fence_ring(models::Project& project, const models::Room& room);

}  // namespace orvu::wallfence
