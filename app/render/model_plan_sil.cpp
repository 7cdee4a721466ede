// Model silhouettes: the top view of a mesh rasterised into a white body with
// a dark outline ring and the visible crease lines, or splatted point by point
// for heavy meshes; cached per entry in memory and as PNG under the cache folder.

#include "render/model_plan.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/num.h"
#include "render/painter_consts.h"

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <numbers>
#include <numeric>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace orvu::render {

namespace {

using mesh::Vec3;

// What a silhouette is built from, read from the catalogue entry.
struct SilInput {
  std::string path;
  std::optional<double> w, d;  // required for a build
  double h = 0.0;              // NaN when set to something that is no number
  bool stretch = false;
  double yaw = 0.0;

  // Everything but the path and n that changes the picture, as key text.
  std::string key_text() const {
    auto opt = [](const std::optional<double>& v) { return v ? num::repr(*v) : std::string("none"); };
    return num::repr(yaw) + "|" + opt(w) + "|" + opt(d) + "|" + num::repr(h) + "|" + (stretch ? "stretch" : "");
  }
};

SilInput read_input(const Value& fi) {
  SilInput in;
  const Value& path = get(fi, "path");
  if (path.is_string()) in.path = path.get<std::string>();
  in.w = num::to_float(get(fi, "w"));
  in.d = num::to_float(get(fi, "d"));
  const Value& h = get(fi, "h");
  in.h = truthy(h) ? num::float_or(h, std::nan("")) : 0.0;
  const Value& fit = get(fi, "fit");
  in.stretch = fit.is_string() && fit.get_ref<const std::string&>() == "stretch";
  // A turn that is no finite number is no turn.
  const Value& yaw = get(fi, "yaw");
  const double a = truthy(yaw) ? num::float_or(yaw, 0.0) : 0.0;
  in.yaw = std::isfinite(a) ? a : 0.0;
  return in;
}

using SilKey = std::tuple<std::string, int, std::string>;

// Entry key -> silhouette; a null pixmap records a failed build. Any thread
// may paint a plan: the lock is held for the lookup and the filing only, so
// two threads may build one silhouette at once and the first filed stays.
struct SilCache {
  std::mutex lock;
  std::map<SilKey, QPixmap> map;

  std::optional<QPixmap> find(const SilKey& key) {
    std::lock_guard g(lock);
    if (auto it = map.find(key); it != map.end()) return it->second;
    return std::nullopt;
  }
  QPixmap file(const SilKey& key, QPixmap pm) {
    std::lock_guard g(lock);
    return map.emplace(key, std::move(pm)).first->second;
  }
};

SilCache& sil_cache() {
  static SilCache cache;
  return cache;
}

// Seconds of the model file's last change, or none when it cannot be read.
std::optional<double> mtime_of(const std::string& path) {
  const QFileInfo info(QString::fromStdString(path));
  if (!info.exists()) return std::nullopt;
  const QDateTime t = info.lastModified();
  if (!t.isValid()) return std::nullopt;
  return static_cast<double>(t.toMSecsSinceEpoch()) / 1000.0;
}

std::string cache_file(const SilInput& in, int n) {
  const std::optional<double> mt = mtime_of(in.path);
  if (!mt) return {};
  const std::string text = std::string(_SIL_VER) + "|" + in.path + "|" + num::fixed(*mt, 0) + "|" +
                           std::to_string(n) + "|" + in.key_text();
  const QByteArray hex =
      QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5).toHex().left(16);
  return (QDir(QString::fromStdString(_SIL_DIR())).filePath(QStringLiteral("m_") + QString::fromLatin1(hex) +
                                                             QStringLiteral(".png")))
      .toStdString();
}

// The stored silhouette, or a null pixmap when there is none or it does not load.
QPixmap load_cached(const std::string& file) {
  QPixmap pm;
  try {
    const QString f = QString::fromStdString(file);
    if (!QFileInfo::exists(f)) return pm;
    const std::string bytes = files::read_file(f);
    pm.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()), "PNG");
  } catch (const std::exception&) {
    pm = QPixmap();  // unreadable: rebuilt and written over
  }
  return pm;
}

void store_cached(const std::string& file, const QImage& img) {
  try {
    if (!QDir().mkpath(QString::fromStdString(_SIL_DIR()))) return;
    QByteArray bytes;
    QBuffer buf(&bytes);
    if (!buf.open(QIODevice::WriteOnly) || !img.save(&buf, "PNG")) return;
    files::write_file(QString::fromStdString(file), std::string_view(bytes.constData(), bytes.size()));
  } catch (const std::exception&) {
    // A cache that cannot be written only costs a rebuild in the next session.
  }
}

// cos and sin of a turn in degrees, exact for quarter turns.
std::pair<double, double> turn_of(double deg) {
  const double q = num::fmod_floor(deg, 360.0);
  if (q == 0.0) return {1.0, 0.0};
  if (q == 90.0) return {0.0, 1.0};
  if (q == 180.0) return {-1.0, 0.0};
  if (q == 270.0) return {0.0, -1.0};
  const double a = deg * std::numbers::pi / 180.0;
  return {std::cos(a), std::sin(a)};
}

// Largest bitmap width whose drawing area n x H stays within SIL_MAX_PX.
int capped_n(int n, double w, double d) {
  const double ratio = d / w;
  double top = static_cast<double>(SIL_MAX_PX) / 6.0;
  if (ratio > 0.0) top = std::min(top, std::sqrt(static_cast<double>(SIL_MAX_PX) / ratio));
  return static_cast<int>(std::min<double>(n, std::floor(top)));
}

QImage build(const SilInput& in, int n) {
  if (!in.w || !in.d) throw ValueError("模型尺寸无效");
  const double w = *in.w, d = *in.d;
  // No picture has a width of zero or less, or a size that is no finite number.
  if (!(w > 0.0) || !std::isfinite(w) || !std::isfinite(d) || !std::isfinite(in.h))
    throw ValueError("模型尺寸无效");
  const mesh::MeshPtr m = mesh::load_mesh(in.path);
  std::optional<double> h;
  if (in.h != 0.0) h = in.h;
  std::vector<Vec3> verts = mesh::normalized(*m, w, d, h, in.stretch ? "stretch" : "").verts;
  if (in.yaw != 0.0) {
    const auto [c, s] = turn_of(in.yaw);
    for (Vec3& v : verts) v = {v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2]};
  }
  int nb = capped_n(n, w, d);
  auto [H, k] = _sil_scale(nb, w, d);
  while (static_cast<long long>(nb) * H > SIL_MAX_PX && nb > 8) std::tie(H, k) = _sil_scale(--nb, w, d);
  if (nb < 8 || static_cast<long long>(nb) * H > SIL_MAX_PX) throw ValueError("模型尺寸无效");
  QImage img = m->tris.size() > static_cast<std::size_t>(_SIL_HEAVY) ? _sil_splat(verts, nb, H, k)
                                                                      : _sil_bitmap(*m, verts, nb, H, k);
  if (img.isNull()) throw ValueError("无法生成模型轮廓图");
  return img;
}

// x to one decimal, ties to even on the exact binary value: the cheap scaled
// rounding settles all but values within a hair of a tie.
double round1(double x) {
  const double s = x * 10.0;
  if (std::fabs(s) < 0x1p52) {
    const double r = std::nearbyint(s);
    if (std::fabs(std::fabs(s - r) - 0.5) > 1e-9 * (1.0 + std::fabs(s))) return r / 10.0 + 0.0;
  }
  return num::round_to(x, 1) + 0.0;  // + 0.0: -0.0 and 0.0 are one position
}

struct PosHash {
  std::size_t operator()(const Vec3& v) const {
    std::size_t h = 0;
    for (double c : v) h = h * 1000003u ^ std::hash<double>{}(c);
    return h;
  }
};

QImage transparent(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  if (!img.isNull()) img.fill(Qt::transparent);
  return img;
}

}  // namespace

int _sil_n(const Value& fi) {
  auto side = [](const Value& v) { return num::to_float(truthy(v) ? v : Value(0)); };
  const std::optional<double> w = side(get(fi, "w")), d = side(get(fi, "d"));
  double m = (w && d) ? num::py_max(*w, *d) : 600.0;
  if (!std::isfinite(m)) m = 600.0;
  const double q = std::clamp(m / 2.5, 0.0, 1e6);
  return static_cast<int>(std::clamp<std::int64_t>(num::round_int(q), 320, 1024));
}

std::pair<int, double> _sil_scale(int n, double w, double d) {
  const double W = num::py_max(w, 1e-06);
  const double rows = num::py_max(6.0, static_cast<double>(n) * d / W);
  if (!(rows < 2147483647.0)) throw ValueError("模型尺寸无效");
  const int H = static_cast<int>(num::round_int(rows));
  return {H, (static_cast<double>(n) - 4.0) / W};
}

QImage _sil_bitmap(const mesh::Mesh& m, const std::vector<Vec3>& verts, int n, int H, double k) {
  if (verts.size() != m.verts.size()) throw ValueError("模型顶点数不符");
  const std::size_t nv = verts.size();
  for (const mesh::Tri& t : m.tris)
    for (std::int32_t i : t)
      if (i < 0 || static_cast<std::size_t>(i) >= nv) throw ValueError("模型三角面无效");

  // Weld positions that agree to 0.1 mm, so triangles of an unindexed file
  // share edges; only when that removes more than a tenth of the vertices.
  std::vector<mesh::Tri> tris = m.tris;
  {
    std::vector<std::int32_t> wmap(nv);
    std::unordered_map<Vec3, std::int32_t, PosHash> weld;
    weld.reserve(nv);
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < nv; ++i) {
      const Vec3& v = verts[i];
      wmap[i] = static_cast<std::int32_t>(i);
      if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) {
        ++distinct;  // a position that is no number matches nothing
        continue;
      }
      auto [it, added] = weld.emplace(Vec3{round1(v[0]), round1(v[1]), round1(v[2])}, static_cast<std::int32_t>(i));
      if (added) ++distinct;
      wmap[i] = it->second;
    }
    if (static_cast<double>(distinct) < 0.9 * static_cast<double>(nv))
      for (mesh::Tri& t : tris) t = {wmap[t[0]], wmap[t[1]], wmap[t[2]]};
  }

  std::vector<QPointF> scr(nv);
  for (std::size_t i = 0; i < nv; ++i) scr[i] = QPointF(n / 2.0 + verts[i][0] * k, H / 2.0 + verts[i][1] * k);

  const std::size_t nt = tris.size();
  std::vector<Vec3> nrm(nt);
  for (std::size_t f = 0; f < nt; ++f) {
    const Vec3 &a = verts[tris[f][0]], &b = verts[tris[f][1]], &c = verts[tris[f][2]];
    const double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    const double vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
    const Vec3 cr{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    double len = std::sqrt(cr[0] * cr[0] + cr[1] * cr[1] + cr[2] * cr[2]);
    if (len == 0.0) len = 1.0;
    nrm[f] = {cr[0] / len, cr[1] / len, cr[2] / len};
  }

  // Coverage of all triangles in white; the dark copy is the same coverage
  // in the outline colour.
  QImage fill = transparent(n, H);
  if (fill.isNull()) return {};
  {
    QPainter p(&fill);
    if (!p.isActive()) return {};
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    for (const mesh::Tri& t : tris) {
      const QPointF tri[3] = {scr[t[0]], scr[t[1]], scr[t[2]]};
      p.drawConvexPolygon(tri, 3);
    }
  }
  QImage dark = fill.copy();
  if (dark.isNull()) return {};
  const QRgb line = _SIL_LINE.rgb() & 0x00FFFFFFu;
  for (int y = 0; y < H; ++y) {
    auto* row = reinterpret_cast<QRgb*>(dark.scanLine(y));
    for (int x = 0; x < n; ++x) row[x] = (row[x] & 0xFF000000u) | line;
  }

  // Which triangle shows on top at each pixel: the highest vertex-height sum
  // painted last, its index as the colour.
  std::vector<char> vis(nt, 0);
  {
    QImage ident = transparent(n, H);
    if (ident.isNull()) return {};
    std::vector<std::size_t> order(nt);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<double> zsum(nt);
    for (std::size_t f = 0; f < nt; ++f)
      zsum[f] = verts[tris[f][0]][2] + verts[tris[f][1]][2] + verts[tris[f][2]][2];
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return zsum[a] < zsum[b]; });
    QPainter p(&ident);
    if (!p.isActive()) return {};
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    for (std::size_t f : order) {
      p.setBrush(QColor(static_cast<int>(f & 255), static_cast<int>((f >> 8) & 255), static_cast<int>((f >> 16) & 255)));
      const mesh::Tri& t = tris[f];
      const QPointF tri[3] = {scr[t[0]], scr[t[1]], scr[t[2]]};
      p.drawConvexPolygon(tri, 3);
    }
    p.end();
    for (int y = 0; y < H; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(ident.constScanLine(y));
      for (int x = 0; x < n; ++x) {
        const QRgb px = row[x];
        if (qAlpha(px) == 0) continue;
        const std::size_t f = static_cast<std::size_t>(qRed(px)) | static_cast<std::size_t>(qGreen(px)) << 8 |
                              static_cast<std::size_t>(qBlue(px)) << 16;
        if (f < nt) vis[f] = 1;
      }
    }
  }

  // Edges with their faces, in order of first appearance.
  std::vector<std::pair<std::uint64_t, std::vector<std::uint32_t>>> edges;
  {
    std::unordered_map<std::uint64_t, std::size_t> at;
    at.reserve(nt * 2);
    for (std::size_t f = 0; f < nt; ++f) {
      const mesh::Tri& t = tris[f];
      const std::int32_t ends[3][2] = {{t[0], t[1]}, {t[1], t[2]}, {t[2], t[0]}};
      for (const auto& e : ends) {
        const auto lo = static_cast<std::uint32_t>(std::min(e[0], e[1]));
        const auto hi = static_cast<std::uint32_t>(std::max(e[0], e[1]));
        const std::uint64_t key = static_cast<std::uint64_t>(lo) << 32 | hi;
        auto [it, added] = at.emplace(key, edges.size());
        if (added) edges.push_back({key, {}});
        auto& faces = edges[it->second].second;
        if (faces.empty() || faces.back() != f) faces.push_back(static_cast<std::uint32_t>(f));
      }
    }
  }

  const int pad = _SIL_PAD;
  QImage out = transparent(n + 2 * pad, H + 2 * pad);
  if (out.isNull()) return {};
  QPainter p(&out);
  if (!p.isActive()) return {};
  p.setRenderHint(QPainter::Antialiasing, true);
  p.drawImage(QPointF(pad - 1, pad), dark);
  p.drawImage(QPointF(pad + 1, pad), dark);
  p.drawImage(QPointF(pad, pad - 1), dark);
  p.drawImage(QPointF(pad, pad + 1), dark);
  p.drawImage(QPointF(pad, pad), fill);

  p.setPen(QPen(_SIL_LINE, 1.0));
  const QPointF shift(pad, pad);
  for (const auto& [key, faces] : edges) {
    if (faces.size() < 2) continue;  // an open border is never a crease
    bool crease = false, seen = false;
    for (std::size_t ii = 0; ii < faces.size() && !crease; ++ii) {
      if (vis[faces[ii]]) seen = true;
      const Vec3& a = nrm[faces[ii]];
      for (std::size_t jj = ii + 1; jj < faces.size(); ++jj) {
        const Vec3& b = nrm[faces[jj]];
        if (std::fabs(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) < _SIL_COS) {
          crease = true;
          break;
        }
      }
    }
    if (crease && seen) p.drawLine(scr[key >> 32] + shift, scr[key & 0xFFFFFFFFu] + shift);
  }
  p.end();
  return out;
}

QImage _sil_splat(const std::vector<Vec3>& verts, int n, int H, double k) {
  QImage img = transparent(n, H);
  if (img.isNull()) return img;
  std::vector<QPointF> pts;
  pts.reserve(verts.size());
  for (const Vec3& v : verts) pts.emplace_back(n / 2.0 + v[0] * k, H / 2.0 + v[1] * k);
  QPainter p(&img);
  if (!p.isActive()) return {};
  p.setRenderHint(QPainter::Antialiasing, true);
  const int count = static_cast<int>(std::min<std::size_t>(pts.size(), static_cast<std::size_t>(INT32_MAX)));
  p.setPen(QPen(_SIL_LINE, 5));
  p.drawPoints(pts.data(), count);
  p.setPen(QPen(QColor(255, 255, 255), 3));
  p.drawPoints(pts.data(), count);
  p.end();
  return img;
}

std::string _sil_cache_file(const Value& fi, int n) { return cache_file(read_input(fi), n); }

QPixmap _model_sil(const Value& fi, int n) {
  const SilInput in = read_input(fi);
  if (in.path.empty()) return {};
  if (n == 0) n = _sil_n(fi);
  const SilKey key{in.path, n, in.key_text()};
  SilCache& cache = sil_cache();
  if (std::optional<QPixmap> hit = cache.find(key)) return *hit;

  const std::string file = cache_file(in, n);
  if (!file.empty()) {
    QPixmap pm = load_cached(file);
    if (!pm.isNull()) return cache.file(key, std::move(pm));
  }
  QImage img;
  try {
    img = build(in, n);
  } catch (const std::exception&) {
    img = QImage();  // no silhouette; the dispatch draws the outline or the box
  }
  QPixmap pm = img.isNull() ? QPixmap() : QPixmap::fromImage(img);
  if (!pm.isNull() && !file.empty()) store_cached(file, img);
  return cache.file(key, std::move(pm));
}

}  // namespace orvu::render
