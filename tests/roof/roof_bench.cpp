// Roof geometry (cache miss and hit) on a generated house, and the
// triangulation, height field and part builder (ring, field, mesh, gable
// strips, structure lines, members) on outlines of 4, 40 and 400 corners,
// the tile relief of the 40-corner outline at each tile grade, the
// assembled faces of one part on each outline at each grade, and one tile of
// each kind from the tile kit, and the whole roof of a house kilometres long.
#include "roof/assembly.h"
#include "roof/build_part.h"
#include "roof/faces.h"
#include "roof/field.h"
#include "roof/geometry.h"
#include "roof/triangulate.h"

#include "data/roofs.h"
#include "houses.h"
#include "models/project.h"
#include "support/generated_house.h"
#include "support/roof_outlines.h"
#include "tilegen/tiles.h"

#include <benchmark/benchmark.h>

namespace RF = orvu::roof;
using orvu::Value;

namespace {

// An orthogonal comb of about `n` corners.
RF::Ring comb(int n) { return RF::_clean(orvu::test::comb_ring(std::max(1, (n - 2) / 4))); }

void BM_GeometryMiss(benchmark::State& st) {
  orvu::models::Project p("bench");
  orvu::test::make_house(p, 60, 1);
  double pitch = 20.0;
  for (auto _ : st) {
    pitch += 0.01;  // a new key every time
    p.roof = Value{{"style", "roof_hip"}, {"pitch", pitch}};
    benchmark::DoNotOptimize(RF::geometry(p));
  }
}
BENCHMARK(BM_GeometryMiss)->Unit(benchmark::kMillisecond);

void BM_GeometryHit(benchmark::State& st) {
  orvu::models::Project p("bench");
  orvu::test::make_house(p, 60, 1);
  p.roof = Value{{"style", "roof_hip"}};
  RF::geometry(p);
  for (auto _ : st) benchmark::DoNotOptimize(RF::geometry(p));
}
BENCHMARK(BM_GeometryHit)->Unit(benchmark::kMillisecond);

void BM_Triangulate(benchmark::State& st) {
  const RF::Ring r = comb(static_cast<int>(st.range(0)));
  for (auto _ : st) benchmark::DoNotOptimize(RF::_triangulate(r));
}
BENCHMARK(BM_Triangulate)->Arg(4)->Arg(40)->Arg(400);

void BM_Field(benchmark::State& st) {
  const RF::Ring r = comb(static_cast<int>(st.range(0)));
  const Value p{{"kind", "hip"}, {"pitch", 30.0}};
  for (auto _ : st) benchmark::DoNotOptimize(RF::Field(r, p, 3000.0));
}
BENCHMARK(BM_Field)->Arg(4)->Arg(40)->Arg(400);

void BM_BuildPart(benchmark::State& st) {
  const RF::Ring r = comb(static_cast<int>(st.range(0)));
  const Value p{{"kind", "gable"}, {"pitch", 30.0}, {"eave", 500.0},
                {"purlin", {{"on", true}, {"b", 80.0}, {"h", 120.0}, {"pitch", 1200.0}}},
                {"rafter", {{"on", true}}}, {"batten", {{"on", true}, {"b", 30.0}, {"h", 40.0}, {"pitch", 300.0}}},
                {"truss", {{"on", false}}}};
  std::size_t faces = 0;
  for (auto _ : st) {
    const RF::RoofRecordPtr part = RF::_build(0, p, r, 3000.0);
    faces = part->tris3.size() + part->walls.size();
    benchmark::DoNotOptimize(part);
  }
  st.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_BuildPart)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_TileFaces(benchmark::State& st) {
  const RF::Ring r = comb(40);
  const Value p{{"kind", "hip"}, {"pitch", 30.0}, {"mat_key", "tile_cn"}, {"tile_grade", st.range(0)}};
  const RF::Field fld(r, p, 3000.0);
  const Value& mat = orvu::data::roof_mat("tile_cn");
  std::size_t faces = 0;
  for (auto _ : st) {
    const auto f = RF::_tile_faces(p, fld, mat);
    faces = f.size();
    benchmark::DoNotOptimize(f);
  }
  st.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_TileFaces)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PartFaces(benchmark::State& st) {
  const RF::Ring r = comb(static_cast<int>(st.range(0)));
  Value p{{"kind", "gable"}, {"pitch", 30.0}, {"eave", 500.0}, {"t", 120.0}, {"mat_key", "tile_cn"},
          {"matx", orvu::data::roof_mat("tile_cn")}, {"tile_grade", st.range(1)}};
  const RF::RoofRecordPtr part = RF::_build(0, p, r, 3000.0);
  const orvu::models::Project project("bench");
  std::size_t faces = 0;
  for (auto _ : st) {
    const auto f = RF::_part_faces(*part, project);
    faces = f.size();
    benchmark::DoNotOptimize(f);
  }
  st.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_PartFaces)->ArgsProduct({{4, 40, 400}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The whole roof of a 10 km x 6 km house (and of the largest a file may
// hold) at the top tile grade with all framing shown, built afresh each time.
void BM_HugeRoof(benchmark::State& st) {
  orvu::models::Project p("bench");
  const double w = st.range(0) ? 1e8 : 1e7, d = st.range(0) ? 1e8 : 6e6;
  orvu::testing::roof_box(p, w, d);
  double pitch = 30.0;
  std::size_t faces = 0;
  for (auto _ : st) {
    pitch += 0.01;  // a new key every time
    p.roof = Value{{"style", "roof_cn_glazed_hip"}, {"pitch", pitch}, {"tile_grade", 2}, {"show_mem", true},
                   {"mem", {{"truss", {{"on", true}}}}}};
    const auto f = RF::faces(p);
    faces = f.size();
    benchmark::DoNotOptimize(f);
  }
  st.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_HugeRoof)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TileBuild(benchmark::State& st) {
  const char* const kinds[] = {"tongwa", "liuli", "banwa", "taowa", "pingwa", "lqwa", "jsb", "resin"};
  const char* key = kinds[st.range(0)];
  std::size_t faces = 0;
  for (auto _ : st) {
    const auto f = orvu::tilegen::build(key, 400.0, 250.0, 20.0, true);
    faces = f.size();
    benchmark::DoNotOptimize(f);
  }
  st.SetLabel(key);
  st.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_TileBuild)->DenseRange(0, 7);

}  // namespace
