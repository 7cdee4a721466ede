// Speed of model reading, thumbnails and GLB writing on generated models.

#include "mesh/glb_writer.h"
#include "mesh/mesh.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace orvu::mesh {
namespace {

// A grid of squares, two triangles each, gently waved so it is no flat plate.
std::vector<std::vector<Vec3>> squares(long tris) {
  std::vector<std::vector<Vec3>> faces;
  // Rounding the root down and adding one makes side * side larger than n, and keeps side above
  // zero for the division below. For 10,000 triangles n is 5000 and side is 71, room for 5041
  // squares. An odd count loses one triangle.
  const long n = tris / 2, side = long(std::sqrt(double(n))) + 1;
  for (long k = 0; k < n; ++k) {
    const double x = double(k % side) * 10, y = double(k / side) * 10, z = std::sin(x * 0.01) * 50;
    // Both corners at y + 10 are raised by 5, so each square is a flat, tilted quad. Its height
    // comes from its own left edge, so neighbours need not meet.
    faces.push_back({{x, y, z}, {x + 10, y, z}, {x + 10, y + 10, z + 5}, {x, y + 10, z + 5}});
  }
  return faces;
}

QTemporaryDir& folder() {
  // Created on first use and removed with its contents at normal program exit, so the benchmarks
  // can share files for the whole run.
  static QTemporaryDir d;
  return d;
}

// Two copies of each model, so that loading them in turn reads a file every time.
std::pair<std::string, std::string> model(const std::string& ext, long tris) {
  static std::map<std::pair<std::string, long>, std::pair<std::string, std::string>> made;
  auto& slot = made[{ext, tris}];
  // The benchmark library may call a benchmark function several times while it settles the
  // iteration count; a filled slot means the files are already there.
  if (!slot.first.empty()) return slot;
  const std::string base = folder().filePath(QString::fromStdString(std::to_string(tris))).toStdString();
  if (ext == ".glb") {
    write_glb(base + "a.glb", {{{200, 180, 160}, squares(tris), {}, nullptr}});
    QFile::copy(QString::fromStdString(base + "a.glb"), QString::fromStdString(base + "b.glb"));
  } else {
    std::string text;
    long v = 0;
    for (const auto& f : squares(tris)) {
      // Turns the z-up coordinates into y-up ones: (10, 20, 50) is written as "10 50 -20".
      for (const Vec3& p : f) text += "v " + std::to_string(p[0]) + " " + std::to_string(p[2]) + " " + std::to_string(-p[1]) + "\n";
      // OBJ indices start at 1 and count through the whole file. v is the number of vertices
      // before this square, so the first face is 1 2 3 4 and the second 5 6 7 8.
      text += "f " + std::to_string(v + 1) + " " + std::to_string(v + 2) + " " + std::to_string(v + 3) + " " +
              std::to_string(v + 4) + "\n";
      v += 4;
    }
    for (const char* s : {"a.obj", "b.obj"}) {
      QFile f(QString::fromStdString(base + s));
      f.open(QIODevice::WriteOnly);
      f.write(text.data(), qint64(text.size()));
    }
  }
  slot = {base + "a" + ext, base + "b" + ext};
  return slot;
}

void load(benchmark::State& state, const std::string& ext) {
  // The files are made before the timed loop starts, so generating them is not measured.
  const auto [a, b] = model(ext, state.range(0));
  bool flip = false;
  for (auto _ : state) {
    // flip starts false and is turned before use, so the first pass loads a, the next b, and so
    // on.
    benchmark::DoNotOptimize(load_mesh((flip = !flip) ? a : b));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_load_obj(benchmark::State& s) { load(s, ".obj"); }
void BM_load_glb(benchmark::State& s) { load(s, ".glb"); }
BENCHMARK(BM_load_obj)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_glb)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A small OBJ naming one large material library on every line: the library
// is read once, not once per line.
void BM_obj_repeated_library(benchmark::State& state) {
  const QString dir = folder().filePath(QStringLiteral("libs"));
  QDir().mkpath(dir);
  std::string mtl;
  for (int i = 0; i < 20'000; ++i) mtl += "newmtl m" + std::to_string(i) + "\nKd 0.5 0.4 0.3\n";
  std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  for (long i = 0; i < state.range(0); ++i) obj += "mtllib lib.mtl\nusemtl m7\nf 1 2 3\n";
  // The files are written again on each call of the function, hence Truncate, but outside the
  // timed loop.
  for (const auto& [name, text] : {std::pair{"lib.mtl", &mtl}, std::pair{"many.obj", &obj}}) {
    QFile f(dir + u'/' + QLatin1String(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) state.SkipWithError("cannot write");
    f.write(text->data(), qint64(text->size()));
  }
  const std::string path = QString(dir + QStringLiteral("/many.obj")).toStdString();
  // One path is enough here because the reader is called directly and not through load_mesh, for
  // which the other benchmarks alternate two copies.
  for (auto _ : state) benchmark::DoNotOptimize(_read_obj(path));
}
BENCHMARK(BM_obj_repeated_library)->Arg(1'000)->Unit(benchmark::kMillisecond);

void BM_render_thumb(benchmark::State& state) {
  // m owns the mesh for the whole loop, so the raw pointer given to render_thumb stays valid and
  // loading is not timed.
  const MeshPtr m = load_mesh(model(".glb", state.range(0)).first);
  for (auto _ : state) benchmark::DoNotOptimize(render_thumb(m.get()));
}
BENCHMARK(BM_render_thumb)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_write_glb(benchmark::State& state) {
  // The argument counts squares here, not triangles: 200,000 means 400,000 triangles.
  const std::vector<MaterialGroup> groups{{{200, 180, 160}, squares(2 * state.range(0)), {}, nullptr}};
  const std::string path = folder().filePath("w.glb").toStdString();
  for (auto _ : state) benchmark::DoNotOptimize(write_glb(path, groups));
}
BENCHMARK(BM_write_glb)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvu::mesh

// Triangulation of concave faces: a star of `points` corners (half tips, half
// notches) on a gently tilted plane, in metres as the GLB writer passes them.
#include "mesh/export_geom.h"

#include <numbers>

namespace orvu::mesh {
namespace {

std::vector<Vec3> star(long points) {
  std::vector<Vec3> out;
  for (long i = 0; i < points; ++i) {
    // Tips and notches alternate cleanly around the ring only for an even number of points; with
    // an odd one the last and first corners would both be tips.
    const double a = 2 * std::numbers::pi * double(i) / double(points), r = i % 2 ? 1.2 : 3.0;
    const double x = r * std::cos(a), y = r * std::sin(a);
    // The second coordinate depends on x alone, so all corners lie exactly in one plane. The first
    // is (3, 2.1, 0).
    out.push_back({x, 0.2 * x + 1.5, -y});
  }
  return out;
}

void BM_tri_earclip_star(benchmark::State& state) {
  const std::vector<Vec3> pts = star(state.range(0));
  std::size_t tris = 0;
  for (auto _ : state) {
    const auto t = _tri_earclip(pts);
    // Kept from the last pass for the counter below. A complete triangulation of a simple ring of
    // n corners has n - 2 triangles, so 98 for 100 points.
    tris = t.size();
    benchmark::DoNotOptimize(t.data());
  }
  state.counters["triangles"] = double(tris);
  // Items are corners of the ring here, whereas the load benchmarks count triangles.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_tri_earclip_star)->Arg(100)->Arg(1'000)->Arg(2'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvu::mesh
