#include "prompts/prompts.h"

#include <gtest/gtest.h>

namespace P = orvu::prompts;

// A scripted answerer takes the place of the dialogs for one scope, answers in
// order, treats a missing or mistyped answer as cancel, and gives the place back.
TEST(Prompts, ScriptedAnswersInOrderWithinItsScope) {
  P::Prompts* outer = &P::prompts();
  {
    P::ScriptedPrompts s;
    P::ScopedPrompts scope(s);
    s.answer(QString("客厅"));
    s.answer(2.5);
    s.answer(true);
    ASSERT_EQ(&P::prompts(), &s);
    EXPECT_EQ(P::prompts().get_text(nullptr, "添加文字", "内容"), QString("客厅"));
    P::prompts().inform(nullptr, "提示", "不占答案");
    EXPECT_EQ(P::prompts().get_double(nullptr, "t", "l", 0, 0, 10, 1), 2.5);
    EXPECT_FALSE(P::prompts().get_text(nullptr, "t", "wrong kind"));  // the queued bool is no text
    EXPECT_FALSE(P::prompts().ask_yes_no(nullptr, "t", "none left"));
    EXPECT_EQ(P::prompts().open_file(nullptr, "打开", "", ""), QString());
    ASSERT_EQ(s.asked().size(), 6u);
    EXPECT_EQ(s.asked()[0].title, "添加文字");
    EXPECT_EQ(s.asked()[1].what, "inform");
  }
  EXPECT_EQ(&P::prompts(), outer);
}
