#include "roof/roof_service.h"
#include "roof/thumbs.h"
#include "view3d/roof_thumb.h"
#include "models/project.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace RF = orvu::roof;
namespace V = orvu::view3d;

namespace {

int off_background(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += QColor(img.pixel(x, y)).rgb() != QColor("#F5F3EE").rgb();
  return n;
}

}  // namespace

TEST(RoofThumb, SketchWithoutTheViewAndPlainForNoStyle) {
  RF::set_thumb_render(nullptr);
  const QPixmap plain = RF::_thumb("", 148, 104);
  EXPECT_EQ(plain.size(), QSize(148, 104));
  EXPECT_EQ(off_background(plain.toImage()), 0);
  EXPECT_EQ(RF::_thumb("", 148.9, 104).cacheKey(), plain.cacheKey());

  const QPixmap sketch = RF::_thumb("roof_hip", 100, 80);
  EXPECT_EQ(sketch.size(), QSize(100, 80));
  EXPECT_GT(off_background(sketch.toImage()), 100);
  EXPECT_EQ(RF::_thumb_project().roof, orvu::Value::object());  // the sample's roof is put back
}

TEST(RoofThumb, ThreeDViewPictureCachedAndFitted) {
  V::install_roof_thumb();
  const QPixmap a = RF::engine().thumb("roof_gable", 148, 104);
  ASSERT_FALSE(a.isNull());
  // The view renders at its minimum 320 x 240 and is fitted into 148 x 104.
  EXPECT_EQ(a.size(), QSize(138, 104));
  EXPECT_EQ(RF::engine().thumb("roof_gable", 148, 104).cacheKey(), a.cacheKey());
  a.save("/tmp/roof_thumb.png");
  EXPECT_GT(off_background(a.toImage()), 1000);
  RF::set_thumb_render(nullptr);
}
