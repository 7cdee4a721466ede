// Speed of building each TV, art and bathroom row, and of the two TV walls
// whose piece counts grow with the width.

#include "furgen/catalogue.h"
#include "furgen/tv_bath.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace orvu::furgen {
namespace {

const std::vector<const GenModelSpec*>& family_rows() {
  static const std::vector<const GenModelSpec*> rows = [] {
    std::vector<const GenModelSpec*> out;
    for (const GenModelSpec& r : FURNITURE())
      if (r.no >= 47 && r.no <= 77) out.push_back(&r);
    return out;
  }();
  return rows;
}

void BM_BuildTvBathRow(benchmark::State& state) {
  const GenModelSpec& row = *family_rows().at(std::size_t(state.range(0)));
  state.SetLabel(row.key);
  for (auto _ : state) benchmark::DoNotOptimize(build(row.key));
}
BENCHMARK(BM_BuildTvBathRow)->DenseRange(0, 26);

void BM_SlatWall(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tvwall_wood_slat(double(state.range(0))));
}
BENCHMARK(BM_SlatWall)->Arg(2000)->Arg(4000)->Arg(8000);

void BM_VitrineWall(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tvwall_glass_vitrine(double(state.range(0))));
}
BENCHMARK(BM_VitrineWall)->Arg(2000)->Arg(4000)->Arg(8000);

}  // namespace
}  // namespace orvu::furgen
