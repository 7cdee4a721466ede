# Catalogue tables and model library (paths relative to app/data).
target_sources(orvu_core PRIVATE
  tables_floor.cpp
  tables_parts.cpp
  tables_structure.cpp
  wall_finishes.cpp
  ceilings.cpp
  roofs.cpp
  lamps.cpp
  mesh_hooks.cpp
  model_library.cpp
  user_index.cpp
  categories.cpp
  furniture.cpp
)
