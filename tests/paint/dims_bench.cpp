// The wall dimension layer of generated storeys of about 100, 1,000 and 5,000
// walls with their rooms into a 2,000 x 1,500 image (the whole storey, and a
// part of it zoomed in), and the length label boxes the canvas collects:
// dim_len_labels over all walls plus dim_side_len_labels.

#include "paint_helpers.h"
#include "render/dims.h"
#include "render/wall_meta.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <map>

namespace M = orvu::models;
namespace R = orvu::render;

namespace {

constexpr double RW = 5000.0, RH = 4000.0;

struct Plan {
  M::Project p;
  int cols = 0, rows = 0;
};

// A cols x rows grid of rooms; room sides are cut into pieces (3 across, 2
// down), and every piece across carries a window, so that the outside rows
// and the partitions meeting the sides all have work to do.
Plan& plan(int walls_wanted) {
  static std::map<int, Plan> plans;
  auto it = plans.find(walls_wanted);
  if (it != plans.end()) return it->second;
  Plan& pl = plans[walls_wanted];
  const std::pair<int, int> grid = walls_wanted <= 100    ? std::pair{5, 3}
                                   : walls_wanted <= 1000 ? std::pair{20, 10}
                                                          : std::pair{40, 25};
  pl.cols = grid.first;
  pl.rows = grid.second;
  auto& walls = pl.p.walls();
  int n = 0;
  for (int r = 0; r <= pl.rows; ++r)
    for (int c = 0; c < pl.cols; ++c)
      for (int i = 0; i < 3; ++i) {
        auto w = paint_test::wall(c * RW + i * RW / 3, r * RH, c * RW + (i + 1) * RW / 3, r * RH,
                                  "w" + std::to_string(n++));
        auto o = std::make_shared<M::Opening>();
        o->kind = "window";
        o->s = 400.0;
        o->width = 800.0;
        w->openings.push_back(o);
        walls.push_back(w);
      }
  for (int c = 0; c <= pl.cols; ++c)
    for (int r = 0; r < pl.rows; ++r)
      for (int i = 0; i < 2; ++i)
        walls.push_back(paint_test::wall(c * RW, r * RH + i * RH / 2, c * RW, r * RH + (i + 1) * RH / 2,
                                         "w" + std::to_string(n++)));
  std::vector<std::shared_ptr<M::Room>> rooms;
  for (int r = 0; r < pl.rows; ++r)
    for (int c = 0; c < pl.cols; ++c) {
      auto room = std::make_shared<M::Room>();
      const double x0 = c * RW, y0 = r * RH;
      room->polygon = {{x0, y0}, {x0 + RW, y0}, {x0 + RW, y0 + RH}, {x0, y0 + RH}};
      room->interior = {
          {x0 + 90, y0 + 90}, {x0 + RW - 90, y0 + 90}, {x0 + RW - 90, y0 + RH - 90}, {x0 + 90, y0 + RH - 90}};
      rooms.push_back(room);
    }
  pl.p._rooms() = rooms;
  pl.p._rooms_dirty() = false;
  return pl;
}

// The scale that fits the plan with a margin into 2,000 x 1,500 pixels.
double fit_scale(const Plan& pl) { return std::min(1800.0 / (pl.cols * RW), 1300.0 / (pl.rows * RH)); }

// The layer at k px/mm into a 2,000 x 1,500 image, the plan point (x0, y0) at pixel (px, py).
void layer_loop(benchmark::State& state, Plan& pl, double k, double px, double py, double x0, double y0) {
  static QImage img(2000, 1500, QImage::Format_ARGB32_Premultiplied);
  const auto& rooms = pl.p.rooms();
  for (auto _ : state) {
    state.PauseTiming();  // clearing 12 MB would weigh as much as a zoomed-in layer
    img.fill(Qt::white);
    state.ResumeTiming();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(px, py);
    p.scale(k, k);
    p.translate(-x0, -y0);
    R::_paint_wall_meta(p, pl.p, rooms, k, 1.0);
  }
  state.counters["walls"] = double(pl.p.walls().size());
  state.counters["rooms"] = double(rooms.size());
}

void BM_WallMetaLayer(benchmark::State& state) {
  Plan& pl = plan(int(state.range(0)));
  layer_loop(state, pl, fit_scale(pl), 100, 100, 0, 0);
}
BENCHMARK(BM_WallMetaLayer)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same layer viewed zoomed in at 0.1 px/mm around the plan's middle, as a
// canvas shows part of a large plan: most rows lie off the image.
void BM_WallMetaLayerZoomed(benchmark::State& state) {
  Plan& pl = plan(int(state.range(0)));
  layer_loop(state, pl, 0.1, 1000, 750, pl.cols * RW / 2.0, pl.rows * RH / 2.0);
}
BENCHMARK(BM_WallMetaLayerZoomed)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The label boxes at a scale where the wall pieces are long enough for their
// labels (about 0.04 px/mm), with the rooms handed over as the storey's list
// (each call indexes them again) or as one DimRooms built for the pass.
template <class RoomsArg>
std::size_t label_boxes(Plan& pl, const RoomsArg& rooms, double inv) {
  std::size_t boxes = 0;
  for (const auto& w : pl.p.walls()) {
    const auto info = R::_wall_dim_info(*w, rooms, inv);
    boxes += R::dim_len_labels(*w, pl.p, rooms, inv, info).size();
  }
  return boxes + R::dim_side_len_labels(pl.p, rooms, inv).size();
}

constexpr double LABEL_INV = 25.0;

void BM_LengthLabelBoxes(benchmark::State& state) {
  Plan& pl = plan(int(state.range(0)));
  const auto& rooms = pl.p.rooms();
  std::size_t boxes = 0;
  for (auto _ : state) benchmark::DoNotOptimize(boxes = label_boxes(pl, rooms, LABEL_INV));
  state.counters["boxes"] = double(boxes);
}
BENCHMARK(BM_LengthLabelBoxes)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_LengthLabelBoxesOneIndex(benchmark::State& state) {
  Plan& pl = plan(int(state.range(0)));
  std::size_t boxes = 0;
  for (auto _ : state) {
    const R::DimRooms rooms(pl.p.rooms());
    benchmark::DoNotOptimize(boxes = label_boxes(pl, rooms, LABEL_INV));
  }
  state.counters["boxes"] = double(boxes);
}
BENCHMARK(BM_LengthLabelBoxesOneIndex)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
