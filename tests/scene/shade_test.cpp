/*
 * Pins the colour of a lit face to worked numbers, along with the vector helpers used for it.
 * Shading goes through a replaceable hook: ShadeGuard installs another function for its lifetime,
 * and _shade calls whichever one is in place. Later tests in the same process expect the default
 * hook, so restoring it matters as much as swapping it.
 */
#include "view3d/shade.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace V = orvu::view3d;
using V::Vec3;

namespace {

void expect_rgb(const QColor& c, int r, int g, int b) {
  EXPECT_EQ(c.red(), r);
  EXPECT_EQ(c.green(), g);
  EXPECT_EQ(c.blue(), b);
}

void expect_vec(const Vec3& v, const Vec3& want, double tol = 1e-12) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], want[i], tol) << "component " << i;
}

QColor throwing_shade(const QColor&, const Vec3&, const std::optional<Vec3>&) {
  throw std::runtime_error("shade");
}

}  // namespace

TEST(VectorOps, NormCrossDot) {
  expect_vec(V::_norm3({0, 0, 0}), {0, 0, 1});
  expect_vec(V::_norm3({0, 0, 1e-10}), {0, 0, 1});
  expect_vec(V::_norm3({3, 4, 0}), {0.6, 0.8, 0});
  expect_vec(V::_cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
  EXPECT_EQ(V::_dot({1, 2, 0}, {-2, 1, 7}), 0.0);
  expect_vec(V::_sub({5, 4, 3}, {1, 1, 1}), {4, 3, 2});
  // Both directions are unit vectors; here the squares are about 0.123 + 0.063 + 0.814 = 1.
  expect_vec(V::_LIGHT, {0.350878, 0.250627, 0.902258}, 1e-6);
  expect_vec(V::_FILL, {-0.543710, -0.422885, 0.724947}, 1e-6);
}

TEST(Shade, WorkedValues) {
  struct Case {
    Vec3 n;
    int r, g, b;
  } cases[] = {
      {{0, 0, 1}, 183, 91, 45},  {{1, 0, 0}, 114, 57, 28},
      {{0, 0, -1}, 120, 60, 30},  // facing down: at least 0.6
      {{0, 0, 0}, 183, 91, 45},   // no normal counts as up
      {{0, 0, 5}, 183, 91, 45},   // length does not matter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n[0] << "," << c.n[1] << "," << c.n[2]);
    // Channels are cut down, not rounded: getting 183 from 200 takes a factor of at least 0.915,
    // which turns 50 into 45.75, stored as 45.
    expect_rgb(V::_shade(QColor(200, 100, 50), c.n), c.r, c.g, c.b);
  }
  // With a third argument pointing straight up the factor is about 0.96 instead of 0.92, so 128
  // becomes 123.
  expect_rgb(V::_shade(QColor(128, 132, 124), {0, 0, 1}, Vec3{0, 0, 1}), 123, 127, 119);
  EXPECT_EQ(V::_shade(QColor(200, 100, 50, 90), {0, 0, 1}).alpha(), 90);
}

TEST(Shade, GuardSwapsTheHookAndRestoresItOnEveryWayOut) {
  {
    V::ShadeGuard g(&V::_shade_identity);
    EXPECT_EQ(V::_shade(QColor(200, 100, 50), {1, 0, 0}), QColor(200, 100, 50));
    {
      V::ShadeGuard inner(&throwing_shade);
      EXPECT_THROW(V::_shade(QColor(1, 2, 3), {0, 0, 1}), std::runtime_error);
    }
    // The inner guard puts back the hook it found, the identity, and not the default.
    EXPECT_EQ(V::_shade(QColor(200, 100, 50), {1, 0, 0}), QColor(200, 100, 50));
  }
  try {
    V::ShadeGuard g(&V::_shade_identity);
    throw std::runtime_error("build failed");
  } catch (const std::runtime_error&) {
  }
  expect_rgb(V::_shade(QColor(200, 100, 50), {0, 0, 1}), 183, 91, 45);
}

TEST(ColourHelpers, ScaleLumTint) {
  expect_rgb(V::_scale_rgb(QColor(200, 100, 50), 2), 255, 200, 100);
  QColor black = V::_scale_rgb(QColor(200, 100, 50, 77), 0);
  expect_rgb(black, 0, 0, 0);
  EXPECT_EQ(black.alpha(), 77);
  expect_rgb(V::_scale_rgb(QColor(200, 100, 50), -1), 0, 0, 0);
  EXPECT_DOUBLE_EQ(V::_lum({255, 255, 255}), 255.0);
  // 0.299 x 200 + 0.587 x 100 + 0.114 x 50 = 59.8 + 58.7 + 5.7.
  EXPECT_NEAR(V::_lum({200, 100, 50}), 124.2, 1e-12);

  const QColor col(160, 120, 80);
  EXPECT_EQ(V::_tint_lum(col, 100, 100), col);
  EXPECT_EQ(V::_tint_lum(col, 160, 100), col.lighter(125));
  // The percentage follows the square root of the ratio: 1.265625 is 1.125 squared, and 112.5
  // drops to 112. The ratio 1.6 above would give 126 and is held at 125.
  EXPECT_EQ(V::_tint_lum(col, 100 + 26.5625, 100), col.lighter(112));
  QColor dark = V::_tint_lum(col, 40, 100);  // pct 75
  EXPECT_EQ(dark.toHsv().value(), 160 * 75 / 100);
  EXPECT_EQ(dark.toHsv().hsvHue(), col.toHsv().hsvHue());
}

TEST(FaceNormal, FirstCornerDecides) {
  EXPECT_FALSE(V::_face_normal({{0, 0, 0}, {1, 0, 0}}).has_value());
  // Points on one line have a zero cross product, which normalises to straight up.
  expect_vec(*V::_face_normal({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), {0, 0, 1});
  expect_vec(*V::_face_normal({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), {0, 0, 1});
  expect_vec(*V::_face_normal({{0, 1, 0}, {1, 0, 0}, {0, 0, 0}}), {0, 0, -1});
}
