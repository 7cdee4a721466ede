target_sources(orvu_core PRIVATE
  walls.h
  wall_faces.h wall_faces.cpp
  wall_arc.h wall_arc.cpp
  wall_geom.h wall_geom.cpp
  wall_gap.h wall_gap.cpp
  cell_index.h cell_index.cpp
  wall_corner.h wall_corner.cpp
  wall_joint.h wall_joint.cpp
  wall_solid.h wall_solid.cpp)
