// Reading JSON objects with many keys, as a large model-library index or a
// project file with many rooms holds them.

#include "base/json_text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An object of `keys` entries, each a small record like an index entry.
std::string index_text(int keys) {
  std::string text = "{";
  for (int i = 0; i < keys; ++i) {
    if (i) text += ",\n ";
    const std::string n = std::to_string(i);
    text += "\"lib_model_" + n + "\": {\"name\": \"模型" + n + "\", \"cat\": \"沙发\", \"w\": 2000, \"d\": 900.5}";
  }
  return text + "}";
}

void BM_ReadObject(benchmark::State& state) {
  const std::string text = index_text(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(orvu::json::parse(text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadObject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
