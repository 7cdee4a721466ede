#pragma once
// The fit-out's clearances, distances, room and ceiling limits, chair and
// dining rules, size ladder and walkway-repair parameters. Lengths in mm,
// areas in m². Each value has this one home.

#include <array>
#include <string_view>

namespace orvu::autogen {

// Clearances, steps and viewing distances.
inline constexpr double GAP_WALL = 45.0;   // wall to an item's back ("corner" mode: 80)
inline constexpr double GAP_ITEM = 70.0;   // a chair to every other placed item
inline constexpr double MARGIN = 25.0;     // the room outline is shrunk by this before placing
inline constexpr double STEP = 150.0;      // slide step along a wall
inline constexpr double PASS_MIN = 600.0;  // narrowest passage slot
inline constexpr double VIEW_MIN = 2000.0;
inline constexpr double VIEW_IDEAL = 3000.0;
inline constexpr double VIEW_MAX = 4500.0;
inline constexpr double VIEW_CONE_TAN = 0.5;  // a TV at most ~27 degrees off the sofa's facing

// Rooms and ceilings.
inline constexpr double MIN_ROOM_AREA = 0.7;
// Rooms of no recognised use under this many m² are not furnished as living rooms.
inline constexpr double _LIVING_MIN_AREA = 3.0;
inline constexpr double MIN_CEIL_H = 2700.0;  // lowest finished ceiling height
inline constexpr double MIN_CEIL_DROP = 30.0;

// Chairs and dining.
inline constexpr double CHAIR_CLEAR = 620.0;
inline constexpr double _CHAIR_GAP = 40.0;   // table edge to chair
inline constexpr double _CHAIR_HALO = 60.0;  // per-chair allowance when counting along a side
inline constexpr int _CHAIR_MAX = 8;
inline constexpr double _DINING_AREA = 20.0;
inline constexpr double _DINING_NEAR_W = 0.05;
inline constexpr double _DINING_AVOID_W = 0.15;

// Size ladder.
inline constexpr double _SIZE_STEP = 100.0;
inline constexpr double _SIZE_MIN_MM = 600.0;
inline constexpr double _SIZE_MIN_RATIO = 0.55;
inline constexpr std::array<std::string_view, 15> _SIZE_FIXED_CAT = {
    "床", "卫浴", "电器", "厨房", "灯具", "地毯", "窗帘", "开关插座", "造型", "栏杆", "门", "窗", "门洞", "电视墙", "软装"};
inline constexpr double _SIZE_EDGE_MM = 150.0;
inline constexpr std::array<std::string_view, 3> _SIZE_EDGE_CAT = {"柜类", "沙发", "桌子"};
inline constexpr double _SIZE_EDGE_FROM = 1500.0;

// Rethink and walkway repair.
inline constexpr std::array<std::string_view, 2> _REASON_SKIP = {"block_door", "overlap"};
inline constexpr double _WALK_CELL = 150.0;
inline constexpr double _WALK_OK = 0.75;
inline constexpr double _WALK_DEAD = 0.6;
inline constexpr int _WALK_MAX = 6;
inline constexpr std::array<std::string_view, 1> _WALK_KEEP_CAT = {"柜类"};

template <std::size_t N>
bool in_keys(const std::array<std::string_view, N>& keys, std::string_view key) {
  for (const auto k : keys)
    if (k == key) return true;
  return false;
}

}  // namespace orvu::autogen
