/*
 * Checks the property forms of doors, plain openings and windows: the style a record reads as, the
 * limits and rounding of the number boxes, the window trim rows, and when an edit is stored. Tests
 * change a record directly and show it again, or work the controls and then read the record. Undo
 * counts run through them all: showing a form adds no step, a real edit adds one, and repeating a
 * value adds none.
 */
#include "prop_test_util.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Gives the text of the first checked button in a style row, or an empty string when none is
// checked, as for a variant the form does not know.
QString checked_style(QWidget* row) {
  for (auto* b : row->findChildren<QPushButton*>())
    if (b->isChecked()) return b->text();
  return {};
}

}  // namespace

TEST_F(PropTest, CurrentStyleOfDoorsOpeningsAndWindows) {
  auto w = wall(0, 0, 6000, 0);
  struct Case {
    const char* kind;
    const char* part;
    const char* variant;
    const char* row;
    const char* want;
  };
  // A known part wins over the variant: the glass door reads as glass although its variant is
  // door_slide. An unknown part such as "odd" leaves the choice to the variant, and an empty
  // variant gives the plain style of the kind. A window variant that is not known checks no button
  // at all.
  const Case cases[] = {
      {"door", "", "door_dbl", "款式", "双开门"},
      {"door", "", "door_slide", "款式", "推拉门"},
      {"door", "lib_gen_door_glass", "door_slide", "款式", "玻璃门"},
      {"door", "", "", "款式", "单开门"},
      {"opening", "odd", "opening_arch", "款式", "拱形门洞"},
      {"opening", "odd", "", "款式", "方形门洞"},
      {"window", "", "", "类型", "平开窗"},
      {"window", "", "window_odd", "类型", ""},
  };
  for (const Case& c : cases) {
    auto o = opening(w, c.kind, 1000, 900);
    o->part = c.part;
    o->variant = c.variant;
    show_op(w, o);
    ASSERT_TRUE(field(c.row)) << c.kind;
    EXPECT_EQ(checked_style(field(c.row)), c.want) << c.kind << c.variant;
    // The angle row depends on the variant and not on the style shown, so the glass door with
    // door_slide has no angle either. The direction row is there for every door.
    const bool slide = std::string(c.variant) == "door_slide";
    EXPECT_EQ(field("开合度数") != nullptr, std::string(c.kind) == "door" && !slide);
    EXPECT_EQ(field("开向") != nullptr, std::string(c.kind) == "door");
  }
  EXPECT_EQ(undo_n(), 0u);
}

// The double door is already the style on show, derived from the variant alone. Clicking it must
// still count as an edit, because the part is not stored yet.
TEST_F(PropTest, DerivedStyleClickStoresThePart) {
  auto w = wall(0, 0, 6000, 0);
  auto o = opening(w, "door", 1000, 900);
  o->variant = "door_dbl";
  show_op(w, o);
  for (auto* b : field("款式")->findChildren<QPushButton*>())
    if (b->text() == "双开门") b->click();
  EXPECT_EQ(o->part, "lib_gen_door_double");
  EXPECT_EQ(undo_n(), 1u);
  EXPECT_EQ(msg(), "门款式：双开门");
}

TEST_F(PropTest, SwingAngleRoundingAndPresets) {
  auto w = wall(0, 0, 6000, 0);
  auto o = opening(w, "door", 1000, 900);
  // Halves go to the even number: 42.5 shows 42 and 43.5 shows 44.
  for (auto [stored, shown] : {std::pair{42.5, 42}, {43.5, 44}}) {
    o->swing_deg = stored;
    show_op(w, o);
    EXPECT_EQ(field<QSpinBox>("开合度数")->value(), shown);
  }
  // 45.3 shows as 45, yet the 45° preset must still act, since the stored angle differs from it.
  o->swing_deg = 45.3;
  show_op(w, o);
  // The row is looked up at each press, because an earlier press may have replaced the form.
  auto press = [&](const QString& t) {
    for (auto* b : field("常用")->findChildren<QPushButton*>())
      if (b->text() == t) b->click();
  };
  press("半开 45°");
  EXPECT_DOUBLE_EQ(o->swing_deg, 45.0);
  EXPECT_EQ(msg(), "门开合度数：45°");
  const auto n = undo_n();
  const int refreshes = panel().refreshes;
  // The angle is now exactly 45, so the same preset adds no undo step and does not refresh the
  // panel.
  press("半开 45°");
  EXPECT_EQ(undo_n(), n);
  EXPECT_EQ(panel().refreshes, refreshes);
}

TEST_F(PropTest, HeightLimitFollowsTheWallTop) {
  auto low = wall(0, 0, 6000, 0);
  low->height = 250.0;
  auto o = opening(low, "window", 1000, 900);
  show_op(low, o);
  // The wall is only 250 high, but the limit does not go below 300.
  EXPECT_EQ(field<QSpinBox>("高度")->maximum(), 300);

  auto ramp = wall(0, 2000, 4000, 2000);
  ramp->height = 2400.0;
  ramp->h2 = 3200.0;
  auto r = opening(ramp, "window", 1000, 800);  // middle at 1400
  show_op(ramp, r);
  // The limit is the wall top above the middle of the opening. The middle is 1000 + 800 / 2 = 1400
  // along a 4000 wall, so the top is 2400 + 800 * 1400 / 4000 = 2680.
  EXPECT_EQ(field<QSpinBox>("高度")->maximum(), 2680);
  EXPECT_EQ(field<QLabel>("墙高")->text(), "2680 mm（坡墙）");
  EXPECT_EQ(field<QLabel>("墙厚")->text(), "200 mm");
}

TEST_F(PropTest, OpeningWithoutItsWall) {
  auto w = wall(0, 0, 6000, 0);
  auto o = opening(w, "door", 1000, 900);
  // The canvas finds the opening through its wall; a wall uid that differs
  // gives no wall and no opening: the project form.
  show(Sel{"opening", "", "gone", o->uid});
  EXPECT_TRUE(rows().contains("方案名称"));
}

TEST_F(PropTest, WindowTrimRowsAndEnablingMatrix) {
  auto w = wall(0, 0, 6000, 0);
  auto o = opening(w, "window", 1000, 1500);
  show_op(w, o);
  const QStringList r = rows();
  const QStringList want{"窗套（贴脸 + 筒子板）", "套线色", "窗台板", "窗台板色", "窗帘", "帘身精模", "帘型", "挂法", "帘长",
                         "开合度", "收起", "窗帘色", "帘眉（幔头）", "帘眉样式", "帘眉高", "帘眉色", "帘身图案", "图案平铺",
                         "图案应用到全部窗"};
  // Only the run of rows from the first trim row is compared, in exact order; the rows before it
  // may change freely. The check for -1 comes first, as mid would otherwise start from a row that
  // was not found.
  const int at = r.indexOf("窗套（贴脸 + 筒子板）");
  ASSERT_GE(at, 0);
  EXPECT_EQ(r.mid(at, want.size()), want);
  EXPECT_EQ(r.last(), "提示：选中后画布上也可滚轮调宽度。");

  // (curtain on, type) -> enabled state of each control.
  struct Case {
    bool curtain;
    const char* type;
    bool type_, hang, raise, tex, valance;
  };
  // Cloth and blind use different controls: hanging and length belong to cloth, raising to a
  // blind. With the curtain off, the hanging rows still follow the type and stay enabled, while
  // the others are disabled.
  const Case cases[] = {
      {true, "cloth", true, true, false, true, true},
      {true, "blind", true, false, true, false, false},
      {false, "cloth", false, true, false, false, false},
  };
  for (const Case& c : cases) {
    // The whole decor is replaced, so no valance key is left from an earlier case and the valance
    // rows below stay disabled.
    o->decor = Value{{"curtain", c.curtain}, {"curtain_type", c.type}};
    show_op(w, o);
    EXPECT_EQ(field("帘型")->isEnabled(), c.type_) << c.type;
    EXPECT_EQ(field("开合度")->isEnabled(), c.type_) << c.type;
    EXPECT_EQ(full("帘身精模")->isEnabled(), c.type_) << c.type;
    EXPECT_EQ(field("挂法")->isEnabled(), c.hang) << c.type;
    EXPECT_EQ(field("帘长")->isEnabled(), c.hang) << c.type;
    EXPECT_EQ(field("收起")->isEnabled(), c.raise) << c.type;
    EXPECT_EQ(field("帘身图案")->isEnabled(), c.tex) << c.type;
    EXPECT_EQ(field("图案平铺")->isEnabled(), c.tex) << c.type;
    EXPECT_EQ(full("帘眉（幔头）")->isEnabled(), c.valance) << c.type;
    EXPECT_FALSE(field("帘眉样式")->isEnabled());  // valance unchecked
    EXPECT_FALSE(field("帘眉色")->isEnabled());
  }
}

TEST_F(PropTest, DecorValuesAndWrites) {
  auto w = wall(0, 0, 6000, 0);
  auto o = opening(w, "window", 1000, 1500);
  // Values that need treatment on display: 62.5 rounds to the even 62, and a valance height of 0
  // shows the default 180. Neither correction is written back, so the undo count stays 0.
  o->decor = Value{{"curtain_open", 62.5}, {"curtain_valance_h", 0}, {"curtain_valance", true}};
  show_op(w, o);
  EXPECT_EQ(field<QSpinBox>("开合度")->value(), 62);
  EXPECT_EQ(field<QSpinBox>("帘眉高")->value(), 180);
  EXPECT_TRUE(field("帘眉样式")->isEnabled());
  EXPECT_EQ(field("帘眉色")->styleSheet(), field("窗帘色")->styleSheet());  // empty: follows the curtain
  EXPECT_EQ(undo_n(), 0u);
  field<QComboBox>("挂法")->setCurrentIndex(1);
  EXPECT_EQ(orvu::get(o->decor, "curtain_hang"), "rod");
  EXPECT_EQ(undo_n(), 1u);

  // Typed values wait for confirmation.
  auto* open = field<QSpinBox>("开合度");
  open->setFocus();
  open->selectAll();
  QTest::keyClicks(open, "80");
  // Still the one step from the hanging style: the typed 80 is held in the box until Return.
  EXPECT_EQ(undo_n(), 1u);
  QTest::keyClick(open, Qt::Key_Return);
  EXPECT_EQ(orvu::get(o->decor, "curtain_open"), 80.0);
}

// Without keyboard tracking the box holds back its change signal while digits are typed. Otherwise
// 1, 15 and 150 would each be offered as a width on the way to 1500.
TEST_F(PropTest, TypedWidthAppliesWhenConfirmed) {
  auto w = wall(0, 0, 6000, 0);
  auto o = opening(w, "door", 1000, 900);
  show_op(w, o);
  auto* box = field<QSpinBox>("宽度");
  EXPECT_FALSE(box->keyboardTracking());
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "1500");
  EXPECT_DOUBLE_EQ(o->width, 900.0);
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(o->width, 1500.0);
  EXPECT_EQ(undo_n(), 1u);
}

// Restoring resets width, height and swing angle together in a single undo step. The side the door
// opens to and its decor are choices of another sort and must survive.
TEST_F(PropTest, RestoreDefaultKeepsSideAndDecor) {
  auto w = wall(0, 0, 6000, 0);
  auto o = opening(w, "door", 1000, 1300);
  o->swing_deg = 30.0;
  o->outswing = true;
  o->height = 1900.0;
  o->decor = Value{{"casing", false}};
  show_op(w, o);
  // A door shows only the casing rows before the buttons.
  const QStringList r = rows();
  const int at = r.indexOf("门套（贴脸 + 筒子板）");
  ASSERT_GE(at, 0);
  // The buttons share one row that holds a plain widget, listed as <QWidget>, so the restore
  // button is found by its text among the wrap buttons of the body.
  EXPECT_EQ(r.mid(at + 1), (QStringList{"套线色", "<QWidget>", "提示：选中后画布上也可滚轮调宽度。"}));
  for (auto* b : panel().body->findChildren<MW::WrapButton*>())
    if (b->fullText() == "恢复默认") b->click();
  EXPECT_DOUBLE_EQ(o->width, 900.0);
  EXPECT_DOUBLE_EQ(o->height, 2100.0);
  EXPECT_DOUBLE_EQ(o->swing_deg, 90.0);
  EXPECT_TRUE(o->outswing);
  EXPECT_EQ(o->decor, (Value{{"casing", false}}));
  EXPECT_EQ(undo_n(), 1u);
}
