/*
 * Turns a scene job into QML by way of a content-addressed disk cache. The faces are sorted into
 * material groups, and a digest of those groups and of the wall finishes names a cache folder, so
 * an unchanged structure finds its converted component and skips the GLB write and conversion. One
 * entry point returns the path of a structure layer file; the other returns the text of a whole
 * document, with lamps, furniture and extra models placed around the structure. Both hold the
 * build lock from start to end, while the small digest-to-path memo has its own mutex, taken
 * inside it.
 */
#include "gpu3d/structure.h"

#include "appinfo/appinfo.h"
#include "base/errors.h"
#include "base/num.h"
#include "data/wall_finishes.h"
#include "furmat/maps.h"
#include "gpu3d/convert.h"
#include "gpu3d/gpu_cache.h"
#include "gpu3d/qml_text.h"
#include "mesh/glb_writer.h"
#include "pattern/pattern.h"
#include "walltex/walltex.h"

#include <QCryptographicHash>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <set>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>

namespace orvu::gpu3d {

namespace fs = std::filesystem;
namespace M = orvu::mesh;

// Recursive because _structure_file_qml still holds it when _write_struct_file locks it again; a
// plain mutex would deadlock there. Where both locks are needed, this one is taken before
// g_memo_mu.
std::recursive_mutex& _BUILD_LOCK() {
  static std::recursive_mutex lock;
  return lock;
}

// Returns a reference, so assigning to it replaces the texture source for later builds. With an
// empty function, _group_faces finds no finish texture and wall sides fall through to their
// material or plain colour.
WallTexFn& wall_texture_hook() {
  static WallTexFn fn = walltex::wall_texture;
  return fn;
}

// Rounds down to a multiple of 8, so near-equal colours share one group: 200 to 207 all give 200,
// and 255 gives 248.
int _q8(int c) { return std::clamp(c, 0, 255) / 8 * 8; }

// Rounds to the nearest multiple of 32, ties to even, and caps at 255 so opaque stays opaque: 255
// / 32 rounds to 8, which is 256, cut to 255. An alpha of 16 or less becomes 0.
int _qa(int a) { return std::min(255, int(std::nearbyint(std::clamp(a, 0, 255) / 32.0)) * 32); }

namespace {

std::mutex g_memo_mu;
// Digest to layer file path, guarded by g_memo_mu. An entry may outlive its file, so a reader
// checks that the path still exists.
std::map<std::string, std::string> g_struct_file_cache;

// The length prefix keeps joined strings unambiguous: "ab" then "c" gives "2:ab1:c", while "a"
// then "bc" gives "1:a2:bc".
void add_str(std::string& out, const std::string& s) {
  out += std::to_string(s.size());
  out += ':';
  out += s;
}

std::string basis_text(const std::optional<M::TexBasis>& b) {
  if (!b) return "None";
  std::string t = "(";
  for (const auto* a : {&b->origin, &b->u, &b->v})
    for (double x : *a) t += num::repr(x) + ",";
  return t + num::repr(b->su) + "," + num::repr(b->sv) + ")";
}

std::string rgba_text(int r, int g, int b, int a) {
  return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + "," + std::to_string(a);
}

// The pointer refers into `row` and is valid only as long as that is; null when the row is no
// object or lacks the key.
const Value* row_field(const Value& row, const char* k) {
  if (!row.is_object()) return nullptr;
  auto it = row.find(k);
  return it == row.end() ? nullptr : &*it;
}

// Finish image of a wall-finish key, with its repeat; none when there is none yet.
struct WallTex {
  std::shared_ptr<const M::TextureSpec> tex;
};

}  // namespace

// Two faces share a group exactly when their key texts match, so whatever must keep faces apart,
// or must change the cache folder, has to be in that text. Groups stay in the order first met;
// only the digest uses a sorted order.
Grouped _group_faces(const SceneJob& job) {
  Grouped g;
  std::unordered_map<std::string, std::size_t> index;
  std::map<std::string, std::shared_ptr<const M::TextureSpec>> wall_tex;  // finish key -> texture (null: none)
  // Remembers a missing texture as null too, so the hook runs at most once per finish in a build,
  // however many faces use it.
  const auto finish_tex = [&](const std::string& mk) -> std::shared_ptr<const M::TextureSpec> {
    if (auto it = wall_tex.find(mk); it != wall_tex.end()) return it->second;
    std::shared_ptr<const M::TextureSpec> t;
    if (const WallTexFn& fn = wall_texture_hook()) {
      const Value& row = orvu::data::wallmat(mk);
      if (const auto png = fn(mk, row); png && !png->empty()) {
        auto spec = std::make_shared<M::TextureSpec>();
        spec->png = *png;
        const Value* tile = row_field(row, "tile");
        spec->tile = tile && tile->is_number() ? tile->get<double>() : 1.0;
        t = spec;
      }
    }
    wall_tex.emplace(mk, t);
    return t;
  };
  for (const Face& f : job.faces) {
    GroupKey k;
    const int r = f.col.red(), gg = f.col.green(), b = f.col.blue(), a = f.col.alpha();
    k.r8 = _q8(r);
    k.g8 = _q8(gg);
    k.b8 = _q8(b);
    k.a8 = _qa(a);
    const double e = std::isfinite(f.emis) ? f.emis : 0.0;
    std::string mk;
    std::shared_ptr<const M::TextureSpec> wt;
    const bool wall_side = f.wall && !f.wall->empty() && !f.trim && !f.exterior && f.hint && f.hint->plan;
    if (wall_side) {
      // A wall's own entry wins over the job's common finish. An entry with an empty key therefore
      // switches the finish off for that wall.
      auto it = job.wmat.find(*f.wall);
      mk = it != job.wmat.end() ? it->second : job.wall_mat;
      if (!mk.empty()) wt = finish_tex(mk);
    }
    // The first match wins: glow, then the face's own image, then the wall finish, then the named
    // material, then the bare colour. A glowing wall side thus ignores its finish.
    if (e > 0.0) {
      k.kind = GroupKind::emis;
      k.e = num::round_to(e, 2);
      // Alpha is left out because _out_groups writes glowing groups as opaque.
      k.text = "e:" + std::to_string(k.r8) + "," + std::to_string(k.g8) + "," + std::to_string(k.b8) + "," +
               num::repr(k.e);
    } else if (f.tex && !f.tex->png.empty()) {
      k.kind = GroupKind::tex;
      k.tex = f.tex;
      k.name = f.tex->png;
      k.stamp = orvu::pattern::stamp(Value(f.tex->png));
      k.text = "t:" + basis_text(f.tex->basis) + "|";
      add_str(k.text, k.name);
      k.text += "|" + num::repr(k.stamp);
    } else if (wt) {
      k.kind = GroupKind::wall;
      k.tex = wt;
      k.name = mk;
      k.text = "w:";
      add_str(k.text, mk);
    } else if (!f.mat.empty()) {
      k.kind = GroupKind::mat;
      k.name = f.mat;
      k.text = "m:";
      add_str(k.text, f.mat);
      k.text += "|" + rgba_text(k.r8, k.g8, k.b8, k.a8);
    } else {
      k.kind = GroupKind::plain;
      k.text = "c:" + rgba_text(k.r8, k.g8, k.b8, k.a8);
    }
    // The index is the size before the push, so it points at the slot a fresh key is about to
    // take. The text is copied into the map before the key is moved away.
    auto [it, fresh] = index.try_emplace(k.text, g.keys.size());
    if (fresh) {
      g.keys.push_back(std::move(k));
      g.polys.emplace_back();
    }
    g.polys[it->second].push_back(f.pts);
  }

  QCryptographicHash md5(QCryptographicHash::Md5);
  std::vector<std::size_t> order(g.keys.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Hashing in key order makes the digest independent of which material comes first in the job.
  // The order of faces inside a group still counts.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return g.keys[a].text < g.keys[b].text; });
  std::vector<char> buf;
  for (std::size_t i : order) {
    md5.addData(QByteArrayView(g.keys[i].text.data(), qsizetype(g.keys[i].text.size())));
    buf.clear();
    for (const auto& poly : g.polys[i])
      for (const auto& p : poly) {
        const std::size_t at = buf.size();
        buf.resize(at + 24);
        std::memcpy(buf.data() + at, p.data(), 24);  // little-endian doubles on every target we build for
      }
    md5.addData(QByteArrayView(buf.data(), qsizetype(buf.size())));
  }
  std::vector<std::string> pairs;
  std::set<std::string> finishes;
  if (!job.wall_mat.empty()) finishes.insert(job.wall_mat);
  for (const auto& [uid, mk] : job.wmat) {
    std::string t;
    add_str(t, uid);
    add_str(t, mk);
    pairs.push_back(std::move(t));
    if (!mk.empty()) finishes.insert(mk);
  }
  std::sort(pairs.begin(), pairs.end());
  // Finish assignments and the pattern and tile of each finish used go into the digest as well, so
  // editing a finish leads to a new folder although no point has moved.
  std::string tail = "W[";
  for (const auto& p : pairs) tail += p + ";";
  tail += "]F[";
  for (const auto& mk : finishes) {
    const Value& row = orvu::data::wallmat(mk);
    const Value* pat = row_field(row, "pattern");
    const Value* tile = row_field(row, "tile");
    add_str(tail, mk);
    add_str(tail, pat ? pat->dump() : "None");
    add_str(tail, tile ? tile->dump() : "None");
    tail += ";";
  }
  tail += "]R";
  // Ties the folder to the inlining rules: layers written under other rules are not picked up
  // again.
  tail += INLINE_RULES;
  md5.addData(QByteArrayView(tail.data(), qsizetype(tail.size())));
  g.digest = md5.result().toHex().toStdString().substr(0, 12);
  return g;
}

// The groups hold raw pointers into `presets`, which must outlive them. A deque keeps earlier
// elements in place as it grows; a vector could move them and leave the pointers dangling.
std::vector<M::MaterialGroup> _out_groups(const Grouped& g, std::deque<M::MatPreset>& presets) {
  std::vector<M::MaterialGroup> out;
  out.reserve(g.keys.size());
  for (std::size_t i = 0; i < g.keys.size(); ++i) {
    const GroupKey& k = g.keys[i];
    M::MaterialGroup mg;
    mg.faces = g.polys[i];
    switch (k.kind) {
      case GroupKind::emis: {
        mg.col = {double(k.r8), double(k.g8), double(k.b8), 255.0};
        M::MatPreset& p = presets.emplace_back();
        p.roughness = 0.85;
        p.metalness = 0.0;
        // Converts the channel to linear light, scales it by the glow and caps it at 1. Channel
        // 128 with glow 2 gives 0.22 * 2, about 0.44.
        for (int c : {k.r8, k.g8, k.b8}) p.emissive.push_back(std::min(1.0, std::pow(c / 255.0, 2.2) * k.e));
        mg.preset = &p;
        break;
      }
      case GroupKind::tex: {
        mg.col = {255, 255, 255, 255};
        auto t = std::make_shared<M::TextureSpec>();
        t->png = k.name;
        t->tile = 1.0;
        t->neutral = false;
        t->basis = k.tex->basis;
        mg.tex = t;
        break;
      }
      case GroupKind::wall:
        mg.col = {255, 255, 255, 255};
        mg.tex = k.tex;
        break;
      case GroupKind::mat: {
        mg.col = {double(k.r8), double(k.g8), double(k.b8), double(k.a8)};
        const auto m = orvu::furmat::maps(k.name);
        mg.tex = m;  // the record is the group's texture record
        M::MatPreset& p = presets.emplace_back();
        p.roughness = m->roughness;
        p.metalness = m->metalness;
        mg.preset = &p;
        break;
      }
      case GroupKind::plain:
        mg.col = {double(k.r8), double(k.g8), double(k.b8), double(k.a8)};
        break;
    }
    out.push_back(std::move(mg));
  }
  return out;
}

// Null times mean "now" for both access and modification time, so a reused folder looks recent. A
// failure is ignored.
void _touch_dir(const std::string& d) { ::utimensat(AT_FDCWD, d.c_str(), nullptr, 0); }

// `h` is the digest that names folder `d`. Filesystem and value errors are printed and give none;
// the memo is filled only after the write has succeeded.
std::optional<std::string> _write_struct_file(const std::string& d, const std::string& h, const std::string& text) {
  std::lock_guard lock(_BUILD_LOCK());
  {
    std::lock_guard lk(g_memo_mu);
    if (auto it = g_struct_file_cache.find(h); it != g_struct_file_cache.end() && fs::exists(it->second))
      return it->second;
  }
  const std::string path = (fs::path(d) / "_layer" / "StructLayer.qml").string();
  try {
    fs::create_directories(fs::path(d) / "_layer");
    _atomic_write(path, text);
  } catch (const fs::filesystem_error& e) {
    std::cerr << "3D: 结构层 QML 写出失败：" << e.what() << std::endl;
    return std::nullopt;
  } catch (const ValueError& e) {
    std::cerr << "3D: 结构层 QML 写出失败：" << e.what() << std::endl;
    return std::nullopt;
  }
  std::lock_guard lk(g_memo_mu);
  g_struct_file_cache[h] = path;
  return path;
}

namespace {

// Writes and converts the GLB of `g` in folder `d` unless `qml_name` is there;
// the component path, or none after the printed failures.
std::optional<std::string> converted(const Grouped& g, const std::string& d, const std::string& glb_name,
                                     const std::string& qml_name, bool skip_empty, const char* write_fail,
                                     const char* convert_fail) {
  std::string qml = (fs::path(d) / qml_name).string();
  if (!fs::exists(qml)) {
    try {
      fs::create_directories(d);
      // Leaves without a message, since an empty structure is no failure.
      if (skip_empty && g.keys.empty()) return std::nullopt;
      std::deque<M::MatPreset> presets;
      const std::string glb = (fs::path(d) / glb_name).string();
      // A scene without a triangle still converts, to an empty component.
      if (!M::write_glb(glb, _out_groups(g, presets))) M::write_empty_glb(glb);
      if (const auto q = _balsam(glb, d)) {
        qml = *q;
        _prune_scene_cache();
      }
    } catch (const fs::filesystem_error& e) {
      std::cerr << write_fail << e.what() << std::endl;
    } catch (const ValueError& e) {
      std::cerr << write_fail << e.what() << std::endl;
    }
  }
  // Also reached after a caught error, so a failed write normally prints both messages.
  if (!fs::exists(qml)) {
    std::cerr << convert_fail << qml << std::endl;
    return std::nullopt;
  }
  return qml;
}

}  // namespace

// None means either an empty structure or a failed build; only the failure prints. Creating the
// cache directory lies outside any try block, so that error reaches the caller.
std::optional<std::string> _structure_file_qml(const SceneJob& job) {
  std::lock_guard lock(_BUILD_LOCK());
  fs::create_directories(orvu::appinfo::CACHE_DIR());
  const Grouped g = _group_faces(job);
  const std::string d = (fs::path(orvu::appinfo::CACHE_DIR()) / ("struct_" + g.digest)).string();
  const std::string layer = (fs::path(d) / "_layer" / "StructLayer.qml").string();
  // The finished layer is tested before the converted component, so a hit needs neither conversion
  // nor inlining.
  if (fs::exists(layer)) {
    {
      std::lock_guard lk(g_memo_mu);
      g_struct_file_cache[g.digest] = layer;
    }
    _touch_dir(d);
    return layer;
  }
  if (!fs::exists(fs::path(d) / "Struct.qml") && g.keys.empty()) {
    fs::create_directories(d);
    return std::nullopt;
  }
  const auto qml = converted(g, d, "struct.glb", "Struct.qml", true, "3D: 结构层写出失败：",
                             "3D: 结构层转 QML 失败，本次跳过重载：");
  if (!qml) return std::nullopt;
  const std::string body = _inline_component(*qml, "sc", true, true, true);
  return _write_struct_file(d, g.digest, "import QtQuick\nimport QtQuick3D\n\n" + body);
}

std::string _model_node(double px, double py, double pz, double rot, double sx, double sy, double sz,
                        const std::string& body) {
  return "Node {\n    position: Qt.vector3d(" + num::fixed(px, 4) + ", " + num::fixed(py, 4) + ", " +
         num::fixed(pz, 4) + ")\n    eulerRotation: Qt.vector3d(0, " + num::fixed(rot, 1) +
         ", 0)\n    scale: Qt.vector3d(" + num::fixed(sx, 5) + ", " + num::fixed(sy, 5) + ", " + num::fixed(sz, 5) +
         ")\n" + body + "\n}\n";
}

// Unlike the structure layer, the assembled text is not cached here; only the converted components
// are. A model that fails to convert is left out and the rest of the scene still builds.
std::optional<std::string> _build_scene_qml(const SceneJob& job) {
  std::lock_guard lock(_BUILD_LOCK());
  fs::create_directories(orvu::appinfo::CACHE_DIR());
  const Grouped g = _group_faces(job);
  const std::string d = (fs::path(orvu::appinfo::CACHE_DIR()) / ("scene_" + g.digest)).string();
  const auto qml =
      converted(g, d, "scene.glb", "Scene.qml", false, "3D: 场景写出失败：", "3D: 场景转 QML 失败，本次跳过重载：");
  if (!qml) return std::nullopt;
  std::vector<std::string> parts{_inline_component(*qml, "sc", true, true, true)};
  for (const auto& l : job.lamps) parts.push_back(l);
  // Runs on through both loops and advances only for placed models, giving each its own prefix:
  // m0, m1 and so on.
  int i = 0;
  for (const ModelRow& m : job.models) {
    const std::string comp = _model_qml_cached(m.path);
    if (comp.empty()) {
      std::cerr << "3D: 模型转 QML 失败，跳过该家具：" << m.path << std::endl;
      continue;
    }
    const Native n = _model_native(m.path);
    // Carries the ratio of wanted to listed height over to the model's native height: 900 wanted,
    // 1800 listed and a native 2.0 give 900 * 2000 / 1800 = 1000. Without a listed height the
    // wanted one is used as it is.
    const double fit_h = m.row_h > 0.0 ? m.h * (n.nh * 1000.0) / m.row_h : m.h;
    const auto [sx, sy, sz] = _inst_scale(m.fit, m.w, m.d, fit_h, n.nw, n.nd, n.nh);
    const std::string body = _inline_component(comp, "m" + std::to_string(i), true, false, m.lamp);
    // Lifts the node so the scaled model's lowest point lands on y0: with ymin -0.5, sy 2 and y0 0
    // the node sits at 1.0.
    parts.push_back(_model_node(m.px, m.y0 - n.ymin * sy, m.pz, m.rot, sx, sy, sz, body));
    ++i;
  }
  for (const ExtraRow& x : job.extras) {
    const std::string comp = _model_qml_cached(x.path);
    if (comp.empty()) continue;
    const Native n = _model_native(x.path);
    std::string fit;
    double yaw = 0.0;
    if (x.fi && x.fi->is_object()) {
      if (auto it = x.fi->find("fit"); it != x.fi->end() && it->is_string()) fit = it->get<std::string>();
      if (auto it = x.fi->find("yaw"); it != x.fi->end() && it->is_number()) yaw = it->get<double>();
    }
    // A curved fit is scaled uniformly here.
    const auto [sx, sy, sz] = _inst_scale(fit == "stretch" ? fit : std::string(), x.w, x.d, x.h, n.nw, n.nd, n.nh);
    const std::string body = _inline_component(comp, "m" + std::to_string(i));
    // Plan millimetres become scene metres and plan y becomes negative z, so (2000, 3000) lands at
    // x 2, z -3. The angle goes from radians to degrees before the model's own yaw is added.
    parts.push_back(_model_node(x.cx / 1000.0, x.z0 / 1000.0 - n.ymin * sy, -x.cy / 1000.0,
                                x.ang * 180.0 / std::numbers::pi + (std::isfinite(yaw) ? yaw : 0.0), sx, sy, sz, body));
    ++i;
  }
  std::string content;
  for (std::size_t k = 0; k < parts.size(); ++k) content += (k ? "\n" : "") + parts[k];
  std::string doc = QML_TEMPLATE;
  // The search goes on behind each match in the old text, so a replacement containing its own
  // marker cannot loop.
  const auto replace_all = [&doc](const std::string& from, const std::string& to) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t p; (p = doc.find(from, at)) != std::string::npos; at = p + from.size()) {
      out.append(doc, at, p - at);
      out += to;
    }
    out.append(doc, at);
    doc = std::move(out);
  };
  replace_all("@@ROOT_BODY@@", "");
  replace_all("@@CONTENT@@", content);
  // Later passes also scan the inserted content, so an environment marker inside it is filled in
  // by the last one.
  replace_all("@@ENVMAP@@", job.env);
  return doc;
}

// Forgets the paths only; layer files on disk stay and are found again by the next build.
void _clear_struct_memo() {
  std::lock_guard lk(g_memo_mu);
  g_struct_file_cache.clear();
}

}  // namespace orvu::gpu3d
