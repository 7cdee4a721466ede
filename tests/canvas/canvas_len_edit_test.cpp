// Typed wall lengths, the clickable length labels and the inline editor.

#include "tools_fixture.h"

#include "base/parallel.h"
#include "canvas/bench_plans.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest/QTest>

using namespace orvu::testing;

namespace {

// A free wall below a closed room: its label is on the plan, both ends free.
class LenEdit : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    for (const auto& w : rect_walls(0, 0, 4000, 3000, "r")) add(w);
    add(ref_wall(0, 5000, 3600.3, 5000, "f", 200));
  }
};

}  // namespace

TEST_F(LenEdit, JoinedEndsAndAnchors) {
  C::Canvas& c = *canvas;
  EXPECT_EQ(c.can_set_wall_length(*c._find_wall("f")).anchor, std::optional<std::string>("mid"));
  const auto top = c.can_set_wall_length(*c._find_wall("rT"));
  EXPECT_FALSE(top.ok);
  EXPECT_EQ(top.reason, QStringLiteral("两端都接着别的墙"));
  // A T against the room's right face joins the first end only.
  add(cwall(4000, 1500, 6000, 1500, "t", 200));
  EXPECT_EQ(c.can_set_wall_length(*c._find_wall("t")).anchor, std::optional<std::string>("0"));
}

TEST_F(LenEdit, SetLengthRefusalsAndSuccess) {
  C::Canvas& c = *canvas;
  struct Case {
    orvu::Value n;
    QString status;
  };
  const std::vector<Case> refused = {
      {3600, QStringLiteral("墙长没变（还是 3600mm）")},
      {99.9, QStringLiteral("墙长要在 100~200000mm 之间（现在是 3600mm）")},
      {200000.5, QStringLiteral("墙长要在 100~200000mm 之间（现在是 3600mm）")},
      {std::numeric_limits<double>::quiet_NaN(),
       QStringLiteral("墙长要在 100~200000mm 之间（现在是 3600mm）")},
  };
  for (const auto& cs : refused) {
    EXPECT_FALSE(c.set_wall_length("f", cs.n));
    EXPECT_EQ(c._last_status, cs.status);
  }
  EXPECT_FALSE(c.set_wall_length("f", "abc"));
  EXPECT_FALSE(c.set_wall_length("gone", 3000));
  EXPECT_TRUE(c._undo.empty());

  EXPECT_TRUE(c.set_wall_length("f", "4000.3"));  // numeric text; the midpoint stays
  const auto w = c._find_wall("f");
  EXPECT_NEAR(w->length(), 4000.3, 1e-6);
  EXPECT_NEAR((w->x1.value() + w->x2.value()) / 2, 1800.15, 1e-6);
  EXPECT_EQ(c._undo.size(), 1u);
  c.undo();
  EXPECT_NEAR(c._find_wall("f")->length(), 3600.3, 1e-6);

  QSignalSpy sel(&c, &C::Canvas::selection_changed);
  EXPECT_FALSE(c.set_wall_length("rT", 3000));
  EXPECT_EQ(sel.count(), 1);
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("改不了：这面墙两端都接着别的墙（4000mm")));
}

TEST_F(LenEdit, StretchKeepsTheJoinedEndAndClampsOpenings) {
  C::Canvas& c = *canvas;
  auto t = cwall(4000, 1500, 6000, 1500, "t", 200);
  t->openings = {opening("o1", 1000, 900)};
  add(t);
  const G::Point p1 = t->p1();
  ASSERT_TRUE(c.set_wall_length("t", 1500));
  const auto w = c._find_wall("t");
  EXPECT_EQ(w->p1(), p1);
  EXPECT_NEAR(w->length(), 1500, 1e-6);       // from the joined end on the room wall's axis
  EXPECT_EQ(w->openings[0]->s.value(), 600);  // pulled back to end at the new second end
}

TEST_F(LenEdit, ArcKeepsItsCircleAndRollsBackPastAHalfCircle) {
  C::Canvas& c = *canvas;
  add(ref_wall(0, 8000, 4000, 8000, "a", 200, 500));
  const auto g0 = c._find_wall("a")->arc_geom();
  ASSERT_TRUE(c.set_wall_length("a", 5000));
  const auto w = c._find_wall("a");
  const auto g1 = w->arc_geom();
  EXPECT_NEAR(g1->r, g0->r, 1e-6);
  EXPECT_NEAR(g1->cx, g0->cx, 1e-6);
  EXPECT_GT(w->arc.value(), 0);
  EXPECT_NEAR(w->length(), 5000, 1.0);
  const size_t undo = c._undo.size();
  EXPECT_FALSE(c.set_wall_length("a", 3.2 * g0->r));  // beyond a half circle
  EXPECT_EQ(c._undo.size(), undo);
  EXPECT_TRUE(c._redo.empty());
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("改不了：只动自由端也改不到 ")));
  EXPECT_NEAR(c._find_wall("a")->length(), 5000, 1.0);
}

// Labels name their wall by uid: after undo replaced every wall, a click on
// the free wall's figure still opens the editor.
TEST_F(LenEdit, LabelsSurviveUndoAndOpenTheEditor) {
  C::Canvas& c = *canvas;
  const auto& labs = c._dim_lab_hits();
  const auto it =
      std::find_if(labs.begin(), labs.end(), [](const C::DimLab& l) { return l.wall_uid == "f"; });
  ASSERT_NE(it, labs.end());
  const C::DimLab lab = *it;
  EXPECT_EQ(&c._dim_lab_hits(), &labs);  // unchanged signature: the cached list
  EXPECT_TRUE(c._dim_lab_at(lab.c));
  c._push();
  c.undo();  // every wall record replaced; the zoom and the walls' numbers are the same
  const auto hit = c._dim_lab_at(lab.c);
  ASSERT_TRUE(hit);
  c._open_dim_edit(c._find_wall(hit->wall_uid), hit->length);
  ASSERT_TRUE(c.dim_edit);
  EXPECT_EQ(c.dim_edit->text(), QStringLiteral("3600"));
  EXPECT_EQ(c.dim_edit->selectedText(), QStringLiteral("3600"));
  EXPECT_EQ(c._dim_edit_uid, std::optional<std::string>("f"));
  EXPECT_EQ(c.selection->uid, "f");

  // Full-width digits; the commit runs once although both signals fire.
  c.dim_edit->setText(QStringLiteral("４０００"));
  QPointer<QLineEdit> ed = c.dim_edit;
  Q_EMIT ed->returnPressed();
  Q_EMIT ed->editingFinished();
  EXPECT_FALSE(c.dim_edit);
  EXPECT_EQ(c._last_status, QStringLiteral("已把墙长改为 4000mm（可 Ctrl+Z 撤销）"));
  EXPECT_EQ(c._undo.size(), 1u);
}

TEST_F(LenEdit, EditorTextsEscapeAndJoinedWalls) {
  C::Canvas& c = *canvas;
  const auto open = [&] {
    c._open_dim_edit(c._find_wall("f"), 3600.3);
    return c.dim_edit.data();
  };
  for (const QString& text :
       {QStringLiteral("3600mm"), QStringLiteral("3,600"), QStringLiteral(" 3600+200 "), QString()}) {
    ASSERT_TRUE(open());
    c.dim_edit->setText(text);
    c._commit_dim_edit();
    EXPECT_EQ(c._last_status, QStringLiteral("「") + text.trimmed() +
                                  QStringLiteral("」不是长度数字 —— 墙长没改（点数字重来）"));
  }
  ASSERT_TRUE(open());
  c.dim_edit->setText(QStringLiteral("inf"));
  c._commit_dim_edit();
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("墙长要在")));
  QLineEdit* ed = open();
  QTest::keyClick(ed, Qt::Key_Escape);
  EXPECT_FALSE(c.dim_edit);
  EXPECT_EQ(c._last_status, QStringLiteral("已取消改墙长"));
  EXPECT_TRUE(c._undo.empty());

  c._open_dim_edit(c._find_wall("rT"), 3999.5);
  EXPECT_FALSE(c.dim_edit);
  EXPECT_EQ(c.selection->uid, "rT");
  EXPECT_EQ(c._last_status, QStringLiteral("这面墙两端都接着别的墙，长度（4000mm）由相邻墙的位置决定 ⇒ "
                                           "图上这个数字改不了（要改请先挪相邻墙）"));
}

TEST_F(LenEdit, EditorFollowsItsLabelAndClosesWhenItIsGone) {
  C::Canvas& c = *canvas;
  c._open_dim_edit(c._find_wall("f"), 3600.3);
  ASSERT_TRUE(c.dim_edit);
  const auto& labs = c._dim_lab_hits();
  const auto it =
      std::find_if(labs.begin(), labs.end(), [](const C::DimLab& l) { return l.wall_uid == "f"; });
  ASSERT_NE(it, labs.end());
  QPointF s = c.w2s(it->c);
  EXPECT_EQ(c.dim_edit->pos(), QPoint(int(std::lround(s.x() - 43)), int(std::lround(s.y() - 12))));
  c.ox += 50;
  c._place_dim_edit();
  s = c.w2s(it->c);
  EXPECT_EQ(c.dim_edit->pos(), QPoint(int(std::lround(s.x() - 43)), int(std::lround(s.y() - 12))));
  c.k = 0.005;  // the figure no longer fits on its segment
  c._place_dim_edit();
  EXPECT_FALSE(c.dim_edit);
}

// The labels found wall by wall on the cores are the ones found on one
// thread, in the same order: a grid of rooms, free walls of many lengths
// beside it, one of them selected.
TEST(LenEditLabels, SpreadOverTheCoresAsOnOneThread) {
  const auto labels = [](bool serial) {
    M::Project p;
    orvu::test::wall_grid(p, 300);
    for (int i = 0; i < 60; ++i) {
      const double x = -9000.0 + 150.0 * i, len = 400.0 + 97.0 * i;
      p.walls().push_back(ref_wall(x, -2000.0 - 40.0 * i, x + len, -2000.0 - 40.0 * i, "free" + std::to_string(i), 120));
    }
    C::Canvas c(p);
    c.k = 0.08;
    c.selection = C::SelectionRef{.kind = "wall", .uid = "free7"};
    orvu::parallel::set_serial(serial);
    std::vector<C::DimLab> out = c._dim_lab_hits();
    orvu::parallel::set_serial(false);
    return out;
  };
  const auto one = labels(true), many = labels(false);
  ASSERT_GE(one.size(), 60u);
  ASSERT_EQ(one.size(), many.size());
  for (std::size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].wall_uid, many[i].wall_uid) << i;
    EXPECT_EQ(one[i].c, many[i].c) << i;
    EXPECT_EQ(one[i].u, many[i].u) << i;
    EXPECT_EQ(one[i].length, many[i].length) << i;
    EXPECT_EQ(one[i].size, many[i].size) << i;
  }
}

// A wall pushed in by code with no usable thickness: its snapshot could
// never be read back, so the typed length is refused with a status line and
// the plan and both lists stay as they were.
TEST_F(LenEdit, TypedLengthOnAWallWithoutAThicknessChangesNothing) {
  C::Canvas& c = *canvas;
  c._push();
  c._push();
  c.undo();  // one step to redo
  const auto f = c._find_wall("f");
  c._open_dim_edit(f, 3600.3);
  ASSERT_TRUE(c.dim_edit);
  f->thick = std::numeric_limits<double>::quiet_NaN();
  const double x1 = f->x1, x2 = f->x2;
  c.dim_edit->setText(QStringLiteral("4000"));
  Q_EMIT c.dim_edit->returnPressed();
  const auto now = c._find_wall("f");
  ASSERT_TRUE(now);
  EXPECT_EQ(now->x1.value(), x1);
  EXPECT_EQ(now->x2.value(), x2);
  EXPECT_EQ(c._undo.size(), 1u);
  EXPECT_EQ(c._redo.size(), 1u);
  EXPECT_EQ(c._last_status, QStringLiteral("改不了：这面墙的坐标或墙厚不是有效数字"));
}
