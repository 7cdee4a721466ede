// The dining table's reference points: the entrance (the widest door or wall
// opening on a wall the room shares with no other room) and the kitchen (the
// centroid of another kitchen's clear outline), and how the planner hands them on.

#include "autogen/ref_points.h"
#include "autogen/specs.h"
#include "autogen/whole_house.h"
#include "base/text_form.h"
#include "fitout_fixture.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"

#include <gtest/gtest.h>

#include <cmath>

namespace A = orvu::autogen;
namespace G = orvu::geom;
namespace M = orvu::models;
using orvu::Value;
using orvu::test::opening;
using orvu::testing::cwall;

namespace {

// Living room L 0..6000 x 0..4000 and kitchen K 6000..9000 x 0..4000 (wall
// centre lines); "mid" is the wall they share, lT, lB, lL are L's own walls.
class RefPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    orvu::test::empty_model_registry();
    p.walls() = {cwall(0, 0, 6000, 0, "lT"),       cwall(6000, 0, 9000, 0, "kT"),   cwall(9000, 0, 9000, 4000, "kR"),
                 cwall(9000, 4000, 6000, 4000, "kB"), cwall(6000, 4000, 0, 4000, "lB"), cwall(0, 4000, 0, 0, "lL"),
                 cwall(6000, 0, 6000, 4000, "mid")};
    type_rooms("客厅", "厨房");
  }
  void type_rooms(const char* left, const char* right) {
    for (const auto& r : p.rooms()) p.set_room_prop(*r, {.type = Value(r->center().x < 6000 ? left : right)});
  }
  M::Wall& wall(const std::string& uid) {
    for (auto& w : p.walls())
      if (w->uid == uid) return *w;
    throw std::runtime_error(uid);
  }
  std::shared_ptr<M::Room> room(bool left) {
    for (const auto& r : p.rooms())
      if ((r->center().x < 6000) == left) return r;
    return nullptr;
  }
  G::Point at(const std::string& uid, double t) { return wall(uid).point(t); }
  M::Project p;
};

void expect_pt(const std::optional<G::Point>& got, const G::Point& want) {
  ASSERT_TRUE(got);
  EXPECT_NEAR(got->x, want.x, 1e-9);
  EXPECT_NEAR(got->y, want.y, 1e-9);
}

}  // namespace

TEST_F(RefPoints, EntranceIsTheWidestOpeningOnAnOutsideWall) {
  EXPECT_FALSE(A::_entry_pt(p, *room(true)));  // no opening yet
  wall("lL").openings.push_back(opening("window", 1000, 2400, 900));
  wall("mid").openings.push_back(opening("door", 1000, 1500));  // shared with the kitchen: never the entrance
  EXPECT_FALSE(A::_entry_pt(p, *room(true)));
  wall("lT").openings.push_back(opening("door", 1000, 900));
  wall("lT").openings.push_back(opening("opening", 3000, 1200));
  p.invalidate_rooms();
  expect_pt(A::_entry_pt(p, *room(true)), at("lT", 3600.0));

  // Equal widths: the wall that comes first in the wall list, then the first opening on it.
  wall("lT").openings.clear();
  wall("lB").openings.push_back(opening("door", 500, 1000));
  wall("lL").openings.push_back(opening("door", 200, 1000));
  wall("lL").openings.push_back(opening("door_dbl", 2600, 1000));
  p.invalidate_rooms();
  expect_pt(A::_entry_pt(p, *room(true)), at("lB", 1000.0));
  std::swap(p.walls()[4], p.walls()[5]);  // lL before lB
  p.invalidate_rooms();
  expect_pt(A::_entry_pt(p, *room(true)), at("lL", 700.0));

  // A door past the wall's end gives the end point.
  wall("lB").openings = {opening("door", wall("lB").length() - 100, 1400)};
  p.invalidate_rooms();
  expect_pt(A::_entry_pt(p, *room(true)), at("lB", wall("lB").length()));

  M::Room keyless;
  EXPECT_FALSE(A::_entry_pt(p, keyless));
}

TEST_F(RefPoints, KitchenIsAnotherKitchensInteriorCentroid) {
  const auto kitchen = room(false);
  expect_pt(A::_dining_pt(p, *room(true)), G::polygon_centroid(kitchen->interior));
  EXPECT_FALSE(A::_dining_pt(p, *kitchen));  // the room itself is skipped, no other kitchen
  type_rooms("厨房", "厨房");
  expect_pt(A::_dining_pt(p, *room(false)), G::polygon_centroid(room(true)->interior));
  type_rooms("客厅", "主卧");
  EXPECT_FALSE(A::_dining_pt(p, *room(true)));
}

TEST_F(RefPoints, OnlyDiningTablesOfLargeLivingRoomsGetThem) {
  wall("lT").openings.push_back(opening("door", 1000, 900));
  p.invalidate_rooms();
  const auto living = room(true);
  const G::Point k = *A::_dining_pt(p, *living), e = *A::_entry_pt(p, *living);
  struct Case {
    const char* kind;
    double area;
    bool refs;
  };
  for (const Case c : {Case{"客厅", 20.0, true}, Case{"客厅", 19.9, false}, Case{"餐厅", 30.0, false}}) {
    M::Room r = *living;
    r.area = c.area;
    A::Specs specs = {A::_spec("lib_gen_dining_round", "center"), A::_spec("lib_gen_sofa_corner", "wall")};
    A::_dining_refs(p, r, c.kind, specs);
    EXPECT_EQ(specs[0].contains("near_pt"), c.refs) << c.kind << c.area;
    if (c.refs) {
      EXPECT_EQ(specs[0]["near_pt"], Value::array({k.x, k.y}));
      EXPECT_EQ(specs[0]["avoid_pt"], Value::array({e.x, e.y}));
    }
    EXPECT_FALSE(specs[1].contains("near_pt") || specs[1].contains("avoid_pt"));
  }

  // A point that is none is not given.
  type_rooms("客厅", "主卧");
  M::Room r = *room(true);
  r.area = 25.0;
  A::Specs specs = {A::_spec("lib_gen_dining_round", "center")};
  A::_dining_refs(p, r, "客厅", specs);
  EXPECT_FALSE(specs[0].contains("near_pt"));
  EXPECT_TRUE(specs[0].contains("avoid_pt"));
}
