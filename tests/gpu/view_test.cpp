// Real conversions and the Quick 3D widget (pixels need Xvfb).

#include "gpu_fixture.h"
#include "gpu_pixels.h"

#include "gpu3d/gpu_cache.h"
#include "gpu3d/quick_view.h"
#include "gpu3d/structure.h"
#include "mesh/glb_writer.h"
#include "models/project.h"
#include "sample/demo.h"
#include "view3d/builders.h"
#include "view3d/view3d.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <QTimer>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::gpu3d {
namespace {

using namespace test;

// Shows `view` at `size`, looking at the origin from `dist` m at `pitch`
// degrees, with the structure layer `layer` as its scene; `quiet` stops the
// view's own refresh once it is shown, so only that layer is in it.
::testing::AssertionResult show_layer(QuickView3D& view, QSize size, double pitch, double dist,
                                      const std::string& layer, bool quiet = false) {
  if (view.load_failed()) return ::testing::AssertionFailure() << "the view document did not load";
  view.resize(size);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) return ::testing::AssertionFailure() << "the view was never shown";
  if (quiet) view._debounce->stop();
  view.cx = 0;
  view.cy = 0;
  view.pitch = pitch;
  view.dist = dist;
  // The camera fields above are written directly, with no setter, so this call is what carries the
  // new pose to the scene.
  view._update_cam();
  ScenePayload p;
  p.struct_url = QUrl::fromLocalFile(QString::fromStdString(layer)).toString().toStdString();
  // The payload carries only the layer, leaving rows and lamps empty. Scenes are applied by
  // sequence number and an older one is dropped, so a number well past `_seq` makes this layer
  // win, and a refresh the view had already numbered cannot replace it when it arrives late.
  view._apply_scene(view._seq + 100, p);
  if (view._struct_url != *p.struct_url) return ::testing::AssertionFailure() << "the layer was not taken";
  return ::testing::AssertionSuccess();
}

TEST(Conversion, ModelAndStructureLayer) {
  if (!converter_ready()) GTEST_SKIP() << "balsam or its glTF import plugin is not installed";
  const std::string d = fresh_dir("conv");
  mesh::MaterialGroup g;
  g.col = {200, 60, 40, 255};
  g.faces = {{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}};
  ASSERT_TRUE(mesh::write_glb(d + "/chair.glb", {g}));
  const std::string qml = _model_qml_cached(d + "/chair.glb");
  ASSERT_FALSE(qml.empty());
  EXPECT_TRUE(fs::exists(fs::path(qml).parent_path() / ".done"));
  // A second model of the same folder gets its own conversion.
  fs::copy_file(d + "/chair.glb", d + "/table.glb");
  const std::string other = _model_qml_cached(d + "/table.glb");
  ASSERT_FALSE(other.empty());
  // Each conversion has a directory of its own, so the parent paths are compared; the file names
  // inside could well be equal.
  EXPECT_NE(fs::path(other).parent_path(), fs::path(qml).parent_path());
  const std::string comp = _model_file_qml(d + "/chair.glb", true);
  ASSERT_FALSE(comp.empty());
  // The flag is part of what identifies the component: another flag gives another file, while the
  // same model and flag give the same path again.
  EXPECT_NE(comp, _model_file_qml(d + "/chair.glb", false));
  EXPECT_EQ(comp, _model_file_qml(d + "/chair.glb", true));

  SceneJob job;
  job.faces = {quad(-2000, -2000, 4000, 0, QColor(90, 160, 90)), quad(-500, -500, 1000, 10, QColor(40, 60, 200))};
  const auto layer = _structure_file_qml(job);
  ASSERT_TRUE(layer);
  const std::string text = read_text(*layer);
  // `rfind` with position 0 can match only at index 0, so this is a starts-with test that does not
  // search the whole text.
  EXPECT_EQ(text.rfind("import QtQuick\nimport QtQuick3D\n\n", 0), 0u);
  // The mesh URLs point at files that exist.
  const auto at = text.find("file://");
  ASSERT_NE(at, std::string::npos);
  const std::string url = text.substr(at, text.find('"', at) - at);
  EXPECT_TRUE(fs::exists(QUrl(QString::fromStdString(url)).toLocalFile().toStdString())) << url;
  const auto t0 = fs::last_write_time(*layer);
  // An equal job must give the same path, and the unchanged write time shows that the file was
  // reused, not written again with the same content.
  EXPECT_EQ(_structure_file_qml(job), layer);
  EXPECT_EQ(fs::last_write_time(*layer), t0);
  fs::remove(*layer);
  EXPECT_EQ(_structure_file_qml(job), layer);  // rebuilt from Struct.qml
  EXPECT_FALSE(_structure_file_qml(SceneJob{}));

  // The skip comes this late so that the conversion and cache checks above still run on a machine
  // without a display.
  if (!renders()) GTEST_SKIP() << "no display: nothing to render";
  models::Project project;
  QuickView3D view(project);
  ASSERT_TRUE(show_layer(view, {320, 240}, 60, 6, *layer));
  QTest::qWait(300);
  const QImage img = view.grabFramebuffer();
  const QColor bg(QString::fromLatin1(BG_COLOR));
  int other_px = 0;
  // Every fourth pixel both ways is enough: a 320 x 240 image gives 80 x 60 = 4800 samples, of
  // which more than 50, about 1 %, must differ from the clear colour.
  for (int y = 0; y < img.height(); y += 4)
    for (int x = 0; x < img.width(); x += 4)
      if (img.pixelColor(x, y).rgb() != bg.rgb()) ++other_px;
  EXPECT_GT(other_px, 50);
}

// Lighting scales a colour and the sky adds a little grey; a face lit from
// behind, a colour converted twice or the clear colour fails.
TEST(QuickView, FloorWallAndItemShowInTheirColours) {
  if (!converter_ready()) GTEST_SKIP() << "balsam or its glTF import plugin is not installed";
  if (!renders()) GTEST_SKIP() << "no display: nothing to render";
  const QColor floor(90, 160, 90), wall(210, 120, 60), item(40, 60, 200);
  SceneJob job;
  job.faces = {quad(-3000, -3000, 6000, 0, floor)};
  // Centred on y = -1800 and 200 deep, the wall has its near face at y = -1700, where the sample
  // point {0, -1700, 750} lies at half its 1500 height. The item's top is likewise sampled at z =
  // 500, and the floor at (1500, 1500), clear of both boxes.
  view3d::_box(job.faces, 0, -1800, 0, 4000, 200, 1500, wall);
  view3d::_box(job.faces, 0, 0, 0, 800, 800, 500, item);
  const auto layer = _structure_file_qml(job);
  ASSERT_TRUE(layer);
  models::Project project;
  QuickView3D view(project);
  // The project is empty, so the view's own refresh would put an empty scene in place of this
  // layer; `quiet` prevents that.
  ASSERT_TRUE(show_layer(view, {480, 360}, 45, 9, *layer, true));
  const QImage img = settled(view);
  struct Region {
    const char* name;
    view3d::Vec3 at;
    QColor want;
    double min_luma;  // of the colour's own: side faces get less light than tops
  };
  for (const Region& r : {Region{"floor", {1500, 1500, 0}, floor, 0.75}, Region{"wall", {0, -1700, 750}, wall, 0.45},
                          Region{"item", {0, 0, 500}, item, 0.75}}) {
    const QPoint px = pixel_of(view, r.at[0], r.at[1], r.at[2]);
    ASSERT_TRUE(img.rect().contains(px)) << r.name;
    const QColor got = mean_around(img, px);
    EXPECT_LT(hue_gap(got, r.want), 12.0) << r.name << " " << got.name().toStdString();
    // Brightness is bounded relative to the wanted colour: for a wall of luma 100 the mean must
    // lie between 45 and 130, for a floor or item of the same luma between 75 and 130.
    EXPECT_GT(luma(got), r.min_luma * luma(r.want)) << r.name << " " << got.name().toStdString();
    EXPECT_LT(luma(got), 1.3 * luma(r.want)) << r.name << " " << got.name().toStdString();
  }
}

TEST(QuickView, FloorAsBrightAsInTheSoftwareView) {
  if (!converter_ready()) GTEST_SKIP() << "balsam or its glTF import plugin is not installed";
  if (!renders()) GTEST_SKIP() << "no display: nothing to render";
  models::Project project = sample::make_demo();
  // An open stretch of the living room's floor, away from walls and furniture.
  std::vector<view3d::Vec3> spots;
  // Five steps each way give 25 spots, and averaging over them keeps one odd pixel from deciding
  // the comparison.
  for (double x = 4800; x <= 5800; x += 250)
    for (double y = 3900; y <= 4900; y += 250) spots.push_back({x, y, 0.0});
  const auto mean_luma = [&](const QImage& img, auto&& pixel) {
    double sum = 0;
    for (const auto& s : spots) sum += luma(mean_around(img, pixel(s)));
    return sum / double(spots.size());
  };

  view3d::View3D soft(project);
  soft.resize(480, 360);
  const QImage sw = soft.snapshot_image();
  const view3d::Camera cam = soft._camera(sw.width(), sw.height());
  // Pinhole projection with the software camera: depth is the distance along `fwd`, and the
  // sideways offset is scaled by `foc / z`. With a focal length of 400, a point 1 to the right at
  // depth 10 lands 40 pixels right of the centre. The vertical term is subtracted because image
  // rows count downwards. Spots must lie in front of the eye, as z is not checked.
  const double soft_luma = mean_luma(sw, [&](const view3d::Vec3& p) {
    const view3d::Vec3 d = view3d::_sub(p, cam.eye);
    const double z = view3d::_dot(d, cam.fwd);
    return QPoint(int(sw.width() / 2.0 + view3d::_dot(d, cam.right) * cam.foc / z),
                  int(sw.height() / 2.0 - view3d::_dot(d, cam.upv) * cam.foc / z));
  });

  QuickView3D view(project);
  ASSERT_FALSE(view.load_failed());
  view.resize(480, 360);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.reload(true);
  const QImage img = settled(view);
  // The same floor spots are found through the GPU view's own projection, so the two cameras need
  // not agree pixel for pixel.
  const double gpu_luma = mean_luma(img, [&](const view3d::Vec3& p) { return pixel_of(view, p[0], p[1], p[2]); });
  EXPECT_NEAR(gpu_luma / soft_luma, 1.0, 0.1) << "GPU " << gpu_luma << ", software " << soft_luma;
}

TEST(Conversion, SceneWithoutFaces) {
  if (!converter_ready()) GTEST_SKIP() << "balsam or its glTF import plugin is not installed";
  // Unlike the structure layer, which is refused for an empty job, the whole scene document is
  // still produced, with its content marker replaced.
  const auto doc = _build_scene_qml(SceneJob{});
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->find("@@CONTENT@@"), std::string::npos);
}

TEST(QuickView, DocumentRowsAndSettings) {
  models::Project project;
  QuickView3D a(project);
  ASSERT_FALSE(a.load_failed());
  QuickView3D b(project);
  EXPECT_EQ(a._root_path, b._root_path);  // one document file per text
  QQuickItem* root = a.rootObject();
  ASSERT_TRUE(root);
  auto* furn = root->findChild<QObject*>(QStringLiteral("furn"));
  auto* lamps = root->findChild<QObject*>(QStringLiteral("lamps"));
  ASSERT_TRUE(furn && lamps);
  const auto count = [](QObject* m) { return m->property("count").toInt(); };
  ScenePayload p;
  // The model files need not exist, since only the number of rows is checked.
  p.rows = {{"u1", "file:///nowhere/a.qml", 1, 0, 0, 0, 1, 1, 1}, {"u2", "file:///nowhere/b.qml", 2, 0, 0, 0, 1, 1, 1}};
  p.lamps = {{"L|a@0", 1, 2, 3}, {"L|b@0"}, {"L|c@0"}};
  a._apply_scene(5, p);
  EXPECT_EQ(a._applied_seq, 5);
  EXPECT_EQ(count(furn), 2);
  EXPECT_EQ(count(lamps), 3);
  a._apply_scene(4, ScenePayload{});  // older: dropped
  EXPECT_EQ(count(lamps), 3);
  a._apply_scene(6, ScenePayload{});  // everything hidden, lights removed
  // Furniture rows missing from a payload stay in the model, so the count remains 2, whereas lamp
  // rows are really removed.
  EXPECT_EQ(count(furn), 2);
  EXPECT_EQ(count(lamps), 0);
  a._apply_scene(7, p);
  EXPECT_EQ(count(furn), 2);  // the same rows shown again
  // A build without a result leaves the applied number at 7 even though 8 is newer.
  a._apply_scene(8, std::nullopt);
  EXPECT_EQ(a._applied_seq, 7);

  a.set_lights_on(false);
  EXPECT_EQ(a._ctxv["lightAmt"].toDouble(), 0.0);
  EXPECT_FALSE(a._debounce->isActive());
  // Setting the ceiling to its present value still schedules a refresh; the curtain setter below
  // does so only when the value changes.
  a.set_show_ceil(a.show_ceil);
  EXPECT_TRUE(a._debounce->isActive());
  a._debounce->stop();
  a.set_curtain_open(50.0);
  a._debounce->stop();
  a.set_curtain_open(50.0);
  EXPECT_FALSE(a._debounce->isActive());
  int emitted = 0;
  QObject::connect(&a, &QuickView3D::walk_changed, [&](bool) { ++emitted; });
  a.set_walk(true);
  a.set_walk(true);
  EXPECT_EQ(emitted, 1);
  // Spin is refused while walking, so the running timer belongs to the walk alone and stops with
  // it.
  a.set_spin(true);
  EXPECT_FALSE(a._spin);
  EXPECT_TRUE(a._timer->isActive());
  a.set_walk(false);
  EXPECT_FALSE(a._timer->isActive());
  a.reset_view();
  EXPECT_EQ(a.yaw, 180.0);
}

TEST(QuickView, SectorChangeWaitsForSpin) {
  models::Project project;
  QuickView3D v(project);
  // The refresh pending since construction is stopped and the present sector recorded first, so
  // that what follows comes from the yaw change alone. `_spin` is set directly, without going
  // through `set_spin`.
  v._debounce->stop();
  v._update_cam();
  v._spin = true;
  v.yaw = 90.0;
  v._update_cam();
  EXPECT_TRUE(v._sector_pending);
  EXPECT_FALSE(v._debounce->isActive());
  // Ending the spin turns the held-back sector change into one scheduled refresh.
  v.set_spin(false);
  EXPECT_FALSE(v._sector_pending);
  EXPECT_TRUE(v._debounce->isActive());
}

}  // namespace
}  // namespace orvu::gpu3d
