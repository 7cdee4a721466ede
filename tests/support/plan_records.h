#pragma once
// Plan records for tests, built field by field.

#include "models/records.h"

#include <memory>
#include <string>

namespace orvu::test {

inline std::shared_ptr<models::Wall> make_wall(double x1, double y1, double x2, double y2, const std::string& uid,
                                               double thick) {
  auto w = std::make_shared<models::Wall>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->uid = uid;
  w->thick = thick;
  return w;
}

// An opening of `kind` and `width` whose near edge lies `s` along its wall.
inline std::shared_ptr<models::Opening> make_opening(const std::string& kind, double s, double width,
                                                     const std::string& uid = {}) {
  auto o = std::make_shared<models::Opening>();
  o->kind = kind;
  o->uid = uid;
  o->s = s;
  o->width = width;
  return o;
}

// A door of `width` whose near edge lies `s` along its wall.
inline std::shared_ptr<models::Opening> make_door(const std::string& uid, double s, double width = 800) {
  return make_opening("door", s, width, uid);
}

}  // namespace orvu::test
