// Cost of the whole-project snapshots behind undo (push, compare, restore)
// and of the live diagnostics' stamp, on generated plans.

#include "canvas/canvas.h"
#include "diag/diag.h"
#include "models/project.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace M = orvu::models;
namespace C = orvu::canvas;

namespace {

// A grid of 3000 x 3000 rooms with n walls (a door in every fourth) and n items.
void fill(M::Project& p, int n) {
  // A grid of side by side rooms has 2 * side * (side + 1) wall pieces, so this finds the smallest
  // grid that can hold n. For n = 100, side 6 gives 84 and side 7 gives 112, and the loops below
  // stop at the hundredth wall.
  int side = 1;
  while (2 * side * (side + 1) < n) ++side;
  int made = 0;
  for (int r = 0; r <= side && made < n; ++r)
    for (int i = 0; i < side && made < n; ++i) {
      for (int horiz = 0; horiz < 2 && made < n; ++horiz) {
        auto w = std::make_shared<M::Wall>();
        w->uid = "w" + std::to_string(1000 + made);
        w->x1 = horiz ? i * 3000 : r * 3000;
        w->y1 = horiz ? r * 3000 : i * 3000;
        w->x2 = horiz ? (i + 1) * 3000 : r * 3000;
        w->y2 = horiz ? r * 3000 : (i + 1) * 3000;
        // The two directions alternate, so each fourth wall is one with horiz 0 and all doors sit
        // in walls along y.
        if (made % 4 == 0) {
          auto o = std::make_shared<M::Opening>();
          o->uid = "o" + std::to_string(made);
          o->kind = "door";
          o->s = 1000;
          o->width = 900;
          w->openings.push_back(o);
        }
        p.walls().push_back(w);
        ++made;
      }
    }
  for (int i = 0; i < n; ++i) {
    auto f = std::make_shared<M::FurnitureItem>();
    f->uid = "f" + std::to_string(i);
    f->key = "cabinet";
    // Rows of 50 at room spacing. For n = 1000 the grid is only 22 rooms wide, so many items lie
    // outside it.
    f->cx = (i % 50) * 3000 + 1500;
    f->cy = (i / 50) * 3000 + 1500;
    f->attrs = orvu::Value{{"note", "x"}, {"n", i}};
    p.furnitures().push_back(f);
  }
}

void BM_Push(benchmark::State& st) {
  M::Project p;
  fill(p, int(st.range(0)));
  C::Canvas c(p);
  // The undo list is capped, so once it is full each round also pays for dropping the oldest
  // snapshot.
  for (auto _ : st) c._push();
}

void BM_SnapshotEqual(benchmark::State& st) {
  M::Project p;
  fill(p, int(st.range(0)));
  // Two equal snapshots built apart make the comparison run to the end, since no difference can
  // stop it early.
  const orvu::Value a = p.to_dict(false), b = p.to_dict(false);
  for (auto _ : st) benchmark::DoNotOptimize(M::value_eq(a, b));
}

void BM_Restore(benchmark::State& st) {
  M::Project p;
  fill(p, int(st.range(0)));
  C::Canvas c(p);
  const orvu::Value d = p.to_dict(false);
  for (auto _ : st) c._restore(d);
}

void BM_DiagStamp(benchmark::State& st) {
  M::Project p;
  fill(p, int(st.range(0)));
  // DoNotOptimize keeps the otherwise unused result from being compiled away.
  for (auto _ : st) benchmark::DoNotOptimize(orvu::diag::diag_stamp(p));
}

}  // namespace

BENCHMARK(BM_Push)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotEqual)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagStamp)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
