// Thumbnails of imported models: the scene's numbers, the visibility test,
// and real pictures under Xvfb.

#include "gpu_fixture.h"

#include "gpu3d/thumb_renderer.h"
#include "mesh/glb_writer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QQuickWidget>
#include <QTest>

namespace orvu::gpu3d {
namespace {

using namespace test;

// A 1 m cube whose glTF front (+Z, the plan's -y) is red and back blue, the rest grey.
void cube(const std::string& path) {
  const auto group = [](mesh::GroupColor c, std::vector<std::vector<mesh::Vec3>> faces) {
    mesh::MaterialGroup g;
    g.col = c;
    g.faces = std::move(faces);
    return g;
  };
  const double a = 500, t = 1000;
  ASSERT_TRUE(mesh::write_glb(
      path, {group({220, 30, 30, 255}, {{{-a, -a, 0}, {a, -a, 0}, {a, -a, t}, {-a, -a, t}}}),
             group({30, 30, 220, 255}, {{{-a, a, 0}, {-a, a, t}, {a, a, t}, {a, a, 0}}}),
             group({150, 150, 150, 255},
                   {{{a, -a, 0}, {a, a, 0}, {a, a, t}, {a, -a, t}},
                    {{-a, -a, 0}, {-a, -a, t}, {-a, a, t}, {-a, a, 0}},
                    {{-a, -a, t}, {a, -a, t}, {a, a, t}, {-a, a, t}},
                    {{-a, -a, 0}, {-a, a, 0}, {a, a, 0}, {a, -a, 0}}})}));
}

TEST(Thumb, ContentNodeNumbers) {
  ThumbRenderer::Metrics m{"x.qml", 0.725, -0.725, -0.3625, -0.18125};
  EXPECT_EQ(ThumbRenderer::_content_node(m, "Model {}"),
            "Node {\n    scale: Qt.vector3d(0.725000, 0.725000, 0.725000)\n"
            "    position: Qt.vector3d(-0.725000, -0.362500, -0.181250)\nModel {}\n}");
  EXPECT_NE(_thumb_qml().find("backgroundMode: SceneEnvironment.Transparent"), std::string::npos);
  EXPECT_EQ(_thumb_qml().find("@@ENVMAP@@"), std::string::npos);
}

TEST(Thumb, VisibleFromAlphaTwenty) {
  for (const auto& [alpha, visible] : {std::pair{19, false}, std::pair{20, true}}) {
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    img.setPixel(4, 6, qRgba(255, 255, 255, alpha));
    EXPECT_EQ(ThumbRenderer::_visible(img), visible) << alpha;
    img.fill(Qt::transparent);
    img.setPixel(3, 6, qRgba(255, 255, 255, 255));  // an odd column is never sampled
    EXPECT_FALSE(ThumbRenderer::_visible(img));
  }
  EXPECT_FALSE(ThumbRenderer::_visible(QImage()));
}

// Two requests in a row both get their picture; the picture shows the model's
// front; a model that cannot be converted fails at once and keeps an older
// file; the window shows only while a run is in flight.
TEST(Thumb, QueuedRequestsFrontAndFailures) {
  if (!converter_ready()) GTEST_SKIP() << "balsam or its glTF import plugin is not installed";
  if (!renders()) GTEST_SKIP() << "no display: nothing to render";
  const std::string d = fresh_dir("thumbs");
  cube(d + "/a.glb");
  cube(d + "/b.glb");
  write_text(d + "/broken.glb", "not a model");
  write_text(d + "/broken.png", "older");
  const QString dir = QString::fromStdString(d);
  ThumbRenderer r(160);
  EXPECT_FALSE(r.w->isVisible());
  int done = 0;
  r.render_async(dir + "/a.glb", dir + "/a.png", [&] { ++done; });
  EXPECT_TRUE(r.w->isVisible());
  r.render_async(dir + "/b.glb", dir + "/b.png", [&] { ++done; });
  r.render_async(dir + "/broken.glb", dir + "/broken.png", [&] { ++done; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done == 3; }, 60000));
  EXPECT_FALSE(r.w->isVisible());
  EXPECT_EQ(read_text(d + "/broken.png"), "older");
  for (const char* name : {"a.png", "b.png"}) {
    const QImage img(dir + "/" + name);
    ASSERT_FALSE(img.isNull()) << name;
    int red = 0, blue = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c.alpha() < 200) continue;
        red += c.red() > c.blue() + 60 && c.red() > c.green() + 60;
        blue += c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
      }
    EXPECT_GT(red, 200) << name;
    EXPECT_EQ(blue, 0) << name;
  }
  // A batch reports each job.
  std::vector<std::pair<QString, bool>> seen;
  r.render_batch({{dir + "/broken.glb", dir + "/x.png"}}, [&](const QString& p, bool ok) { seen.push_back({p, ok}); });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].second);
}

}  // namespace
}  // namespace orvu::gpu3d
