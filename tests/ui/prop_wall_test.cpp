/*
 * Checks which rows straight, bent and fence walls get, how stored values are displayed, and what
 * an edit does to the wall, the undo list and the status line. Calling setValue fires the box's
 * change signal at once and so stands for a confirmed edit, while typed keys wait for Return.
 * Displaying a wall must leave its data alone even when a box cannot hold the value. An edit may
 * rebuild the form, so controls are looked up again afterwards.
 */
#include "prop_test_util.h"

#include "base/errors.h"
#include "mainwin/link_switch.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTest>

TEST_F(PropTest, StraightAndArcWallRows) {
  auto w = wall(0, 0, 4000, 0);
  show_wall(w);
  auto r = rows();
  EXPECT_TRUE(r.contains("长度"));
  for (const char* no : {"弦长", "半径", "拱高", "转直墙", "围墙段长"}) EXPECT_FALSE(r.contains(no)) << no;
  EXPECT_EQ(undo_n(), 0u);

  // Bulge range: the whole part of max(chord/2, |arc|, 100).
  struct Case {
    double chord, arc;
    int lim;
  };
  // The three cases let each term win in turn: 6000/2 = 3000; then 100 over 60 and 30; then the
  // stored bulge of 800 over 500, so the box does not cut a bulge that already exists.
  for (const Case c : {Case{6000, 1000, 3000}, Case{120, 30, 100}, Case{1000, 800, 800}}) {
    auto a = wall(0, 1000, c.chord, 1000);
    a->arc = c.arc;
    show_wall(a);
    r = rows();
    EXPECT_TRUE(r.contains("弧长") && r.contains("弦长") && r.contains("转直墙")) << c.chord;
    auto* bulge = field<QSpinBox>("拱高");
    ASSERT_TRUE(bulge);
    EXPECT_EQ(bulge->maximum(), c.lim);
    EXPECT_EQ(bulge->minimum(), -c.lim);
  }
}

TEST_F(PropTest, StoredValuesOutOfRangeShowClampedAndStay) {
  auto w = wall(0, 0, 4000, 0);
  w->thick = 700.0;
  w->height = std::nan("");
  w->decor = Value{{"skirt_h", "abc"}};
  show_wall(w);
  // The box stops at 600, the height that is no number reads as 3000, and the unreadable skirting
  // shows the box's text for none, while the record keeps its 700.
  EXPECT_EQ(field<QSpinBox>("墙厚")->value(), 600);
  EXPECT_EQ(field<QSpinBox>("起点墙高")->value(), 3000);
  EXPECT_EQ(field<QSpinBox>("踢脚线")->text(), "不做");
  EXPECT_DOUBLE_EQ(w->thick, 700.0);
  EXPECT_EQ(undo_n(), 0u);
}

// Height rules: (linked, height, h2) then an edit of the start or end box.
TEST_F(PropTest, HeightRules) {
  struct Case {
    bool unlink;
    // An h2 of 0 means the end is as high as the start. A real end height of 0 therefore cannot be
    // stored and becomes 1.
    double height, h2;
    const char* box;
    int v;
    double want_h, want_h2;
  };
  const Case cases[] = {
      {false, 3000, 0, "起点墙高", 2800, 2800, 0},     // linked: level
      {true, 3000, 0, "起点墙高", 2800, 2800, 3000},   // unlinked: the end keeps its height
      {true, 3000, 2800, "起点墙高", 2800, 2800, 0},   // within 1 mm of the old end: level
      {false, 3000, 0, "终点墙高", 2500, 2500, 0},     // linked end edit moves both
      {true, 3000, 0, "终点墙高", 2500, 3000, 2500},   // unlinked: a sloped wall
      {true, 3000, 0, "终点墙高", 0, 3000, 1},         // 0 is reserved: 1 mm
  };
  for (const Case& c : cases) {
    auto w = wall(0, 0, 4000, 0);
    w->height = c.height;
    w->h2 = c.h2;
    // The link is panel state kept by wall uid, not wall data. Without an entry the heights are
    // linked, which the cases with unlink false rely on.
    if (c.unlink) panel()._wall_h_link[w->uid] = false;
    show_wall(w);
    field<QSpinBox>(c.box)->setValue(c.v);
    EXPECT_DOUBLE_EQ(w->height, c.want_h) << c.box << c.v;
    EXPECT_DOUBLE_EQ(w->h2, c.want_h2) << c.box << c.v;
  }
  // The form still shows the wall of the last case, where 0 was entered.
  EXPECT_TRUE(msg().startsWith("终点端墙高按 1mm 存"));
  EXPECT_EQ(field<QSpinBox>("终点墙高")->value(), 1);
}

TEST_F(PropTest, LinkSwitchOnLevelAndSlopedWalls) {
  auto w = wall(0, 0, 4000, 0);
  show_wall(w);
  auto* sw = panel().body->findChild<MW::HeightLinkSwitch*>();
  ASSERT_TRUE(sw);
  EXPECT_TRUE(sw->isChecked());
  EXPECT_EQ(field<QSpinBox>("终点墙高")->value(), field<QSpinBox>("起点墙高")->value());
  sw->btn->click();  // unlinking changes no model data and keeps the form
  EXPECT_EQ(undo_n(), 0u);
  EXPECT_EQ(panel().body->findChild<MW::HeightLinkSwitch*>(), sw);
  field<QSpinBox>("起点墙高")->setValue(2000);
  EXPECT_TRUE(w->is_ramp());
  EXPECT_TRUE(rows().contains("坡墙：顶边倾斜（平面图不变，3D 按斜顶建墙）"));
  // The edit made the wall sloped and changed the rows, so the switch is fetched again instead of
  // using the old pointer.
  sw = panel().body->findChild<MW::HeightLinkSwitch*>();
  EXPECT_FALSE(sw->isChecked());
  EXPECT_EQ(field<QSpinBox>("终点墙高")->value(), 3000);
  const auto before = undo_n();
  sw->btn->click();  // linking a sloped wall levels it
  EXPECT_FALSE(w->is_ramp());
  EXPECT_EQ(undo_n(), before + 1);
  EXPECT_EQ(msg(), "两端墙高已关联：终点墙高按起点墙高 2000 mm 拉平");
}

TEST_F(PropTest, FenceRowsAndUniformButtonsStayOnTheStorey) {
  auto w = wall(0, 0, 4000, 0);
  w->fence = "fence_brick";
  auto other = wall(0, 1000, 4000, 1000);
  show_wall(w);
  auto* seg = field<QSpinBox>("围墙段长");
  ASSERT_TRUE(seg);
  EXPECT_FALSE(seg->keyboardTracking());
  EXPECT_TRUE(full("围墙段长恢复默认(3 米)")->toolTip().contains(" 米）。"));
  seg->setValue(2500);
  EXPECT_DOUBLE_EQ(w->fence_seg, 2500.0);
  full("围墙段长恢复默认(3 米)")->click();
  // A length of 0 stands for the default, so the reset clears the wall's own value and does not
  // store 3000.
  EXPECT_DOUBLE_EQ(w->fence_seg, 0.0);

  field<QSpinBox>("墙厚")->setValue(300);
  // The button also changes the project's default thickness, and the count of 2 includes the
  // selected wall.
  full("全部墙设为同一厚度")->click();
  EXPECT_DOUBLE_EQ(other->thick, 300.0);
  EXPECT_DOUBLE_EQ(proj().def_wall_thick, 300.0);
  EXPECT_EQ(msg(), "全部 2 面墙厚已设为 300 mm");
  field<QSpinBox>("踢脚线")->setValue(120);
  // Only the edited key is stored, not a full set of decor values.
  EXPECT_EQ(w->decor, (Value{{"skirt_h", 120.0}}));
  full("装饰构件应用到全部墙")->click();
  EXPECT_EQ(other->decor, w->decor);
}

TEST_F(PropTest, TypedThicknessAppliesOnceWhenConfirmed) {
  auto w = wall(0, 0, 4000, 0);
  show_wall(w);
  auto* box = field<QSpinBox>("墙厚");
  box->setFocus();
  // Selecting the old number makes the typed digits replace it.
  box->selectAll();
  QTest::keyClicks(box, "240");
  EXPECT_DOUBLE_EQ(w->thick, 200.0);  // nothing while typing
  EXPECT_EQ(undo_n(), 0u);
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(w->thick, 240.0);
  EXPECT_EQ(undo_n(), 1u);
}

TEST_F(PropTest, MaterialComboFollowsHouseForUnknownKey) {
  auto w = wall(0, 0, 4000, 0);
  w->mat = "no_such_finish";
  show_wall(w);
  auto* cb = field<QComboBox>("墙面材质");
  EXPECT_EQ(cb->currentText(), "跟随全屋");
  // The follow-house entry is display only: the unknown key survives until an entry is picked.
  EXPECT_EQ(w->mat, "no_such_finish");
  cb->setCurrentIndex(1);
  EXPECT_EQ(w->mat, cb->itemData(1).toString().toStdString());
}

// A form edit that fails half-way is withdrawn: the plan as before, the undo
// list as before, and the status line says what failed.
TEST_F(PropTest, AFailedFormEditIsWithdrawnAndSaysSo) {
  wall(0, 0, 4000, 0);
  // One step is already on the list, so withdrawing one too many would show in the count.
  cv()._push();
  const std::size_t n = undo_n();
  // _safe returns a callable, hence the call at the end. The exception comes after x2 was changed,
  // so the restore is tested on an edit that is half done.
  panel()._safe([&] {
    panel()._edit([&] {
      proj().walls()[0]->x2 = 9000.0;
      throw orvu::ValueError("墙体数据有误");
    });
  })();
  EXPECT_EQ(undo_n(), n);
  // The wall is read through the project again, because restoring may have put other objects in
  // the list.
  EXPECT_EQ(proj().walls()[0]->x2.value(), 4000.0);
  EXPECT_EQ(msg(), "修改属性失败，已撤回：墙体数据有误");

  // A wall whose thickness no file could hold: the length field is refused.
  auto w = wall(0, 2000, 4000, 2000);
  show_wall(w);
  // Set after the form was built, so that only the length edit meets the invalid thickness. It is
  // refused before x2 changes or a step is added.
  w->thick = std::nan("");
  auto* len = field<QSpinBox>("长度");
  ASSERT_TRUE(len);
  len->setValue(5000);
  EXPECT_EQ(undo_n(), n);
  EXPECT_EQ(w->x2.value(), 4000.0);
  EXPECT_EQ(msg(), "改不了：这面墙的坐标或墙厚不是有效数字");
}
