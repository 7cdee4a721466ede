/*
 * Exercises the 3D view widget and the scene build behind it. A build setting or a reload only
 * marks the scene dirty; the next paint, which snapshot_image forces, builds the faces with their
 * final colours. Filters applied while painting leave the flag alone. The widget tests therefore
 * take a snapshot between changes to clear the flag, while other tests call _build on a scene
 * directly and read its results.
 */
#include "view3d/view3d.h"

#include "base/value.h"
#include "models/room.h"
#include "scene_fixture.h"
#include "view3d/shade.h"

#include <algorithm>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace V = orvu::view3d;
namespace M = orvu::models;
namespace T = orvu::scenetest;
using orvu::testing::rect_walls;

TEST(View3DState, ConstructionAndSettings) {
  M::Project p;
  V::View3D v(p);
  EXPECT_TRUE(v._faces().empty());
  EXPECT_TRUE(v._dirty());
  EXPECT_EQ(v.yaw, 90.0);
  EXPECT_EQ(v.pitch, 58.0);
  EXPECT_EQ(v._ex(), 4000.0);
  EXPECT_EQ(v.eye_yaw, -30.0);
  EXPECT_EQ(v._timer->interval(), 40);
  EXPECT_TRUE(v._timer->isActive());
  EXPECT_EQ(v.minimumSize(), QSize(320, 240));
  EXPECT_EQ(v.focusPolicy(), Qt::StrongFocus);
  EXPECT_TRUE(v.hasMouseTracking());

  v.resize(320, 240);
  v.snapshot_image();
  EXPECT_FALSE(v._dirty());

  // Paint-time filters never rebuild; build settings do.
  v.set_show_roof(false);
  v.set_show_roof(true);
  v.set_show_ceil(true);
  EXPECT_FALSE(v._dirty());
  v.set_curtain_open(0.0);
  EXPECT_TRUE(v._dirty());
  EXPECT_EQ(v.curtain_open(), 0.0);
  v.snapshot_image();
  v.set_curtain_open(std::nullopt);
  EXPECT_TRUE(v._dirty());
  v.snapshot_image();
  v.set_door_open(250.0);  // stored unchanged
  EXPECT_EQ(v.door_open(), 250.0);
  EXPECT_TRUE(v._dirty());
  v.snapshot_image();
  v.set_lights_on(false);
  EXPECT_TRUE(v._dirty());
  EXPECT_FALSE(v.lights_on());
}

TEST(View3DState, SpinAndReset) {
  M::Project p;
  // These walls leave (0, 0) to (4000, 3000) clear, so the walker's start is the middle, (2000,
  // 1500).
  T::add_walls(p, rect_walls(-100, -100, 4100, 3100, "r"));
  V::View3D v(p);
  v.set_spin(true);
  EXPECT_TRUE(v._spin);
  v.set_walk(true);
  EXPECT_FALSE(v._spin);
  // Spin and walk exclude each other: entering the walk stopped the spin, and asking for it while
  // walking has no effect.
  v.set_spin(true);
  EXPECT_FALSE(v._spin);
  v.set_spin(false);
  EXPECT_FALSE(v._spin);

  v.yaw = 200, v.pitch = 20, v.zoom = 3, v.pan_x = 5, v.pan_y = 6;
  v.eye_x = 9000, v.eye_pitch = 40;
  v.reset_view();  // walking: only the walker goes back
  EXPECT_TRUE(v.walk);
  EXPECT_NEAR(v.eye_x, 2000, 1e-9);
  EXPECT_NEAR(v.eye_y, 1500, 1e-9);
  EXPECT_EQ(v.eye_pitch, 0.0);
  EXPECT_EQ(v.yaw, 200.0);
  EXPECT_EQ(v.zoom, 3.0);

  v.set_walk(false);
  v.reset_view();
  EXPECT_EQ(v.yaw, 90.0);
  EXPECT_EQ(v.pitch, 58.0);
  EXPECT_EQ(v.zoom, 1.0);
  EXPECT_EQ(v.pan_x, 0.0);
  EXPECT_EQ(v.pan_y, 0.0);
  // Outside the walk a reset puts back the camera and the walker together.
  EXPECT_NEAR(v.eye_x, 2000, 1e-9);
}

TEST(View3DSnapshot, BackgroundOverrideIsRestored) {
  M::Project p;
  V::View3D v(p);
  v.resize(400, 300);
  QImage white = v.snapshot_image(QColor("#ffffff"));
  ASSERT_FALSE(white.isNull());
  EXPECT_EQ(white.size(), QSize(400, 300));
  // White wherever the grid, help line and footer leave the background.
  int plain = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) plain += white.pixelColor(x, y) == QColor(255, 255, 255);
  // At least 96000 of the 120000 pixels must be pure white.
  EXPECT_GT(plain, 400 * 300 * 8 / 10);
  EXPECT_EQ(white.pixelColor(2, 2), QColor(255, 255, 255));
  EXPECT_EQ(white.pixelColor(2, 297), QColor(255, 255, 255));
  // An override left in place would turn the next snapshot white as well.
  EXPECT_FALSE(v._bg_override.has_value());
  QImage sky = v.snapshot_image();
  EXPECT_NE(sky.pixelColor(5, 2), sky.pixelColor(5, 295));  // the gradient
  EXPECT_NEAR(sky.pixelColor(5, 1).blue(), 227, 2);
}

TEST(View3DSnapshot, SaveChecksFormatAndWrite) {
  M::Project p;
  V::View3D v(p);
  v.resize(320, 240);
  QTemporaryDir dir;
  EXPECT_TRUE(v.save_snapshot(dir.filePath("a.png")));
  QImage back(dir.filePath("a.png"));
  EXPECT_EQ(back.size(), QSize(320, 240));
  // An unknown suffix must fail without leaving a file behind, and a missing folder is not
  // created.
  EXPECT_FALSE(v.save_snapshot(dir.filePath("a.notaformat")));
  EXPECT_FALSE(QFile::exists(dir.filePath("a.notaformat")));
  EXPECT_FALSE(v.save_snapshot(dir.filePath("missing/dir/a.png")));
}

TEST(View3DServices, DecorAndLights) {
  M::Project p;
  V::View3D v(p);
  auto w = T::wall(0, 0, 3000, 0);
  auto op = std::make_shared<M::Opening>();
  op->kind = "window";
  w->openings.push_back(op);
  op->decor = {{"curtain", true}, {"curtain_open", 40.0}};
  EXPECT_EQ(v._decor(w.get(), op.get())["curtain_open"], orvu::Value(40.0));
  v.set_curtain_open(0.0);  // zero counts as set
  EXPECT_EQ(v._decor(w.get(), op.get())["curtain_open"], orvu::Value(0.0));
  // An opening without a curtain keeps the catalogue's settings.
  op->decor = {{"curtain", false}};
  // Taken while the override is still 0.0. Getting the same value after clearing it proves that
  // the override does not reach an opening without a curtain.
  orvu::Value none = v._decor(w.get(), op.get());
  v.set_curtain_open(std::nullopt);
  EXPECT_EQ(none, v._decor(w.get(), op.get()));

  M::FurnitureItem lamp;
  EXPECT_TRUE(v._lights_on(lamp));
  lamp.on = false;
  EXPECT_FALSE(v._lights_on(lamp));
  lamp.on = true;
  v.set_lights_on(false);
  // A lamp shines only if its own switch and the view's are both on.
  EXPECT_FALSE(v._lights_on(lamp));
}

TEST(SceneBuild, GroundFaceExtentAndStoreys) {
  M::Project p;
  T::set_storeys(p, 3);
  p.floor_at(0).walls.push_back(T::wall(0, 0, 10000, 0));
  p.floor_at(0).walls.push_back(T::wall(0, 0, 0, 8000));
  p.floor_at(2).walls.push_back(T::wall(20000, 0, 22000, 0));
  auto item = std::make_shared<M::FurnitureItem>();
  item->key = "no_such_key";  // the default record: 600 x 600
  item->cx = 5000, item->cy = 4000;
  p.floor_at(1).furnitures.push_back(item);

  V::Scene s(p);
  s._build();
  EXPECT_FALSE(s._dirty);
  ASSERT_FALSE(s._faces.empty());
  EXPECT_EQ(std::count_if(s._faces.begin(), s._faces.end(), [](const V::Face& f) { return !f.floor_ix; }), 1);
  const V::Face& g = s._faces[0];
  EXPECT_EQ(g.layer, 0);
  EXPECT_FALSE(g.floor_ix.has_value());
  // The ground spans the contents of all three storeys, 0 to 22000 by 0 to 8000, with 400 added on
  // each side.
  EXPECT_EQ(g.pts.front(), (V::Vec3{-400, -400, -60}));
  EXPECT_EQ(g.pts[2], (V::Vec3{22400, 8400, -60}));
  EXPECT_EQ(g.col, QColor(123, 127, 119));
  EXPECT_DOUBLE_EQ(s._cx, 11000);
  EXPECT_DOUBLE_EQ(s._cy, 4000);
  // Half of the longer side, 22000 / 2. It exceeds 0.95 x 9000 = 8550, so the height does not
  // decide here.
  EXPECT_DOUBLE_EQ(s._ex, 11000);
  EXPECT_EQ(s._floor_zs, (std::vector<double>{0, 3000, 6000}));
  EXPECT_EQ(s._built, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(s._furn_dz.count(item), 1u);
  EXPECT_DOUBLE_EQ(s._furn_dz[item], 3000);
  EXPECT_FALSE(s._bld_active);
  EXPECT_FALSE(s._fv.has_value());

  // One storey by filter, clamped; hidden storeys are left out.
  s.floor_filter = 7;
  s._build();
  EXPECT_EQ(s._built, (std::vector<int>{2}));
  // Filter 7 is past the last storey and becomes 2. Only that storey's wall, from 20000 to 22000,
  // is measured.
  EXPECT_DOUBLE_EQ(s._cx, 21000);
  EXPECT_DOUBLE_EQ(s._ex, 8550);  // raised to 0.95 x the top of storey 2 (9000)
  s.floor_filter.reset();
  p.floor_at(0).visible = false;
  p.floor_at(2).visible = false;
  s._build();
  EXPECT_EQ(s._built, (std::vector<int>{1}));
  EXPECT_DOUBLE_EQ(s._ex, 5700);  // a 600 mm item; 0.95 x the storey's top (6000)
  p.floor_at(1).visible = false;
  s._build();
  // With every storey hidden, one is still built.
  EXPECT_EQ(s._built, (std::vector<int>{0}));

  // Nothing to measure: no ground face, the centre at the origin.
  M::Project empty;
  V::Scene e(empty);
  e._build();
  EXPECT_TRUE(e._faces.empty());
  EXPECT_EQ(e._cx, 0.0);
  EXPECT_EQ(e._ex, 4000.0);
}

TEST(SceneBuild, ShadeHookAppliesAtBuildTimeAndNonFinitePointsAreSkipped) {
  M::Project p;
  p.walls().push_back(T::wall(0, 0, 1000, 0));
  // 1e308 * 10 overflows to infinity. This wall is left out of the extent, so the ground still
  // ends at 1000 + 400 = 1400.
  p.walls().push_back(T::wall(NAN, 0, 1e308 * 10, 0));
  V::Scene s(p);
  {
    V::ShadeGuard plain(&V::_shade_identity);
    s._build();
  }
  ASSERT_FALSE(s._faces.empty());
  // The guard is gone by now; the colour was fixed during the build.
  EXPECT_EQ(s._faces[0].col, QColor(128, 132, 124));
  EXPECT_EQ(s._faces[0].pts[1], (V::Vec3{1400, -400, -60}));
}

namespace {
// Fails on the ground's base colour only, so the build fails and painting does not.
QColor failing_shade(const QColor& c, const V::Vec3& n, const std::optional<V::Vec3>& l) {
  if (c == QColor(128, 132, 124)) throw std::runtime_error("no colour");
  // Calls _shade_lit directly, because _shade would come back through the hook to this function
  // without end.
  return V::_shade_lit(c, n, l);
}
}  // namespace

TEST(SceneBuild, FailingBuildKeepsFacesAndIsReportedOncePerChange) {
  M::Project p;
  p.walls().push_back(T::wall(0, 0, 1000, 0));
  V::View3D v(p);
  v.resize(320, 240);
  v.snapshot_image();
  const std::size_t built = v._faces().size();
  ASSERT_GE(built, 1u);
  // A marker that no build produces. If it is still there after the failed build, the old list was
  // kept whole, not emptied or partly refilled.
  v._faces().push_back(T::flat(0, 0, 100, 0, Qt::red));

  testing::internal::CaptureStderr();
  {
    V::ShadeGuard broken(&failing_shade);
    // One change followed by three paints: the same failure may be reported only once, while the
    // dirty flag stays set.
    v.reload();
    v.snapshot_image();
    v.snapshot_image();
    v.snapshot_image();
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(v._faces().size(), built + 1);  // the previous faces stay
  EXPECT_TRUE(v._dirty());
  std::size_t first = err.find("no colour");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(err.find("no colour", first + 1), std::string::npos) << err;

  // The next change builds again.
  v.reload();
  v.snapshot_image();
  EXPECT_FALSE(v._dirty());
  // The marker is gone, so a successful build replaces the list and does not add to it.
  EXPECT_EQ(v._faces().size(), built);
}

TEST(View3DInput, WheelZoomsTowardsThePointerInThePlansSense) {
  M::Project p;
  for (const auto& w : rect_walls(0, 0, 8000, 6000, "w")) p.walls().push_back(w);
  V::View3D v(p);
  v.resize(1366, 768);
  // Builds the scene first, so that a build does not change the centre and extent between the two
  // ground measurements.
  v.snapshot_image();
  const QPointF at(1000.0, 560.0);
  auto turn = [&](double delta) {
    QWheelEvent e(at, v.mapToGlobal(at), QPoint(), QPoint(0, int(delta)), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so the new zoom can be read right after a turn.
    QCoreApplication::sendEvent(&v, &e);
  };
  const auto ground = v._ground_at(at);
  ASSERT_TRUE(ground);
  // Up a notch: a tenth closer, the ground point still under the pointer.
  turn(120);
  EXPECT_NEAR(v.zoom, 1.0 / 0.9, 1e-12);
  auto now = v._ground_at(at);
  ASSERT_TRUE(now);
  EXPECT_NEAR(now->x, ground->x, 5.0);
  EXPECT_NEAR(now->y, ground->y, 5.0);
  // A burst counts as two notches; down goes back out.
  turn(1200);
  EXPECT_NEAR(v.zoom, 1.0 / (0.9 * 0.81), 1e-12);
  // Three notches out count as two, just as the ten notches in did: each way the factor is 0.9 x
  // 0.9 = 0.81, which leads back to 1 / 0.9.
  turn(-360);
  EXPECT_NEAR(v.zoom, 1.0 / 0.9, 1e-9);
  now = v._ground_at(at);
  ASSERT_TRUE(now);
  EXPECT_NEAR(now->x, ground->x, 5.0);
  EXPECT_NEAR(now->y, ground->y, 5.0);
}
