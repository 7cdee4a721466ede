#pragma once
// A generated multi-storey house for the 3D benchmarks.

#include "models/floor.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace orvu::test {

namespace M = orvu::models;

// The room uses a typed house cycles through, as names and types.
inline constexpr const char* HOUSE_KINDS[] = {"客厅", "主卧", "厨房", "卫生间", "次卧", "餐厅", "书房",
                                              "儿童房", "玄关", "阳台", "储物间", "衣帽间", "过道", "其他"};

// A generated house of `n_walls` walls per storey on a grid of 3 m rooms over
// `storeys` storeys: doors and windows, every tenth row of rooms under an arc
// wall, tile, rug and lawn floors, slat ceilings, a fence and stair holes.
// With `typed` every room is named and typed by HOUSE_KINDS in turn.
inline void make_house(M::Project& p, int n_walls, int storeys, bool typed = false) {
  p._floors.clear();
  for (int k = 0; k < storeys; ++k) p._floors.push_back(std::make_shared<M::Floor>());
  p._reseq_floors();
  p.ceil = "ceil_slat";
  const int side = std::max(1, int(std::sqrt(n_walls / 2.0)));
  for (int k = 0; k < storeys; ++k) {
    p.cur = k;
    int made = 0;
    for (int r = 0; r <= side && made < n_walls; ++r)
      for (int i = 0; i < side && made < n_walls; ++i)
        for (int horiz = 0; horiz < 2 && made < n_walls; ++horiz, ++made) {
          auto w = std::make_shared<M::Wall>();
          w->uid = p.new_uid("w");
          w->x1 = horiz ? i * 3000 : r * 3000;
          w->y1 = horiz ? r * 3000 : i * 3000;
          w->x2 = horiz ? (i + 1) * 3000 : r * 3000;
          w->y2 = horiz ? r * 3000 : (i + 1) * 3000;
          if (made % 40 == 7) w->arc = 400;
          if (made % 3 == 0) {
            auto o = std::make_shared<M::Opening>();
            o->kind = made % 2 ? "door" : "window";
            o->s = 1000, o->width = 900, o->bottom = made % 2 ? 0 : 900;
            w->openings.push_back(o);
          }
          p.walls().push_back(w);
        }
    auto fence = std::make_shared<M::Wall>();
    fence->uid = p.new_uid("w");
    fence->x1 = 0, fence->y1 = -5000, fence->x2 = side * 3000, fence->y2 = -5000;
    fence->fence = "fence_brick";
    p.walls().push_back(fence);
    const char* mats[] = {"tile_gray", "carpet", "yard_grass"};
    int j = 0;
    // Choices written straight into the storey's room data: one room rebuild, not one per room.
    for (const auto& room : p.rooms(true)) {
      auto& data = p.room_data()[room->key];
      if (typed) data["name"] = data["type"] = HOUSE_KINDS[j % std::size(HOUSE_KINDS)];
      data["mat"] = mats[j++ % 3];
    }
    p.invalidate_rooms();
    if (k + 1 < storeys) {
      auto stair = std::make_shared<M::FurnitureItem>();
      stair->key = "stair";
      stair->cx = 1500, stair->cy = 1500;
      p.furnitures().push_back(stair);
    }
  }
  p.cur = 0;
}

// One storey of typed rooms: the smallest square grid of 3 m rooms holding
// `rooms` rooms on one storey (a 2 x 2 grid for 3, 4 x 4 for 10, 8 x 8 for
// 50; an arc wall may join two of them).
inline void make_flat(M::Project& p, int rooms) {
  int side = 1;
  while (side * side < rooms) ++side;
  make_house(p, 2 * side * (side + 1), 1, true);
}

}  // namespace orvu::test
