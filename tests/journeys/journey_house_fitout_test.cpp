// One-click fit-out of a two-storey house with a stair, opened from its file:
// 一键装修 on each storey from the window, the result judged by the outcome
// rules the planner keeps, and one undo taking each storey's fit-out back.

#include "journey_user.h"

#include "fitout/flat_corpus.h"
#include "io/project_file.h"
#include "mainwin/auto_dialog.h"
#include "models/project.h"
#include "support/fitout_outcome.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace orvu::journeys {
namespace {

namespace M = orvu::models;
namespace O = orvu::test::outcome;

class HouseFitOut : public Journey {
 protected:
  void storey_up() {
    win().activateWindow();
    cv().setFocus();
    QTest::keyClick(&cv(), Qt::Key_PageUp, Qt::ControlModifier);
    QCoreApplication::processEvents();
  }

  // 一键装修 from the window at the standard level: the plan the dialog applied.
  Value fit_out() {
    Value planned;
    answer_dialog([&](QDialog& d) {
      auto* dlg = qobject_cast<MW::_AutoDialog*>(&d);
      ASSERT_NE(dlg, nullptr);
      click_button(dlg->btn_gen);
      planned = dlg->plan;
      click_button(dlg->btn_apply);
    });
    command("一键装修");
    return planned;
  }
};

TEST_F(HouseFitOut, EachStoreyKeepsTheRulesAndOneUndoTakesItBack) {
  const auto houses = orvu::test::corpus::hand_drawn();
  const auto house = std::find_if(houses.begin(), houses.end(), [](const auto& f) { return f.name == "house"; });
  ASSERT_NE(house, houses.end());
  const QString file = QDir(tmp_.path()).filePath("house.orvu");
  {
    M::Project pr("house");
    orvu::test::corpus::build(pr, *house);
    ASSERT_TRUE(io::save_project(file, pr));
  }
  answer(file);
  shortcut(Qt::Key_O);
  ASSERT_EQ(win().project.floor_count(), 2);
  ASSERT_EQ(win().project.cur, 0);

  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE("storey " + std::to_string(k));
    if (k) storey_up();
    ASSERT_EQ(win().project.cur, k);
    const auto before = item_records(win().project);
    const Value planned = fit_out();
    ASSERT_TRUE(planned.is_object());
    ASSERT_FALSE(planned["rooms"].empty());
    const auto after = item_records(win().project);
    EXPECT_GT(after.size(), before.size());
    ASSERT_EQ(O::rooms_of(win().project, planned).size(), planned["rooms"].size());
    for (const O::Fault& f : O::check(win().project, planned))
      if (std::find_if(std::begin(O::KEPT_RULES), std::end(O::KEPT_RULES),
                       [&](const char* r) { return f.rule == r; }) != std::end(O::KEPT_RULES))
        ADD_FAILURE() << f.rule << " " << f.room << ": " << f.text;

    shortcut(Qt::Key_Z);
    EXPECT_EQ(item_records(win().project), before);
    shortcut(Qt::Key_Y);
    EXPECT_EQ(item_records(win().project), after);
  }
  // Each storey kept its own fit-out.
  EXPECT_FALSE(win().project.floor_at(0).furnitures.empty());
  EXPECT_FALSE(win().project.floor_at(1).furnitures.empty());
  expect_responsive();
}

}  // namespace
}  // namespace orvu::journeys
