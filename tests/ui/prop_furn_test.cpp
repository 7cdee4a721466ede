/*
 * Checks the property forms of placed items: plain ones, roads and lamps. Each test puts an item
 * in the plan, shows it, drives the boxes and buttons by their row labels, and reads back the
 * record and the number of undo steps. A setter may rebuild the form, so boxes are looked up again
 * after an edit instead of being reused.
 */
#include "prop_test_util.h"

#include "data/model_library.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

namespace D = orvu::data;

namespace {

// setValue does not emit editingFinished, so it is sent by hand for boxes that store their value
// only on that signal.
void commit(QSpinBox* sb, int v) {
  sb->setValue(v);
  Q_EMIT sb->editingFinished();
}

}  // namespace

TEST_F(PropTest, GenericItemRowsAndUnknownKey) {
  auto f = item("no_such_model");
  show_item(f);
  EXPECT_EQ(rows(), (QStringList{"<b>未知模型</b>", "类别", "宽度", "深度", "高度", "旋转", "恢复默认尺寸", "旋转 90° (R)",
                                 "删除 (Delete)", "尺寸改动即时生效，可 Ctrl+Z 撤销。"}));
  EXPECT_EQ(field<QLabel>("类别")->text(), "其他");
  // The box shows the fallback width while the record holds none; showing the form stores nothing
  // and adds no undo step.
  EXPECT_EQ(field<QSpinBox>("宽度")->value(), 600);
  EXPECT_EQ(undo_n(), 0u);
}

TEST_F(PropTest, SizeEditsSkipChangesUnderHalfAMillimetre) {
  auto f = item("no_such_model");
  show_item(f);
  commit(field<QSpinBox>("宽度"), 600);  // the catalogue width: stays unset
  EXPECT_FALSE(f->w);
  EXPECT_EQ(undo_n(), 0u);
  commit(field<QSpinBox>("宽度"), 800);
  ASSERT_TRUE(f->w);
  EXPECT_DOUBLE_EQ(*f->w, 800.0);
  EXPECT_EQ(undo_n(), 1u);
  // 800.4 differs from the stored 800 by 0.4, under the half millimetre that counts as a change.
  panel()._set_furn_num(f, "w", 800.4);
  EXPECT_EQ(undo_n(), 1u);
  // A hand-set height ends a beam's automatic height; a width does not.
  f->attrs = Value{{"auto_h", 300.0}, {"k", 1}};
  panel()._set_furn_num(f, "w", 900);
  EXPECT_TRUE(f->attrs.contains("auto_h"));
  panel()._set_furn_num(f, "h", 900);
  EXPECT_EQ(f->attrs, (Value{{"k", 1}}));
  // Resetting always records a step.
  f->w.reset();
  f->d.reset();
  f->h.reset();
  const auto n = undo_n();
  full("恢复默认尺寸")->click();
  EXPECT_EQ(undo_n(), n + 1);
}

TEST_F(PropTest, RotationBoxStepsAndWraps) {
  auto f = item("no_such_model", 5000, 5000);
  f->rot = -90.0;
  show_item(f);
  auto* rot = field<QSpinBox>("旋转");
  // -90 is shown as the same angle within a full turn: -90 + 360 = 270.
  EXPECT_EQ(rot->value(), 270);
  EXPECT_FALSE(rot->keyboardTracking());
  rot->stepUp();
  rot = field<QSpinBox>("旋转");
  // One step is 15 degrees: 270 + 15 = 285.
  EXPECT_DOUBLE_EQ(f->rot, 285.0);
  EXPECT_EQ(undo_n(), 1u);
  f->rot = 359;
  show_item(f);
  // 359 + 15 = 374 lies beyond the range, so the box goes to its minimum 0 and not to 14.
  field<QSpinBox>("旋转")->stepUp();  // past 359 wraps to 0
  EXPECT_DOUBLE_EQ(f->rot, 0.0);
  panel()._set_furn_rot_deg(f, 360);  // the same angle: nothing
  EXPECT_EQ(undo_n(), 2u);
}

TEST_F(PropTest, RoadRows) {
  D::_store_model("lib_road_cement", Value{{"name", "水泥路"}, {"cat", "道路"}, {"w", 3000.0}, {"d", 3000.0}, {"h", 100.0}});
  D::_store_model("lib_road_curve_asphalt",
                  Value{{"name", "弯道"}, {"cat", "道路"}, {"w", 10000.0}, {"d", 10000.0}, {"h", 100.0}});
  auto s = item("lib_road_cement");
  show_item(s);
  EXPECT_TRUE(rows().contains("路段长度"));
  EXPECT_FALSE(rows().contains("弧长（90°弯）"));
  commit(field<QSpinBox>("路面宽度"), 2000);
  commit(field<QSpinBox>("路段长度"), 5000);
  // For a straight road the surface width is stored in d and the segment length in w.
  EXPECT_DOUBLE_EQ(*s->d, 2000.0);
  EXPECT_DOUBLE_EQ(*s->w, 5000.0);
  // Unlike the size boxes, this one applies on setValue alone, and writes both the thick attribute
  // and the height.
  field<QSpinBox>("路面厚度")->setValue(150);
  EXPECT_EQ(orvu::get(s->attrs, "thick"), 150.0);
  EXPECT_DOUBLE_EQ(*s->h, 150.0);

  auto c = item("lib_road_curve_asphalt");
  // A curve's w and d are 2.5 times its surface width, so 10000 reads as 4000, and typing 3000
  // below stores 7500 in both.
  c->w = 4000.0 * 2.5;
  show_item(c);
  auto* wb = field<QSpinBox>("路面宽度");
  EXPECT_EQ(wb->value(), 4000);
  EXPECT_EQ(wb->minimum(), 300);
  // A quarter circle of radius 4000: 4000 * π / 2 = 6283.
  EXPECT_EQ(field<QLabel>("弧长（90°弯）")->text(), "6283 mm");
  const auto n = undo_n();
  commit(wb, 4000);  // unchanged on screen: no step
  EXPECT_EQ(undo_n(), n);
  commit(field<QSpinBox>("路面宽度"), 3000);
  EXPECT_DOUBLE_EQ(*c->w, 7500.0);
  EXPECT_DOUBLE_EQ(*c->d, 7500.0);
  EXPECT_EQ(undo_n(), n + 1);
  panel()._set_road_thick(c, 100);  // no thick stored: 100 already
  EXPECT_EQ(undo_n(), n + 1);
}

TEST_F(PropTest, LampSection) {
  auto f = item("lamp_pend_1");
  show_item(f);
  EXPECT_EQ(field<QLabel>("功率 / 色温")->text(), "12 W · 3000 K · 75 lm");
  auto* mount = field<QComboBox>("挂载方式");
  EXPECT_EQ(mount->currentData().toString(), "ceil");
  auto* z = field<QSpinBox>("安装高度");
  EXPECT_EQ(z->value(), 650);
  // The 650 on show is a default. Leaving the box without a change must not turn it into a stored
  // height.
  Q_EMIT z->editingFinished();  // left unchanged: nothing stored
  EXPECT_FALSE(f->z);
  EXPECT_EQ(undo_n(), 0u);
  mount->setCurrentIndex(1);  // wall: the record's z or 0
  EXPECT_EQ(f->mount, "wall");
  EXPECT_EQ(field<QSpinBox>("安装高度")->value(), 0);
  commit(field<QSpinBox>("安装高度"), 1800);
  EXPECT_DOUBLE_EQ(*f->z, 1800.0);
  full("恢复默认高度")->click();
  EXPECT_FALSE(f->z);
  const auto n = undo_n();
  full("恢复默认高度")->click();  // one step even when already none
  EXPECT_EQ(undo_n(), n + 1);
  // Switching the lamp off must leave the mounting chosen above as it is.
  field<QCheckBox>("开关")->setChecked(false);
  EXPECT_FALSE(f->on);
  EXPECT_EQ(f->mount, "wall");
}
