// Real conversions and the Quick 3D widget (pixels need Xvfb).

#include "gpu_fixture.h"

#include "gpu3d/gpu_cache.h"
#include "gpu3d/quick_view.h"
#include "gpu3d/structure.h"
#include "mesh/glb_writer.h"
#include "models/project.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <QTimer>

namespace orvu::gpu3d {
namespace {

using namespace test;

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
  EXPECT_NE(fs::path(other).parent_path(), fs::path(qml).parent_path());
  const std::string comp = _model_file_qml(d + "/chair.glb", true);
  ASSERT_FALSE(comp.empty());
  EXPECT_NE(comp, _model_file_qml(d + "/chair.glb", false));
  EXPECT_EQ(comp, _model_file_qml(d + "/chair.glb", true));

  SceneJob job;
  job.faces = {quad(-2000, -2000, 4000, 0, QColor(90, 160, 90)), quad(-500, -500, 1000, 10, QColor(40, 60, 200))};
  const auto layer = _structure_file_qml(job);
  ASSERT_TRUE(layer);
  const std::string text = read_text(*layer);
  EXPECT_EQ(text.rfind("import QtQuick\nimport QtQuick3D\n\n", 0), 0u);
  // The mesh URLs point at files that exist.
  const auto at = text.find("file://");
  ASSERT_NE(at, std::string::npos);
  const std::string url = text.substr(at, text.find('"', at) - at);
  EXPECT_TRUE(fs::exists(QUrl(QString::fromStdString(url)).toLocalFile().toStdString())) << url;
  const auto t0 = fs::last_write_time(*layer);
  EXPECT_EQ(_structure_file_qml(job), layer);
  EXPECT_EQ(fs::last_write_time(*layer), t0);
  fs::remove(*layer);
  EXPECT_EQ(_structure_file_qml(job), layer);  // rebuilt from Struct.qml
  EXPECT_FALSE(_structure_file_qml(SceneJob{}));

  if (!renders()) GTEST_SKIP() << "no display: nothing to render";
  models::Project project;
  QuickView3D view(project);
  ASSERT_FALSE(view.load_failed());
  view.resize(320, 240);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.cx = 0;
  view.cy = 0;
  view.pitch = 60;
  view.dist = 6;
  view._update_cam();
  ScenePayload p;
  p.struct_url = QUrl::fromLocalFile(QString::fromStdString(*layer)).toString().toStdString();
  view._apply_scene(view._seq + 100, p);
  EXPECT_EQ(view._struct_url, *p.struct_url);
  QTest::qWait(300);
  const QImage img = view.grabFramebuffer();
  const QColor bg(QString::fromLatin1(BG_COLOR));
  int other_px = 0;
  for (int y = 0; y < img.height(); y += 4)
    for (int x = 0; x < img.width(); x += 4)
      if (img.pixelColor(x, y).rgb() != bg.rgb()) ++other_px;
  EXPECT_GT(other_px, 50);
}

TEST(Conversion, SceneWithoutFaces) {
  if (!converter_ready()) GTEST_SKIP() << "balsam or its glTF import plugin is not installed";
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
  p.rows = {{"u1", "file:///nowhere/a.qml", 1, 0, 0, 0, 1, 1, 1}, {"u2", "file:///nowhere/b.qml", 2, 0, 0, 0, 1, 1, 1}};
  p.lamps = {{"L|a@0", 1, 2, 3}, {"L|b@0"}, {"L|c@0"}};
  a._apply_scene(5, p);
  EXPECT_EQ(a._applied_seq, 5);
  EXPECT_EQ(count(furn), 2);
  EXPECT_EQ(count(lamps), 3);
  a._apply_scene(4, ScenePayload{});  // older: dropped
  EXPECT_EQ(count(lamps), 3);
  a._apply_scene(6, ScenePayload{});  // everything hidden, lights removed
  EXPECT_EQ(count(furn), 2);
  EXPECT_EQ(count(lamps), 0);
  a._apply_scene(7, p);
  EXPECT_EQ(count(furn), 2);  // the same rows shown again
  a._apply_scene(8, std::nullopt);
  EXPECT_EQ(a._applied_seq, 7);

  a.set_lights_on(false);
  EXPECT_EQ(a._ctxv["lightAmt"].toDouble(), 0.0);
  EXPECT_FALSE(a._debounce->isActive());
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
  v._debounce->stop();
  v._update_cam();
  v._spin = true;
  v.yaw = 90.0;
  v._update_cam();
  EXPECT_TRUE(v._sector_pending);
  EXPECT_FALSE(v._debounce->isActive());
  v.set_spin(false);
  EXPECT_FALSE(v._sector_pending);
  EXPECT_TRUE(v._debounce->isActive());
}

}  // namespace
}  // namespace orvu::gpu3d
