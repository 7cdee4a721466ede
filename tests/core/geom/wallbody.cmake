target_sources(test_core PRIVATE
  wall_faces_test.cpp
  wall_arc_test.cpp
  wall_gap_test.cpp
  wall_corner_test.cpp
  wall_solid_test.cpp)

orvu_benchmark(bench_wall_corner SOURCES wall_corner_bench.cpp LINKS orvu_core)
