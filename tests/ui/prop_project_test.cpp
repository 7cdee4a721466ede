/*
 * Checks the form shown when nothing is selected, which refresh(std::nullopt) builds from the
 * project's own values. The tests set project fields first, since the form reads them while it is
 * built, and then edit its controls and look at the project, the undo list and the status line.
 * Building the form must write nothing back.
 */
#include "prop_test_util.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

TEST_F(PropTest, ProjectFormShowsStoredValuesAndWritesNothing) {
  // Fractions are used because whole numbers would not tell cutting from rounding.
  proj().def_wall_h = 2999.9;
  proj().def_wall_thick = 180.6;
  panel().refresh(std::nullopt);
  EXPECT_EQ(field<QSpinBox>("默认层高")->value(), 2999);  // cut
  EXPECT_EQ(field<QSpinBox>("默认墙厚")->value(), 181);   // rounded
  EXPECT_EQ(field<QLabel>("总套内面积")->text(), "0.0 ㎡");
  EXPECT_EQ(field("院内面积"), nullptr);
  EXPECT_EQ(field<QToolButton>("房顶样式")->text(), "未指定");
  EXPECT_EQ(field("屋面坡度"), nullptr);
  // Filling the boxes must not run their setters, or merely looking at a plan would mark it as
  // changed.
  EXPECT_FALSE(win->dirty);
  EXPECT_EQ(undo_n(), 0u);
}

TEST_F(PropTest, ProjectFormRowsInOrder) {
  panel().refresh(std::nullopt);
  const QStringList want{"<b>方案</b>", "方案名称", "总套内面积", "默认层高", "全屋房基", "默认墙厚",
                         "<b>屋顶（按户型自动生成）</b>", "房顶样式", "<b>图签（出图标题栏）</b>",
                         "出图套图框（右下角标题栏）", "设计单位", "联系方式", "图名", "图号", "比例", "日期", "设计", "审核"};
  EXPECT_EQ(rows().mid(0, want.size()), want);
  // Two more rows follow the listed ones; only their number is checked here.
  EXPECT_EQ(rows().size(), want.size() + 2);
  EXPECT_EQ(field<QLineEdit>("日期")->placeholderText(), "留空 = 今天");
  EXPECT_EQ(field<QLineEdit>("图名")->placeholderText(), "留空则不显示");
}

TEST_F(PropTest, NameAndTitleBlockAreUndoStepsAndTheFormStays) {
  proj().title_block = Value{{"company", "甲"}};
  proj().name = "别墅";
  panel().refresh(std::nullopt);
  auto* name = field<QLineEdit>("方案名称");
  name->setText("   ");
  // Setting the text from code does not emit editingFinished, so the signal is sent by hand. A
  // name of blanks only is replaced by the placeholder name.
  Q_EMIT name->editingFinished();
  EXPECT_EQ(proj().name, "未命名方案");
  Q_EMIT name->editingFinished();  // no change: no step
  auto* co = field<QLineEdit>("设计单位");
  EXPECT_EQ(co->text(), "甲");
  co->clear();
  Q_EMIT co->editingFinished();
  full<QCheckBox>("出图套图框（右下角标题栏）")->setChecked(false);
  // Clearing a field stores an empty string and keeps the key.
  EXPECT_EQ(proj().title_block, (Value{{"company", ""}, {"enabled", false}}));
  EXPECT_TRUE(win->dirty);
  // One step each for the name, the company and the frame switch; the repeated signal added none.
  EXPECT_EQ(undo_n(), 3u);
  // The form stays: these setters do not rebuild it.
  EXPECT_EQ(field<QLineEdit>("设计单位"), co);
  // Without keyboard tracking a spin box reports a typed number once, when it is confirmed, so
  // typing 2800 does not become four edits.
  for (auto* sb : {field<QSpinBox>("默认层高"), field<QSpinBox>("默认墙厚")}) EXPECT_FALSE(sb->keyboardTracking());
}

TEST_F(PropTest, BaseHeightIsOneUndoStepAndReports) {
  panel().refresh(std::nullopt);
  auto* base = field<QSpinBox>("全屋房基");
  EXPECT_FALSE(base->keyboardTracking());
  base->setValue(500);
  EXPECT_DOUBLE_EQ(proj().def_base_h, 500.0);
  EXPECT_EQ(undo_n(), 1u);
  EXPECT_EQ(msg(), "全屋房基已设为：500 mm");
}

TEST_F(PropTest, ChosenRoofStyleAddsItsRows) {
  proj().roof = Value{{"style", "roof_shed"}};
  panel().refresh(std::nullopt);
  ASSERT_NE(field("屋面坡度"), nullptr);
  EXPECT_NE(field("檐口出挑"), nullptr);
  EXPECT_NE(full("建造屋顶（自动计算 + 建造）"), nullptr);
  auto* pitch = field<QAbstractSpinBox>("屋面坡度");
  EXPECT_FALSE(pitch->keyboardTracking());
}

TEST_F(PropTest, RoofRowsDrawEmphasisBoldWithoutAsterisks) {
  proj().roof = Value{{"style", "roof_hip"}};
  panel().refresh(std::nullopt);
  ASSERT_NE(field("屋面坡度"), nullptr);
  for (auto* l : panel().body->findChildren<QLabel*>()) EXPECT_FALSE(l->text().contains("**")) << l->text().toStdString();
  for (const char* row : {"房顶样式", "屋面坡度", "檐口出挑"})
    EXPECT_FALSE(field(row)->toolTip().contains("**")) << row << ": " << field(row)->toolTip().toStdString();
  // Finding the bold tag shows that the marks were converted, not just stripped.
  EXPECT_TRUE(field("屋面坡度")->toolTip().contains("<b>屋面材料</b>")) << field("屋面坡度")->toolTip().toStdString();
  EXPECT_TRUE(field("房顶样式")->toolTip().contains("<b>效果图</b>")) << field("房顶样式")->toolTip().toStdString();
}
