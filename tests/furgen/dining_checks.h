#pragma once
// Point checks shared by the dining and decor tests.

#include "furgen/kernel.h"

#include <gtest/gtest.h>

namespace orvu::furgen::test {

// The mean of a face's points: a cap's centre, the axis end of a bar.
inline Pt3 centre(const Face& f) {
  Pt3 c{0, 0, 0};
  for (const Pt3& p : f)
    for (int k = 0; k < 3; ++k) c[k] += p[k] / double(f.size());
  return c;
}

inline void expect_pt(const Pt3& got, const Pt3& want, double tol = 1e-3) {
  EXPECT_NEAR(got[0], want[0], tol);
  EXPECT_NEAR(got[1], want[1], tol);
  EXPECT_NEAR(got[2], want[2], tol);
}

}  // namespace orvu::furgen::test
