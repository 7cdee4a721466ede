// Cost of one colour pick: 600 detected walls from a stand-in detector, on a
// storey of 0 or 1000 walls. The click blocks the window while it runs.

#include "canvas/canvas.h"
#include "canvas/fake_detector.h"
#include "core/rooms/room_walls.h"
#include "models/project.h"
#include "models/wall_list.h"
#include "plan_bg/plan_bg.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace M = orvu::models;
namespace C = orvu::canvas;
using orvu::testing::band;
using orvu::testing::rect_walls;

namespace {

// n walls as separate 3000 mm rooms on a 3500 mm pitch, 16 to a row.
M::WallList rooms(int n) {
  M::WallList out;
  for (int r = 0; int(out.size()) < n; ++r) {
    const double x = (r % 16) * 3500.0, y = (r / 16) * 3500.0;
    for (auto& w : rect_walls(x, y, x + 3000, y + 3000, "h" + std::to_string(r) + "_"))
      if (int(out.size()) < n) out.push_back(w);
  }
  return out;
}

// 600 bands as 150 rooms on the same pitch, shifted by half a room, so that
// most of them cross the storey's walls.
std::vector<C::DetectedWall> detected() {
  std::vector<C::DetectedWall> out;
  for (int r = 0; r < 150; ++r) {
    const double x = (r % 16) * 3500.0 + 1750, y = (r / 16) * 3500.0 + 1750;
    out.push_back(band(x, y, x + 3000, y));
    out.push_back(band(x + 3000, y, x + 3000, y + 3000));
    out.push_back(band(x + 3000, y + 3000, x, y + 3000));
    out.push_back(band(x, y + 3000, x, y));
  }
  return out;
}

void BM_PickWall(benchmark::State& st) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("plan.png").toStdString();
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(Qt::white);
  if (!img.save(QString::fromStdString(path))) {
    st.SkipWithError("cannot write the underlay image");
    return;
  }
  M::Project p;
  p.bg() = orvu::plan_bg::make(path, orvu::plan_bg::load(path));
  C::Canvas c(p);
  auto det = std::make_shared<orvu::testing::FakeDetector>();
  det->walls = detected();
  c.wall_detector = det;
  const int n = int(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    p.walls() = rooms(n);
    c._auto_uids.clear();
    c._auto_colors.clear();
    c._undo.clear();
    st.ResumeTiming();
    c._pick_wall({100, 100});
  }
  st.counters["walls"] = double(p.walls().size());
}

}  // namespace

BENCHMARK(BM_PickWall)->Arg(0)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
