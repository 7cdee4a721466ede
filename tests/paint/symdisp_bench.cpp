// The symbol dispatch over generated storeys of about 100, 1,000 and 5,000
// items (structural parts, stairs, lamps, and a quarter imported models whose
// silhouettes are cached), painted into a 3000 x 2000 image at a sheet zoom
// and a close zoom; and the silhouette rasteriser on generated meshes of
// 1,000, 10,000 and 29,999 triangles at n = 1024.

#include "appinfo/appinfo.h"
#include "data/furniture.h"
#include "data/lamps.h"
#include "data/model_library.h"
#include "data/tables_structure.h"
#include "models/records.h"
#include "render/model_plan.h"
#include "render/symbols.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace R = orvu::render;
namespace D = orvu::data;
namespace M = orvu::models;
namespace Mh = orvu::mesh;
using orvu::Value;

namespace {

// A wavy sheet of `tris` triangles over 1000 x 600 mm (rows of quads, the last one possibly half).
Mh::Mesh wavy(int tris) {
  const int cols = 60;
  const int rows = (tris + 2 * cols - 1) / (2 * cols);
  std::vector<Mh::Vec3> v;
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) {
      const double x = -500.0 + 1000.0 * c / cols, y = -300.0 + 600.0 * r / rows;
      v.push_back({x, y, 80.0 * std::sin(x / 70.0) * std::cos(y / 50.0) + 100.0});
    }
  std::vector<Mh::Tri> t;
  for (int r = 0; r < rows && static_cast<int>(t.size()) < tris; ++r)
    for (int c = 0; c < cols && static_cast<int>(t.size()) < tris; ++c) {
      const int a = r * (cols + 1) + c, b = a + 1, d = a + cols + 1, e = d + 1;
      t.push_back({a, b, e});
      if (static_cast<int>(t.size()) < tris) t.push_back({a, e, d});
    }
  std::vector<Mh::Rgb> cols_(t.size(), Mh::_DEFAULT_COLOR);
  return Mh::Mesh(std::move(v), std::move(t), std::move(cols_));
}

// Model keys registered for the storeys, with their silhouettes built once.
struct ModelSetup {
  QTemporaryDir tmp;
  std::vector<std::string> keys;

  ModelSetup() {
    qputenv("LOCALAPPDATA", (tmp.path() + QStringLiteral("/local")).toUtf8());
    orvu::appinfo::init_paths();
    (void)D::furniture("pillar");  // loads the (empty) libraries first
    const Mh::Mesh m = wavy(2000);
    std::string obj;
    for (const Mh::Vec3& p : m.verts)
      obj += "v " + std::to_string(p[0]) + " " + std::to_string(p[2]) + " " + std::to_string(-p[1]) + "\n";
    for (const Mh::Tri& t : m.tris)
      obj += "f " + std::to_string(t[0] + 1) + " " + std::to_string(t[1] + 1) + " " + std::to_string(t[2] + 1) + "\n";
    const QString path = tmp.filePath(QStringLiteral("sofa.obj"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(obj.data(), static_cast<qint64>(obj.size()));
    f.close();
    for (int i = 0; i < 4; ++i) {
      const std::string key = "model_bench" + std::to_string(i);
      Value rec{{"name", key},      {"cat", "家居模型"}, {"kind", "model"},     {"path", path.toStdString()},
                {"w", 1800 + 100 * i}, {"d", 900},      {"h", 800},           {"color", "#C9C3B8"},
                {"accent", "#7C7468"}, {"yaw", 90 * i}, {"plan", ""}};
      D::_store_model(key, rec);
      R::warm_model_sil(*D::furniture(key));
      keys.push_back(key);
    }
  }
};

ModelSetup& models() {
  static ModelSetup setup;
  return setup;
}

// `n` items on a grid 2.5 m apart: three quarters parts and lamps in turn, a quarter models.
const std::vector<M::FurnitureItem>& storey(int n) {
  static std::map<int, std::vector<M::FurnitureItem>> storeys;
  if (auto it = storeys.find(n); it != storeys.end()) return it->second;
  std::vector<std::string> others = {"pillar", "pillar_round", "pillar_oct", "pillar_deco", "stair", "stair_l",
                                     "stair_u", "stair_spiral", "stair_curve", "steps", "smoke_duct",
                                     "pipe_cover", "bay_seat", "floor_hole"};
  for (const auto& [key, rec] : D::lamp_items()) {
    others.push_back(key);
    if (others.size() > 30) break;
  }
  const auto& model_keys = models().keys;
  std::vector<M::FurnitureItem> items;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  for (int i = 0; i < n; ++i) {
    M::FurnitureItem f;
    f.key = i % 4 == 3 ? model_keys[(i / 4) % model_keys.size()] : others[i % others.size()];
    f.cx = 1250.0 + 2500.0 * (i % side);
    f.cy = 1250.0 + 2500.0 * (i / side);
    f.rot = 90.0 * (i % 4);
    items.push_back(f);
  }
  return storeys.emplace(n, std::move(items)).first->second;
}

void BM_PaintFurniture(benchmark::State& state) {
  const auto& items = storey(static_cast<int>(state.range(0)));
  const double k = state.range(1) / 1000.0;  // px per mm
  QImage img(3000, 2000, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(k, k);
    for (const M::FurnitureItem& f : items) R::_paint_furniture(p, f);
    p.end();
    benchmark::DoNotOptimize(img.constBits());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(items.size()));
}
// Sheet zoom (whole storey of 5,000 items on the image) and a close zoom.
BENCHMARK(BM_PaintFurniture)->ArgsProduct({{100, 1000, 5000}, {17, 200}})->Unit(benchmark::kMillisecond);

void BM_SilBitmap(benchmark::State& state) {
  const Mh::Mesh m = wavy(static_cast<int>(state.range(0)));
  const int n = 1024;
  const auto [H, k] = R::_sil_scale(n, 1000, 600);
  for (auto _ : state) {
    QImage img = R::_sil_bitmap(m, m.verts, n, H, k);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_SilBitmap)->Arg(1000)->Arg(10000)->Arg(29999)->Unit(benchmark::kMillisecond);

}  // namespace
