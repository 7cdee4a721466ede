#pragma once
// A canvas on a small plan: one 4000 x 3000 room (walls on their centre
// lines, 200 thick) and one item standing across the top wall.

#include "canvas/canvas.h"
#include "models/project.h"

#include "core/rooms/room_walls.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace orvu::testing {

namespace M = orvu::models;
namespace C = orvu::canvas;

inline std::shared_ptr<M::FurnitureItem> item(const std::string& uid, double cx, double cy, double w = 600,
                                              double d = 400) {
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = "cabinet";
  f->uid = uid;
  f->cx = static_cast<long long>(cx);  // whole numbers, as a file gives them
  f->cy = static_cast<long long>(cy);
  f->w = w;
  f->d = d;
  return f;
}

inline void one_room(M::Project& p) {
  for (const auto& w : rect_walls(0, 0, 4000, 3000, "w")) p.walls().push_back(w);
}

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    one_room(project);
    project.furnitures().push_back(item("f1", 2000, 50));
    canvas = std::make_unique<C::Canvas>(project);
    canvas->resize(800, 600);
    canvas->k = 0.1;
    canvas->ox = 100;
    canvas->oy = 100;
  }
  M::Project project;
  std::unique_ptr<C::Canvas> canvas;
};

}  // namespace orvu::testing
