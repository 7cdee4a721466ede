// Second-set plan symbols on generated storeys of about 100, 1,000 and 5,000
// items (lamps, rugs with fringes, cameras with their long view cones,
// showers, kitchen runs, pipes...) painted into a 4000 x 3000 image at sheet
// scale: per item the plan key's lookup in the symbol table, the move and
// turn onto the item, and the bound painter's call.

#include "render/symbol_tables.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace R = orvu::render;

namespace {

struct Item {
  std::string key;
  double cx, cy, w, d, rot;
};

// Plan keys bound to a second-set painter.
std::vector<std::string> second_set_keys() {
  std::set<const R::SymbolPainter*> set;
  bool in = false;
  for (const R::SymbolPainter& s : R::symbol_painters()) {
    if (s.name == "_plan_lamp_round") in = true;
    if (in) set.insert(&s);
    if (s.name == "_plan_pipe") break;
  }
  std::vector<std::string> keys;
  for (const auto& [key, fn] : R::_PLAN_SYMBOL().rows())
    if (set.contains(&fn.painter())) keys.push_back(key);
  return keys;
}

// Typical sizes by key prefix, mm.
std::pair<double, double> size_of(const std::string& key) {
  if (key.starts_with("rug_")) return {2400, 1700};
  if (key.starts_with("cam_")) return {160, 160};
  if (key.starts_with("kit_")) return {3600, 1800};
  if (key.starts_with("pipe_")) return {1000, 32};
  if (key.starts_with("switch_") || key.starts_with("socket_")) return {86, 20};
  if (key.starts_with("gen_tvwall_")) return {3600, 300};
  if (key.find("shower") != std::string::npos) return {900, 900};
  return {900, 600};
}

// `n` items on a square grid 2.5 m apart, keys in turn, turned by 0/90/180/270.
const std::vector<Item>& storey(int n) {
  static std::map<int, std::vector<Item>> storeys;
  auto it = storeys.find(n);
  if (it != storeys.end()) return it->second;
  const std::vector<std::string> keys = second_set_keys();
  const int cols = static_cast<int>(std::ceil(std::sqrt(n * 4.0 / 3.0)));
  std::vector<Item>& items = storeys[n];
  for (int i = 0; i < n; ++i) {
    const std::string& key = keys[i % keys.size()];
    const auto [w, d] = size_of(key);
    items.push_back({key, (i % cols) * 2500.0 + 1250.0, (i / cols) * 2500.0 + 1250.0, w, d, 90.0 * (i % 4)});
  }
  return items;
}

void BM_Sym2Storey(benchmark::State& state) {
  const std::vector<Item>& items = storey(static_cast<int>(state.range(0)));
  const int cols = static_cast<int>(std::ceil(std::sqrt(items.size() * 4.0 / 3.0)));
  const double k = 4000.0 / (cols * 2500.0);  // the whole storey across the sheet
  QImage img(4000, 3000, QImage::Format_ARGB32_Premultiplied);
  const QColor main(200, 180, 160), acc(90, 80, 70);
  for (auto _ : state) {
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(k, k);
    for (const Item& it : items) {
      const R::BoundPainter* fn = R::_PLAN_SYMBOL().find(it.key);
      if (!fn) continue;
      p.save();
      p.translate(it.cx, it.cy);
      if (it.rot != 0.0) p.rotate(it.rot);
      (*fn)(p, -it.w / 2, -it.d / 2, it.w / 2, it.d / 2, it.w, it.d, main, acc);
      p.restore();
    }
    p.end();
    benchmark::DoNotOptimize(img.constBits());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items.size()));
}
BENCHMARK(BM_Sym2Storey)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
