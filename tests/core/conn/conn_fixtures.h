#pragma once
// Small builders for the wall-network tests.

#include "core/rooms/room_walls.h"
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

// ---- storey-sized plans (also the benchmarks') ----

// A 200 mm wall with the next running uid.
inline std::shared_ptr<M::Wall> make(double x1, double y1, double x2, double y2, int& seq) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->thick = 200.0;
  w->uid = "w" + std::to_string(++seq);
  return w;
}

// n x n rooms of 3 m with a door in every other wall: 2 n (n + 1) walls.
inline M::WallList drawn_grid(int n) {
  M::WallList ws;
  int seq = 0;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) {
      ws.push_back(make(j * 3000.0, i * 3000.0, (j + 1) * 3000.0, i * 3000.0, seq));
      ws.push_back(make(i * 3000.0, j * 3000.0, i * 3000.0, (j + 1) * 3000.0, seq));
    }
  for (size_t k = 0; k < ws.size(); k += 2) {
    auto o = std::make_shared<M::Opening>();
    o->kind = "door";
    o->s = 1000.0;
    o->width = 900.0;
    ws[k]->openings.push_back(o);
  }
  return ws;
}

// What one colour pick hands the repair: n walls as separate 3 m rooms on a
// 3.5 m pitch, 16 to a row, and 600 new walls as 150 rooms shifted by half a
// room, so that most of them cross the storey's walls.
inline M::WallList picked_bands(int n) {
  M::WallList ws;
  for (int r = 0; int(ws.size()) < n; ++r) {
    const double x = (r % 16) * 3500.0, y = (r / 16) * 3500.0;
    for (auto& w : orvu::testing::rect_walls(x, y, x + 3000, y + 3000, "h" + std::to_string(r) + "_"))
      if (int(ws.size()) < n) ws.push_back(w);
  }
  int seq = 0;
  for (int r = 0; r < 150; ++r) {
    const double x = (r % 16) * 3500.0 + 1750, y = (r / 16) * 3500.0 + 1750;
    ws.push_back(make(x, y, x + 3000, y, seq));
    ws.push_back(make(x + 3000, y, x + 3000, y + 3000, seq));
    ws.push_back(make(x + 3000, y + 3000, x, y + 3000, seq));
    ws.push_back(make(x, y + 3000, x, y, seq));
  }
  return ws;
}

}  // namespace conn_test
