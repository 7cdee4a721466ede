/*
 * Turns a scene job's model paths into the furniture layer's instance rows, and looks after the
 * light map and scene folders in the cache folder. _furniture_rows asks _model_file_qml for a
 * component file; that asks _model_qml_cached, which finds a finished conversion or runs the tool,
 * and then writes the rewritten text to a folder named by a digest. _model_native supplies the
 * size that the scale is worked out from. Results, failures included, stay in mutex-guarded maps
 * until _clear_model_maps, so a failed path is not tried again before then. Locks nest in one
 * order: the file maker's, a path's gate, a map's.
 */
#include "gpu3d/gpu_cache.h"

#include "appinfo/appinfo.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/num.h"
#include "gpu3d/convert.h"
#include "gpu3d/prep.h"
#include "mesh/mesh.h"
#include "pattern/pattern.h"
#include "view3d/obj_mesh.h"

#include <QCryptographicHash>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>

#include <sys/stat.h>

namespace orvu::gpu3d {

namespace fs = std::filesystem;
namespace A = orvu::appinfo;

namespace {

std::string hex_of(QCryptographicHash::Algorithm alg, const std::string& bytes) {
  return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())), alg).toHex().toStdString();
}

std::string file_url(const std::string& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path)).toString().toStdString();
}

// Modification time in seconds, or none.
std::optional<double> mtime(const std::string& path) {
  // Nanoseconds are added as a fraction, so two files written within the same second can still be
  // told apart.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return double(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec * 1e-9;
}

// Balsam's component names: letters and digits kept, the rest "_", any case.
std::string stem_key(const std::string& stem) {
  std::string k;
  // The loop variable is unsigned because isalnum and tolower are undefined for negative char
  // values. "Sofa-2" becomes "sofa_2".
  for (unsigned char c : stem) k += std::isalnum(c) ? char(std::tolower(c)) : '_';
  return k;
}

// g_qml_mu guards both g_qml_cache and g_path_gates, g_native_mu and g_file_mu guard the map of
// the same name. g_file_make_mu guards no map: it is held through the slow making of a component
// file, while the map locks are held just for a lookup or a store.
std::mutex g_qml_mu, g_native_mu, g_file_mu, g_file_make_mu;
std::map<std::string, std::string> g_qml_cache;
std::map<std::string, Native> g_native_cache;
std::map<std::pair<std::string, bool>, std::string> g_file_cache;
// One lock per model path: a second first request waits for the conversion
// the first one runs instead of starting its own into the same folder.
std::map<std::string, std::shared_ptr<std::mutex>> g_path_gates;

// The shared pointer keeps the mutex alive outside the map lock, so the caller can wait on the
// gate without blocking requests for other paths.
std::shared_ptr<std::mutex> path_gate(const std::string& path) {
  std::lock_guard lk(g_qml_mu);
  auto& g = g_path_gates[path];
  if (!g) g = std::make_shared<std::mutex>();
  return g;
}

std::optional<std::string> qml_known(const std::string& path) {
  std::lock_guard lk(g_qml_mu);
  if (auto it = g_qml_cache.find(path); it != g_qml_cache.end()) return it->second;
  return std::nullopt;
}

}  // namespace

void _atomic_write(const std::string& path, const std::string& text) {
  // A bare file name has an empty parent path, which stands for the current folder here.
  const fs::path p(path);
  if (!fs::is_directory(p.parent_path().empty() ? fs::path(".") : p.parent_path()))
    throw fs::filesystem_error("folder missing", p, std::make_error_code(std::errc::no_such_file_or_directory));
  files::write_file(QString::fromStdString(path), text);
}

std::string md5_hex(const std::string& bytes) { return hex_of(QCryptographicHash::Md5, bytes); }
std::string sha1_hex(const std::string& bytes) { return hex_of(QCryptographicHash::Sha1, bytes); }

// ---- sky light map

std::array<std::uint8_t, 4> _rgb_to_rgbe(double r, double g, double b) {
  const double v = std::max({r, g, b});
  // The negated test also sends a NaN maximum to black, and it keeps zero out of the division
  // below.
  if (!(v >= 1e-32)) return {0, 0, 0, 0};
  int e = 0;
  const double m = std::frexp(v, &e);
  const double s = m * 256.0 / v;
  const auto ch = [s](double x) { return std::uint8_t(std::clamp(std::trunc(x * s), 0.0, 255.0)); };
  return {ch(r), ch(g), ch(b), std::uint8_t(std::clamp(e + 128, 0, 255))};
}

std::string _envmap_bytes(int size) {
  // The map is twice as wide as high: 512 gives 256 rows, 524288 pixel bytes after the header. A
  // negative size counts as 0 and gives a header with no pixels.
  const int w = std::max(0, size), h = w / 2;
  std::string out = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(h) + " +X " + std::to_string(w) + "\n";
  out.reserve(out.size() + std::size_t(w) * h * 4);
  const double top = 0.34, bot = 0.18;
  for (int y = 0; y < h; ++y) {
    // t runs from 0 in the first row to 1 in the last, so brightness falls from 0.34 to 0.18. The
    // max keeps a one-row map from dividing by zero.
    const double t = double(y) / std::max(1, h - 1);
    const double L = top - (top - bot) * t;
    const auto px = _rgb_to_rgbe(L * 1.0, L * 0.965, L * 0.915);
    for (int x = 0; x < w; ++x) out.append(reinterpret_cast<const char*>(px.data()), 4);
  }
  return out;
}

std::string _ensure_envmap(int size) {
  const std::string path = (fs::path(A::CACHE_DIR()) / "envmap.hdr").string();
  const auto have = mtime(path);
  // The map is made by code in the program, so a program file newer than the map means the map may
  // be out of date. If either time cannot be read, the map is written again.
  const auto ref = mtime(A::process_environment().exe_path);
  if (have && ref && *have >= *ref) return path;
  fs::create_directories(A::CACHE_DIR());
  // Written whole then renamed: a cut-off map never passes the freshness test.
  files::write_file(QString::fromStdString(path), _envmap_bytes(size));
  return path;
}

std::string _env_probe(const std::string& indent) {
  std::string path;
  try {
    // The build's prefiltered map first: the plain map costs seconds on the first frame.
    if (const auto baked = _baked_probe()) path = *baked;
    else path = _ensure_envmap();
  } catch (const std::exception&) {
    // No map is not an error for the scene: the environment is then written without a probe.
    return {};
  }
  if (path.empty()) return {};
  return indent + "lightProbe: Texture {\n" + indent + "    source: \"" + file_url(path) + "\"\n" + indent + "}\n" +
         indent + "probeHorizon: 0.35\n";
}

void _prune_scene_cache(int keep) {
  try {
    std::vector<std::pair<double, std::string>> dirs;
    for (const auto& e : fs::directory_iterator(A::CACHE_DIR())) {
      const std::string name = e.path().filename().string();
      if (!name.starts_with("scene_") && !name.starts_with("struct_")) continue;
      const auto t = mtime(e.path().string());
      // One entry whose time cannot be read ends the pruning before anything is removed, since the
      // order by age would be incomplete.
      if (!t) return;
      dirs.emplace_back(*t, name);
    }
    // Newest first, with equal times ordered by name. With keep at 32 and 35 entries, the last
    // three are removed; a negative keep counts as 0 and removes them all.
    std::sort(dirs.begin(), dirs.end(), [](const auto& a, const auto& b) { return a > b; });
    for (std::size_t i = std::size_t(std::max(0, keep)); i < dirs.size(); ++i) {
      std::error_code ec;
      fs::remove_all(fs::path(A::CACHE_DIR()) / dirs[i].second, ec);
    }
  } catch (const std::exception&) {
    // A missing or unreadable cache folder leaves everything as it is.
  }
}

// ---- model conversion cache

std::string _qt_tag(const std::string& path) {
  const fs::path p(path);
  // A multi-byte character counts as one character of the stem.
  std::string cut;
  {
    const QString s = QString::fromStdString(p.stem().string());
    for (QChar c : s) {
      if (cut.size() >= 40) break;
      const ushort u = c.unicode();
      cut += (u < 0x80 && (std::isalnum(u) || u == '_' || u == '.' || u == '-')) ? char(u) : '_';
    }
  }
  std::error_code ec;
  const std::string abs = fs::absolute(p, ec).lexically_normal().string();
  return cut + "-" + sha1_hex(ec ? path : abs).substr(0, 10);
}

std::vector<std::string> _model_outs(const std::string& path) {
  const fs::path p(path);
  const std::string tag = _qt_tag(path);
  // Each model has a folder of its own beside it too: a shared one would serve
  // one model's conversion for another.
  return {(p.parent_path() / "_qt" / tag).string(), (fs::path(A::CACHE_DIR()) / "_qt" / tag).string()};
}

std::optional<std::string> _qml_in(const std::string& out, const std::string& path) {
  std::error_code ec;
  // The marker is written after the tool has succeeded, so a folder without it may hold an
  // interrupted run and is passed over.
  if (!fs::exists(fs::path(out) / ".done", ec)) return std::nullopt;
  const std::string want = stem_key(fs::path(path).stem().string());
  try {
    for (const auto& e : fs::directory_iterator(out)) {
      const fs::path n = e.path().filename();
      std::string ext = n.extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
      if (ext == ".qml" && stem_key(n.stem().string()) == want) return (fs::path(out) / n).string();
    }
  } catch (const fs::filesystem_error&) {
  }
  return std::nullopt;
}

// Looks in the map, then in the baked layer, then in both conversion folders, and runs the tool
// last. An empty string means there is no component; it is stored like a success.
std::string _model_qml_cached(const std::string& path) {
  if (path.empty()) return {};
  if (auto known = qml_known(path)) return *known;
  const auto gate = path_gate(path);
  std::lock_guard one(*gate);
  // Asked again under the gate: a thread that waited here finds the result the first one stored.
  if (auto known = qml_known(path)) return *known;
  std::string result;
  if (orvu::view3d::model_file_present(path)) {
    const auto outs = _model_outs(path);
    // The build's own conversion first: it is checked against the model's content.
    if (auto q = _baked_qml(path)) result = *q;
    for (const auto& o : outs)
      if (result.empty())
        if (auto q = _qml_in(o, path)) result = *q;
    if (result.empty()) {
      for (const auto& o : outs) {
        std::optional<std::string> q;
        try {
          // The second folder is tried when the first run fails or throws, for example because the
          // model's own folder cannot be written.
          q = _balsam(path, o);
        } catch (const std::exception&) {
          q.reset();
        }
        // The returned component counts if its stem matches the model's; otherwise the folder is
        // searched for one that does. If none is found, no marker is written and the next folder
        // gets its turn.
        if (!q) continue;
        // The component must be this model's, not a leftover of another.
        if (const auto mine = [&]() -> std::optional<std::string> {
              std::error_code ec;
              fs::path qp(*q);
              if (stem_key(qp.stem().string()) == stem_key(fs::path(path).stem().string())) return *q;
              for (const auto& e : fs::directory_iterator(o, ec))
                if (stem_key(e.path().stem().string()) == stem_key(fs::path(path).stem().string()) &&
                    e.path().extension() == ".qml")
                  return e.path().string();
              return std::nullopt;
            }()) {
          // A marker that cannot be written does not spoil this result. It is served from the map
          // in this process, and a later process finds no marker and converts again.
          try {
            files::write_file(QString::fromStdString((fs::path(o) / ".done").string()), "ok");
          } catch (const std::exception&) {
          }
          result = *mine;
          break;
        }
      }
    }
  }
  std::lock_guard lk(g_qml_mu);
  return g_qml_cache.emplace(path, result).first->second;
}

// Native size from the mesh's bounding box, y being up: width from x, depth from z, height from y,
// and the lowest y. An unloadable, empty or non-finite mesh gives the defaults, a unit cube
// standing on 0, so callers always have a size to divide by.
Native _model_native(const std::string& path) {
  {
    std::lock_guard lk(g_native_mu);
    if (auto it = g_native_cache.find(path); it != g_native_cache.end()) return it->second;
  }
  Native n;
  try {
    const auto mesh = orvu::mesh::load_mesh(path);
    if (mesh && !mesh->verts.empty()) {
      std::array<double, 3> lo{HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
      for (const auto& v : mesh->verts)
        for (int k = 0; k < 3; ++k) {
          lo[k] = std::min(lo[k], v[k]);
          hi[k] = std::max(hi[k], v[k]);
        }
      n = {hi[0] - lo[0], hi[2] - lo[2], hi[1] - lo[1], lo[1]};
      if (!std::isfinite(n.nw) || !std::isfinite(n.nd) || !std::isfinite(n.nh) || !std::isfinite(n.ymin)) n = {};
    }
  } catch (const std::exception&) {
    n = {};
  }
  std::lock_guard lk(g_native_mu);
  // Loading ran without the lock, so two threads may both have read the mesh; the first stored
  // value wins and both return it.
  return g_native_cache.emplace(path, n).first->second;
}

// ---- component files and rows

std::string _model_file_qml(const std::string& path, bool gate_emissive) {
  if (path.empty()) return {};
  const std::pair key{path, gate_emissive};
  {
    std::lock_guard lk(g_file_mu);
    if (auto it = g_file_cache.find(key); it != g_file_cache.end()) return it->second;
  }
  // One maker at a time: two workers never share one file's temporary.
  std::lock_guard make(g_file_make_mu);
  {
    std::lock_guard lk(g_file_mu);
    if (auto it = g_file_cache.find(key); it != g_file_cache.end()) return it->second;
  }
  const std::string qml = _model_qml_cached(path);
  std::string result;
  if (!qml.empty()) {
    std::error_code ec;
    const std::string abs = fs::absolute(path, ec).lexically_normal().string();
    // Whatever changes the written text is part of the name: the model path, the emissive variant,
    // the conversion's stamp and the rules' version. A change in one of them leads to a new
    // folder, so a file that already exists can be used without reading it.
    const std::string digest_text =
        (ec ? path : abs) + "|" + (gate_emissive ? "1" : "0") + "|" + num::repr(orvu::pattern::stamp(Value(qml))) + "|" + INLINE_RULES;
    const fs::path target =
        fs::path(A::CACHE_DIR()) / "_models" / ("m_" + sha1_hex(digest_text).substr(0, 12)) / "Model.qml";
    result = target.string();
    if (!fs::exists(target, ec)) {
      try {
        fs::create_directories(target.parent_path());
        const std::string body = _inline_component(qml, "m", true, false, gate_emissive);
        _atomic_write(target.string(), "import QtQuick\nimport QtQuick3D\n\n" + body);
      } catch (const fs::filesystem_error& e) {
        std::cerr << "3D: 模型 QML 写出失败：" << e.what() << std::endl;
        // The empty result is stored below, and _furniture_rows leaves out rows whose source is
        // empty.
        result.clear();
      } catch (const ValueError& e) {
        std::cerr << "3D: 模型 QML 写出失败：" << e.what() << std::endl;
        result.clear();
      }
    }
  }
  std::lock_guard lk(g_file_mu);
  g_file_cache[key] = result;
  return result;
}

std::array<double, 3> _inst_scale(const std::string& fit, double w, double d, double h, double nw, double nd,
                                  double nh) {
  // Wanted millimetres become metres and are divided by the native size, whose floor keeps a flat
  // model from dividing by zero. For 2000 x 600 x 900 (w, d, h) and a native 1 x 0.5 x 1, kx is 2,
  // kz 1.2 and ky 0.9. "stretch" gives (2, 0.9, 1.2), "curve" (1.2, 0.9, 1.2) and other fits 1.2
  // on each axis, which ignores the wanted height.
  const double kx = (w / 1000.0) / num::py_max(nw, 0.000001);
  const double ky = (h / 1000.0) / num::py_max(nh, 0.000001);
  const double kz = (d / 1000.0) / num::py_max(nd, 0.000001);
  const double s = num::py_min(kx, kz);
  if (fit == "stretch") return {kx, ky, kz};
  if (fit == "curve") return {s, ky, s};
  return {s, s, s};
}

namespace {

// A null record, a missing key or a value of another type reads as empty text, which _inst_scale
// treats as the uniform fit.
std::string fi_text(const orvu::data::RecordPtr& fi, const char* key) {
  if (!fi || !fi->is_object()) return {};
  auto it = fi->find(key);
  return it != fi->end() && it->is_string() ? it->get<std::string>() : std::string();
}

double fi_num(const orvu::data::RecordPtr& fi, const char* key) {
  if (!fi || !fi->is_object()) return 0.0;
  auto it = fi->find(key);
  if (it == fi->end() || !it->is_number()) return 0.0;
  const double v = it->get<double>();
  // An infinite or NaN number would spread into the row's rotation, so it reads as 0.
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace

std::vector<FurnitureRow> _furniture_rows(const SceneJob& job) {
  std::vector<FurnitureRow> rows;
  rows.reserve(job.models.size() + job.extras.size());
  for (const ModelRow& m : job.models) {
    const std::string src = _model_file_qml(m.path, m.lamp);
    if (src.empty()) {
      std::cerr << "3D: 模型转 QML 失败，跳过该家具：" << m.path << std::endl;
      continue;
    }
    const Native n = _model_native(m.path);
    const auto [sx, sy, sz] = _inst_scale(m.fit, m.w, m.d, m.h, n.nw, n.nd, n.nh);
    // Subtracting the scaled lowest y puts the model's underside on y0. With y0 0.1, ymin -0.2 and
    // sy 1.5 the origin goes to 0.4.
    rows.push_back({m.fid, file_url(src), m.px, m.y0 - n.ymin * sy, m.pz, m.rot, sx, sy, sz});
  }
  for (const ExtraRow& x : job.extras) {
    const std::string src = _model_file_qml(x.path, false);
    if (src.empty()) continue;
    const Native n = _model_native(x.path);
    const auto [sx, sy, sz] = _inst_scale(fi_text(x.fi, "fit"), x.w, x.d, x.h, n.nw, n.nd, n.nh);
    // Extras come in plan millimetres and radians. Plan y points against scene z, so cx 2000 and
    // cy 1500 become x 2 and z -1.5; the angle is turned into degrees before the record's yaw is
    // added.
    rows.push_back({x.fid, file_url(src), x.cx / 1000.0, x.z0 / 1000.0 - n.ymin * sy, -x.cy / 1000.0,
                    x.ang * 180.0 / std::numbers::pi + fi_num(x.fi, "yaw"), sx, sy, sz});
  }
  return rows;
}

// Presence in the maps counts, not success: a path whose conversion failed is ready as well and is
// not prepared again.
bool _model_ready(const std::string& path, bool gate_emissive) {
  {
    std::lock_guard lk(g_qml_mu);
    if (!g_qml_cache.count(path)) return false;
  }
  {
    std::lock_guard lk(g_native_mu);
    if (!g_native_cache.count(path)) return false;
  }
  std::lock_guard lk(g_file_mu);
  return g_file_cache.count({path, gate_emissive}) > 0;
}

void _clear_model_maps() {
  // Taking the three locks together avoids a deadlock whatever the order. Files on disk and the
  // path gates stay.
  std::scoped_lock lk(g_qml_mu, g_native_mu, g_file_mu);
  g_qml_cache.clear();
  g_native_cache.clear();
  g_file_cache.clear();
}

}  // namespace orvu::gpu3d
