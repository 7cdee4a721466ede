// Speed of building each road, plant and lamp-post row, of the roads whose
// joints, planks and dashes grow with the size, and of leaf canopies.

#include "furgen/catalogue.h"
#include "furgen/dining_colours.h"
#include "furgen/plants.h"
#include "furgen/roads.h"
#include "row_bench.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace orvu::furgen {
namespace {

const std::vector<const GenModelSpec*>& family_rows() {
  static const std::vector<const GenModelSpec*> rows = bench::rows_numbered({{170, 187}, {195, 206}});
  return rows;
}

void BM_BuildOutdoorRow(benchmark::State& state) {
  bench::build_row(state, family_rows());
}
BENCHMARK(BM_BuildOutdoorRow)->DenseRange(0, 29);

// Width and length both set to the argument.
template <Groups (*Road)(double, double, double)>
void BM_Road(benchmark::State& state) {
  const double s = double(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(Road(s, s, 100.0));
}
BENCHMARK(BM_Road<road_asphalt>)->Arg(3000)->Arg(30000)->Arg(300000);
BENCHMARK(BM_Road<road_cement>)->Arg(3000)->Arg(30000)->Arg(300000);
BENCHMARK(BM_Road<road_deck>)->Arg(3000)->Arg(30000)->Arg(300000);
BENCHMARK(BM_Road<road_curve_asphalt>)->Arg(3000)->Arg(30000)->Arg(300000);

void BM_Canopy(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        _canopy_groups(0, 0, 600, 300, 300, 200, n, 120, 61, {C_LEAF_MID, C_LEAF_DEEP, C_LEAF_LIGHT}, 0.95));
}
BENCHMARK(BM_Canopy)->Arg(8)->Arg(64)->Arg(512);

}  // namespace
}  // namespace orvu::furgen
