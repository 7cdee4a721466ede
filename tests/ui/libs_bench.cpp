// Cost of rebuilding the room list (run after every change and selection
// change) on generated storeys, and of filling a library category of
// generated entries (every fill paints every picture).

#include "appinfo/appinfo.h"
#include "canvas/bench_plans.h"
#include "mainwin/asset_pages.h"
#include "mainwin/main_window.h"
#include "mainwin/room_panel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>

using orvu::Value;
namespace MW = orvu::mainwin;
namespace D = orvu::data;

namespace {

std::unique_ptr<MW::MainWindow> g_win;

MW::MainWindow& window() {
  static QTemporaryDir tmp;
  if (!g_win) {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "LOCALAPPDATA"}) qputenv(name, tmp.path().toUtf8());
    orvu::appinfo::init_paths();
    g_win = std::make_unique<MW::MainWindow>();
    // The window goes while the application still stands.
    qAddPostRoutine([] { g_win.reset(); });
  }
  return *g_win;
}

void BM_RefreshRooms(benchmark::State& state) {
  MW::MainWindow& win = window();
  win.project.walls().clear();
  orvu::test::wall_grid(win.project, static_cast<int>(state.range(0)), 200.0);
  win.project.invalidate_rooms();
  win.project.rooms();
  for (auto _ : state) win.panel_room->refresh_rooms();
  state.counters["rooms"] = static_cast<double>(win.project.rooms().size());
}
BENCHMARK(BM_RefreshRooms)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// One category of n generated furniture entries, pictures drawn as plan symbols.
class GenPanel : public MW::_GridPanel {
 public:
  GenPanel(MW::MainWindow& w, int n) : MW::_GridPanel(w) {
    for (int i = 0; i < n; ++i) {
      Value r = Value::object();
      r["name"] = "样品" + std::to_string(i);
      r["w"] = 600.0 + i;
      r["d"] = 400.0;
      r["kind"] = i % 2 ? "sofa" : "table";
      r["color"] = "#D8CBB5";
      r["accent"] = "#7A6A55";
      list_.emplace_back("gen_" + std::to_string(i), std::make_shared<const Value>(std::move(r)));
    }
    fill_cats();
  }
  D::Texts categories() override { return {"生成"}; }
  D::Listing entries() override { return list_; }

 private:
  D::Listing list_;
};

void BM_FillCategory(benchmark::State& state) {
  GenPanel panel(window(), static_cast<int>(state.range(0)));
  for (auto _ : state) {
    panel._fill();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_FillCategory)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace
