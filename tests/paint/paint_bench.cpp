// paint_plan of a 1,000-wall, 200-room storey into a 3600-pixel sheet: a
// repaint at an unchanged zoom (floor pixmaps from the cache), a repaint at a
// new zoom (every floor pixmap made again) and the plan without floors; then
// the wall union's parts: building its paths, and filling it whole or by tiles.

#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "render/floors.h"
#include "render/plan.h"
#include "render/walls_union.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace M = orvu::models;
namespace R = orvu::render;

namespace {

constexpr int COLS = 20, ROWS = 10;
constexpr double RW = 5000.0, RH = 4000.0;

std::shared_ptr<M::Wall> wall(double x1, double y1, double x2, double y2, int n) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->uid = "w" + std::to_string(n);
  return w;
}

// A 20 x 10 grid of rooms; every room side is cut into pieces (3 across, 2 down) so
// that the storey holds 1,080 walls. Rooms cycle through the floor finishes.
M::Project& plan() {
  static M::Project p = [] {
    M::Project q;
    auto& walls = q.walls();
    int n = 0;
    for (int r = 0; r <= ROWS; ++r)
      for (int c = 0; c < COLS; ++c)
        for (int i = 0; i < 3; ++i)
          walls.push_back(wall(c * RW + i * RW / 3, r * RH, c * RW + (i + 1) * RW / 3, r * RH, n++));
    for (int c = 0; c <= COLS; ++c)
      for (int r = 0; r < ROWS; ++r)
        for (int i = 0; i < 2; ++i)
          walls.push_back(wall(c * RW, r * RH + i * RH / 2, c * RW, r * RH + (i + 1) * RH / 2, n++));
    static const char* mats[] = {"wood_light",  "tile_white",  "carpet",     "marble",    "wood_dark",
                                 "stone_slate", "carpet_tile", "yard_grass", "tile_gray", "wood_med"};
    std::vector<std::shared_ptr<M::Room>> rooms;
    for (int r = 0; r < ROWS; ++r)
      for (int c = 0; c < COLS; ++c) {
        auto room = std::make_shared<M::Room>();
        const double x0 = c * RW, y0 = r * RH;
        room->polygon = {{x0, y0}, {x0 + RW, y0}, {x0 + RW, y0 + RH}, {x0, y0 + RH}};
        room->interior = {{x0 + 90, y0 + 90},
                          {x0 + RW - 90, y0 + 90},
                          {x0 + RW - 90, y0 + RH - 90},
                          {x0 + 90, y0 + RH - 90}};
        room->area = (RW - 180) * (RH - 180) / 1e6;
        room->name = "房间";
        room->mat = mats[(r * COLS + c) % 10];
        rooms.push_back(room);
      }
    q._rooms() = rooms;
    q._rooms_dirty() = false;
    return q;
  }();
  return p;
}

void paint_once(double k, const R::PlanPaintOptions& opt = {}) {
  static QImage img(3600, int(3600 * ROWS * RH / (COLS * RW)) + 1, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  QPainter p(&img);
  p.scale(k, k);
  R::paint_plan(p, plan(), k, opt);
}

const double K = 3600.0 / (COLS * RW);

void BM_PaintPlanSameZoom(benchmark::State& state) {
  paint_once(K);  // fills the floor pixmap cache
  for (auto _ : state) paint_once(K);
  state.counters["cached_floors"] = double(R::floor_cache_stats().entries);
  state.counters["cache_MB"] = double(R::floor_cache_stats().bytes) / (1 << 20);
}
BENCHMARK(BM_PaintPlanSameZoom)->Unit(benchmark::kMillisecond);

void BM_PaintPlanNewZoom(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) paint_once(K * (1.0 + 1e-4 * ++i));
}
BENCHMARK(BM_PaintPlanNewZoom)->Unit(benchmark::kMillisecond);

void BM_PaintPlanNoLabels(benchmark::State& state) {
  plan().show_labels = false;
  paint_once(K);
  for (auto _ : state) paint_once(K);
  plan().show_labels = true;
}
BENCHMARK(BM_PaintPlanNoLabels)->Unit(benchmark::kMillisecond);

void BM_PaintPlanNoFloors(benchmark::State& state) {
  R::PlanPaintOptions opt;
  opt.floors = false;
  for (auto _ : state) paint_once(K, opt);
}
BENCHMARK(BM_PaintPlanNoFloors)->Unit(benchmark::kMillisecond);

void BM_WallUnionPath(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(R::_wall_union_path(plan().walls()));
}
BENCHMARK(BM_WallUnionPath)->Unit(benchmark::kMillisecond);

void BM_WallUnionStroke(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(R::_wall_union_stroke(plan().walls()));
}
BENCHMARK(BM_WallUnionStroke)->Unit(benchmark::kMillisecond);

void BM_FillUnionOnly(benchmark::State& state) {
  const QPainterPath path = R::_wall_union_path(plan().walls());
  static QImage img(3600, 1441, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(K, K);
    p.fillPath(path, QColor(200, 180, 150));
  }
}
BENCHMARK(BM_FillUnionOnly)->Unit(benchmark::kMillisecond);

void BM_StrokeUnionOnly(benchmark::State& state) {
  const QPainterPath path = R::_wall_union_stroke(plan().walls());
  static QImage img(3600, 1441, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(K, K);
    p.setPen(QPen(QColor(100, 80, 50), 0));
    p.drawPath(path);
  }
}
BENCHMARK(BM_StrokeUnionOnly)->Unit(benchmark::kMillisecond);

void BM_FillUnionTiled(benchmark::State& state) {
  static QImage img(3600, 1441, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(K, K);
    R::_fill_wall_union(p, plan().walls(), QColor(200, 180, 150));
  }
}
BENCHMARK(BM_FillUnionTiled)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
