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

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer an allocation far too large for any machine returns
// null, as it does in an ordinary build, so the tests of image sizes that no
// memory holds see the failure that users see.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif
