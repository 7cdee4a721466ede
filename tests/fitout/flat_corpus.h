#pragma once
// Flats and houses drawn by hand the way users draw them: outer walls and
// long inner walls drawn whole past the T-junctions of the rooms beside them,
// L-shaped living rooms, a galley kitchen, small bathrooms, a tiny hall and
// bay, and a two-storey house with a stair. Each plan also comes mirrored and
// turned a quarter, so walls run both ways and rooms lie on either face.

#include "core/rooms/room_walls.h"
#include "models/floor.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "geom/polygon.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvu::test::corpus {

struct Op {
  const char* kind;
  double s, width;
};
struct W {  // a wall by its centre line
  double x1, y1, x2, y2;
  std::vector<Op> ops = {};
  double thick = 200.0;
};
struct Label {
  double x, y;
  const char* type;
};
struct Item {
  const char* key;
  double x, y, w, d, rot;
};
struct Storey {
  std::vector<W> walls;
  std::vector<Label> rooms;
  std::vector<Item> items = {};
};
struct Flat {
  std::string name;
  std::vector<Storey> storeys;
};

inline Op door(double s, double w = 800) { return {"door", s, w}; }
inline Op win(double s, double w = 1500) { return {"window", s, w}; }

// Outer walls of the rectangle, clockwise on screen from the top left, each with its openings.
inline std::vector<W> outer(double x0, double y0, double x1, double y1, std::vector<Op> t, std::vector<Op> r,
                            std::vector<Op> b, std::vector<Op> l) {
  return {{x0, y0, x1, y0, std::move(t)}, {x1, y0, x1, y1, std::move(r)}, {x1, y1, x0, y1, std::move(b)},
          {x0, y1, x0, y0, std::move(l)}};
}

inline std::vector<W> operator+(std::vector<W> a, const std::vector<W>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline std::vector<Flat> hand_drawn() {
  std::vector<Flat> out;
  // A studio: the bathroom in a corner, its door facing the living space.
  out.push_back({"studio",
                 {{outer(0, 0, 6000, 5000, {win(2500, 1800)}, {win(1500, 1200)}, {door(600, 900)}, {}) +
                       std::vector<W>{{1800, 0, 1800, 2200, {}, 120}, {0, 2200, 1800, 2200, {door(800, 700)}, 120}},
                   {{3500, 2500, "客厅"}, {900, 1000, "卫生间"}}}}});
  // Two bedrooms, a kitchen, a 1.6 x 2.0 m bathroom and an L living room round it.
  out.push_back(
      {"two-bed",
       {{outer(0, 0, 9000, 8000, {win(900, 1800), win(4200, 1500), win(7200, 1200)}, {}, {door(1100, 900), win(3000, 2400)},
               {win(3200, 600)}) +
             std::vector<W>{{0, 3600, 9000, 3600, {door(2600), door(3800), door(6800)}},
                            {3600, 0, 3600, 3600},
                            {6600, 0, 6600, 3600},
                            {1600, 3600, 1600, 5600, {door(800, 700)}, 120},
                            {0, 5600, 1600, 5600, {}, 120}},
         {{1800, 1800, "主卧"}, {5100, 1800, "次卧"}, {7800, 1800, "厨房"}, {800, 4600, "卫生间"}, {5000, 6000, "客厅"}}}}});
  // Three bedrooms, a 2.8 x 3.8 m kitchen, a bathroom, a balcony: seven doors into the L living room.
  out.push_back(
      {"three-bed",
       {{outer(0, 0, 12000, 9000, {win(1000, 1800), win(4800, 1500), win(7500, 1200), win(10000, 1500)}, {},
               {door(1500, 1600)}, {door(1100, 900)}) +
             std::vector<W>{{0, 3800, 12000, 3800, {door(3000, 900), door(4200), door(7200), door(9400)}},
                            {4000, 0, 4000, 3800},
                            {7000, 0, 7000, 3800},
                            {9200, 0, 9200, 3800},
                            {2000, 3800, 2000, 6200, {door(900, 700)}, 120},
                            {0, 6200, 2000, 6200, {}, 120},
                            {12000, 9000, 12000, 10400},
                            {12000, 10400, 6000, 10400, {win(1000, 3000)}},
                            {6000, 10400, 6000, 9000}},
         {{2000, 1900, "主卧"},
          {5500, 1900, "次卧"},
          {8100, 1900, "儿童房"},
          {10600, 1900, "厨房"},
          {1000, 5000, "卫生间"},
          {6000, 6500, "客厅"},
          {9000, 9700, "阳台"}}}}});
  // A 1.6 x 5 m galley kitchen with its window at the narrow end, beside a living room.
  out.push_back({"galley",
                 {{outer(0, 0, 6000, 5000, {win(300, 1000), win(3000, 1800)}, {}, {door(1500, 900)}, {}) +
                       std::vector<W>{{1600, 0, 1600, 5000, {door(3800)}}},
                   {{800, 2500, "厨房"}, {3800, 2500, "客厅"}}}}});
  // A 2.6 m² hall, a store beside it, a study and a bedroom along one corridor
  // wall, a living room below it, a bay under 2 m² off the bedroom.
  out.push_back({"hall-bay",
                 {{outer(0, 0, 8000, 6000, {win(4500, 1800)}, {{"opening", 700, 1300}}, {win(1000, 1800)},
                         {door(3500, 900)}) +
                       std::vector<W>{{0, 3000, 8000, 3000, {door(400, 800), door(2000, 800), door(5200, 800)}},
                                      {1300, 0, 1300, 3000, {}, 120},
                                      {0, 1000, 1300, 1000, {}, 120},
                                      {4000, 0, 4000, 3000},
                                      {8000, 500, 9000, 500, {}, 120},
                                      {9000, 500, 9000, 2400, {}, 120},
                                      {9000, 2400, 8000, 2400, {}, 120}},
                   {{650, 2000, "玄关"}, {650, 500, "储物间"}, {2600, 1500, "书房"}, {6000, 1500, "主卧"},
                    {4000, 4500, "客厅"}}}}});
  // A two-storey house: a stair in the living room, bedrooms above, one over the stair well.
  const std::vector<W> shell = outer(0, 0, 8000, 7000, {win(1500, 1800), win(5500, 1500)}, {}, {door(1000, 900)}, {});
  out.push_back(
      {"house",
       {{shell + std::vector<W>{{0, 4500, 8000, 4500, {door(1000), door(3700, 700), door(6000, 900)}},
                                {3000, 4500, 3000, 7000},
                                {5000, 4500, 5000, 7000, {}, 120}},
         {{4000, 2000, "客厅"}, {1500, 5700, "厨房"}, {4000, 5700, "卫生间"}, {6500, 5700, "餐厅"}},
         {{"stair", 6900, 1800, 1000, 2800, 0}}},
        {outer(0, 0, 8000, 7000, {win(1500, 1800), win(5500, 1500)}, {}, {win(1500, 1200)}, {}) +
             std::vector<W>{{0, 4500, 8000, 4500, {door(1000), door(3700, 700)}},
                            {4500, 0, 4500, 4500, {door(3500, 800)}},
                            {3000, 4500, 3000, 7000}},
         {{2000, 2000, "主卧"}, {6000, 2000, "次卧"}, {1500, 5700, "书房"}, {5000, 5700, "卫生间"}}}}});
  return out;
}

// The flat turned: (x, y) -> f(x, y) for every point.
inline Flat transformed(const Flat& f, const char* tag, const std::function<geom::Point(double, double)>& t) {
  Flat g{f.name + "-" + tag, {}};
  for (const Storey& s : f.storeys) {
    Storey n;
    for (W w : s.walls) {
      const auto a = t(w.x1, w.y1), b = t(w.x2, w.y2);
      w.x1 = a.x, w.y1 = a.y, w.x2 = b.x, w.y2 = b.y;
      n.walls.push_back(w);
    }
    for (Label l : s.rooms) {
      const auto a = t(l.x, l.y);
      n.rooms.push_back({a.x, a.y, l.type});
    }
    for (Item i : s.items) {
      const auto a = t(i.x, i.y), o = t(0, 0), ax = t(1, 0);
      i.x = a.x, i.y = a.y;
      // A quarter-turned plan turns its items with it.
      if (std::abs(ax.x - o.x) < 0.5) i.rot = std::fmod(i.rot + 90.0, 360.0);
      n.items.push_back(i);
    }
    g.storeys.push_back(std::move(n));
  }
  return g;
}

// Every hand-drawn plan as drawn, mirrored and turned a quarter.
inline std::vector<Flat> all_flats() {
  std::vector<Flat> out;
  for (const Flat& f : hand_drawn()) {
    out.push_back(f);
    out.push_back(transformed(f, "mirrored", [](double x, double y) { return geom::Point{-x, y}; }));
    out.push_back(transformed(f, "turned", [](double x, double y) { return geom::Point{-y, x}; }));
  }
  return out;
}

// Builds the flat into p, its storeys bottom first, the current storey the first.
inline void build(models::Project& p, const Flat& f) {
  p._floors.clear();
  for (std::size_t k = 0; k < f.storeys.size(); ++k) p._floors.push_back(std::make_shared<models::Floor>());
  p._reseq_floors();
  for (std::size_t k = 0; k < f.storeys.size(); ++k) {
    p.cur = int(k);
    const Storey& s = f.storeys[k];
    int n = 0;
    for (const W& w : s.walls) {
      auto wall = orvu::testing::cwall(w.x1, w.y1, w.x2, w.y2, "s" + std::to_string(k) + "w" + std::to_string(n++),
                                       w.thick);
      int m = 0;
      for (const Op& o : w.ops) {
        auto op = std::make_shared<models::Opening>();
        op->kind = o.kind;
        op->uid = wall->uid + "o" + std::to_string(m++);
        op->s = o.s;
        op->width = o.width;
        const bool window = std::string_view(o.kind).starts_with("window");
        op->bottom = window ? 900 : 0;
        op->height = window ? 1500 : 2100;
        wall->openings.push_back(op);
      }
      p.walls().push_back(wall);
    }
    for (const Item& i : s.items) {
      auto it = std::make_shared<models::FurnitureItem>();
      it->key = i.key;
      it->uid = "s" + std::to_string(k) + i.key;
      it->cx = i.x, it->cy = i.y, it->w = i.w, it->d = i.d, it->rot = i.rot;
      p.furnitures().push_back(it);
    }
    p.invalidate_rooms();
    for (const auto& room : p.rooms(true))
      for (const Label& l : s.rooms)
        if (geom::point_in_poly({l.x, l.y}, room->interior)) {
          auto& data = p.room_data()[room->key];
          data["name"] = data["type"] = l.type;
        }
    p.invalidate_rooms();
  }
  p.cur = 0;
}

}  // namespace orvu::test::corpus
