/*
 * Turns groups of polygons that share a material into one binary glTF file. Writer gathers
 * everything: add_group converts a group's polygons to vertices, normals, texture coordinates and
 * indices, appends their bytes to one growing buffer, and adds a primitive with its own material.
 * The parts refer to each other by position in their arrays, so entries are only appended, and an
 * index has to be taken in step with its append. Once all groups are in, file() wraps the JSON
 * description and the buffer into the final byte string.
 */
#include "mesh/glb_writer.h"

#include "base/files.h"
#include "base/json_text.h"
#include "base/value.h"
#include "mesh/export_geom.h"

#include <QBuffer>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace orvu::mesh {

namespace {

// JSON has no way to write NaN or infinity, so optional numbers from colours, presets and texture
// specs pass through here first.
double finite_or(double x, double fallback) { return std::isfinite(x) ? x : fallback; }

// A polygon whose points do not all reach the file as finite 32-bit floats
// cannot be drawn; it is left out rather than written as NaN.
bool writable(const std::vector<Vec3>& g) {
  constexpr double big = std::numeric_limits<float>::max();
  for (const Vec3& p : g) {
    for (double c : p) {
      // The comparison is negated so that NaN, which compares false with everything, is refused
      // along with infinities and values too large for a float.
      if (!(std::fabs(c) <= big)) return false;
    }
  }
  return true;
}

// Twice the area of a triangle as the file stores it (32-bit floats, metres).
double twice_area(const Vec3& a, const Vec3& b, const Vec3& c) {
  // Rounding to float comes first because corners that differ as doubles can fall together in the
  // file, leaving a triangle without area there.
  auto f = [](const Vec3& p) { return Vec3{double(float(p[0])), double(float(p[1])), double(float(p[2]))}; };
  const Vec3 A = f(a), B = f(b), C = f(c);
  const double e1[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]}, e2[3] = {C[0] - A[0], C[1] - A[1], C[2] - A[2]};
  const double g[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  return std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
}

// Below a thousandth of a square millimetre (twice, in square metres) a
// triangle covers nothing: collinear corners of a polygon's outline, slivers.
constexpr double kLeastTwiceArea = 1e-9;

// A vector without length comes back as zero instead of being divided by zero; face_tangent tests
// for that to reject a triangle.
Vec3 unit(const Vec3& v) {
  const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  return len > 0.0 ? Vec3{v[0] / len, v[1] / len, v[2] / len} : Vec3{0.0, 0.0, 0.0};
}

// The tangent of a flat polygon for its normal map: the direction in which
// the first texture coordinate grows, square to the normal, with the sign
// (w) that tells which way the second one grows. Taken from the polygon's
// first triangle whose texture coordinates span an area; any direction
// square to the normal when none does.
std::array<double, 4> face_tangent(const std::vector<Vec3>& p, const std::vector<UV>& uv, const Vec3& n,
                                   const std::vector<std::array<int, 3>>& tris) {
  auto dot = [](const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  auto cross = [](const Vec3& a, const Vec3& b) {
    return Vec3{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  };
  for (const auto& t : tris) {
    // With edges e1, e2 and their texture steps (s1, t1), (s2, t2), this solves e1 = s1 T + t1 B
    // and e2 = s2 T + t2 B. For a floor with edges (1,0,0) and (0,0,-1) and steps (1,0) and (0,1),
    // r is 1, T is (1,0,0) and B is (0,0,-1); with normal (0,1,0), cross(n, u) equals B, so w is
    // 1.
    const Vec3 e1{p[t[1]][0] - p[t[0]][0], p[t[1]][1] - p[t[0]][1], p[t[1]][2] - p[t[0]][2]};
    const Vec3 e2{p[t[2]][0] - p[t[0]][0], p[t[2]][1] - p[t[0]][1], p[t[2]][2] - p[t[0]][2]};
    const double s1 = uv[t[1]][0] - uv[t[0]][0], t1 = uv[t[1]][1] - uv[t[0]][1];
    const double s2 = uv[t[2]][0] - uv[t[0]][0], t2 = uv[t[2]][1] - uv[t[0]][1];
    const double r = s1 * t2 - s2 * t1;
    if (!(std::fabs(r) > 1e-12)) continue;
    const Vec3 T{(e1[0] * t2 - e2[0] * t1) / r, (e1[1] * t2 - e2[1] * t1) / r, (e1[2] * t2 - e2[2] * t1) / r};
    const Vec3 B{(e2[0] * s1 - e1[0] * s2) / r, (e2[1] * s1 - e1[1] * s2) / r, (e2[2] * s1 - e1[2] * s2) / r};
    // Taking away the part of T along the normal leaves the tangent in the face's plane; if
    // nothing finite is left, the next triangle is tried.
    const double along = dot(n, T);
    const Vec3 u = unit({T[0] - n[0] * along, T[1] - n[1] * along, T[2] - n[2] * along});
    if (u == Vec3{0.0, 0.0, 0.0} || !std::isfinite(u[0]) || !std::isfinite(u[1]) || !std::isfinite(u[2])) continue;
    return {u[0], u[1], u[2], dot(cross(n, u), B) < 0.0 ? -1.0 : 1.0};
  }
  // The x axis serves unless the normal lies close to it, where the projection would nearly
  // vanish; then the y axis does.
  const Vec3 side = std::fabs(n[0]) < 0.9 ? Vec3{1.0, 0.0, 0.0} : Vec3{0.0, 1.0, 0.0};
  const double along = dot(n, side);
  const Vec3 u = unit({side[0] - n[0] * along, side[1] - n[1] * along, side[2] - n[2] * along});
  return {u[0], u[1], u[2], 1.0};
}

// Copies the value's bytes in host order. glTF is little-endian, so this relies on a little-endian
// host, and the argument's type sets the width written, hence the explicit casts at the calls.
template <class T>
void append_raw(std::string& out, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.append(b, sizeof(T));
}

class Writer {
 public:
  // Appends a block at a 4-byte boundary as its own buffer view.
  int add_view(const std::string& data) {
    // The outer modulo turns a full 4 into 0: a size of 10 gets 2 bytes, a size of 12 none.
    // Padding must precede reading byteOffset, and it belongs to no view.
    const std::size_t pad = (4 - bin_.size() % 4) % 4;
    bin_.append(pad, '\0');
    Value view = Value::object();
    view["buffer"] = 0;
    view["byteOffset"] = bin_.size();
    view["byteLength"] = data.size();
    views_.push_back(std::move(view));
    bin_ += data;
    return int(views_.size() - 1);
  }

  // Embeds one image as PNG; nothing when it does not load or does not encode.
  std::optional<int> add_texture(const std::string& png_path) {
    if (png_path.empty()) return std::nullopt;
    QImage img;
    try {
      const std::string bytes = files::read_file(QString::fromStdString(png_path));
      img = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), qsizetype(bytes.size()));
    } catch (const std::exception&) {
      return std::nullopt;
    }
    if (img.isNull()) return std::nullopt;
    // The decoded picture is encoded anew whatever its source format, so the mime type below
    // holds. Nothing is appended until encoding has succeeded, so a failed image leaves no trace
    // in the arrays.
    QByteArray encoded;
    QBuffer buf(&encoded);
    if (!buf.open(QIODevice::ReadWrite) || !img.save(&buf, "PNG") || encoded.isEmpty()) return std::nullopt;
    const int view = add_view(encoded.toStdString());
    Value image = Value::object();
    image["bufferView"] = view;
    image["mimeType"] = "image/png";
    images_.push_back(std::move(image));
    Value tex = Value::object();
    tex["source"] = images_.size() - 1;
    // Refers to the single sampler that file() writes whenever there are images.
    tex["sampler"] = 0;
    textures_.push_back(std::move(tex));
    return int(textures_.size() - 1);
  }

  // Works in two stages: geometry is gathered in local vectors, and only when at least one
  // triangle remains are views, accessors, textures, a material and a primitive appended.
  void add_group(const MaterialGroup& g) {
    const TextureSpec* spec = g.tex.get();
    const double tile = spec ? finite_or(spec->tile, 1.0) : 1.0;
    // Millimetres per repeat for the planar mapping: a tile of 0.6 gives 600, while a missing,
    // non-finite or non-positive one falls back to 1000.
    const double tile_mm = tile > 0.0 ? 1000.0 * tile : 1000.0;
    // A normal map needs a tangent at every corner; none is written without one.
    const bool tangents = spec && !spec->normal.empty();
    std::vector<Vec3> verts, norms;
    std::vector<UV> uvs;
    std::vector<std::array<double, 4>> tans;
    std::vector<std::uint32_t> idx;
    for (const std::vector<Vec3>& poly : g.faces) {
      if (!writable(poly)) continue;
      std::vector<Vec3> gp;
      gp.reserve(poly.size());
      for (const Vec3& p : poly) gp.push_back(_w2g(p));
      if (!writable(gp)) continue;
      // Triangulation counts corners from 0 within each polygon, so its indices are shifted by the
      // vertices already present: after one quad, (0, 1, 2) becomes (4, 5, 6). Corners are not
      // shared between polygons, which lets each keep its own flat normal.
      const auto b0 = std::uint32_t(verts.size());
      verts.insert(verts.end(), gp.begin(), gp.end());
      const Vec3 n = _face_normal(gp);
      norms.insert(norms.end(), gp.size(), n);
      const std::vector<std::array<int, 3>> tris = _tri_earclip(gp);
      if (spec) {
        // The mapping takes the original points in millimetres but the normal in the file frame,
        // as _uv_planar expects.
        const std::vector<UV> uv = spec->basis ? _uv_basis(poly, *spec->basis) : _uv_planar(poly, n, tile_mm);
        const auto u0 = uvs.size();
        // A bad coordinate becomes 0 rather than being dropped, since there must be exactly one
        // pair per vertex.
        for (UV t : uv) uvs.push_back({finite_or(t[0], 0.0), finite_or(t[1], 0.0)});
        if (tangents) {
          const std::vector<UV> mine(uvs.begin() + std::ptrdiff_t(u0), uvs.end());
          tans.insert(tans.end(), gp.size(), face_tangent(gp, mine, n, tris));
        }
      }
      for (const auto& t : tris) {
        // Only the indices are left out; the corners stay in the vertex list so that the numbering
        // of later triangles holds.
        if (twice_area(gp[t[0]], gp[t[1]], gp[t[2]]) < kLeastTwiceArea) continue;
        for (int c : t) idx.push_back(b0 + std::uint32_t(c));
      }
    }
    // Leaving here keeps the writer untouched, and past this point verts has at least one entry,
    // which the bounds below need.
    if (idx.empty()) return;

    // Base of this group's accessors: a is positions, a + 1 indices, a + 2 normals and a + 3
    // texture coordinates when present. The attributes below rely on this order of appending.
    const auto a = int(accessors_.size());
    std::string pos_b, idx_b, nrm_b, uv_b;
    for (const Vec3& p : verts) {
      for (double c : p) append_raw(pos_b, float(c));
    }
    for (std::uint32_t i : idx) append_raw(idx_b, i);
    const int pos_view = add_view(pos_b);
    const int idx_view = add_view(idx_b);
    // glTF requires the bounds on a position accessor.
    Value lo = Value::array(), hi = Value::array();
    for (int k = 0; k < 3; ++k) {
      double mn = verts[0][k], mx = verts[0][k];
      for (const Vec3& p : verts) {
        mn = std::min(mn, p[k]);
        mx = std::max(mx, p[k]);
      }
      lo.push_back(mn);
      hi.push_back(mx);
    }
    accessors_.push_back(accessor(pos_view, 5126, verts.size(), "VEC3"));
    accessors_.back()["min"] = lo;
    accessors_.back()["max"] = hi;
    accessors_.push_back(accessor(idx_view, 5125, idx.size(), "SCALAR"));
    for (const Vec3& n : norms) {
      for (double c : n) append_raw(nrm_b, float(c));
    }
    accessors_.push_back(accessor(add_view(nrm_b), 5126, norms.size(), "VEC3"));
    if (!uvs.empty()) {
      for (const UV& t : uvs) {
        append_raw(uv_b, float(t[0]));
        append_raw(uv_b, float(t[1]));
      }
      accessors_.push_back(accessor(add_view(uv_b), 5126, uvs.size(), "VEC2"));
    }

    const MatPreset* pre = g.preset;
    // Colour alpha runs from 0 to 255, preset alpha from 0 to 1 and wins when present.
    double alpha = finite_or(g.col.a, 255.0) / 255.0;
    if (pre && pre->alpha) alpha = finite_or(*pre->alpha, 1.0);
    const double rough = pre && pre->roughness ? finite_or(*pre->roughness, 0.85) : 0.85;
    const double metal = pre && pre->metalness ? finite_or(*pre->metalness, 0.0) : 0.0;
    // glTF colour factors are linear, so the 0 to 255 channels are decoded with a power of 2.2:
    // 128 becomes about 0.22.
    auto lin = [](double c) { return std::pow(finite_or(c, 0.0) / 255.0, 2.2); };

    Value pbr = Value::object();
    pbr["baseColorFactor"] = Value::array({lin(g.col.r), lin(g.col.g), lin(g.col.b), alpha});
    pbr["roughnessFactor"] = rough;
    pbr["metallicFactor"] = metal;
    Value mat = Value::object();
    mat["pbrMetallicRoughness"] = Value::object();
    mat["doubleSided"] = true;
    // An alpha of 254 gives 0.996 and blends; 255 gives 1 and stays opaque.
    if (alpha < 0.999) mat["alphaMode"] = "BLEND";
    if (pre && pre->emissive.size() >= 3) {
      Value e = Value::array();
      for (int k = 0; k < 3; ++k) e.push_back(std::clamp(finite_or(pre->emissive[k], 0.0), 0.0, 1.0));
      mat["emissiveFactor"] = e;
    }
    if (spec) {
      if (const auto t = add_texture(spec->png)) {
        pbr["baseColorTexture"] = Value::object({{"index", *t}});
        // The factor multiplies the image, so white shows it unchanged, while a neutral image
        // keeps the group's colour as its tint.
        if (!spec->neutral) pbr["baseColorFactor"] = Value::array({1.0, 1.0, 1.0, alpha});
      }
      if (const auto t = spec->mr.empty() ? std::nullopt : add_texture(spec->mr)) {
        pbr["metallicRoughnessTexture"] = Value::object({{"index", *t}});
        // These factors multiply the map, so 1 lets its values through; if the map fails to load,
        // the preset or default numbers stay.
        pbr["roughnessFactor"] = 1.0;
        pbr["metallicFactor"] = 1.0;
      }
      if (const auto t = spec->normal.empty() ? std::nullopt : add_texture(spec->normal)) {
        mat["normalTexture"] = Value::object({{"index", *t}, {"scale", finite_or(spec->ns, 1.0)}});
      }
    }
    mat["pbrMetallicRoughness"] = std::move(pbr);

    Value attrs = Value::object();
    attrs["POSITION"] = a;
    attrs["NORMAL"] = a + 2;
    if (!uvs.empty()) attrs["TEXCOORD_0"] = a + 3;
    // Tangents were gathered because a normal map was named; they are written only if it also
    // loaded.
    if (mat.contains("normalTexture") && tans.size() == verts.size()) {
      std::string tan_b;
      for (const auto& t : tans)
        for (double c : t) append_raw(tan_b, float(c));
      attrs["TANGENT"] = accessors_.size();
      accessors_.push_back(accessor(add_view(tan_b), 5126, tans.size(), "VEC4"));
    }
    Value prim = Value::object();
    prim["attributes"] = std::move(attrs);
    prim["indices"] = a + 1;
    // Read before the push below, so it is the index the new material is about to get.
    prim["material"] = materials_.size();
    materials_.push_back(std::move(mat));
    prims_.push_back(std::move(prim));
  }

  bool empty() const { return prims_.empty(); }

  // The whole file. Without a primitive it is a valid scene holding one empty
  // node: no mesh, no buffer and no BIN chunk.
  std::string file() const {
    Value doc = Value::object();
    doc["asset"] = Value::object({{"version", "2.0"}, {"generator", "quenfold-cad"}});
    doc["scene"] = 0;
    doc["scenes"] = Value::array({Value::object({{"nodes", Value::array({0})}})});
    if (empty()) {
      doc["nodes"] = Value::array({Value::object({{"name", "scene"}})});
    } else {
      doc["nodes"] = Value::array({Value::object({{"mesh", 0}, {"name", "scene"}})});
      doc["meshes"] = Value::array({Value::object({{"primitives", prims_}})});
      doc["materials"] = materials_;
      doc["accessors"] = accessors_;
      doc["bufferViews"] = views_;
      // The length without the chunk's end padding, which glTF allows to differ by up to 3 bytes.
      doc["buffers"] = Value::array({Value::object({{"byteLength", bin_.size()}})});
    }
    if (!images_.empty()) {
      doc["images"] = images_;
      doc["samplers"] = Value::array(
          {Value::object({{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}})});
      doc["textures"] = textures_;
    }
    std::string json = json::dump(doc, json::DumpOptions{});  // one line, ", " and ": "
    // Chunks must end on a 4-byte boundary; spaces keep the JSON readable, the binary part takes
    // zeros.
    json.append((4 - json.size() % 4) % 4, ' ');
    std::string bin = bin_;
    bin.append((4 - bin.size() % 4) % 4, '\0');

    const std::size_t bin_chunk = empty() ? 0 : 8 + bin.size();
    std::string out;
    out.reserve(20 + json.size() + bin_chunk);
    out += "glTF";
    append_raw(out, std::uint32_t(2));
    // Total length: 12 bytes of header, 8 before each chunk, and the padded chunks. JSON of 1000
    // and a buffer of 200 bytes give 12 + 8 + 1000 + 8 + 200 = 1228.
    append_raw(out, std::uint32_t(12 + 8 + json.size() + bin_chunk));
    append_raw(out, std::uint32_t(json.size()));
    append_raw(out, std::uint32_t(0x4E4F534A));
    out += json;
    if (bin_chunk) {
      append_raw(out, std::uint32_t(bin.size()));
      append_raw(out, std::uint32_t(0x004E4942));
      out += bin;
    }
    return out;
  }

 private:
  // Sets no byte offset: each accessor starts at the beginning of a view of its own, tightly
  // packed.
  static Value accessor(int view, int type, std::size_t count, const char* kind) {
    Value a = Value::object();
    a["bufferView"] = view;
    a["componentType"] = type;
    a["count"] = count;
    a["type"] = kind;
    return a;
  }

  // Views hold offsets into these bytes, so existing content must not move.
  std::string bin_;
  Value views_ = Value::array();
  Value accessors_ = Value::array();
  Value prims_ = Value::array();
  Value materials_ = Value::array();
  Value images_ = Value::array();
  Value textures_ = Value::array();
};

}  // namespace

// Returns false without touching the path when no group yields a triangle; a caller that still
// wants a file has write_empty_glb.
bool write_glb(const std::string& path, const std::vector<MaterialGroup>& groups) {
  Writer w;
  for (const MaterialGroup& g : groups) w.add_group(g);
  if (w.empty()) return false;
  files::write_file(QString::fromStdString(path), w.file());
  return true;
}

void write_empty_glb(const std::string& path) { files::write_file(QString::fromStdString(path), Writer().file()); }

}  // namespace orvu::mesh
