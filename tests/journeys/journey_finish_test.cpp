// Finishes and lamps in the GPU 3D view: on the drawn flat the user hangs two
// ceiling lamps and stands a floor lamp in a bedroom, opens 3D 效果预览 and
// switches the lights off; then lays a black tile floor in the bedroom and a
// walnut finish on the walls of the whole house. The picture's floor and
// walls change where the finishes went (and keep the texture's detail), the
// lights brighten the floor around the lamps, and the scene the view wrote
// for itself passes the Khronos glTF validator without an error. Needs a
// display: the offscreen run skips it, the journeys_gpu test runs it under Xvfb.

#include "journey_flat.h"
#include "journey_glb.h"

#include "appinfo/appinfo.h"
#include "gpu/gpu_fixture.h"
#include "gpu/gpu_pixels.h"
#include "gpu3d/quick_view.h"
#include "mainwin/lib_texture.h"
#include "mainwin/view_dialog.h"
#include "models/project.h"
#include "online/online_util.h"
#include "support/gltf_validator.h"

#include <QComboBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace orvu::journeys {
namespace {

namespace GT = orvu::gpu3d::test;
using gpu3d::QuickView3D;

// Spread of luma over the 15 x 15 pixels around `p`: a pattern's detail.
double detail_at(const QImage& img, QPoint p) {
  double sum = 0, sq = 0;
  int n = 0;
  for (int dy = -7; dy <= 7; ++dy)
    for (int dx = -7; dx <= 7; ++dx) {
      const QPoint q = p + QPoint(dx, dy);
      if (!img.rect().contains(q)) continue;
      const double l = GT::luma(img.pixelColor(q));
      sum += l;
      sq += l * l;
      ++n;
    }
  if (n == 0) return 0;
  const double m = sum / n;
  return std::sqrt(std::max(0.0, sq / n - m * m));
}

double colour_gap(const QColor& a, const QColor& b) {
  return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

class FinishJourney : public FlatJourney {
 protected:
  QuickView3D* gpu_view() {
    return win().view3d_dlg ? win().view3d_dlg->findChild<QuickView3D*>() : nullptr;
  }

  // Runs `edit`, waits until the view has built and taken in a scene newer
  // than the one before it, then for a still picture.
  QImage picture_after(const std::function<void()>& edit) {
    QuickView3D* v = gpu_view();
    EXPECT_NE(v, nullptr);
    if (!v) return {};
    const long long before = v->_seq;
    edit();
    EXPECT_TRUE(online_test::wait_for(
        [&] { return v->_seq > before && !v->_debounce->isActive() && v->_applied_seq == v->_seq; }, 120000));
    return GT::settled(*v);
  }

  QToolButton* view_button(QAction* a) {
    for (auto* b : win().view3d_dlg->findChildren<QToolButton*>())
      if (b->defaultAction() == a) return b;
    return nullptr;
  }

  // Puts a lamp from the lamp library at each plan point.
  void place_lamps(const QString& cat, const QString& name, std::initializer_list<std::pair<double, double>> pts) {
    pick_tile(win().panel_lamp, cat, name);
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& [x, y] : pts) {
      move(x, y);
      click(x, y);
    }
    key(Qt::Key_Escape);
  }

  // The finish library: its surface group, then a tile.
  void pick_finish(const QString& group, const QString& cat, const QString& name) {
    show_page(win().panel_tex);
    QComboBox* grp = win().panel_tex->grp;
    const int i = grp->findText(group);
    ASSERT_GE(i, 0) << group.toStdString();
    grp->setCurrentIndex(i);
    pick_tile(win().panel_tex, cat, name);
  }
};

TEST_F(FinishJourney, FinishesAndLampsShowInTheGpuViewAndItsSceneValidates) {
  if (QGuiApplication::platformName() == "offscreen")
    GTEST_SKIP() << "Quick 3D draws nothing offscreen: the journeys_gpu test runs this with the display";
  if (!gpu3d::test::converter_ready()) GTEST_SKIP() << "balsam or its glTF import plugin is not installed";
  draw_flat();
  ASSERT_FALSE(HasFatalFailure());
  const std::size_t items0 = win().project.furnitures().size();
  // Two ceiling lamps and a floor lamp in the bedroom, from the lamp library.
  place_lamps("吸顶灯", "圆形吸顶灯", {{1500, 2000}, {3000, 2000}});
  place_lamps("落地灯", "落地灯", {{900, 900}});
  ASSERT_EQ(win().project.furnitures().size(), items0 + 3);

  // ---- The 3D view with the lights off: the untextured picture.
  click_button(win().canvas_quick_3d);  // the 3D button over the plan
  ASSERT_NE(win().view3d_dlg, nullptr);
  QuickView3D* view = gpu_view();
  ASSERT_NE(view, nullptr) << "the 3D window fell back to the software view";
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  ASSERT_TRUE(online_test::wait_for([&] { return view->_seq > 0 && view->_applied_seq == view->_seq; }, 120000));
  ASSERT_TRUE(view->lights_on);
  click_button(view_button(win().view3d_dlg->light_act));
  ASSERT_FALSE(view->lights_on);
  const QImage plain = GT::settled(*view);

  // ---- A black tile floor in the bedroom, walnut on every wall; the view follows.
  const QImage finished = picture_after([&] {
    select_room(BED_A);
    pick_finish("地面", "瓷砖", "黑色砖");
    ASSERT_EQ(seen_at(BED_A).mat, "tile_dark");
    click(12000, 12000);  // a click off the plan: with nothing selected the wall finish goes to the whole house
    ASSERT_FALSE(cv().selection);
    pick_finish("墙面", "木饰面", "木饰面·胡桃");
    ASSERT_EQ(win().project.wall_mat, "wood_walnut");
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(win().view3d_dlg->isVisible());
  // The bedroom's floor, in the open part that the camera sees past the partition.
  const QPoint floor_px = GT::pixel_of(*view, 3300, 700, 0);
  ASSERT_TRUE(plain.rect().contains(floor_px));
  const QColor f0 = GT::mean_around(plain, floor_px), f1 = GT::mean_around(finished, floor_px);
  EXPECT_LT(GT::luma(f1), 0.7 * GT::luma(f0)) << f0.name().toStdString() << " -> " << f1.name().toStdString();
  EXPECT_GT(detail_at(finished, floor_px), 0.5);  // the tile joints are drawn, not a flat fill
  // The faces of the far walls of the bedrooms (clear of the curtains) and of the living room (between the doors).
  const QColor walnut(110, 80, 51);
  for (const auto& [x, y] : {std::pair{3900.0, 250.0}, {8400.0, 250.0}, {3500.0, 4400.0}, {8000.0, 4400.0}}) {
    SCOPED_TRACE(testing::Message() << "wall behind " << x << ", " << y);
    const QPoint px = GT::pixel_of(*view, x, y, 1500);
    ASSERT_TRUE(plain.rect().contains(px));
    const QColor w0 = GT::mean_around(plain, px), w1 = GT::mean_around(finished, px);
    EXPECT_GT(colour_gap(w0, w1), 30) << w0.name().toStdString() << " -> " << w1.name().toStdString();
    EXPECT_LT(GT::hue_gap(w1, walnut), GT::hue_gap(w0, walnut)) << w0.name().toStdString() << " -> " << w1.name().toStdString();
  }

  // ---- The lights on: the bedroom with the lamps brightens.
  click_button(view_button(win().view3d_dlg->light_act));
  ASSERT_TRUE(view->lights_on);
  const QImage lit = GT::settled(*view);
  const QColor l1 = GT::mean_around(lit, floor_px);
  EXPECT_GT(GT::luma(l1), GT::luma(f1) + 5) << f1.name().toStdString() << " -> " << l1.name().toStdString();

  // ---- The scene the view wrote for the picture (and those before it): no validator error.
  if (const QString why = expect_view_glbs_valid(*view); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
}

}  // namespace
}  // namespace orvu::journeys
