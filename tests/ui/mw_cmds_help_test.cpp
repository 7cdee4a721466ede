/*
 * Opens the help and about dialogs through the main window and inspects them from inside scripted
 * answers, which receive the live dialog and return its result code. The size rule for the legend
 * picture is tested on its own, without a window.
 */
#include "mainwin/main_window.h"

#include "mw_test_util.h"
#include "prompts/prompts.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;

class MwHelpTest : public MwTest {
 protected:
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

TEST_F(MwHelpTest, LegendFitsItsBoxAndIsNeverEnlarged) {
  const struct {
    QSize pix;
    int avail_h;
    QSize shown;
  } cases[] = {
      {{300, 200}, 1000, {300, 200}},  // smaller than the box: own size
      {{880, 400}, 1000, {440, 200}},  // wider than 440: halved
      {{400, 1000}, 1000, {208, 520}},  // taller than 0.52 x the available height
      {{400, 1000}, 400, {120, 300}},  // the box is at least 300 high
      {{0, 0}, 1000, {0, 0}},
  };
  for (const auto& c : cases) {
    // For 880 x 400 and 1000 available, the box is 440 x 520 and the smaller ratio, 0.5, gives 440
    // x 200. With 400 available, 0.52 x 400 is 208, raised to 300, so 400 x 1000 shrinks by 0.3 to
    // 120 x 300.
    EXPECT_EQ(MW::MainWindow::_legend_size(c.pix, QRect(0, 0, 1600, c.avail_h)), c.shown) << c.pix.width();
  }
}

TEST_F(MwHelpTest, HelpShowsTheLegendAboveSelectableText) {
  // Exact length and line count pin the text, so any edit to the help must update both numbers.
  EXPECT_EQ(MW::MainWindow::HELP_BODY.size(), 1631);
  EXPECT_EQ(MW::MainWindow::HELP_BODY.split('\n').size(), 47);
  MW::MainWindow win;
  // The second round shows that the help can be opened again after being closed.
  for (int round = 0; round < 2; ++round) {
    sp.answer(P::ScriptedPrompts::DialogFn([&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "操作说明");
      EXPECT_EQ(d.parent(), &win);
      const QLabel* text = nullptr;
      for (QLabel* l : d.findChildren<QLabel*>())
        if (l->text() == MW::MainWindow::HELP_BODY) text = l;
      EXPECT_TRUE(text && text->textInteractionFlags() == Qt::TextSelectableByMouse);
      const QLabel* legend = d.findChild<QLabel*>("legend");
      EXPECT_TRUE(legend && legend->width() <= 440 && legend->width() > 0);
      return int(QDialog::Rejected);
    }));
    win._show_help();
  }
  // Nothing left pending proves that both callbacks, and the checks in them, really ran.
  EXPECT_EQ(sp.pending(), 0u);
}

TEST_F(MwHelpTest, AboutListsTheStandardsInANarrowScroller) {
  MW::MainWindow win;
  sp.answer(P::ScriptedPrompts::DialogFn([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "关于");
    EXPECT_EQ(d.minimumWidth(), 500);
    auto* scroll = d.findChild<QScrollArea*>();
    EXPECT_TRUE(scroll);
    // ASSERT macros return void and cannot be used in a lambda returning int, so a missing
    // scroller is left by hand before it is dereferenced.
    if (!scroll) return int(QDialog::Rejected);
    EXPECT_EQ(scroll->maximumHeight(), 260);
    EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const auto labels = scroll->widget()->findChildren<QLabel*>();
    EXPECT_EQ(labels.size(), 18);
    EXPECT_EQ(labels.front()->text(), "<b>GB/T 50001-2017 《房屋建筑制图统一标准》</b>");
    bool foot = false;
    for (QLabel* l : d.findChildren<QLabel*>())
      foot = foot || l->text().startsWith("许可协议：《用户许可协议与免责声明》");
    EXPECT_TRUE(foot);
    return int(QDialog::Accepted);
  }));
  win._show_about();
  EXPECT_EQ(sp.asked().back().what, "dialog");
}
