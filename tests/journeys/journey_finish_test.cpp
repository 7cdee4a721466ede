// Finishes and lamps in the GPU 3D view: on the drawn flat the user hangs two
// ceiling lamps and stands a floor lamp in a bedroom, opens 3D 效果预览 and
// switches the lights off; then lays a black tile floor in the bedroom and a
// walnut finish on the walls of the whole house. The picture's floor and
// walls change where the finishes went (and keep the texture's detail), the
// lights brighten the floor around the lamps, and the scene the view wrote
// for itself passes the Khronos glTF validator without an error. Needs a
// display: the offscreen run skips it, the journeys_gpu test runs it under Xvfb.

#include "journey_flat.h"

#include "appinfo/appinfo.h"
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

  // Waits until the view has taken in the newest scene it was asked for, then for a still picture.
  QImage picture() {
    QuickView3D* v = gpu_view();
    EXPECT_NE(v, nullptr);
    if (!v) return {};
    EXPECT_TRUE(online_test::wait_for([&] { return !v->_debounce->isActive() && v->_applied_seq == v->_seq; }, 120000));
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
    GTEST_SKIP() << "Quick 3D draws nothing offscreen: the journeys_gpu test runs this under Xvfb";
  draw_flat();
  ASSERT_FALSE(HasFatalFailure());
  const std::size_t items0 = win().project.furnitures().size();
  place_lamps("吸顶灯", "圆形吸顶灯", {{1500, 2000}, {3000, 2000}});
  place_lamps("落地灯", "落地灯", {{900, 900}});
  ASSERT_EQ(win().project.furnitures().size(), items0 + 3);

  // ---- The 3D view with the lights off: the untextured picture.
  command("3D 效果预览");
  ASSERT_NE(win().view3d_dlg, nullptr);
  QuickView3D* view = gpu_view();
  ASSERT_NE(view, nullptr) << "the 3D window fell back to the software view";
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  ASSERT_TRUE(view->lights_on);
  click_button(view_button(win().view3d_dlg->light_act));
  ASSERT_FALSE(view->lights_on);
  const QImage plain = picture();
  ASSERT_FALSE(plain.isNull());

  // ---- A black tile floor in the bedroom, walnut on every wall.
  select_room(BED_A);
  const std::string floor_was = seen_at(BED_A).mat;
  pick_finish("地面", "瓷砖", "黑色砖");
  ASSERT_EQ(seen_at(BED_A).mat, "tile_dark");
  ASSERT_NE(floor_was, "tile_dark");
  key(Qt::Key_Escape);
  click(12000, 12000);  // nothing selected: the wall finish goes to the whole house
  pick_finish("墙面", "木饰面", "木饰面·胡桃");
  ASSERT_EQ(win().project.wall_mat, "wood_walnut");
  const QImage finished = picture();

  // The floor of the bedroom, clear of the lamps, and the inner faces of its walls.
  const QPoint floor_px = GT::pixel_of(*view, 2250, 3200, 0);
  ASSERT_TRUE(plain.rect().contains(floor_px));
  const QColor f0 = GT::mean_around(plain, floor_px), f1 = GT::mean_around(finished, floor_px);
  EXPECT_LT(GT::luma(f1), 0.7 * GT::luma(f0)) << f0.name().toStdString() << " -> " << f1.name().toStdString();
  EXPECT_GT(detail_at(finished, floor_px), 0.5);  // the tile joints are drawn, not a flat fill
  int walls_changed = 0, walls_seen = 0;
  for (const auto& [x, y] : {std::pair{150.0, 2000.0}, {2250.0, 150.0}, {4350.0, 2000.0}, {2250.0, 3930.0},
                             {8850.0, 2000.0}, {8850.0, 5500.0}, {4500.0, 6850.0}}) {
    const QPoint px = GT::pixel_of(*view, x, y, 1500);
    if (!plain.rect().contains(px)) continue;
    ++walls_seen;
    if (colour_gap(GT::mean_around(plain, px), GT::mean_around(finished, px)) > 30) ++walls_changed;
  }
  EXPECT_GT(walls_seen, 0);
  EXPECT_GT(walls_changed, 0) << "no wall shows the walnut finish";

  // ---- The lights on: the floor around the lamps brightens, the picture elsewhere barely.
  click_button(view_button(win().view3d_dlg->light_act));
  ASSERT_TRUE(view->lights_on);
  const QImage lit = picture();
  const QPoint under_lamp = GT::pixel_of(*view, 1500, 2600, 0);
  const QColor l0 = GT::mean_around(finished, under_lamp), l1 = GT::mean_around(lit, under_lamp);
  EXPECT_GT(GT::luma(l1), GT::luma(l0) + 3) << l0.name().toStdString() << " -> " << l1.name().toStdString();

  // ---- The scene the view wrote: no validator error in any of its GLB files.
  const QString node = gltf_check::find_node();
  if (const QString why = gltf_check::missing(node); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  int files = 0;
  QDirIterator it(QString::fromStdString(appinfo::CACHE_DIR()), {"*.glb"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString glb = it.next();
    if (!QFileInfo(glb).path().contains("scene_") && !QFileInfo(glb).path().contains("struct_")) continue;
    ++files;
    const gltf_check::NodeRun r = gltf_check::validate(node, glb);
    EXPECT_EQ(r.exit, 0) << glb.toStdString() << ":\n" << r.out.toStdString();
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace orvu::journeys
