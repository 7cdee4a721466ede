// Door and window models of a plan: the choice rules, and the storey's plain
// doors and windows probed on both sides, on two rooms side by side
// (A 0..4000 and B 4000..7000 along x, 0..3000 along y; wall centre lines).

#include "autogen/door_window_parts.h"
#include "data/tables_parts.h"
#include "fitout_fixture.h"
#include "two_rooms_fixture.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"

#include <gtest/gtest.h>

namespace A = orvu::autogen;
namespace D = orvu::data;
namespace M = orvu::models;
using orvu::Value;

// The cases show which rule wins. A bathroom outranks a kitchen, so a 2000 mm door between them is
// still glass; a kitchen at 900 and a balcony at 1600 both slide. The entrance hall gives the
// parent door when it is the one known side. With a living room on the other side the width
// decides: 1499 is single, 1500 double.
TEST(DoorWindowParts, DoorRules) {
  struct Case {
    double width;
    A::Kinds kinds;
    bool one_side;
    const char* part;
  };
  const Case cases[] = {
      {900, {"客厅", "卫生间"}, false, D::DOOR_PART_GLASS}, {2000, {"厨房", "卫生间"}, false, D::DOOR_PART_GLASS},
      {900, {"厨房", "餐厅"}, false, D::DOOR_PART_SLIDE},   {1600, {"主卧", "阳台"}, false, D::DOOR_PART_SLIDE},
      {900, {"玄关"}, true, D::DOOR_PART_PARENT},           {1600, {"玄关"}, true, D::DOOR_PART_PARENT},
      {1499, {"玄关", "客厅"}, false, D::DOOR_PART_SINGLE}, {1500, {"玄关", "客厅"}, false, D::DOOR_PART_DOUBLE},
      {900, {}, true, D::DOOR_PART_SINGLE},                 {1500, {}, true, D::DOOR_PART_DOUBLE},
  };
  for (const Case& c : cases) EXPECT_EQ(A::door_part_for(c.width, c.kinds, c.one_side), c.part) << c.width;
}

// A sill of 150 or less makes a floor window even in a bathroom; at 150.5 the bathroom gets its
// louver. A balcony keeps its sliding window in the song style, so the room kind comes before the
// style there. In a plain modern room 1799 opens and 1800 is fixed, and a 600 mm window tilts once
// its sill reaches 1200.
TEST(DoorWindowParts, WindowRules) {
  struct Case {
    double width;
    A::Kinds kinds;
    std::optional<double> bottom;
    const char* style;
    const char* part;
  };
  const Case cases[] = {
      {600, {"卫生间"}, 150.0, "modern", D::WINDOW_PART_FLOOR},   {600, {"厨房"}, 0.0, "modern", D::WINDOW_PART_FLOOR},
      {600, {"卫生间"}, 150.5, "modern", D::WINDOW_PART_LOUVER},  {900, {"厨房"}, 900.0, "modern", D::WINDOW_PART_SLIDE},
      {899, {"厨房"}, 900.0, "modern", D::WINDOW_PART_TILT},      {600, {"阳台"}, 900.0, "song", D::WINDOW_PART_SLIDE},
      {1200, {"主卧"}, 900.0, "wabi", D::WINDOW_PART_OPEN},       {1200, {"书房"}, 900.0, "wabi", D::WINDOW_PART_LATTICE},
      {1200, {"主卧"}, 900.0, "song", D::WINDOW_PART_LATTICE},    {1800, {"客厅"}, 900.0, "modern", D::WINDOW_PART_FIX},
      {1799, {"客厅"}, 900.0, "modern", D::WINDOW_PART_OPEN},     {600, {"主卧"}, 1500.0, "modern", D::WINDOW_PART_TILT},
      {600, {"主卧"}, 1200.0, "modern", D::WINDOW_PART_TILT},     {600, {"主卧"}, 1199.0, "modern", D::WINDOW_PART_OPEN},
      // A sill of none is the standard sill, never a floor window.
      {600, {"主卧"}, std::nullopt, "modern", D::WINDOW_PART_OPEN}, {600, {"主卧"}, std::nullopt, "", D::WINDOW_PART_OPEN},
      {600, {"主卧"}, std::nullopt, "song", D::WINDOW_PART_LATTICE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(A::window_part_for(c.width, c.kinds, c.bottom, c.style), c.part) << c.width << " " << c.style;
}

namespace {

class TwoRooms : public orvu::test::TwoRoomsTest {
 protected:
  void add(const char* wall_uid, const char* kind, const char* uid, double s, double width, double bottom = 0.0) {
    auto o = orvu::test::opening(kind, s, width, bottom);
    o->uid = uid;
    wall(wall_uid).openings.push_back(o);
  }
  // The name is stored under the room's key, then the rooms are invalidated so that the next query
  // picks it up. The point must lie inside a room, because the result of room_at is dereferenced
  // directly.
  void name(double x, double y, const char* kind) {
    project.room_data()[room_at(x, y)->key]["name"] = kind;
    project.invalidate_rooms();
  }
};

// Each entry becomes op=part, so one list comparison checks both the order and the chosen parts.
std::vector<std::string> parts(const std::vector<Value>& entries) {
  std::vector<std::string> out;
  for (const Value& e : entries) out.push_back(e["op"].get<std::string>() + "=" + e["part"].get<std::string>());
  return out;
}

}  // namespace

TEST_F(TwoRooms, PlainDoorsAndWindowsOfTheStorey) {
  name(2000, 1500, "玄关");
  name(5500, 1500, "卫生间");
  add("aL", "door", "front", 1000, 900);     // entrance hall to the outside
  add("mid", "door", "bath", 1000, 900);     // entrance hall to the bathroom
  // Its own middle would be 3500 + 800 = 4300, off the 4000 mm wall.
  add("aT", "door", "wide", 3500, 1600);     // sticks out past the wall's end: probed at L - 800
  add("aT", "door_dbl", "dbl", 500, 1200);   // not a plain door
  add("aT", "door", "", 500, 600);           // no uid
  add("bT", "window", "bw", 500, 1200, 900);
  add("aB", "window_slide", "aw", -400, 1200, 900);  // a negative s is probed at width / 2
  add("bR", "opening", "hole", 500, 900);

  // The order does not follow the calls above: wide was added third but comes first. The bathroom
  // behind bath turns that door to glass, while front and wide have the entrance hall on one side
  // and nothing on the other.
  const auto doors = A::plan_doors(project);
  EXPECT_EQ(parts(doors), (std::vector<std::string>{"wide=" + std::string(D::DOOR_PART_PARENT),
                                                    "front=" + std::string(D::DOOR_PART_PARENT),
                                                    "bath=" + std::string(D::DOOR_PART_GLASS)}));
  // Comparing the whole record covers the wall, which parts() leaves out, and would expose an
  // extra field.
  const Value first{{"wall", "aT"}, {"op", "wide"}, {"part", D::DOOR_PART_PARENT}};
  EXPECT_EQ(doors[0].dump(), first.dump());
  const auto wins = A::plan_windows(project, "modern");
  EXPECT_EQ(parts(wins), (std::vector<std::string>{"bw=" + std::string(D::WINDOW_PART_LOUVER),
                                                   "aw=" + std::string(D::WINDOW_PART_OPEN)}));
  // Same project, same answer.
  EXPECT_EQ(parts(A::plan_doors(project)), parts(doors));
  project.walls().clear();
  EXPECT_TRUE(A::plan_doors(project).empty());
  EXPECT_TRUE(A::plan_windows(project, "").empty());
}
