#pragma once
// The small plan of canvas_fixture.h with an underlay image on disk: 400 x 200
// pixels, white, a black band in columns 100..102.

#include "canvas_fixture.h"
#include "fake_detector.h"
#include "plan_bg/plan_bg.h"

#include <QImage>
#include <QTemporaryDir>

#include <string>

namespace orvu::testing {

class UnderlayTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 100; x <= 102; ++x)
      for (int y = 0; y < img.height(); ++y) img.setPixel(x, y, qRgb(0, 0, 0));
    path = dir.filePath("band.png").toStdString();
    ASSERT_TRUE(img.save(QString::fromStdString(path)));
    detector = std::make_shared<FakeDetector>();
  }
  // The image as the storey's underlay, 1 mm per pixel at the origin: plan points are pixels.
  void lay() {
    project.bg() = plan_bg::make(path, plan_bg::load(path));
    project.bg()["mpp"] = 1.0;
  }
  void use_detector() { canvas->wall_detector = detector; }

  QTemporaryDir dir;
  std::string path;
  std::shared_ptr<FakeDetector> detector;
};

}  // namespace orvu::testing
