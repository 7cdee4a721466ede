# Catalogue tables and model library (paths relative to app/data).
target_sources(orvu_core PRIVATE
  tables_floor.cpp
  tables_parts.cpp
  tables_structure.cpp
)
