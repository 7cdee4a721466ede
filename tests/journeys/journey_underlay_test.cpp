// An underlay traced into walls: import a scanned plan, calibrate its scale
// with two clicks and a typed length, then let the colour-pick detector turn
// its black lines into walls that close the rooms.

#include "journey_user.h"

#include "mainwin/bg_panel.h"
#include "models/project.h"
#include "models/room.h"
#include "plan_bg/plan_bg.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace orvu::journeys {
namespace {

// A scanned plan: black 12 px lines on white, a 1200 x 800 px rectangle
// (outer edges) with one partition halfway across.
QImage scanned_plan() {
  QImage img(1400, 1000, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRect(100, 100, 1200, 12);  // top
  p.drawRect(100, 888, 1200, 12);  // bottom
  p.drawRect(100, 100, 12, 800);   // left
  p.drawRect(1288, 100, 12, 800);  // right
  p.drawRect(694, 100, 12, 800);   // partition
  return img;
}

class UnderlayJourney : public Journey {
 protected:
  QString path(const QString& name) const { return QDir(tmp_.path()).filePath(name); }
  // Clicks image pixel (u, v) of the underlay where the canvas shows it.
  void click_px(double u, double v) {
    const geom::Point w = plan_bg::px_to_world(win().project.bg(), u, v);
    click(w.x, w.y);
  }
};

TEST_F(UnderlayJourney, ImportCalibrateAndDetectWalls) {
  ASSERT_TRUE(scanned_plan().save(path("scan.png")));

  // Import; yes to the calibration question.
  answer(path("scan.png"));
  answer(true);
  command("导入户型图纸…");
  ASSERT_TRUE(plan_bg::has_image(win().project.bg()));
  EXPECT_EQ(win().right->currentWidget(), reinterpret_cast<QWidget*>(win().panel_bg));
  EXPECT_EQ(last_asked().title, "校正比例");
  ASSERT_TRUE(cv().bg_cal_on);

  // Two clicks on the ends of the top line's middle (1188 px apart), then its true length.
  answer(11880.0);
  click_px(106, 106);
  click_px(1294, 106);
  EXPECT_EQ(last_asked().what, "double");
  EXPECT_EQ(last_asked().title, "标定比例");
  EXPECT_FALSE(cv().bg_cal_on);
  EXPECT_NEAR(plan_bg::mpp_of(win().project.bg()), 10.0, 0.15);

  // The detector: its button on the underlay page, then a click on a black line.
  click_button(win().panel_bg->btn_pick_wall);
  ASSERT_EQ(cv().mode, C::PICK);
  click_px(700, 500);
  const auto& walls = win().project.walls();
  EXPECT_GE(walls.size(), 5u);
  const auto rooms = win().project.rooms();
  ASSERT_EQ(rooms.size(), 2u);
  for (const auto& r : rooms) {
    // Each half is about 5.9 m x 7.9 m less its walls.
    EXPECT_GT(r->area, 35.0);
    EXPECT_LT(r->area, 47.0);
  }
  EXPECT_NEAR(rooms[0]->area, rooms[1]->area, 2.0);

  // One undo step takes every detected wall away again.
  key(Qt::Key_Escape);
  shortcut(Qt::Key_Z);
  EXPECT_TRUE(win().project.walls().empty());
  expect_responsive();
}

}  // namespace
}  // namespace orvu::journeys
