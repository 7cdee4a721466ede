// Cost of the lamps of a storey (every catalogue kind, every other one off)
// and of the furniture texture maps, painted cold and served warm.

#include "appinfo/appinfo.h"
#include "data/lamps.h"
#include "furmat/furmat.h"
#include "furmat/maps.h"
#include "models/project.h"
#include "view3d/obj_lamp.h"
#include "view3d/scene_state.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

namespace M = orvu::models;
namespace D = orvu::data;
namespace V = orvu::view3d;
namespace F = orvu::furmat;

// `n` lamps of the catalogue's rows in turn on a grid, every other one switched off.
std::vector<std::shared_ptr<M::FurnitureItem>> lamps_of(M::Project& p, int n) {
  std::vector<std::string> keys;
  for (const auto& [k, row] : D::LAMPS().items()) keys.push_back(k);
  std::vector<std::shared_ptr<M::FurnitureItem>> out;
  for (int i = 0; i < n; ++i) {
    auto f = std::make_shared<M::FurnitureItem>();
    f->key = keys[std::size_t(i) % keys.size()];
    f->cx = 1500 + 2000 * (i % 30), f->cy = 1500 + 2000 * (i / 30);
    f->on = i % 2 == 0;
    p.furnitures().push_back(f);
    out.push_back(f);
  }
  return out;
}

void BM_LampsOfAStorey(benchmark::State& state) {
  M::Project p;
  const auto lamps = lamps_of(p, int(state.range(0)));
  V::Scene s(p);
  std::size_t faces = 0;
  for (auto _ : state) {
    std::vector<V::Face> fs;
    for (const auto& f : lamps) V::_add_lamp(s, fs, f);
    faces = fs.size();
    benchmark::DoNotOptimize(fs.data());
  }
  state.counters["faces"] = double(faces);
}
BENCHMARK(BM_LampsOfAStorey)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A cache folder of the benchmark's own, emptied before every cold round.
struct MapFolder {
  MapFolder() {
    qputenv("LOCALAPPDATA", dir.path().toUtf8());
    orvu::appinfo::init_paths();
  }
  void clear() const {
    QDir(QString::fromStdString(orvu::appinfo::CACHE_DIR()) + "/furmat").removeRecursively();
  }
  QTemporaryDir dir;
};

void BM_MapsColdAllMaterials(benchmark::State& state) {
  const MapFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    folder.clear();
    state.ResumeTiming();
    F::TextureMaps maps;
    for (const auto& [key, row] : F::MATS().items()) benchmark::DoNotOptimize(maps(key));
  }
  state.counters["materials"] = double(F::MATS().size());
}
BENCHMARK(BM_MapsColdAllMaterials)->Unit(benchmark::kMillisecond);

void BM_MapsWarm(benchmark::State& state) {
  const MapFolder folder;
  F::TextureMaps maps;
  for (const auto& [key, row] : F::MATS().items()) maps(key);
  for (auto _ : state)
    for (const auto& [key, row] : F::MATS().items()) benchmark::DoNotOptimize(maps(key));
}
BENCHMARK(BM_MapsWarm);

}  // namespace
