// paint_plan of a 1,080-wall, 200-room storey into a 3600-pixel sheet: a
// repaint at an unchanged zoom (floor pixmaps from the cache), a repaint at a
// new zoom (every floor pixmap made again) and the plan without floors; the
// same two repaints of a 500-room storey, more floors than a cache bounded by
// count would hold; then the wall union's parts: building its paths, and
// filling it whole or by tiles; last, large timber decks painted directly.

#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "render/floor_patterns.h"
#include "render/floors.h"
#include "render/plan.h"
#include "render/walls_union.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace M = orvu::models;
namespace R = orvu::render;

namespace {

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

// A cols x rows grid of rooms; every horizontal room side is cut into
// `across` walls and every vertical one into `down`. Rooms cycle through the
// floor finishes, seven of ten of them cached ones.
M::Project make_plan(int cols, int rows, int across, int down) {
  M::Project q;
  auto& walls = q.walls();
  int n = 0;
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c < cols; ++c)
      for (int i = 0; i < across; ++i)
        walls.push_back(wall(c * RW + i * RW / across, r * RH, c * RW + (i + 1) * RW / across, r * RH, n++));
  for (int c = 0; c <= cols; ++c)
    for (int r = 0; r < rows; ++r)
      for (int i = 0; i < down; ++i)
        walls.push_back(wall(c * RW, r * RH + i * RH / down, c * RW, r * RH + (i + 1) * RH / down, n++));
  static const char* mats[] = {"wood_light",  "tile_white",  "carpet",     "marble",    "wood_dark",
                               "stone_slate", "carpet_tile", "yard_grass", "tile_gray", "wood_med"};
  std::vector<std::shared_ptr<M::Room>> rooms;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      auto room = std::make_shared<M::Room>();
      const double x0 = c * RW, y0 = r * RH;
      room->polygon = {{x0, y0}, {x0 + RW, y0}, {x0 + RW, y0 + RH}, {x0, y0 + RH}};
      room->interior = {
          {x0 + 90, y0 + 90}, {x0 + RW - 90, y0 + 90}, {x0 + RW - 90, y0 + RH - 90}, {x0 + 90, y0 + RH - 90}};
      room->area = (RW - 180) * (RH - 180) / 1e6;
      room->name = "房间";
      room->mat = mats[(r * cols + c) % 10];
      rooms.push_back(room);
    }
  q._rooms() = rooms;
  q._rooms_dirty() = false;
  return q;
}

// 20 x 10 rooms, 1,080 walls.
constexpr int COLS = 20, ROWS = 10;
M::Project& plan() {
  static M::Project p = make_plan(COLS, ROWS, 3, 2);
  return p;
}

// 25 x 20 rooms (350 of them with cached finishes), 1,045 walls.
constexpr int COLS_500 = 25, ROWS_500 = 20;
M::Project& plan500() {
  static M::Project p = make_plan(COLS_500, ROWS_500, 1, 1);
  return p;
}

void paint_into(QImage& img, M::Project& p, double k, const R::PlanPaintOptions& opt = {}) {
  img.fill(Qt::white);
  QPainter painter(&img);
  painter.scale(k, k);
  R::paint_plan(painter, p, k, opt);
}

void paint_once(double k, const R::PlanPaintOptions& opt = {}) {
  static QImage img(3600, int(3600 * ROWS * RH / (COLS * RW)) + 1, QImage::Format_ARGB32_Premultiplied);
  paint_into(img, plan(), k, opt);
}

void paint500(double k) {
  static QImage img(3600, int(3600 * ROWS_500 * RH / (COLS_500 * RW)) + 1,
                    QImage::Format_ARGB32_Premultiplied);
  paint_into(img, plan500(), k);
}

void cache_counters(benchmark::State& state, const R::FloorCacheStats& before) {
  const R::FloorCacheStats now = R::floor_cache_stats();
  const double repaints = double(state.iterations());
  state.counters["hits_per_paint"] = double(now.hits - before.hits) / repaints;
  state.counters["misses_per_paint"] = double(now.misses - before.misses) / repaints;
  state.counters["cached_floors"] = double(now.entries);
  state.counters["cache_MB"] = double(now.bytes) / (1 << 20);
}

const double K = 3600.0 / (COLS * RW);

void BM_PaintPlanSameZoom(benchmark::State& state) {
  paint_once(K);  // fills the floor pixmap cache
  const R::FloorCacheStats before = R::floor_cache_stats();
  for (auto _ : state) paint_once(K);
  cache_counters(state, before);
}
BENCHMARK(BM_PaintPlanSameZoom)->Unit(benchmark::kMillisecond);

void BM_PaintPlanNewZoom(benchmark::State& state) {
  static int i = 0;  // a zoom never painted before, also across the benchmark's runs
  for (auto _ : state) paint_once(K * (1.0 + 1e-4 * ++i));
}
BENCHMARK(BM_PaintPlanNewZoom)->Unit(benchmark::kMillisecond);

const double K500 = 3600.0 / (COLS_500 * RW);

void BM_Paint500RoomsSameZoom(benchmark::State& state) {
  paint500(K500);
  const R::FloorCacheStats before = R::floor_cache_stats();
  for (auto _ : state) paint500(K500);
  cache_counters(state, before);
}
BENCHMARK(BM_Paint500RoomsSameZoom)->Unit(benchmark::kMillisecond);

void BM_Paint500RoomsNewZoom(benchmark::State& state) {
  const R::FloorCacheStats before = R::floor_cache_stats();
  static int i = 0;
  for (auto _ : state) paint500(K500 * (1.0 + 1e-4 * ++i));
  cache_counters(state, before);
}
BENCHMARK(BM_Paint500RoomsNewZoom)->Unit(benchmark::kMillisecond);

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

// A timber deck of state.range(0) x state.range(1) metres at 0.05 px/mm (7.5 px
// planks, grain shown): too large for a floor pixmap, so it is painted at
// every repaint; the view is a 1600 x 1000 pixel window on it.
void BM_TimberDeck(benchmark::State& state) {
  const double w = double(state.range(0)) * 1000.0, h = double(state.range(1)) * 1000.0;
  const double k = 0.05;
  const orvu::geom::Ring deck{{0, 0}, {w, 0}, {w, h}, {0, h}};
  static QImage img(1600, 1000, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(k, k);
    R::paint_material(p, deck, "yard_deck", k);
  }
  state.counters["boards"] = R::wood_boards(0, 0, w, h);
  state.counters["drawn"] = R::wood_boards(0, 0, w, h) <= R::WOOD_BOARDS_MAX;
}
BENCHMARK(BM_TimberDeck)
    ->Args({30, 20})
    ->Args({40, 35})
    ->Args({200, 50})
    ->Args({1000, 80})
    ->Unit(benchmark::kMillisecond);

}  // namespace
