#pragma once
// Benchmarks of one family of catalogue rows: one build of each row.

#include "furgen/catalogue.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace orvu::furgen::bench {

// The rows whose numbers lie in one of the closed ranges, in catalogue order.
inline std::vector<const GenModelSpec*> rows_numbered(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<const GenModelSpec*> out;
  for (const GenModelSpec& r : FURNITURE())
    for (const auto& [lo, hi] : ranges)
      if (r.no >= lo && r.no <= hi) {
        out.push_back(&r);
        break;
      }
  return out;
}

// Builds the row at the benchmark's argument in `rows`, labelled with its key.
inline void build_row(benchmark::State& state, const std::vector<const GenModelSpec*>& rows) {
  const GenModelSpec& row = *rows.at(std::size_t(state.range(0)));
  state.SetLabel(row.key);
  for (auto _ : state) benchmark::DoNotOptimize(build(row.key));
}

}  // namespace orvu::furgen::bench
