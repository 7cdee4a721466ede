# Catalogue lookups over the tables.
target_sources(orvu_core PRIVATE
  lookup_fields.cpp
  lookup_models.cpp
  floors.cpp
  rooms_kinds.cpp
  styles.cpp
  wall_decor.cpp
  openings.cpp
  slab_boards.cpp
  timber.cpp
  fences.cpp
  structure.cpp
  depth_rules.cpp
  holes.cpp
  gates.cpp
  plants.cpp)
