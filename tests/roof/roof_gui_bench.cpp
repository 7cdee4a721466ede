// The roof on the plan (a warm geometry cache, as every repaint finds it) over
// houses of 4, 40 and 400 corners, and one style thumbnail: the hidden 3D
// view's picture, and the cached answer the dialog gets on later turns.
#include "render/roof_plan.h"
#include "roof/geometry.h"
#include "roof/outline.h"
#include "roof/roof_service.h"
#include "roof/thumbs.h"
#include "view3d/roof_thumb.h"

#include "models/project.h"
#include "models/records.h"
#include "support/roof_outlines.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>

namespace RF = orvu::roof;
namespace M = orvu::models;
using orvu::Value;

namespace {

// A one-room house whose walls follow a comb of about `n` corners.
void comb_house(M::Project& p, int n) {
  const orvu::geom::Ring r = RF::_clean(orvu::test::comb_ring(std::max(1, (n - 2) / 4)));
  for (std::size_t i = 0; i < r.size(); ++i) {
    auto w = std::make_shared<M::Wall>();
    const auto& a = r[i];
    const auto& b = r[(i + 1) % r.size()];
    w->x1 = a.x, w->y1 = a.y, w->x2 = b.x, w->y2 = b.y;
    w->uid = p.new_uid("w");
    w->height = 3000.0;
    p.walls().push_back(w);
  }
  p.invalidate_rooms();
}

void BM_DrawPlan(benchmark::State& st) {
  M::Project p("bench");
  comb_house(p, static_cast<int>(st.range(0)));
  p.roof = Value{{"style", "roof_hip"}};
  if (!RF::geometry(p)->ok) st.SkipWithError("no roof");
  QImage img(1600, 1200, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : st) {
    img.fill(Qt::white);
    QPainter painter(&img);
    orvu::render::roof::draw_plan(painter, p, 0.02);
  }
}
BENCHMARK(BM_DrawPlan)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_ThumbRender(benchmark::State& st) {
  M::Project& sample = RF::_thumb_project();
  const Value saved = sample.roof;
  sample.roof = Value{{"style", "roof_cn_hip"}, {"show_mem", false}};
  for (auto _ : st) benchmark::DoNotOptimize(orvu::view3d::render_roof_thumb(sample, 148, 104));
  sample.roof = saved;
}
BENCHMARK(BM_ThumbRender)->Unit(benchmark::kMillisecond);

void BM_ThumbCached(benchmark::State& st) {
  orvu::view3d::install_roof_thumb();
  RF::engine().thumb("roof_cn_hip", 148, 104);
  for (auto _ : st) benchmark::DoNotOptimize(RF::engine().thumb("roof_cn_hip", 148, 104));
}
BENCHMARK(BM_ThumbCached);

}  // namespace
