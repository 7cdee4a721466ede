/*
 * Drives the property panel with pillars, beams, floor holes and a plant, and checks the rows it
 * builds, the values it writes to the record, the undo steps and the status message. The fixture
 * puts records straight into the project without an undo step, so the undo counts measure what the
 * panel did. A record changed behind the panel's back reads correctly in the rows only after
 * another show_item, or after a panel method that rebuilds the form. The underscore methods are
 * also called directly, without showing the item first.
 */
#include "prop_test_util.h"

#include "data/model_library.h"

#include <QComboBox>
#include <QSpinBox>

#include <cmath>

namespace D = orvu::data;

TEST_F(PropTest, ElevationRowsOfPillarsAndBeams) {
  auto p = item("pillar");
  show_item(p);
  QStringList r = rows();
  for (const char* t : {"安装高度", "表面材质", "表面贴图", "图案平铺"}) EXPECT_TRUE(r.contains(t)) << t;
  EXPECT_FALSE(r.contains("梁下"));
  auto* z = field<QSpinBox>("安装高度");
  EXPECT_EQ(z->value(), 0);
  Q_EMIT z->editingFinished();  // unchanged: z stays none (follows the room base)
  EXPECT_FALSE(p->z);
  EXPECT_EQ(undo_n(), 0u);
  // Heights are stored to a tenth of a millimetre: 1234.56 becomes 1234.6.
  panel()._set_furn_z(p, 1234.56);
  EXPECT_DOUBLE_EQ(*p->z, 1234.6);

  // Beam top at the upper floor: storey height minus the part height.
  auto b = item("beam", 0, 3000);
  b->h = 3000.0;
  proj().def_wall_h = 2800.0;
  show_item(b);
  ASSERT_NE(field("梁下"), nullptr);
  for (auto* btn : panel().body->findChildren<QPushButton*>())
    if (btn->text() == "梁顶齐上层楼面") btn->click();
  // 2800 - 3000 = -200: a part taller than the storey gets a negative z, with no clamping at 0.
  EXPECT_DOUBLE_EQ(*b->z, -200.0);
  // The button is searched for again from the current body, because the first click may have
  // replaced the form.
  for (auto* btn : panel().body->findChildren<QPushButton*>())
    if (btn->text() == "落地") btn->click();
  // Putting the beam on the floor clears z instead of storing 0, so it follows the room base
  // again.
  EXPECT_FALSE(b->z);
}

TEST_F(PropTest, BeamBelowNoteAndRide) {
  auto b = item("beam", 2000, 300);
  b->attrs = Value{{"below", "wall"}};
  show_item(b);
  EXPECT_EQ(field<QComboBox>("梁下")->currentText(), "有墙（骑墙）");
  EXPECT_TRUE(rows().filter("（手动指定）").size() == 1);
  // There is no wall in the plan yet, and the offset still reads as 0 mm.
  EXPECT_TRUE(rows().filter("偏离墙中线 0 mm（已在墙中线上）").size() == 1);
  // The first entry withdraws the manual choice: the key is erased, not stored as an empty value.
  field<QComboBox>("梁下")->setCurrentIndex(0);
  EXPECT_FALSE(b->attrs.contains("below"));

  // No parallel wall: the attempt's snapshot is withdrawn.
  const auto n = undo_n();
  panel()._ride_on_wall(b);
  EXPECT_EQ(undo_n(), n);
  EXPECT_EQ(msg(), "没找到与该梁**平行**的墙：先按 R 把梁转到大致沿墙，再点一次");

  auto w = wall(0, 0, 4000, 0, 200);
  // A uid that looks like markup. A label that guesses its format would draw a bold x, so the note
  // has to be plain text and show the tags literally.
  w->uid = "<b>x</b>";
  panel()._ride_on_wall(b);
  EXPECT_EQ(undo_n(), n + 1);
  EXPECT_TRUE(msg().startsWith("已骑到墙中线上"));
  const QStringList r = rows();
  const auto note = r.filter("梁下有墙");
  ASSERT_EQ(note.size(), 1);
  EXPECT_TRUE(note[0].contains("<b>x</b>"));
  EXPECT_TRUE(note[0].contains("偏离墙中线 0 mm（已在墙中线上）"));
  auto labels = panel().body->findChildren<QLabel*>();
  for (auto* l : labels)
    if (l->text().contains("梁下有墙")) EXPECT_EQ(l->textFormat(), Qt::PlainText);

  // Riding centres the beam but registers no wall to follow, hence this message. The call takes an
  // undo step even when there is nothing to release.
  panel()._detach_wall(b);
  EXPECT_EQ(msg(), "这个构件本来就没有跟随墙");
  EXPECT_EQ(undo_n(), n + 2);
}

TEST_F(PropTest, CantileverThroughTheNearestWall) {
  wall(0, 0, 1000, 0, 200);
  struct Case {
    double cy, want_cy;
  };
  // The 1500 mm beam stands across the wall, so its ends lie 750 mm from cy. A result of -750
  // spans -1500 to 0, and 550 spans -200 to 1300: the wall fills y = -200 to 0, and the embedded
  // end is flush with the face opposite the overhang. The beam keeps the side it was on; at -100,
  // exactly on the centre line, the positive side is taken.
  for (const Case c : {Case{-300, -750}, Case{300, 550}, Case{-100, 550}}) {
    auto b = item("beam", 500, c.cy);
    b->w = 1500.0;
    b->rot = 90.0;
    panel()._make_cantilever(b);
    EXPECT_NEAR(b->cy, c.want_cy, 0.1) << c.cy;
    EXPECT_NEAR(b->cx, 500.0, 0.1);
    EXPECT_EQ(msg(), "已摆成骑墙挑梁：埋入端齐墙内边（埋入 200 mm）、梁顶齐上层楼面");
    EXPECT_TRUE(b->attrs.contains("host"));
  }
}

TEST_F(PropTest, AttachAndSpanRefusals) {
  auto b = item("beam", 500, 300);
  // With no wall in the plan, the three placements are refused with their own messages and leave
  // no undo step.
  panel()._attach_nearest_wall(b);
  EXPECT_EQ(msg(), "先画一面墙，再把构件贴上去");
  panel()._make_cantilever(b);
  EXPECT_EQ(msg(), "先画一面墙，再摆挑梁");
  panel()._span_room(b);
  EXPECT_TRUE(msg().startsWith("没找到两端支承"));
  EXPECT_EQ(undo_n(), 0u);

  // Far note: limit max(600, ww/2 + t).
  wall(0, 0, 4000, 0, 200);
  // Here the limit is max(600, 1500/2 + 200) = 950. The beam at 960 is beyond it and gets the far
  // note; the one at exactly 950 does not.
  b->w = 1500.0;
  b->cy = 960.0;
  panel()._attach_nearest_wall(b);
  EXPECT_TRUE(msg().endsWith("要两端支承请点「横跨房间」）"));
  auto c = item("beam", 500, 950);
  c->w = 1500.0;
  panel()._attach_nearest_wall(c);
  EXPECT_EQ(msg(), "已贴到最近的墙登记跟随：墙一动构件就跟着走；手动拖动构件即自动解除");
}

TEST_F(PropTest, SpanBetweenTwoWalls) {
  wall(0, 0, 0, 4000, 200);
  wall(5000, 0, 5000, 4000, 200);
  auto b = item("beam", 2500, 2000);
  // Unrotated, the beam lies along x, so the walls at x = 0 and x = 5000 stand at its two ends.
  b->rot = 0.0;
  panel()._span_room(b);
  EXPECT_TRUE(msg().startsWith("已跨在两端支承上（墙 → 墙）")) << msg().toStdString();
  EXPECT_TRUE(b->attrs.contains("span"));
  EXPECT_EQ(undo_n(), 1u);
}

TEST_F(PropTest, SurfaceLook) {
  auto p = item("pillar");
  auto q = item("pillar");
  auto other = item("beam");
  show_item(p);
  auto* mat = field<QComboBox>("表面材质");
  EXPECT_EQ(mat->count(), 20);
  mat->setCurrentIndex(mat->findData(QString("oak")));
  EXPECT_EQ(orvu::get(p->attrs, "mat"), "oak");
  field<QSpinBox>("图案平铺")->setValue(300);
  EXPECT_EQ(orvu::get(p->attrs, "tex_tile"), 300.0);
  const auto n = undo_n();
  panel()._set_furn_surf(p, Value{{"tex_tile", 300}});  // equal by value
  panel()._set_furn_surf(p, Value{{"tex", ""}});       // no image to clear
  EXPECT_EQ(undo_n(), n);
  // A missing image reads as lost; picking goes through the prompts.
  p->attrs["tex"] = "C:\\pics\\a.png";
  show_item(p);
  auto* img = panel().body->findChild<MW::WrapButton*>("imageButton");
  EXPECT_EQ(img->fullText(), "图片丢失，重新选择…");
  // The answer is queued before the click, because the prompt is asked and answered inside it.
  sp.answer(QString("/tmp/b.png"));
  img->click();
  EXPECT_EQ(orvu::get(p->attrs, "tex"), "/tmp/b.png");
  EXPECT_EQ(sp.asked().back().text, "选择构件表面图案");

  // The look goes to items with the same key only: the second pillar gets it, the beam does not,
  // and the count leaves out the source.
  full("外观应用到同类构件")->click();
  EXPECT_TRUE(M::value_eq(q->attrs, p->attrs));
  EXPECT_TRUE(other->attrs.empty());
  EXPECT_EQ(msg(), "外观已应用到 1 个同款构件");
  // The first material and a tile size of 0 mean no value of its own, so the keys are removed.
  field<QComboBox>("表面材质")->setCurrentIndex(0);
  EXPECT_FALSE(p->attrs.contains("mat"));
  field<QSpinBox>("图案平铺")->setValue(0);
  EXPECT_FALSE(p->attrs.contains("tex_tile"));
}

TEST_F(PropTest, HoleRowsByShapeAndBorder) {
  struct Case {
    const char* key;
    QStringList want;
  };
  const Case cases[] = {{"hole_circle", {"直径", "短轴"}},
                        {"hole_rect", {"宽度", "深度"}},
                        {"hole_square", {"边长"}},
                        {"hole_triangle", {"直径"}},
                        {"hole_hexagon", {"直径"}}};
  for (const Case& c : cases) {
    auto h = item(c.key);
    show_item(h);
    const QStringList r = rows();
    // Labels that are not wanted are checked as well, so a surplus row fails just like a missing
    // one.
    for (const char* l : {"直径", "短轴", "宽度", "深度", "边长"})
      EXPECT_EQ(r.contains(l), c.want.contains(l)) << c.key << l;
    EXPECT_FALSE(r.contains("安装高度"));
  }
  auto sq = item("hole_square");
  sq->w = 800.0;
  sq->d = 600.0;
  sq->attrs = Value{{"border", "abc"}};
  const auto n = undo_n();
  show_item(sq);
  EXPECT_DOUBLE_EQ(*sq->d, 800.0);  // one-axis shape: normalised without a step
  EXPECT_EQ(undo_n(), n);
  EXPECT_EQ(field<QSpinBox>("边框厚度")->value(), 80);
  sq->attrs = Value::object();
  // 80 is what a hole without the key already has, so nothing is stored and no step is taken.
  panel()._set_hole_border(sq, 80);
  EXPECT_EQ(undo_n(), n);
  panel()._set_hole_border(sq, 120);
  EXPECT_EQ(orvu::get(sq->attrs, "border"), 120.0);
  EXPECT_EQ(undo_n(), n + 1);
}

TEST_F(PropTest, PlantingRow) {
  // The model is registered before an item uses its key, so that the panel can look the plant up.
  D::_store_model("lib_tree", Value{{"name", "树"}, {"cat", "庭院绿植"}, {"w", 800.0}, {"d", 800.0}, {"h", 2000.0}});
  auto hole = item("hole_rect", 0, 0);
  hole->w = 800.0;
  hole->d = 600.0;
  auto tree = item("lib_tree", 0, 0);
  show_item(tree);
  EXPECT_EQ(rows().at(2), "栽种");
  EXPECT_TRUE(rows().contains("已栽种在「" + field<QLabel>("栽种")->text() + "」（800×600mm）里，底面坐在孔底的土上；拖不出这个地孔。"));
  EXPECT_TRUE(rows().contains("宽度"));
  tree->cx = 20000.0;
  show_item(tree);
  EXPECT_EQ(field<QLabel>("栽种")->text(), "未入孔（只能栽在地孔里）");
  // The tree still stands at x = 20000, far from the hole; the stored link alone makes it count as
  // planted.
  tree->attrs = Value{{"hole", hole->uid}};
  show_item(tree);
  EXPECT_NE(field<QLabel>("栽种")->text(), "未入孔（只能栽在地孔里）");
}
