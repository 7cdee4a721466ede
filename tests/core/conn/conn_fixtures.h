#pragma once
// Small builders for the wall-network tests.

#include "models/records.h"
#include "models/wall_list.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace conn_test {

namespace M = orvu::models;

inline std::shared_ptr<M::Wall> wall(double x1, double y1, double x2, double y2, double thick = 200.0,
                                     std::string uid = {}) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->thick = thick;
  w->uid = std::move(uid);
  return w;
}

inline std::shared_ptr<M::Opening> opening(double s, double width, std::string uid = {}) {
  auto o = std::make_shared<M::Opening>();
  o->kind = "door";
  o->s = s;
  o->width = width;
  o->uid = std::move(uid);
  return o;
}

// Uid maker like the project's: tag + running counter; records its calls.
struct Uids {
  int seq = 100;
  std::vector<std::string> tags;
  M::UidFn fn() {
    return [this](const std::string& tag) {
      tags.push_back(tag);
      return tag + std::to_string(++seq);
    };
  }
};

// Independent copies, records listed twice staying one record.
inline M::WallList deep_copy(const M::WallList& ws) {
  std::map<const M::Wall*, std::shared_ptr<M::Wall>> made;
  M::WallList out;
  for (const auto& w : ws) {
    auto& c = made[w.get()];
    if (!c) c = std::make_shared<M::Wall>(*w);
    out.push_back(c);
  }
  return out;
}

inline std::vector<std::string> uids_of(const M::WallList& ws) {
  std::vector<std::string> out;
  for (const auto& w : ws) out.push_back(w->uid);
  return out;
}

}  // namespace conn_test
