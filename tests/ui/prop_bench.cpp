// The property panel after every edit: refresh of the project form,
// a wall form (its dimension length), an opening form and a beam form (the
// walls under the beam) on storeys of many walls.

#include "appinfo/appinfo.h"
#include "mainwin/main_window.h"
#include "mainwin/property_panel.h"
#include "models/project.h"
#include "models/records.h"
#include "support/plan_records.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace MW = orvu::mainwin;
namespace M = orvu::models;
using Sel = orvu::canvas::SelectionRef;

namespace {

// A window whose storey holds `n` walls: rows of 4 m walls 3 m apart, with
// one window in the first wall and a beam over it.
struct Plan {
  std::unique_ptr<MW::MainWindow> win;
  std::shared_ptr<M::Wall> first;
  std::shared_ptr<M::Opening> op;
  std::shared_ptr<M::FurnitureItem> beam;

  explicit Plan(int n) : win(std::make_unique<MW::MainWindow>()) {
    auto& p = win->project;
    for (int i = 0; i < n; ++i) {
      const double x = (i % 50) * 4000.0, y = (i / 50) * 3000.0;
      auto w = orvu::test::make_wall(x, y, x + 4000.0, y, p.new_uid("w"), 200.0);
      p.walls().push_back(w);
    }
    first = p.walls().front();
    op = std::make_shared<M::Opening>();
    op->kind = "window";
    op->s = 1000.0;
    op->width = 1500.0;
    op->uid = p.new_uid("op");
    first->openings.push_back(op);
    beam = std::make_shared<M::FurnitureItem>();
    beam->key = "beam";
    beam->cx = 2000.0;
    beam->cy = -100.0;
    beam->uid = p.new_uid("f");
    p.furnitures().push_back(beam);
    p.invalidate_rooms();
    p.rooms();
  }
};

void run(benchmark::State& state, const std::optional<Sel>& (*pick)(Plan&)) {
  Plan plan(static_cast<int>(state.range(0)));
  auto& panel = *plan.win->panel_prop;
  const std::optional<Sel> sel = pick(plan);
  for (auto _ : state) {
    panel.refresh(sel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

std::optional<Sel> g_sel;
const std::optional<Sel>& none(Plan&) { return g_sel = std::nullopt; }
const std::optional<Sel>& wall(Plan& p) { return g_sel = Sel{"wall", p.first->uid}; }
const std::optional<Sel>& opening(Plan& p) { return g_sel = Sel{"opening", "", p.first->uid, p.op->uid}; }
const std::optional<Sel>& beam(Plan& p) { return g_sel = Sel{"furniture", p.beam->uid}; }

// A wall form whose wall reads otherwise at every refresh: built each time
// (an unchanged one stays).
void BM_RebuildWall(benchmark::State& state) {
  Plan plan(static_cast<int>(state.range(0)));
  auto& panel = *plan.win->panel_prop;
  const std::optional<Sel> sel = Sel{"wall", plan.first->uid};
  int i = 0;
  for (auto _ : state) {
    plan.first->thick = ++i % 2 ? 210.0 : 200.0;
    panel.refresh(sel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void BM_RefreshNone(benchmark::State& s) { run(s, none); }
void BM_RefreshWall(benchmark::State& s) { run(s, wall); }
void BM_RefreshOpening(benchmark::State& s) { run(s, opening); }
void BM_RefreshBeam(benchmark::State& s) { run(s, beam); }

}  // namespace

BENCHMARK(BM_RefreshNone)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshWall)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildWall)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshOpening)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshBeam)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The window's user folders go to a scratch folder.
  QTemporaryDir tmp;
  for (const char* name : {"HOME", "XDG_DATA_HOME", "LOCALAPPDATA"}) qputenv(name, tmp.path().toUtf8());
  orvu::appinfo::init_paths();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
