#pragma once
// Joining collinear walls: two straight walls of equal thickness on one line,
// one ending where the other starts at a node no third wall end touches,
// become one wall that keeps the identity of one of them, as long as that
// wall keeps what the user set on both (top, finish, trims, fence).

#include "models/wall_list.h"

#include <functional>
#include <memory>

namespace orvu::conn {

// Largest |sine| (exclusive) between two walls that still lie on one line (about 1.15 degrees).
inline constexpr double SAME_LINE_TOL = 0.02;

// Both straight, equally thick (within 1e-6) and parallel or opposite within SAME_LINE_TOL.
bool _same_line(const models::Wall& a, const models::Wall& b);

// Joins such pairs, one at a time, at most 80 joins per call; returns a new
// list: the untouched walls in their order, then the joined walls. A joined
// wall is new: the examined wall's uid, thickness, finish and openings, the
// partner's uid added to `absorbed`, the partner's openings re-based onto it.
// A pair whose finish, trims (decor), fence or fence bays differ, or whose
// tops would not make one straight top (a kink or step of more than 1 mm), is
// left as two walls. Walls that both start or both end at the node are left
// as they are, so no stretch of wall and no opening is lost. The given walls
// are not changed. `on_join`, when given, hears of every join: the joined
// wall, then the examined wall and its partner that it replaces.
using JoinFn = std::function<void(const std::shared_ptr<models::Wall>& joined, const std::shared_ptr<models::Wall>& w,
                                  const std::shared_ptr<models::Wall>& partner)>;
models::WallList _merge_collinear_degree2(models::WallList walls, const JoinFn& on_join = {});

// The same; `settled` tells that it stopped with no pair left to join, not at
// the cap: the walls it returns, their numbers unchanged, would join none.
models::WallList _merge_collinear_degree2(models::WallList walls, const JoinFn& on_join, bool& settled);

}  // namespace orvu::conn
