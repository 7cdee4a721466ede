target_sources(orvu_core PRIVATE
  toolkit.h
  vec.h vec.cpp
  polygon.h polygon.cpp
  intersect.h intersect.cpp
  ray.h ray.cpp
  rect.h rect.cpp
  pushout.h pushout.cpp
  ring.h ring.cpp
  inset.h inset.cpp
  hole.h hole.cpp
  room_guess.h room_guess.cpp)
