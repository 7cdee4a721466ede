/*
 * Drives the one-click fit-out dialog, the style panel and the rule lookups with real widgets,
 * then checks the project, the undo stack and the status bar. In the dialog, choices lead to a
 * preview that fills `plan`, and applying writes that plan to the window's project as one undo
 * step. A changed choice drops the plan, so it has to be generated again before it can be applied.
 * Tests that need rooms set the walls directly and invalidate the rooms before reading them.
 * Warnings and information boxes are read back from the fixture's scripted prompts.
 */
#include "autogen/rule_base.h"
#include "core/rooms/room_walls.h"
#include "data/model_library.h"
#include "models/project.h"
#include "models/room.h"
#include "mainwin/auto_dialog.h"
#include "mainwin/main_window.h"
#include "mainwin/style_panel.h"
#include "mainwin/wrap_buttons.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QComboBox>
#include <QGroupBox>
#include <QTreeWidget>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;
using orvu::Value;

namespace {

class DlgAuto : public MwTest {
 protected:
  // Declared before `scope`, which takes a reference to it: members are built in this order and
  // destroyed in reverse, so the scope ends while the prompts still exist.
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

// Finds a style button by its exact visible text, the first match winning. It gives null when no
// label matches, and callers use the result at once, so the text passed in must follow the
// dialog's labels.
QPushButton* style_btn(MW::_AutoDialog& d, const QString& text) {
  for (const auto& [key, b] : d._style_btns)
    if (b->text() == text) return b;
  return nullptr;
}

QPushButton* level_btn(MW::_AutoDialog& d, const QString& text) {
  for (const auto& [key, b] : d._btns)
    if (b->text() == text) return b;
  return nullptr;
}

}  // namespace

// Opening state first, then the description as choices change. The checks build on each other:
// each click starts from the selection the one before it left.
TEST_F(DlgAuto, LevelsStylesAndTheStartDescription) {
  MW::MainWindow win;
  MW::_AutoDialog d(win);
  EXPECT_EQ(d.windowTitle(), "一键生成装修方案");
  EXPECT_TRUE(d.isModal());
  // Stops the test here on a wrong count, since entries 0 and 2 are indexed next.
  ASSERT_EQ(d._btns.size(), 3);
  EXPECT_EQ(d._btns[0].second->text(), "简装");
  EXPECT_EQ(d._btns[2].second->toolTip(), "高配：灯槽造型吊顶 + 石材/木饰面等高级硬装 + 全屋陈设");
  EXPECT_EQ(d.grp->checkedButton(), level_btn(d, "精装"));
  QStringList styles;
  for (const auto& [key, b] : d._style_btns) styles << b->text();
  EXPECT_EQ(styles, QStringList({"跟随档次", "现代简约", "奶油原木", "侘寂风", "工业黑灰", "清新北欧", "意式轻奢", "宋式素雅"}));
  EXPECT_EQ(style_btn(d, "现代简约")->toolTip(), "现代简约：留白直线条：浅灰地砖 + 素色乳胶漆 + 简洁平顶");
  EXPECT_FALSE(style_btn(d, "现代简约")->icon().isNull());
  EXPECT_TRUE(style_btn(d, "跟随档次")->isChecked());
  EXPECT_TRUE(d.cb_clear->isChecked());
  EXPECT_FALSE(d.cb_no_furn->isChecked());
  EXPECT_FALSE(d.btn_apply->isEnabled());
  EXPECT_TRUE(d.btn_gen->isDefault());

  // No style is picked yet, so the heading shows the one the level brings: 精装 resolves to 奶油原木.
  const QString tip = d.lv_tip->text();
  EXPECT_TRUE(tip.startsWith("<b>精装 × 奶油原木</b>：主流配置：风格化硬装 + 造型吊顶 + 完整家具与软装<br>地面 客厅 "))
      << tip.toStdString();
  EXPECT_TRUE(tip.contains("｜墙面 跟随风格（奶油原木）｜吊顶 ")) << tip.toStdString();
  EXPECT_FALSE(tip.contains(" —— "));  // no style picked: no style line

  style_btn(d, "宋式素雅")->click();
  EXPECT_TRUE(d.lv_tip->text().contains("<br>宋式素雅 —— 宋式素雅：月白墙"));
  // The level changes while 宋式素雅 is still picked; only the next click, back to 跟随档次, lets 简装 bring
  // its own style, 现代简约.
  level_btn(d, "简装")->click();
  style_btn(d, "跟随档次")->click();
  EXPECT_TRUE(d.lv_tip->text().startsWith("<b>简装 × 现代简约</b>"));
  EXPECT_FALSE(d.lv_tip->text().contains("跟随风格"));  // the simple level has its own wall finish
}

TEST_F(DlgAuto, PreviewSurvivesOnlyUnchangedChoices) {
  MW::MainWindow win;
  MW::_AutoDialog d(win);
  d.btn_gen->click();
  ASSERT_TRUE(d.btn_apply->isEnabled());
  EXPECT_TRUE(d.txt->toPlainText().startsWith("【精装 · 奶油原木】")) << d.txt->toPlainText().toStdString();
  // Clicking the choice already in force must not count as a change, or the preview would be lost
  // for nothing.
  level_btn(d, "精装")->click();  // already selected
  style_btn(d, "跟随档次")->click();
  EXPECT_TRUE(d.btn_apply->isEnabled());
  EXPECT_TRUE(level_btn(d, "精装")->isChecked());

  level_btn(d, "豪华装")->click();
  EXPECT_FALSE(d.btn_apply->isEnabled());
  EXPECT_TRUE(d.plan.is_null());
  EXPECT_FALSE(d.txt->toPlainText().isEmpty());  // the old summary stays until the next preview
  EXPECT_TRUE(d.lv_tip->text().startsWith("<b>豪华装 × 意式轻奢</b>"));

  // Ticking an option after the preview drops it, so no contradicting plan is applied.
  for (QCheckBox* box : {d.cb_no_furn, d.cb_no_app}) {
    // Generated anew on each pass, because the box ticked in the pass before dropped the plan. The
    // boxes are not unticked, so both are on after the loop.
    d.btn_gen->click();
    box->click();
    EXPECT_FALSE(d.btn_apply->isEnabled());
    d.btn_apply->click();  // disabled: nothing happens
    // 0 is the result of a dialog that was never accepted, so the click on the disabled button did
    // not close it as applied.
    EXPECT_EQ(d.result(), 0);
  }
  d.btn_gen->click();
  ASSERT_TRUE(d.plan.is_object());  // previewed again with both options ticked
  for (const auto& room : d.plan["rooms"])
    for (const auto& f : room["furniture"])
      EXPECT_TRUE(f["cat"] == "电视墙" || f["cat"] == "造型" || f["cat"] == "开关插座") << f.dump();
  style_btn(d, "宋式素雅")->click();
  d.generate();
  EXPECT_EQ(d.plan["style"], "song");
}

// The project has no rooms, so the plan is empty and the counts in the message are all 0; it is
// still one undo step and still marks the project dirty.
TEST_F(DlgAuto, ApplyIsOneUndoStepAndReportsTheResolvedStyle) {
  MW::MainWindow win;
  // Set behind the panel's back, without a sync, so the box can agree with the project after
  // applying only if applying syncs it.
  win.project.decor = Value{{"enabled", false}};
  MW::_AutoDialog d(win);
  const std::size_t undo = win.canvas()._undo.size();
  d.apply();  // no preview: nothing
  EXPECT_EQ(win.canvas()._undo.size(), undo);
  d.btn_gen->click();
  d.btn_apply->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(win.canvas()._undo.size(), undo + 1);
  EXPECT_TRUE(win.dirty);
  // The style panel was synced with the decoration the plan brought.
  EXPECT_EQ(win.panel_style->cb_decor->isChecked(), orvu::truthy(orvu::get(win.project.decor, "enabled")));
  // The style was left on 跟随档次, yet the message names 奶油原木, the style it resolved to.
  EXPECT_EQ(win.statusBar()->currentMessage(),
            "已应用「精装 · 奶油原木」：0 个房间 / 0 件家具 / 0 个开关插座 / 0 樘门（Ctrl+Z 可撤销）");
}

TEST_F(DlgAuto, ApplyingAPlanWritesItsItemsAndOneUndoTakesThemBack) {
  MW::MainWindow win;
  // The plan below names its furniture by model key only, so the model is put in the registry
  // first.
  orvu::data::_store_model("sofa", Value{{"name", "三人沙发"}, {"cat", "沙发"}, {"w", 2000}, {"d", 900}, {"h", 800}});
  win.project.walls() = orvu::testing::rect_walls(0, 0, 4000, 4000, "o");
  // The walls were replaced directly, so the rooms have to be worked out again before the key is
  // read; the plan finds its room by that key.
  win.project.invalidate_rooms();
  const std::string key = win.project.rooms().at(0)->key;
  // A piece without the `auto` mark that applied items carry; it shows that applying keeps what
  // the plan did not place.
  auto stair = std::make_shared<orvu::models::FurnitureItem>();
  stair->key = "stair";
  stair->cx = 3000;
  stair->cy = 3000;
  win.project.furnitures() = {stair};
  win._reload_after_auto();

  // Written by hand instead of generated, so the counts are known: one room and one piece of
  // furniture, as the status message must say.
  const Value plan{{"level", "standard"},
                   {"name", "精装"},
                   {"style", "cream"},
                   {"rooms", {{{"key", key},
                               {"name", "客厅"},
                               {"type", "客厅"},
                               {"area", 14.4},
                               {"floor", "wood_oak"},
                               {"ceiling", "ceil_flat"},
                               {"furniture", {{{"key", "sofa"}, {"cx", 2000.0}, {"cy", 2000.0}, {"rot", 0}}}}}}}};
  MW::_AutoDialog d(win);
  d._show(plan);
  EXPECT_TRUE(d.txt->toPlainText().contains("· 客厅（客厅 14.4㎡）"));
  const std::size_t undo = win.canvas()._undo.size();
  d.btn_apply->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(win.canvas()._undo.size(), undo + 1);
  ASSERT_EQ(win.project.furnitures().size(), 2u);  // the stair stays
  EXPECT_EQ(win.project.furnitures()[1]->key, "sofa");
  EXPECT_EQ(win.project.furnitures()[1]->attrs, (Value{{"auto", 1}}));
  EXPECT_EQ(win.project.rooms().at(0)->mat, "wood_oak");
  EXPECT_EQ(win.statusBar()->currentMessage(),
            "已应用「精装 · 奶油原木」：1 个房间 / 1 件家具 / 0 个开关插座 / 0 樘门（Ctrl+Z 可撤销）");

  // One undo has to take back both kinds of change, the added sofa and the room's floor material.
  win.canvas().undo();
  ASSERT_EQ(win.project.furnitures().size(), 1u);
  EXPECT_EQ(win.project.furnitures()[0]->key, "stair");
  EXPECT_NE(win.project.rooms().at(0)->mat, "wood_oak");

  // A plan with a value that is no number is refused with the project untouched.
  Value bad = plan;
  // Text where a number belongs. The count of 1 at the end is the stair left by the undo, so the
  // plan's sofa was not added either.
  bad["rooms"][0]["ceiling_h"] = "high";
  MW::_AutoDialog d2(win);
  d2._show(bad);
  d2.btn_apply->click();
  ASSERT_FALSE(sp.asked().empty());
  EXPECT_EQ(sp.asked().back().what, "warn");
  EXPECT_EQ(sp.asked().back().title, "应用失败");
  EXPECT_EQ(win.project.furnitures().size(), 1u);
}

TEST_F(DlgAuto, StylePanelChipsSwitchTheThemeAsOneUndoStep) {
  MW::MainWindow win;
  // Named with a trailing underscore so that it does not hide the fixture's `sp`, whose prompts
  // are read at the end.
  MW::_StylePanel& sp_ = *win.panel_style;
  EXPECT_EQ(sp_.btn_auto->fullText(), "一键生成装修方案（档次 × 风格）…");
  QStringList chips;
  for (const auto& [chip, st] : sp_._btns) chips << chip->text();
  EXPECT_EQ(chips, QStringList({" 现代简约", " 奶油原木", " 侘寂风", " 工业黑灰", " 清新北欧", " 意式轻奢", " 宋式素雅"}));
  EXPECT_EQ(sp_._btns[2].first->property("sk").toString(), "wabi");

  ASSERT_EQ(win.project.style, "cream");
  // Cleared so that the dirty flag checked below can only come from the chip click.
  win._set_dirty(false);
  const std::size_t undo = win.canvas()._undo.size();
  sp_._btns[0].first->click();
  EXPECT_EQ(win.project.style, "modern");
  EXPECT_TRUE(win.dirty);
  sp_._btns[0].first->click();  // the same style again still records a step
  EXPECT_EQ(win.canvas()._undo.size(), undo + 2);
  // Two undos for two steps: the first goes from modern back to modern, the second back to cream.
  win.canvas().undo();
  win.canvas().undo();
  EXPECT_EQ(win.project.style, "cream");

  // The fit-out button goes through the window's command: no rooms, an information box.
  sp_.btn_auto->click();
  EXPECT_EQ(sp.asked().back().what, "inform");
}

TEST_F(DlgAuto, StylePanelDecorSwitchAndSync) {
  MW::MainWindow win;
  MW::_StylePanel& panel = *win.panel_style;
  EXPECT_TRUE(panel.cb_decor->isChecked());  // no decor: parts on
  EXPECT_TRUE(MW::decor_enabled(Value::object()));
  EXPECT_TRUE(MW::decor_enabled(Value()));
  EXPECT_FALSE(MW::decor_enabled(Value{{"enabled", false}}));

  // An unrelated setting that has to survive: the switch may change only `enabled` and must keep
  // the rest of the decor object.
  win.project.decor = Value{{"skirt_h", 80}};
  const std::size_t undo = win.canvas()._undo.size();
  panel.cb_decor->click();
  EXPECT_EQ(win.statusBar()->currentMessage(), "已关闭自动装饰构件（保持素墙）");
  EXPECT_EQ(win.project.decor, (Value{{"skirt_h", 80}, {"enabled", false}}));
  panel.cb_decor->click();
  EXPECT_EQ(win.statusBar()->currentMessage(), "已开启自动装饰构件（踢脚线/门窗套/窗台板/窗帘）");
  EXPECT_EQ(win.canvas()._undo.size(), undo + 2);

  // A loaded project that has the parts off: the box follows, nothing is recorded.
  win.project.decor = Value{{"enabled", false}};
  win._set_dirty(false);
  panel.sync();
  EXPECT_FALSE(panel.cb_decor->isChecked());
  EXPECT_EQ(win.canvas()._undo.size(), undo + 2);
  EXPECT_FALSE(win.dirty);
}

TEST_F(DlgAuto, StyleChipPreviewsFollowThePanelWidth) {
  MW::MainWindow win;
  MW::_StylePanel& panel = *win.panel_style;
  // A hidden panel gets its resize events when shown: sized here directly.
  const auto size_to = [&](int w) {
    panel.resize(w, 400);
    panel._sync_chips();
  };
  size_to(60);
  EXPECT_EQ(panel._chip_w, 96);  // never narrower
  // The cache key identifies an icon's content, so an equal key later shows the icon was kept and
  // a different one that it was painted again.
  const qint64 key = panel._btns[0].first->icon().cacheKey();
  size_to(70);  // same computed width: icons kept
  EXPECT_EQ(panel._btns[0].first->icon().cacheKey(), key);
  size_to(600);
  EXPECT_GT(panel._chip_w, 96);
  EXPECT_NE(panel._btns[0].first->icon().cacheKey(), key);
  EXPECT_EQ(panel._btns[0].first->iconSize(), QSize(panel._chip_w, MW::_StylePanel::CHIP_H));

  // Before any sizing a chip is painted 200 px wide.
  panel._chip_w = 0;
  // Wider than the 200 px chip, so pixels 198 and 202 at mid height fall on either side of its
  // right edge.
  QImage img(300, 58, QImage::Format_ARGB32);
  // A new image has undefined pixels; without this fill the alpha outside the chip would mean
  // nothing.
  img.fill(Qt::transparent);
  QPainter p(&img);
  panel._chip(p, *panel._btns[0].second);
  p.end();
  EXPECT_GT(qAlpha(img.pixel(198, 29)), 0);
  EXPECT_EQ(qAlpha(img.pixel(202, 29)), 0);
}

// Plain lookups that need no window. An empty style means none was picked, and an empty wall
// result means the level leaves the wall to the style.
TEST(DlgAutoRules, LevelAndStyleLookups) {
  namespace A = orvu::autogen;
  EXPECT_EQ(A::floor_for("standard", "厨房", "modern"), "tile_white");  // wet room: the level's own entry
  EXPECT_EQ(A::floor_for("standard", "客厅", "modern"), "tile_gray");   // the style's default first
  EXPECT_EQ(A::floor_for("simple", "主卧", ""), "wood_light");          // 卧室 stands for 主卧
  // The area decides here: 3.9 gives no ceiling and 4.0 the perimeter one, so the limit itself is
  // included. A balcony gets none even at 30.
  EXPECT_EQ(A::ceiling_for("standard", "主卧", 3.9, ""), "ceil_none");
  EXPECT_EQ(A::ceiling_for("standard", "主卧", 4.0, ""), "ceil_peri");
  EXPECT_EQ(A::ceiling_for("standard", "阳台", 30.0, ""), "ceil_none");
  EXPECT_EQ(A::wall_for("luxury", ""), "");
  // A picked style overrides the simple level's own paint; with no style, as in the next line, the
  // paint stands.
  EXPECT_EQ(A::wall_for("simple", "song"), "");
  EXPECT_EQ(A::wall_for("simple", ""), "paint_white");
  // An unknown style falls back to the level's own, modern for simple.
  EXPECT_EQ(A::resolve_style("simple", "nope"), "modern");
  EXPECT_EQ(A::resolve_style("bogus", ""), "cream");  // an unknown level counts as standard
  EXPECT_TRUE(A::preset("").empty());
  EXPECT_TRUE(A::preset("nope").empty());
  EXPECT_EQ(A::STYLE_NAMES().size(), 7u);
  const Value info = A::combo_info("standard");
  EXPECT_EQ(info["picked"], false);
  EXPECT_EQ(info["style_tagline"], "");
  EXPECT_EQ(info["style"], "cream");
}

// The user's own selection: off by default; a wall finish for the house and,
// per room, a floor and the furniture and lamps to place, kept per room while
// switching between rooms, become the planner's outside picks.
TEST_F(DlgAuto, OwnSelectionBecomesThePlansPicks) {
  MW::MainWindow win;
  orvu::data::_store_model("sofa", Value{{"name", "三人沙发"}, {"cat", "沙发"}, {"w", 2000}, {"d", 900}, {"h", 800}});
  auto walls = orvu::testing::rect_walls(0, 0, 4000, 4000, "o");
  // A second rectangle 2000 mm clear of the first, so that the house has two separate rooms to
  // switch between.
  for (auto& w : orvu::testing::rect_walls(6000, 0, 9000, 3000, "p")) walls.push_back(w);
  win.project.walls() = walls;
  win.project.invalidate_rooms();
  MW::_AutoDialog d(win);
  ASSERT_FALSE(d.gb_picks->isChecked());
  EXPECT_TRUE(d.picks().is_null());
  ASSERT_EQ(d.cb_room->count(), 2);
  d.btn_gen->click();
  EXPECT_EQ(d.plan["source"], "local");
  // Reads whatever plan the dialog holds at the time of the call, so the rule-made list must be
  // taken now, before the plan with picks replaces it.
  const auto furniture_of = [&](const std::string& key) {
    std::vector<std::string> out;
    for (const Value& rp : d.plan["rooms"])
      if (rp["key"] == key)
        for (const Value& f : rp["furniture"]) out.push_back(f["key"].get<std::string>());
    return out;
  };
  const std::string room0 = d.cb_room->itemData(0).toString().toStdString();
  const auto by_rules = furniture_of(room0);

  d.gb_picks->setChecked(true);
  EXPECT_FALSE(d.btn_apply->isEnabled());  // the preview no longer matches
  EXPECT_TRUE(d.picks().is_null());         // on, but nothing chosen
  // Looks two levels deep, categories on top and models beneath, and matches the model key kept in
  // the item's user data, not the text shown.
  const auto leaf = [](QTreeWidget* t, const QString& key) -> QTreeWidgetItem* {
    for (int i = 0; i < t->topLevelItemCount(); ++i)
      for (int j = 0; j < t->topLevelItem(i)->childCount(); ++j)
        if (t->topLevelItem(i)->child(j)->data(0, Qt::UserRole).toString() == key) return t->topLevelItem(i)->child(j);
    return nullptr;
  };
  ASSERT_NE(leaf(d.tree_furn, "sofa"), nullptr);
  EXPECT_EQ(leaf(d.tree_furn, "sofa")->parent()->text(0), "沙发");
  ASSERT_GT(d.tree_lamp->topLevelItemCount(), 0);
  QTreeWidgetItem* lamp = d.tree_lamp->topLevelItem(0)->child(0);
  // Entry 0 is 按方案, which leaves the choice to the plan, so more than one entry means there is a
  // real finish to select at index 1.
  ASSERT_GT(d.cb_wall->count(), 1);
  ASSERT_GT(d.cb_floor->count(), 1);
  EXPECT_EQ(d.cb_wall->itemText(0), "按方案");

  d.cb_wall->setCurrentIndex(1);
  d.cb_floor->setCurrentIndex(1);
  leaf(d.tree_furn, "sofa")->setCheckState(0, Qt::Checked);
  lamp->setCheckState(0, Qt::Checked);
  // Read while the first room is still shown, since the floor box changes with the room.
  const std::string wall = d.cb_wall->currentData().toString().toStdString();
  const std::string floor = d.cb_floor->currentData().toString().toStdString();
  const std::string lamp_key = lamp->data(0, Qt::UserRole).toString().toStdString();
  // The second room shows nothing chosen; back on the first, its choices again.
  d.cb_room->setCurrentIndex(1);
  EXPECT_EQ(d.cb_floor->currentIndex(), 0);
  EXPECT_EQ(leaf(d.tree_furn, "sofa")->checkState(0), Qt::Unchecked);
  d.cb_room->setCurrentIndex(0);
  EXPECT_EQ(d.cb_floor->currentData().toString().toStdString(), floor);
  EXPECT_EQ(leaf(d.tree_furn, "sofa")->checkState(0), Qt::Checked);
  // Only the first room is listed: the second was visited, but nothing was chosen in it.
  EXPECT_EQ(d.picks(), (Value{{"wall_mat", wall},
                              {"rooms", {{{"floor", floor},
                                          {"furniture", {"sofa"}},
                                          {"lamps", {lamp_key}},
                                          {"key", room0}}}}}));

  d.btn_gen->click();
  ASSERT_TRUE(d.btn_apply->isEnabled());
  // The source tells the two ways of planning apart: `local` for the rules alone, `ai` once picks
  // are handed in.
  EXPECT_EQ(d.plan["source"], "ai");
  EXPECT_EQ(d.plan["wall_mat"], wall);
  EXPECT_TRUE(d.txt->toPlainText().contains("外部选型")) << d.txt->toPlainText().toStdString();
  // The room holds the picked sofa, and of the rule base's pieces only its feature wall.
  const auto picked = furniture_of(room0);
  EXPECT_NE(std::find(picked.begin(), picked.end(), "sofa"), picked.end());
  EXPECT_LT(picked.size(), by_rules.size());
  for (const Value& rp : d.plan["rooms"]) {
    if (rp["key"] != room0) continue;
    EXPECT_EQ(rp["floor"], floor);
    // Guards the loop after it, which would pass without checking anything if the room had no
    // lamps.
    ASSERT_FALSE(rp["lamps"].empty());
    for (const Value& l : rp["lamps"]) EXPECT_EQ(l["key"], lamp_key);
  }
  // Unticking the section plans by the rules again.
  d.gb_picks->setChecked(false);
  EXPECT_FALSE(d.btn_apply->isEnabled());
  d.btn_gen->click();
  EXPECT_EQ(d.plan["source"], "local");
}
