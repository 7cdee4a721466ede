/*
 * Drives the canvas's underlay tool on a project: importing, removing, dragging, scaling,
 * calibrating, snapping to ink and clearing the tool's own walls. The tests act through the bg_
 * methods and _press_bg, then read the record in project.bg(), the points in bg_cal with their
 * flag bg_cal_on, the undo stack and the status text. Calibration has an order: bg_cal_begin
 * starts the collecting, two presses fill bg_cal and end it, and bg_calibrate uses the two points
 * up. Undo steps and changed signals are counted because a refused action must leave no step
 * behind.
 */
#include "underlay_fixture.h"

#include "conn/tnodes.h"
#include "core/rooms/room_walls.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace BG = orvu::plan_bg;
using orvu::Value;
using orvu::geom::Point;
using namespace orvu::testing;

namespace {

// Compares each axis on its own. A NaN coordinate makes the comparison false, so a broken position
// cannot pass as near.
bool near(const Point& a, const Point& b, double tol = 1e-6) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

}  // namespace

TEST_F(UnderlayTest, ImportReplacesTheRecordAndDropsTheToolsWallsInOneStep) {
  project.bg() = Value{{"path", "old.png"}, {"mpp", 3.0}, {"rot", 30.0}, {"alpha", 80}, {"mine", 1}};
  // The tool finds its walls through _auto_uids, so the wall has to be listed there as well as
  // stand in the project; otherwise the import would have nothing to drop.
  project.walls().push_back(cwall(1000, 1000, 3000, 1000, "wa"));
  canvas->_auto_uids = {"wa"};
  canvas->_auto_colors = {C::AutoColor{{1, 2, 3}, {"wa"}}};
  canvas->bg_cal = {{1, 2}};
  canvas->bg_cal_on = true;
  QSignalSpy changed(canvas.get(), &C::Canvas::changed);

  ASSERT_TRUE(canvas->bg_set_image(path));
  EXPECT_EQ(project.bg(), BG::make(path, BG::load(path)));  // whole: the old keys are gone
  EXPECT_FALSE(canvas->_find_wall("wa"));
  EXPECT_EQ(project.walls().size(), 4u);
  EXPECT_TRUE(canvas->_auto_uids.empty());
  EXPECT_TRUE(canvas->_auto_colors.empty());
  EXPECT_TRUE(canvas->bg_cal.empty());
  EXPECT_FALSE(canvas->bg_cal_on);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(canvas->_last_status.startsWith(QStringLiteral("已导入图纸底图 400×200px —— ")));
  ASSERT_EQ(canvas->_undo.size(), 1u);

  // A single undo has to bring back both the old record, with its foreign key "mine", and the
  // dropped wall, so the snapshot must be taken before either is touched.
  canvas->undo();
  EXPECT_EQ(project.bg()["path"], "old.png");
  EXPECT_EQ(project.bg()["mine"], 1);
  EXPECT_TRUE(canvas->_find_wall("wa"));
}

TEST_F(UnderlayTest, AnUnreadableImageChangesNothing) {
  lay();
  const Value before = project.bg();
  canvas->_auto_uids = {"wT"};
  // Two ways to fail: a file that does not exist and a path that names a folder. The image has to
  // be read before anything is cleared or an undo step is pushed, as the checks below the loop
  // show.
  for (const std::string& bad : {dir.filePath("none.png").toStdString(), dir.path().toStdString()}) {
    EXPECT_FALSE(canvas->bg_set_image(bad));
    EXPECT_EQ(canvas->_last_status,
              QStringLiteral("图纸读取失败（格式不支持或文件已损坏）：") + QString::fromStdString(bad));
  }
  EXPECT_EQ(project.bg(), before);
  EXPECT_TRUE(canvas->_undo.empty());
  EXPECT_EQ(project.walls().size(), 4u);
  EXPECT_EQ(canvas->_auto_uids.size(), 1u);
}

TEST_F(UnderlayTest, RemoveEndsTheCalibrationButKeepsTheToolAndItsWalls) {
  EXPECT_FALSE(canvas->bg_remove());
  EXPECT_TRUE(canvas->_undo.empty());

  lay();
  canvas->_auto_uids = {"wT"};
  ASSERT_TRUE(canvas->bg_cal_begin());
  canvas->_press_bg({10, 10});
  ASSERT_TRUE(canvas->bg_remove());
  EXPECT_EQ(project.bg(), Value::object());
  EXPECT_TRUE(canvas->bg_cal.empty());
  EXPECT_FALSE(canvas->bg_cal_on);
  EXPECT_EQ(canvas->mode, C::BG);
  // The walls stay listed as the tool's after the image is gone, so bg_clear_auto can still find
  // them.
  EXPECT_EQ(canvas->_auto_uids.size(), 1u);
  EXPECT_EQ(canvas->_undo.size(), 1u);
  EXPECT_EQ(canvas->_last_status, QStringLiteral("已删除图纸底图"));

  // Without a record a press only reports the missing drawing; it must not arm a drag that would
  // have nothing to move.
  canvas->_press_bg({10, 10});
  EXPECT_EQ(canvas->_last_status, QStringLiteral("还没有导入户型图纸：文件 → 导入户型图纸…"));
  EXPECT_FALSE(canvas->_pending_drag);
}

TEST_F(UnderlayTest, AClickArmsTheImageDragWithoutAnUndoStep) {
  lay();
  // An integer x and a missing y: the drag base must still come out as the doubles 250.0 and 0.0.
  project.bg()["x"] = 250;
  project.bg().erase("y");
  canvas->set_mode(C::BG);
  canvas->_press_bg({30, 40});
  ASSERT_TRUE(canvas->_pending_drag);
  const auto& dr = *canvas->_pending_drag;
  EXPECT_EQ(dr.kind, "bg_move");
  EXPECT_EQ(dr.grab, (Point{30, 40}));
  EXPECT_EQ(dr.base_bg, (Point{250.0, 0.0}));
  // The press keeps the state before the drag in start instead of pushing it, so a click that
  // never moves leaves the undo stack empty.
  ASSERT_TRUE(dr.start);
  EXPECT_EQ(*dr.start, project.to_dict(false));
  EXPECT_TRUE(canvas->_undo.empty());
}

TEST_F(UnderlayTest, ScaleKeepsTheCentreOrTheAnchorInPlace) {
  canvas->bg_scale(2.0);  // no record: nothing
  EXPECT_EQ(project.bg(), Value::object());

  lay();
  project.bg()["rot"] = 30.0;
  project.bg()["x"] = 500.0;
  QSignalSpy changed(canvas.get(), &C::Canvas::changed);
  // Pixel (200, 100) is the middle of the 400×200 image. With the record turned by 30 degrees its
  // origin has to move for this point to stay put, so a scale about the corner would fail here.
  const Point centre = BG::px_to_world(project.bg(), 200, 100);
  canvas->bg_scale(2.5);
  EXPECT_EQ(project.bg()["mpp"], 2.5);
  EXPECT_TRUE(near(BG::px_to_world(project.bg(), 200, 100), centre));
  EXPECT_EQ(changed.count(), 1);

  const Point q{-700, 1200};
  // The pixel under the anchor is noted before the scaling; afterwards the same pixel must map
  // back to q.
  const auto [u, v] = BG::world_to_px(project.bg(), q);
  canvas->bg_scale(4.0, q, true);
  EXPECT_TRUE(near(BG::px_to_world(project.bg(), u, v), q));
  EXPECT_EQ(changed.count(), 1);  // live: deferred
  EXPECT_TRUE(canvas->_bg_evt->isActive());

  // A scale that is not a number changes nothing; a position that is not
  // finite reads as 0 and never spreads into the new one.
  const Value before = project.bg();
  canvas->bg_scale(std::nan(""));
  EXPECT_EQ(project.bg(), before);
  project.bg()["x"] = std::numeric_limits<double>::infinity();
  canvas->bg_scale(3.0);
  EXPECT_TRUE(std::isfinite(project.bg()["x"].get<double>()));
  EXPECT_TRUE(std::isfinite(project.bg()["y"].get<double>()));
  EXPECT_TRUE(canvas->_undo.empty());
}

TEST_F(UnderlayTest, CalibrationClicksSnapToTheInkAndReportTheDistance) {
  EXPECT_FALSE(canvas->bg_cal_begin());
  EXPECT_EQ(canvas->_last_status, QStringLiteral("还没有导入户型图纸"));

  lay();
  canvas->ghost = Point{1, 1};
  ASSERT_TRUE(canvas->bg_cal_begin());
  EXPECT_EQ(canvas->mode, C::BG);
  EXPECT_TRUE(canvas->bg_cal_on);
  EXPECT_FALSE(canvas->ghost);
  EXPECT_TRUE(canvas->_last_status.startsWith(QStringLiteral("标定比例 · 单击一个已知尺寸的两个端点")));

  // Shift held: the exact press point.
  QTest::keyPress(canvas.get(), Qt::Key_Shift, Qt::ShiftModifier);
  canvas->_press_bg({104.3, 50.0});
  EXPECT_EQ(canvas->bg_cal, (std::vector<Point>{{104.3, 50.0}}));
  QTest::keyRelease(canvas.get(), Qt::Key_Shift, Qt::NoModifier);
  ASSERT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
  // Beginning again drops the point taken with Shift, so the next press counts as the first end.
  canvas->bg_cal_begin();

  QSignalSpy cal(canvas.get(), &C::Canvas::bg_calibrated);
  canvas->_press_bg({104.3, 50.0});  // snaps onto the band's last column
  ASSERT_EQ(canvas->bg_cal.size(), 1u);
  // The calibration takes the nearest ink column, 102, and not the averaged position 101.328 that
  // _bg_edge_snap gives for the same press.
  EXPECT_TRUE(near(canvas->bg_cal[0], {102.0, 50.0}, 1e-9));
  EXPECT_EQ(canvas->_last_status, QStringLiteral("标定比例 · 再单击这段尺寸的另一个端点"));
  EXPECT_EQ(cal.count(), 0);
  canvas->_press_bg({300.0, 50.0});  // no ink near: the raw point
  ASSERT_EQ(cal.count(), 1);
  // The distance runs between the stored points, not the presses: 300 - 102 = 198, where the raw
  // clicks would give 195.7.
  EXPECT_NEAR(cal[0][0].toDouble(), 198.0, 1e-9);
  EXPECT_FALSE(canvas->bg_cal_on);
  EXPECT_EQ(canvas->bg_cal.size(), 2u);
  EXPECT_TRUE(canvas->_undo.empty());

  // Awaiting the length, a click arms the image drag.
  canvas->_press_bg({5, 5});
  // The second point has switched bg_cal_on off, so a third press leaves both points as they are
  // for bg_calibrate.
  EXPECT_EQ(canvas->bg_cal.size(), 2u);
  EXPECT_TRUE(canvas->_pending_drag);

  // With ink snapping off, or the underlay hidden, the click lands where it was made.
  for (const char* key : {"snap", "on"}) {
    lay();
    project.bg()[key] = false;
    canvas->bg_cal_begin();
    canvas->_press_bg({104.3, 50.0});
    EXPECT_EQ(canvas->bg_cal, (std::vector<Point>{{104.3, 50.0}})) << key;
  }
}

TEST_F(UnderlayTest, CalibrateRescalesAboutTheFirstPointAndShowsTheScaleApplied) {
  lay();
  project.bg()["mpp"] = 10.0;
  EXPECT_FALSE(canvas->bg_calibrate(3600));  // no points
  canvas->bg_cal = {{0, 0}};
  EXPECT_FALSE(canvas->bg_calibrate(3600));  // one point
  canvas->bg_cal = {{200, 300}, {1200, 300}};
  // A refused length keeps the two points, so the user can enter another one without clicking
  // again.
  for (double bad : {0.0, -5.0, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(canvas->bg_calibrate(bad)) << bad;
  EXPECT_EQ(canvas->bg_cal.size(), 2u);
  EXPECT_TRUE(canvas->_undo.empty());

  const auto [u, v] = BG::world_to_px(project.bg(), {200, 300});
  canvas->ghost = Point{1, 1};
  // The points are 1000 apart at 10 mm per pixel, which is 100 pixels; 3600 mm over 100 pixels
  // gives 36.
  ASSERT_TRUE(canvas->bg_calibrate(3600));
  EXPECT_EQ(project.bg()["mpp"], 36.0);
  EXPECT_TRUE(near(BG::px_to_world(project.bg(), u, v), {200, 300}, 1e-9));
  EXPECT_TRUE(canvas->bg_cal.empty());
  EXPECT_FALSE(canvas->ghost);
  EXPECT_EQ(canvas->_undo.size(), 1u);
  EXPECT_EQ(canvas->_last_status,
            QStringLiteral("比例已标定：1 像素 = 36.000 mm（照图描墙的尺寸现在可信了）"));
  EXPECT_FALSE(canvas->bg_calibrate(3600));  // the points are used up

  // Scales beyond the limits are shown as clamped, the way they were applied.
  struct Case {
    double length;
    const char* shown;
  };
  // The scale starts from 36, so 1e6 over 1000 asks for 36000 and is cut to 300. The next pass
  // starts from 300 and asks for 0.00003, which is raised to 0.05.
  for (const Case& c : {Case{1e6, "300.000"}, Case{0.1, "0.050"}}) {
    canvas->bg_cal = {{0, 0}, {1000, 0}};
    ASSERT_TRUE(canvas->bg_calibrate(c.length));
    EXPECT_EQ(canvas->_last_status,
              QStringLiteral("比例已标定：1 像素 = %1 mm（照图描墙的尺寸现在可信了）").arg(c.shown));
  }

  // Two clicks on one point: the scale stays, still one undo step.
  project.bg()["mpp"] = 2.0;
  // The points are no distance apart, so no scale can be derived from them and the current one is
  // kept instead of dividing by zero.
  canvas->bg_cal = {{50, 50}, {50, 50}};
  ASSERT_TRUE(canvas->bg_calibrate(1000));
  EXPECT_EQ(project.bg()["mpp"], 2.0);
  // One step from the first calibration, two from the clamped ones and one from this; the refused
  // calls added none.
  EXPECT_EQ(canvas->_undo.size(), 4u);
}

TEST_F(UnderlayTest, CancelAndLeavingTheToolEndTheCalibration) {
  lay();
  canvas->bg_cal_begin();
  canvas->_press_bg({10, 10});
  canvas->ghost = Point{3, 3};
  // Cancelling drops the points, the flag and the ghost but leaves the canvas in the underlay
  // mode.
  canvas->bg_cal_cancel();
  EXPECT_TRUE(canvas->bg_cal.empty());
  EXPECT_FALSE(canvas->bg_cal_on);
  EXPECT_FALSE(canvas->ghost);
  EXPECT_EQ(canvas->mode, C::BG);
}

TEST_F(UnderlayTest, HidingTheUnderlayStopsInkSnapping) {
  EXPECT_FALSE(canvas->_bg_edge_snap({104.3, 50}));
  canvas->bg_toggle(false);  // no record: nothing
  EXPECT_EQ(project.bg(), Value::object());

  lay();
  EXPECT_TRUE(canvas->bg_active());
  const auto s = canvas->_bg_edge_snap({104.3, 50});
  ASSERT_TRUE(s);
  // The band covers columns 100 to 102. The result lies on the side nearer to the press, not at
  // the middle, 101.
  EXPECT_NEAR(s->x, 101.328, 1e-3);
  EXPECT_FALSE(canvas->_bg_edge_snap({300, 50}));  // no ink near

  canvas->bg_toggle(false);
  EXPECT_EQ(project.bg()["on"], false);
  EXPECT_FALSE(canvas->bg_active());
  EXPECT_FALSE(canvas->_bg_edge_snap({104.3, 50}));
  canvas->bg_toggle(true);
  // Here the underlay stays visible and only the snapping is off, so bg_active and _bg_edge_snap
  // must answer differently.
  project.bg()["snap"] = false;
  EXPECT_TRUE(canvas->bg_active());
  EXPECT_FALSE(canvas->_bg_edge_snap({104.3, 50}));
  EXPECT_TRUE(canvas->_undo.empty());

  // A record whose image is gone: no image, no snap, but still a record.
  project.bg() = Value{{"path", dir.filePath("gone.png").toStdString()}};
  EXPECT_FALSE(canvas->bg_active());
  EXPECT_FALSE(canvas->_bg_edge_snap({104.3, 50}));
  // Beginning a calibration asks for a record only, not for a readable image.
  EXPECT_TRUE(canvas->bg_cal_begin());
}

TEST_F(UnderlayTest, ClearingTheToolsWallsIsOneStepAndCountsTheNetDrop) {
  EXPECT_FALSE(canvas->bg_clear_auto());
  EXPECT_TRUE(canvas->_undo.empty());

  // A tool wall standing on the top wall cut it in two; without it the two
  // halves join again: the net drop counts the join too.
  project.walls().push_back(cwall(2000, 0, 2000, 1500, "wa"));
  // Splitting the top wall makes 4 + 1 walls into 6. Removing "wa" leaves 5 and the join makes 4,
  // hence the net drop of 2 below.
  project.walls() = orvu::conn::ensure_t_nodes(project.walls(),
                                               [this](const std::string& t) { return project.new_uid(t); });
  ASSERT_EQ(project.walls().size(), 6u);
  canvas->_auto_uids = {"wa"};
  canvas->_auto_colors = {C::AutoColor{{1, 2, 3}, {"wa"}}};
  canvas->selection = C::SelectionRef{.kind = "wall", .uid = "wT"};
  QSignalSpy changed(canvas.get(), &C::Canvas::changed);
  EXPECT_EQ(canvas->_remove_auto_walls(), 2);
  EXPECT_EQ(project.walls().size(), 4u);
  // The selection goes even though it names "wT" and not the removed wall: the join may replace
  // walls, and a kept uid could point at nothing.
  EXPECT_FALSE(canvas->selection);
  EXPECT_TRUE(canvas->_auto_colors.empty());
  EXPECT_EQ(changed.count(), 0);  // its callers speak

  // Walls already deleted by hand: a step and `changed`, but false.
  canvas->_auto_uids = {"w-gone"};
  EXPECT_FALSE(canvas->bg_clear_auto());
  EXPECT_EQ(canvas->_undo.size(), 1u);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(canvas->_auto_uids.empty());
}
