/*
 * Runs the structural commands on a real main window: ring beams, pillars, infill walls, slab and
 * timber reports, and the roof. Plans are pushed straight into the project, then commands run in
 * the order they depend on, such as pillars before the infill between them. Beams and pillars
 * share the project's furniture list and are told apart by key or attribute. The undo stack is the
 * main witness: a refused command leaves it alone, while a generator that runs adds a step even if
 * it finds nothing new to make.
 */
#include "mainwin/main_window.h"
#include "mainwin/property_panel.h"
#include "mainwin/roof_dialog.h"
#include "roof/geometry.h"

#include "data/structure.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "mw_test_util.h"
#include "support/plan_records.h"
#include "prompts/prompts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QStatusBar>

#include <algorithm>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;
using orvu::Value;

class MwStructureTest : public MwTest {
 protected:
  static void wall(MW::MainWindow& win, double x1, double y1, double x2, double y2, double arc = 0.0) {
    // Going around the canvas records no undo step and leaves the dirty flag alone, so later
    // checks see only the command's effect. The rooms must then be invalidated by hand to take the
    // new wall into account.
    auto w = orvu::test::make_wall(x1, y1, x2, y2, win.project.new_uid("w"), 200.0);
    w->arc = arc;
    win.project.walls().push_back(w);
    win.project.invalidate_rooms();
  }
  static void rect(MW::MainWindow& win) {
    // Each wall starts where the previous one ends, closing a 6000 by 4000 rectangle that yields
    // one room.
    wall(win, 0, 0, 6000, 0);
    wall(win, 6000, 0, 6000, 4000);
    wall(win, 6000, 4000, 0, 4000);
    wall(win, 0, 4000, 0, 0);
  }
  static long pillars(MW::MainWindow& win) {
    const auto& f = win.project.furnitures();
    return std::count_if(f.begin(), f.end(), [](const auto& x) { return orvu::data::is_pillar(x->key); });
  }
  static QString msg(MW::MainWindow& win) { return win.statusBar()->currentMessage(); }
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

TEST_F(MwStructureTest, MenuEndsWithADisabledNote) {
  MW::MainWindow win;
  ASSERT_TRUE(win.menu_struct);
  EXPECT_EQ(win.menu_struct->property("iconKey").toString(), "struct");
  const auto acts = win.menu_struct->actions();
  // An assertion, not an expectation, because the lines below index into the list.
  ASSERT_EQ(acts.size(), 16);
  EXPECT_EQ(acts[0]->text(), "① 地圈梁 · 下沉式（顶面与地基平）");
  // Two line breaks make a tooltip of three lines.
  EXPECT_EQ(acts[6]->toolTip().count('\n'), 2);
  EXPECT_EQ(acts.back()->text(), "梁搭在柱上，不必在墙中间");
  EXPECT_FALSE(acts.back()->isEnabled());
  EXPECT_TRUE(acts.back()->isVisible());
}

TEST_F(MwStructureTest, RefusalsChangeNothing) {
  MW::MainWindow win;
  // A nonzero arc makes the wall curved. Ring beams take straight walls only, so this plan is
  // refused as if it had no walls.
  wall(win, 0, 0, 4000, 0, 800.0);  // an arc wall only
  win._gen_ground_ring();
  EXPECT_EQ(msg(win), "先画墙 —— 圈梁是沿墙一圈生成的");
  win._gen_walls_between();
  EXPECT_EQ(msg(win), "先立柱 —— 柱间填墙是在柱与柱之间补墙");
  EXPECT_TRUE(win.canvas()._undo.empty());
  EXPECT_FALSE(win.dirty);
  win._gen_pillars();  // arcs have joints too: not refused
  // A size of one also confirms that the two refusals before it left no step behind.
  EXPECT_EQ(win.canvas()._undo.size(), 1u);
}

TEST_F(MwStructureTest, RingBeamsPillarsInfillAndClearing) {
  MW::MainWindow win;
  rect(win);
  // The curved wall hangs on a corner of the rectangle, so the beams can be made while the message
  // must still mention a wall left out.
  wall(win, 6000, 4000, 6000, 8000, 900.0);
  win._gen_ring("ground", "up");
  EXPECT_TRUE(msg(win).contains("地圈梁·明做式（梁底坐地基上表面、梁身露出地面）"));
  EXPECT_TRUE(msg(win).endsWith("（弧墙没参与，需单独处理）"));
  EXPECT_TRUE(win.dirty);
  win._gen_ring("top", "up");
  EXPECT_TRUE(msg(win).contains("层间圈梁（梁顶齐上层楼面）"));
  // The message is shown as plain text, so no emphasis marks may remain in it.
  EXPECT_FALSE(msg(win).contains("**"));
  EXPECT_EQ(win.canvas()._undo.size(), 2u);

  win._gen_pillars();
  ASSERT_GE(pillars(win), 2);
  EXPECT_TRUE(msg(win).startsWith("已生成 "));
  const auto furn = win.project.furnitures().size();
  // Every joint already has its pillar, so the furniture count stays the same, yet this run still
  // adds a step: two ring runs and two pillar runs make four.
  win._gen_pillars();
  EXPECT_EQ(msg(win), "各接头处都已经有柱了（没有新增）");
  EXPECT_EQ(win.project.furnitures().size(), furn);
  EXPECT_EQ(win.canvas()._undo.size(), 4u);

  win._gen_walls_between();
  EXPECT_EQ(win.canvas()._undo.size(), 5u);

  // Counted before clearing, since the message must report exactly this number of beams.
  const auto rings = std::count_if(win.project.furnitures().begin(), win.project.furnitures().end(),
                                   [](const auto& f) { return orvu::truthy(orvu::get(f->attrs, "ring")); });
  ASSERT_GT(rings, 0);
  win._clear_rings();
  EXPECT_EQ(msg(win), QString("已清除本层圈梁 %1 根").arg(rings));
  // The predicate that accepts everything counts the whole list, so equality means that only
  // pillars are left.
  EXPECT_EQ(pillars(win), std::count_if(win.project.furnitures().begin(), win.project.furnitures().end(),
                                        [](const auto&) { return true; }));
  win._clear_rings();
  EXPECT_EQ(msg(win), "本层没有圈梁");
  // Five steps before, one for clearing the beams and one for the clearing that found none.
  EXPECT_EQ(win.canvas()._undo.size(), 7u);
  // The first undo takes back the empty clearing, the second brings the beams back; what is not a
  // pillar must then equal the earlier beam count.
  win.canvas().undo();
  win.canvas().undo();
  EXPECT_EQ(win.project.furnitures().size() - pillars(win), static_cast<std::size_t>(rings));
}

TEST_F(MwStructureTest, InfillNeedsTwoPillars) {
  MW::MainWindow win;
  rect(win);
  win._gen_pillars();
  auto& f = win.project.furnitures();
  // Cuts the list down to its first entry without the canvas, so no undo step is added. The
  // assertion below makes sure that entry is a pillar.
  f.erase(f.begin() + 1, f.end());
  ASSERT_EQ(pillars(win), 1);
  const auto undo = win.canvas()._undo.size();
  win._gen_walls_between();
  // One pillar has no partner to build a wall to, so the refusal reads the same as with none.
  EXPECT_EQ(msg(win), "先立柱 —— 柱间填墙是在柱与柱之间补墙");
  EXPECT_EQ(win.canvas()._undo.size(), undo);
}

TEST_F(MwStructureTest, SlabKindAndReports) {
  MW::MainWindow win;
  // A value that is neither kind: the first toggle turns it into precast, the second turns precast
  // into cast.
  win.project.slab_kind = "odd";
  win.project.slab_board_w = 599.9;
  win.project.slab_gap = 10.5;
  win._toggle_slab_kind();
  EXPECT_EQ(win.project.slab_kind, "precast");
  // The figures are cut, not rounded: 599.9 shows as 599, where rounding would give 600.
  EXPECT_TRUE(msg(win).contains("按 599mm 板宽、10mm 板缝"));
  win._set_dirty(false);
  win._toggle_slab_kind();
  EXPECT_EQ(win.project.slab_kind, "cast");
  EXPECT_TRUE(win.dirty);
  // Changing the slab kind marks the plan dirty but is no undo step.
  EXPECT_TRUE(win.canvas()._undo.empty());

  win._roof_report();  // no roof: the report is the reason
  ASSERT_EQ(sp.asked().size(), 1u);
  EXPECT_EQ(sp.asked()[0].what, "inform");
  EXPECT_EQ(sp.asked()[0].title, "屋顶用料统计与规范核对");
  // The expected text is taken from the geometry itself, so this check holds whatever the wording
  // of the reason.
  EXPECT_EQ(sp.asked()[0].text, QString::fromStdString("屋顶：" + orvu::roof::geometry(win.project)->why));
}

TEST_F(MwStructureTest, SlabAndTimberReportsFromTheMenu) {
  MW::MainWindow win;
  win.project.slab_kind = "precast";
  win.project.add_floor();  // the slab under the second storey's floor
  rect(win);
  const auto rooms = win.project.rooms();
  ASSERT_EQ(rooms.size(), 1u);
  // The timber report works from each room's own parameters, so the room gets wf_on; the fields
  // not named here keep their defaults.
  win.project.set_room_prop(*rooms[0], orvu::models::RoomProps{.wf_on = Value(true)});
  const auto trigger = [&](const QString& text) {
    for (QAction* a : win.menu_struct->actions())
      if (a->text() == text) return a->trigger(), true;
    return false;
  };
  ASSERT_TRUE(trigger("楼板排板与用料统计…"));
  ASSERT_TRUE(trigger("木楼用料统计（方木/圆木搁栅）…"));
  ASSERT_EQ(sp.asked().size(), 2u);
  const auto& slab = sp.asked()[0];
  EXPECT_EQ(slab.what, "inform");
  EXPECT_EQ(slab.title, "楼板排板与用料统计");
  EXPECT_TRUE(slab.text.startsWith("楼板用料统计（预制板）\n规格：板宽 600mm")) << slab.text.toStdString();
  EXPECT_TRUE(slab.text.contains("—— 合计 ——\n板面积 "));
  EXPECT_TRUE(slab.text.contains(" mm："));
  const auto& wood = sp.asked()[1];
  EXPECT_EQ(wood.what, "inform");
  EXPECT_EQ(wood.title, "木楼用料统计");
  EXPECT_TRUE(wood.text.startsWith("木楼用料统计（本层 · 按房间参数）\n\n· ")) << wood.text.toStdString();
  EXPECT_TRUE(wood.text.contains("状态：未建造"));
}

TEST_F(MwStructureTest, RoofParametersAndBuild) {
  MW::MainWindow win;
  const Value p = win._set_roof(Value{{"style", "modern"}});
  EXPECT_EQ(p.value("style", ""), "modern");
  // The busy flag must be down again once the parameters are set.
  EXPECT_FALSE(win._roof_busy);
  EXPECT_TRUE(win.dirty);

  win._build_roof();  // an unknown style and no rooms: the reason shows, the undo step stays
  EXPECT_EQ(win.canvas()._undo.size(), 1u);
  EXPECT_EQ(msg(win), QString::fromStdString(orvu::roof::geometry(win.project)->why));
  // Keeps the comparison above from passing on two empty strings.
  EXPECT_FALSE(msg(win).isEmpty());

  sp.answer(false);
  win._roof_settings();
  EXPECT_EQ(sp.asked().back().what, "dialog");
}

TEST_F(MwStructureTest, RoofBuiltFromTheDialogSlopesWallsAndUndoPutsThemBack) {
  MW::MainWindow win;
  rect(win);
  win._set_roof(Value{{"style", "roof_shed"}, {"wall_gable", true}});
  // Heights are noted before the build so that the undo can be checked against them wall by wall.
  std::vector<double> tops;
  for (const auto& w : win.project.walls()) tops.push_back(w->height.value());
  {
    // The dialog is never run modally; clicking its button is enough, and the block destroys it
    // before the results are read.
    MW::_RoofDialog d(win);
    d.btn_build->click();
  }
  EXPECT_TRUE(msg(win).startsWith("已按「")) << msg(win).toStdString();
  EXPECT_TRUE(msg(win).contains("面墙的墙顶改成随屋面的坡墙")) << msg(win).toStdString();
  int sloped = 0;
  // contains() gives a bool, so the sum is the number of walls carrying the rf_gable mark.
  for (const auto& w : win.project.walls()) sloped += w->decor.contains("rf_gable");
  // A shed roof slopes one way, so of the rectangle's four walls only the two running along the
  // slope get a slanted top.
  EXPECT_EQ(sloped, 2);

  // The project form shows the roof's figures, not a reason.
  win.panel_prop->refresh({});
  bool figures = false;
  for (QLabel* l : win.panel_prop->findChildren<QLabel*>()) figures = figures || l->text() == "屋面面积";
  EXPECT_TRUE(figures);

  // One undo must bring back everything the build did to the walls: the mark, the height and the
  // second height h2.
  win.canvas().undo();
  ASSERT_EQ(win.project.walls().size(), tops.size());
  for (std::size_t i = 0; i < tops.size(); ++i) {
    EXPECT_FALSE(win.project.walls()[i]->decor.contains("rf_gable"));
    EXPECT_EQ(win.project.walls()[i]->height.value(), tops[i]);
    EXPECT_EQ(win.project.walls()[i]->h2.value(), 0.0);
  }
}
