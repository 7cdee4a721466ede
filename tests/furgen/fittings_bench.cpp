// Speed of building each fittings, door, window, opening and balustrade row,
// and of the balustrades whose bars and posts grow with the run.

#include "furgen/catalogue.h"
#include "furgen/openings.h"
#include "row_bench.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace orvu::furgen {
namespace {

const std::vector<const GenModelSpec*>& family_rows() {
  static const std::vector<const GenModelSpec*> rows = bench::rows_numbered({{109, 155}});
  return rows;
}

void BM_BuildFittingsRow(benchmark::State& state) {
  bench::build_row(state, family_rows());
}
BENCHMARK(BM_BuildFittingsRow)->DenseRange(0, 46);

template <Groups (*Rail)(double, double, double)>
void BM_Balustrade(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Rail(double(state.range(0)), 90.0, 1100.0));
}
BENCHMARK(BM_Balustrade<rail_glass>)->Arg(1500)->Arg(15000)->Arg(150000);
BENCHMARK(BM_Balustrade<rail_vert>)->Arg(1500)->Arg(15000)->Arg(150000);
BENCHMARK(BM_Balustrade<rail_iron>)->Arg(1500)->Arg(15000)->Arg(150000);
BENCHMARK(BM_Balustrade<rail_wood>)->Arg(1500)->Arg(15000)->Arg(150000);

}  // namespace
}  // namespace orvu::furgen
