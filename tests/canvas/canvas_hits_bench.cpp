// Cost of the hit list on generated storeys: walls in a grid of 3 m rooms
// with a door in every fourth wall, and furniture, text notes and free
// markers in proportion. Rooms are found once before timing.

#include "canvas/canvas.h"
#include "models/project.h"
#include "models/room.h"


#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace M = orvu::models;
namespace C = orvu::canvas;

namespace {

std::shared_ptr<M::Wall> grid_wall(int i, double x1, double y1, double x2, double y2) {
  auto w = std::make_shared<M::Wall>();
  w->uid = "w" + std::to_string(i);
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  if (i % 4 == 0) {
    auto o = std::make_shared<M::Opening>();
    o->uid = "o" + std::to_string(i);
    o->kind = "door";
    o->s = 1000;
    o->width = 900;
    w->openings.push_back(o);
  }
  return w;
}

// n walls; n / 2 items, n / 10 text notes, n / 20 free markers.
void storey(M::Project& p, int n) {
  int side = 1;
  while (2 * side * (side + 1) < n) ++side;
  int made = 0;
  for (int r = 0; r <= side && made < n; ++r)
    for (int i = 0; i < side && made < n; ++i) {
      p.walls().push_back(grid_wall(made++, i * 3000, r * 3000, (i + 1) * 3000, r * 3000));
      if (made < n) p.walls().push_back(grid_wall(made++, r * 3000, i * 3000, r * 3000, (i + 1) * 3000));
    }
  for (int i = 0; i < n / 2; ++i) {
    auto f = std::make_shared<M::FurnitureItem>();
    f->uid = "f" + std::to_string(i);
    f->key = "cabinet";
    f->cx = (i % side) * 3000 + 1500;
    f->cy = (i / side % side) * 3000 + 1200;
    f->rot = 30 * (i % 4);
    p.furnitures().push_back(f);
  }
  for (int i = 0; i < n / 10; ++i) {
    auto t = std::make_shared<M::TextNote>();
    t->uid = "t" + std::to_string(i);
    t->text = "卧室" + std::to_string(i);
    t->cx = (i % side) * 3000 + 1500;
    t->cy = (i / side % side) * 3000 + 2000;
    p.texts().push_back(t);
  }
  for (int i = 0; i < n / 20; ++i) {
    auto fp = std::make_shared<M::FreePart>();
    fp->uid = "fp" + std::to_string(i);
    fp->cx = (i % side) * 3000 + 700;
    fp->cy = (i / side % side) * 3000 + 700;
    fp->w = 900.0;
    p.free_parts().push_back(fp);
  }
}

void BM_HitsAll(benchmark::State& st) {
  M::Project p;
  storey(p, int(st.range(0)));
  C::Canvas c(p);
  c.k = 0.1;
  p.rooms();
  const orvu::geom::Point at{1500, 1200};  // an item, a wall's reach, a room
  for (auto _ : st) benchmark::DoNotOptimize(c._hits_all(at));
  st.counters["hits"] = double(c._hits_all(at).size());
}

}  // namespace

BENCHMARK(BM_HitsAll)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
