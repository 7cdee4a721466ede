/*
 * Sets a global check status by hand and watches how the main window reacts to it.
 * `_start_guard_check` judges the quick result first and, if that passed, starts a timer for the
 * deep check; `_poll_guard` then reads the status until it reaches an end state. Outcomes are read
 * from standard output, the status bar, the timer and the model library.
 */
#include "mainwin/main_window.h"

#include "guard/guard.h"
#include "data/model_library.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"

#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTimer>

namespace MW = orvu::mainwin;
namespace G = orvu::guard;
namespace D = orvu::data;

class MwLibCheckTest : public MwTest {
 protected:
  void TearDown() override {
    // The status is global, so it is reset here to keep one test's result from reaching the next.
    G::_set_status(G::Status{});
    MwTest::TearDown();
  }
  static G::Status quick(bool ok, bool present, const std::string& why = {}) {
    G::Status st;
    st.quick_ok = ok;
    st.lib_present = present;
    st.quick_why = why;
    return st;
  }
  orvu::prompts::ScriptedPrompts sp;
  orvu::prompts::ScopedPrompts scope{sp};
};

TEST_F(MwLibCheckTest, QuickFailureWarnsOnlyWhenTheLibraryIsPresent) {
  MW::MainWindow win;
  // A failed quick check with no library present must stay quiet.
  G::_set_status(quick(false, false, "缺少 index.json"));
  testing::internal::CaptureStdout();
  win._start_guard_check();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(win.statusBar()->currentMessage().isEmpty());

  G::Status silent = quick(false, true, "index.json 内容与封印不符（被改动过）");
  // The same failure as the one below, apart from this flag, which must suppress the output.
  silent.silent = true;
  G::_set_status(silent);
  testing::internal::CaptureStdout();
  win._start_guard_check();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  G::_set_status(quick(false, true, "index.json 内容与封印不符（被改动过）"));
  testing::internal::CaptureStdout();
  win._start_guard_check();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("封印异常：index.json 内容与封印不符（被改动过）"),
            std::string::npos);
  // A development run (no executable folder): the status bar instead of a box.
  EXPECT_EQ(win.statusBar()->currentMessage(),
            "内置模型库校验未通过：index.json 内容与封印不符（被改动过）。（详见日志）");
  EXPECT_TRUE(sp.asked().empty());
  // After a quick failure no timer exists, so no deep check is awaited.
  EXPECT_EQ(win._guard_timer, nullptr);
}

TEST_F(MwLibCheckTest, DeepCheckPolledUntilItEndsThenWithdrawsABadLibrary) {
  MW::MainWindow win;
  D::_store_model("lib_chair", orvu::Value{{"name", "椅"}, {"builtin", true}});
  // This record has no `builtin` mark, which is what lets it survive the withdrawal below.
  D::_store_model("model_mine", orvu::Value{{"name", "我的"}});
  G::_set_status(quick(true, true));
  win._start_guard_check();
  ASSERT_TRUE(win._guard_timer);
  EXPECT_EQ(win._guard_timer->interval(), 2000);
  EXPECT_TRUE(win._guard_timer->isActive());

  G::Status st = G::status();
  st.state = "running";
  G::_set_status(st);
  // Polled directly, so that the test need not wait for the 2000 ms timer.
  win._poll_guard();
  EXPECT_TRUE(win._guard_timer->isActive());

  st.state = "bad";
  // Twelve names exceed the log's limit: the message counts all 12 but lists just the first five.
  for (int i = 1; i <= 12; ++i) st.bad << QString("f%1.glb").arg(i);
  G::_set_status(st);
  testing::internal::CaptureStdout();
  win._poll_guard();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("封印异常：发现 12 个素材与签发记录不符 / f1.glb, f2.glb, f3.glb, f4.glb, f5.glb\n"),
            std::string::npos);
  EXPECT_FALSE(win._guard_timer->isActive());
  EXPECT_EQ(win.statusBar()->currentMessage(), "内置模型库校验未通过：发现 12 个素材与签发记录不符。（详见日志）");
  EXPECT_FALSE(D::is_model("lib_chair"));
  EXPECT_TRUE(D::is_model("model_mine"));
}

TEST_F(MwLibCheckTest, DeepCheckOkShowsNothing) {
  MW::MainWindow win;
  G::_set_status(quick(true, true));
  win._start_guard_check();
  G::Status st = G::status();
  st.state = "ok";
  G::_set_status(st);
  win._poll_guard();
  // An end state stops the timer whether the result is good or bad.
  EXPECT_FALSE(win._guard_timer->isActive());
  EXPECT_TRUE(win.statusBar()->currentMessage().isEmpty());
}

TEST_F(MwLibCheckTest, WarningText) {
  QStringList bad;
  for (int i = 1; i <= 10; ++i) bad << QString("m/%1.obj").arg(i);
  // With an empty reason, the first line falls back to a general wording.
  const QString text = MW::MainWindow::_guard_text({}, bad);
  const QStringList lines = text.split('\n');
  EXPECT_EQ(lines[0], "内置模型库校验未通过：封印不符。");
  const auto at = lines.indexOf("涉及素材（最多 8 条）：");
  ASSERT_GT(at, 0);
  EXPECT_EQ(lines[at + 1], "  m/1.obj");
  EXPECT_EQ(lines[at + 8], "  m/8.obj");
  // Ten names were given; the eighth is the last one listed and a blank line follows it.
  EXPECT_EQ(lines[at + 9], "");
  EXPECT_FALSE(text.contains("m/9.obj"));
  EXPECT_FALSE(MW::MainWindow::_guard_text("x").contains("涉及素材"));
}
