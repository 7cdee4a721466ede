#pragma once
// An empty model registry for tests, whatever the built-in library holds: the
// build bakes that library into the assets folder the tests read.

#include "data/model_library.h"

namespace orvu::test {

inline void empty_model_registry() {
  orvu::data::reset_model_registry();
  orvu::data::load_builtin_models();
  orvu::data::withdraw_builtin_models();
}

}  // namespace orvu::test
