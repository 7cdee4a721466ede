// Cost of painting the software view, of a walk step against many walls and
// of the fitted-model cache just below and just above its size.

#include "support/generated_house.h"
#include "models/project.h"
#include "view3d/scene_utils.h"
#include "view3d/view3d.h"
#include "view3d/walk.h"
#include "models/room.h"
#include "view3d/scene_state.h"

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace M = orvu::models;
namespace V = orvu::view3d;
using orvu::Value;

namespace {

// n faces in a 20 x 20 m site: floor tiles, wall panels and furniture-sized quads.
std::vector<V::Face> faces(int n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> pos(-10000, 10000), size(100, 1500), height(0, 3000);
  std::vector<V::Face> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    double x = pos(rng), y = pos(rng), z = height(rng), a = size(rng), b = size(rng);
    V::Face f;
    switch (i % 3) {
      case 0:
        f.pts = {{x, y, z}, {x + a, y, z}, {x + a, y + b, z}, {x, y + b, z}};
        break;
      case 1:
        f.pts = {{x, y, z}, {x + a, y, z}, {x + a, y, z + b}, {x, y, z + b}};
        break;
      default:
        f.pts = {{x, y, z}, {x, y + a, z}, {x, y + a, z + b}, {x, y, z + b}};
    }
    f.col = QColor::fromHsv(i % 360, 80, 200);
    f.layer = i % 50 == 0 ? 1 : 2;
    out.push_back(std::move(f));
  }
  return out;
}

void BM_PaintEvent(benchmark::State& state) {
  M::Project p;
  V::View3D view(p);
  view.resize(1280, 800);
  view._faces() = faces(static_cast<int>(state.range(0)));
  view._dirty() = false;
  view._ex() = 10000;
  QImage img(1280, 800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    view.render(&img);
    benchmark::DoNotOptimize(img.constBits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintEvent)->Arg(5000)->Arg(20000)->Arg(60000)->Unit(benchmark::kMillisecond);

// 1000 walls on a 3 m grid of rooms, a door in every fourth.
void BM_WalkMove(benchmark::State& state) {
  M::Project p;
  int made = 0;
  for (int r = 0; made < 1000; ++r)
    for (int i = 0; i < 22 && made < 1000; ++i)
      for (int horiz = 0; horiz < 2 && made < 1000; ++horiz, ++made) {
        auto w = std::make_shared<M::Wall>();
        w->uid = "w" + std::to_string(made);
        w->x1 = horiz ? i * 3000 : r * 3000;
        w->y1 = horiz ? r * 3000 : i * 3000;
        w->x2 = horiz ? (i + 1) * 3000 : r * 3000;
        w->y2 = horiz ? r * 3000 : (i + 1) * 3000;
        if (made % 4 == 0) {
          auto o = std::make_shared<M::Opening>();
          o->kind = "door";
          o->s = 1000;
          o->width = 900;
          w->openings.push_back(o);
        }
        p.walls().push_back(w);
      }
  V::WalkData data = V::walk_solids(p);
  double x = 1500, y = 1500, dir = 1.0;
  for (auto _ : state) {
    auto [nx, ny] = V::walk_move(data, x, y, dir, 0.3, 104.0);
    if (nx == x) dir = -dir;  // turn at a wall
    x = nx, y = ny;
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_WalkMove);

// One pass over n placed models of distinct files: 25 stay cached, 26 empty
// the cache on every pass and read every file again.
void BM_MeshVerts(benchmark::State& state) {
  QTemporaryDir dir;
  const int n = static_cast<int>(state.range(0));
  std::vector<std::string> paths;
  for (int i = 0; i < n; ++i) {
    QString path = dir.filePath(QStringLiteral("m%1.obj").arg(i));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
      state.SkipWithError("cannot write the model files");
      return;
    }
    // A 20 x 20 grid of quads: 800 triangles.
    std::string text;
    for (int r = 0; r <= 20; ++r)
      for (int c = 0; c <= 20; ++c)
        text +=
            "v " + std::to_string(c) + " " + std::to_string((r * c + i) % 7) + " " + std::to_string(r) + "\n";
    for (int r = 0; r < 20; ++r)
      for (int c = 0; c < 20; ++c) {
        int a = r * 21 + c + 1, b = a + 1, d = a + 21, e = d + 1;
        text += "f " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(e) + "\n";
        text += "f " + std::to_string(a) + " " + std::to_string(e) + " " + std::to_string(d) + "\n";
      }
    f.write(text.data(), static_cast<qint64>(text.size()));
    paths.push_back(path.toStdString());
  }
  V::_mesh_cache_clear();
  for (auto _ : state)
    for (const auto& path : paths) benchmark::DoNotOptimize(V::_mesh_verts(path, 1000, 600, 800.0));
  V::_mesh_cache_clear();
}
BENCHMARK(BM_MeshVerts)->Arg(25)->Arg(26)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

void BM_Build(benchmark::State& state) {
  M::Project p;
  orvu::test::make_house(p, int(state.range(0)), int(state.range(1)));
  V::Scene s(p);
  // Steady state of a reopened view: the rooms are found and the last build's
  // face count is known before the first timed rebuild.
  s._build();
  for (auto _ : state) {
    s.mark_dirty();
    s._build();
    benchmark::DoNotOptimize(s._faces.data());
  }
  state.counters["faces"] = double(s._faces.size());
}
BENCHMARK(BM_Build)
    ->Args({100, 1})
    ->Args({100, 3})
    ->Args({1000, 1})
    ->Args({1000, 3})
    ->Args({5000, 1})
    ->Args({5000, 3})
    ->Unit(benchmark::kMillisecond);

// One 20 x 20 m floor of each pattern family.
void BM_FloorPatternFaces(benchmark::State& state) {
  const orvu::geom::Ring room{{0, 0}, {20000, 0}, {20000, 20000}, {0, 20000}};
  const char* keys[] = {"tile", "rug", "grass"};
  Value mat = {{"pattern", keys[state.range(0)]}, {"base", {180, 170, 150}}, {"rug", "cut"}};
  std::size_t n = 0;
  for (auto _ : state) {
    auto pieces = V::_floor_pattern_faces(room, mat);
    n = pieces.size();
    benchmark::DoNotOptimize(pieces.data());
  }
  state.SetLabel(keys[state.range(0)]);
  state.counters["pieces"] = double(n);
}
BENCHMARK(BM_FloorPatternFaces)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
