// OBJ with MTL: the input is an OBJ file and, after a separator line, the MTL
// file "mat.mtl" beside it. The folder also holds a link to a material file
// outside it; no triangle may ever take that file's colour.

#include "fuzz_util.h"
#include "mesh/mesh.h"
#include "mesh_use.h"

#include <QFile>

#include <set>
#include <vector>

namespace mesh = orvu::mesh;

namespace {

// The outside material's colour: Kd 0.5 0.25 0.125.
const mesh::Rgb OUTSIDE{186, 136, 99};

// Every colour a "Kd r g b" run of tokens in `text` can give (a superset of
// what the MTL reader takes from it).
void kd_colours(std::string_view text, std::set<mesh::Rgb>& out) {
  std::vector<std::string_view> tok;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::string_view(" \t\v\f\r\n").find(text[i]) != std::string_view::npos) ++i;
    const std::size_t s = i;
    while (i < text.size() && std::string_view(" \t\v\f\r\n").find(text[i]) == std::string_view::npos) ++i;
    if (i > s) tok.push_back(text.substr(s, i - s));
  }
  for (std::size_t k = 0; k + 3 < tok.size(); ++k) {
    if (tok[k] != "Kd") continue;
    try {
      out.insert({std::uint8_t(mesh::_srgb(tok[k + 1])), std::uint8_t(mesh::_srgb(tok[k + 2])),
                  std::uint8_t(mesh::_srgb(tok[k + 3]))});
    } catch (const orvu::ValueError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString dir = [] {
    fuzz::put(fuzz::in_scratch(QStringLiteral("outside.mtl")), "newmtl outside\nKd 0.5 0.25 0.125\n");
    const QString d = fuzz::in_scratch(QStringLiteral("obj"));
    fuzz::put(d + QStringLiteral("/keep"), "");
    QFile::link(fuzz::in_scratch(QStringLiteral("outside.mtl")), d + QStringLiteral("/link.mtl"));
    return d;
  }();
  const auto [obj, mtl] = fuzz::split(fuzz::bytes_of(data, size));
  const QString path = dir + QStringLiteral("/model.obj");
  fuzz::put(path, obj);
  fuzz::put(dir + QStringLiteral("/mat.mtl"), mtl);

  mesh::Mesh m;
  if (!fuzz::reads([&] { m = mesh::_read_obj(path.toStdString()); })) return 0;
  fuzz::use_mesh(m);
  std::set<mesh::Rgb> own{mesh::_DEFAULT_COLOR};
  kd_colours(obj, own);
  kd_colours(mtl, own);
  for (const mesh::Rgb& c : m.cols) {
    if (c == OUTSIDE && !own.count(c)) fuzz::finding("a material from outside the model's folder was read");
  }
  return 0;
}
