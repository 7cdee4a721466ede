// Plan symbols of the first set: a generated storey of 100, 1,000 and 5,000
// items that reaches every painter of the set through the symbol dispatch,
// with fence walls among them, painted into a 4000 x 3000 sheet; and the
// fence marks alone on walls of 3, 30 and 300 m.

#include "models/records.h"
#include "render/symbol_tables.h"
#include "render/symbols.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace M = orvu::models;
namespace R = orvu::render;
using orvu::Value;

namespace {

// Painter names as the symbol tables report them. records() compares them as strings, so a name
// that matches no table row drops out of the benchmark without an error.
const std::set<std::string> FIRST_SET = {
    "_top_niche", "_top_rail_glass", "_top_rail_vert", "_top_rail_iron", "_top_rail_wood", "_top_fence",
    "_top_ground_hole", "_plan_bed_single", "_plan_bed_double", "_plan_toilet", "_plan_toilet_plain",
    "_plan_gate_double", "_plan_gate_modern", "_plan_gate_arch", "_plan_road", "_plan_road_curve", "_plan_sofa",
    "_plan_chair", "_plan_table", "_plan_dining_square", "_plan_dining_round", "_plan_dining_bar",
    "_plan_dining_oval", "_plan_dining_marble", "_plan_dining_farmhouse", "_plan_dining_chair", "_plan_coffee",
    "_plan_fruit_basket", "_plan_flower", "_plan_cabinet", "_plan_bed", "_plan_bathtub", "_plan_basin",
    "_plan_shower", "_plan_vanity", "_plan_vanity_mirror", "_plan_towel", "_plan_fridge", "_plan_micro",
    "_plan_kettle", "_plan_washer", "_plan_sink", "_plan_stove", "_plan_counter"};

// One catalogue record per table row of the set: models by plan key, parts by kind.
std::vector<Value> records() {
  // The order here fixes which record an item gets, since make_storey deals them out in turn.
  // Table rows that share a painter each add a record.
  std::vector<Value> out;
  for (const auto& [key, fn] : R::_PLAN_SYMBOL().rows())
    if (FIRST_SET.contains(fn.painter().name))
      out.push_back(Value{{"kind", "model"}, {"plan", key}, {"color", "#B08860"}, {"accent", "#604830"}});
  for (const auto& [kind, fn] : R::_TOP().rows())
    if (FIRST_SET.contains(fn.painter().name))
      out.push_back(Value{{"kind", kind}, {"color", "#B9BDC2"}, {"accent", "#5E5A52"}});
  // Added by hand, so this kind is in the cycle whatever rows the table has.
  out.push_back(Value{{"kind", "hole_circle"}, {"color", "#B8B5AC"}, {"accent", "#5E5A52"}});
  return out;
}

// An item with its size in mm. `rec` points into the recs of the Storey that holds it and owns
// nothing.
struct Placed {
  const Value* rec;
  M::FurnitureItem item;
  double w, d;
};

// Do not add to recs once items exist, as a reallocation would leave their pointers dangling.
// Moving a Storey keeps the vector's buffer and the pointers good; a copy's items would still
// point into the source.
struct Storey {
  std::vector<Value> recs = records();
  std::vector<Placed> items;
  std::vector<std::shared_ptr<M::Wall>> fences;
};

constexpr double SITE_W = 60000.0, SITE_H = 45000.0;  // mm: 4000 x 3000 px at 1/15 px per mm

Storey make_storey(int n) {
  Storey s;
  static const char* road_keys[] = {"road_asphalt", "road_cement", "road_sidewalk", "road_deck"};
  // Columns for roughly square cells over the 4:3 site: n = 100 gives sqrt(133.3) = 11.5, so 12
  // columns of 5000 mm and 9 rows.
  const int cols = static_cast<int>(std::ceil(std::sqrt(n * SITE_W / SITE_H)));
  const double cell = SITE_W / cols;
  for (int i = 0; i < n; ++i) {
    // Sizes vary with the index but repeat on every run: item 50 is 450 x 1450 mm. They do not
    // shrink with the cell, so at 5,000 items, with cells of about 732 mm, neighbours overlap.
    Placed p{&s.recs[static_cast<std::size_t>(i) % s.recs.size()], {}, 400.0 + (i * 37) % 1800,
             300.0 + (i * 53) % 1500};
    p.item.key = road_keys[i % 4];
    p.item.cx = (i % cols + 0.5) * cell;
    p.item.cy = (i / cols + 0.5) * cell;
    p.item.rot = (i * 30) % 360;
    s.items.push_back(std::move(p));
  }
  // One fence per ten items, at least one. Forty fill a column at 1125 mm spacing, then x moves on
  // by 6000, leaving 500 mm between ends. After 400 the places repeat, so the last 100 of the
  // largest storey lie on earlier ones.
  for (int i = 0; i < std::max(1, n / 10); ++i) {
    auto w = std::make_shared<M::Wall>();
    const double y = (i % 40 + 0.5) * SITE_H / 40, x = (i / 40 % 10) * 6000.0;
    w->x1 = x;
    w->y1 = y;
    w->x2 = x + 5500.0;
    w->y2 = y;
    w->thick = 200.0;
    w->fence = "fence_brick";
    s.fences.push_back(w);
  }
  return s;
}

void paint(QImage& img, const Storey& s) {
  img.fill(Qt::white);
  QPainter p(&img);
  // The same factor on both axes keeps symbols undistorted; 4000 / 60000 is 1/15 px per mm.
  p.scale(img.width() / SITE_W, img.width() / SITE_W);
  for (const Placed& it : s.items) {
    p.save();
    // Translating before rotating turns the item about its own centre.
    p.translate(it.item.cx.value(), it.item.cy.value());
    p.rotate(it.item.rot.value());
    p.setPen(Qt::NoPen);
    // An exception ends that one item; control still reaches restore(), so its transform does not
    // leak into the next.
    try {
      R::_top_detail(p, *it.rec, it.w, it.d, &it.item);
    } catch (const std::exception&) {
    }
    p.restore();
  }
  // Fences carry site coordinates, so they are painted outside the per-item transform, and after
  // the items, on top of them.
  for (const auto& w : s.fences) R::_fence_marks(p, *w, QColor(158, 94, 72), QColor(90, 50, 40), "fence_brick", 1800.0);
}

// The storey is built once, outside the timed loop. The static image, 48 MB at four bytes a pixel,
// is shared by the three sizes; clearing it is part of each timed pass.
void BM_Sym1Storey(benchmark::State& state) {
  const Storey s = make_storey(static_cast<int>(state.range(0)));
  static QImage img(4000, 3000, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    paint(img, s);
    benchmark::DoNotOptimize(img.constBits());
  }
  // Counts placed items alone; the fences, a tenth as many, add time but not items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sym1Storey)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_Sym1FenceMarks(benchmark::State& state) {
  M::Wall w;
  w.x2 = static_cast<double>(state.range(0));
  w.thick = 240.0;
  static QImage img(4000, 3000, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  // Fits the wall's length to 3900 px whatever the argument, so 3 m is drawn at 1.3 px per mm and
  // 300 m at 0.013.
  p.scale(3900.0 / static_cast<double>(state.range(0)), 3900.0 / static_cast<double>(state.range(0)));
  // Applied after the scale, so the 400 is in mm: 520 px for the 3 m wall.
  p.translate(0, 400);
  // The painter stays open and nothing is cleared between passes, so the marks alone are timed.
  for (auto _ : state) R::_fence_marks(p, w, QColor(158, 94, 72), QColor(90, 50, 40), "fence_wood", 3000.0);
}
BENCHMARK(BM_Sym1FenceMarks)->Arg(3000)->Arg(30000)->Arg(300000)->Unit(benchmark::kMicrosecond);

}  // namespace
