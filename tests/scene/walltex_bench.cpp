// Wall textures: painting every finish into an empty cache, and serving a
// painted one (an existence test).

#include "appinfo/appinfo.h"
#include "data/wall_finishes.h"
#include "walltex/walltex.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace WT = orvu::walltex;

namespace {

// Points the cache at a fresh folder for the benchmark's life.
struct TempCache {
  QTemporaryDir dir;
  TempCache() {
    qputenv("LOCALAPPDATA", dir.path().toUtf8());
    orvu::appinfo::init_paths();
  }
};

void BM_TexturePngCold(benchmark::State& state) {
  TempCache cache;
  const auto& finishes = orvu::data::WALL_MATERIALS();
  for (auto _ : state) {
    state.PauseTiming();
    QDir(QString::fromStdString(WT::TEX_DIR())).removeRecursively();
    state.ResumeTiming();
    for (const auto& [key, rec] : finishes.items()) benchmark::DoNotOptimize(WT::texture_png(key));
  }
}
BENCHMARK(BM_TexturePngCold)->Unit(benchmark::kMillisecond);

void BM_TexturePngWarm(benchmark::State& state) {
  TempCache cache;
  WT::texture_png("marble_jazz");
  for (auto _ : state) benchmark::DoNotOptimize(WT::texture_png("marble_jazz"));
}
BENCHMARK(BM_TexturePngWarm);

}  // namespace
