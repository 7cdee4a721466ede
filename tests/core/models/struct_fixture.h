/*
 * Builds walls and items for the structural tests and appends them to the project's own lists. The
 * add functions return the same shared object that the list holds, so a test can change it later
 * and the project sees the change. Uids are taken as given, even if empty or already in use.
 */
#pragma once
// Small builders for the structural-member tests: walls and items on the
// current storey of a project.

#include "models/project.h"

#include <memory>
#include <string>

namespace struct_test {

namespace M = orvu::models;

inline std::shared_ptr<M::Wall> add_wall(M::Project& p, double x1, double y1, double x2, double y2,
                                         std::string uid, double thick = 180.0, double arc = 0.0) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->uid = std::move(uid);
  w->thick = thick;
  w->arc = arc;
  p.walls().push_back(w);
  return w;
}

// The item belongs to no project, which suits tests of the static helpers that need just an item.
inline std::shared_ptr<M::FurnitureItem> make_item(std::string key, double cx, double cy, double rot = 0.0,
                                                   std::string uid = {}) {
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = std::move(key);
  f->cx = cx;
  f->cy = cy;
  f->rot = rot;
  f->uid = std::move(uid);
  return f;
}

inline std::shared_ptr<M::FurnitureItem> add_item(M::Project& p, std::string key, double cx, double cy,
                                                  double rot = 0.0, std::string uid = {}) {
  auto f = make_item(std::move(key), cx, cy, rot, std::move(uid));
  p.furnitures().push_back(f);
  return f;
}

// Keys of an object in order, joined by spaces.
inline std::string keys_of(const orvu::Value& v) {
  // The separator goes in once out holds text, so an empty object gives an empty string.
  std::string out;
  for (auto it = v.begin(); it != v.end(); ++it) out += (out.empty() ? "" : " ") + it.key();
  return out;
}

}  // namespace struct_test
