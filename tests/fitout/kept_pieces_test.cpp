// What already stands on a storey (stairs, holes, the user's own pieces when
// they stay) and the stair well of the storey below are obstacles of the fit-out.

#include "autogen/placement_services.h"
#include "autogen/whole_house.h"

#include "core/rooms/room_walls.h"
#include "fitout_fixture.h"
#include "flat_corpus.h"
#include "models/project.h"
#include "support/fitout_outcome.h"

#include <gtest/gtest.h>

namespace A = orvu::autogen;
namespace M = orvu::models;
using orvu::Value;

TEST(KeptPieces, StairsAndTheWellAboveStayClear) {
  orvu::test::baked_model_registry();
  namespace C = orvu::test::corpus;
  for (const C::Flat& f : C::all_flats()) {
    if (!f.name.starts_with("house")) continue;
    M::Project p{"x"};
    C::build(p, f);
    // The stair is kept on its own storey and, as its well, on the one above.
    p.cur = 0;
    ASSERT_EQ(A::_kept_rects(p, false).size(), 1u) << f.name;
    p.cur = 1;
    ASSERT_EQ(A::_kept_rects(p, false).size(), 1u) << f.name;
    for (const int k : {0, 1}) {
      p.cur = k;
      for (const char* level : {"simple", "standard", "luxury"}) {
        const Value plan = A::plan_for(p, level);
        for (const auto& fault : orvu::test::outcome::check(p, plan))
          EXPECT_NE(fault.rule, "stair") << f.name << " " << k << " " << level << ": " << fault.text;
      }
    }
  }
}

TEST(KeptPieces, TheUsersOwnPiecesOnlyWhenTheyStay) {
  orvu::test::empty_model_registry();
  orvu::test::register_model("sofa", "沙发", 2000, 900, 800);
  M::Project p{"x"};
  p.walls() = orvu::testing::rect_walls(0, 0, 5000, 4000, "o");
  auto own = std::make_shared<M::FurnitureItem>();
  own->key = "sofa", own->cx = 2500, own->cy = 600, own->uid = "own";
  auto placed = std::make_shared<M::FurnitureItem>(*own);
  placed->uid = "auto", placed->attrs = Value{{"auto", 1}};
  auto hung = std::make_shared<M::FurnitureItem>(*own);
  hung->uid = "lamp", hung->mount = "ceil";
  p.furnitures() = {own, placed, hung};
  EXPECT_TRUE(A::_kept_rects(p, false).empty());
  const auto kept = A::_kept_rects(p, true);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].key, "sofa");
  EXPECT_DOUBLE_EQ(kept[0].hx, 1000.0);
  EXPECT_DOUBLE_EQ(kept[0].hy, 450.0);
}
