// Editing a saved flat without losing its rooms: a partition dragged, a wall
// end dragged, a room split by a new wall that is then deleted. After each
// gesture every room is found again with the name and floor finish it had.

#include "journey_flat.h"

#include "models/project.h"
#include "models/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace orvu::journeys {
namespace {

class EditKeepsRooms : public FlatJourney {
 protected:
  using Named = std::map<std::string, std::pair<std::string, std::string>>;  // room -> (name, finish)

  // The name and finish of the room around each of the three points.
  Named named() {
    Named out;
    for (const auto& [tag, pt] : {std::pair{"A", BED_A}, {"B", BED_B}, {"L", LIVING}}) {
      const RoomSeen r = seen_at(pt);
      out[tag] = {r.name, r.mat};
    }
    return out;
  }

  // A vertical wall whose axis runs near x, or null.
  std::shared_ptr<models::Wall> vertical_near(double x) {
    for (const auto& w : win().project.walls()) {
      const auto ax = w->axis();
      if (std::fabs(ax[0].x - ax[1].x) < 1.0 && std::fabs(ax[0].x - x) < 30.0 && ax[0].y < 3000) return w;
    }
    return nullptr;
  }
};

TEST_F(EditKeepsRooms, DragPartitionDragEndSplitAndDelete) {
  draw_flat();
  ASSERT_FALSE(HasFatalFailure());
  rename_room(BED_A, "儿童房");
  rename_room(BED_B, "书房");
  rename_room(LIVING, "起居室");
  for (auto pt : {BED_A, BED_B, LIVING}) next_floor_finish(pt);
  save_and_reopen("flat.json");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(win().project.rooms().size(), 3u);
  const Named before = named();
  EXPECT_EQ(before.at("A").first, "儿童房");
  EXPECT_EQ(before.at("B").first, "书房");
  EXPECT_EQ(before.at("L").first, "起居室");
  for (const auto& [tag, nf] : before) EXPECT_FALSE(nf.second.empty()) << tag;

  // 1. The bedrooms' partition, 300 mm to the right.
  ASSERT_TRUE(vertical_near(4500));
  drag(4500, 2000, 4800, 2000);
  EXPECT_TRUE(vertical_near(4800)) << cv()._last_status.toStdString();
  EXPECT_EQ(win().project.rooms().size(), 3u);
  EXPECT_EQ(named(), before);

  // 2. Its lower end dragged 900 mm along the cross partition (under 10 degrees the drag keeps it upright).
  click(4800, 1000);
  ASSERT_TRUE(cv().selection && cv().selection->kind == "wall");
  drag(4800, 4080, 3900, 4080);
  EXPECT_FALSE(vertical_near(4800)) << "the end did not move";
  EXPECT_EQ(win().project.rooms().size(), 3u);
  EXPECT_EQ(named(), before);

  // 3. A new wall splits the living room; the bedrooms keep theirs.
  choose_tool(C::WALL);
  click_path({{6000, 4080}, {6000, 7000}});
  right_click(12000, 12000);
  key(Qt::Key_Escape);
  EXPECT_EQ(win().project.rooms().size(), 4u);
  EXPECT_EQ(seen_at(BED_A).name, before.at("A").first);
  EXPECT_EQ(seen_at(BED_B).name, before.at("B").first);
  EXPECT_EQ(seen_at(BED_A).mat, before.at("A").second);
  EXPECT_EQ(seen_at(BED_B).mat, before.at("B").second);

  // ... and deleting it gives the living room back with its name and finish.
  click(6000, 5600);
  ASSERT_TRUE(cv().selection && cv().selection->kind == "wall");
  key(Qt::Key_Delete);
  EXPECT_EQ(win().project.rooms().size(), 3u);
  EXPECT_EQ(named(), before);
  expect_responsive();
}

}  // namespace
}  // namespace orvu::journeys
