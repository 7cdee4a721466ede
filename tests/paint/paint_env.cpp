// Painting tests render Chinese text with the same font stand-ins as the
// application registers at start-up.

#include "appinfo/fonts.h"

#include <gtest/gtest.h>

namespace {

class FontEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { orvu::appinfo::register_font_substitutions(); }
};

[[maybe_unused]] ::testing::Environment* const font_env =
    ::testing::AddGlobalTestEnvironment(new FontEnvironment);

}  // namespace
