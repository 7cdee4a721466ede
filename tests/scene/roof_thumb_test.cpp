#include "roof/roof_service.h"
#include "roof/thumbs.h"
#include "view3d/roof_thumb.h"
#include "data/roofs.h"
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

// Every style of the gallery gets a picture of its own roof from the 3D view,
// and the view's mouse hint stays out of it.
TEST(RoofThumb, EveryStyleShowsItsRoofWithoutTheMouseHint) {
  orvu::models::Project& sample = RF::_thumb_project();
  sample.roof = orvu::Value::object();
  const QImage bare = V::render_roof_thumb(sample, 320, 240);
  ASSERT_FALSE(bare.isNull());
  // The hint's band at the top left: sky only.
  const auto dark_in_band = [](const QImage& img) {
    int n = 0;
    for (int y = 6; y < 26 && y < img.height(); ++y)
      for (int x = 8; x < img.width() - 8; ++x) n += qGray(img.pixel(x, y)) < 160;
    return n;
  };
  EXPECT_EQ(dark_in_band(bare), 0);
  for (const std::string& style : orvu::data::ROOF_ORDER()) {
    SCOPED_TRACE(style);
    sample.roof = orvu::Value{{"style", style}, {"show_mem", false}};
    const QImage img = V::render_roof_thumb(sample, 320, 240);
    ASSERT_EQ(img.size(), bare.size());
    int roof = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) roof += img.pixel(x, y) != bare.pixel(x, y);
    EXPECT_GT(roof, img.width() * img.height() / 20);
    EXPECT_EQ(dark_in_band(img), 0);
  }
  sample.roof = orvu::Value::object();
}
