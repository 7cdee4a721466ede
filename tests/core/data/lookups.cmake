# Tests of the catalogue lookups (paths relative to tests/core/data).
target_sources(test_core PRIVATE
  lookup_floors_test.cpp
  lookup_rooms_test.cpp
  lookup_decor_test.cpp
  lookup_openings_test.cpp
  lookup_parts_test.cpp
  lookup_holes_test.cpp
  lookup_gates_test.cpp)
