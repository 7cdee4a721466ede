target_sources(test_core PRIVATE
  vec_test.cpp
  polygon_test.cpp)
