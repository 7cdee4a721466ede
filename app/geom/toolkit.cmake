target_sources(orvu_core PRIVATE
  toolkit.h
  vec.h vec.cpp
  polygon.h polygon.cpp)
