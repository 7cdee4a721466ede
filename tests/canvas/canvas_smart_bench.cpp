// Smart placement and the colour-pick detector: one placement pose (lamp,
// rug, shower) on storeys of 100 and 1000 walls with 2000 items, and one
// detection on drawn plans of 1000 x 700 to 6000 x 4000 pixels.

#include "bg_detect/bg_detect.h"
#include "canvas/canvas.h"
#include "core/rooms/room_walls.h"
#include "data/model_library.h"
#include "models/project.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>

namespace M = orvu::models;
namespace C = orvu::canvas;
namespace D = orvu::data;
namespace B = orvu::bg_detect;
using orvu::Value;
using orvu::testing::rect_walls;

namespace {

// n walls as 4000 x 3000 rooms on a 4500 pitch, 16 to a row, and 2000 items spread over them.
void storey(M::Project& p, int n) {
  int r = 0;
  while (int(p.walls().size()) < n) {
    const double x = (r % 16) * 4500.0, y = (r / 16) * 3500.0;
    for (const auto& w : rect_walls(x, y, x + 4000, y + 3000, "w" + std::to_string(r) + "_")) p.walls().push_back(w);
    ++r;
  }
  for (int i = 0; i < 2000; ++i) {
    auto f = std::make_shared<M::FurnitureItem>();
    const int room = i % r;
    f->key = i % 10 == 0 ? "lib_b_sofa" : "lib_b_table";
    f->uid = "f" + std::to_string(i);
    f->cx = (room % 16) * 4500.0 + 600 + (i / r % 6) * 500;
    f->cy = (room / 16) * 3500.0 + 800 + (i / r % 3) * 600;
    p.furnitures().push_back(f);
  }
}

void models() {
  const auto put = [](const char* key, const char* cat, double w, double d, double h) {
    D::_store_model(key, Value{{"name", key}, {"cat", cat}, {"kind", "model"}, {"w", w}, {"d", d}, {"h", h}});
  };
  put("lib_b_table", "桌几", 1200, 700, 750);
  put("lib_b_sofa", "沙发", 2000, 900, 800);
  put("lib_b_rug", "地毯", 2000, 1200, 10);
  put("lib_gen_shower_corner", "卫浴", 900, 900, 2000);
}

void pose(benchmark::State& st, const std::string& key) {
  models();
  M::Project p;
  storey(p, int(st.range(0)));
  C::Canvas c(p);
  c._regenerate();
  c.pending_furn = key;
  for (auto _ : st) benchmark::DoNotOptimize(c._place_pose(key, {1500, 1200}));
}

void BM_PoseLamp(benchmark::State& st) { pose(st, "lamp_pend_1"); }
void BM_PoseRug(benchmark::State& st) { pose(st, "lib_b_rug"); }
void BM_PoseShower(benchmark::State& st) { pose(st, "lib_gen_shower_corner"); }
BENCHMARK(BM_PoseLamp)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoseRug)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoseShower)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A drawn plan: an outline and a grid of partitions `px` pixels thick
// (4 px strokes ask for working scale 3, 12 px ones for scale 1).
QImage plan(int w, int h, int px) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  for (int i = 1; i < 8; ++i) p.drawRect(w * i / 8, h / 16, px, h - h / 8);
  for (int i = 1; i < 6; ++i) p.drawRect(w / 16, h * i / 6, w - w / 8, px);
  return img;
}

void BM_Detect(benchmark::State& st) {
  const int w = int(st.range(0)), h = int(st.range(1)), px = int(st.range(2));
  const QImage img = plan(w, h, px);
  const Value bg{{"x", 0.0}, {"y", 0.0}, {"mpp", 10.0}, {"rot", 0.0}};
  const orvu::geom::Point click{(w * 1 / 8 + px / 2.0) * 10.0, h / 2.0 * 10.0};
  for (auto _ : st) benchmark::DoNotOptimize(B::detect_walls_by_color(bg, img, click));
}
BENCHMARK(BM_Detect)
    ->Args({1000, 700, 4})
    ->Args({1000, 700, 12})
    ->Args({3000, 2000, 4})
    ->Args({3000, 2000, 12})
    ->Args({6000, 4000, 4})
    ->Args({6000, 4000, 12})
    ->Unit(benchmark::kMillisecond);

}  // namespace
