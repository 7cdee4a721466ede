// Speed of the bake: the GLB writer and the thumbnail on generated groups of
// quads, and baking every catalogue row present.

#include "bake/bake.h"
#include "mesh/glb_writer.h"
#include "mesh/mesh.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace orvu::bake {
namespace {

namespace M = orvu::mesh;

// `n` quads as a gently waved sheet, spread over three colours.
std::vector<M::MaterialGroup> quads(long n) {
  std::vector<M::MaterialGroup> groups{{{200, 180, 160}, {}, {}, &F::MAT()["wood_dark"]},
                                       {{90, 90, 90}, {}, {}, &F::MAT()["fabric"]},
                                       {{206, 216, 220}, {}, {}, &F::MAT()["glass"]}};
  // One more than the whole part of the root, so side * side always exceeds n: 1000 quads give 32
  // columns and 32 rows, the last one partly filled.
  const long side = long(std::sqrt(double(n))) + 1;
  for (long k = 0; k < n; ++k) {
    const double x = double(k % side) * 10, y = double(k / side) * 10, z = std::sin(x * 0.01) * 50;
    // Quads go to the groups in turn, so 1000 split into 334, 333 and 333. The far edge is 5
    // higher than the near one, which tilts each quad but keeps it flat.
    groups[std::size_t(k % 3)].faces.push_back(
        {{x, y, z}, {x + 10, y, z}, {x + 10, y + 10, z + 5}, {x, y + 10, z + 5}});
  }
  return groups;
}

// Made on first use, shared by the benchmarks and deleted with its contents at program exit.
QTemporaryDir& folder() {
  static QTemporaryDir d;
  return d;
}

void BM_WriteGlb(benchmark::State& state) {
  const auto groups = quads(state.range(0));
  const std::string path = folder().filePath(QStringLiteral("w.glb")).toStdString();
  // Each pass overwrites the same file; the quads are built before timing starts.
  for (auto _ : state) benchmark::DoNotOptimize(M::write_glb(path, groups));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteGlb)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RenderThumb(benchmark::State& state) {
  const std::string path = folder().filePath(QStringLiteral("t.glb")).toStdString();
  // Writing and reading back stay outside the timed loop, so only the drawing is measured.
  M::write_glb(path, quads(state.range(0)));
  const M::Mesh mesh = M::_read_gltf(path);
  for (auto _ : state) benchmark::DoNotOptimize(M::render_thumb(&mesh, THUMB_PX));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenderThumb)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BakeEveryRow(benchmark::State& state) {
  const std::string dir = folder().filePath(QStringLiteral("library")).toStdString();
  // The empty key list selects every catalogue row, hence the item count below.
  for (auto _ : state) benchmark::DoNotOptimize(bake_library({dir, {}, {}}));
  state.SetItemsProcessed(state.iterations() * long(F::FURNITURE().size()));
}
BENCHMARK(BM_BakeEveryRow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace orvu::bake
