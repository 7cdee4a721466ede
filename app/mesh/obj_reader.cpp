// Wavefront OBJ with its MTL libraries: vertex positions, polygon faces as
// fans, and one flat colour per face from its material's diffuse colour.

#include "mesh/mesh.h"
#include "mesh/model_files.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/num.h"

#include <QFileInfo>

#include <cmath>
#include <map>
#include <string_view>
#include <vector>

namespace orvu::mesh {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Calls `fn(tokens)` for every line that has tokens. Lines end at LF, CR or both.
template <class Fn>
void for_each_line(std::string_view text, Fn&& fn) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    tokens.clear();
    while (i < n && text[i] != '\n' && text[i] != '\r') {
      while (i < n && blank(text[i])) ++i;
      const std::size_t start = i;
      while (i < n && text[i] != '\n' && text[i] != '\r' && !blank(text[i])) ++i;
      if (i > start) tokens.push_back(text.substr(start, i - start));
    }
    while (i < n && (text[i] == '\n' || text[i] == '\r')) ++i;
    if (!tokens.empty()) fn(tokens);
  }
}

std::string utf8_text(const std::string& bytes) {
  for (unsigned char c : bytes) {
    if (c >= 0x80) return drop_invalid_utf8(bytes);
  }
  return bytes;
}

double coordinate(std::string_view tok) {
  const std::optional<double> v = num::parse_float(tok);
  if (!v || !std::isfinite(*v)) throw ValueError("模型文件中的数字无效：" + std::string(tok));
  return *v;
}

using Materials = std::map<std::string, Rgb, std::less<>>;

Rgb rgb_of(std::string_view r, std::string_view g, std::string_view b) {
  return {std::uint8_t(_srgb(r)), std::uint8_t(_srgb(g)), std::uint8_t(_srgb(b))};
}

// Not a failure when the file is missing or unreadable: its materials are then absent.
Materials _read_mtl(const QString& path) {
  Materials out;
  std::string bytes;
  try {
    bytes = files::read_file(path);
  } catch (const std::exception&) {
    return out;
  }
  const std::string text = utf8_text(bytes);
  std::string cur;
  bool has_cur = false;
  for_each_line(text, [&](const std::vector<std::string_view>& t) {
    if (t[0] == "newmtl" && t.size() >= 2) {
      cur = std::string(t[1]);
      has_cur = true;
      out[cur] = _DEFAULT_COLOR;
    } else if (t[0] == "Kd" && t.size() >= 4 && has_cur) {
      out[cur] = rgb_of(t[1], t[2], t[3]);
    }
  });
  return out;
}

}  // namespace

Mesh _read_obj(const std::string& path) {
  const QString qpath = QString::fromStdString(path);
  const std::string text = utf8_text(read_model_file(qpath));
  const QString base = folder_of(qpath);

  std::vector<Vec3> verts;
  std::vector<Tri> tris;
  std::vector<Rgb> cols;
  Rgb cur = _DEFAULT_COLOR;
  Materials mtls;
  // Each library file is read once per model, however often (or under
  // however many spellings) the model names it; naming the library applied
  // last again changes nothing.
  std::map<QString, Materials> libs;
  QString last_lib;
  std::vector<std::int32_t> idx;

  for_each_line(text, [&](const std::vector<std::string_view>& t) {
    const std::string_view tag = t[0];
    if (tag == "v") {
      if (t.size() < 4) return;
      room_for_verts(verts.size(), 1);
      verts.push_back({coordinate(t[1]), coordinate(t[2]), coordinate(t[3])});
    } else if (tag == "f") {
      if (t.size() < 4) return;
      idx.clear();
      const auto count = std::int64_t(verts.size());
      for (std::size_t k = 1; k < t.size(); ++k) {
        const std::string_view corner = t[k].substr(0, t[k].find('/'));
        if (corner.empty()) continue;
        const std::optional<std::int64_t> n = num::parse_int(corner);
        if (!n) {
          throw ValueError("模型文件中的面序号无效：" + std::string(t[k]));
        }
        const std::int64_t i = *n > 0 ? *n - 1 : count + *n;
        // Beyond any possible vertex list: marked broken, dropped when the mesh is made.
        idx.push_back(i >= 0 && i < std::int64_t(MAX_VERTS) ? std::int32_t(i) : -1);
      }
      if (idx.size() < 3) return;
      room_for_tris(tris.size(), idx.size() - 2);
      for (std::size_t k = 1; k + 1 < idx.size(); ++k) {
        tris.push_back({idx[0], idx[k], idx[k + 1]});
        cols.push_back(cur);
      }
    } else if (tag == "usemtl") {
      if (t.size() < 2) return;
      const auto it = mtls.find(t[1]);
      cur = it == mtls.end() ? _DEFAULT_COLOR : it->second;
    } else if (tag == "mtllib") {
      if (t.size() < 2) return;
      const std::optional<QString> lib = find_companion(base, t[1]);
      if (!lib) return;
      const QString real = QFileInfo(*lib).canonicalFilePath();
      if (real == last_lib) return;
      auto known = libs.find(real);
      if (known == libs.end()) known = libs.emplace(real, _read_mtl(*lib)).first;
      for (const auto& [name, col] : known->second) mtls[name] = col;
      last_lib = real;
    }
  });
  return finish_mesh(std::move(verts), std::move(tris), std::move(cols), path);
}

}  // namespace orvu::mesh
