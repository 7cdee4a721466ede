// glTF 2.0 as JSON text or GLB container: the positions of every triangle
// primitive placed by the node hierarchy, and each primitive's base colour.

#include "mesh/gltf.h"
#include "mesh/model_files.h"

#include "base/errors.h"
#include "base/json_text.h"
#include "base/value.h"

#include <QByteArray>

#include <bit>
#include <utility>
#include <cmath>
#include <cstring>
#include <map>

namespace orvu::mesh {

// Reads a glTF file into one flat triangle mesh. _read_gltf splits the bytes into a JSON document
// and an optional binary chunk and hands both to a Reader, whose read walks the node tree and
// multiplies matrices on the way down. walk passes a mesh's primitives to add_prim, which decodes
// positions and indices through accessor, and that takes raw bytes from buffer. Vertices,
// triangles and colours gather in three lists that finish_mesh receives at the end. A ValueError
// ends the load, while a MeshFault raised under a node costs only the rest of that node's mesh.
static_assert(std::endian::native == std::endian::little, "glTF data is read in place as little-endian");

namespace {

// A fault confined to one node's mesh: the rest of that mesh is abandoned.
struct MeshFault {};

// Ends the whole load, because walk catches MeshFault alone and lets this ValueError pass.
[[noreturn]] void bad(const std::string& what) { throw ValueError("glTF 文件格式错误：" + what); }

// Placing one node millions of times is what a hostile child list does.
constexpr std::size_t MAX_NODE_VISITS = 1'000'000;

const Value& member(const Value& obj, const char* key) { return get(obj, key); }

bool is_int(const Value& v) { return v.is_number_integer(); }

// `v` as an index into a list of `size` items.
std::optional<std::size_t> index_in(const Value& v, std::size_t size) {
  if (!is_int(v)) return std::nullopt;
  // Unsigned and signed values are each compared in their own type, so a huge number is refused
  // before it is narrowed and a negative one cannot wrap into a valid index. With size 3, index 2
  // is accepted; 3 and -1 are not.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    return u < size ? std::optional<std::size_t>(std::size_t(u)) : std::nullopt;
  }
  const auto i = v.get<std::int64_t>();
  if (i < 0 || std::uint64_t(i) >= size) return std::nullopt;
  return std::size_t(i);
}

// A non-negative integer byte count; nothing for any other value.
std::optional<std::uint64_t> byte_count(const Value& v, std::uint64_t fallback) {
  if (v.is_null()) return fallback;
  if (!is_int(v)) return std::nullopt;
  if (v.is_number_unsigned()) return v.get<std::uint64_t>();
  const auto i = v.get<std::int64_t>();
  if (i < 0) return std::nullopt;
  return std::uint64_t(i);
}

double number(const Value& v) {
  if (!v.is_number()) bad("应为数字");
  return v.get<double>();
}

// The first `need` numbers of a list (exactly `need` when `exact`).
std::vector<double> numbers(const Value& v, std::size_t need, bool exact, const char* what) {
  if (!v.is_array() || v.size() < need || (exact && v.size() != need)) bad(std::string(what) + " 的数值个数不对");
  std::vector<double> out;
  for (std::size_t i = 0; i < need; ++i) out.push_back(number(v[i]));
  return out;
}

const Value& list_or_empty(const Value& doc, const char* key) {
  static const Value empty = Value::array();
  const Value& v = member(doc, key);
  if (v.is_null()) return empty;
  if (!v.is_array()) bad(std::string(key) + " 应为列表");
  return v;
}

std::uint32_t u32_at(const std::string& b, std::size_t off) {
  std::uint32_t v;
  // Copied rather than cast because `off` need not be a multiple of 4. The caller must have
  // checked that four bytes exist there.
  std::memcpy(&v, b.data() + off, 4);
  return v;
}

// Decoded accessor values in one flat list, element after element. An empty `vals` is how accessor
// reports that nothing could be read, so callers test for that before they rely on `n` or
// `is_float`.
struct Elements {
  int n = 1;
  bool is_float = true;
  std::vector<double> vals;  // n values per element
  std::size_t count() const { return vals.size() / std::size_t(n); }
};

struct CompType {
  int bytes;
  char kind;  // 'b' int8, 'B' uint8, 'h' int16, 'H' uint16, 'I' uint32, 'f' float32
};

CompType comp_type(const Value& v) {
  if (is_int(v)) {
    switch (v.get<std::int64_t>()) {
      case 5120: return {1, 'b'};
      case 5121: return {1, 'B'};
      case 5122: return {2, 'h'};
      case 5123: return {2, 'H'};
      case 5125: return {4, 'I'};
      default: break;
    }
  }
  // A missing or unlisted component type is read as a 32-bit float.
  return {4, 'f'};
}

// Widens one component to double, which holds each of these types exactly. Wider types are copied
// out because offset and stride may leave them unaligned.
double read_comp(const char* p, char kind) {
  switch (kind) {
    case 'b': return double(std::int8_t(*p));
    case 'B': return double(std::uint8_t(*p));
    case 'h': { std::int16_t v; std::memcpy(&v, p, 2); return v; }
    case 'H': { std::uint16_t v; std::memcpy(&v, p, 2); return v; }
    case 'I': { std::uint32_t v; std::memcpy(&v, p, 4); return v; }
    default: { float v; std::memcpy(&v, p, 4); return double(v); }
  }
}

// Holds the state of one load. mats_ and meshes_ point into doc_, or at the shared empty list, so
// doc_ must stay unchanged and the object must not be copied or moved once built. read moves the
// collected lists out, so it serves for one call.
class Reader {
 public:
  Reader(Value doc, std::string bin, std::string path)
      : doc_(std::move(doc)), bin_(std::move(bin)), path_(std::move(path)),
        folder_(folder_of(QString::fromStdString(path_))) {
    if (!doc_.is_object()) bad("文档应为对象");
    mats_ = &list_or_empty(doc_, "materials");
    meshes_ = &list_or_empty(doc_, "meshes");
  }

  Mesh read() {
    walk_roots();
    // The test is for triangles, not for nodes, so a scene that places only points or lines also
    // gets here.
    if (tris_.empty()) {
      // Meshes that no node places: each once, unplaced. Faults here fail the load.
      for (const Value& mesh : *meshes_) {
        if (!mesh.is_object()) bad("网格应为对象");
        try {
          for (const Value& prim : list_or_empty(mesh, "primitives")) add_prim(prim, _IDENT);
        } catch (const MeshFault&) {
          bad("网格数据无效");
        }
      }
    }
    return finish_mesh(std::move(verts_), std::move(tris_), std::move(cols_), path_);
  }

 private:
  // The bytes of buffer `i`: its own file or data URI; the GLB's BIN chunk for
  // the first buffer when it names none or its file cannot be read.
  const std::string& buffer(std::size_t i) {
    auto it = buffers_.find(i);
    if (it != buffers_.end()) return it->second;
    // The entry is made before the bytes are known, so an unreadable buffer is remembered as empty
    // and not looked up again. References into a std::map survive later insertions, which lets
    // callers hold the returned one.
    std::string& out = buffers_[i];
    const Value& list = member(doc_, "buffers");
    const Value* b = list.is_array() && i < list.size() ? &list[i] : nullptr;
    const Value& uri = b ? member(*b, "uri") : member(Value(), "uri");
    // Only the first buffer may stand for the BIN chunk, and only one buffer entry does.
    auto fallback = [&] { return i == 0 ? std::exchange(bin_, std::string()) : std::string(); };
    if (!uri.is_string() || uri.get_ref<const std::string&>().empty()) {
      out = fallback();
      return out;
    }
    const std::string& u = uri.get_ref<const std::string&>();
    if (u.rfind("data:", 0) == 0) {
      const std::size_t comma = u.find(',');
      if (comma == std::string::npos) bad("数据 URI 缺少逗号");
      // Whatever stands before the comma is ignored and the rest is decoded as base64. fromRawData
      // wraps the text without a copy, which works because doc_ outlives the decoding.
      const QByteArray data = QByteArray::fromBase64(QByteArray::fromRawData(u.data() + comma + 1, qsizetype(u.size() - comma - 1)));
      out.assign(data.constData(), std::size_t(data.size()));
      return out;
    }
    const QByteArray name = QByteArray::fromPercentEncoding(QByteArray::fromStdString(u));
    const std::optional<QString> file = find_companion(folder_, std::string_view(name.constData(), std::size_t(name.size())));
    if (file) {
      try {
        out = read_model_file(*file);
        return out;
      } catch (const std::exception&) {
        // an unreadable buffer file reads like a missing one
      }
    }
    out = fallback();
    return out;
  }

  // Elements of accessor `idx`; `room(count)` may refuse a count beyond the limits.
  template <class Room>
  Elements accessor(const Value& idx, Room&& room) {
    // A reference that leads nowhere, or a first element outside the buffer, returns this result
    // with no values; an accessor or view that is not an object ends the load.
    Elements e;
    const Value& accs = member(doc_, "accessors");
    const Value& views = member(doc_, "bufferViews");
    if (!accs.is_array() || !views.is_array()) return e;
    const auto ai = index_in(idx, accs.size());
    if (!ai) return e;
    const Value& acc = accs[*ai];
    if (!acc.is_object()) bad("访问器应为对象");
    const auto vi = index_in(member(acc, "bufferView"), views.size());
    if (!vi) return e;
    const Value& view = views[*vi];
    if (!view.is_object()) bad("缓冲视图应为对象");

    const CompType ct = comp_type(member(acc, "componentType"));
    e.is_float = ct.kind == 'f';
    static const std::map<std::string, int, std::less<>> ncomp{
        {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT4", 16}};
    const Value& type = member(acc, "type");
    if (type.is_string()) {
      const auto it = ncomp.find(type.get_ref<const std::string&>());
      if (it != ncomp.end()) e.n = it->second;
    }
    const Value& cnt = member(acc, "count");
    if (!cnt.is_null() && !is_int(cnt)) throw MeshFault{};
    const std::int64_t count = cnt.is_null() ? 0 : (cnt.is_number_unsigned() ? INT64_MAX : cnt.get<std::int64_t>());
    if (count <= 0) return e;

    // Bytes of one tightly packed element: 12 for a VEC3 of floats, at most 4 * 16 = 64. It is
    // also the stride when the view gives none or zero, so the division below never meets a zero.
    const std::uint64_t elem = std::uint64_t(ct.bytes) * std::uint64_t(e.n);
    const auto stride0 = byte_count(member(view, "byteStride"), 0);
    const auto off_v = byte_count(member(view, "byteOffset"), 0);
    const auto off_a = byte_count(member(acc, "byteOffset"), 0);
    if (!stride0 || !off_v || !off_a || *off_v > MAX_MODEL_BYTES || *off_a > MAX_MODEL_BYTES) return e;
    const std::uint64_t stride = *stride0 != 0 ? *stride0 : elem;
    const std::uint64_t start = *off_v + *off_a;
    const auto bi = byte_count(member(view, "buffer"), 0);
    if (!bi || *bi > (1u << 20)) return e;
    const std::string& buf = buffer(std::size_t(*bi));
    // Must come before the subtraction below, which is unsigned and would wrap if the first
    // element did not fit.
    if (start + elem > buf.size()) return e;
    // Elements wholly inside the buffer; an element may pass the end of its view.
    const std::uint64_t fit = (buf.size() - start - elem) / stride + 1;
    // With 100 bytes, start 10, element size 12 and stride 16, `fit` is (100 - 10 - 12) / 16 + 1 =
    // 5: the fifth element ends at byte 86 and a sixth would need 102. A larger count is cut to
    // what is there, not refused.
    const std::uint64_t n_el = std::min<std::uint64_t>(fit, std::uint64_t(count));
    room(std::size_t(n_el));
    // The limits count elements, but memory goes by values: overlapping
    // matrix elements (16 values from each byte) may hold no more values than
    // the largest position list.
    room_for_verts(0, std::size_t(n_el) * std::size_t(e.n) / 3);
    e.vals.resize(std::size_t(n_el) * std::size_t(e.n));
    double* out = e.vals.data();
    for (std::uint64_t i = 0; i < n_el; ++i) {
      const char* p = buf.data() + start + i * stride;
      for (int c = 0; c < e.n; ++c) *out++ = read_comp(p + c * ct.bytes, ct.kind);
    }
    return e;
  }

  // An index that names no material, or a factor that is missing or unusable, gives the default
  // colour. A material or parameter block of the wrong JSON type ends the load instead.
  Rgb mat_color(const Value& mi) {
    const auto i = index_in(mi, mats_->size());
    if (!i) return _DEFAULT_COLOR;
    const Value& mat = (*mats_)[*i];
    if (!mat.is_object()) bad("材质应为对象");
    const Value& pbr = member(mat, "pbrMetallicRoughness");
    if (!pbr.is_null() && !pbr.is_object()) bad("材质参数应为对象");
    const Value& f = member(pbr, "baseColorFactor");
    if (!f.is_array()) return _DEFAULT_COLOR;
    std::vector<double> fs;
    for (const Value& x : f) {
      if (!x.is_number()) return _DEFAULT_COLOR;
      fs.push_back(x.get<double>());
    }
    try {
      return _color_from_factor(fs);
    } catch (const ValueError&) {
      return _DEFAULT_COLOR;  // a NaN factor
    }
  }

  // Shifts a primitive's own index to its place in the shared vertex list: with base 100, index 5
  // becomes 105. Results below 0 or from MAX_VERTS up become -1. The range is tested while the
  // value is still a double, since converting one that does not fit an int32 is undefined.
  static std::int32_t corner(std::size_t base, double v) {
    const double i = double(base) + v;
    return i >= 0.0 && i < double(MAX_VERTS) ? std::int32_t(i) : -1;
  }

  void add_prim(const Value& prim, const Mat4& m) {
    if (!prim.is_object()) bad("图元应为对象");
    // Only triangle lists, strips and fans make faces; points and lines add nothing.
    const Value& mode_v = member(prim, "mode");
    // An absent mode means 4, a triangle list; 5 is a strip and 6 a fan. A mode that is not an
    // integer becomes -1 and is dropped by the test below.
    const std::int64_t mode = mode_v.is_null() ? 4 : (is_int(mode_v) ? mode_v.get<std::int64_t>() : -1);
    if (mode < 4 || mode > 6) return;

    const Value& attrs = member(prim, "attributes");
    const Elements pos = accessor(member(attrs, "POSITION"), [&](std::size_t n) { room_for_verts(verts_.size(), n); });
    if (pos.vals.empty()) return;
    // One component, which is also what a missing or unknown type name yields, costs only this
    // mesh; two, four or sixteen end the load.
    if (pos.n == 1) throw MeshFault{};
    if (pos.n != 3) bad("顶点位置应为三个分量");

    // Taken before any vertex is added, because the primitive's indices start at 0 and corner adds
    // this offset.
    const std::size_t base = verts_.size();
    // Room for a large primitive at once, still growing geometrically over many small ones.
    if (verts_.capacity() < base + pos.count()) verts_.reserve(std::max(base + pos.count(), 2 * verts_.capacity()));
    for (std::size_t k = 0; k < pos.count(); ++k) {
      const Vec3 p = _mat_apply(m, {pos.vals[3 * k], pos.vals[3 * k + 1], pos.vals[3 * k + 2]});
      if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) bad("顶点坐标不是有限数");
      verts_.push_back(p);
    }
    const Rgb col = mat_color(member(prim, "material"));

    Elements idx;
    if (!member(prim, "indices").is_null()) {
      idx = accessor(member(prim, "indices"), [&](std::size_t n) {
        // A list spends three indices on each triangle; a strip or fan spends one after the first
        // two. Seven indices make 2 triangles in a list and 5 otherwise.
        room_for_tris(tris_.size(), mode == 4 ? n / 3 : (n >= 2 ? n - 2 : 0));
      });
      if (!idx.vals.empty() && (idx.n != 1 || idx.is_float)) throw MeshFault{};
    }
    const std::size_t len = idx.vals.empty() ? pos.count() : idx.vals.size();
    auto at = [&](std::size_t k) { return corner(base, idx.vals.empty() ? double(k) : idx.vals[k]); };
    if (len < 3) return;
    if (mode == 4) {
      room_for_tris(tris_.size(), len / 3);
      for (std::size_t k = 0; k + 2 < len; k += 3) emit({at(k), at(k + 1), at(k + 2)}, col);
    } else {
      room_for_tris(tris_.size(), len - 2);
      // Corners 0 to 4 give (0,1,2), (1,3,2), (2,3,4) as a strip and (1,2,0), (2,3,0), (3,4,0) as
      // a fan.
      for (std::size_t k = 0; k + 2 < len; ++k) {
        if (mode == 5) {
          // Every other strip triangle is turned round so all keep one winding.
          emit(k % 2 == 0 ? Tri{at(k), at(k + 1), at(k + 2)} : Tri{at(k), at(k + 2), at(k + 1)}, col);
        } else {
          emit({at(k + 1), at(k + 2), at(0)}, col);
        }
      }
    }
  }

  // The one place where tris_ and cols_ grow, which keeps them equally long with one colour per
  // triangle.
  void emit(const Tri& t, const Rgb& col) {
    tris_.push_back(t);
    cols_.push_back(col);
  }

  void walk(const Value& ni, const Mat4& parent, int depth) {
    // Counted over all roots together. The depth limit alone is not enough: if every node listed
    // the next one twice, twenty levels would already mean 1,048,575 visits.
    if (++visits_ > MAX_NODE_VISITS) bad("节点引用过多");
    if (depth > _WALK_DEPTH) bad("节点层级过深");
    const Value& nodes = member(doc_, "nodes");
    if (!nodes.is_array()) bad("缺少节点列表");
    const auto i = index_in(ni, nodes.size());
    if (!i) return;
    const Value& node = nodes[*i];
    if (!node.is_object()) bad("节点应为对象");
    // The parent stands on the left, so a point goes through the node's own transform first and
    // its ancestors' after that.
    const Mat4 m = _mat_mul(parent, _node_matrix(node));
    const Value& mesh_i = member(node, "mesh");
    if (!mesh_i.is_null()) {
      // Primitives added before a fault stay in the lists; nothing is rolled back.
      try {
        const auto mi = index_in(mesh_i, meshes_->size());
        if (!mi) throw MeshFault{};
        const Value& mesh = (*meshes_)[*mi];
        if (!mesh.is_object()) bad("网格应为对象");
        for (const Value& prim : list_or_empty(mesh, "primitives")) add_prim(prim, m);
      } catch (const MeshFault&) {
        // the rest of this node's mesh is left out; its children still come
      }
    }
    for (const Value& c : list_or_empty(node, "children")) walk(c, m, depth + 1);
  }

  // The chosen scene's roots; without one, every node that is nobody's child,
  // so a child is placed once, under its parent.
  void walk_roots() {
    const Value& scenes = member(doc_, "scenes");
    if (scenes.is_array() && !scenes.empty()) {
      const auto si = index_in(member(doc_, "scene"), scenes.size());
      const Value& scene = scenes[si.value_or(0)];
      if (!scene.is_null() && !scene.is_object()) bad("场景应为对象");
      const Value& roots = member(scene, "nodes");
      if (roots.is_array() && !roots.empty()) {
        for (const Value& r : roots) walk(r, _IDENT, 0);
        return;
      }
      if (!roots.is_null() && !roots.is_array()) bad("场景节点应为列表");
    }
    const Value& nodes = list_or_empty(doc_, "nodes");
    std::vector<bool> child(nodes.size(), false);
    for (const Value& n : nodes) {
      const Value& cs = member(n, "children");
      if (!cs.is_array()) continue;
      for (const Value& c : cs) {
        if (const auto ci = index_in(c, nodes.size())) child[*ci] = true;
      }
    }
    // Nodes in a closed cycle all count as children, so none of them starts a walk here.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (!child[i]) walk(Value(i), _IDENT, 0);
    }
  }

  Value doc_;
  std::string bin_;
  std::string path_;
  QString folder_;
  const Value* mats_ = nullptr;
  const Value* meshes_ = nullptr;
  std::map<std::size_t, std::string> buffers_;
  std::size_t visits_ = 0;
  std::vector<Vec3> verts_;
  std::vector<Tri> tris_;
  std::vector<Rgb> cols_;
};

}  // namespace

Mat4 _node_matrix(const Value& node) {
  Mat4 out{};
  const Value& mat = member(node, "matrix");
  if (!mat.is_null()) {
    const std::vector<double> v = numbers(mat, 16, false, "matrix");
    std::copy(v.begin(), v.end(), out.begin());
    return out;
  }
  const Value& tv = member(node, "translation");
  const Value& rv = member(node, "rotation");
  const Value& sv = member(node, "scale");
  const std::vector<double> t = tv.is_null() ? std::vector<double>{0, 0, 0} : numbers(tv, 3, false, "translation");
  const std::vector<double> q = rv.is_null() ? std::vector<double>{0, 0, 0, 1} : numbers(rv, 4, true, "rotation");
  const std::vector<double> s = sv.is_null() ? std::vector<double>{1, 1, 1} : numbers(sv, 3, false, "scale");
  const double x = q[0], y = q[1], z = q[2], w = q[3];
  Mat4 r{};
  // Rotation matrix of the quaternion, column by column. A quarter turn about z, with z = w =
  // 0.7071, gives r[0] = 0 and r[1] = 1, so the x axis lands on y.
  r[0] = 1 - 2 * (y * y + z * z);
  r[1] = 2 * (x * y + z * w);
  r[2] = 2 * (x * z - y * w);
  r[4] = 2 * (x * y - z * w);
  r[5] = 1 - 2 * (x * x + z * z);
  r[6] = 2 * (y * z + x * w);
  r[8] = 2 * (x * z + y * w);
  r[9] = 2 * (y * z - x * w);
  r[10] = 1 - 2 * (x * x + y * y);
  r[15] = 1;
  Mat4 sc{};
  sc[0] = s[0];
  sc[5] = s[1];
  sc[10] = s[2];
  sc[15] = 1;
  Mat4 tr = _IDENT;
  tr[12] = t[0];
  tr[13] = t[1];
  tr[14] = t[2];
  // Scale acts first, then rotation, then translation; moving the point earlier would scale and
  // turn the offset too.
  return _mat_mul(tr, _mat_mul(r, sc));
}

Mat4 _mat_mul(const Mat4& a, const Mat4& b) {
  Mat4 out{};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      double s = 0.0;
      // Row r of a times column c of b, so the product applies b first.
      for (int k = 0; k < 4; ++k) s += a[4 * k + r] * b[4 * c + k];
      out[4 * c + r] = s;
    }
  }
  return out;
}

Vec3 _mat_apply(const Mat4& m, const Vec3& p) {
  const double x = p[0], y = p[1], z = p[2];
  return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
          m[2] * x + m[6] * y + m[10] * z + m[14]};
}

Mesh _read_gltf(const std::string& path) {
  const std::string bytes = read_model_file(QString::fromStdString(path));
  Value doc;
  std::string bin;
  if (bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0) {
    if (bytes.size() < 12) bad("GLB 文件头不完整");
    // The length declared in the header may differ from the file's real size; the smaller one
    // bounds the loop, so bytes after the declared end start no chunk.
    const std::uint64_t end = std::min<std::uint64_t>(u32_at(bytes, 8), bytes.size());
    std::uint64_t off = 12;
    bool has_json = false;
    while (off < end) {
      if (off + 8 > bytes.size()) bad("GLB 数据块不完整");
      const std::uint32_t clen = u32_at(bytes, std::size_t(off));
      const std::uint32_t ctype = u32_at(bytes, std::size_t(off) + 4);
      off += 8;
      // A chunk that claims more than the file holds is cut to the bytes left, and the loop then
      // ends because `off` moves past `end`.
      const std::size_t take = std::size_t(std::min<std::uint64_t>(clen, bytes.size() - off));
      // Chunks are told apart by tag, not by order. A repeated tag replaces the earlier content
      // and unknown tags are skipped.
      if (ctype == 0x4E4F534Au) {
        doc = json::parse(drop_invalid_utf8(std::string_view(bytes).substr(std::size_t(off), take)));
        has_json = true;
      } else if (ctype == 0x004E4942u) {
        bin = bytes.substr(std::size_t(off), take);
      }
      off += clen;
    }
    if (!has_json) throw ValueError("GLB 缺少 JSON chunk");
  } else {
    doc = json::parse(drop_invalid_utf8(bytes));
  }
  return Reader(std::move(doc), std::move(bin), path).read();
}

}  // namespace orvu::mesh
