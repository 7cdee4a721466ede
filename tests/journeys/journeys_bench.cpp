// Start-up and editing cost of the whole program: the main window from process
// start to its first painted frame (empty and with the demo project), one
// editing frame on generated plans (a wall drag step, a whole wall drag, a
// hover), the one-click fit-out and the roof build on generated houses, and
// the resident memory once a 1,000-wall plan is open.

#include "appinfo/appinfo.h"
#include "canvas/bench_plans.h"
#include "canvas/canvas.h"
#include "conn/tnodes.h"
#include "data/model_library.h"
#include "io/project_file.h"
#include "mainwin/auto_dialog.h"
#include "mainwin/main_window.h"
#include "models/project.h"
#include "models/room.h"
#include "render/floors.h"
#include "roof/roof_service.h"
#include "support/plan_records.h"
#include "sample/demo.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace C = orvu::canvas;
namespace M = orvu::models;
namespace MW = orvu::mainwin;
using orvu::Value;

namespace {

// A scratch home for the user folders, for the whole run.
QTemporaryDir& home() {
  static QTemporaryDir dir;
  static const bool set = [] {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "LOCALAPPDATA", "APPDATA"})
      qputenv(name, dir.path().toUtf8());
    orvu::appinfo::init_paths();
    return true;
  }();
  (void)set;
  return dir;
}

QString demo_file() {
  const QString path = home().path() + "/demo.json";
  if (!QFile::exists(path)) {
    M::Project demo = orvu::sample::make_demo();
    orvu::io::save_project(path, demo);
  }
  return path;
}

// ---- start-up: the program's start as a child process, to its first painted frame

void BM_StartUp(benchmark::State& st, bool demo) {
  const QString file = demo ? demo_file() : QString();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "LOCALAPPDATA", "APPDATA"})
    env.insert(name, home().path());
  for (auto _ : st) {
    QProcess proc;
    proc.setProcessEnvironment(env);
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc.start(QStringLiteral(ORVU_STARTUP_EXE), file.isEmpty() ? QStringList() : QStringList{file});
    if (!proc.waitForFinished(120000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
      st.SkipWithError("the start-up run failed");
      break;
    }
  }
}
BENCHMARK_CAPTURE(BM_StartUp, empty, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_StartUp, demo, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// ---- the 3D window's opening with the demo flat, from the command to the scene in

// Runs one opening in a child process with `home` as every user folder; the
// opening's seconds and the conversions it ran, or none (with the reason).
std::optional<std::pair<double, double>> open3d(const QString& home_dir, QString& why) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    why = "needs a display (run under xvfb-run)";
    return std::nullopt;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "LOCALAPPDATA", "APPDATA"})
    env.insert(name, home_dir);
  QProcess proc;
  proc.setProcessEnvironment(env);
  proc.setProcessChannelMode(QProcess::SeparateChannels);
  proc.setStandardErrorFile(QProcess::nullDevice());
  proc.start(QStringLiteral(ORVU_OPEN3D_EXE), {demo_file()});
  if (!proc.waitForFinished(200000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
    why = proc.exitCode() == 3 ? "the 3D window fell back to the software view" : "the 3D opening failed";
    return std::nullopt;
  }
  for (const QByteArray& line : proc.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> f = line.trimmed().split(' ');
    if (f.size() == 3 && f[0] == "open3d") return std::pair{f[1].toDouble(), f[2].toDouble()};
  }
  why = "the 3D opening printed no result";
  return std::nullopt;
}

// `first`: every opening with a fresh home folder; else one warm-up opening
// first, then openings with what it left in the home folder.
void BM_Open3D(benchmark::State& st, bool first) {
  QTemporaryDir warm;
  QString why;
  if (!first && !open3d(warm.path(), why)) {
    st.SkipWithError(why.toStdString().c_str());
    return;
  }
  double conversions = 0.0;
  for (auto _ : st) {
    QTemporaryDir fresh;
    const auto r = open3d(first ? fresh.path() : warm.path(), why);
    if (!r) {
      st.SkipWithError(why.toStdString().c_str());
      break;
    }
    st.SetIterationTime(r->first);
    conversions = r->second;
  }
  st.counters["conversions"] = conversions;
}
BENCHMARK_CAPTURE(BM_Open3D, first, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_Open3D, second, false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// ---- editing frames on a window holding a generated plan

// A shown main window whose storey holds about n walls in a grid of 3 m rooms.
struct PlanWindow {
  explicit PlanWindow(int n, double zoom = 0.1) {
    home();
    orvu::data::reset_model_registry();
    win = std::make_unique<MW::MainWindow>();
    M::Project p("生成");
    side = orvu::test::wall_grid(p, n);
    // As the window holds every plan after an edit: the network repaired.
    p.walls() = orvu::conn::ensure_t_nodes(p.walls(), [&p](const std::string& tag) { return p.new_uid(tag); });
    win->project.replace_with(std::move(p));
    win->_reset_after_load();
    win->resize(1600, 1000);
    win->show();
    QApplication::processEvents();
    // Zoomed in on the wall the benchmarks edit, as a user edits.
    const auto [x, y] = mid_wall();
    cv().center_on(orvu::geom::Point{x, y}, zoom);
    cv().repaint();
  }
  ~PlanWindow() { win->_set_dirty(false); }
  C::Canvas& cv() { return win->canvas(); }
  QPointF at(double x, double y) { return cv().w2s({x, y}); }
  void mouse(QEvent::Type type, const QPointF& pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent ev(type, pos, cv().mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&cv(), &ev);
  }
  // A partition in the middle of the grid: the vertical wall at x = 3000 * (side / 2), row side / 2.
  std::pair<double, double> mid_wall() const { return {3000.0 * (side / 2), 3000.0 * (side / 2) + 1500.0}; }

  std::unique_ptr<MW::MainWindow> win;
  int side = 1;
};

// Presses on the middle wall and moves it a little: a live wall drag under way.
bool grab_mid_wall(PlanWindow& pw, benchmark::State& st) {
  const auto [x, y] = pw.mid_wall();
  pw.mouse(QEvent::MouseButtonPress, pw.at(x, y), Qt::LeftButton, Qt::LeftButton);
  // The first move clears the drag threshold at every zoom.
  pw.mouse(QEvent::MouseMove, pw.at(x + std::max(100.0, 8.0 / pw.cv().k), y), Qt::NoButton, Qt::LeftButton);
  if (pw.cv()._drag && pw.cv()._drag->kind == "wall_move") return true;
  st.SkipWithError("the press did not grab the wall");
  return false;
}

// Steps of a live wall drag on a window holding about `walls` walls, viewed at
// `zoom` px/mm, the wall moving `step` mm and back: the move, the regeneration
// its timer runs, the repaint. Counts the floor pixmaps made and reused per step.
void drag_steps(benchmark::State& st, int walls, double zoom, double step) {
  PlanWindow pw(walls, zoom);
  const auto [x, y] = pw.mid_wall();
  if (!grab_mid_wall(pw, st)) return;
  const auto before = orvu::render::floor_cache_stats();
  int i = 0;
  for (auto _ : st) {
    pw.mouse(QEvent::MouseMove, pw.at(x + (++i % 2 ? step : 0), y), Qt::NoButton, Qt::LeftButton);
    pw.cv()._regen_topology();
    pw.cv().repaint();
  }
  const auto [whole, part] = pw.cv()._live_plan_counts();
  pw.mouse(QEvent::MouseButtonRelease, pw.at(x, y), Qt::LeftButton, Qt::NoButton);
  const auto after = orvu::render::floor_cache_stats();
  // Frames whose plan image was painted whole, and in part only.
  st.counters["plan_whole"] = double(whole);
  st.counters["plan_part"] = double(part);
  st.counters["walls"] = double(pw.win->project.walls().size());
  st.counters["floor_misses"] = benchmark::Counter(double(after.misses - before.misses), benchmark::Counter::kAvgIterations);
  st.counters["floor_hits"] = benchmark::Counter(double(after.hits - before.hits), benchmark::Counter::kAvgIterations);
}

// The repaint's share of a drag step: the move and the regeneration run
// untimed, the repaint after them is timed.
void drag_repaints(benchmark::State& st, int walls, double zoom, double step) {
  PlanWindow pw(walls, zoom);
  const auto [x, y] = pw.mid_wall();
  if (!grab_mid_wall(pw, st)) return;
  int i = 0;
  for (auto _ : st) {
    st.PauseTiming();
    pw.mouse(QEvent::MouseMove, pw.at(x + (++i % 2 ? step : 0), y), Qt::NoButton, Qt::LeftButton);
    pw.cv()._regen_topology();
    st.ResumeTiming();
    pw.cv().repaint();
  }
  pw.mouse(QEvent::MouseButtonRelease, pw.at(x, y), Qt::LeftButton, Qt::NoButton);
  st.counters["walls"] = double(pw.win->project.walls().size());
}

void BM_WallDragStep(benchmark::State& st) { drag_steps(st, int(st.range(0)), 0.1, 300); }
BENCHMARK(BM_WallDragStep)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same step at other zooms (second argument: px per 100 mm): the floors on
// screen, and so what the floor cache must hold, change with the zoom.
void BM_WallDragStepZoom(benchmark::State& st) { drag_steps(st, int(st.range(0)), double(st.range(1)) / 100.0, 60); }
BENCHMARK(BM_WallDragStepZoom)
    ->ArgsProduct({{1000}, {2, 5, 10, 30, 100}})
    ->Args({5000, 5})
    ->Unit(benchmark::kMillisecond);

void BM_WallDragRepaint(benchmark::State& st) { drag_repaints(st, int(st.range(0)), double(st.range(1)) / 100.0, 300); }
BENCHMARK(BM_WallDragRepaint)
    ->ArgsProduct({{1000, 5000}, {10}})
    ->ArgsProduct({{1000}, {5, 30, 100}})
    ->Unit(benchmark::kMillisecond);

// Whole wall drags on the middle wall, 300 mm there and back by turns: press,
// two moves, release, repaint. `Timed::press` times only the press with the
// frame it leads to, `Timed::release` only the release and its frame; the
// rest of each gesture runs untimed then. Before a timed release each move is
// painted, as the window paints a drag: the release frame follows a painted one.
enum class Timed { whole, press, release };

void wall_gestures(benchmark::State& st, Timed timed) {
  PlanWindow pw(int(st.range(0)));
  const auto [x, y] = pw.mid_wall();
  int i = 0;
  for (auto _ : st) {
    const double from = x + (i % 2 ? 300 : 0), to = x + (i % 2 ? 0 : 300);
    ++i;
    if (timed == Timed::release) st.PauseTiming();
    pw.mouse(QEvent::MouseButtonPress, pw.at(from, y), Qt::LeftButton, Qt::LeftButton);
    if (timed == Timed::press) {
      pw.cv().repaint();
      st.PauseTiming();
    }
    pw.mouse(QEvent::MouseMove, pw.at((from + to) / 2, y), Qt::NoButton, Qt::LeftButton);
    if (timed == Timed::release) pw.cv().repaint();
    pw.mouse(QEvent::MouseMove, pw.at(to, y), Qt::NoButton, Qt::LeftButton);
    if (timed == Timed::release) pw.cv().repaint();
    if (!pw.cv()._drag || pw.cv()._drag->kind != "wall_move") {
      st.SkipWithError("the press did not grab the wall");
      break;
    }
    if (timed == Timed::release) st.ResumeTiming();
    pw.mouse(QEvent::MouseButtonRelease, pw.at(to, y), Qt::LeftButton, Qt::NoButton);
    pw.cv().repaint();
    if (timed == Timed::press) st.ResumeTiming();
  }
  const auto [whole, part] = pw.cv()._live_plan_counts();
  st.counters["plan_whole"] = double(whole);
  st.counters["plan_part"] = double(part);
  st.counters["walls"] = double(pw.win->project.walls().size());
}

// The network repair, the rooms, the window's change handling (panels, room
// list, badge) and the repaint.
void BM_WallDragGesture(benchmark::State& st) { wall_gestures(st, Timed::whole); }
BENCHMARK(BM_WallDragGesture)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_WallPress(benchmark::State& st) { wall_gestures(st, Timed::press); }
BENCHMARK(BM_WallPress)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_WallRelease(benchmark::State& st) { wall_gestures(st, Timed::release); }
BENCHMARK(BM_WallRelease)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_Hover(benchmark::State& st) {
  PlanWindow pw(int(st.range(0)));
  const auto [x, y] = pw.mid_wall();
  int i = 0;
  for (auto _ : st) {
    // Over a wall, then over the room beside it: the hover changes every step.
    pw.mouse(QEvent::MouseMove, pw.at(++i % 2 ? x : x + 1200, y), Qt::NoButton, Qt::NoButton);
    pw.cv().repaint();
  }
}
BENCHMARK(BM_Hover)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// ---- fit-out and roof on generated houses

// Rooms of 4 x 3.6 m in `cols` x `rows` on the current storey, each with a
// door in its lower wall and named by turns as the five uses of a flat.
void room_grid(M::Project& p, int cols, int rows, double gap = 0.0) {
  static const char* names[] = {"主卧", "客厅", "厨房", "卫生间", "次卧"};
  int n = 0;
  const auto wall = [&](double x1, double y1, double x2, double y2) {
    p.walls().push_back(orvu::test::make_wall(x1, y1, x2, y2, "w" + std::to_string(p.walls().size()), 0.0));
    p.walls().back()->thick = M::Wall().thick;
    return p.walls().back();
  };
  const double W = 4000.0, H = 3600.0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const double x = c * (W + gap), y = r * (H + gap);
      // Touching rooms share a wall: each room owns its lower and left walls.
      auto bottom = wall(x + W, y + H, x, y + H);
      if (r == 0 || gap > 0) wall(x, y, x + W, y);
      if (c + 1 == cols || gap > 0) wall(x + W, y, x + W, y + H);
      wall(x, y + H, x, y);
      auto o = std::make_shared<M::Opening>();
      o->kind = "door";
      o->uid = "d" + std::to_string(n++);
      o->s = 1500.0;
      o->width = 900.0;
      bottom->openings.push_back(o);
    }
  p.invalidate_rooms();
  int i = 0;
  for (const auto& room : p.rooms()) p.set_room_prop(*room, {.name = Value(names[i++ % 5])});
}

// A shown main window holding a generated storey (and `storeys` - 1 copies above it).
struct HouseWindow {
  HouseWindow(int cols, int rows, double gap = 0.0, int storeys = 1) {
    home();
    orvu::data::reset_model_registry();
    win = std::make_unique<MW::MainWindow>();
    M::Project p("生成");
    room_grid(p, cols, rows, gap);
    for (int i = 1; i < storeys; ++i) p.add_floor(true);
    win->project.replace_with(std::move(p));
    win->_reset_after_load();
    win->resize(1600, 1000);
    win->show();
    QApplication::processEvents();
  }
  ~HouseWindow() { win->_set_dirty(false); }
  std::unique_ptr<MW::MainWindow> win;
};

// The dialog's preview and apply on a flat of n rooms: the plan, the items,
// the rooms found again, the panels and the repaint.
void BM_FitOut(benchmark::State& st) {
  static const std::map<int, std::pair<int, int>> grids{{3, {3, 1}}, {10, {5, 2}}, {50, {10, 5}}};
  const auto [cols, rows] = grids.at(int(st.range(0)));
  HouseWindow hw(cols, rows);
  std::size_t items = 0;
  {
    // Once untimed: the model library and the drawing caches fill on the first run.
    MW::_AutoDialog warm(*hw.win);
    warm.generate();
    warm.apply();
    hw.win->canvas().repaint();
  }
  for (auto _ : st) {
    MW::_AutoDialog dlg(*hw.win);
    dlg.generate();
    dlg.apply();
    hw.win->canvas().repaint();
    items = hw.win->project.furnitures().size();
  }
  st.counters["rooms"] = double(hw.win->project.rooms().size());
  st.counters["items"] = double(items);
}
BENCHMARK(BM_FitOut)->Arg(3)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// The roof build on a two-storey house of n separate blocks (the roof takes
// at most ROOF_VOL_MAX of them as volumes, the largest first): the pitch
// changes by a hair every run so no cached roof serves.
void BM_RoofBuild(benchmark::State& st) {
  const int n = int(st.range(0)), side = n == 1 ? 1 : n == 4 ? 2 : 4;
  HouseWindow hw(side, side, 2000.0, 2);
  hw.win->_set_roof(Value{{"style", "roof_hip"}});
  int i = 0;
  for (auto _ : st) {
    hw.win->_set_roof(Value{{"pitch", 25.0 + 0.01 * (i++ % 1000)}});
    hw.win->_build_roof();
    hw.win->canvas().repaint();
  }
  const Value plan = orvu::roof::plan(hw.win->project);
  st.counters["volumes"] = double(orvu::get(plan, "parts").is_array() ? orvu::get(plan, "parts").size() : 0);
}
BENCHMARK(BM_RoofBuild)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// ---- saving

// Saving a 1,000-wall storey with 10,000 items: the rooms found since the last
// edit are reused, so the cost is the file's text and its write.
void BM_SaveItems(benchmark::State& st) {
  home();
  M::Project p("生成");
  orvu::test::wall_grid(p, 1000);
  for (int i = 0; i < int(st.range(0)); ++i) {
    auto f = std::make_shared<M::FurnitureItem>();
    f->key = "sofa3";
    f->uid = p.new_uid("f");
    f->cx = 300.0 + (i % 100) * 600.0;
    f->cy = 300.0 + (i / 100) * 600.0;
    p.furnitures().push_back(f);
  }
  p.rooms();
  const QString file = home().path() + "/items.json";
  for (auto _ : st) orvu::io::save_project(file, p);
  st.counters["items"] = double(p.furnitures().size());
}
BENCHMARK(BM_SaveItems)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---- memory

// Resident set size of this process in kB, from /proc/self/status; 0 when unknown.
double rss_kb() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0.0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble();
  return 0.0;
}

void BM_OpenPlanMemory(benchmark::State& st) {
  home();
  const QString file = home().path() + "/grid.json";
  {
    M::Project p("生成");
    orvu::test::wall_grid(p, int(st.range(0)));
    orvu::io::save_project(file, p);
  }
  orvu::data::reset_model_registry();
  MW::MainWindow win;
  win.show();
  QApplication::processEvents();
  const double before = rss_kb();
  for (auto _ : st) {
    // The open command's steps: read into the live project, then the window's reset.
    (void)orvu::io::open_project(file, win.project);
    win._reset_after_load();
    win.canvas().repaint();
  }
  st.counters["rss_mb"] = rss_kb() / 1024.0;
  st.counters["rss_before_open_mb"] = before / 1024.0;
  st.counters["walls"] = double(win.project.walls().size());
}
BENCHMARK(BM_OpenPlanMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
