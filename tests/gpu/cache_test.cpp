// Cache files, grouping, rows, worker and the job's filters.

#include "gpu_fixture.h"

#include "gpu3d/gpu_cache.h"
#include "gpu3d/quick_view.h"
#include "gpu3d/structure.h"
#include "gpu3d/worker.h"
#include "models/project.h"
#include "models/records.h"
#include "view3d/view3d.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <sys/time.h>

namespace orvu::gpu3d {
namespace {

using namespace test;

TEST(EnvMap, BytesAndPixels) {
  using B = std::array<std::uint8_t, 4>;
  EXPECT_EQ(_rgb_to_rgbe(0, 0, 0), (B{0, 0, 0, 0}));
  // The largest channel fixes the shared exponent, stored with 128 added, and each channel becomes
  // a fraction of it times 256. For 1 the fraction is 0.5 and the exponent 1, giving 128 and 129;
  // in the next check 0.5 gives 128 with exponent 0, so 0.25 and 0.125 come out as 64 and 32.
  EXPECT_EQ(_rgb_to_rgbe(1, 1, 1), (B{128, 128, 128, 129}));
  EXPECT_EQ(_rgb_to_rgbe(0.5, 0.25, 0.125), (B{128, 64, 32, 128}));
  const std::string m = _envmap_bytes();
  // The header takes 49 bytes and the uncompressed pixels 512 * 256 * 4 = 524288, which makes
  // 524337.
  ASSERT_EQ(m.size(), 524337u);
  EXPECT_EQ(m.substr(0, 49), "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 256 +X 512\n");
  // Reads the first pixel of a row, so the checks below follow the map from top to bottom at one
  // column.
  const auto px = [&](int row) { return m.substr(49 + std::size_t(row) * 512 * 4, 4); };
  EXPECT_EQ(px(0), std::string("\xAE\xA7\x9F\x7F", 4));
  EXPECT_EQ(px(255), std::string("\xB8\xB1\xA8\x7E", 4));
  // Between rows 143 and 144 the exponent byte falls from 127 to 126, which means the brightest
  // channel drops below 0.25 there.
  EXPECT_EQ(px(143)[3], '\x7F');
  EXPECT_EQ(px(144)[3], '\x7E');
  // The height is half the width in whole numbers: width 2 gives one row of two pixels, and width
  // 1 gives height 0 and a header with no pixels behind it.
  EXPECT_EQ(_envmap_bytes(2), "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 2\n" + std::string("\xAE\xA7\x9F\x7F\xAE\xA7\x9F\x7F", 8));
  EXPECT_EQ(_envmap_bytes(1), "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 0 +X 1\n");
  const std::string probe = _env_probe("    ");
  EXPECT_EQ(probe.rfind("    lightProbe: Texture {\n        source: \"file://", 0), 0u) << probe;
  EXPECT_EQ(fs::file_size(_ensure_envmap()), 524337u);
}

void set_age(const fs::path& p, int seconds_ago) {
  const timeval now{time(nullptr) - seconds_ago, 0};
  // The first entry is the access time and the second the modification time; both get the same
  // age.
  const timeval tv[2] = {now, now};
  ::utimes(p.c_str(), tv);
}

TEST(Prune, KeepsTheNewestSceneFolders) {
  const fs::path c = appinfo::CACHE_DIR();
  fs::create_directories(c);
  // Scene folders left by earlier tests would count towards the limit and spoil the exact numbers
  // checked below.
  for (const auto& e : fs::directory_iterator(c))
    if (e.path().filename().string().starts_with("s")) fs::remove_all(e.path());
  for (int i = 0; i < 40; ++i) {
    const fs::path d = c / ((i % 2 ? "scene_" : "struct_") + std::to_string(100 + i));
    // The subfolder is made before the age is set, because creating it would renew the
    // modification time of its parent.
    fs::create_directories(d / "x");
    set_age(d, 1000 - i);  // higher numbers are newer
  }
  fs::create_directories(c / "_models");
  set_age(c / "_models", 5000);
  _prune_scene_cache();
  int left = 0;
  for (const auto& e : fs::directory_iterator(c)) {
    const std::string n = e.path().filename().string();
    if (n.starts_with("scene_") || n.starts_with("struct_")) {
      ++left;
      // Of the numbers 100 to 139 the eight oldest, 100 to 107, must go. The two prefixes share
      // one limit: there are only 20 folders of each, so a limit of 32 for each kind would have
      // removed none.
      EXPECT_GE(std::stoi(n.substr(n.find('_') + 1)), 108) << n;
    }
  }
  EXPECT_EQ(left, 32);
  // This folder is older than all the scene folders and still stays, so pruning goes by name
  // before it goes by age.
  EXPECT_TRUE(fs::exists(c / "_models"));
}

TEST(ModelCache, FoldersLookUpAndNativeSize) {
  const std::string d = fresh_dir("models");
  // Space and brackets each turn into one underscore, and a dash parts the name from a suffix.
  EXPECT_EQ(_qt_tag(d + "/arm chair (2).glb").substr(0, 14), "arm_chair__2_-");
  // Replacement works on characters, not bytes: two Chinese characters give two underscores,
  // although they take six bytes in UTF-8.
  EXPECT_EQ(_qt_tag(d + "/椅子.glb").substr(0, 3), "__-");
  // A long name is cut to 40 characters; the dash and a suffix of ten follow.
  EXPECT_EQ(_qt_tag(d + "/" + std::string(50, 'a') + ".obj").size(), 40u + 1 + 10);
  // Case-sensitive paths: two names, two folders.
  EXPECT_NE(_qt_tag(d + "/A.glb"), _qt_tag(d + "/a.glb"));
  const auto outs = _model_outs(d + "/chair.glb");
  ASSERT_EQ(outs.size(), 2u);
  EXPECT_EQ(fs::path(outs[0]).parent_path(), fs::path(d) / "_qt");
  fs::create_directories(outs[0]);
  write_text(outs[0] + "/Sofa.qml", "Node {}");
  EXPECT_FALSE(_qml_in(outs[0], d + "/chair.glb"));  // no marker
  write_text(outs[0] + "/.done", "ok");
  EXPECT_FALSE(_qml_in(outs[0], d + "/chair.glb"));  // another model's component is never taken
  write_text(outs[0] + "/Chair.qml", "Node {}");
  // A component is accepted only when the marker is there and the file carries the model's own
  // name with a capital first letter, chair.glb becoming Chair.qml.
  EXPECT_EQ(_qml_in(outs[0], d + "/chair.glb"), outs[0] + "/Chair.qml");
  EXPECT_EQ(_model_qml_cached(""), "");
  EXPECT_EQ(_model_qml_cached(d + "/none.glb"), "");
  // A model that is not there still gets a usable size, width 1 and base 0, instead of an error.
  const Native n = _model_native(d + "/none.glb");
  EXPECT_EQ(n.nw, 1.0);
  EXPECT_EQ(n.ymin, 0.0);
  // The file's y axis points up: x runs from -0.4 to 0.6 (width 1.0), z from -0.25 to 0.25 (depth
  // 0.5), and y from 0.1 to 0.9 (height 0.8, base 0.1).
  write_text(d + "/box.obj", "v -0.4 0.1 -0.25\nv 0.6 0.9 -0.25\nv 0.6 0.1 0.25\nf 1 2 3\n");
  const Native b = _model_native(d + "/box.obj");
  EXPECT_NEAR(b.nw, 1.0, 1e-9);
  EXPECT_NEAR(b.nd, 0.5, 1e-9);
  EXPECT_NEAR(b.nh, 0.8, 1e-9);
  EXPECT_NEAR(b.ymin, 0.1, 1e-9);
}

TEST(Rows, InstanceScaleAndFailedModels) {
  struct Case {
    std::string fit;
    std::array<double, 3> want;
  };
  // The wanted size is 1000 wide, 500 deep and 2000 high in millimetres, for a model of one metre
  // each way; the result is in the order x, height, z. "stretch" scales each axis by itself, the
  // empty fit takes the smallest factor for all three, and "curve" takes the smaller plan factor
  // for x and z but keeps the height's own.
  for (const auto& c : std::vector<Case>{{"stretch", {1.0, 2.0, 0.5}}, {"", {0.5, 0.5, 0.5}}, {"curve", {0.5, 2.0, 0.5}}})
    EXPECT_EQ(_inst_scale(c.fit, 1000, 500, 2000, 1, 1, 1), c.want) << c.fit;
  // A native size of zero must not turn into a division that gives infinity or NaN.
  EXPECT_TRUE(std::isfinite(_inst_scale("stretch", 1000, 500, 2000, 0, 0, 0)[0]));
  SceneJob job;
  EXPECT_TRUE(_furniture_rows(job).empty());
  job.models.push_back({false, "u1", "", 0, 0, 0, 0, 1000, 1000, 1000, ""});
  job.extras.push_back({"x||missing.glb|0|0", nullptr, "missing.glb"});
  EXPECT_TRUE(_furniture_rows(job).empty());
}

TEST(Grouping, WallSidesWearThePaintedFinishes) {
  // The built-in hook paints the finish; a key the catalogue lacks wears white paint.
  SceneJob job;
  auto side = quad(0, 0, 100, 0, QColor(200, 200, 200));
  side.wall = "w1";
  side.hint = view3d::Hint::xy(0, 1);
  job.faces = {side};
  for (const std::string key : {"brick_white", "../evil"}) {
    job.wall_mat = key;
    const Grouped g = _group_faces(job);
    ASSERT_EQ(g.keys.size(), 1u);
    EXPECT_EQ(g.keys[0].kind, GroupKind::wall);
    ASSERT_TRUE(g.keys[0].tex);
    // The unknown key ends at the white paint's file and tile size, so its path characters never
    // reach the file name.
    const std::string want = key == "brick_white" ? "/walltex/brick_white.png" : "/walltex/paint_white.png";
    EXPECT_TRUE(g.keys[0].tex->png.ends_with(want)) << g.keys[0].tex->png;
    EXPECT_TRUE(std::filesystem::is_regular_file(g.keys[0].tex->png));
    EXPECT_EQ(g.keys[0].tex->tile, key == "brick_white" ? 0.8 : 2.0);
  }
}

TEST(Grouping, KeysAndQuantisation) {
  // Colours go down to a multiple of 8, so 255 becomes 248. Opacity below goes to the nearest
  // multiple of 64 and is capped: 240 would reach 256 and becomes 255.
  for (auto [in, out] : std::vector<std::pair<int, int>>{{0, 0}, {7, 0}, {8, 8}, {255, 248}}) EXPECT_EQ(_q8(in), out);
  for (auto [in, out] : std::vector<std::pair<int, int>>{{16, 0}, {48, 64}, {80, 64}, {240, 255}, {255, 255}})
    EXPECT_EQ(_qa(in), out) << in;
  // Without the painted finishes first; the hook is put back at the end.
  const struct Restore {
    WallTexFn fn;
    // Runs on every way out of the test, also when a failed ASSERT returns early, so later tests
    // find the hook they expect.
    ~Restore() { wall_texture_hook() = fn; }
  } restore{wall_texture_hook()};
  wall_texture_hook() = nullptr;
  SceneJob job;
  job.wall_mat = "paint_white";
  auto side = quad(0, 0, 100, 0, QColor(200, 200, 200));
  side.wall = "w1";
  side.hint = view3d::Hint::xy(0, 1);
  auto lit = side;
  // Small enough to become 0.0 in the group key, yet the face still counts as glowing and does not
  // join the plain group.
  lit.emis = 0.004;
  auto tex = quad(0, 0, 100, 0, QColor(10, 10, 10));
  tex.tex = std::make_shared<mesh::TextureSpec>(mesh::TextureSpec{"/no/such.png"});
  auto outer = side;
  outer.exterior = true;
  outer.mat = "oak";
  // Five faces make four groups: 201, 203 and 204 all go down to 200, so the last quad joins the
  // first face.
  job.faces = {side, lit, tex, outer, quad(0, 0, 1, 0, QColor(201, 203, 204, 255))};
  Grouped g = _group_faces(job);
  ASSERT_EQ(g.keys.size(), 4u);
  EXPECT_EQ(g.keys[0].kind, GroupKind::plain);  // no finish image yet: by colour
  EXPECT_EQ(g.keys[1].kind, GroupKind::emis);
  EXPECT_EQ(g.keys[1].e, 0.0);
  EXPECT_EQ(g.keys[2].kind, GroupKind::tex);
  EXPECT_EQ(g.keys[3].kind, GroupKind::mat);
  EXPECT_EQ(g.polys[0].size(), 2u);  // nearly equal colours share a group
  // The groups reach their presets through pointers, so this must outlive them; a deque also keeps
  // its elements in place while it grows at the end.
  std::deque<mesh::MatPreset> presets;
  const auto groups = _out_groups(g, presets);
  ASSERT_EQ(groups[1].preset->emissive.size(), 3u);
  EXPECT_EQ(groups[1].preset->emissive[0], 0.0);
  EXPECT_EQ(groups[3].preset->metalness, 0.0);
  EXPECT_EQ(groups[3].preset->roughness, 0.52);

  // With a finish image, the wall side groups by its finish.
  wall_texture_hook() = [](const std::string& k, const Value&) { return std::optional<std::string>("/t/" + k + ".png"); };
  const Grouped w = _group_faces(job);
  // The hook is emptied again before the digests are compared with g, which was grouped without
  // one.
  wall_texture_hook() = nullptr;
  EXPECT_EQ(w.keys[0].kind, GroupKind::wall);
  EXPECT_EQ(w.keys[0].name, "paint_white");
  EXPECT_NE(w.digest, g.digest);

  // The digest follows geometry and finishes only.
  EXPECT_EQ(_group_faces(job).digest, g.digest);
  job.wmat["w1"] = "x";
  EXPECT_NE(_group_faces(job).digest, g.digest);
  // The finish is taken out again so that the next difference can come from the moved point alone.
  job.wmat.clear();
  // Even a shift this small must change the digest, so points may not be rounded to a coarser step
  // before they enter it.
  job.faces[0].pts[0][0] += 1e-9;
  EXPECT_NE(_group_faces(job).digest, g.digest);
}

TEST(Job, HiddenFilterFidsAndSnippet) {
  // Wall "n" has its room on -y (beyond it, seen from a camera on +y); wall
  // "f" has its room on +y; the partition "p" has rooms on both sides.
  const view3d::RoomSides sides{{"n", {{0, -1}}}, {"f", {{0, 1}}}, {"p", {{0, 1}, {0, -1}}}, {"e", {{1, 0}}}};
  const HiddenFilter at180(180.0, false, false, true, sides);  // camera on the plan's +y side
  const auto side = [](const std::string& wall, double x, double y) {
    view3d::Face f = quad(0, 0, 1, 0, Qt::white);
    f.wall = wall;
    f.hint = view3d::Hint::xy(x, y);
    return f;
  };
  // The direction from the wall to its room is compared with the direction to the camera: (0, -1)
  // against (0, 1) gives -1, so the wall stands between the camera and its room and is hidden.
  EXPECT_TRUE(at180(side("n", 0, -1)));
  auto ext = side("n", 0, 1);
  ext.exterior = true;
  EXPECT_TRUE(at180(ext));  // the near wall goes whole
  auto pane = quad(0, 0, 1, 0, Qt::white);  // glass the wall holds
  pane.wall = "n";
  pane.trim = true;
  EXPECT_TRUE(at180(pane));
  EXPECT_FALSE(at180(side("f", 0, 1)));
  // One of the partition's two rooms lies on the camera's side, and that is enough to keep it,
  // whichever way the face itself looks.
  EXPECT_FALSE(at180(side("p", 0, -1)));
  EXPECT_FALSE(at180(side("e", 1, 0)));  // seen edge-on
  EXPECT_FALSE(at180(quad(0, 0, 1, 0, Qt::white)));
  // Exactly on the grazing threshold stays (yaw 90: the camera on +x).
  EXPECT_FALSE(HiddenFilter(90.0, false, false, true, {{"g", {{-0.08, 0}}}})(side("g", -0.08, 0)));
  // The limit is -0.08 and must be passed: -0.09 is hidden, while the exact value above stays.
  EXPECT_TRUE(HiddenFilter(90.0, false, false, true, {{"g", {{-0.09, 0}}}})(side("g", -0.09, 0)));
  EXPECT_FALSE(HiddenFilter(180.0, true, false, true, sides)(side("n", 0, -1)));  // walking
  // Placed models follow the wall they name by the same rule as faces; one that names no wall
  // stays.
  view3d::ModelPlacement curtain;
  curtain.wall = "n";
  EXPECT_TRUE(at180(curtain));
  curtain.wall = "f";
  EXPECT_FALSE(at180(curtain));
  view3d::ModelPlacement window;
  window.wall = "n";
  EXPECT_TRUE(at180(window));
  EXPECT_FALSE(at180(view3d::ModelPlacement()));
  auto ceil = quad(0, 0, 1, 0, Qt::white);
  ceil.ceil = true;
  EXPECT_TRUE(at180(ceil));
  EXPECT_FALSE(HiddenFilter(180.0, true, false, false)(ceil));
  auto roof = side("f", 0, 1);
  roof.roof = true;
  EXPECT_TRUE(HiddenFilter(180.0, false, true, false)(roof));
  // The position enters the id as whole numbers, 1234.5 as 1234 and 800.2 as 800.
  EXPECT_EQ(extra_fid("", "p.glb", 1234.5, 800.2), "x||p.glb|1234|800");
  const std::string s = lamp_snippet({"L|room3@0", 2.0, 2.4, -3.0, 1.0, 0.914, 0.769, 0.15});
  EXPECT_NE(s.find("        position: Qt.vector3d(2.0000, 2.4000, -3.0000)\n"), std::string::npos);
  // lightAmt stays a name in the QML text, so the brightness is still an expression there and not
  // a finished number.
  EXPECT_NE(s.find("        brightness: 0.150 * lightAmt\n"), std::string::npos);
  EXPECT_EQ(s.rfind("    // 室内灯光聚合\n    PointLight {\n", 0), 0u);
}

// The faces standing over the plan rectangle [x0, x1] x [y0, y1] above the floor.
std::vector<std::vector<view3d::Vec3>> faces_over(const std::vector<view3d::Face>& faces, double x0, double x1,
                                                  double y0, double y1) {
  std::vector<std::vector<view3d::Vec3>> out;
  for (const auto& f : faces) {
    if (f.draw_layer() < 2) continue;
    // A face without points starts as false and is left out; otherwise every point must lie inside
    // the rectangle, edges included, which drops larger faces that merely cross it.
    bool in = !f.pts.empty();
    for (const auto& p : f.pts) in = in && p[0] >= x0 && p[0] <= x1 && p[1] >= y0 && p[1] <= y1;
    if (in) out.push_back(f.pts);
  }
  return out;
}

TEST(Job, ItemWithoutModelFileIsTheCatalogueBoxSilently) {
  models::Project project;
  for (const auto& [model, cx] : {std::pair<std::string, long long>{"", 0}, {"/nowhere/chair.glb", 3000}}) {
    auto f = std::make_shared<models::FurnitureItem>();
    f->key = "lib_no_such_model";  // the catalogue answers with its plain model record
    f->cx = cx;
    f->cy = 1000;
    f->model = model;
    f->uid = project.new_uid("f");
    project.furnitures().push_back(std::move(f));
  }
  QuickView3D view(project);
  // With the timer stopped, the view starts no delayed rebuild of its own and the test makes the
  // job by hand.
  view._debounce->stop();
  auto c = view._collect_faces();
  const auto job = view._make_job(std::move(c.faces), *c.view);
  EXPECT_TRUE(job->models.empty());
  // Each item is the box the software view draws for it.
  view3d::View3D soft(project);
  soft._build();
  for (double cx : {0.0, 3000.0}) {
    // The items stand at y 1000 and fit within 400 of their centres, so the ranges -400 to 400 and
    // 2600 to 3400 catch one box each.
    const auto box = faces_over(job->faces, cx - 400, cx + 400, 600, 1400);
    EXPECT_EQ(box.size(), 5u) << cx;
    EXPECT_EQ(box, faces_over(soft._faces(), cx - 400, cx + 400, 600, 1400)) << cx;
  }
  // Building the scene prints nothing about them.
  std::ostringstream err;
  // The old buffer is put back right after the build, since std::cerr must not keep pointing at
  // err once the test ends.
  std::streambuf* was = std::cerr.rdbuf(err.rdbuf());
  const ScenePayload p = _build_layers(*job);
  std::cerr.rdbuf(was);
  EXPECT_EQ(err.str().find("模型转 QML 失败"), std::string::npos) << err.str();
  EXPECT_TRUE(p.rows.empty());
}

TEST(Worker, NewestJobWinsAndStopDrops) {
  ResultQueue q;
  std::atomic<int> built{0};
  std::atomic<bool> release{false};
  // The build waits for release, which lets the test hold the worker inside a job while it submits
  // more. The worker is declared after the queue and the flags it refers to, so it is destroyed
  // before them.
  _SceneBuild w(q, [&](const SceneJob& j) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ++built;
    if (j.seq == 9) throw std::runtime_error("rows");
    return ScenePayload{};
  });
  w.start();
  auto job = [](long long s) {
    auto j = std::make_shared<SceneJob>();
    j->seq = s;
    return j;
  };
  w.submit(job(1));
  while (!w.busy()) std::this_thread::yield();
  // Gives the worker time to take job 1 into its build; if it were still waiting, job 2 would
  // replace it and only one build would be counted.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  w.submit(job(2));
  w.submit(job(3));
  w.submit(job(4));
  release = true;
  while (w.busy()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  auto r = q.get_nowait();
  ASSERT_TRUE(r);
  // Jobs 2 and 3 were replaced while waiting, so just 1 and 4 are built, and the one result left
  // in the queue is that of job 4.
  EXPECT_EQ(r->first, 4);
  EXPECT_FALSE(q.get_nowait());
  EXPECT_EQ(built.load(), 2);
  // A failing build posts none and the worker serves the next job.
  w.submit(job(9));
  while (w.busy()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  r = q.get_nowait();
  ASSERT_TRUE(r);
  // The failed job still leaves an entry in the queue, with its number but no payload, so a reader
  // learns that it ended.
  EXPECT_FALSE(r->second);
  // A build still running when the view stops posts nothing, and the job
  // waiting behind it never runs.
  release = false;
  w.submit(job(10));
  while (!w.busy()) std::this_thread::yield();
  w.submit(job(11));
  w.stop();
  // Release must come after stop, so that the build ends in a stopped worker, and before join,
  // which would otherwise wait forever for the held build.
  release = true;
  w.join();
  EXPECT_FALSE(w.is_alive());
  EXPECT_FALSE(q.get_nowait());
}

}  // namespace
}  // namespace orvu::gpu3d
