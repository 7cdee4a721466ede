// A roof on a two-storey L-shaped house: the roof dialog from the structure
// menu, a style, build; the 3D preview puts the roof over the top storey, also
// when the user is on the first; the take-off report gives areas and tiles;
// the plan draws the roof outline; another style, undo and redo.

#include "journey_flat.h"

#include "base/num.h"
#include "mainwin/dlg_view_contract.h"
#include "mainwin/roof_dialog.h"
#include "mainwin/view_dialog.h"
#include "models/project.h"
#include "models/room.h"
#include "roof/geometry.h"
#include "roof/params.h"
#include "support/roof_check.h"
#include "view3d/shade.h"
#include "view3d/view3d.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <numbers>
#include <set>

namespace orvu::journeys {
namespace {

class Roof : public FlatJourney {
 protected:
  static constexpr double X0 = 1500, Y0 = 500;

  // An L of 8 m by 8 m, 4 m wide, in two rooms, with room around it on the screen.
  void draw_l_house() {
    wheel(0, 0, -3);
    choose_tool(C::WALL);
    click_path({{X0, Y0},
                {X0 + 8000, Y0},
                {X0 + 8000, Y0 + 4000},
                {X0 + 4000, Y0 + 4000},
                {X0 + 4000, Y0 + 8000},
                {X0, Y0 + 8000},
                {X0, Y0}});
    right_click(12000, 12000);
    click_path({{X0, Y0 + 4000}, {X0 + 4000, Y0 + 4000}});
    right_click(12000, 12000);
    key(Qt::Key_Escape);
    ASSERT_EQ(win().project.rooms().size(), 2u);
  }

  // Opens the roof dialog, clicks the gallery's `style` and, when told, the build button.
  void roof_dialog(const std::string& style, bool build, QString* plan_text = nullptr) {
    answer_dialog([=, this](QDialog& d) {
      auto* dlg = qobject_cast<MW::_RoofDialog*>(&d);
      ASSERT_NE(dlg, nullptr);
      QToolButton* b = nullptr;
      for (const auto& [k, btn] : dlg->_style_btns)
        if (k == style) b = btn;
      ASSERT_NE(b, nullptr) << style;
      click_button(b);
      EXPECT_TRUE(b->isChecked());
      if (build) click_button(dlg->btn_build);
      if (plan_text) *plan_text = dlg->lb_plan->text();
      click_button(dlg->btn_close);
      EXPECT_FALSE(d.isVisible());
    });
    menu_entry(win().menu_struct, "屋顶（选样式");
    ASSERT_EQ(last_asked().what, "dialog");
  }

  std::string style() {
    const Value& s = get(win().project.roof, "style");
    return s.is_string() ? s.get<std::string>() : std::string();
  }

  // The roof faces the 3D preview shows: their storeys and lowest height.
  struct RoofSeen {
    int faces = 0;
    std::set<int> storeys;
    double low = std::numeric_limits<double>::infinity();
    double x0 = low, y0 = low, x1 = -low, y1 = -low;  // plan extent
  };
  RoofSeen roof_in_3d() {
    command("3D 效果预览");
    RoofSeen seen;
    MW::_ViewDialog* dlg = win().view3d_dlg;
    EXPECT_NE(dlg, nullptr);
    if (!dlg) return seen;
    auto* soft = dynamic_cast<MW::SoftViewContract*>(dlg->_vc.get());
    EXPECT_NE(soft, nullptr) << "the journeys run on the software view";
    if (!soft) return seen;
    // The view builds its scene when it next paints.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !soft->view->_dirty(); }));
    for (const auto& f : soft->view->_faces()) {
      if (!f.roof) continue;
      ++seen.faces;
      if (f.floor_ix) seen.storeys.insert(*f.floor_ix);
      for (const auto& p : f.pts) {
        seen.low = std::min(seen.low, p[2]);
        seen.x0 = std::min(seen.x0, p[0]);
        seen.y0 = std::min(seen.y0, p[1]);
        seen.x1 = std::max(seen.x1, p[0]);
        seen.y1 = std::max(seen.y1, p[1]);
      }
    }
    return seen;
  }

  // The hand figures of the drawn 10 x 6 m box under a 600 mm eave: the
  // outer wall faces, the eave ring, the run from eave to ridge and the plan
  // length of ridge and hips.
  struct RoofCase {
    geom::Ring outline;
    double ring_w = 0, ring_d = 0, run = 0, ridge_plan = 0;
  };
  RoofCase hand_case() {
    RoofCase c;
    const double t = win().project.walls().front()->thick / 2.0;
    c.outline = {{X0 - t, Y0 - t}, {X0 + 10000 + t, Y0 - t}, {X0 + 10000 + t, Y0 + 6000 + t}, {X0 - t, Y0 + 6000 + t}};
    c.ring_w = 10000 + 2 * t + 1200;
    c.ring_d = 6000 + 2 * t + 1200;
    c.run = c.ring_d / 2.0;
    c.ridge_plan = (c.ring_w - c.ring_d) + 4.0 * c.run * std::numbers::sqrt2;
    return c;
  }

  // Where the journey's renders go: its scratch folder, kept after the run
  // when ORVU_KEEP_RENDERS is set (to look at them).
  QString renders_dir() {
    const QString d = QDir(tmp_.path()).filePath(QStringLiteral("renders"));
    QDir().mkpath(d);
    if (qEnvironmentVariableIsSet("ORVU_KEEP_RENDERS")) {
      tmp_.setAutoRemove(false);
      std::cout << "renders: " << d.toStdString() << std::endl;
    }
    return d;
  }
};

TEST_F(Roof, StyleBuildPreviewReportOutlineUndoRedo) {
  draw_l_house();
  ASSERT_FALSE(HasFatalFailure());
  menu_entry(win().menu_floors, "复制当前层");
  ASSERT_EQ(win().project.floor_count(), 2);
  ASSERT_EQ(win().project.cur, 1);
  const double top_z = win().project.floor_z(1);
  ASSERT_GT(top_z, 2000.0);

  const auto changed = [&](const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
      for (int x = 0; x < std::min(a.width(), b.width()); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  };

  // The whole house in view (F), and the plans of both storeys before any roof.
  key(Qt::Key_F);
  const QImage bare = cv().grab().toImage();
  menu_entry(win().menu_floors, QString::fromStdString(win().project.floor_name(0)));
  ASSERT_EQ(win().project.cur, 0);
  const QImage bare_first = cv().grab().toImage();
  menu_entry(win().menu_floors, QString::fromStdString(win().project.floor_name(1)));
  ASSERT_EQ(win().project.cur, 1);

  QString summary;
  roof_dialog("roof_hip", true, &summary);
  EXPECT_EQ(style(), "roof_hip");
  EXPECT_TRUE(win().statusBar()->currentMessage().startsWith("已按")) << win().statusBar()->currentMessage();
  EXPECT_FALSE(summary.contains("还不能生成")) << summary;

  // Over the top storey, from either storey the user is on.
  const RoofSeen on_top = roof_in_3d();
  EXPECT_GT(on_top.faces, 0);
  EXPECT_EQ(on_top.storeys, std::set<int>{1});
  EXPECT_GT(on_top.low, top_z + 2000.0);
  // Over the house and its eaves, not beside it.
  for (const auto& [got, want] :
       {std::pair{on_top.x0, X0}, {on_top.y0, Y0}, {on_top.x1, X0 + 8000}, {on_top.y1, Y0 + 8000}})
    EXPECT_NEAR(got, want, 1500.0);
  menu_entry(win().menu_floors, QString::fromStdString(win().project.floor_name(0)));
  ASSERT_EQ(win().project.cur, 0);
  const RoofSeen on_first = roof_in_3d();
  EXPECT_EQ(on_first.storeys, std::set<int>{1});
  EXPECT_GT(on_first.low, top_z + 2000.0);
  win().view3d_dlg->hide();
  // The first storey's plan draws no roof.
  EXPECT_EQ(changed(bare_first, cv().grab().toImage()), 0);

  // The take-off report: areas and the tiles.
  menu_entry(win().menu_struct, "屋顶用料统计与规范核对");
  ASSERT_EQ(last_asked().what, "inform");
  const QString report = last_asked().text;
  // The L is two volumes, a main house and a wing, each with its own area.
  EXPECT_TRUE(report.contains("主屋：")) << report;
  EXPECT_TRUE(report.contains("厢房1：")) << report;
  for (const char* what : {"屋面斜面", "水平投影", "屋面瓦"}) {
    const auto m = QRegularExpression(QString::fromUtf8(what) + R"(\s*([0-9.]+))").match(report);
    ASSERT_TRUE(m.hasMatch()) << what << ": " << report;
    EXPECT_GT(m.captured(1).toDouble(), 10.0) << what << ": " << report;
  }

  // The plan of the roof's storey draws the roof.
  menu_entry(win().menu_floors, QString::fromStdString(win().project.floor_name(1)));
  ASSERT_EQ(win().project.cur, 1);
  const QImage roofed = cv().grab().toImage();
  EXPECT_GT(changed(bare, roofed), 200);
  // Beyond the walls, as far as an eave reaches: drawn only with the roof.
  const QRect eave = QRect(at(X0 - 1000, Y0 + 1500), at(X0 - 300, Y0 + 2500)).normalized();
  ASSERT_TRUE(roofed.rect().contains(eave))
      << "the eave is off the screen: " << eave.x() << "," << eave.y() << " " << eave.width() << "x"
      << eave.height() << " of " << roofed.width() << "x" << roofed.height() << " " << at(0, 0).x() << ","
      << at(0, 0).y() << " " << at(10000, 10000).x() << "," << at(10000, 10000).y();
  int differ = 0;
  for (int y = eave.top(); y <= eave.bottom(); ++y)
    for (int x = eave.left(); x <= eave.right(); ++x) differ += bare.pixel(x, y) != roofed.pixel(x, y);
  EXPECT_GT(differ, 0) << "no eave line outside the walls";

  // Another style: the roof follows at once; one undo gives back the first, redo the second.
  roof_dialog("roof_gable", false);
  EXPECT_EQ(style(), "roof_gable");
  EXPECT_NE(changed(roofed, cv().grab().toImage()), 0);
  shortcut(Qt::Key_Z);
  EXPECT_EQ(style(), "roof_hip");
  shortcut(Qt::Key_Y);
  EXPECT_EQ(style(), "roof_gable");
  EXPECT_EQ(roof_in_3d().storeys, std::set<int>{1});
  expect_responsive();
}

// The first number after `label` in `text`, or NaN.
double figure(const QString& text, const char* label) {
  const auto m = QRegularExpression(QString::fromUtf8(label) + R"(\s*([-+]?[0-9.]+))").match(text);
  return m.hasMatch() ? m.captured(1).toDouble() : std::numeric_limits<double>::quiet_NaN();
}

TEST_F(Roof, TwoStoreyHouseWithADormerShowsTheHandFigures) {
  // A 10 x 6 m box (centre lines) on two storeys.
  wheel(0, 0, -3);
  choose_tool(C::WALL);
  click_path({{X0, Y0}, {X0 + 10000, Y0}, {X0 + 10000, Y0 + 6000}, {X0, Y0 + 6000}, {X0, Y0}});
  right_click(14000, 12000);
  key(Qt::Key_Escape);
  ASSERT_EQ(win().project.rooms().size(), 1u);
  const RoofCase want = hand_case();
  menu_entry(win().menu_floors, "复制当前层");
  ASSERT_EQ(win().project.floor_count(), 2);

  // The hip style with one dormer, typed into its box, then build.
  QString plan_text, head_text, dormer_text;
  answer_dialog([&](QDialog& d) {
    auto* dlg = qobject_cast<MW::_RoofDialog*>(&d);
    ASSERT_NE(dlg, nullptr);
    for (const auto& [k, btn] : dlg->_style_btns)
      if (k == "roof_hip") click_button(btn);
    dlg->sp_dormer->setFocus();
    dlg->sp_dormer->selectAll();
    type_into(dlg->sp_dormer, "1");
    QTest::keyClick(dlg->sp_dormer, Qt::Key_Return);
    dormer_text = dlg->sp_dormer->text();
    click_button(dlg->btn_build);
    plan_text = dlg->lb_plan->text();
    head_text = dlg->lb_head->text();
    click_button(dlg->btn_close);
  });
  menu_entry(win().menu_struct, "屋顶（选样式");
  ASSERT_EQ(last_asked().what, "dialog");
  EXPECT_EQ(dormer_text, "1 个");
  ASSERT_EQ(num::int_or(get(win().project.roof, "dormer"), 0), 1);

  // The roof itself against the hand figures, with geometry of the checker's own.
  const double pitch = num::float_or(get(roof::params(win().project), "pitch"), 0.0);
  ASSERT_GT(pitch, 10.0);
  const double tn = std::tan(pitch * std::numbers::pi / 180.0), cs = std::cos(pitch * std::numbers::pi / 180.0);
  const roof::RoofRecordPtr g = roof::geometry(win().project);
  ASSERT_TRUE(g && g->ok);
  test::roofcheck::Case c{"two-storey box", want.outline, {}, "hip", pitch, 600.0};
  c.rise = want.run * tn;
  c.ridge_len = want.ridge_plan;
  for (const std::string& fault : test::roofcheck::check(*g, c)) ADD_FAILURE() << fault;

  // The dialog's figures: slope and plan area, ridge and hip length, rise, and
  // the eave on the upper storey from the ground.
  const double plan_m2 = want.ring_w * want.ring_d / 1e6;
  const double top = win().project.floor_z(1);
  for (const QString& text : {plan_text, head_text})
    EXPECT_NEAR(figure(text, "屋面"), plan_m2 / cs, 0.1) << text.toStdString();
  EXPECT_NEAR(figure(plan_text, "投影"), plan_m2, 0.1) << plan_text.toStdString();
  EXPECT_NEAR(figure(plan_text, "屋脊"), want.ridge_plan / 1000.0, 0.1) << plan_text.toStdString();
  EXPECT_NEAR(figure(plan_text, "起拱"), want.run * tn, 0.005 * want.run * tn) << plan_text.toStdString();
  EXPECT_GT(figure(plan_text, "檐口标高"), top) << plan_text.toStdString();
  EXPECT_NEAR(figure(plan_text, "屋脊标高") - figure(plan_text, "檐口标高"), want.run * tn, 0.005 * want.run * tn)
      << plan_text.toStdString();

  // The take-off report says the same.
  menu_entry(win().menu_struct, "屋顶用料统计与规范核对");
  ASSERT_EQ(last_asked().what, "inform");
  const QString report = last_asked().text;
  EXPECT_NEAR(figure(report, "屋面斜面"), plan_m2 / cs, 0.1) << report.toStdString();
  EXPECT_NEAR(figure(report, "水平投影"), plan_m2, 0.1) << report.toStdString();
  EXPECT_NEAR(figure(report, "檐口标高"), figure(plan_text, "檐口标高"), 1.0) << report.toStdString();
  EXPECT_NEAR(figure(report, "起拱"), want.run * tn, 0.005 * want.run * tn) << report.toStdString();
  EXPECT_FALSE(report.contains("**")) << report.toStdString();

  // The 3D preview: the dormer with its window stands on the roof, and the
  // house shows from every side (renders kept beside the journey's files).
  command("3D 效果预览");
  auto* soft = dynamic_cast<MW::SoftViewContract*>(win().view3d_dlg->_vc.get());
  ASSERT_NE(soft, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !soft->view->_dirty(); }));
  int dormer = 0;
  for (const auto& f : soft->view->_faces()) dormer += f.roof && f.kind == "dormer";
  EXPECT_GE(dormer, 10);
  const QString dir = renders_dir();
  int glass_seen = 0;
  for (int heading = 0; heading < 360; heading += 90) {
    soft->view->yaw = heading;
    soft->view->update();
    const QImage img = soft->view->snapshot_image();
    ASSERT_FALSE(img.isNull());
    img.save(QDir(dir).filePath(QStringLiteral("house_%1.png").arg(heading)));
    // The dormer's glass, where it faces the camera, shows in the picture (not
    // hidden under the tiles): a blue-grey pixel at its middle.
    const view3d::Camera cam = soft->view->_camera(img.width(), img.height());
    for (const auto& f : soft->view->_faces()) {
      if (f.kind != "dormer" || f.col != QColor(70, 92, 112)) continue;
      view3d::Vec3 m{0, 0, 0};
      for (const auto& q : f.pts) m = {m[0] + q[0] / 4, m[1] + q[1] / 4, m[2] + q[2] / 4};
      const auto n = view3d::_face_normal(f.pts);
      const view3d::Vec3 d = view3d::_sub(m, cam.eye);
      if (!n || view3d::_dot(*n, d) >= 0) continue;
      const double z = view3d::_dot(d, cam.fwd);
      const QPoint px(int(img.width() / 2.0 + view3d::_dot(d, cam.right) * cam.foc / z),
                      int(img.height() / 2.0 - view3d::_dot(d, cam.upv) * cam.foc / z));
      ASSERT_TRUE(img.rect().contains(px));
      const QColor c = img.pixelColor(px);
      EXPECT_GT(c.blue(), c.red()) << "heading " << heading << " " << c.name().toStdString();
      ++glass_seen;
    }
  }
  EXPECT_GE(glass_seen, 1);
  win().view3d_dlg->hide();
  expect_responsive();
}

}  // namespace
}  // namespace orvu::journeys
