target_sources(test_core PRIVATE
  vec_test.cpp
  polygon_test.cpp
  intersect_test.cpp
  ray_test.cpp
  rect_test.cpp
  pushout_test.cpp
  ring_test.cpp
  inset_test.cpp
  hole_test.cpp
  room_guess_test.cpp)

orvu_benchmark(bench_geom_ring SOURCES ring_bench.cpp LINKS orvu_core)
