#include "render/floors.h"

#include "base/num.h"
#include "base/parallel.h"
#include "base/seeded_random.h"
#include "base/value.h"
#include "data/floors.h"
#include "geom/polygon.h"
#include "render/floor_patterns.h"
#include "render/rugs.h"
#include "render/steps.h"
#include "render/walls_union.h"
#include "render/yard_road.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace G = orvu::geom;
namespace D = orvu::data;

namespace orvu::render {

namespace {

// Cache key: finish, scale, device pixel ratio, box origin and pixmap size,
// rounded as the key's parts are compared.
struct Key {
  std::string mat;
  double k, dpr, x0, y0;
  int wpx, hpx;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  std::size_t operator()(const Key& key) const {
    std::size_t h = std::hash<std::string>()(key.mat);
    for (double v : {key.k, key.dpr, key.x0, key.y0}) h = h * 1000003U ^ std::hash<double>()(v);
    h = h * 1000003U ^ std::hash<int>()(key.wpx);
    h = h * 1000003U ^ std::hash<int>()(key.hpx);
    return h;
  }
};

// Least-recently-used cache: the list runs oldest first. Every lookup and
// filing holds the lock; the images made side by side on the worker pool are
// filed by the calling thread once all are drawn.
struct FloorCache {
  std::mutex lock;
  std::list<std::pair<Key, QPixmap>> order;
  std::unordered_map<Key, std::list<std::pair<Key, QPixmap>>::iterator, KeyHash> index;
  std::size_t bytes = 0;
  std::size_t hits = 0, misses = 0;
  // Images made ahead of their first lookup: that lookup is no hit, as the
  // image was counted a miss when made.
  std::unordered_set<Key, KeyHash> ahead;
};

FloorCache& cache() {
  static FloorCache c;
  return c;
}

// Pixels plus a share for the entry's bookkeeping, so that countless tiny
// floors stay bounded too.
std::size_t bytes_of(const QPixmap& p) {
  return std::size_t(p.width()) * std::size_t(p.height()) * 4U + 256U;
}

QColor rgb_of(const Value& base) {
  if (base.is_array() && base.size() >= 3)
    return QColor(int(num::int_or(base[0], 0)), int(num::int_or(base[1], 0)), int(num::int_or(base[2], 0)));
  if (base.is_string()) return QColor(QString::fromStdString(base.get<std::string>()));
  return QColor(0, 0, 0);
}

std::string text_field(const Value& row, const char* key, const char* fallback) {
  const Value& v = get(row, key);
  return v.is_string() ? v.get<std::string>() : std::string(fallback);
}

// The finish's `tile` as a number; `fallback` when missing or zero.
double step_of(const Value& row, double fallback) {
  const Value& v = get(row, "tile");
  if (!truthy(v)) return fallback;
  const double s = num::float_or(v, 0.0);
  return s != 0.0 ? s : fallback;
}

// Finishes whose floors are drawn once into a cached image, then blitted.
bool cached_pattern(const Value& mat) {
  const std::string pattern = text_field(mat, "pattern", "mono");
  return pattern == "wood" || pattern == "tile" || pattern == "rug";
}

bool all_finite(const G::Ring& ring) {
  return std::all_of(ring.begin(), ring.end(),
                     [](const G::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

}  // namespace

namespace {
thread_local std::optional<QRectF> t_reach;
}  // namespace

DeviceReach::DeviceReach(const QRectF& rect) : prev_(t_reach) { t_reach = rect; }
DeviceReach::~DeviceReach() { t_reach = prev_; }

QRectF _device_reach(const QPaintDevice& dev) {
  const QRectF all(0, 0, dev.width(), dev.height());
  return t_reach ? all & *t_reach : all;
}

std::optional<QRectF> _painted_area(const QPainter& painter, bool in_reach) {
  const QPaintDevice* dev = painter.device();
  if (!dev || dev->width() <= 0 || dev->height() <= 0) return std::nullopt;
  bool invertible = false;
  const QTransform inv = painter.combinedTransform().inverted(&invertible);
  if (!invertible) return std::nullopt;
  QRectF area = inv.mapRect(in_reach ? _device_reach(*dev) : QRectF(0, 0, dev->width(), dev->height()));
  if (painter.hasClipping()) area &= painter.clipBoundingRect();
  return area;
}

bool _floor_meets(const QRectF& area, const G::Ring& poly_pts) {
  const G::Bbox bb = G::polygon_bbox(poly_pts);
  return area.intersects(
      QRectF(bb.min_x, bb.min_y, bb.max_x - bb.min_x, bb.max_y - bb.min_y).adjusted(-1, -1, 1, 1));
}

FloorCacheStats floor_cache_stats() {
  FloorCache& c = cache();
  std::lock_guard g(c.lock);
  return {c.order.size(), c.bytes, c.hits, c.misses};
}

void paint_material(QPainter& painter, const G::Ring& poly_pts, std::string_view mat_key,
                    double scale_px_mm) {
  // An empty outline has no box to fill, and one with a point that is not
  // finite (a damaged file) has no usable box: nothing to paint.
  if (poly_pts.empty() || !all_finite(poly_pts)) return;
  // A floor outside what the painter can reach changes no pixel; skipping it
  // keeps a large plan's repaint to the floors on screen (and the cache to them).
  if (const auto area = _painted_area(painter); area && !_floor_meets(*area, poly_pts)) return;
  const Value& mat = D::material(mat_key);
  painter.save();
  painter.setClipPath(_path_of(poly_pts), Qt::ReplaceClip);
  if (cached_pattern(mat)) {
    if (auto pix = _floor_pixmap(painter, mat_key, poly_pts, scale_px_mm)) {
      const G::Bbox bb = G::polygon_bbox(poly_pts);
      const double dpr = pix->devicePixelRatioF();
      const double lw = pix->width() / dpr, lh = pix->height() / dpr;
      painter.drawPixmap(QRectF(bb.min_x, bb.min_y, lw / scale_px_mm, lh / scale_px_mm), *pix,
                         QRectF(0, 0, lw, lh));
      painter.restore();
      return;
    }
  }
  _draw_floor(painter, mat_key, poly_pts, scale_px_mm, false);
  painter.restore();
}

namespace {

// The image a floor asks for: its key and size, none when it gets none.
std::optional<Key> image_key(std::string_view mat_key, const G::Ring& poly_pts, double k, double dpr) {
  if (!(k > 1e-9) || poly_pts.empty()) return std::nullopt;
  const G::Bbox bb = G::polygon_bbox(poly_pts);
  const double wf = std::ceil((bb.max_x - bb.min_x) * k * dpr) + 2;
  const double hf = std::ceil((bb.max_y - bb.min_y) * k * dpr) + 2;
  if (!(wf >= 6) || !(hf >= 6) || wf * hf > double(_FLOOR_CACHE_MAX_PX)) return std::nullopt;
  return Key{std::string(mat_key),
             num::round_to(k, 6),
             num::round_to(dpr, 3),
             num::round_to(bb.min_x, 2),
             num::round_to(bb.min_y, 2),
             int(wf),
             int(hf)};
}

// The floor drawn over its whole box on `dev`, `key`'s size.
void draw_image(QPaintDevice& dev, std::string_view mat_key, const G::Ring& poly_pts, double k, double dpr) {
  const G::Bbox bb = G::polygon_bbox(poly_pts);
  QPainter pp(&dev);
  pp.setRenderHint(QPainter::Antialiasing, true);
  pp.translate(-bb.min_x * k * dpr, -bb.min_y * k * dpr);
  pp.scale(k * dpr, k * dpr);
  _draw_floor(pp, mat_key, poly_pts, k, true);
}

// Files `pix` under `key` (replacing one made meanwhile), then drops the
// oldest entries beyond the budget. Called with the lock held.
void file_image(FloorCache& c, const Key& key, const QPixmap& pix) {
  if (auto it = c.index.find(key); it != c.index.end()) {  // made meanwhile by another caller
    c.bytes -= bytes_of(it->second->second);
    c.order.erase(it->second);
    c.index.erase(it);
  }
  c.order.emplace_back(key, pix);
  c.index[key] = std::prev(c.order.end());
  c.bytes += bytes_of(pix);
  while (c.order.size() > 1 && c.bytes > _FLOOR_CACHE_MAX_BYTES) {
    c.bytes -= bytes_of(c.order.front().second);
    c.ahead.erase(c.order.front().first);
    c.index.erase(c.order.front().first);
    c.order.pop_front();
  }
}

}  // namespace

std::optional<QPixmap> _floor_pixmap(QPainter& painter, std::string_view mat_key, const G::Ring& poly_pts,
                                     double k) {
  const QPaintDevice* dev = painter.device();
  const double dpr = dev ? dev->devicePixelRatioF() : 1.0;
  const auto key = image_key(mat_key, poly_pts, k, dpr);
  if (!key) return std::nullopt;
  FloorCache& c = cache();
  {
    std::lock_guard g(c.lock);
    auto it = c.index.find(*key);
    if (it != c.index.end()) {
      c.order.splice(c.order.end(), c.order, it->second);
      if (!c.ahead.erase(*key)) ++c.hits;
      return it->second->second;
    }
    ++c.misses;
  }

  QPixmap pix(key->wpx, key->hpx);
  pix.fill(Qt::transparent);
  draw_image(pix, mat_key, poly_pts, k, dpr);
  pix.setDevicePixelRatio(dpr);

  std::lock_guard g(c.lock);
  file_image(c, *key, pix);
  return pix;
}

void _floor_cache_drop() {
  FloorCache& c = cache();
  std::lock_guard g(c.lock);
  c.index.clear();
  c.order.clear();
  c.ahead.clear();
  c.bytes = 0;
}

void _make_floor_images(const QPainter& painter, const std::vector<FloorAsk>& floors, double k) {
  const QPaintDevice* dev = painter.device();
  const double dpr = dev ? dev->devicePixelRatioF() : 1.0;
  struct Job {
    const FloorAsk* ask;
    Key key;
    QImage image;
  };
  std::vector<Job> jobs;
  std::unordered_set<Key, KeyHash> asked;
  FloorCache& c = cache();
  {
    std::lock_guard g(c.lock);
    for (const FloorAsk& f : floors) {
      if (!f.outline || f.outline->empty() || !all_finite(*f.outline) || !cached_pattern(D::material(f.mat)))
        continue;
      auto key = image_key(f.mat, *f.outline, k, dpr);
      if (!key || c.index.count(*key) || !asked.insert(*key).second) continue;
      jobs.push_back({&f, std::move(*key), {}});
    }
  }
  // One image alone is made where it is asked for.
  if (jobs.size() < 2) return;
  // Drawn as a pixmap of the raster engine is: the same format, so the same pixels.
  orvu::parallel::for_each_index(jobs.size(), 1, [&](std::size_t i) {
    Job& j = jobs[i];
    QImage img(j.key.wpx, j.key.hpx, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    draw_image(img, j.ask->mat, *j.ask->outline, k, dpr);
    j.image = std::move(img);
  });
  std::lock_guard g(c.lock);
  for (Job& j : jobs) {
    if (j.image.isNull()) continue;
    QPixmap pix = QPixmap::fromImage(std::move(j.image));
    pix.setDevicePixelRatio(dpr);
    ++c.misses;
    file_image(c, j.key, pix);
    c.ahead.insert(j.key);
  }
}

void _draw_floor(QPainter& painter, std::string_view mat_key, const G::Ring& poly_pts, double k,
                 bool fill_all) {
  if (poly_pts.empty() || !all_finite(poly_pts)) return;
  const Value& mat = D::material(mat_key);
  const QColor base = rgb_of(get(mat, "base"));
  const G::Bbox bb = G::polygon_bbox(poly_pts);
  const double x0 = bb.min_x, y0 = bb.min_y, x1 = bb.max_x, y1 = bb.max_y;
  if (fill_all)
    painter.fillRect(QRectF(x0, y0, x1 - x0, y1 - y0), base);
  else
    painter.fillPath(_path_of(poly_pts), base);

  const std::string pat = text_field(mat, "pattern", "mono");
  if (pat == "wood") {
    _paint_wood(painter, _mat_seed(mat_key), x0, y0, x1, y1, k);
  } else if (pat == "tile") {
    _paint_tile(painter, x0, y0, x1, y1, step_of(mat, TILE_STEP));
  } else if (pat == "rug") {
    _paint_rug(painter, _mat_seed(mat_key), x0, y0, x1, y1, k, text_field(mat, "rug", "cut"),
               step_of(mat, RUG_TILE_STEP));
  } else if (pat == "marble") {
    SeededRandom rnd(7);
    painter.setPen(QPen(QColor(255, 255, 255, 42), 0));
    const std::size_t n = poly_pts.size() + 3;
    for (std::size_t i = 0; i < n; ++i) {
      const double yy = y0 + rnd.random() * (y1 - y0);
      const double xx = x0 + rnd.random() * (x1 - x0);
      const double dx = rnd.uniform(300, 1200);
      const double dy = rnd.uniform(-260, 260);
      painter.drawLine(QPointF(xx, yy), QPointF(xx + dx, yy + dy));
    }
  } else if (pat == "carpet") {
    SeededRandom rnd(3);
    painter.setPen(QPen(QColor(130, 90, 60, 40), 0));
    const double n = std::min(std::floor((x1 - x0) * (y1 - y0) / 500000.0) + 30, 900.0);
    for (int i = 0; i < int(n); ++i) {
      const double x = x0 + rnd.random() * (x1 - x0);
      const double y = y0 + rnd.random() * (y1 - y0);
      painter.drawPoint(QPointF(x, y));
    }
  } else if (pat == "grass") {
    _paint_grass(painter, x0, y0, x1, y1, k);
  } else if (pat == "gravel") {
    _paint_gravel(painter, x0, y0, x1, y1, k);
  } else if (pat == "road") {
    _paint_road(painter, x0, y0, x1, y1, k);
  } else {
    painter.setPen(QPen(QColor(0, 0, 0, 14), 0));
    step_along(y0 + 400, y1, 1000.0, [&](double yy) { painter.drawLine(QPointF(x0, yy), QPointF(x1, yy)); });
  }
}

}  // namespace orvu::render
