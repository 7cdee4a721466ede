// Undo through the property panel: every field of the room form and of the
// project form is one undo step of its own, taken back by one undo and
// brought back by one redo; the edits survive saving and reopening. A typed
// wall length that is refused, and an undo, give back the very plan (not one
// moved by the file's 0.1 mm rounding), while the saved file keeps it.

#include "journey_flat.h"

#include "base/json_text.h"
#include "base/num.h"
#include "mainwin/property_panel.h"
#include "models/project.h"
#include "models/records.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace orvu::journeys {
namespace {

class FormUndo : public FlatJourney {
 protected:
  // The form's field of the row `label` or, for a full-width row, the widget
  // with that text; focused as the user's click on it would.
  QWidget* focus_field(const QString& label) {
    QWidget* w = form_field(label);
    if (!w) {
      QFormLayout* form = win().panel_prop->form;
      for (int i = 0; form && i < form->rowCount(); ++i)
        if (auto* fi = form->itemAt(i, QFormLayout::SpanningRole))
          if (auto* b = qobject_cast<QAbstractButton*>(fi->widget()); b && b->text() == label) w = b;
    }
    EXPECT_NE(w, nullptr) << label.toStdString();
    if (w) w->setFocus(Qt::MouseFocusReason);
    return w;
  }

  // Types into a text or number box over what it holds, then Enter.
  void type_value(const QString& label, const QString& text) {
    QWidget* w = focus_field(label);
    if (!w) return;
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    type_into(w, text);
    QTest::keyClick(w, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  // The next entry of a choice box (the one before at its end), by arrow key.
  void next_choice(const QString& label) {
    auto* c = qobject_cast<QComboBox*>(focus_field(label));
    ASSERT_NE(c, nullptr) << label.toStdString();
    QTest::keyClick(c, c->currentIndex() + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
    QCoreApplication::processEvents();
  }

  void toggle(const QString& label) {
    auto* b = qobject_cast<QAbstractButton*>(focus_field(label));
    ASSERT_NE(b, nullptr) << label.toStdString();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    QCoreApplication::processEvents();
  }

  // `edit` is one undo step: one undo gives back the plan as it was just
  // before it (earlier edits kept), one redo the plan as it was after it.
  void expect_own_step(const QString& what, const std::function<void()>& edit,
                       const std::function<void()>& undo, const std::function<void()>& redo) {
    SCOPED_TRACE(what.toStdString());
    const Value before = plan();
    const std::size_t steps = cv()._undo.size();
    edit();
    const Value after = plan();
    ASSERT_NE(after, before) << "the edit changed nothing";
    EXPECT_EQ(cv()._undo.size(), steps + 1);
    undo();
    EXPECT_EQ(plan(), before);
    redo();
    EXPECT_EQ(plan(), after);
  }

  // Saves under `name`, reopens the file in a fresh window and answers its plan.
  Value reopened(const QString& name) {
    save_and_reopen(name);
    return plan();
  }
};

TEST_F(FormUndo, EveryRoomFieldIsAnUndoStepOfItsOwn) {
  draw_flat();
  ASSERT_FALSE(HasFatalFailure());

  // A wall's thickness, then a room's floor finish: Ctrl+Z once takes back the finish only.
  click(4500, 1000);
  ASSERT_TRUE(cv().selection && cv().selection->kind == "wall");
  const std::string part = cv().selection->uid;
  type_value("墙厚", "240");
  ASSERT_DOUBLE_EQ(cv()._find_wall(part)->thick, 240.0);
  const auto ctrl_z = [this] { shortcut(Qt::Key_Z); };
  const auto ctrl_y = [this] { shortcut(Qt::Key_Y); };
  const std::string was = seen_at(BED_A).mat;
  expect_own_step(
      "地板材质", [&] { next_floor_finish(BED_A); }, ctrl_z, ctrl_y);
  EXPECT_NE(seen_at(BED_A).mat, was);
  ctrl_z();
  EXPECT_EQ(seen_at(BED_A).mat, was);
  EXPECT_DOUBLE_EQ(cv()._find_wall(part)->thick, 240.0);  // the wall keeps its step
  ctrl_y();

  const auto undo = [this] { command("撤销"); };
  const auto redo = [this] { command("重做"); };
  struct Case {
    const char* label;
    enum { TYPE, CHOOSE, TICK } how;
    const char* text;
  };
  const Case cases[] = {
      {"名称", Case::TYPE, "阳光屋"}, {"用途", Case::CHOOSE, ""},     {"房基高度", Case::TYPE, "300"},
      {"楼板厚", Case::TYPE, "150"},  {"木楼", Case::TICK, ""},       {"楼高", Case::TYPE, "2400"},
      {"吊顶款式", Case::CHOOSE, ""}, {"吊顶高度", Case::TYPE, "2350"},
  };
  for (const Case& c : cases) {
    const QString label = QString::fromUtf8(c.label);
    expect_own_step(
        label,
        [&] {
          select_room(BED_A);
          if (c.how == Case::TYPE) type_value(label, QString::fromUtf8(c.text));
          if (c.how == Case::CHOOSE) next_choice(label);
          if (c.how == Case::TICK) toggle(label);
        },
        undo, redo);
  }
  EXPECT_EQ(seen_at(BED_A).name, "阳光屋");

  const Value done = plan();
  EXPECT_EQ(reopened("rooms.json"), done);
  EXPECT_EQ(seen_at(BED_A).name, "阳光屋");
}

TEST_F(FormUndo, EveryProjectFieldIsAnUndoStepOfItsOwn) {
  wheel(0, 0, -3);
  choose_tool(C::WALL);
  click_path({{0, 0}, {3000, 0}});
  right_click(5000, 5000);
  key(Qt::Key_Escape);
  click(5000, 5000);  // nothing there: the project form
  ASSERT_FALSE(cv().selection);
  ASSERT_NE(form_field("方案名称"), nullptr);

  // The form stays after each edit, with the caret in the field: the strip's
  // undo and redo buttons, which do not take the focus, go back and forth.
  const auto undo = [this] { command("撤销"); };
  const auto redo = [this] { command("重做"); };
  struct Case {
    const char* label;
    const char* text;  // none: a tick
  };
  const Case cases[] = {
      {"方案名称", "海边小屋"}, {"默认层高", "3200"}, {"默认墙厚", "240"},
      {"出图套图框（右下角标题栏）", nullptr},
      {"设计单位", "甲设计"},   {"联系方式", "123"},  {"图名", "一层平面"},
      {"图号", "A-01"},         {"比例", "1:100"},    {"日期", "2026-01-02"},
      {"设计", "王"},           {"审核", "李"},
  };
  for (const Case& c : cases) {
    const QString label = QString::fromUtf8(c.label);
    expect_own_step(
        label,
        [&] {
          if (c.text)
            type_value(label, QString::fromUtf8(c.text));
          else
            toggle(label);
        },
        undo, redo);
  }
  auto& p = win().project;
  EXPECT_EQ(p.name, "海边小屋");
  EXPECT_DOUBLE_EQ(p.def_wall_h, 3200.0);
  EXPECT_DOUBLE_EQ(p.def_wall_thick, 240.0);
  EXPECT_EQ(p.title_block["enabled"], false);
  EXPECT_EQ(p.title_block["checker"], "李");

  // Leaving a field without changing it records nothing.
  const std::size_t steps = cv()._undo.size();
  focus_field("图名");
  focus_field("图号");
  focus_field("方案名称");
  EXPECT_EQ(cv()._undo.size(), steps);

  const Value done = plan();
  EXPECT_EQ(reopened("project.json"), done);
  EXPECT_EQ(win().project.name, "海边小屋");
}

TEST_F(FormUndo, RefusedLengthAndUndoGiveBackTheVeryArc) {
  wheel(0, 0, -3);
  choose_tool(C::ARC);
  click(0, 0);
  click(3700, 0);
  click(1850, 1300);
  key(Qt::Key_Escape);
  ASSERT_EQ(win().project.walls().size(), 1u);
  const auto w0 = win().project.walls()[0];
  ASSERT_TRUE(w0->is_arc());
  const std::string uid = w0->uid;
  const auto wall = [&] { return cv()._find_wall(uid); };
  const auto select = [&] {
    const auto w = wall();
    const double s = w->length() / 2;
    const auto in = w->point(s) - w->normal(s) * (w->thick.value() / 2);
    click(in.x, in.y);
    ASSERT_TRUE(cv().selection && cv().selection->uid == uid);
  };

  // The wall's line and bulge, every bit of them.
  const auto geometry = [&] {
    const auto w = wall();
    return std::array<double, 5>{w->x1, w->y1, w->x2, w->y2, w->arc};
  };

  select();
  type_value("弧长", "4000");
  ASSERT_NEAR(wall()->length(), 4000.0, 1.0);
  const auto at_4000 = geometry();
  const double len = wall()->length();

  // Longer than half a circle: refused and rolled back to the very wall.
  type_value("弧长", "200000");
  EXPECT_TRUE(cv()._last_status.startsWith("改不了")) << cv()._last_status.toStdString();
  EXPECT_EQ(geometry(), at_4000);
  EXPECT_EQ(wall()->length(), len);

  // Another edit and its undo: the same.
  select();
  type_value("墙厚", "240");
  ASSERT_DOUBLE_EQ(wall()->thick, 240.0);
  shortcut(Qt::Key_Z);
  EXPECT_EQ(geometry(), at_4000);
  EXPECT_EQ(wall()->length(), len);

  // The saved file still holds them to 0.1 mm.
  answer(path("arc.json"));
  shortcut(Qt::Key_S);
  QFile f(path("arc.json"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const Value saved = json::parse(f.readAll().toStdString());
  const Value& sw = saved["floors"][0]["walls"][0];
  const char* keys[] = {"x1", "y1", "x2", "y2", "arc"};
  bool rounded_some = false;
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(sw[keys[i]].get<double>(), num::round_to(at_4000[i], 1)) << keys[i];
    rounded_some |= num::round_to(at_4000[i], 1) != at_4000[i];
  }
  EXPECT_TRUE(rounded_some);  // the arc's ends are not whole tenths
}

}  // namespace
}  // namespace orvu::journeys
