// Blanking the copyright line for one paint and putting it back.

#include "render/sheet.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace R = orvu::render;

TEST(CopyrightOverride, SetsForTheScopeAndRestoresOnEveryExit) {
  // Kept as a copy, since the global itself changes below.
  const std::string before = R::APP_COPYRIGHT;
  {
    R::CopyrightOverride blank;
    EXPECT_EQ(R::APP_COPYRIGHT, "");
    {
      // Each override puts back the value it found, so the inner one returns to blank, not to the
      // original.
      R::CopyrightOverride other("© 其他");
      EXPECT_EQ(R::APP_COPYRIGHT, "© 其他");
    }
    EXPECT_EQ(R::APP_COPYRIGHT, "");
  }
  EXPECT_EQ(R::APP_COPYRIGHT, before);

  // Unwinding destroys the override before the exception is caught.
  EXPECT_THROW(
      {
        R::CopyrightOverride blank;
        throw std::runtime_error("paint failed");
      },
      std::runtime_error);
  EXPECT_EQ(R::APP_COPYRIGHT, before);
}
