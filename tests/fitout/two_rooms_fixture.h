#pragma once
// Two rooms side by side for the fit-out tests: A 0..4000 and B 4000..7000
// along x, both 0..3000 along y (wall centre lines, 200 thick).

#include "fitout_fixture.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvu::test {

class TwoRoomsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    empty_model_registry();
    project.walls() = two_room_walls();
  }
  models::Wall& wall(const std::string& uid) {
    for (auto& w : project.walls())
      if (w->uid == uid) return *w;
    throw std::runtime_error(uid);
  }
  std::shared_ptr<models::Room> room_at(double x, double y) {
    for (const auto& r : project.rooms())
      if (geom::point_in_poly({x, y}, r->interior)) return r;
    return nullptr;
  }
  models::Project project;
};

}  // namespace orvu::test
