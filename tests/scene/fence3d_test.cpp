// Fence walls in 3D: copies of the fence part's library model, one per bay.

#include "data/structure.h"
#include "models/project.h"
#include "open_fixture.h"
#include "view3d/scene_state.h"
#include "wallfence/wallfence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace M = orvu::models;
namespace V = orvu::view3d;
namespace T = orvu::scenetest;

namespace {

using FenceModels = T::ModelFiles;

TEST_F(FenceModels, FenceRingShowsOneModelCopyPerBay) {
  M::Project p;
  T::wall_box(p, 0, 0, 7000, 3000);
  const auto rooms = p.rooms(true);
  ASSERT_EQ(rooms.size(), 1u);
  ASSERT_EQ(orvu::wallfence::apply_fence_ring(p, *rooms[0], std::string("fence_brick"), M::Num(1800.0)), 4);
  V::Scene s(p);
  const QColor plain(
      QString::fromStdString(orvu::data::structpart("fence_brick")["color"].get<std::string>()));
  std::vector<V::Face> f;

  // No baked model yet: a plain wall in the part's colour.
  s._add_fence_on_wall(f, *p.walls()[0]);
  ASSERT_FALSE(f.empty());
  EXPECT_TRUE(std::any_of(f.begin(), f.end(), [&](const V::Face& x) { return x.col == plain; }));

  // The baked model registered: one copy (the cube's 12 triangles) per bay.
  model("lib_gen_fence_brick", orvu::Value{{"cat", "围墙"}});
  std::size_t copies = 0;
  for (const auto& w : p.walls()) {
    SCOPED_TRACE(w->uid);
    const std::size_t bays = orvu::wallfence::wall_bays(*w).size();
    EXPECT_GE(bays, 1u);
    f.clear();
    s._add_fence_on_wall(f, *w);
    EXPECT_EQ(f.size(), 12 * bays);
    EXPECT_TRUE(std::none_of(f.begin(), f.end(), [&](const V::Face& x) { return x.col == plain; }));
    copies += bays;
  }
  EXPECT_GT(copies, 4u);  // the long walls hold more than one bay
}

}  // namespace
