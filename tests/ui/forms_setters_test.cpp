// Wall and opening setters, the curtain pattern rows, the text note form and
// a foundation pad's fence ring.

#include "models/room.h"
#include "prop_test_util.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

using PS = orvu::prompts::ScriptedPrompts;

// The height-link transitions of a wall's two end heights.
TEST_F(PropTest, WallHeightLinkTransitions) {
  enum Op { START, END, LINK };
  // Start height, end height and link state go in; both heights, the number of undo steps and the
  // start of the status message are expected. An h2 of 0 means the end is level with the start.
  struct Case {
    bool unlinked;
    double height, h2;
    Op op;
    double v;
    double want_h, want_h2;
    int undo;
    const char* msg_start;
  };
  // Linked, either end moves the whole wall and h2 stays 0. Unlinked, moving the start from 3000
  // to 2800 must write the old end out as h2 = 3000, or the end would follow. An end within 1 mm
  // of the start goes back to 0: 2999.5 against 3000. A typed end of 0 is stored as 1, because 0
  // already means level.
  const Case cases[] = {
      {false, 3000, 0, START, 2800, 2800, 0, 1, ""},
      {true, 3000, 0, START, 2800, 2800, 3000, 1, ""},
      {true, 0, 0, START, 3000, 3000, 0, 1, ""},            // old end 0 stays "level"
      {true, 2000, 3000, START, 2999.5, 2999.5, 0, 1, ""},  // within 1 mm of the end
      {false, 2000, 3000, START, 2500, 2500, 3000, 1, ""},  // a sloped wall reads unlinked
      {true, 3000, 0, END, 0, 3000, 1, 1, "终点端墙高按 1mm 存"},
      {true, 3000, 0, END, 3000.4, 3000, 0, 1, ""},
      {false, 3000, 0, END, 2500, 2500, 0, 1, ""},
      {false, 2600, 3000, LINK, 1, 2600, 0, 1, "两端墙高已关联：终点墙高按起点墙高 2600 mm 拉平"},
      {false, 3000, 0, LINK, 1, 3000, 0, 0, ""},  // linking a level wall: the flag only
      {false, 2600, 3000, LINK, 0, 2600, 3000, 0, ""},
  };
  for (const Case& c : cases) {
    // A new wall with its own uid for each case, so no link flag carries over from the case
    // before.
    auto w = wall(0, 0, 4000, 0);
    w->height = c.height;
    w->h2 = c.h2;
    if (c.unlinked) panel()._wall_h_link[w->uid] = false;
    // A message left by the previous case would fail the check for an empty status bar.
    win->statusBar()->clearMessage();
    const auto before = undo_n();
    if (c.op == START) panel()._set_wall_height(w->uid, c.v);
    if (c.op == END) panel()._set_wall_h2(w->uid, c.v);
    if (c.op == LINK) panel()._set_wall_h_link(w->uid, c.v != 0);
    const std::string at = std::to_string(c.op) + " " + std::to_string(c.v);
    EXPECT_DOUBLE_EQ(w->height, c.want_h) << at;
    EXPECT_DOUBLE_EQ(w->h2, c.want_h2) << at;
    EXPECT_EQ(undo_n() - before, static_cast<std::size_t>(c.undo)) << at;
    if (*c.msg_start)
      EXPECT_TRUE(msg().startsWith(QString::fromUtf8(c.msg_start))) << at;
    else
      EXPECT_TRUE(msg().isEmpty()) << at << " " << msg().toStdString();
  }
}

// The form can outlive its wall or opening, so a setter has to find the record before it takes an
// undo snapshot or reports anything.
TEST_F(PropTest, GoneWallsAndOpeningsChangeNothing) {
  const Sel gone{"opening", "", "nope", "x"};
  panel()._set_wall_thick("nope", 100);
  panel()._set_wall_height("nope", 100);
  panel()._uniform_wall_decor("nope");
  panel()._set_op_width(gone, 100);
  panel()._set_op_variant(gone, "window_slide");
  panel()._uniform_curtain_tex(gone);
  EXPECT_EQ(undo_n(), 0u);
  EXPECT_TRUE(msg().isEmpty());
}

TEST_F(PropTest, UniformDecorGivesEachWallItsOwnCopy) {
  auto a = wall(0, 0, 4000, 0), b = wall(4000, 0, 4000, 3000);
  panel()._set_wall_decor(a->uid, Value{{"skirt_h", 120.0}});
  panel()._uniform_wall_decor(a->uid);
  EXPECT_EQ(msg(), "装饰构件设置已应用到全部墙");
  // If the walls shared one decor value, this edit of b would also change a, which must keep 120.
  panel()._set_wall_decor(b->uid, Value{{"skirt_h", 80.0}});
  EXPECT_EQ(a->decor["skirt_h"], 120.0);
  EXPECT_EQ(undo_n(), 3u);
  // Setting the value that is already there adds no step, so the count stays at 3.
  panel()._set_wall_decor(b->uid, Value{{"skirt_h", 80.0}});
  EXPECT_EQ(undo_n(), 3u);
}

// Openings stay on their wall after a width change (the wall is 3000 long).
TEST_F(PropTest, OpeningWidthStaysOnTheWall) {
  struct Case {
    const char* how;
    double s, width, v;
    double want_s, want_w;
  };
  // A typed width keeps its size and the opening moves: 2400 + 1200 passes the end at 3000, so s
  // becomes 3000 - 1200 = 1800. A new style keeps s and shrinks the width: 3000 - 2400 - 30 = 570.
  // At s = 2900 only 70 would be left, so the width is raised to 120 and s moves back to 2880.
  const Case cases[] = {
      {"width", 600, 900, 1200, 600, 1200},    // fits: as typed
      {"width", 2400, 900, 1200, 1800, 1200},  // moved back along the wall
      {"width", 500, 900, 4000, 0, 3000},      // capped at the wall
      {"variant", 2400, 900, 0, 2400, 570},    // pulled 30 mm short of the end
      {"variant", 2900, 900, 0, 2880, 120},    // 120 at least, then moved back
      {"variant", 600, 900, 0, 600, 900},
      {"restore", 2500, 900, 0, 1200, 1800},  // the slide window's 1800
  };
  for (const Case& c : cases) {
    auto w = wall(0, 0, 3000, 0);
    auto o = opening(w, "window", c.s, c.width);
    // Restoring goes by the variant, so it is set directly here, before the undo count is taken.
    if (std::string(c.how) == "restore") o->variant = "window_slide";
    const Sel sel{"opening", "", w->uid, o->uid};
    cv().selection = sel;
    const auto before = undo_n();
    if (std::string(c.how) == "width") panel()._set_op_width(sel, c.v);
    if (std::string(c.how) == "variant") panel()._set_op_variant(sel, "window_slide");
    if (std::string(c.how) == "restore") panel()._restore_op_default(sel);
    EXPECT_DOUBLE_EQ(o->s, c.want_s) << c.how << c.s;
    EXPECT_DOUBLE_EQ(o->width, c.want_w) << c.how << c.s;
    EXPECT_EQ(undo_n() - before, 1u) << c.how << c.s;  // the style and its width: one step
  }
}

TEST_F(PropTest, PartStatusFallsBackToTheKey) {
  auto w = wall(0, 0, 4000, 0);
  auto o = opening(w, "door", 500, 900);
  const Sel sel{"opening", "", w->uid, o->uid};
  panel()._set_op_part(sel, "lib_gen_door_double");
  EXPECT_TRUE(msg().startsWith("门款式："));
  // The prefix 门款式： is four characters long, so a longer message proves that a name or key follows
  // it.
  EXPECT_GT(msg().size(), 4);
}

TEST_F(PropTest, CurtainPatternToEveryWindowOfTheStorey) {
  auto w = wall(0, 0, 8000, 0);
  auto src = opening(w, "window", 100, 900);
  auto other = opening(w, "window", 2000, 900);
  auto third = opening(w, "window", 4000, 900);
  auto door = opening(w, "door", 6000, 900);
  // The fractional tile is shown rounded, 38 in the box, but has to reach the other windows as
  // 37.6.
  src->decor = Value{{"curtain_tex", "/x/flower.png"}, {"curtain_tex_tile", 37.6}};
  other->decor = Value{{"curtain", false}, {"curtain_tex", "/y/old.png"}};
  proj().add_floor(true);
  // Taken while the copied storey is current; openings[1] is the copy of other and carries its old
  // pattern.
  auto upstairs = proj().walls()[0]->openings[1];
  proj().set_cur(0);
  show_op(w, src);
  EXPECT_EQ(field<QSpinBox>("图案平铺")->value(), 38);
  EXPECT_TRUE(field<QSpinBox>("图案平铺")->toolTip().startsWith("图案重复尺寸"));
  full("图案应用到全部窗")->click();
  // The count of 3 includes the source window but not the door.
  EXPECT_EQ(msg(), "帘身图案已应用到全部窗户（3 处）");
  EXPECT_EQ(undo_n(), 1u);
  for (const auto& o : {other, third}) {
    EXPECT_EQ(o->decor["curtain_tex"], "/x/flower.png");
    EXPECT_EQ(o->decor["curtain_tex_tile"], 37.6);
  }
  // Only the pattern members are copied; the window's other curtain settings stay.
  EXPECT_EQ(other->decor["curtain"], false);
  EXPECT_FALSE(door->decor.contains("curtain_tex"));
  EXPECT_EQ(upstairs->decor["curtain_tex"], "/y/old.png");

  // A window without its own pattern clears them all (the effective value is not used).
  third->decor = Value::object();
  show_op(w, third);
  full("图案应用到全部窗")->click();
  // Clearing writes an empty path and a tile of 0 instead of removing the members.
  EXPECT_EQ(src->decor["curtain_tex"], "");
  EXPECT_EQ(src->decor["curtain_tex_tile"], 0.0);
}

// ---- text notes

class TextFormTest : public PropTest {
 protected:
  // Added straight to the project, so creating the note costs no undo step.
  std::shared_ptr<M::TextNote> note(double size = 300.0) {
    auto t = std::make_shared<M::TextNote>();
    t->text = "北";
    t->size = size;
    t->uid = proj().new_uid("t");
    proj().texts().push_back(t);
    return t;
  }
  void show_note(const std::shared_ptr<M::TextNote>& t) { show(Sel{"text", t->uid}); }
};

TEST_F(TextFormTest, RowsAndShownValues) {
  auto t = note(5000);
  show_note(t);
  EXPECT_EQ(rows(), (QStringList{"<b>文字标注</b>", "内容", "字体", "颜色", "字号", "排向", "粗体", "斜体",
                                 "下划线", "拖动移动 · 滚轮调字号 · R 旋转 · Delete 删除"}));
  // The box tops out at 2000 while the note keeps its 5000; further down, a size of 0 is shown as
  // 300. Neither shown value is written back.
  EXPECT_EQ(field<QSpinBox>("字号")->value(), 2000);
  EXPECT_TRUE(field<QPushButton>("颜色")->styleSheet().contains("#282A30"));
  EXPECT_EQ(t->size, 5000.0);
  t->size = 0;
  show_note(t);
  EXPECT_EQ(field<QSpinBox>("字号")->value(), 300);
  EXPECT_EQ(undo_n(), 0u);
  EXPECT_FALSE(win->dirty);
}

TEST_F(TextFormTest, EachEditIsOneUndoStep) {
  auto t = note();
  t->bold = true;
  show_note(t);
  auto* text = field<QLineEdit>("内容");
  // Unlike the room name box, this one does not compare with the old text.
  Q_EMIT text->editingFinished();  // unchanged: still a step
  EXPECT_EQ(undo_n(), 1u);
  show_note(t);
  field<QLineEdit>("内容")->setText("");
  Q_EMIT field<QLineEdit>("内容")->editingFinished();
  EXPECT_EQ(t->text, "");
  show_note(t);
  full<QCheckBox>("斜体")->setChecked(true);
  EXPECT_TRUE(t->italic);
  EXPECT_TRUE(t->bold);
  show_note(t);
  field<QComboBox>("排向")->setCurrentIndex(1);
  EXPECT_TRUE(t->vertical);
  show_note(t);
  field<QSpinBox>("字号")->setValue(450);
  EXPECT_EQ(t->size, 450.0);
  show_note(t);
  // The answer is queued before the click, because the click opens the dialog and needs it at
  // once.
  sp.answer(std::monostate{});  // colour dialog cancelled
  field<QPushButton>("颜色")->click();
  EXPECT_EQ(t->color, "");
  sp.answer(QColor("#ff0000"));
  field<QPushButton>("颜色")->click();
  EXPECT_EQ(t->color, "#ff0000");
  // Unchanged text, cleared text, italic, direction, size and colour make six; the cancelled
  // colour dialog adds none.
  EXPECT_EQ(undo_n(), 6u);
  EXPECT_TRUE(win->dirty);

  // The note deleted under an open form: nothing is written.
  show_note(t);
  auto* box = field<QLineEdit>("内容");
  // The box outlives its note here. The edit finds no note with that uid and stops before the undo
  // snapshot.
  proj().texts().clear();
  box->setText("x");
  Q_EMIT box->editingFinished();
  EXPECT_EQ(undo_n(), 6u);
  show_note(t);
  // With the note gone, the panel falls back to the project's own form.
  EXPECT_TRUE(rows().contains("方案名称"));
}

// ---- fence ring of a foundation pad

class FenceRingTest : public PropTest {
 protected:
  // Four walls closed into a ring and typed as a pad, with its form open. Neither write is an undo
  // step.
  void SetUp() override {
    PropTest::SetUp();
    const double pts[][4] = {{0, 0, 6000, 0}, {6000, 0, 6000, 4000}, {6000, 4000, 0, 4000}, {0, 4000, 0, 0}};
    for (const auto& c : pts) wall(c[0], c[1], c[2], c[3]);
    proj().set_room_prop(*proj().rooms()[0], M::RoomProps{.type = Value("地基")});
    show(Sel{"room", "", "", "", 0});
  }
  // Takes the third line of the hint, the one with the wall counts. A form section added by hand
  // leaves the earlier hint in the list, so the last match is the one that counts.
  QString ring_line() {
    QString line;  // of the last hint
    for (const QString& r : rows())
      if (r.startsWith("在地基线上")) line = r.section('\n', 2, 2);
    return line;
  }
};

TEST_F(FenceRingTest, MakeAndClear) {
  const QStringList r = rows();
  // The heading is in bold tags and the button below has the same words without them, so the
  // search has to include the tags.
  const int at = static_cast<int>(r.indexOf("<b>沿地基线生成一圈围墙</b>"));
  ASSERT_GE(at, 0);
  EXPECT_EQ(r.mid(at, 5), (QStringList{"<b>沿地基线生成一圈围墙</b>", "围墙款式", "围墙高度", "围墙段长",
                                       "沿地基线生成一圈围墙"}));
  EXPECT_EQ(field<QComboBox>("围墙款式")->currentData(), "fence_brick");
  EXPECT_EQ(field<QComboBox>("围墙款式")->count(), 8);
  EXPECT_EQ(field<QSpinBox>("围墙段长")->text(), "款式自带");
  EXPECT_EQ(ring_line(), "这一圈共 4 段墙，其中 0 段已有围墙。");
  // The removal button appears only once the ring has a fence.
  EXPECT_FALSE(r.contains("拆除这一圈围墙（恢复成地基边界线）"));

  field<QSpinBox>("围墙高度")->setValue(1800);
  // Index 5 is fence_wood, as the walls show after the click.
  field<QComboBox>("围墙款式")->setCurrentIndex(5);
  EXPECT_EQ(undo_n(), 0u);  // the controls write nothing
  full("沿地基线生成一圈围墙")->click();
  EXPECT_EQ(msg(), "已沿地基线生成一圈围墙：4 段（木栅栏围墙，高 1.80 m，一段 3.00 m）—— 与地基线重合");
  for (const auto& w : proj().walls()) {
    EXPECT_EQ(w->fence, "fence_wood");
    EXPECT_EQ(w->height, 1800.0);
  }
  EXPECT_EQ(ring_line(), "这一圈共 4 段墙，其中 4 段已有围墙。");
  EXPECT_EQ(field<QSpinBox>("围墙高度")->value(), 2500);  // fresh defaults, not the ring's

  // Again with the same settings: no change, still an undo step.
  field<QSpinBox>("围墙高度")->setValue(1800);
  field<QComboBox>("围墙款式")->setCurrentIndex(5);
  full("沿地基线生成一圈围墙")->click();
  EXPECT_EQ(cv()._last_status, "这一圈墙已经都是该款围墙、高度/段长也一样，未做改动");
  EXPECT_EQ(undo_n(), 2u);

  full("拆除这一圈围墙（恢复成地基边界线）")->click();
  EXPECT_EQ(msg(), "已拆除这一圈的围墙（4 段）");
  EXPECT_EQ(proj().walls()[0]->fence, "");
  cv().undo();
  // Removing the fence is one step, so a single undo brings the style back.
  EXPECT_EQ(proj().walls()[0]->fence, "fence_wood");
}

TEST_F(FenceRingTest, PadWithoutRingWalls) {
  auto room = proj().rooms()[0];
  // The Room was taken before the uids change and keeps its old key, which leads to none of the
  // walls.
  for (const auto& w : proj().walls()) w->uid += "-moved";  // the key names no wall now
  panel()._form_pad_fence(room);
  EXPECT_EQ(ring_line(), "这块地基没有识别到围合墙（可能是共用墙/没有闭合）⇒ 无法生成。");
  // With no walls to change, the status is the same as for a ring that already matches, and the
  // undo step is still taken.
  panel()._make_fence_ring(room, "fence_brick", 2500, 0);
  EXPECT_EQ(cv()._last_status, "这一圈墙已经都是该款围墙、高度/段长也一样，未做改动");
  EXPECT_EQ(undo_n(), 1u);
  panel()._clear_fence_ring(room);
  EXPECT_EQ(cv()._last_status, "这一圈本来就没有围墙");
}

}  // namespace
