// The 3D window's toolbar over the GPU view, as the display shows it.

#include "data/model_library.h"
#include "gpu_fixture.h"
#include "mainwin/dlg_view_contract.h"
#include "mainwin/dlg_view_toolbar.h"
#include "mainwin/main_window.h"
#include "mainwin/view_dialog.h"
#include "models/project.h"
#include "models/records.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <memory>

namespace orvu::gpu3d {
namespace {

namespace MW = orvu::mainwin;
namespace M = orvu::models;

// The wall takes its uid from `p` but is not added to it; the caller pushes it into `walls()`.
std::shared_ptr<M::Wall> wall(M::Project& p, double x1, double y1, double x2, double y2) {
  auto w = std::make_shared<M::Wall>();
  w->uid = p.new_uid("w");
  w->x1 = x1, w->y1 = y1, w->x2 = x2, w->y2 = y2;
  return w;
}

TEST(GpuToolbar, StaysAboveTheView) {
  if (!test::renders()) GTEST_SKIP() << "no display: nothing to render";
  data::reset_model_registry();
  MW::MainWindow win;
  // Each wall starts where the previous one ends, closing a 4000 by 3000 rectangle.
  for (auto w : {wall(win.project, 0, 0, 4000, 0), wall(win.project, 4000, 0, 4000, 3000),
                 wall(win.project, 4000, 3000, 0, 3000), wall(win.project, 0, 3000, 0, 0)})
    win.project.walls().push_back(w);
  MW::_ViewDialog dlg(win);
  if (!dlg._vc->is_gpu()) GTEST_SKIP() << "the GPU view did not start here";
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  MW::_ViewToolBar* tb = dlg._tb;
  ASSERT_NE(tb, nullptr);
  // Placed by a queued call after showing: wait until it sits at the view's right.
  EXPECT_TRUE(QTest::qWaitFor([&] { return tb->isVisible() && tb->x() > dlg.view->width() / 2; }, 5000));
  QApplication::processEvents();

  // In dialog coordinates, which `childAt`, `mapToGlobal` and the grabbed picture all start from.
  const QRect r(tb->mapTo(&dlg, QPoint(0, 0)), tb->size());
  EXPECT_TRUE(dlg.rect().contains(r)) << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
  // The centre may fall on a button, so a descendant of the toolbar counts as a hit too. A null
  // `hit` fails the check.
  QWidget* hit = dlg.childAt(r.center());
  EXPECT_TRUE(hit == tb || tb->isAncestorOf(hit)) << (hit ? hit->metaObject()->className() : "none");
  // Asked again by screen position, which also takes other top-level windows into account.
  hit = QApplication::widgetAt(dlg.mapToGlobal(r.center()));
  EXPECT_TRUE(hit == tb || tb->isAncestorOf(hit)) << (hit ? hit->metaObject()->className() : "none");

  // What the display shows: the white card with dark icons, unlike the view beside it.
  QImage shot;
  // Widget lookups go by geometry and stacking, not by what was drawn, so the pixels are checked
  // too. Each try grabs a new picture, since painting may lag behind showing.
  const auto card_shown = [&] {
    QApplication::processEvents();
    shot = dlg.screen()->grabWindow(dlg.winId()).toImage();
    if (shot.isNull()) return false;
    // The grab is in device pixels, `r` in logical ones: at a ratio of 2, x = 300 is read at 600.
    const qreal k = shot.devicePixelRatio();
    const QRect pr(r.topLeft() * k, r.size() * k);
    int white = 0, dark = 0, all = 0;
    for (int y = pr.top(); y <= pr.bottom(); ++y)
      for (int x = pr.left(); x <= pr.right(); ++x) {
        if (!shot.rect().contains(x, y)) continue;
        const QColor c = shot.pixelColor(x, y);
        ++all;
        white += c.red() > 235 && c.green() > 235 && c.blue() > 235;
        dark += c.value() < 120;
      }
    // With 3000 pixels counted, at least 1001 must be white and 21 dark. If the rectangle misses
    // the picture, `all` stays 0 and the try fails.
    return all > 0 && white > all / 3 && dark > 20;
  };
  EXPECT_TRUE(QTest::qWaitFor(card_shown, 5000));
}

}  // namespace
}  // namespace orvu::gpu3d
