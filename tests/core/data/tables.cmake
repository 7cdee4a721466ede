# Tests of the catalogue tables and model library (paths relative to tests/core/data).
target_sources(test_core PRIVATE
  tables_floor_test.cpp
  tables_parts_test.cpp
  model_library_test.cpp
  user_index_test.cpp
  finishes_test.cpp
  lamps_test.cpp
  categories_test.cpp
)
