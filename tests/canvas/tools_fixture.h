#pragma once
// A canvas over an empty storey for the drawing-tool tests, at zoom 0.1 px
// per mm, with wall makers by reference line.

#include "canvas/canvas.h"
#include "models/project.h"

#include "core/rooms/room_walls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvu::testing {

namespace M = orvu::models;
namespace C = orvu::canvas;
namespace G = orvu::geom;

// A wall whose reference line runs from (x1, y1) to (x2, y2).
inline std::shared_ptr<M::Wall> ref_wall(double x1, double y1, double x2, double y2, const std::string& uid,
                                         double thick = 200.0, double arc = 0.0) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->uid = uid;
  w->thick = thick;
  w->arc = arc;
  return w;
}

inline std::shared_ptr<M::Opening> opening(const std::string& uid, double s, double width,
                                           const std::string& kind = "door") {
  auto o = std::make_shared<M::Opening>();
  o->uid = uid;
  o->kind = kind;
  o->s = s;
  o->width = width;
  return o;
}

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = std::make_unique<C::Canvas>(project);
    canvas->resize(800, 600);
    canvas->k = 0.1;
    canvas->ox = 100;
    canvas->oy = 100;
  }
  void add(const std::shared_ptr<M::Wall>& w) { project.walls().push_back(w); }
  M::Project project;
  std::unique_ptr<C::Canvas> canvas;
};

inline bool near(const G::Point& a, const G::Point& b, double tol = 1e-6) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

}  // namespace orvu::testing
