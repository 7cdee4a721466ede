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
#include <functional>
#include <limits>
#include <list>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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
  int wpx, hpx;       // of the floor's whole image
  int col = -1, row = -1;  // a tile of it, or the whole image
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  std::size_t operator()(const Key& key) const {
    std::size_t h = std::hash<std::string>()(key.mat);
    for (double v : {key.k, key.dpr, key.x0, key.y0}) h = h * 1000003U ^ std::hash<double>()(v);
    for (int v : {key.wpx, key.hpx, key.col, key.row}) h = h * 1000003U ^ std::hash<int>()(v);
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

// While one lives, no DeviceReach is open on this thread: an image of its own
// is drawn whole, whatever part of the view a reach leaves open.
class NoReach {
 public:
  NoReach() : prev_(std::exchange(t_reach, std::nullopt)) {}
  ~NoReach() { t_reach = prev_; }
  NoReach(const NoReach&) = delete;
  NoReach& operator=(const NoReach&) = delete;

 private:
  std::optional<QRectF> prev_;
};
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

namespace {
bool paint_tiles(QPainter& painter, std::string_view mat_key, const G::Ring& poly_pts, double k);
}  // namespace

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
    if (paint_tiles(painter, mat_key, poly_pts, scale_px_mm)) {
      painter.restore();
      return;
    }
  }
  _draw_floor(painter, mat_key, poly_pts, scale_px_mm, false);
  painter.restore();
}

namespace {

// The image of a floor's whole box: its key and size, none when it gets none
// (too small, or a side beyond `max_side` pixels, or more than `max_px`).
std::optional<Key> floor_key(std::string_view mat_key, const G::Ring& poly_pts, double k, double dpr,
                             double max_px, double max_side) {
  if (!(k > 1e-9) || poly_pts.empty()) return std::nullopt;
  const G::Bbox bb = G::polygon_bbox(poly_pts);
  const double wf = std::ceil((bb.max_x - bb.min_x) * k * dpr) + 2;
  const double hf = std::ceil((bb.max_y - bb.min_y) * k * dpr) + 2;
  if (!(wf >= 6) || !(hf >= 6) || !(wf <= max_side) || !(hf <= max_side) || wf * hf > max_px) return std::nullopt;
  return Key{std::string(mat_key),
             num::round_to(k, 6),
             num::round_to(dpr, 3),
             num::round_to(bb.min_x, 2),
             num::round_to(bb.min_y, 2),
             int(wf),
             int(hf)};
}

// The image a floor asks for: its key and size, none when it gets none.
std::optional<Key> image_key(std::string_view mat_key, const G::Ring& poly_pts, double k, double dpr) {
  return floor_key(mat_key, poly_pts, k, dpr, double(_FLOOR_CACHE_MAX_PX), double(_FLOOR_CACHE_MAX_PX));
}

// The floor drawn over its whole box on `dev`, `key`'s size, or over the part
// of it from pixel (`ox`, `oy`) on.
void draw_image(QPaintDevice& dev, std::string_view mat_key, const G::Ring& poly_pts, double k, double dpr,
                int ox = 0, int oy = 0) {
  const G::Bbox bb = G::polygon_bbox(poly_pts);
  const NoReach whole;
  QPainter pp(&dev);
  pp.setRenderHint(QPainter::Antialiasing, true);
  pp.translate(-bb.min_x * k * dpr - ox, -bb.min_y * k * dpr - oy);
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

namespace {

// The cached image of `key`, or one of w x h pixels newly made by `draw` and filed.
QPixmap cached_image(const Key& key, int w, int h, double dpr, const std::function<void(QPixmap&)>& draw) {
  FloorCache& c = cache();
  {
    std::lock_guard g(c.lock);
    auto it = c.index.find(key);
    if (it != c.index.end()) {
      c.order.splice(c.order.end(), c.order, it->second);
      if (!c.ahead.erase(key)) ++c.hits;
      return it->second->second;
    }
    ++c.misses;
  }

  QPixmap pix(w, h);
  pix.fill(Qt::transparent);
  draw(pix);
  pix.setDevicePixelRatio(dpr);

  std::lock_guard g(c.lock);
  file_image(c, key, pix);
  return pix;
}

// Side of the square tiles (device pixels) a floor too large for one image is
// cached in, the margin drawn around each, and the longest side of a floor's image that is tiled at all.
constexpr int TILE_PX = 512, TILE_MARGIN = 4;
constexpr double TILED_SIDE_MAX = 1 << 20;

// Blits the tiles of a timber floor too large for one image that meet what
// the painter reaches, each made once as the whole image would hold it; false
// (nothing painted) for another finish, planks not drawn (the base colour
// alone is painted at once), a turned view, a device without bounds or a
// floor beyond TILED_SIDE_MAX.
bool paint_tiles(QPainter& painter, std::string_view mat_key, const G::Ring& poly_pts, double k) {
  if (painter.combinedTransform().type() > QTransform::TxScale) return false;
  const G::Bbox box = G::polygon_bbox(poly_pts);
  if (text_field(D::material(mat_key), "pattern", "mono") != "wood" ||
      !_wood_drawn(box.min_x, box.min_y, box.max_x, box.max_y, k))
    return false;
  const auto area = _painted_area(painter);
  if (!area) return false;
  const QPaintDevice* dev = painter.device();
  const double dpr = dev ? dev->devicePixelRatioF() : 1.0;
  const auto whole = floor_key(mat_key, poly_pts, k, dpr, std::numeric_limits<double>::infinity(), TILED_SIDE_MAX);
  if (!whole) return false;
  const G::Bbox& bb = box;
  const double px = k * dpr;  // image pixels per mm
  const int cols = (whole->wpx + TILE_PX - 1) / TILE_PX, rows = (whole->hpx + TILE_PX - 1) / TILE_PX;
  const auto span = [&](double lo, double hi, double origin, int n) {
    const double a = std::floor((lo - origin) * px / TILE_PX), b = std::floor((hi - origin) * px / TILE_PX);
    return std::pair{int(std::clamp(a, 0.0, double(n))), int(std::clamp(b, -1.0, double(n - 1)))};
  };
  const auto [c0, c1] = span(area->left(), area->right(), bb.min_x, cols);
  const auto [r0, r1] = span(area->top(), area->bottom(), bb.min_y, rows);
  for (int row = r0; row <= r1; ++row)
    for (int col = c0; col <= c1; ++col) {
      Key key = *whole;
      key.col = col;
      key.row = row;
      const int ox = col * TILE_PX, oy = row * TILE_PX;
      const int w = std::min(TILE_PX, whole->wpx - ox), h = std::min(TILE_PX, whole->hpx - oy);
      // Each tile is drawn with a margin it does not show: a grain line that
      // crosses its edge is cut there as the whole image would cut it, not
      // where the tile's own device ends.
      const QPixmap pix = cached_image(key, w + 2 * TILE_MARGIN, h + 2 * TILE_MARGIN, dpr, [&](QPixmap& pm) {
        draw_image(pm, mat_key, poly_pts, k, dpr, ox - TILE_MARGIN, oy - TILE_MARGIN);
      });
      painter.drawPixmap(QRectF(bb.min_x + ox / px, bb.min_y + oy / px, w / px, h / px), pix,
                         QRectF(TILE_MARGIN / dpr, TILE_MARGIN / dpr, w / dpr, h / dpr));
    }
  return true;
}

}  // namespace

std::optional<QPixmap> _floor_pixmap(QPainter& painter, std::string_view mat_key, const G::Ring& poly_pts,
                                     double k) {
  const QPaintDevice* dev = painter.device();
  const double dpr = dev ? dev->devicePixelRatioF() : 1.0;
  const auto key = image_key(mat_key, poly_pts, k, dpr);
  if (!key) return std::nullopt;
  return cached_image(*key, key->wpx, key->hpx, dpr,
                      [&](QPixmap& pix) { draw_image(pix, mat_key, poly_pts, k, dpr); });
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
