// The GUI-thread share of a GPU refresh and the worker's warm-cache steps.

#include "appinfo/appinfo.h"
#include "gpu3d/convert.h"
#include "gpu3d/gpu_cache.h"
#include "gpu3d/quick_view.h"
#include "gpu3d/structure.h"
#include "support/generated_house.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

namespace G = orvu::gpu3d;

// Collecting the faces and making the job on the GUI thread.
void BM_MakeJob(benchmark::State& state) {
  orvu::models::Project p;
  orvu::test::make_house(p, int(state.range(0)), 3);
  G::QuickView3D view(p);
  view._stop_worker();
  // Steady state of a refresh: the rooms are found before the first timed collection.
  view._collect_faces();
  for (auto _ : state) {
    auto c = view._collect_faces();
    auto job = view._make_job(std::move(c.faces), *c.view);
    benchmark::DoNotOptimize(job);
  }
}
BENCHMARK(BM_MakeJob)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Grouping and digest of the structure faces: what an unchanged structure costs.
void BM_StructureGrouping(benchmark::State& state) {
  orvu::models::Project p;
  orvu::test::make_house(p, int(state.range(0)), 3);
  G::QuickView3D view(p);
  view._stop_worker();
  auto c = view._collect_faces();
  auto job = view._make_job(std::move(c.faces), *c.view);
  for (auto _ : state) benchmark::DoNotOptimize(G::_group_faces(*job).digest);
}
BENCHMARK(BM_StructureGrouping)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// 500 rows with the model maps warm.
void BM_FurnitureRows(benchmark::State& state) {
  G::SceneJob job;
  for (int i = 0; i < 500; ++i)
    job.extras.push_back({"x|" + std::to_string(i), nullptr, "/no/model" + std::to_string(i % 20) + ".glb"});
  G::_furniture_rows(job);
  for (auto _ : state) benchmark::DoNotOptimize(G::_furniture_rows(job));
}
BENCHMARK(BM_FurnitureRows)->Unit(benchmark::kMicrosecond);

// Rewriting a generated component of 500 materials.
void BM_InlineComponent(benchmark::State& state) {
  std::string t = "import QtQuick\nimport QtQuick3D\nNode {\n";
  for (int i = 0; i < 500; ++i)
    t += "    PrincipledMaterial {\n        id: mat" + std::to_string(i) +
         "\n        baseColor: \"#80ffffff\"\n        metalness: 1\n        roughness: 1\n    }\n    Model {\n        id: node" +
         std::to_string(i) + "\n        source: \"meshes/node" + std::to_string(i) + ".mesh\"\n        materials: [mat" +
         std::to_string(i) + "]\n    }\n";
  t += "}\n";
  for (auto _ : state) benchmark::DoNotOptimize(G::_inline_text(t, "m", "file:///c/", true, false, true));
}
BENCHMARK(BM_InlineComponent)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir data;
  qputenv("LOCALAPPDATA", data.path().toUtf8());
  orvu::appinfo::init_paths();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
