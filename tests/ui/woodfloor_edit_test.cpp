/*
 * Runs the wf_edit functions against a real main window whose project holds one room, then reads
 * back what they left in the room's stored data, the furniture list, the undo stack and the status
 * bar. Members are furniture items that carry a room key in their "wf" attribute. The cases cover
 * settings on a room without members, switching off and undoing, and building followed by a
 * setting that replans. Undo depths are compared as exact counts, so an added or dropped undo step
 * fails a test.
 */
#include "mainwin/woodfloor_edit.h"

#include "mainwin/main_window.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "woodfloor/woodfloor.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"
#include "support/plan_records.h"

#include <gtest/gtest.h>

#include <QStatusBar>

#include <memory>

namespace MW = orvu::mainwin;
namespace WE = orvu::mainwin::wf_edit;
namespace P = orvu::prompts;
using orvu::Value;

class WoodfloorEditTest : public MwTest {
 protected:
  void SetUp() override {
    MwTest::SetUp();
    w = std::make_unique<MW::MainWindow>();
    auto& p = w->project;
    const double pts[][4] = {{0, 0, 6000, 0}, {6000, 0, 6000, 4000}, {6000, 4000, 0, 4000}, {0, 4000, 0, 0}};
    // The four walls join end to end into one closed 6000 by 4000 loop, which is why exactly one
    // room is expected below.
    for (const auto& c : pts) p.walls().push_back(orvu::test::make_wall(c[0], c[1], c[2], c[3], p.new_uid("w"), 200.0));
    p.invalidate_rooms();
    ASSERT_EQ(p.rooms().size(), 1u);
    room = p.rooms()[0];
    p.set_room_prop(*room, orvu::models::RoomProps{.name = Value("客厅")});
  }
  void TearDown() override {
    // The window goes before the base fixture tears down, the reverse of the order in SetUp.
    w.reset();
    MwTest::TearDown();
  }
  std::shared_ptr<orvu::models::FurnitureItem> member(const std::string& key, const std::string& tag) {
    auto f = std::make_shared<orvu::models::FurnitureItem>();
    f->key = key;
    // The middle of the 6000 by 4000 room, so the item lies inside it whatever its tag says.
    f->cx = 3000.0;
    f->cy = 2000.0;
    f->attrs["wf"] = tag;
    w->project.furnitures().push_back(f);
    return f;
  }
  QString msg() { return w->statusBar()->currentMessage(); }

  P::ScriptedPrompts sp;
  // Holds a reference to sp, so it must be declared after it; members are destroyed in reverse
  // order, so the window goes first, then the scope, then sp.
  P::ScopedPrompts scope{sp};
  std::unique_ptr<MW::MainWindow> w;
  std::shared_ptr<orvu::models::Room> room;
};

TEST_F(WoodfloorEditTest, SettingsWithoutMembersStoreOneStepEach) {
  auto& win = *w;
  WE::_set_room_wf_on(win, room, true);
  // Values are stored to one decimal: 350.04 becomes 350.0 and 20.06 becomes 20.1. The kind is
  // trimmed and lowercased.
  WE::_set_room_wf_pitch(win, room, 350.04);
  WE::_set_room_wf_opt(win, room, "sq_b", 60);
  WE::_set_room_wf_opt(win, room, "deck_t", 20.06);
  WE::_set_room_wf_kind(win, room, " LOG ");
  const Value& d = win.project.room_data()[room->key];
  EXPECT_EQ(d["wf_on"], true);
  EXPECT_EQ(d["wf_pitch"], 350.0);
  // Comparing the dump also pins key order: sq_b stays first because it was set first.
  EXPECT_EQ(d["wf_opt"].dump(), R"({"sq_b":60.0,"deck_t":20.1})");
  EXPECT_EQ(d["wf_kind"], "log");
  EXPECT_EQ(win.canvas()._undo.size(), 5u);
  EXPECT_TRUE(win.project.furnitures().empty());
}

TEST_F(WoodfloorEditTest, SwitchOffRemovesTheMembersWithOneUndoStep) {
  auto& win = *w;
  member("wf_sq", room->key);
  // Carries the room's tag but is no floor member, so the tag alone must not get it removed.
  auto sofa = member("sofa", room->key);
  member("wf_deck", "w-old,w-gone");  // the room's key before a wall was split
  WE::_set_room_wf_on(win, room, true);
  WE::_set_room_wf_on(win, room, false);
  ASSERT_EQ(win.project.furnitures().size(), 1u);
  EXPECT_EQ(win.project.furnitures()[0]->key, "sofa");
  EXPECT_EQ(msg(), "已拆掉「客厅」的木楼构件 2 件（Ctrl+Z 可退回）");
  ASSERT_EQ(win.canvas()._undo.size(), 2u);
  win.canvas().undo();  // the switch-off, members and flag together
  EXPECT_EQ(win.project.furnitures().size(), 3u);
  EXPECT_EQ(win.project.room_data()[room->key]["wf_on"], true);

  // Off with nothing to remove: an undo step, no message.
  win.statusBar()->clearMessage();
  // Fetched again from the project after the undo instead of reusing the fixture's pointer.
  auto bare = win.project.rooms()[0];
  win.project.furnitures().clear();
  WE::_set_room_wf_on(win, bare, false);
  EXPECT_EQ(msg(), "");
  EXPECT_EQ(win.canvas()._undo.size(), 2u);  // the switch-off was undone
}

TEST_F(WoodfloorEditTest, BuildNeedsARoomAndAPlan) {
  auto& win = *w;
  WE::_build_woodfloor(win, nullptr);
  EXPECT_EQ(msg(), "先选中一个房间再建造木楼");
  EXPECT_TRUE(win.canvas()._undo.empty());

  // The room is planned: the hand-placed member gives way to the plan's.
  member("wf_sq", room->key);
  // With a null room the build falls back on the selection; index 0 is the only room, so index 3
  // further down counts as no room.
  win.canvas().selection = orvu::canvas::SelectionRef{.kind = "room", .index = 0};
  WE::_build_woodfloor(win, nullptr);
  EXPECT_TRUE(msg().startsWith("已建「客厅」木楼：搁栅 ")) << msg().toStdString();
  EXPECT_EQ(win.canvas()._undo.size(), 1u);
  const auto built = win.project.furnitures().size();
  ASSERT_GT(built, 1u);
  EXPECT_EQ(orvu::woodfloor::built_count(win.project, *room), static_cast<int>(built));
  win.canvas().selection = orvu::canvas::SelectionRef{.kind = "room", .index = 3};
  WE::_build_woodfloor(win, nullptr);
  EXPECT_EQ(msg(), "先选中一个房间再建造木楼");

  // A room without a usable outline says so and keeps the members.
  auto thin = std::make_shared<orvu::models::Room>(*room);
  // A strip only 80 deep, set on a copy so that the project's own room keeps its outline.
  thin->interior = {{0, 0}, {4000, 0}, {4000, 80}, {0, 80}};
  thin->polygon = thin->interior;
  WE::_build_woodfloor(win, thin);
  EXPECT_EQ(msg(), "「客厅」还不是有效房间（先画墙圈出范围）");
  EXPECT_EQ(win.project.furnitures().size(), built);

  // A setting of a built room is one undo step and replans its members.
  const auto undo = win.canvas()._undo.size();
  WE::_set_room_wf_h(win, room, 2400);
  EXPECT_EQ(win.canvas()._undo.size(), undo + 1);
  EXPECT_EQ(win.project.furnitures().size(), built);
  EXPECT_EQ(win.project.furnitures()[0]->z->value(), 2400.0);
  EXPECT_EQ(win.project.room_data()[room->key]["wf_h"], 2400.0);
}
