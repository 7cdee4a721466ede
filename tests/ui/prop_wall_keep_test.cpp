// A wall form that stays over a refresh must be the form a fresh panel
// builds: random edits of the selected wall, its neighbours, the project and
// the selection, each followed by the window's change handler.

#include "prop_keep_util.h"

#include "data/wall_finishes.h"
#include "mainwin/link_switch.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <random>

TEST_F(PropKeepTest, KeptAndRebuiltFormsReadAsFreshOnes) {
  std::vector<std::shared_ptr<M::Wall>> ws{wall(0, 0, 4000, 0), wall(4000, 0, 4000, 3000), wall(4000, 3000, 0, 3000),
                                           wall(0, 3000, 0, 0), wall(2000, 0, 2000, 3000)};
  ws[2]->fence = "fence_brick";
  ws[3]->arc = 400.0;
  const auto mats = orvu::data::wallmat_list();
  ASSERT_FALSE(mats.empty());
  std::mt19937 rng(5);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto sel = ws[0];
  show_wall(sel);
  int kept = 0, rebuilt = 0;
  for (int step = 0; step < 150; ++step) {
    auto& w = *ws[std::size_t(pick(int(ws.size())))];
    std::string what;
    switch (pick(13)) {
      case 0:
      case 1: {  // both ends alike: the length stays
        const double d = 10.0 * (pick(3) - 1);
        sel->y1 = sel->y1.value() + d;
        sel->y2 = sel->y2.value() + d;
        what = "selected wall moved";
        break;
      }
      case 2:
        w.x2 = w.x2.value() + (pick(2) ? 0.3 : 100.0);
        what = "end moved";
        break;
      case 3:
        w.thick = pick(2) ? 200.0 : 240.0 + pick(2) * 0.4;
        what = "thickness";
        break;
      case 4:
        w.height = pick(2) ? 3000.0 : 2800.0;
        w.h2 = pick(3) ? 0.0 : 2000.0;
        what = "heights";
        break;
      case 5:
        w.mat = pick(3) ? std::string() : mats[std::size_t(pick(int(mats.size())))].first;
        what = "finish";
        break;
      case 6:
        w.decor = pick(2) ? Value::object() : Value{{"skirt_h", 20.0 * pick(4)}, {"skirt_c", pick(2) ? "#123456" : "#654321"}};
        what = "wall decor";
        break;
      case 7:
        proj().decor = pick(2) ? Value::object() : Value{{"cornice_h", 50.0 * pick(3)}, {"skirt_style", "round"}};
        what = "project decor";
        break;
      case 8:
        w.fence = w.fence.empty() ? "fence_brick" : "";
        w.fence_seg = pick(2) ? 0.0 : 2500.0;
        what = "fence";
        break;
      case 9:
        w.arc = w.is_arc() ? 0.0 : 300.0 + pick(3) * 100.0;
        what = "bend";
        break;
      case 10:
        panel()._wall_h_link[sel->uid] = pick(2) == 0;
        what = "height link";
        break;
      case 11:
        sel = ws[std::size_t(pick(int(ws.size())))];
        cv().selection = Sel{"wall", sel->uid};
        what = "another wall selected";
        break;
      default:
        what = "nothing";
        break;
    }
    ASSERT_TRUE(after_change(kept, rebuilt)) << "step " << step << " (" << what << ")";
  }
  EXPECT_GT(kept, 20);
  EXPECT_GT(rebuilt, 20);
}

TEST_F(PropKeepTest, AFormInUseOrChangedIsBuiltAgain) {
  win->show();
  QApplication::setActiveWindow(win.get());
  auto w = wall(0, 0, 4000, 0);
  show_wall(w);
  QWidget* body = panel().body;
  win->_on_changed();
  ASSERT_EQ(panel().body, body);  // nothing differs: it stays

  // A control holding another value than the one it was built with.
  auto* thick = field<QSpinBox>("墙厚");
  {
    const QSignalBlocker quiet(thick);
    thick->setValue(300);
  }
  win->_on_changed();
  EXPECT_NE(panel().body, body);
  EXPECT_EQ(field<QSpinBox>("墙厚")->value(), 200);
  EXPECT_TRUE(as_fresh());

  // A control with the focus: the form stays, the focus with it; once its
  // text is typed over (not yet applied), the form is built again.
  body = panel().body;
  auto* h1 = field<QSpinBox>("起点墙高");
  h1->setFocus();
  QWidget* focus = QApplication::focusWidget();
  ASSERT_TRUE(body->isAncestorOf(focus));
  win->_on_changed();
  EXPECT_EQ(panel().body, body);
  EXPECT_EQ(QApplication::focusWidget(), focus);
  h1->findChild<QLineEdit*>()->selectAll();
  QTest::keyClicks(h1, "2");
  ASSERT_NE(h1->text(), QStringLiteral("3000 mm"));
  win->_on_changed();
  EXPECT_NE(panel().body, body);
  EXPECT_TRUE(as_fresh());

  // Scrolled down, a kept form stands at the top as a new one does.
  win->resize(900, 420);
  QApplication::processEvents();
  panel().refresh(cv().selection);
  QApplication::processEvents();
  QScrollBar* bar = panel().scroll->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  for (const bool same : {false, true}) {
    bar->setValue(bar->maximum());
    body = panel().body;
    if (!same) w->thick = 250.0;
    win->_on_changed();
    QApplication::processEvents();
    EXPECT_EQ(panel().body == body, same);
    EXPECT_EQ(bar->value(), 0) << same;
  }
}
