// Cost of the plan signature, paid on every repaint that reuses the cached
// plan image, on generated storeys with openings, items and text notes.

#include "canvas/canvas.h"
#include "models/project.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace M = orvu::models;
namespace C = orvu::canvas;

namespace {

// n walls on a grid of 3000 mm bays, a door in every fourth wall, one item per
// wall and one text note per ten walls.
void storey(M::Project& p, int n) {
  const int cols = 50;
  for (int i = 0; i < n; ++i) {
    auto w = std::make_shared<M::Wall>();
    w->uid = "w" + std::to_string(i);
    const int cx = (i / 2) % cols, cy = (i / 2) / cols;
    w->x1 = cx * 3000;
    w->y1 = cy * 3000;
    w->x2 = (i % 2) ? cx * 3000 : (cx + 1) * 3000;
    w->y2 = (i % 2) ? (cy + 1) * 3000 : cy * 3000;
    if (i % 4 == 0) {
      auto o = std::make_shared<M::Opening>();
      o->uid = "o" + std::to_string(i);
      o->kind = "door";
      o->s = 1000;
      o->width = 900;
      w->openings.push_back(o);
    }
    p.walls().push_back(w);
    auto f = std::make_shared<M::FurnitureItem>();
    f->uid = "f" + std::to_string(i);
    f->key = "cabinet";
    f->cx = cx * 3000 + 1500;
    f->cy = cy * 3000 + 1500;
    f->attrs = orvu::Value{{"note", "x"}, {"n", i}};
    p.furnitures().push_back(f);
    if (i % 10 == 0) {
      auto t = std::make_shared<M::TextNote>();
      t->uid = "t" + std::to_string(i);
      t->text = "卧室";
      t->cx = f->cx;
      t->cy = f->cy.value() + 500;
      p.texts().push_back(t);
    }
  }
}

void BM_PlanSig(benchmark::State& st) {
  M::Project p;
  storey(p, int(st.range(0)));
  C::Canvas c(p);
  p.rooms();  // the room list is built once, as after any edit
  for (auto _ : st) benchmark::DoNotOptimize(c._plan_sig());
}

}  // namespace

BENCHMARK(BM_PlanSig)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
