#pragma once
// Small houses the roof tests build roofs over (wall centre lines).

#include "core/rooms/room_walls.h"
#include "geom/vec.h"
#include "models/project.h"
#include "models/room.h"

#include <cmath>

#include <string>

namespace orvu::testing {

// A w x d box of four walls.
inline void roof_box(models::Project& p, double w = 10000, double d = 6000) {
  p.walls() = {cwall(0, 0, w, 0, "b1"), cwall(w, 0, w, d, "b2"), cwall(w, d, 0, d, "b3"), cwall(0, d, 0, 0, "b4")};
  p.invalidate_rooms();
}

// An L house: a 10 x 4 m bar and a 4 x 6 m wing, two rooms.
inline void roof_l_house(models::Project& p) {
  p.walls() = {cwall(0, 0, 10000, 0, "w1"),       cwall(10000, 0, 10000, 4000, "w2"),
               cwall(10000, 4000, 4000, 4000, "w3"), cwall(4000, 4000, 4000, 10000, "w4"),
               cwall(4000, 10000, 0, 10000, "w5"),   cwall(0, 10000, 0, 0, "w6"),
               cwall(0, 4000, 4000, 4000, "w7")};
  p.invalidate_rooms();
}

// One room whose walls run round `ring`.
inline void roof_ring_house(models::Project& p, const geom::Ring& ring) {
  p.walls().clear();
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const auto& a = ring[i];
    const auto& b = ring[(i + 1) % ring.size()];
    p.walls().push_back(cwall(a.x, a.y, b.x, b.y, "r" + std::to_string(i)));
  }
  p.invalidate_rooms();
}

// Four rooms round a 4 x 4 m court (a room of use 天井) in a 12 x 12 m square.
inline void roof_court_house(models::Project& p) {
  p.walls() = {cwall(0, 0, 12000, 0, "o1"),          cwall(12000, 0, 12000, 12000, "o2"),
               cwall(12000, 12000, 0, 12000, "o3"),  cwall(0, 12000, 0, 0, "o4"),
               cwall(4000, 4000, 8000, 4000, "i1"),  cwall(8000, 4000, 8000, 8000, "i2"),
               cwall(8000, 8000, 4000, 8000, "i3"),  cwall(4000, 8000, 4000, 4000, "i4"),
               cwall(4000, 0, 4000, 4000, "c1"),     cwall(12000, 4000, 8000, 4000, "c2"),
               cwall(8000, 12000, 8000, 8000, "c3"), cwall(0, 8000, 4000, 8000, "c4")};
  p.invalidate_rooms();
  for (const auto& r : p.rooms()) {
    const auto c = r->center();
    if (std::abs(c.x - 6000) < 10 && std::abs(c.y - 6000) < 10) p.set_room_prop(*r, {.type = Value("天井")});
  }
}

}  // namespace orvu::testing
