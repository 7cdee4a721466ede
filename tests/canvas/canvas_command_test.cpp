// User commands that fail: the plan, the undo list and the redo list end as
// the command found them, and the status line says what failed.

#include "tools_fixture.h"

#include "models/records.h"

#include <QEventLoop>
#include <QTimer>

#include <limits>
#include <stdexcept>

using namespace orvu::testing;

namespace {

// An edit as the canvas makes one: a snapshot, then the change.
void edit_a(C::Canvas& c, double x2) {
  c._push();
  c._find_wall("a")->x2 = x2;
}

class Command : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    add(ref_wall(0, 0, 4000, 0, "a", 200));
  }
  double a_x2() { return canvas->_find_wall("a")->x2; }
  void move_a(double x2) { edit_a(*canvas, x2); }
};

}  // namespace

TEST_F(Command, AFailedCommandPutsThePlanAndBothListsBack) {
  C::Canvas& c = *canvas;
  struct Case {
    const char* name;
    bool full;  // the undo list holds UNDO_MAX entries when the command starts
    std::function<void(C::Canvas&)> body;
  };
  const Case cases[] = {
      {"one edit, then an error", false, [](C::Canvas& t) {
         edit_a(t, 5000);
         throw std::runtime_error("坏数据");
       }},
      {"two edits and a nested command", false, [](C::Canvas& t) {
         edit_a(t, 5000);
         t.command("内层", [&] { edit_a(t, 6000); });
         throw std::runtime_error("坏数据");
       }},
      {"an error of a nested command", false, [](C::Canvas& t) {
         edit_a(t, 5000);
         t.command("内层", [] { throw std::runtime_error("坏数据"); });
       }},
      {"a full undo list", true, [](C::Canvas& t) {
         edit_a(t, 5000);
         throw std::runtime_error("坏数据");
       }},
      {"an error before any snapshot", false, [](C::Canvas&) { throw std::runtime_error("坏数据"); }},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    c._undo.clear();
    c._redo.clear();
    move_a(4100);
    move_a(4000);
    c.undo();  // one step to redo
    for (int i = 0; cs.full && c._undo.size() < std::size_t(C::Canvas::UNDO_MAX); ++i)
      c._undo.push_back(orvu::Value(i));  // an edit would clear the redo list
    const std::deque<orvu::Value> undo = c._undo, redo = c._redo;
    const double x2 = a_x2();
    EXPECT_FALSE(c.command(QStringLiteral("拉墙"), [&] { cs.body(c); }));
    EXPECT_EQ(a_x2(), x2);
    ASSERT_EQ(c._undo.size(), undo.size());
    for (std::size_t i = 0; i < undo.size(); ++i) EXPECT_TRUE(M::value_eq(c._undo[i], undo[i])) << i;
    ASSERT_EQ(c._redo.size(), redo.size());
    EXPECT_TRUE(M::value_eq(c._redo.back(), redo.back()));
    EXPECT_EQ(c._last_status, QStringLiteral("拉墙失败，已撤回：坏数据"));
    EXPECT_FALSE(c._cmd);
  }
  // A plan that no snapshot can bring back (a number put in by code): the
  // status line says the command was not undone; the lists stay as they were.
  c._undo.clear();
  c._redo.clear();
  c._find_wall("a")->thick = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(c.command(QStringLiteral("拉墙"), [&] {
    move_a(5000);
    throw std::runtime_error("坏数据");
  }));
  EXPECT_TRUE(c._undo.empty());
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("拉墙失败：坏数据（没能撤回："))) << c._last_status.toStdString();
  c._find_wall("a")->thick = 200.0;

  // Not only the standard errors.
  EXPECT_FALSE(c.command(QStringLiteral("拉墙"), [] { throw 7; }));
  EXPECT_EQ(c._last_status, QStringLiteral("拉墙失败，已撤回：未知错误"));
}

TEST_F(Command, ACommandThatSucceedsKeepsItsEditsAndTheListRules) {
  C::Canvas& c = *canvas;
  for (int i = 0; i < C::Canvas::UNDO_MAX; ++i) move_a(4000 + i);
  move_a(4000);
  c.undo();
  ASSERT_EQ(c._redo.size(), 1u);
  EXPECT_TRUE(c.command(QStringLiteral("拉墙"), [&] {
    move_a(5000);
    move_a(5500);
  }));
  EXPECT_EQ(a_x2(), 5500.0);
  EXPECT_EQ(c._undo.size(), std::size_t(C::Canvas::UNDO_MAX));  // trimmed once the command ends
  EXPECT_TRUE(c._redo.empty());
  c.undo();
  EXPECT_EQ(a_x2(), 5000.0);
}

// A dialog the command opens runs its own event loop: a command failing in
// there answers for itself, and the outer one goes on.
TEST_F(Command, ACommandInADialogLoopOfAnotherAnswersForItself) {
  C::Canvas& c = *canvas;
  bool outer_done = false;
  EXPECT_TRUE(c.command(QStringLiteral("外层"), [&] {
    move_a(4500);
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
      c.command(QStringLiteral("对话框里的编辑"), [&] {
        move_a(5000);
        throw std::runtime_error("坏数据");
      });
      loop.quit();
    });
    loop.exec();
    outer_done = true;
  }));
  EXPECT_TRUE(outer_done);
  EXPECT_EQ(a_x2(), 4500.0);
  EXPECT_EQ(c._undo.size(), 1u);
  EXPECT_EQ(c._last_status, QStringLiteral("对话框里的编辑失败，已撤回：坏数据"));
}
