// Getting a scene's models ready: the baked layer, parallel conversion once
// per file, and the progress the view reports while it prepares.

#include "gpu_fixture.h"

#include "gpu3d/gpu_cache.h"
#include "gpu3d/prep.h"
#include "gpu3d/quick_view.h"
#include "models/project.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <set>
#include <sstream>
#include <thread>

namespace orvu::gpu3d {
namespace {

using namespace test;

// A stand-in converter: logs the model it was given, takes a moment, and
// writes a component named after the model into the output folder.
struct StandIn {
  explicit StandIn(const std::string& dir) : log(dir + "/runs") {
    const std::string p = dir + "/convert.sh";
    write_text(p, "#!/bin/sh\necho \"$1\" >> '" + log +
                      "'\nsleep 0.2\nb=$(basename \"$1\")\nprintf 'Node {\\n    Model { }\\n}\\n' > \"$3/${b%.*}.qml\"\n");
    fs::permissions(p, fs::perms::owner_all);
    set_balsam_program(p);
    _clear_model_maps();
  }
  ~StandIn() {
    set_balsam_program("");
    set_baked_layer_dir("");
    _clear_model_maps();
  }
  std::vector<std::string> runs() const {
    std::vector<std::string> out;
    std::istringstream in(read_text(log));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  std::string log;
};

std::string model(const std::string& dir, const std::string& name, const std::string& extra = "") {
  const std::string p = dir + "/" + name;
  write_text(p, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n" + extra);
  return p;
}

bool under(const std::string& path, const std::string& dir) { return path.rfind(dir + "/", 0) == 0; }

TEST(Prep, BakedConversionIsUsedWithoutConvertingWhileTheModelIsUnchanged) {
  const std::string d = fresh_dir("baked");
  StandIn tool(d);
  const std::string lib = d + "/lib";
  fs::create_directories(lib);
  const std::string chair = model(lib, "gen_chair.obj"), bed = model(lib, "gen_bed.obj");
  const BakeConvReport first = bake_conversions(lib, {chair, bed}, 2);
  EXPECT_EQ(first.converted, 2);
  EXPECT_TRUE(first.failed.empty());
  const std::string layer = lib + "/" + BAKED_LAYER;
  // Keyed as the per-user conversions are.
  EXPECT_TRUE(fs::exists(fs::path(layer) / _qt_tag(chair) / ".done"));

  set_baked_layer_dir(layer);
  const long long before = balsam_runs();
  const std::string qml = _model_qml_cached(chair);
  EXPECT_EQ(balsam_runs(), before);  // nothing converted
  EXPECT_TRUE(under(qml, layer)) << qml;
  EXPECT_FALSE(fs::exists(lib + "/_qt"));  // the layer is only read

  // A second bake keeps what is unchanged; a model gone takes its folder along.
  const BakeConvReport again = bake_conversions(lib, {chair}, 2);
  EXPECT_EQ(again.converted, 0);
  EXPECT_EQ(again.kept, 1);
  EXPECT_EQ(again.removed, 1);
  EXPECT_FALSE(fs::exists(fs::path(layer) / _qt_tag(bed)));

  // A model changed since the bake never shows its old conversion.
  model(lib, "gen_chair.obj", "v 2 2 2\n");
  _clear_model_maps();
  const std::string fresh = _model_qml_cached(chair);
  EXPECT_EQ(balsam_runs(), before + 1);
  EXPECT_FALSE(fresh.empty());
  EXPECT_FALSE(under(fresh, layer)) << fresh;
}

// The sky map's prefiltered form is made once in the build and read by the
// view; a stale or failed one is never served.
TEST(Prep, BakedLightProbeIsMadeOnceAndReadWhileCurrent) {
  const std::string d = fresh_dir("probe");
  const std::string tool = d + "/convert.sh", layer = d + "/layer";
  const auto converter = [&](const std::string& body) {
    write_text(tool, "#!/bin/sh\n" + body);
    fs::permissions(tool, fs::perms::owner_all);
  };
  converter("printf 'KTX' > \"$3/envmap.ktx\"\n");
  set_balsam_program(tool);
  set_baked_layer_dir(layer);
  fs::create_directories(layer);
  const long long before = balsam_runs();
  ASSERT_TRUE(bake_light_probe(layer));
  EXPECT_EQ(_baked_probe(), (fs::path(layer) / BAKED_PROBE).string());
  EXPECT_NE(_env_probe().find("envmap.ktx"), std::string::npos);
  EXPECT_TRUE(bake_light_probe(layer));
  EXPECT_EQ(balsam_runs(), before + 1);  // current: not made again

  // A map made from other content is stale; a converter leaving an empty file failed.
  write_text(layer + "/" + BAKED_PROBE_SOURCE, "other");
  EXPECT_FALSE(_baked_probe());
  converter("printf '' > \"$3/envmap.ktx\"\n");
  fs::remove(fs::path(layer) / BAKED_PROBE);
  EXPECT_FALSE(bake_light_probe(layer));
  EXPECT_FALSE(_baked_probe());
  EXPECT_NE(_env_probe().find("envmap.hdr"), std::string::npos);
  set_balsam_program("");
  set_baked_layer_dir("");
}

TEST(Prep, ParallelPreparationConvertsEachModelOnceAndReportsKOfN) {
  const std::string d = fresh_dir("parallel");
  StandIn tool(d);
  std::vector<std::string> paths;
  for (const char* n : {"sofa.obj", "lamp.obj", "desk.obj", "rug.obj"}) paths.push_back(model(d, n));
  SceneJob job;
  // Ten placements of four files, one of them also as a lamp.
  for (int i = 0; i < 6; ++i) job.models.push_back({i == 1, "f" + std::to_string(i), paths[std::size_t(i % 4)]});
  for (int i = 0; i < 4; ++i) job.extras.push_back({"x" + std::to_string(i), nullptr, paths[std::size_t(i % 2)]});
  std::vector<std::array<int, 3>> seen;
  const int n = _prepare_models(
      job, [&](PrepStep s, int k, int total) { seen.push_back({int(s), k, total}); }, 4);
  EXPECT_EQ(n, 4);
  std::vector<std::string> runs = tool.runs();
  std::sort(runs.begin(), runs.end());
  std::vector<std::string> want = paths;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(runs, want);  // each file once
  const std::vector<std::array<int, 3>> steps{{0, 0, 4}, {0, 1, 4}, {0, 2, 4}, {0, 3, 4}, {0, 4, 4}};
  EXPECT_EQ(seen, steps);
  // The rows find everything ready; a second preparation has nothing to do.
  EXPECT_EQ(_furniture_rows(job).size(), 10u);
  EXPECT_EQ(_prepare_models(job, {}, 4), 0);
  EXPECT_EQ(tool.runs().size(), 4u);

  // Two first requests for one new file at once: one conversion.
  const std::string shelf = model(d, "shelf.obj");
  std::string a, b;
  std::thread t1([&] { a = _model_qml_cached(shelf); });
  std::thread t2([&] { b = _model_qml_cached(shelf); });
  t1.join();
  t2.join();
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(tool.runs().size(), 5u);
}

TEST(Prep, TheViewReportsEachStepOnItsOwnThread) {
  const std::string d = fresh_dir("progress");
  StandIn tool(d);
  auto job = std::make_shared<SceneJob>();
  for (const char* n : {"a.obj", "b.obj", "c.obj"}) job->models.push_back({false, n, model(d, n)});
  job->faces = {quad(0, 0, 1000, 0, QColor(90, 160, 90))};
  models::Project project;
  QuickView3D view(project);
  // Wait for the view's own first scene, then hand it the job.
  QTRY_VERIFY_WITH_TIMEOUT(view._applied_seq == view._seq, 20000);
  QObject ui;
  std::vector<std::array<int, 3>> seen;
  bool on_gui = true;
  QObject::connect(&view, &QuickView3D::prep_progress, &ui, [&](int s, int k, int n) {
    on_gui = on_gui && QThread::currentThread() == ui.thread();
    seen.push_back({s, k, n});
  });
  job->seq = view._next_seq();
  view._ensure_worker().submit(job);
  view._poll->start();
  QTRY_VERIFY_WITH_TIMEOUT(!seen.empty() && seen.back()[0] == int(PrepStep::ready), 20000);
  EXPECT_TRUE(on_gui);
  const std::vector<std::array<int, 3>> want{{0, 0, 3}, {0, 1, 3}, {0, 2, 3}, {0, 3, 3}, {1, 0, 1},
                                             {1, 1, 1}, {2, 0, 1}, {3, 1, 1}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(view._applied_seq, job->seq);
  EXPECT_EQ(prep_message(PrepStep::models, 2, 3), QStringLiteral("正在准备 3D 视图：转换模型 2/3"));
}

}  // namespace
}  // namespace orvu::gpu3d
