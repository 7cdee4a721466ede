/*
 * Builders that return a wall or an opening as a shared record, so a test can go on editing it
 * after placing it in a project.
 */
#pragma once
// Plan records for the diagnostics tests.

#include "support/plan_records.h"

#include <memory>
#include <string>

namespace orvu::test {

inline std::shared_ptr<models::Wall> wall(double x1, double y1, double x2, double y2, const std::string& uid,
                                           double thick = 200) {
  return make_wall(x1, y1, x2, y2, uid, thick);
}

// The opening covers s to s + width along its wall, unchecked: s -50 is stored as given.
inline std::shared_ptr<models::Opening> opening(const std::string& uid, double s, double width,
                                                 const std::string& kind = "door") {
  auto o = std::make_shared<models::Opening>();
  o->uid = uid;
  o->s = s;
  o->width = width;
  o->kind = kind;
  return o;
}

}  // namespace orvu::test
