// Cost of building a furnished house and of finding wall lamps' walls.

#include "data/model_library.h"
#include "support/generated_house.h"
#include "view3d/obj_lamp.h"
#include "view3d/scene_state.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

namespace M = orvu::models;
namespace D = orvu::data;
namespace V = orvu::view3d;
using orvu::Value;

constexpr const char* BIG_MODEL = "bench_big_model";

// Stairs, ceiling and wall lamps, pillars, gates and holes spread over every storey.
void furnish(M::Project& p, int items) {
  const char* keys[] = {"stair", "lamp_wall_up", "pillar", "hole_circle", "lib_gate_3000", "niche"};
  for (int k = 0; k < p.floor_count(); ++k) {
    p.cur = k;
    for (int i = 0; i < items / p.floor_count(); ++i) {
      auto f = std::make_shared<M::FurnitureItem>();
      f->key = keys[i % 6];
      f->cx = 1500 + 3000 * (i % 20), f->cy = 1500 + 3000 * (i / 20);
      p.furnitures().push_back(f);
    }
  }
  p.cur = 0;
}

// A rippled unit sheet of `nx` x `ny` quads (two triangles each) as an OBJ file.
void write_sheet(const std::string& path, int nx, int ny) {
  std::ofstream o(path);
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i)
      o << "v " << double(i) / nx << ' ' << double(j) / ny << ' ' << ((i + j) % 2) * 0.01 << '\n';
  auto at = [&](int i, int j) { return j * (nx + 1) + i + 1; };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      o << "f " << at(i, j) << ' ' << at(i + 1, j) << ' ' << at(i + 1, j + 1) << '\n';
      o << "f " << at(i, j) << ' ' << at(i + 1, j + 1) << ' ' << at(i, j + 1) << '\n';
    }
}

// Openings added to walls the house left bare, spread over the storeys:
// windows alternately curtained and blinded, then plain doors.
void add_openings(M::Project& p, int windows, int doors) {
  int placed = 0;
  const int total = windows + doors;
  for (int k = 0; k < p.floor_count() && placed < total; ++k) {
    p.cur = k;
    const int quota = (total * (k + 1)) / p.floor_count();
    for (const auto& w : p.walls()) {
      if (placed >= quota) break;
      if (!w->openings.empty() || !w->fence.empty() || w->is_arc()) continue;
      auto o = std::make_shared<M::Opening>();
      o->uid = p.new_uid("o");
      o->s = 1000, o->width = 900;
      if (placed < windows) {
        o->kind = "window", o->bottom = 900, o->height = 1500;
        o->decor = Value{{"enabled", true}, {"curtain", true}, {"curtain_type", placed % 2 ? "blind" : "cloth"}};
      } else {
        o->kind = "door";
      }
      w->openings.push_back(o);
      ++placed;
    }
  }
  p.cur = 0;
}

// `n` placements of the big model on the ground storey.
void place_models(M::Project& p, int n) {
  for (int i = 0; i < n; ++i) {
    auto f = std::make_shared<M::FurnitureItem>();
    f->key = BIG_MODEL;
    f->cx = 1500 + 3000 * (i % 10), f->cy = 4500 + 6000 * (i / 10);
    p.floor_at(0).furnitures.push_back(f);
  }
}

void BM_BuildFurnished(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string obj = QString(dir.path() + "/big.obj").toStdString();
  write_sheet(obj, 250, 200);  // 100,000 triangles
  D::_store_model(BIG_MODEL, Value{{"name", "big"},
                                   {"cat", "家具"},
                                   {"kind", "model"},
                                   {"path", obj},
                                   {"w", 800.0},
                                   {"d", 800.0},
                                   {"h", 800.0}});
  M::Project p;
  orvu::test::make_house(p, 1000, 3);
  add_openings(p, 60, 40);
  furnish(p, 300);
  place_models(p, 20);
  V::Scene s(p);
  s.door_open = 100.0;
  for (auto _ : state) {
    s.mark_dirty();
    s._build();
    benchmark::DoNotOptimize(s._faces.data());
  }
  state.counters["faces"] = double(s._faces.size());
}
BENCHMARK(BM_BuildFurnished)->Unit(benchmark::kMillisecond);

void BM_WallPose(benchmark::State& state) {
  M::Project p;
  orvu::test::make_house(p, 1000, 1);  // every 40th wall an arc: 25 of 1,000
  V::_FloorView st(p, 0);
  double x = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(V::_wall_pose(st, 1234.0 + x, 2345.0));
    x = x > 30000.0 ? 0.0 : x + 97.0;
  }
}
BENCHMARK(BM_WallPose)->Unit(benchmark::kMicrosecond);

}  // namespace
