// The 12 x 9 m two-storey house a new user builds: outline and partitions,
// the upper storey copied from the ground, a bay window drawn as an arc over
// the front wall, a straight stair in the living room, a paved yard behind
// the house with a cobbled path, the one-click fit-out; then the 3D preview,
// a walk up the stair to the upper storey, and (with a display) the GPU
// view's scene through the glTF validator.

#include "journey_flat.h"
#include "journey_glb.h"

#include "gpu3d/quick_view.h"
#include "mainwin/auto_dialog.h"
#include "mainwin/dlg_view_contract.h"
#include "mainwin/view_dialog.h"
#include "models/project.h"
#include "models/records.h"
#include "online/online_util.h"
#include "view3d/view3d.h"
#include "view3d/walk.h"

#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::journeys {
namespace {

class House : public FlatJourney {
 protected:
  static constexpr std::pair<double, double> YARD_AT{6000, -1500};
  static constexpr double STAIR_X = 10500, STAIR_Y = 6600;  // the stair's centre: it climbs towards +y

  // Outline, a wall across at 4.5 m and one between the back rooms.
  void draw_house() {
    wheel(6000, 4500, -4);
    choose_tool(C::WALL);
    click_path({{0, 0}, {12000, 0}, {12000, 9000}, {0, 9000}, {0, 0}});
    right_click(20000, 20000);
    for (const auto& [a, b] :
         {std::pair{std::pair{0.0, 4500.0}, std::pair{12000.0, 4500.0}}, {{6000, 0}, {6000, 4500}}}) {
      click_path({a, b});
      right_click(20000, 20000);
    }
    key(Qt::Key_Escape);
    ASSERT_EQ(win().project.rooms().size(), 3u);
    pick_tile(win().panel_arch, "门", "单开门");
    for (const auto& [x, y] : {std::pair{3000.0, 4500.0}, {9000, 4500}}) {
      move(x, y);
      click(x, y);
    }
    key(Qt::Key_Escape);
  }

  double total_area() {
    double a = 0.0;
    for (const auto& r : win().project.rooms()) a += r->area;
    return a;
  }

  // The software view of the open 3D window.
  view3d::View3D* soft_view() {
    MW::_ViewDialog* dlg = win().view3d_dlg;
    if (!dlg) return nullptr;
    auto* soft = dynamic_cast<MW::SoftViewContract*>(dlg->_vc.get());
    return soft ? soft->view : nullptr;
  }

  gpu3d::QuickView3D* gpu_view() {
    return win().view3d_dlg ? win().view3d_dlg->findChild<gpu3d::QuickView3D*>() : nullptr;
  }

  void wheel_view(QWidget* v, int notches) {
    const QPointF at(v->width() / 2.0, v->height() / 2.0);
    for (int i = 0; i < std::abs(notches); ++i) {
      QWheelEvent e(at, v->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(v, &e);
    }
  }

  // Turns the walker to look along (dx, dy) on the plan with a drag of the pointer.
  template <class View>
  void face(View* v, double dx, double dy) {
    const double want = std::atan2(-dx, dy) * 180.0 / std::numbers::pi;  // looks along (-sin, cos)
    const double turn = std::fmod(want - v->eye_yaw + 540.0, 360.0) - 180.0;
    const QPointF from(v->width() / 2.0, v->height() / 2.0), to = from + QPointF(turn / view3d::WALK_LOOK, 0);
    QMouseEvent press(QEvent::MouseButtonPress, from, v->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(v, &press);
    QMouseEvent drag(QEvent::MouseMove, to, v->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(v, &drag);
    QMouseEvent release(QEvent::MouseButtonRelease, to, v->mapToGlobal(to), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(v, &release);
  }

  // Walks with the wheel towards a plan point, a notch at a time, until the walker is within a step of it.
  template <class View>
  void walk_to(View* v, double x, double y) {
    for (int k = 0; k < 80; ++k) {
      const double dx = x - v->eye_x, dy = y - v->eye_y;
      if (std::hypot(dx, dy) < view3d::WALK_SPEED * 0.1) return;
      face(v, dx, dy);
      wheel_view(v, 1);
    }
  }

  // From the living room onto the flight near its foot (it starts at the
  // wall across the house, so the walker steps on from the side), up it and
  // off its head sideways onto the upper floor.
  template <class View>
  void walk_up_the_stair(View* view) {
    win().view3d_dlg->walk_act->trigger();
    ASSERT_TRUE(view->walk);
    ASSERT_EQ(view->walk_floor, 0);
    const double foot = STAIR_Y - 2100;
    walk_to(view, STAIR_X, foot + 400);
    ASSERT_LT(std::hypot(view->eye_x - STAIR_X, view->eye_y - (foot + 400)), 400.0)
        << view->eye_x << "," << view->eye_y;
    face(view, 0, 1);
    const double top_z = win().project.floor_z(1);
    double last = 0.0;
    for (int k = 0; k < 20; ++k) {
      wheel_view(view, 1);
      const double z = view3d::eye_z_at(win().project, view->eye_x, view->eye_y, view->walk_floor);
      EXPECT_GE(z, last - 1e-6) << "the eye never drops on the way up";
      last = z;
    }
    EXPECT_EQ(view->walk_floor, 1) << "past the flight's middle the walker is on the upper storey";
    EXPECT_GT(last, 0.95 * top_z + view3d::EYE_H);
    face(view, -1, 0);
    wheel_view(view, 4);
    EXPECT_LT(view->eye_x, STAIR_X - 700);
    EXPECT_EQ(view->walk_floor, 1);
    EXPECT_DOUBLE_EQ(view3d::eye_z_at(win().project, view->eye_x, view->eye_y, view->walk_floor),
                     top_z + view3d::EYE_H);
  }
};

TEST_F(House, TwoStoreysBayStairYardPathFitOutWalkUpAndValidScene) {
  draw_house();
  ASSERT_FALSE(HasFatalFailure());
  const double area0 = total_area();

  // The upper storey, copied from the ground one; back to the ground storey.
  menu_entry(win().menu_floors, "复制当前层");
  ASSERT_EQ(win().project.floor_count(), 2);
  menu_entry(win().menu_floors, QString::fromStdString(win().project.floor_name(0)));
  ASSERT_EQ(win().project.cur, 0);

  // The bay: an arc from 4 m to 8 m along the front wall, bowing 1 m out.
  choose_tool(C::ARC);
  click(4000, 9000);
  click(8000, 9000);
  click(6000, 10000);
  key(Qt::Key_Escape);
  ASSERT_EQ(win().project.rooms().size(), 3u) << "the bay is part of the living room";
  // The living room takes in the circular segment (radius 2.5 m, 1 m deep:
  // 2.796 m2) and the strip of the front wall's inner half under the bay's
  // chord, a little wider where the arc's end lines run back to it (0.408 m2).
  EXPECT_NEAR(total_area() - area0, 3.203, 0.03);
  for (const auto& w : win().project.walls()) {
    const double lo = std::min(w->x1.value(), w->x2.value()), hi = std::max(w->x1.value(), w->x2.value());
    EXPECT_FALSE(!w->is_arc() && std::fabs(w->y1.value() - w->y2.value()) < 1 && w->y1.value() > 8000 &&
                 lo > 3900 && hi < 8100)
        << "a stretch of front wall stands across the bay";
  }

  // A straight stair in the living room's right end, climbing towards the front.
  pick_tile(win().panel_arch, "楼梯", "直跑楼梯");
  move(STAIR_X, STAIR_Y);
  click(STAIR_X, STAIR_Y);
  key(Qt::Key_Escape);
  ASSERT_EQ(win().project.furnitures().size(), 1u);
  ASSERT_EQ(win().project.furnitures()[0]->key, "stair");

  // The yard behind the house (smaller than the living room, where the walk starts), paved, with a cobbled path.
  choose_tool(C::RECT);
  click(0, -3000);
  click(12000, 0);
  key(Qt::Key_Escape);
  ASSERT_EQ(win().project.rooms().size(), 4u);
  select_room(YARD_AT);
  show_page(win().panel_tex);
  pick_tile(win().panel_tex, "室外", "庭院铺装");
  ASSERT_EQ(seen_at(YARD_AT).mat, "yard_paving");
  key(Qt::Key_Escape);
  pick_tile(win().panel_model, "道路", "石板路");
  move(YARD_AT.first, YARD_AT.second);
  click(YARD_AT.first, YARD_AT.second);
  key(Qt::Key_Escape);
  bool path_placed = false;
  for (const auto& f : win().project.furnitures()) path_placed = path_placed || f->key == "lib_gen_road_cobble";
  ASSERT_TRUE(path_placed);

  // One-click fit-out, applied as the dialog offers it.
  const std::size_t items_before = win().project.furnitures().size();
  answer_dialog([&](QDialog& d) {
    auto* dlg = qobject_cast<MW::_AutoDialog*>(&d);
    ASSERT_NE(dlg, nullptr);
    click_button(dlg->btn_gen);
    click_button(dlg->btn_apply);
  });
  command("一键装修");
  EXPECT_GT(win().project.furnitures().size(), items_before + 5);

  // The 3D preview, walking up the stair; the GPU view (with a display) also
  // has its scene through the validator.
  command("3D 效果预览");
  ASSERT_NE(win().view3d_dlg, nullptr);
  if (view3d::View3D* soft = soft_view()) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !soft->_dirty(); }));
    walk_up_the_stair(soft);
    ASSERT_FALSE(HasFatalFailure());
    return;
  }
  gpu3d::QuickView3D* gpu = gpu_view();
  ASSERT_NE(gpu, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(gpu));
  ASSERT_TRUE(online_test::wait_for([&] { return gpu->_seq > 0 && gpu->_applied_seq == gpu->_seq; }, 120000));
  walk_up_the_stair(gpu);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(online_test::wait_for([&] { return gpu->_applied_seq == gpu->_seq; }, 120000));
  if (const QString why = expect_view_glbs_valid(*gpu); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
}

}  // namespace
}  // namespace orvu::journeys
