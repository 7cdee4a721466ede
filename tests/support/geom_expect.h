#pragma once
// Shared assertions for tests that compare point rings.

#include "geom/vec.h"

#include <gtest/gtest.h>

namespace orvu::testing {

inline void expect_ring(const geom::Ring& got, const geom::Ring& want, double tol = 1e-9) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, tol) << "point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, tol) << "point " << i;
  }
}

}  // namespace orvu::testing
