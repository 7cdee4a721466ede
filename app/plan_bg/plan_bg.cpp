/*
 * Places a scanned plan under the drawing by converting between image pixels and plan millimetres
 * with the record's offset, rotation and scale, which are read afresh on each call. load()
 * supplies the decoded image, and edge_snap() takes a plan point to pixels, finds the centre of
 * nearby ink in a grey copy and converts that back. Two static maps hold state: decoded images by
 * path, and the grey copy by the image's cache key. keep_images() trims the first map and then
 * drops grey copies whose image is gone.
 */
#include "plan_bg/plan_bg.h"

#include "base/files.h"
#include "base/num.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace orvu::plan_bg {

namespace {

constexpr double FALLBACK_MPP = 10.0;
constexpr std::size_t CACHE_MAX = 4;  // more entries than this empties the cache

// The time and size are the stamp of the file the image was decoded from; if either differs,
// load() decodes again.
struct Cached {
  qint64 mtime_ms = 0;
  qint64 size = 0;
  QImage image;
};

std::map<std::string, Cached>& cache() {
  static std::map<std::string, Cached> c;
  return c;
}

// The pointer leads into rec itself, so it must not be kept across a change to the record.
const Value* field(const PlanBg& rec, const char* key) {
  if (!rec.is_object()) return nullptr;
  auto it = rec.find(key);
  return it == rec.end() ? nullptr : &*it;
}

// A real field: missing, null, a value that is not a number and a non-finite
// number all read 0, so a hand-edited file still shows its underlay.
double real_of(const PlanBg& rec, const char* key) {
  const Value* v = field(rec, key);
  if (!v || !(v->is_number() || v->is_boolean())) return 0.0;
  const double d = num::float_or(*v, 0.0);
  return std::isfinite(d) ? d : 0.0;
}

std::int64_t int_of(const PlanBg& rec, const char* key) {
  const Value* v = field(rec, key);
  if (!v || !(v->is_number() || v->is_boolean())) return 0;
  return num::int_or(*v, 0);
}

double clamp_mpp(double m) { return std::clamp(m, BG_MIN_MPP, BG_MAX_MPP); }

bool is_empty(const PlanBg& rec) { return !rec.is_object() || rec.empty(); }

}  // namespace

std::optional<QImage> load(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const QString qpath = QString::fromStdString(path);
  QFileInfo info(qpath);
  if (!info.exists()) return std::nullopt;
  // The stamp is taken before the bytes are read, so a file rewritten in between shows a different
  // stamp on the next call and is decoded again.
  const qint64 mtime = info.lastModified().toMSecsSinceEpoch();
  const qint64 size = info.size();
  auto& c = cache();
  if (auto it = c.find(path); it != c.end() && it->second.mtime_ms == mtime && it->second.size == size)
    return it->second.image;
  QImage image;
  try {
    // The shared reader refuses pipes and devices, which would block the GUI thread.
    const std::string bytes = files::read_file(qpath);
    image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Failures are not cached, so a bad file is read again on each call.
  if (image.isNull()) return std::nullopt;
  // The test runs before the insert, so up to five images can be held at once. Images already
  // handed out survive the clearing, because QImage shares its pixels by reference count.
  if (c.size() > CACHE_MAX) c.clear();
  c[path] = Cached{mtime, size, image};
  return image;
}

std::optional<QImage> image_of(const PlanBg& rec) {
  if (is_empty(rec)) return std::nullopt;
  const Value* p = field(rec, "path");
  if (!p || !p->is_string()) return std::nullopt;
  return load(p->get<std::string>());
}

bool has_image(const PlanBg& rec) { return image_of(rec).has_value(); }

// Scales the longer side to BG_SPAN_MM: 3000 by 2000 pixels gives 12000 / 3000 = 4 mm per pixel.
// No image, or an empty one, gives FALLBACK_MPP.
double default_mpp(const std::optional<QImage>& image) {
  const double m = image ? double(std::max(image->width(), image->height())) : 0.0;
  if (m <= 0.0) return FALLBACK_MPP;
  return clamp_mpp(BG_SPAN_MM / m);
}

PlanBg make(const std::string& path, const std::optional<QImage>& image) {
  PlanBg r = Value::object();
  r["path"] = path;
  // The pixel size is stored so that corners() can work without the image; zeros here make
  // size_px() use the image when it is given one.
  r["w"] = image ? image->width() : 0;
  r["h"] = image ? image->height() : 0;
  r["x"] = 0.0;
  r["y"] = 0.0;
  r["mpp"] = num::round_to(default_mpp(image), 4);
  r["rot"] = 0.0;
  r["alpha"] = BG_ALPHA;
  r["on"] = true;
  r["snap"] = true;
  return r;
}

double mpp_of(const PlanBg& rec) {
  const Value* v = field(rec, "mpp");
  double m = v ? num::float_or(*v, 0.0) : 0.0;  // a text holding a number counts
  if (!(m > 0.0)) m = FALLBACK_MPP;              // NaN too
  // The lower clamp also keeps the result above zero, which world_to_px() needs for its division.
  return clamp_mpp(m);
}

std::pair<double, double> _cs(const PlanBg& rec) {
  const double r = real_of(rec, "rot") * std::numbers::pi / 180.0;
  return {std::cos(r), std::sin(r)};
}

// Scales, then rotates, then shifts. With 10 mm per pixel, a rotation of 90 degrees and no offset,
// pixel (5, 0) lands at (0, 50).
geom::Point px_to_world(const PlanBg& rec, double u, double v) {
  const double m = mpp_of(rec);
  const auto [c, s] = _cs(rec);
  const double x0 = real_of(rec, "x"), y0 = real_of(rec, "y");
  return {x0 + u * m * c - v * m * s, y0 + u * m * s + v * m * c};
}

// The exact reverse of px_to_world(): remove the offset, turn back, divide by the scale. Under the
// same record (0, 50) returns to pixel (5, 0). A change to one function needs the matching change
// in the other.
std::pair<double, double> world_to_px(const PlanBg& rec, const geom::Point& p) {
  const double m = mpp_of(rec);
  const auto [c, s] = _cs(rec);
  const double dx = p.x - real_of(rec, "x"), dy = p.y - real_of(rec, "y");
  return {(dx * c + dy * s) / m, (-dx * s + dy * c) / m};
}

std::pair<std::int64_t, std::int64_t> size_px(const PlanBg& rec, const std::optional<QImage>& image) {
  std::int64_t w = int_of(rec, "w"), h = int_of(rec, "h");
  // If either stored side is unusable, both come from the image, so the two sources are not mixed.
  // Without an image the stored values are returned even when they are zero or negative.
  if ((w <= 0 || h <= 0) && image) return {image->width(), image->height()};
  return {w, h};
}

std::array<geom::Point, 4> corners(const PlanBg& rec, const std::optional<QImage>& image) {
  const auto [w, h] = size_px(rec, image);
  const double fw = double(w), fh = double(h);
  return {px_to_world(rec, 0, 0), px_to_world(rec, fw, 0), px_to_world(rec, fw, fh), px_to_world(rec, 0, fh)};
}

// Returns min x, min y, max x, max y. All four corners are needed because of rotation: 100 by 50
// pixels at 10 mm, turned 90 degrees about the origin, spans -500, 0, 0, 1000.
std::array<double, 4> bounds(const PlanBg& rec, const std::optional<QImage>& image) {
  const auto cs = corners(rec, image);
  std::array<double, 4> b{cs[0].x, cs[0].y, cs[0].x, cs[0].y};
  for (const auto& p : cs) {
    b[0] = std::min(b[0], p.x);
    b[1] = std::min(b[1], p.y);
    b[2] = std::max(b[2], p.x);
    b[3] = std::max(b[3], p.y);
  }
  return b;
}

void set_scale(PlanBg& rec, const geom::Point& anchor, double scale) {
  if (std::isnan(scale) || !rec.is_object()) return;  // nothing sensible to apply
  // The pixel under the anchor has to be found before mpp is overwritten, since world_to_px()
  // reads the old scale. Unrotated at offset 0 and 10 mm per pixel, an anchor at x = 100 is pixel
  // 10; scaling to 20 moves the offset to 100 - 200 = -100.
  const auto [u, v] = world_to_px(rec, anchor);
  const double m = clamp_mpp(scale);
  const auto [c, s] = _cs(rec);
  rec["mpp"] = num::round_to(m, 4);
  rec["x"] = anchor.x - u * m * c + v * m * s;
  rec["y"] = anchor.y - u * m * s - v * m * c;
}

// Corrects the scale by true over drawn length: a line measuring 1000 that should be 2000 turns 10
// into 20. Coinciding points or a length that is not positive return the present scale. The result
// is not clamped here; set_scale() does that.
double scale_from_calibration(const PlanBg& rec, const geom::Point& p0, const geom::Point& p1, double length) {
  const double d = std::hypot(p1.x - p0.x, p1.y - p0.y);
  if (!(d > 1e-6) || !(length > 0.0)) return mpp_of(rec);
  return mpp_of(rec) * length / d;
}

// --- ink snapping -----------------------------------------------------------

namespace {

std::map<qint64, GreyBuffer>& lum_cache() {
  static std::map<qint64, GreyBuffer> c;
  return c;
}

}  // namespace

// Keeps one grey copy at a time, so the returned reference dies when another image is passed in or
// keep_images() drops the entry. Copies of a QImage share their cache key until one is modified,
// so images served repeatedly by load() find the same buffer.
const GreyBuffer& _lum(const QImage& image) {
  auto& c = lum_cache();
  const qint64 key = image.cacheKey();
  if (auto it = c.find(key); it != c.end()) return it->second;
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  GreyBuffer buf;
  buf.width = grey.width();
  buf.height = grey.height();
  buf.stride = grey.bytesPerLine();
  QByteArray bytes;
  if (const uchar* bits = grey.constBits()) bytes = QByteArray(reinterpret_cast<const char*>(bits), grey.sizeInBytes());
  // Data that is too short leaves the buffer without pixels, and _px() then reads it as white.
  if (bytes.size() >= buf.stride * buf.height && !bytes.isEmpty()) buf.data = std::move(bytes);
  c.clear();
  return c.emplace(key, std::move(buf)).first->second;
}

// Anything outside the image, NaN included, reads as white. The range is checked on doubles,
// before the conversion to an index could overflow. Truncation goes towards zero, so -0.5 still
// reads column 0.
int _px(const GreyBuffer& buf, double x, double y) {
  const double xt = std::trunc(x), yt = std::trunc(y);
  if (!buf.data || !(xt >= 0.0 && xt < buf.width) || !(yt >= 0.0 && yt < buf.height)) return 255;
  // The cast keeps bright pixels at 128 to 255 where char is signed.
  return static_cast<unsigned char>((*buf.data)[qsizetype(yt) * buf.stride + qsizetype(xt)]);
}

std::optional<geom::Point> edge_snap(const PlanBg& rec, const std::optional<QImage>& image,
                                     const geom::Point& point, int radius, double sigma, double max_shift) {
  if (!image || image->isNull() || is_empty(rec) || radius < 0) return std::nullopt;
  const auto [u, v] = world_to_px(rec, point);
  if (!std::isfinite(u) || !std::isfinite(v)) return std::nullopt;
  // A window wholly off the image is all white: no ink. Deciding it here also
  // keeps the integer window centre in range at huge coordinates.
  const double W = image->width(), H = image->height();
  if (u < -radius - 1.0 || v < -radius - 1.0 || u > W + radius + 1.0 || v > H + radius + 1.0) return std::nullopt;
  const GreyBuffer& buf = _lum(*image);
  const auto cx = static_cast<long long>(std::nearbyint(u));  // default rounding mode: halves to even
  const auto cy = static_cast<long long>(std::nearbyint(v));

  int dark = 255;
  double total = 0.0;
  long long n = 0;
  for (long long yy = cy - radius; yy <= cy + radius; ++yy)
    for (long long xx = cx - radius; xx <= cx + radius; ++xx) {
      const int g = _px(buf, double(xx), double(yy));
      total += g;
      ++n;
      dark = std::min(dark, g);
    }
  // Ink must be dark and also stand out from the window's mean. In a 5 by 5 window, a 5-pixel line
  // of 40 on 240 has mean 200 and contrast 160, which passes; a window filled evenly with 40 has
  // contrast 0 and gives no snap.
  if (n == 0 || dark > _SNAP_DARK || total / double(n) - dark < _SNAP_CONTRAST) return std::nullopt;

  const int lim = dark + 26;  // the ink band above the darkest value
  // The floor keeps the divisor below from reaching zero.
  const double sg = std::max(0.2, sigma);
  const double den = 2.0 * sg * sg;
  double sw = 0.0, sx = 0.0, sy = 0.0;
  for (long long yy = cy - radius; yy <= cy + radius; ++yy)
    for (long long xx = cx - radius; xx <= cx + radius; ++xx) {
      const int g = _px(buf, double(xx), double(yy));
      if (g > lim) continue;
      const double d2 = (double(xx) - u) * (double(xx) - u) + (double(yy) - v) * (double(yy) - v);
      // Darker and nearer pixels pull harder. The first factor runs from 27 at the darkest value
      // to 1 at the limit, and distance is measured from the unrounded point.
      const double wgt = double(lim - g + 1) * std::exp(-d2 / den);
      sw += wgt;
      sx += wgt * double(xx);
      sy += wgt * double(yy);
    }
  // With a small sigma and distant ink, all the weights can underflow to zero, which would make
  // the division meaningless.
  if (!(sw > 0.0)) return std::nullopt;
  const double cu = sx / sw, cv = sy / sw;
  // The limit is in image pixels; zero or less turns it off.
  if (max_shift > 0.0 && std::hypot(cu - u, cv - v) > max_shift) return std::nullopt;
  return px_to_world(rec, cu, cv);
}

// Searches 5 by 5 pixels instead of the default 17 by 17 and rejects shifts over 3 pixels, so a
// calibration click stays near where it was placed.
std::optional<geom::Point> point_snap(const PlanBg& rec, const std::optional<QImage>& image,
                                      const geom::Point& point) {
  return edge_snap(rec, image, point, CAL_RADIUS, CAL_SIGMA, CAL_MAX_SHIFT_PX);
}

void keep_images(const std::vector<std::string>& paths) {
  auto& c = cache();
  // Images go first because the grey copies are then checked against what is left; an empty list
  // empties both maps.
  std::erase_if(c, [&](const auto& e) { return std::find(paths.begin(), paths.end(), e.first) == paths.end(); });
  // The grey copy belongs to one image: it goes unless that image stays.
  auto& lum = lum_cache();
  std::erase_if(lum, [&](const auto& e) {
    return std::none_of(c.begin(), c.end(), [&](const auto& k) { return k.second.image.cacheKey() == e.first; });
  });
}

// The grey copy stays; only decoded images are dropped.
void _clear_cache() { cache().clear(); }
std::size_t _cache_size() { return cache().size(); }
std::size_t _lum_cache_size() { return lum_cache().size(); }

}  // namespace orvu::plan_bg
